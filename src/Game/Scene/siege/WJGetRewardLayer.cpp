/*
 * Shows the award of a five-level siege stage, lets the player take it and then leads the siege
 * on. Entering the layer registers two observers and asks the server for the award; the reply
 * either fills rows of items or tells how many stars are needed. One button works for both cases,
 * and the visibility of m_imgBack1 records which of them holds. Once the server confirms the
 * taking, the count kept in SC_Weijiao goes back to 0.
 */
#include "Game/Scene/siege/WJGetRewardLayer.h"

#include <string>

#include "CCDirector.h"
#include "Common/CheckedFormat.h"
#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/LayerBase.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ViewHelper.h"
#include "Common/WidgetOf.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Layer/rewards/RewardKind.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Scene/siege/SC_Weijiao.h"
#include "Game/Scene/siege/WJLayouts.h"
#include "Game/Scene/siege/WJRewardItemLayer.h"
#include "Game/Scene/siege/getGiftImgNName.h"
#include "game.pb.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "network/Client.h"
#include "network/MessageCenter.h"
#include "network/ReplyEvent.h"
#include "network/ReplyOf.h"
#include "platform/CCCommon.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kLevelKey[] = "D134";
const char kStarsKey[] = "D130";
const char kStageKey[] = "D132";
const char kNeedKey[] = "D126";
const char kAboveKey[] = "D131";
const char kLastSiegeKey[] = "A209";
const char kNoAwardTitleKey[] = "A174";
const char kTakeTitleKey[] = "D125";
const char kGoldKey[] = "A75";
const char kSilverKey[] = "A76";
const CCPoint kNoAwardButtonAt(-11.0f, -77.0f);
const CCPoint kTakeButtonAt(-11.0f, -242.0f);
// This period and the next match those in WJFightResult.cpp, which opens this layer on a multiple
// of 5.
constexpr int kLevelsPerAward = 5;
constexpr int kLevelsPerExchange = 3;
// The award of the last siege of the day says so instead of the stars above the need.
constexpr int kLastSiegeRemaining = 2;
constexpr float kFirstItemX = -200.0f;
constexpr float kItemStep = 134.0f;
constexpr float kFirstRowY = 74.0f;
constexpr float kSecondRowY = -64.0f;
constexpr float kItemScale = 0.9f;
// Measured from the first row, so that every row's names lie just under their own items.
constexpr float kNameY = kFirstRowY - 145.0f;
constexpr int kNameSize = 24;

SC_Weijiao* siege()
{
    return SC_Weijiao::getInstance();
}

void titleButton(UIButton* button, const char* key, const CCPoint& at)
{
    button->setTitleText(Helper::textOf(key));
    button->setPosition(at);
    ViewHelper::addTextBorder(button->getTitleRenderer());
}

} // namespace

WJGetRewardLayer* WJGetRewardLayer::create()
{
    return createNode<WJGetRewardLayer>();
}

CCPoint WJGetRewardLayer::itemPosition(int index)
{
    // Index kItemsPerRow is the first of the second row, at (-200, -64). Column 2 lies at x = -200
    // + 2 * 134 = 68. There is no third row: later indices run on to the right in the second.
    const int column = index < kItemsPerRow ? index : index - kItemsPerRow;
    return CCPoint(kFirstItemX + kItemStep * static_cast<float>(column), index < kItemsPerRow ? kFirstRowY : kSecondRowY);
}

// WJFightResult sends round 15 to the award first although the exchange is due too; the exchange
// is caught up here, as 15 is a multiple of 3. Round 10 goes on to the opponents.
void WJGetRewardLayer::continueSiege()
{
    SC_Weijiao* state = siege();
    state->setLayerType(state->getRound() % kLevelsPerExchange == 0 ? SC_Weijiao::kAddAttrLayer
                                                                    : SC_Weijiao::kSelectNpcLayer);
}

WJGetRewardLayer::WJGetRewardLayer()
    : m_layout(nullptr)
    , m_txtLevel(nullptr)
    , m_txtGetGou(nullptr)
    , m_txtGouNum(nullptr)
    , m_imgBack1(nullptr)
    , m_btnOk(nullptr)
    , m_txtTip2(nullptr)
    , m_txtTip(nullptr)
    , m_imgGou(nullptr)
    , m_imgYinbi(nullptr)
{
}

bool WJGetRewardLayer::init()
{
    if (!UILayer::init())
    {
        return false;
    }
    m_layout = new LayerBase(WJLayouts::pathOf(WJLayouts::kGetReward).c_str());
    addChild(m_layout);
    bindWidgets();
    fillTexts();
    return true;
}

void WJGetRewardLayer::bindWidgets()
{
    m_txtLevel = widgetOf<UILabel>(m_layout, "txt_level");
    m_txtGetGou = widgetOf<UILabel>(m_layout, "txt_get_gou");
    m_txtGouNum = widgetOf<UILabel>(m_layout, "txt_gou_num");
    m_imgBack1 = widgetOf<UIImageView>(m_layout, "img_back_1");
    m_btnOk = widgetOf<UIButton>(m_layout, "btn_ok");
    m_txtTip2 = widgetOf<UILabel>(m_layout, "txt_tip_2");
    m_txtTip = widgetOf<UILabel>(m_layout, "txt_tip");
    m_imgGou = widgetOf<UIImageView>(m_layout, "img_gou");
    m_imgYinbi = widgetOf<UIImageView>(m_layout, "img_yinbi");
    for (UILabel* label : {m_txtGouNum, m_txtTip, m_txtLevel, m_txtGetGou, m_txtTip2})
    {
        label->setFontName(GameFont::kHeading);
    }
    // Hidden until a list with gifts arrives. onBtnOKClick reads this same visibility, so changing
    // it also changes what the button does.
    m_imgBack1->setVisible(false);
    m_layout->MapRelease("btn_ok", callfuncO_selector(WJGetRewardLayer::onBtnOKClick), this);
    m_btnOk->setTitleFontName(GameFont::kHeading);
    ViewHelper::addTextBorder(m_btnOk->getTitleRenderer());
}

void WJGetRewardLayer::fillTexts()
{
    // The stars shown here are a first value from the local state; onRecvAwardList writes the
    // label again with the server's count. A stage is five levels long, so at round 10 it starts
    // at 10 - 4 = 6.
    const int round = siege()->getRound();
    m_txtLevel->setText(CheckedFormat::Text(Helper::textOf(kLevelKey), {round}).c_str());
    m_txtGetGou->setText(
        CheckedFormat::Text(Helper::textOf(kStarsKey), {round - 4, round, siege()->getGouyu()}).c_str());
    // Round 10 names levels 6 to 10. A round of 0 would pass the modulo test and give -4 to 0, so
    // it is excluded and, like round 7, falls back to 1 to 5.
    const bool stageEnd = round != 0 && round % kLevelsPerAward == 0;
    m_txtTip2->setText(CheckedFormat::Text(Helper::textOf(kStageKey), {stageEnd ? round - 4 : 1, stageEnd ? round : 5})
                           .c_str());
}

void WJGetRewardLayer::onEnter()
{
    UILayer::onEnter();
    MessageCenter* bus = MessageCenter::getInstance();
    // The observers have to be in place before the request, or its reply could find nobody
    // listening.
    bus->addObserver(this, ReplyEvent::kSiegesAward, message_selector(WJGetRewardLayer::onRecvAwardList));
    bus->addObserver(this, ReplyEvent::kSiegesGetAward, message_selector(WJGetRewardLayer::onRecvGetAward));
    Client::getInstance()->request_sieges_award_list();
}

void WJGetRewardLayer::onExit()
{
    MessageCenter::getInstance()->removeAllObservers(this);
    UILayer::onExit();
}

void WJGetRewardLayer::onRecvAwardList(void* msg)
{
    const auto* award = replyOf<game::m_sieges_award>(msg);
    if (!award)
    {
        return;
    }
    const int round = siege()->getRound();
    m_txtGetGou->setText(
        CheckedFormat::Text(Helper::textOf(kStarsKey), {round - 4, round, award->stage_star()}).c_str());
    // An empty gift list is a regular answer, and stage_max_star is then shown as the stars
    // needed.
    if (award->gifts_size() == 0)
    {
        showNoAward(award->stage_max_star());
    }
    else
    {
        showAward(*award);
    }
}

void WJGetRewardLayer::showNoAward(int neededStars)
{
    m_txtTip->setText(CheckedFormat::Text("%s%d", {Helper::textOf(kNeedKey), neededStars}).c_str());
    titleButton(m_btnOk, kNoAwardTitleKey, kNoAwardButtonAt);
    // Also undoes what an earlier showAward made visible, and so turns the button's job to going
    // on.
    m_imgBack1->setVisible(false);
    m_imgGou->setVisible(false);
    m_imgYinbi->setVisible(false);
    m_txtGouNum->setText("");
}

void WJGetRewardLayer::showAward(const game::m_sieges_award& award)
{
    if (siege()->getRemainSiege() == kLastSiegeRemaining)
    {
        m_txtTip->setText(Helper::textOf(kLastSiegeKey));
    }
    else
    {
        // With 30 stars against a need of 24 the text is filled with 6.
        m_txtTip->setText(
            CheckedFormat::Text(Helper::textOf(kAboveKey), {award.stage_star() - award.stage_max_star()}).c_str());
    }
    titleButton(m_btnOk, kTakeTitleKey, kTakeButtonAt);
    m_imgBack1->setVisible(true);
    removeItems();
    for (int index = 0; index < award.gifts_size(); ++index)
    {
        addItem(index, award.gifts(index), award);
    }
}

void WJGetRewardLayer::addItem(int index, const game::SiegeAward& item, const game::m_sieges_award& award)
{
    const CCPoint at = itemPosition(index);
    PlayerRecord* record = PlayerRecord::GetSingletonPtr();
    // Picture and name become children of the frame, so m_items needs to hold just the frames:
    // taking one off takes its content too. Without a player record the background is the one for
    // 0 stars.
    UIImageView* frame = UIImageView::create();
    frame->loadTexture(
        Helper::imagePath(Helper::getItemBgByStar(record ? record->getStarByType(item.gift_type()) : 0)));
    frame->setScale(kItemScale);
    frame->setPosition(at);
    m_imgBack1->addChild(frame);
    m_items.push_back(frame);
    UIImageView* picture = UIImageView::create();
    frame->addChild(picture);
    UILabel* name = UILabel::create();
    name->setFontName(GameFont::kBody);
    name->setFontSize(kNameSize);
    // Relative to the frame, so one value serves both rows: 74 - 145 = -71.
    name->setPosition(CCPoint(0.0f, kNameY));
    frame->addChild(name);
    std::string image;
    std::string itemName;
    getGiftImgNName(item.gift_type(), 1, image, itemName);
    if (item.gift_type() == RewardKind::kGoldId)
    {
        itemName = Helper::textOf(kGoldKey);
    }
    else if (item.gift_type() == RewardKind::kSilverId)
    {
        itemName = Helper::textOf(kSilverKey);
        showSilverPerStar(item.num(), award);
    }
    // An item the game cannot name keeps its place in the rows: a frame with nothing in it.
    if (itemName.empty())
    {
        CCLog("siege award item %d is unknown: its frame stays empty", item.gift_type());
        return;
    }
    if (!image.empty())
    {
        picture->loadTexture(Helper::imagePath(image.c_str()));
    }
    name->setText(CheckedFormat::Text("%sx%d", {itemName, item.num()}).c_str());
}

// The award is asked for on every entry, so the layer entered again when the fight that
// ended the stage returns gets the same list again: it replaces the rows, not doubles them.
void WJGetRewardLayer::removeItems()
{
    // The list is emptied after the loop, or the next call would go over frames already taken off.
    for (UIWidget* item : m_items)
    {
        item->removeFromParent();
    }
    m_items.clear();
}

void WJGetRewardLayer::showSilverPerStar(int silver, const game::m_sieges_award& award)
{
    const int above = award.stage_star() - award.stage_max_star();
    // Guards the division, and leaves the label and the two icons as they are. Otherwise 605
    // silver for 6 stars above the need gives 100, as the integer division drops the rest.
    if (above == 0)
    {
        return;
    }
    m_txtGouNum->setText(CheckedFormat::Text("1=    %d", {silver / above}).c_str());
    m_imgGou->setVisible(true);
    m_imgYinbi->setVisible(true);
}

void WJGetRewardLayer::onBtnOKClick(CCObject*)
{
    PlayMusicMgr::playClick();
    // A visible background means there is something to take: the press then just sends the
    // request, and the layer stays until onRecvGetAward.
    if (m_imgBack1->isVisible())
    {
        Client::getInstance()->request_sieges_get_award();
        return;
    }
    // Takes this layer off the scene; the callback holds it to its end.
    continueSiege();
}

void WJGetRewardLayer::onRecvGetAward(void* msg)
{
    const auto* taken = replyOf<game::m_sieges_get_award>(msg);
    if (!taken)
    {
        return;
    }
    // Cleared once the server has answered, even with an empty gift list; an unreadable reply
    // leaves the count alone.
    siege()->setGouyu(0);
    if (taken->gifts_size() == 0)
    {
        continueSiege();
        return;
    }
    if (WJRewardItemLayer* list = WJRewardItemLayer::create())
    {
        // Filled before it joins the running scene, as addChild makes it enter at once. On this
        // path the handler does not move the siege on itself.
        list->setAwardItems(taken);
        CCDirector::sharedDirector()->getRunningScene()->addChild(list, kPopUpZOrder);
    }
}
