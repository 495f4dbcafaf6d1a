/*
 * Runs a dialog that picks how many pieces of one item to buy. init loads the page and binds its
 * widgets; setBuyInfo then brings the item, unit price and kind, and must come after init because
 * it writes to the bound labels. The plus buttons go through raiseBy and the minus buttons through
 * lowerBy, and both end in showCount, which redraws count and total. OK checks the gold once more,
 * sends the request and closes.
 */
#include "Game/Layer/BuyBulkLyaer.h"

#include <string>

#include "Common/CheckedFormat.h"
#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/LayerBase.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/ViewHelper.h"
#include "Common/WidgetOf.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/MessageLayer.h"
#include "label_nodes/CCLabelTTF.h"
#include "network/Client.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kLayout[] = "buybulk.json";
// The declaration and the lookups share these names, so a widget renamed in the layout needs its
// change only here.
const char kCloseButton[] = "close_btn";
const char kCancelButton[] = "cancle_btn";
const char kOkButton[] = "ok_btn";
const char kAddButton[] = "add_btn";
const char kSubButton[] = "sub_btn";
const char kAddTenButton[] = "add10_btn";
const char kSubTenButton[] = "sub10_btn";
const char kCountLabel[] = "number_label";
const char kTotalLabel[] = "moeny_label";
const char kTextLabel[] = "text_label";
const char kTotalCaption[] = "all_money_label";

const char kItemTextKey[] = "A273";
const char kNoGoldKey[] = "A160";
const ccColor3B kWhite = {255, 255, 255};
const CCSize kTextArea(500, 100);

} // namespace

// Pairs each widget that bindButtons and setFonts look up with the class they look it up as, so a
// widget added there belongs in this list too.
LayoutDeclaration BuyBulkLayer::layoutDeclaration()
{
    return LayoutDeclaration{"BuyBulkLayer",
                             kLayout,
                             {{kCloseButton, "UIButton"},
                              {kCancelButton, "UIButton"},
                              {kOkButton, "UIButton"},
                              {kAddButton, "UIButton"},
                              {kSubButton, "UIButton"},
                              {kAddTenButton, "UIButton"},
                              {kSubTenButton, "UIButton"},
                              {kCountLabel, "UILabel"},
                              {kTotalLabel, "UILabel"},
                              {kTextLabel, "UILabel"},
                              {kTotalCaption, "UILabel"}}};
}

BuyBulkLayer::BuyBulkLayer()
    : m_page(nullptr)
    , m_countLabel(nullptr)
    , m_totalLabel(nullptr)
    , m_textLabel(nullptr)
    , m_totalCaption(nullptr)
    , m_itemId(0)
    , m_count(1)
    , m_price(0)
    , m_kind(kShopItem)
{
}

BuyBulkLayer::~BuyBulkLayer() = default;

bool BuyBulkLayer::init()
{
    if (!UILayer::init())
    {
        return false;
    }
    m_page = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath(kLayout));
    addChild(m_page);
    bindButtons();
    setFonts();
    m_page->setTouchEnabled(true);
    m_page->setTouchPriority(kTouchPriority);
    return true;
}

void BuyBulkLayer::bindButtons()
{
    UIButton* close = widgetOf<UIButton>(m_page, kCloseButton);
    close->setTouchEnabled(true);
    close->setReleaseListener(this, callfuncO_selector(BuyBulkLayer::onBtnCloseClick));
    // Cancel gets the close button's handler, so both ways of giving up do the same.
    const struct
    {
        const char* name;
        SEL_CallFuncO handler;
    } titled[] = {{kCancelButton, callfuncO_selector(BuyBulkLayer::onBtnCloseClick)},
                  {kOkButton, callfuncO_selector(BuyBulkLayer::onBtnOkClick)}};
    for (const auto& entry : titled)
    {
        UIButton* button = widgetOf<UIButton>(m_page, entry.name);
        button->setTitleFontName(GameFont::kHeading);
        button->setTouchEnabled(true);
        button->setReleaseListener(this, entry.handler);
        button->setTitleColor(kWhite);
        ViewHelper::addTextBorder(button->getTitleRenderer());
    }
    const struct
    {
        const char* name;
        SEL_CallFuncO handler;
    } counters[] = {{kAddButton, callfuncO_selector(BuyBulkLayer::onBtnAddClick)},
                    {kSubButton, callfuncO_selector(BuyBulkLayer::onBtnSubClick)},
                    {kAddTenButton, callfuncO_selector(BuyBulkLayer::onBtnAddTenClick)},
                    {kSubTenButton, callfuncO_selector(BuyBulkLayer::onBtnSubTenClick)}};
    for (const auto& entry : counters)
    {
        UIButton* button = widgetOf<UIButton>(m_page, entry.name);
        button->setTouchEnabled(true);
        button->setPressedActionEnabled(true);
        button->setReleaseListener(this, entry.handler);
    }
}

void BuyBulkLayer::setFonts()
{
    m_countLabel = widgetOf<UILabel>(m_page, kCountLabel);
    m_totalLabel = widgetOf<UILabel>(m_page, kTotalLabel);
    m_textLabel = widgetOf<UILabel>(m_page, kTextLabel);
    m_totalCaption = widgetOf<UILabel>(m_page, kTotalCaption);
    for (UILabel* label : {m_countLabel, m_totalLabel, m_totalCaption, m_textLabel})
    {
        label->setFontName(GameFont::kBody);
    }
    m_textLabel->setTextAreaSize(kTextArea);
}

bool BuyBulkLayer::ccTouchBegan(CCTouch* touch, CCEvent* event)
{
    // The base call lets the widgets react. Its answer is dropped, because a touch that hits no
    // widget must be claimed as well.
    UILayer::ccTouchBegan(touch, event);
    return true;
}

// Starts the dialog over for an item. Price and count are set before showCount runs, since the
// total is worked out from both.
void BuyBulkLayer::setBuyInfo(int id, int price, int kind)
{
    m_itemId = id;
    m_price = price;
    m_kind = kind;
    m_count = 1;
    const std::string name = CDataManager::Instance()->GetNameByID(id);
    m_textLabel->setText(CheckedFormat::Text(Helper::textOf(kItemTextKey), {name}).c_str());
    showCount();
}

// Redraws both labels from the fields, so it has to follow each change of count or price: 3 pieces
// at 20 gold show 3 and 60.
void BuyBulkLayer::showCount()
{
    m_totalLabel->setText(std::to_string(m_count * m_price).c_str());
    m_countLabel->setText(std::to_string(m_count).c_str());
}

// Exactly enough gold counts as enough. The product is taken in 64 bits: 50000 pieces at 50000
// gold come to 2500000000, more than an int holds.
bool BuyBulkLayer::goldPays(int count) const
{
    return PlayerRecord::GetSingletonPtr()->getGoldNum() >= static_cast<long long>(count) * m_price;
}

// Takes the whole step or none of it. With gold for 15 pieces and a count of 10, plus ten asks for
// 20, shows the no-gold message and leaves the count at 10; it does not move to 15.
void BuyBulkLayer::raiseBy(int step)
{
    if (goldPays(m_count + step))
    {
        m_count += step;
    }
    else
    {
        MessageLayer::show(Helper::textOf(kNoGoldKey), MessageLayer::kTypeClose);
    }
    showCount();
}

// Stops at one without a message: from 7, minus ten would give -3, so the count becomes 1.
void BuyBulkLayer::lowerBy(int step)
{
    m_count = m_count - step < 1 ? 1 : m_count - step;
    showCount();
}

void BuyBulkLayer::onBtnAddClick(CCObject*)
{
    raiseBy(1);
}

void BuyBulkLayer::onBtnSubClick(CCObject*)
{
    lowerBy(1);
}

void BuyBulkLayer::onBtnAddTenClick(CCObject*)
{
    raiseBy(10);
}

void BuyBulkLayer::onBtnSubTenClick(CCObject*)
{
    lowerBy(10);
}

void BuyBulkLayer::onBtnOkClick(CCObject*)
{
    PlayMusicMgr::playClick();
    if (m_kind == kShopItem)
    {
        // The first piece has not been checked yet, as setBuyInfo starts at one whatever the gold
        // is, and the gold may have changed since the last raise. A refusal keeps the dialog open,
        // so the player can still lower the count.
        if (!goldPays(m_count))
        {
            MessageLayer::show(Helper::textOf(kNoGoldKey), MessageLayer::kTypeClose);
            return;
        }
        // The dialog does not wait for the reply. It leaves the player's gold as it is and closes
        // right after sending.
        Client::getInstance()->request_buy_item(m_itemId, m_count);
    }
    leave();
}

void BuyBulkLayer::onBtnCloseClick(CCObject*)
{
    PlayMusicMgr::playClick();
    leave();
}

void BuyBulkLayer::leave()
{
    // The button or the event that closes the dialog is still being handled: it lives to the
    // frame's end.
    retain();
    // The removal may drop the last other reference, so the retain has to come first; the
    // autorelease pays back just that one count.
    removeFromParent();
    autorelease();
}
