/*
 * Builds the challenge dialog from its layout and answers its three buttons, working on the
 * player's record of the held prop. init reads the held count once, shows it and shuts the use
 * button at zero; the widget pointers it keeps are null until then. Buying leaves for the market
 * scene, while using sends the requests, takes one prop from the local record and closes the
 * dialog, so the shown count is not refreshed in place.
 */
#include "Game/Scene/arena/BuyRankcount.h"

#include "Common/GameFont.h"
#include "Common/MissingResource.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/ViewHelper.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIHelper.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Record/Consumable.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Scene/market/SC_ShiJing.h"
#include "Game/Scene/SceneMgr.h"
#include "network/Client.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kLayout[] = "rank_buy.json";
const char* const kLabels[] = {"Text_tile", "Text_name", "Text_1", "Text_11", "Text111", "Text_2"};
const char kCount[] = "Text_22";
const char kBtnClose[] = "Bt_close";
const char kBtnBuy[] = "Bt_buy";
const char kBtnUse[] = "Bt_use";
constexpr int kAttachCentre = 1;

void bodyText(UILabel* label)
{
    label->setFontName(GameFont::kBody);
    ViewHelper::addTextBorder(label);
}

} // namespace

// Names every widget init fetches, so the two must change together. The text labels share one type
// and come from the same array init loops over.
LayoutDeclaration BuyRankcount::layoutDeclaration()
{
    LayoutDeclaration declaration{
        "BuyRankcount", kLayout, {{kCount, "UILabel"}, {kBtnClose, "UIButton"}, {kBtnBuy, "UIButton"}, {kBtnUse, "UIButton"}}};
    for (const char* label : kLabels)
    {
        declaration.widgets.push_back({label, "UILabel"});
    }
    return declaration;
}

BuyRankcount* BuyRankcount::create()
{
    return createNode<BuyRankcount>();
}

BuyRankcount::BuyRankcount() : m_text22(nullptr), m_btnUse(nullptr) {}

// A prop the player does not hold has no record, so null counts as 0.
int BuyRankcount::heldProps()
{
    const Consumable* held = PlayerRecord::GetSingletonPtr()->getConsumableByType(kChallengeProp);
    return held ? held->getCount() : 0;
}

bool BuyRankcount::init()
{
    if (!UILayer::init())
    {
        return false;
    }
    UIWidget* root = MissingResource::readLayout(ResManager::GetSingletonPtr()->GetJsonPath(kLayout));
    ViewHelper::attachTo(root, kAttachCentre);
    addWidget(root);
    for (const char* name : kLabels)
    {
        bodyText(MissingResource::widget<UILabel>(root, kLayout, name));
    }
    const int held = heldProps();
    m_text22 = MissingResource::widget<UILabel>(root, kLayout, kCount);
    m_text22->setText(std::to_string(held).c_str());
    bodyText(m_text22);
    UIButton* close = MissingResource::widget<UIButton>(root, kLayout, kBtnClose);
    UIButton* buy = MissingResource::widget<UIButton>(root, kLayout, kBtnBuy);
    m_btnUse = MissingResource::widget<UIButton>(root, kLayout, kBtnUse);
    close->setReleaseListener(this, callfuncO_selector(BuyRankcount::onBtnCloseClick));
    buy->setReleaseListener(this, callfuncO_selector(BuyRankcount::onBtnBuyClick));
    m_btnUse->setReleaseListener(this, callfuncO_selector(BuyRankcount::onBtnUseClick));
    for (UIButton* button : {close, buy, m_btnUse})
    {
        button->setTouchEnabled(true);
    }
    // This comes after the loop that enables the three buttons, or the loop would turn the use
    // button back on. The button is dimmed as well as shut, so the player sees that it cannot be
    // used.
    if (held == 0)
    {
        m_btnUse->setBright(false);
        m_btnUse->setTouchEnabled(false);
    }
    setTouchEnabled(true);
    // Lower numbers get a touch first in the engine, so -180 puts the dialog ahead of the row menu
    // at -169.
    setTouchPriority(kTouchPriority);
    return true;
}

// The base class still gets the touch, so the buttons can react, but its answer is dropped:
// returning true also claims touches that hit no button.
bool BuyRankcount::ccTouchBegan(CCTouch* touch, CCEvent* event)
{
    UILayer::ccTouchBegan(touch, event);
    return true;
}

void BuyRankcount::onBtnCloseClick(CCObject*)
{
    PlayMusicMgr::playClick();
    removeFromParent();
}

void BuyRankcount::onBtnBuyClick(CCObject*)
{
    SC_ShiJing* market = createNode<SC_ShiJing>();
    if (!market)
    {
        return;
    }
    market->setTabIndex(kMarketPropTab);
    SceneMgr::getInstance()->changeSceneToscene(SS_ShiJing, market, false);
}

void BuyRankcount::onBtnUseClick(CCObject*)
{
    // The request goes before the check: the server refuses a use of a prop not held.
    Client::getInstance()->request_props_use(kChallengeProp);
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    Consumable* held = player->getConsumableByType(kChallengeProp);
    if (!held)
    {
        return;
    }
    Client::getInstance()->request_ranks();
    // The local count follows at once, without waiting for a reply: 3 becomes 2, while the last
    // prop takes its record with it, after which held must not be used.
    if (held->getCount() > 1)
    {
        held->setCount(held->getCount() - 1);
    }
    else
    {
        player->removeConsumable(held);
    }
    PlayMusicMgr::playClick();
    removeFromParent();
}
