/*
 * Sells two kinds of refill through one page. The constructor loads and binds the page, then
 * setDataTiLi or setDataZhanLi turns its message into a common Offer and a KindLook, and fill
 * writes both to the widgets and keeps the kind and price. Buying only sends the request for the
 * kept kind. The success reply, heard between onEnter and onExit, adds the points; bought then
 * takes off the kept price, tells the listeners and closes the dialog.
 */
#include "Game/Layer/BuyTiZhanlayer.h"

#include <string>

#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/LayerBase.h"
#include "Common/ResManager.h"
#include "Common/ViewHelper.h"
#include "Common/WidgetOf.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Record/PlayerRecord.h"
#include "game.pb.h"
#include "network/Client.h"
#include "network/GameEvent.h"
#include "network/MessageCenter.h"
#include "network/ReplyEvent.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kLayout[] = "buy_tili_zhanli.json";
const char kPoints[] = "hufu_num";
const char kBought[] = "Label_yimai";
const char kMaximum[] = "Label_zuiduo";
const char kVip[] = "Label_vip";
const char kVipCount[] = "Label_vipNum";
const char kPrice[] = "yuanbao_need";
const char kTitle[] = "Label_title";
const char kItemName[] = "item_name";
const char kItemImage[] = "ItemView";
const char kItemFrame[] = "ItemBox";
const char kType[] = "Label_type";
const char kBuyButton[] = "shurBtn";
const char kCloseButton[] = "closeBtn";
const char kVipLine[] = "vipshengji";
// Widgets whose content this code leaves as the layout has it. One of them, the VIP line, is a
// picture among labels, so both loops over this list have to test for it.
const char* const kCaptions[] = {"hufu",     "Label_dian", "yimai",       "yimai1",
                                 "yimai2",   kVipLine,     "vipshengji1", "vipshengji2"};

const char kFrameImage[] = "S_wk9.png";
const char kNumberFont[] = "Microsoft YaHei";

// For text that is ready to show, such as a number; showText takes a text key instead and lets the
// caller choose the font.
void showNumber(UILabel* label, const std::string& text)
{
    label->setText(text.c_str());
    label->setFontName(kNumberFont);
    ViewHelper::addTextBorder(label);
}

void showText(UILabel* label, const char* key, const char* font)
{
    label->setText(Helper::textOf(key));
    label->setFontName(font);
    ViewHelper::addTextBorder(label);
}

} // namespace

LayoutDeclaration BuyTiZhanlayer::layoutDeclaration()
{
    LayoutDeclaration declaration{"BuyTiZhanlayer",
                                  kLayout,
                                  {{kPoints, "UILabel"},
                                   {kBought, "UILabel"},
                                   {kMaximum, "UILabel"},
                                   {kVip, "UILabel"},
                                   {kVipCount, "UILabel"},
                                   {kPrice, "UILabel"},
                                   {kTitle, "UILabel"},
                                   {kItemName, "UILabel"},
                                   {kItemImage, "UIImageView"},
                                   {kItemFrame, "UIImageView"},
                                   {kType, "UILabel"},
                                   {kBuyButton, "UIButton"},
                                   {kCloseButton, "UIButton"}}};
    for (const char* caption : kCaptions)
    {
        // Going through std::string compares the characters; two plain char pointers would compare
        // addresses.
        declaration.widgets.push_back({caption, caption == std::string(kVipLine) ? "UIImageView" : "UILabel"});
    }
    return declaration;
}

// Nobody owns the panel yet when it is returned, so the caller has to add or retain it before the
// autorelease pool is drained.
CCNode* BuyTiZhanlayer::makeStaminaPanel(const game::m_strengths_need& offer)
{
    BuyTiZhanlayer* panel = new BuyTiZhanlayer();
    panel->autorelease();
    panel->setDataTiLi(offer);
    return panel;
}

// Does the work of an init, so a plain new gives a dialog with its widgets bound, ready for either
// setData call.
BuyTiZhanlayer::BuyTiZhanlayer()
    : m_page(nullptr)
    , m_kind(kStamina)
    , m_needGold(0)
    , m_points(nullptr)
    , m_bought(nullptr)
    , m_maximum(nullptr)
    , m_vip(nullptr)
    , m_vipCount(nullptr)
    , m_price(nullptr)
    , m_title(nullptr)
    , m_itemName(nullptr)
    , m_itemImage(nullptr)
    , m_itemFrame(nullptr)
    , m_type(nullptr)
    , m_buyButton(nullptr)
{
    UILayer::init();
    m_page = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath(kLayout));
    addChild(m_page);
    ViewHelper::attachTo(m_page, ViewHelper::kAttachCentre);
    bindWidgets();
    // A lower number is asked first, so the page at -134 gets a touch before this layer at -133
    // claims it.
    setTouchPriority(kTouchPriority);
    m_page->setTouchPriority(kPageTouchPriority);
}

void BuyTiZhanlayer::bindWidgets()
{
    for (const char* caption : kCaptions)
    {
        // The VIP line is an image and has no font to set.
        if (caption != std::string(kVipLine))
        {
            UILabel* label = widgetOf<UILabel>(m_page, caption);
            label->setFontName(GameFont::kBody);
            ViewHelper::addTextBorder(label);
        }
    }
    m_points = widgetOf<UILabel>(m_page, kPoints);
    m_bought = widgetOf<UILabel>(m_page, kBought);
    m_maximum = widgetOf<UILabel>(m_page, kMaximum);
    m_vip = widgetOf<UILabel>(m_page, kVip);
    m_vipCount = widgetOf<UILabel>(m_page, kVipCount);
    m_price = widgetOf<UILabel>(m_page, kPrice);
    m_title = widgetOf<UILabel>(m_page, kTitle);
    m_itemName = widgetOf<UILabel>(m_page, kItemName);
    m_itemImage = widgetOf<UIImageView>(m_page, kItemImage);
    m_itemFrame = widgetOf<UIImageView>(m_page, kItemFrame);
    m_type = widgetOf<UILabel>(m_page, kType);
    m_buyButton = widgetOf<UIButton>(m_page, kBuyButton);
    // One handler serves both kinds: it reads m_kind when the button is pressed, so the binding
    // can be made before the offer is known.
    m_buyButton->setReleaseListener(this, callfuncO_selector(BuyTiZhanlayer::onTouchBuyTili));
    widgetOf<UIButton>(m_page, kCloseButton)
        ->setReleaseListener(this, callfuncO_selector(BuyTiZhanlayer::onTouchCloseBuy));
}

// The dialog hears the purchase replies only while it is up: a closed one ignores a late reply.
void BuyTiZhanlayer::onEnter()
{
    UILayer::onEnter();
    MessageCenter* center = MessageCenter::getInstance();
    // Both replies are observed whatever the kind, because each handler adds to its own counter.
    center->addObserver(this, ReplyEvent::kStrengthsCreate, message_selector(BuyTiZhanlayer::onRectBuySucc));
    center->addObserver(this, ReplyEvent::kCombatsCreate, message_selector(BuyTiZhanlayer::onRectBuySuccZhan));
}

void BuyTiZhanlayer::onExit()
{
    // The center must not call a dialog that has left the scene, so the observers go first.
    MessageCenter::getInstance()->removeAllObservers(this);
    UILayer::onExit();
}

bool BuyTiZhanlayer::ccTouchBegan(CCTouch* touch, CCEvent* event)
{
    // The widgets get their turn here; the touch is claimed even when none of them was hit.
    UILayer::ccTouchBegan(touch, event);
    return true;
}

void BuyTiZhanlayer::setDataTiLi(const game::m_strengths_need& offer)
{
    const KindLook look = {"A505", "Q29", "XHP6014x.png", "A77"};
    // Offer is filled by position, so the values must keep the order of its fields: num, needGold,
    // count, maxCount, upgradeLevel, upgradeMax.
    fill(kStamina, look,
         Offer{offer.num(), offer.need_gold(), offer.count(), offer.max_count(), offer.upgrade_level(),
               offer.upgrade_max()});
}

// The same steps as for stamina, repeated because the offer is another message type; only the
// texts, the picture and the kind differ.
void BuyTiZhanlayer::setDataZhanLi(const game::m_combats_need& offer)
{
    const KindLook look = {"A498", "Q39", "XHP6019x.png", "A78"};
    fill(kCombat, look,
         Offer{offer.num(), offer.need_gold(), offer.count(), offer.max_count(), offer.upgrade_level(),
               offer.upgrade_max()});
}

void BuyTiZhanlayer::fill(int kind, const KindLook& look, const Offer& offer)
{
    m_kind = kind;
    // Kept as well as shown: the success handlers read nothing from their reply, so bought
    // subtracts this number.
    m_needGold = offer.needGold;
    showText(m_title, look.titleKey, GameFont::kHeading);
    showText(m_itemName, look.nameKey, GameFont::kBody);
    m_itemImage->loadTexture(Helper::imagePath(look.image));
    m_itemFrame->loadTexture(Helper::imagePath(kFrameImage));
    showText(m_type, look.typeKey, GameFont::kBody);
    showNumber(m_points, std::to_string(offer.num));
    showNumber(m_bought, std::to_string(offer.count));
    showNumber(m_maximum, std::to_string(offer.maxCount));
    showVipLine(offer);
    showNumber(m_price, std::to_string(offer.needGold));
}

// A level below 1 hides the level, its count and the line's picture. Level 3 with a maximum of 8
// shows VIP3 and 8.
void BuyTiZhanlayer::showVipLine(const Offer& offer)
{
    if (offer.upgradeLevel < 1)
    {
        m_vip->setVisible(false);
        m_vipCount->setVisible(false);
        widgetOf<UIWidget>(m_page, kVipLine)->setVisible(false);
        return;
    }
    showNumber(m_vip, "VIP" + std::to_string(offer.upgradeLevel));
    showNumber(m_vipCount, std::to_string(offer.upgradeMax));
}

void BuyTiZhanlayer::onTouchBuyTili(CCObject*)
{
    // With too little gold the request still goes: the server's refusal is what the player sees.
    if (PlayerRecord::GetSingletonPtr()->getGoldNum() >= m_needGold)
    {
        // Turned off while the reply is on its way, so that a second tap cannot buy a second
        // refill. When the gold falls short, the button stays live.
        m_buyButton->setTouchEnabled(false);
    }
    if (m_kind == kStamina)
    {
        Client::getInstance()->request_buy_strength();
    }
    else
    {
        Client::getInstance()->request_buy_combat();
    }
}

void BuyTiZhanlayer::onTouchCloseBuy(CCObject*)
{
    leave();
}

void BuyTiZhanlayer::onRectBuySucc(void*)
{
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    // Stamina lives in the record's FightPowerNum and combat points in PowerNUm, so the two
    // handlers must not be swapped. The fixed refill is added, not the number the offer showed: 35
    // becomes 45.
    player->setFightPowerNum(player->getFightPowerNum() + kPointsPerRefill);
    bought();
}

void BuyTiZhanlayer::onRectBuySuccZhan(void*)
{
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    player->setPowerNUm(player->getPowerNUm() + kPointsPerRefill);
    bought();
}

// Shared end of both purchases, called once the points are in. The gold is lowered before the
// message goes out, so a listener that reads the record finds points and gold both up to date:
// with a price of 50, 120 gold becomes 70.
void BuyTiZhanlayer::bought()
{
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    player->setGoldNum(player->getGoldNum() - m_needGold);
    MessageCenter::getInstance()->pushMessage(GameEvent::kPlayerNumbersChanged, nullptr);
    leave();
}

void BuyTiZhanlayer::leave()
{
    // The button or the event that closes the dialog is still being handled: it lives to the
    // frame's end.
    retain();
    // On a running scene the removal also calls onExit, which takes the observers off while the
    // object still exists.
    removeFromParent();
    autorelease();
}
