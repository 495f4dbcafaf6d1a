/*
 * Builds an information panel from a JSON layout, fills it from the player record and keeps its
 * countdowns moving. The constructor does most of the work: it loads the layout, writes the name
 * and numbers once, and starts a one-second timer and a repeating badge action. From then on
 * updataTime rereads stamina and combat on each tick and writes six labels through showTime and
 * showValue, while PlayerAction replays the animation on the badge sprite. FullIn and NextIn hold
 * the countdown arithmetic and use no object state. Both close buttons lead to closeDetailLayer,
 * which takes the layer off its parent and so ends the timer and the action.
 */
#include "Game/SLayer/shared/JiChuLayer.h"

#include <algorithm>
#include <cstdio>

#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/LayerBase.h"
#include "Common/MissingResource.h"
#include "Common/ResManager.h"
#include "Common/ViewHelper.h"
#include "Common/WidgetOf.h"
#include "Editor/Armature/CCArmature.h"
#include "Editor/Armature/animation/CCArmatureAnimation.h"
#include "Editor/Armature/utils/CCArmatureDataManager.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/RecordMath.h"
#include "actions/CCCallFunc.h"
#include "actions/CCDelayTime.h"
#include "actions/CCRepeatForever.h"
#include "actions/CCSequence.h"
#include "ccMacros.h"
#include "label_nodes/CCLabelTTF.h"
#include "sprite_nodes/CCSprite.h"

using namespace engine2d;
using engine2d::extension::CCArmature;
using engine2d::extension::CCArmatureDataManager;
using engine2d::extension::UIButton;
using engine2d::extension::UILabel;
using engine2d::extension::UIWidget;

namespace {

const char* const kLayout = "jichu_info.json";
const char* const kCloseButtons[] = {"CloseButton", "sureBtn"};
const char* const kSureButton = "sureBtn";
const char* const kName = "LabelName";
const char* const kLevel = "dengji_num";
const char* const kRenown = "qi_num";
const char* const kIngots = "yuanbao_num";
const char* const kCoins = "yingbi_num";
const char* const kLineUp = "shangzheng_num";
const char* const kStaminaValue = "tili_num";
const char* const kCombatValue = "zhan_num";
const char* const kCaption = "Label_t";
const char* const kLevelExp = "dang_exp";
const char* const kNextLevelExp = "shengji_exp";
const char* const kNextStamina = "xianti_num";
const char* const kFullStamina = "quti_num";
const char* const kNextCombat = "xiazhan_num";
const char* const kFullCombat = "quanzhan_num";
const char* const kBackground = "ImageBg";
// Fixed captions: the constructor sets their font and size but leaves the layout's text alone. A
// name added here is declared as a label and styled without further code.
const char* const StrList[] = {"Labelji",     "Labelqi",     "Label_wu",   "Label_yuanbao", "Label_yingbi",
                               "Label_Clone", "Label_xiati", "Label_zhongTi", "Label_zhan", "Label_xizhan",
                               "Label_zhongzhan", "dang_label", "shengji_label"};

const char* const kNumberFont = "Microsoft YaHei";
const int kNumberSize = 28;
const int kNameSize = 30;
const int kCaptionSize = 26;
const int kTouchPriority = -128;
const float kTickSeconds = 1.0f;
const float kVipReplaySeconds = 3.0f;

// Half an hour a point, for stamina and combat alike. From zero, with 1800 seconds left on the
// timer, stamina is full after 30 x 1800 = 54000 seconds and combat after 12 x 1800 = 21600.
const int kSecondsPerPoint = 1800;
// The caps serve the countdowns alone; the shown counts are not cut down to them.
const int kStaminaCap = 30;
const int kCombatCap = 12;

// Handed to CCSprite::create as it stands, whereas the digit images below go through
// ResManager::GetImagePath first.
const char* const kBadgeImage = "res/Gy122.png";
const float kBadgeX = 470.0f;
const float kBadgeRise = 0.38f;
const float kVipAloneX = 0.55f;
const float kVipOnesX = 0.65f;
const int kVipArmatureTag = 1;
const int kTopVipShown = 99;

// The index is the digit to draw, so the order matters and there must be ten entries.
const char* const vipNum[] = {"ZJM83.png", "ZJM73.png", "ZJM74.png", "ZJM76.png", "ZJM77.png",
                              "ZJM78.png", "ZJM79.png", "ZJM80.png", "ZJM81.png", "ZJM82.png"};

std::string decimal(int value)
{
    return std::to_string(value);
}

} // namespace

// Names the widgets with the types the constructor looks them up by; a widget newly used there
// belongs here too.
LayoutDeclaration JiChuLayer::layoutDeclaration()
{
    LayoutDeclaration declaration{"JiChuLayer", kLayout, {}};
    for (const char* name : kCloseButtons)
    {
        declaration.widgets.push_back({name, "UIButton"});
    }
    for (const char* name : {kName, kLevel, kRenown, kIngots, kCoins, kLineUp, kStaminaValue, kCombatValue, kCaption,
                             kLevelExp, kNextLevelExp, kNextStamina, kFullStamina, kNextCombat, kFullCombat})
    {
        declaration.widgets.push_back({name, "UILabel"});
    }
    for (const char* name : StrList)
    {
        declaration.widgets.push_back({name, "UILabel"});
    }
    declaration.widgets.push_back({kBackground, "UIImageView"});
    return declaration;
}

int JiChuLayer::FullIn(int count, int timer, int cap)
{
    // A count above the cap is full as well; without this test the formula would turn negative for
    // it.
    if (count >= cap)
    {
        return 0;
    }
    // The running timer stands for one of the missing points, so one whole period is taken off
    // again: count 28, cap 30 and timer 600 give 2 x 1800 + 600 - 1800 = 2400 seconds. Widening
    // before the subtraction keeps a far negative count from overflowing before Saturate sees the
    // result.
    return RecordMath::Saturate((static_cast<long long>(cap) - count) * kSecondsPerPoint + timer - kSecondsPerPoint);
}

int JiChuLayer::NextIn(int timer, int full)
{
    // A timer of 600 is returned as it is. With the timer at 0, a full time of 5400 gives 1800 and
    // a full time of 0 gives 0.
    return timer != 0 ? timer : std::min(full, kSecondsPerPoint);
}

// The layout layer has to exist first, since the widget lookups go through it. Name, level,
// currencies, line-up and experience are read here once and stay as they are while the panel is
// open.
JiChuLayer::JiChuLayer()
    : m_infoLayer(new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath(kLayout), false))
    , m_nextStaminaLabel(nullptr)
    , m_fullStaminaLabel(nullptr)
    , m_nextCombatLabel(nullptr)
    , m_fullCombatLabel(nullptr)
    , m_staminaValueLabel(nullptr)
    , m_combatValueLabel(nullptr)
    , m_vipBadge(nullptr)
{
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    m_infoLayer->setTouchPriority(kTouchPriority);
    addChild(m_infoLayer);
    for (const char* name : kCloseButtons)
    {
        m_infoLayer->MapRelease(name, callfuncO_selector(JiChuLayer::closeDetailLayer), this);
    }
    UILabel* name = widgetOf<UILabel>(m_infoLayer, kName);
    name->setFontName(GameFont::kBody);
    name->setText(player->getName().c_str());
    name->setFontSize(kNameSize);
    name->setColor(ccc3(0, 0, 0));

    showNumber(kLevel, decimal(player->getLevel()).c_str());
    showNumber(kRenown, decimal(player->getRenown()).c_str());
    showNumber(kIngots, decimal(player->getGoldNum()).c_str());
    showNumber(kCoins, decimal(player->getCoinNum()).c_str());
    // Against the slots the player's level opens, as the level-up panel names them: the eight
    // of the highest levels would promise places the player cannot fill yet.
    const int slots = Helper::getTeamMaxNumberByLevel(static_cast<unsigned int>(player->getLevel()));
    showNumber(kLineUp, (decimal(static_cast<int>(player->GetHeroNum())) + "/" + decimal(slots)).c_str());
    m_staminaValueLabel = widgetOf<UILabel>(m_infoLayer, kStaminaValue);
    m_combatValueLabel = widgetOf<UILabel>(m_infoLayer, kCombatValue);
    showNumber(kStaminaValue, decimal(std::max(player->getFightPowerNum(), 0)).c_str());
    showNumber(kCombatValue, decimal(std::max(player->getPowerNUm(), 0)).c_str());

    UILabel* caption = widgetOf<UILabel>(m_infoLayer, kCaption);
    caption->setFontName(GameFont::kBody);
    ViewHelper::addTextBorder(caption);
    const int level = player->getLevel();
    // The record holds a running total, so what was needed to reach this level is taken off: a
    // total of 1250 with a base of 1000 shows 250 before the slash.
    const long long base = Helper::getAllLeveExpForPlayer(level - 1);
    // This label receives the level number, not an amount of experience.
    UILabel* levelExp = widgetOf<UILabel>(m_infoLayer, kLevelExp);
    levelExp->setText(decimal(level).c_str());
    levelExp->setFontName(kNumberFont);
    ViewHelper::addTextBorder(levelExp);
    UILabel* nextExp = widgetOf<UILabel>(m_infoLayer, kNextLevelExp);
    // A total below the level's start (a record out of step with its level) has gained
    // nothing of the level yet: no negative experience is shown.
    const long long gained = std::max(0LL, player->getExperienceNum() - base);
    nextExp->setText((decimal(RecordMath::Saturate(gained)) + "/" +
                      decimal(Helper::getTotalExpForPlayer(level)))
                         .c_str());
    nextExp->setFontName(kNumberFont);
    ViewHelper::addTextBorder(nextExp);

    // The first tick comes a second after the layer starts running, so the label pointers assigned
    // below are set by then. Until that tick the four countdown labels have been given a font but
    // no time.
    schedule(schedule_selector(JiChuLayer::updataTime), kTickSeconds);
    m_nextStaminaLabel = widgetOf<UILabel>(m_infoLayer, kNextStamina);
    m_fullStaminaLabel = widgetOf<UILabel>(m_infoLayer, kFullStamina);
    m_nextCombatLabel = widgetOf<UILabel>(m_infoLayer, kNextCombat);
    m_fullCombatLabel = widgetOf<UILabel>(m_infoLayer, kFullCombat);
    for (UILabel* countdown : {m_nextStaminaLabel, m_fullStaminaLabel, m_nextCombatLabel, m_fullCombatLabel})
    {
        countdown->setFontName(kNumberFont);
    }
    for (const char* each : StrList)
    {
        UILabel* captionLabel = widgetOf<UILabel>(m_infoLayer, each);
        captionLabel->setFontName(GameFont::kBody);
        captionLabel->setFontSize(kCaptionSize);
    }
    UIButton* sure = widgetOf<UIButton>(m_infoLayer, kSureButton);
    sure->setTitleFontName(GameFont::kHeading);
    ViewHelper::addTextBorder(static_cast<CCNode*>(sure->getTitleRenderer()));

    UIWidget* background = m_infoLayer->GetUIWidget(kBackground);
    m_vipBadge = CCSprite::create(kBadgeImage);
    // CCSprite::create returns null when the image cannot be loaded, so the check has to precede
    // the first use of the badge.
    MissingResource::require(m_vipBadge, kBadgeImage, "the image could not be loaded");
    // The height follows the background: at y 480 with a height of 500 the badge sits at 480 +
    // 0.38 x 500 = 670.
    m_vipBadge->setPosition(
        CCPoint(kBadgeX, background->getPosition().y + kBadgeRise * background->getContentSize().height));
    addChild(m_vipBadge);
    // Must be registered before PlayerAction first asks for the "vip" armature.
    CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
        "res/anim/vip0.png", "res/anim/vip0.plist", "res/anim/vip.ExportJson");
    // The call precedes the delay, so the animation plays as soon as the layer runs and then again
    // every three seconds.
    runAction(CCRepeatForever::create(
        CCSequence::create(CCCallFunc::create(this, callfunc_selector(JiChuLayer::PlayerAction)),
                           CCDelayTime::create(kVipReplaySeconds), nullptr)));
    addVipDigits();
}

void JiChuLayer::showNumber(const char* name, const char* text)
{
    UILabel* target = widgetOf<UILabel>(m_infoLayer, name);
    target->setText(text);
    target->setFontName(kNumberFont);
    target->setFontSize(kNumberSize);
    ViewHelper::addTextBorder(target);
}

void JiChuLayer::addVipDigits()
{
    // The clamp keeps both digit indexes within vipNum: 120 is drawn as 99 and a negative level as
    // 0.
    const int vip = std::min(std::max(PlayerRecord::GetSingletonPtr()->getVipLevel(), 0), kTopVipShown);
    ResManager* paths = ResManager::GetSingletonPtr();
    CCSprite* tens = CCSprite::create(paths->GetImagePath(vipNum[vip / 10]));
    CCSprite* ones = CCSprite::create(paths->GetImagePath(vipNum[vip % 10]));
    MissingResource::require(tens, paths->GetImagePath(vipNum[vip / 10]), "the image could not be loaded");
    MissingResource::require(ones, paths->GetImagePath(vipNum[vip % 10]), "the image could not be loaded");
    m_vipBadge->addChild(tens);
    m_vipBadge->addChild(ones);
    const CCSize badge = m_vipBadge->getContentSize();
    // Level 7 hides its leading zero and puts the 7 where the tens would stand; level 12 puts the
    // 1 there and the 2 a tenth of the badge's width further right.
    if (vip < 10)
    {
        tens->setVisible(false);
        ones->setPosition(CCPoint(kVipAloneX * badge.width, badge.height / 2));
    }
    else
    {
        tens->setPosition(CCPoint(kVipAloneX * badge.width, badge.height / 2));
        ones->setPosition(CCPoint(kVipOnesX * badge.width, badge.height / 2));
    }
}

// The base call resumes the timer and the action, which stay paused until the layer is on a
// running scene.
void JiChuLayer::onEnter()
{
    UILayer::onEnter();
}

void JiChuLayer::onExit()
{
    UILayer::onExit();
}

void JiChuLayer::showTime(UILabel* target, int seconds)
{
    char text[32];
    Helper::getTimeString(seconds, text, sizeof(text));
    target->setText(text);
    target->setFontSize(kNumberSize);
}

// Sets no font name: the constructor has already given both value labels theirs through
// showNumber.
void JiChuLayer::showValue(UILabel* target, int value)
{
    target->setText(decimal(value).c_str());
    target->setFontSize(kNumberSize);
    ViewHelper::addTextBorder(target);
}

// Nothing is counted down here; the times move because the record's seconds do. The time to full
// is worked out first, as NextIn needs it: combat 10 with timer 300 gives 2100 to full and 300 to
// the next point.
void JiChuLayer::updataTime(float)
{
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    const int stamina = player->getFightPowerNum();
    const int combat = player->getPowerNUm();
    const int fullStamina = FullIn(stamina, player->getStrength_seconds(), kStaminaCap);
    const int fullCombat = FullIn(combat, player->getCombat_seconds(), kCombatCap);
    showTime(m_nextStaminaLabel, NextIn(player->getStrength_seconds(), fullStamina));
    showValue(m_staminaValueLabel, stamina);
    showTime(m_fullStaminaLabel, fullStamina);
    showTime(m_nextCombatLabel, NextIn(player->getCombat_seconds(), fullCombat));
    showValue(m_combatValueLabel, combat);
    showTime(m_fullCombatLabel, fullCombat);
}

void JiChuLayer::PlayerAction()
{
    // One badge animation at a time: the panel may stay open for long, and each play adds
    // an armature that would otherwise stay for good.
    m_vipBadge->removeChildByTag(kVipArmatureTag, true);
    CCArmature* armature = CCArmature::create("vip");
    // Without an armature this round shows nothing, and the repeating action tries again after the
    // delay.
    if (!armature)
    {
        return;
    }
    // The final 0 turns looping off, so the repeating action alone decides when the animation
    // plays again.
    armature->getAnimation()->playByIndex(0, -1, -1, 0);
    const CCSize badge = m_vipBadge->getContentSize();
    armature->setPosition(CCPoint(badge.width / 2 + 5, badge.height / 2 + 5));
    m_vipBadge->addChild(armature, 0, kVipArmatureTag);
}

void JiChuLayer::closeDetailLayer(CCObject*)
{
    // Cleanup stops the timer and the action. The parent's reference may be the last one, so no
    // member may be touched after this call.
    removeFromParentAndCleanup(true);
}
