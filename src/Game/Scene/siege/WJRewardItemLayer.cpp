/*
 * Shows the gifts of an award reply as a column of rows and applies them to the player record in
 * the same pass. setAwardItems lays out the rows, adds gold and silver to the balances, then
 * zeroes the prop counts and asks the server for the prop list. Both buttons end in onBtnOKClick,
 * which moves the siege on and removes the pop-up.
 */
#include "Game/Scene/siege/WJRewardItemLayer.h"

#include "Common/GameFont.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ViewHelper.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UIScrollView.h"
#include "Game/Layer/rewards/RewardKind.h"
#include "Game/Record/Consumable.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Scene/siege/WJGetRewardLayer.h"
#include "Game/Scene/siege/WJLayouts.h"
#include "Game/Scene/siege/WJRewardItem.h"
#include "game.pb.h"
#include "label_nodes/CCLabelTTF.h"
#include "network/Client.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

constexpr int kFewRows = 8;
constexpr float kFewRowsTop = 1040.0f;

} // namespace

WJRewardItemLayer* WJRewardItemLayer::create()
{
    return createNode<WJRewardItemLayer>();
}

// Positions count upwards, so the first row has the greatest y. Ten rows start at 130 * 9 = 1170
// and the last lands on 0; three rows start at 1040 and end at 780.
float WJRewardItemLayer::firstRowY(int rows)
{
    return rows < kFewRows ? kFewRowsTop : kRowHeight * static_cast<float>(rows - 1);
}

WJRewardItemLayer::WJRewardItemLayer() : m_imgBack(nullptr), m_btnClose(nullptr), m_btnOk(nullptr), m_lstItem(nullptr)
{
}

bool WJRewardItemLayer::init()
{
    if (!UILayer::init())
    {
        return false;
    }
    UIWidget* root = WJLayouts::read(WJLayouts::kRewardList);
    addWidget(root);
    const char* layout = WJLayouts::kRewardList;
    m_imgBack = WJLayouts::find<UIImageView>(root, layout, "img_back");
    m_btnClose = WJLayouts::find<UIButton>(root, layout, "btn_close");
    m_btnOk = WJLayouts::find<UIButton>(root, layout, "btn_ok");
    m_lstItem = WJLayouts::find<UIScrollView>(root, layout, "lst_item");
    m_btnClose->setReleaseListener(this, callfuncO_selector(WJRewardItemLayer::onBtnCloseClick));
    m_btnOk->setReleaseListener(this, callfuncO_selector(WJRewardItemLayer::onBtnOKClick));
    m_btnOk->setTitleFontName(GameFont::kHeading);
    ViewHelper::addTextBorder(m_btnOk->getTitleRenderer());
    setTouchEnabled(true);
    setTouchPriority(kTouchPriority);
    return true;
}

bool WJRewardItemLayer::ccTouchBegan(CCTouch* touch, CCEvent* event)
{
    // The base call lets the buttons and the list react; its result is dropped, so the layer
    // claims a touch that hits no widget too.
    UILayer::ccTouchBegan(touch, event);
    return true;
}

// Meant for one call per reply: rows are added to those already in the list, and a second call
// would add the same gold and silver again.
void WJRewardItemLayer::setAwardItems(const game::m_sieges_get_award* award)
{
    // Every granted gift has its row, an item the game cannot name too (an empty one).
    float y = firstRowY(award->gifts_size());
    const float innerHeight = y + kRowHeight;
    m_lstItem->setInnerContainerSize(CCSize(kListWidth, innerHeight));
    // The view shows the list's top: rows below it are reached by a drag, while rows that
    // fit keep the list still.
    const float lastRowY = y - kRowHeight * static_cast<float>(award->gifts_size() - 1);
    // The comparison comes down to 130 * rows > view height, because innerHeight - lastRowY is the
    // height of all rows together. Three rows need a view lower than 390 before dragging is
    // enabled.
    m_lstItem->setTouchEnabled(lastRowY < innerHeight - m_lstItem->getSize().height);
    for (const game::Gift& gift : award->gifts())
    {
        if (WJRewardItem* row = WJRewardItem::create())
        {
            row->setItem(gift.gift_type(), gift.num());
            row->setPosition(CCPoint(0.0f, y));
            m_lstItem->addChild(row);
        }
        // The step down and the booking stand outside the row check, so a row that could not be
        // created leaves a gap but its currency still counts.
        y -= kRowHeight;
        bookCurrencies(gift.gift_type(), gift.num());
    }
    emptyProps();
    Client::getInstance()->request_props_list();
}

// Gift types other than gold and silver pass through unchanged; props are covered by the list
// request instead.
void WJRewardItemLayer::bookCurrencies(int type, int count)
{
    PlayerRecord* record = PlayerRecord::GetSingletonPtr();
    if (!record)
    {
        return;
    }
    if (type == RewardKind::kGoldId)
    {
        record->setGoldNum(record->getGoldNum() + count);
    }
    else if (type == RewardKind::kSilverId)
    {
        record->setCoinNum(record->getCoinNum() + count);
    }
}

void WJRewardItemLayer::emptyProps()
{
    // Counts only: the records stay, so nothing that points at a prop is left dangling before
    // the prop list rebuilds them.
    PlayerRecord* record = PlayerRecord::GetSingletonPtr();
    if (!record)
    {
        return;
    }
    for (Consumable* prop : record->getConsumableList())
    {
        prop->setCount(0);
    }
}

void WJRewardItemLayer::onBtnOKClick(CCObject*)
{
    PlayMusicMgr::playClick();
    WJGetRewardLayer::continueSiege();
    // The callback holds this pop-up to its end.
    removeFromParent();
}

void WJRewardItemLayer::onBtnCloseClick(CCObject* sender)
{
    onBtnOKClick(sender);
}
