// The new-player guide's step table against the sample set and the stand-in: every step that
// a screen starts shows on that screen with its hole on the screen, and a tap in the middle of
// the hole, where the arrow points, reaches the control the step asks for and ends the step.
// Where that tap leads to the next steps (a picker, a confirmation, a reply), the walk follows
// them. The player holds what the guide's road gives by then, as the stand-in grants it.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "Common/StringManager.h"
#include "Editor/GUI/Layout.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UIRootWidget.h"
#include "Editor/GUI/UIWidget.h"
#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "Game/Layer/HeroCard_layer.h"
#include "Game/Layer/rewards/ChuangGuanGift.h"
#include "Game/Layer/rewards/ResultGuideLayer.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/Alert.h"
#include "Game/SLayer/FightResult.h"
#include "Game/SLayer/GuideLayer.h"
#include "Game/SLayer/GuideTarget.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "Game/Scene/SceneMgr.h"
#include "Game/Scene/SceneState.h"
#include "Game/Scene/hub/SC_Main.h"
#include "DrawOrder.h"
#include "RoadSigns.h"
#include "ScreenHarness.h"
#include "ShownWidget.h"
#include "draw_nodes/CCDrawNode.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItem.h"
#include "misc_nodes/CCClippingNode.h"
#include "layers_scenes_transitions_nodes/CCLayerColor.h"
#include "network/Client.h"
#include "network/GameEvent.h"
#include "network/MessageCenter.h"
#include "support/CCPointExtension.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kGuidedEmail[] = "guided@example.com";
const char kGuidedPassword[] = "580";
// A player on the guide's road past its second stage, holding what the road gave: the drawn
// hero in the pack, the won weapon, gift package, fragment, hero souls and skill, and a skill
// of the package.
const char kGuidedPlayer[] = R"(
accounts { email: "guided@example.com" password_md5: "069d3bb002acd8d7dd095917f9efe4cb" }
players {
  account: "guided@example.com"
  profile {
    id: "1990" name: "Guided" newbie_step: 14 level: 20 exp: 0 silver: 50000 gold: 1000
    strength: 30 combat: 12 vip: 0 renown: 0 task_type: 4 rank: 0 remain_award: 0
  }
  cards { id: "gc1" level: 20 exp: 0 card_type: 28 position: 1 orderable: 1 attack: 0 defense: 0 blood: 0
          force: 0 stage: 0 skill_level: 1 skill_exp: 0 potential: 0 }
  cards { id: "gc2" level: 5 exp: 0 card_type: 151 position: 0 orderable: 0 attack: 0 defense: 0 blood: 0
          force: 0 stage: 0 skill_level: 1 skill_exp: 0 potential: 0 }
  souls { id: "gs1" card_type: 4 num: 2 }
  equips { id: "ge1" level: 1 position: 0 equip_type: 2001 value: 0 }
  skills { id: "gk0" level: 1 skill_type: 1018 position: 0 exp: 0 }
  skills { id: "gk1" level: 1 skill_type: 1001 position: 0 exp: 0 }
  props { id: "gp1" prop_type: 6084 num: 1 }
  fragments { id: "gf1" frag_type: 9001 num: 1 }
  tasks { task_type: 2 rank: 3 }
  tasks { task_type: 3 rank: 3 }
}
)";
const char kRoadEmail[] = "road@example.com";
// A player where the road stands before the second stage: the first stage won, the drawn
// hero in the team, so the next stage on the list is the one the guide's road fights. Its
// counter is the road's there, so the stage's reward is presented as to a new player.
constexpr int kRoadCounter = 5;
const char kRoadPlayer[] = R"(
accounts { email: "road@example.com" password_md5: "069d3bb002acd8d7dd095917f9efe4cb" }
players {
  account: "road@example.com"
  profile {
    id: "1991" name: "Roadie" newbie_step: 5 level: 2 exp: 0 silver: 1000 gold: 100
    strength: 30 combat: 12 vip: 0 renown: 0 task_type: 2 rank: 0 remain_award: 0
  }
  cards { id: "rc1" level: 2 exp: 0 card_type: 28 position: 1 orderable: 1 attack: 0 defense: 0 blood: 0
          force: 0 stage: 0 skill_level: 1 skill_exp: 0 potential: 0 }
  cards { id: "rc2" level: 1 exp: 0 card_type: 151 position: 2 orderable: 2 attack: 0 defense: 0 blood: 0
          force: 0 stage: 0 skill_level: 1 skill_exp: 0 potential: 0 }
  tasks { task_type: 2 rank: 3 }
}
)";
// Past the guide's own counter, so the hub's first entry starts no step and shows no notes.
constexpr int kPastTheGuide = 14;
// The tab bar takes taps half a second after it was attached.
constexpr int kGateFrames = 40;
const screentest::Limits kThroughAFight{3000, 200.0};
// The OK of a confirmation alert, left below the middle of the screen.
const CCPoint kConfirmationOk(320.0f - 105.0f, 480.0f - 90.0f);
// Where the guide's arrow stands from the hole's centre, and how far it bobs away from there.
constexpr float kArrowDistance = 120.0f;
constexpr float kArrowTravel = 30.0f;

struct GuideCase
{
    const char* name;
    int firstStep;
    int lastStep;
    int screen;
    // The message that starts the first step on the screen, where no screen's entry does.
    int startingEvent = 0;
    const char* email = kGuidedEmail;
    // The player's new-player counter on the screen.
    int counter = kPastTheGuide;
};

void PrintTo(const GuideCase& guideCase, std::ostream* out)
{
    *out << guideCase.name;
}

// What a step's words talk about besides the control its arrow points at: the bubble must
// leave it in sight.
struct StepSubject
{
    int step;
    const char* widget;
};

const StepSubject kStepSubjects[] = {
    // The market's title and tabs, and the first draws' offers over the buttons.
    {5, "img_title"}, {5, "btn_XunFang"}, {5, "btn_DaoJu"}, {5, "btn_LiBao"}, {5, "img_four"}, {5, "img_five"},
    // The stage's reward: its picture, name, amount and text, and the buttons to use or keep it.
    {14, "item_img"}, {14, "Item_Name"}, {14, "Item_num"}, {14, "TextJieShao"}, {14, "TextDetail"}, {14, "bt_left"}, {14, "bt_Right"},
    // The opened gift package's contents.
    {22, "img_item"}, {22, "txt_name"}, {22, "txt_num"},
    // The weapon's card, name and description before its enhancement.
    {26, "image_card"}, {26, "text_name"}, {26, "info_text_des"},
    // The enhancement's cost and figures, before and after, and the enhanced weapon's card and name.
    {27, "info_equ_enhance_panel"}, {28, "info_equ_enhance_panel"}, {28, "image_card"}, {28, "text_name"},
    // The won fragment: its picture, name, count, words and the panel's buttons.
    {33, "pskill_box"}, {33, "pskill_name"}, {33, "pskill_own"}, {33, "info"}, {33, "pskill_des"},
    {33, "close_btn"}, {33, "share_btn"},
    {38, "pskill_box"}, {38, "pskill_name"}, {38, "pskill_own"}, {38, "info"}, {38, "pskill_des"},
    {38, "close_btn"}, {38, "share_btn"},
    // The learned skill's card, name and description, and the button that shows it.
    {40, "image_card"}, {40, "text_name"}, {40, "info_text_des"}, {40, "btn_left"},
    // The life soul's figures on the altar.
    {51, "Text_PoLi_m"}, {51, "Num_hp_current"}, {51, "Num_hp_level"}, {51, "Num_hp_exp"},
    // The souls' cards: the one offered and the ones to offer.
    {52, "Left_Ground"}, {52, "Right_Ground"}, {53, "Left_Ground"}, {53, "Right_Ground"},
    {54, "Left_Ground"}, {54, "Right_Ground"},
};

// The steps whose words talk about a hero shown on its card: the bubble leaves the hero's
// picture in sight.
const int kStepsShowingAHerosPicture[] = {
    // The drawn hero.
    6,
};

// Texts of the screen a step's bubble must leave in sight, by their keys in the string table:
// the titles of the dialog the step shows.
const StepSubject kStepTexts[] = {
    // The gift package dialog's title and subtitle.
    {22, "A567"},
    {22, "A826"},
};

float overlapArea(const CCRect& a, const CCRect& b)
{
    const float width = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
    const float height = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
    return width > 0.0f && height > 0.0f ? width * height : 0.0f;
}

std::string rectText(const CCRect& rect)
{
    std::ostringstream out;
    out << "(" << rect.getMinX() << ", " << rect.getMinY() << ")-(" << rect.getMaxX() << ", " << rect.getMaxY() << ")";
    return out.str();
}

void collectShownLabels(CCNode* node, CCNode* skipped, std::vector<CCLabelTTF*>& labels);

// A picture clipped to its card shows only where it meets the card's shape.
CCRect seenPartOf(CCSprite* portrait)
{
    const CCRect whole = screentest::screenRectOf(portrait);
    CCClippingNode* clipper = dynamic_cast<CCClippingNode*>(portrait->getParent());
    if (clipper == nullptr || clipper->getStencil() == nullptr)
    {
        return whole;
    }
    const CCRect shape = clipper->getStencil()->boundingBox();
    const CCPoint lowerLeft = clipper->convertToWorldSpace(shape.origin);
    const CCPoint upperRight = clipper->convertToWorldSpace(CCPoint(shape.getMaxX(), shape.getMaxY()));
    const float left = std::max(whole.getMinX(), lowerLeft.x);
    const float bottom = std::max(whole.getMinY(), lowerLeft.y);
    const float right = std::min(whole.getMaxX(), upperRight.x);
    const float top = std::min(whole.getMaxY(), upperRight.y);
    return CCRect(left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom));
}

void collectShownPortraits(CCNode* node, std::vector<CCSprite*>& portraits)
{
    if (!node->isVisible())
    {
        return;
    }
    HeroCard_layer* card = dynamic_cast<HeroCard_layer*>(node);
    if (card != nullptr && card->getPortrait() != nullptr && screentest::nodeShown(card->getPortrait()))
    {
        portraits.push_back(card->getPortrait());
    }
    CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
    {
        collectShownPortraits(static_cast<CCNode*>(children->objectAtIndex(i)), portraits);
    }
}

// The step's bubble covers neither the control the arrow points at nor what its words name.
void expectBubbleLeavesInSight(int guideStep)
{
    GuideLayer* guide = screentest::shownGuide();
    const CCRect bubble = screentest::screenRectOf(guide->getBubble());
    const CCRect target =
        GuideTarget::find(guide->getParent(), guide, guide->getHole()->getPosition(), guide->getHoleRadius()).rect();
    EXPECT_EQ(0.0f, overlapArea(bubble, target))
        << "guide step " << guideStep << ": the bubble " << rectText(bubble) << " covers the control at "
        << rectText(target);
    for (const StepSubject& subject : kStepSubjects)
    {
        if (subject.step != guideStep)
        {
            continue;
        }
        int shown = 0;
        screentest::forEachLayoutWidget(guide->getParent(), [&](UIWidget* widget) {
            if (subject.widget != std::string(widget->getName()) || !screentest::widgetShown(widget))
            {
                return;
            }
            ++shown;
            const CCRect rect = screentest::screenRect(widget);
            EXPECT_EQ(0.0f, overlapArea(bubble, rect)) << "guide step " << guideStep << ": the bubble "
                                                       << rectText(bubble) << " covers " << subject.widget << " at "
                                                       << rectText(rect);
        });
        EXPECT_LT(0, shown) << "guide step " << guideStep << ": no " << subject.widget << " on the screen";
    }
    if (std::find(std::begin(kStepsShowingAHerosPicture), std::end(kStepsShowingAHerosPicture), guideStep) !=
        std::end(kStepsShowingAHerosPicture))
    {
        std::vector<CCSprite*> portraits;
        collectShownPortraits(guide->getParent(), portraits);
        EXPECT_FALSE(portraits.empty()) << "guide step " << guideStep << ": no hero's picture on the screen";
        for (CCSprite* portrait : portraits)
        {
            const CCRect rect = seenPartOf(portrait);
            EXPECT_EQ(0.0f, overlapArea(bubble, rect)) << "guide step " << guideStep << ": the bubble "
                                                       << rectText(bubble) << " covers the hero's picture at "
                                                       << rectText(rect);
        }
    }
    std::vector<CCLabelTTF*> labels;
    collectShownLabels(guide->getParent(), guide, labels);
    for (const StepSubject& subject : kStepTexts)
    {
        if (subject.step != guideStep)
        {
            continue;
        }
        const std::string wanted = StringManager::GetSingletonPtr()->GetString(subject.widget);
        int shown = 0;
        for (CCLabelTTF* label : labels)
        {
            if (wanted != label->getString())
            {
                continue;
            }
            ++shown;
            const CCRect rect = screentest::screenRectOf(label);
            EXPECT_EQ(0.0f, overlapArea(bubble, rect)) << "guide step " << guideStep << ": the bubble "
                                                       << rectText(bubble) << " covers \"" << wanted << "\" at "
                                                       << rectText(rect);
        }
        EXPECT_LT(0, shown) << "guide step " << guideStep << ": no \"" << wanted << "\" on the screen";
    }
}

// Where the arrow passes as it bobs: its picture at the size it swells to, from where it
// stands to the end of its travel away from the hole.
CCRect arrowSweep(GuideLayer* guide, int pointer)
{
    CCSprite* arrow = guide->getArrow();
    const CCPoint hole = guide->getHole()->getPosition();
    const CCPoint sides[] = {CCPoint(0, 1), CCPoint(0, -1), CCPoint(-1, 0), CCPoint(1, 0)};
    const CCPoint side = sides[pointer];
    const CCPoint rest = ccpAdd(hole, ccpMult(side, kArrowDistance));
    const CCPoint away = ccpMult(side, kArrowTravel);
    const float swell = 1.1f;
    const CCSize picture = arrow->getContentSize();
    const float width = (side.x == 0.0f ? picture.width : picture.height) * swell;
    const float height = (side.x == 0.0f ? picture.height : picture.width) * swell;
    const CCPoint farthest = ccpAdd(rest, away);
    const float minX = std::min(rest.x, farthest.x) - width / 2.0f;
    const float minY = std::min(rest.y, farthest.y) - height / 2.0f;
    return CCRect(minX, minY, width + std::fabs(away.x), height + std::fabs(away.y));
}

void collectShownLabels(CCNode* node, CCNode* skipped, std::vector<CCLabelTTF*>& labels)
{
    if (node == skipped || !node->isVisible())
    {
        return;
    }
    CCLabelTTF* label = dynamic_cast<CCLabelTTF*>(node);
    if (label != nullptr && !std::string(label->getString()).empty() && screentest::nodeShown(label))
    {
        labels.push_back(label);
    }
    CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
    {
        collectShownLabels(static_cast<CCNode*>(children->objectAtIndex(i)), skipped, labels);
    }
}

// A layer whose layout fills the screen with an opaque colour hides what was drawn before it.
bool hidesWhatLiesBeneath(CCNode* node)
{
    UILayer* layer = dynamic_cast<UILayer*>(node);
    if (layer == nullptr || !node->isVisible() || layer->getRootWidget() == nullptr)
    {
        return false;
    }
    const CCSize& window = CCDirector::sharedDirector()->getWinSize();
    CCArray* widgets = layer->getRootWidget()->getChildren();
    for (unsigned int i = 0; widgets && i < widgets->count(); ++i)
    {
        Layout* layout = dynamic_cast<Layout*>(widgets->objectAtIndex(i));
        if (layout == nullptr || !layout->isVisible() || layout->getBackGroundColorType() != LAYOUT_COLOR_SOLID ||
            layout->getColorRender() == nullptr || layout->getColorRender()->getOpacity() != 255)
        {
            continue;
        }
        const CCRect rect = screentest::screenRect(layout);
        if (rect.getMinX() <= 0.0f && rect.getMinY() <= 0.0f && rect.getMaxX() >= window.width &&
            rect.getMaxY() >= window.height)
        {
            return true;
        }
    }
    return false;
}

// The index of the scene's child from which on the player sees the scene: the last layer that
// hides the screen, or the first child.
unsigned int firstSeenChild(CCNode* scene)
{
    scene->sortAllChildren();
    CCArray* children = scene->getChildren();
    unsigned int first = 0;
    for (unsigned int i = 0; children && i < children->count(); ++i)
    {
        if (hidesWhatLiesBeneath(static_cast<CCNode*>(children->objectAtIndex(i))))
        {
            first = i;
        }
    }
    return first;
}

// The shown texts a player sees on the scene: those under a layer that hides the screen are not.
void collectSeenLabels(CCNode* scene, CCNode* skipped, std::vector<CCLabelTTF*>& labels)
{
    CCArray* children = scene->getChildren();
    const unsigned int first = firstSeenChild(scene);
    for (unsigned int i = first; children && i < children->count(); ++i)
    {
        collectShownLabels(static_cast<CCNode*>(children->objectAtIndex(i)), skipped, labels);
    }
}

// A control's picture the player may take for the one the arrow points at.
struct SeenControl
{
    std::string name;
    CCNode* node;
    CCRect rect;
};

// Screen-filling backgrounds and the panels holding a screen's rows are not what a player
// takes for a pointed control.
bool fillsMuchOfTheScreen(const CCRect& rect)
{
    const CCSize& window = CCDirector::sharedDirector()->getWinSize();
    return rect.size.width * rect.size.height >= window.width * window.height / 4.0f;
}

void collectShownMenuItems(CCNode* node, CCNode* skipped, std::vector<SeenControl>& controls)
{
    if (node == skipped || !node->isVisible())
    {
        return;
    }
    CCMenuItem* item = dynamic_cast<CCMenuItem*>(node);
    if (item != nullptr && item->getParent() != nullptr && screentest::nodeShown(item))
    {
        const CCRect local = item->rect();
        const CCPoint lowerLeft = item->getParent()->convertToWorldSpace(local.origin);
        const CCPoint upperRight = item->getParent()->convertToWorldSpace(CCPoint(local.getMaxX(), local.getMaxY()));
        controls.push_back({"a menu item", item, CCRect(std::min(lowerLeft.x, upperRight.x), std::min(lowerLeft.y, upperRight.y),
                                                   std::fabs(upperRight.x - lowerLeft.x),
                                                   std::fabs(upperRight.y - lowerLeft.y))});
    }
    CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
    {
        collectShownMenuItems(static_cast<CCNode*>(children->objectAtIndex(i)), skipped, controls);
    }
}

// The buttons, menu items and touchable pictures the player sees on the scene, past any layer
// that hides the screen; those lying under the given point (the pointed control and what holds
// it) and the screen-filling ones left out.
std::vector<SeenControl> seenControlsAwayFrom(CCNode* scene, CCNode* skipped, const CCPoint& point)
{
    CCArray* children = scene->getChildren();
    const unsigned int first = firstSeenChild(scene);
    std::vector<SeenControl> controls;
    for (unsigned int i = first; children && i < children->count(); ++i)
    {
        CCNode* child = static_cast<CCNode*>(children->objectAtIndex(i));
        if (child == skipped)
        {
            continue;
        }
        collectShownMenuItems(child, skipped, controls);
        screentest::forEachLayoutWidget(child, [&](UIWidget* widget) {
            const bool button = dynamic_cast<UIButton*>(widget) != nullptr;
            const bool touchablePicture = dynamic_cast<UIImageView*>(widget) != nullptr && widget->isTouchEnabled();
            if ((button || touchablePicture) && screentest::widgetShown(widget))
            {
                controls.push_back({widget->getName(), widget->getRenderer(), screentest::screenRect(widget)});
            }
        });
    }
    controls.erase(std::remove_if(controls.begin(), controls.end(),
                                  [&](const SeenControl& control) {
                                      return control.rect.containsPoint(point) || fillsMuchOfTheScreen(control.rect);
                                  }),
                   controls.end());
    return controls;
}

bool holds(const CCRect& outer, const CCRect& inner)
{
    return outer.getMinX() <= inner.getMinX() && outer.getMinY() <= inner.getMinY() &&
           outer.getMaxX() >= inner.getMaxX() && outer.getMaxY() >= inner.getMaxY();
}

// Whether a picture drawn later wholly covers the node, as a dialog's panel covers the screen
// it opens over: the player sees the panel there, not what lies beneath.
bool hiddenUnderAPicture(CCNode* scene, CCNode* guide, CCNode* node, const CCRect& rect)
{
    std::vector<CCNode*> order;
    screentest::DrawOrder::walk(scene, order);
    const auto at = std::find(order.begin(), order.end(), node);
    bool hidden = false;
    screentest::forEachLayoutWidget(scene, [&](UIWidget* widget) {
        CCNode* picture = widget->getRenderer();
        if (hidden || dynamic_cast<UIImageView*>(widget) == nullptr || screentest::DrawOrder::isWithin(picture, guide) ||
            screentest::DrawOrder::isWithin(node, picture) || !screentest::widgetShown(widget))
        {
            return;
        }
        hidden = std::find(at, order.end(), picture) != order.end() && holds(screentest::screenRect(widget), rect);
    });
    return hidden;
}

// The arrow, wherever its bob takes it, stays out of the hole and off every text and every
// other control of the screen beneath, the pointed control's caption and its neighbours'
// alike: a player takes the control it lies on for the one it points at. The hole lies on
// the screen.
void expectArrowCoversNoText(int guideStep)
{
    GuideLayer* guide = screentest::shownGuide();
    const int pointer = GuideLayer::m_guide_list.at(guideStep).pointer;
    if (pointer < 0 || pointer > 3)
    {
        return;
    }
    const CCPoint hole = guide->getHole()->getPosition();
    const CCRect sweep = arrowSweep(guide, pointer);
    const float reach = std::max(std::fabs(sweep.getMidX() - hole.x) - sweep.size.width / 2.0f,
                                 std::fabs(sweep.getMidY() - hole.y) - sweep.size.height / 2.0f);
    EXPECT_LE(guide->getHoleRadius(), reach)
        << "guide step " << guideStep << ": the arrow " << rectText(sweep) << " reaches into the hole";
    std::vector<CCLabelTTF*> labels;
    collectSeenLabels(guide->getParent(), guide, labels);
    CCNode* scene = guide->getParent();
    for (CCLabelTTF* label : labels)
    {
        const CCRect rect = screentest::screenRectOf(label);
        if (hiddenUnderAPicture(scene, guide, label, rect))
        {
            continue;
        }
        EXPECT_EQ(0.0f, overlapArea(sweep, rect)) << "guide step " << guideStep << ": the arrow " << rectText(sweep)
                                                  << " covers \"" << label->getString() << "\" at " << rectText(rect);
    }
    for (const SeenControl& control : seenControlsAwayFrom(scene, guide, hole))
    {
        if (hiddenUnderAPicture(scene, guide, control.node, control.rect))
        {
            continue;
        }
        EXPECT_EQ(0.0f, overlapArea(sweep, control.rect))
            << "guide step " << guideStep << ": the arrow " << rectText(sweep) << " covers the control "
            << control.name << " at " << rectText(control.rect);
    }
}

// A step the player sees lies on the screen that runs, not on one a scene change took away.
GuideLayer* guideOnTheRunningScene()
{
    GuideLayer* guide = screentest::shownGuide();
    return guide != nullptr && guide->getParent() == CCDirector::sharedDirector()->getRunningScene() ? guide : nullptr;
}

const GuideCase kGuideCases[] = {
    {"MarketTab", 4, 4, SS_Main},
    {"DrawAndItsResult", 5, 6, SS_ShiJing},
    {"LineUpTab", 7, 7, SS_Main},
    {"PackHeroIntoTheFreeTeamSlot", 8, 10, SS_ZhenRong},
    {"CampaignTabFromTheTeam", 11, 11, SS_ZhenRong},
    {"NextStageAndItsRewards", 12, 14, SS_ChuangGuan, 0, kRoadEmail, kRoadCounter},
    {"LineUpTabForTheWeapon", 15, 15, SS_Main},
    {"WonWeaponIntoTheEmptySlot", 16, 18, SS_ZhenRong},
    {"HubTabFromTheTeam", 19, 19, SS_ZhenRong},
    {"BagButton", 20, 20, SS_Main},
    {"OpenTheGiftPackageAndGoHome", 21, 23, SS_BaoGuo},
    {"EquipmentButton", 24, 24, SS_Main},
    {"EnhanceTheWonWeapon", 25, 28, SS_Zhuangbei},
    {"TrainingTab", 29, 29, SS_Main},
    {"FragmentHuntToTheCompound", 30, 41, SS_Experience},
    {"SkillUpgradeFromTheHubToTheCampaignTab", 42, 46, SS_Main},
    {"AltarFromTheLevelsEvent", 49, 50, SS_ZhenRong, GameEvent::kGuideAtLevelFive},
    {"SoulsOfferedToLifeThenTheHubTab", 51, 54, SS_KouJue},
    {"ArenaToItsLastStep", 55, 56, SS_Main},
};

class GuideWalk : public screentest::ScreenTest
{
protected:
    void TearDown() override
    {
        GuideLayer::m_current_index = 0;
        screentest::ScreenTest::TearDown();
    }

    std::string worldText() const override
    {
        std::ifstream in(STANDIN_WORLD_FILE);
        std::stringstream buffer;
        buffer << in.rdbuf();
        return buffer.str() + kGuidedPlayer + kRoadPlayer;
    }

    // As the login does: the lists, the bar linked to the detail panel, then the hub.
    void enterHub(const char* email = kGuidedEmail)
    {
        ASSERT_TRUE(launchLoggedIn(email, kGuidedPassword));
        for (const char* list : {"/cards", "/card_ghosts", "/equips", "/skills", "/props", "/fragments"})
        {
            Client::getInstance()->send(list, CCHttpRequest::kHttpGet, nullptr);
        }
        PlayerRecord* player = PlayerRecord::GetSingletonPtr();
        ASSERT_TRUE(waitUntil([&] { return player->GetHeroNum() > 0 && !requests("GET", "/fragments").empty(); },
                              "the player's lists"));
        step(5);
        ShareLayerManager::m_ptr->setHeroInfo();
        player->setNewbie(kPastTheGuide);
        SceneMgr::getInstance()->changeSceneTo(SS_Main, false);
        ASSERT_TRUE(waitForScene(SS_Main));
        step(kGateFrames);
    }

    // The screen entered anew with the guide expecting the step, as the road brings it there.
    void enterExpecting(int firstStep, int screen)
    {
        if (runningState() == screen)
        {
            // The hub is entered anew from another screen, as the road comes back to it.
            SceneMgr::getInstance()->changeSceneTo(SS_SheZhi, false);
            ASSERT_TRUE(waitForScene(SS_SheZhi));
        }
        GuideLayer::getInstance()->forceClose();
        GuideLayer::m_current_index = firstStep;
        const size_t scenesBefore = scenes().size();
        SceneMgr::getInstance()->changeSceneTo(static_cast<sceneState_t>(screen), false);
        ASSERT_TRUE(waitUntil([&] { return scenes().size() > scenesBefore && runningState() == screen; },
                              "the screen of state " + std::to_string(screen)));
    }

    // The step shows. A stage's reward that a new player sees presented waits for a tap on the
    // screen before its step shows, as the step before tells the player.
    void awaitStep(int guideStep)
    {
        const auto stepShown = [&] { return stepOnScreen(guideStep); };
        const std::string what =
            "guide step " + std::to_string(guideStep) + " on the screen of state " + std::to_string(runningState());
        ASSERT_TRUE(waitUntil([&] { return stepShown() || coverAwaitingATap() != nullptr; }, what, kThroughAFight));
        if (!stepShown())
        {
            expectWordsNameOnlyShownResults(coverAwaitingATap()->getTextLabel());
            tapAt(CCPoint(kWidth / 2.0f, kHeight / 2.0f));
            ASSERT_TRUE(waitUntil(stepShown, what + " after the reward's presentation", kThroughAFight));
        }
    }

    static bool stepOnScreen(int guideStep)
    {
        return guideOnTheRunningScene() != nullptr && GuideLayer::m_current_index == guideStep;
    }

    // Words that ask for the fight result's close button come while that result is on the screen.
    static void expectWordsNameOnlyShownResults(CCLabelTTF* words)
    {
        ASSERT_NE(nullptr, words);
        const std::string said = words->getString();
        const std::string close = "【" + text("BT_1") + "】";
        EXPECT_TRUE(said.find(close) == std::string::npos || resultOnTheScreen())
            << "\"" << said << "\" with no fight result on the screen";
    }

    static bool resultOnTheScreen()
    {
        CCArray* children = CCDirector::sharedDirector()->getRunningScene()->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i)
        {
            if (dynamic_cast<FightResult*>(static_cast<CCNode*>(children->objectAtIndex(i))) != nullptr)
            {
                return true;
            }
        }
        return false;
    }

    // The cover of a stage's reward that a new player sees presented, waiting for a tap, or null.
    const ResultGuideLayer* coverAwaitingATap()
    {
        CCArray* children = CCDirector::sharedDirector()->getRunningScene()->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i)
        {
            ChuangGuanGift* gift = dynamic_cast<ChuangGuanGift*>(static_cast<CCNode*>(children->objectAtIndex(i)));
            const ResultGuideLayer* cover = gift ? gift->guideLayer() : nullptr;
            if (cover && !cover->isPlaying() && !cover->isFinished())
            {
                return cover;
            }
        }
        return nullptr;
    }

    // The step shows; the player taps where its arrow points, which ends it.
    void followStep(int guideStep)
    {
        // A step offered just before a fight is pushed over its screen shows again after the fight.
        do
        {
            ASSERT_NO_FATAL_FAILURE(awaitStep(guideStep));
            step(kGateFrames);
        } while (!stepOnScreen(guideStep));
        ASSERT_NO_FATAL_FAILURE(expectBubbleLeavesInSight(guideStep));
        const CCPoint hole = screentest::shownGuide()->getHole()->getPosition();
        const bool offScreen = hole.x > kWidth || hole.y > kHeight;
        if (!offScreen)
        {
            ASSERT_NO_FATAL_FAILURE(expectArrowCoversNoText(guideStep));
            screenshot("guide_step_" + std::to_string(guideStep) + ".png");
            tapAt(hole);
        }
        else
        {
            // A step without a hole darkens the whole screen and ends on any tap.
            tapAt(CCPoint(kWidth / 2.0f, kHeight / 2.0f));
        }
        ASSERT_TRUE(waitUntil([&] { return GuideLayer::m_current_index > guideStep; },
                              "guide step " + std::to_string(guideStep) + " to end by a tap at (" +
                                  std::to_string(hole.x) + ", " + std::to_string(hole.y) + ")",
                              kThroughAFight));
        // A confirmation the tap raised is accepted, as the player goes on.
        if (xe::Alert::isShowing())
        {
            step(kGateFrames);
            tapAt(kConfirmationOk);
            ASSERT_FALSE(xe::Alert::isShowing()) << "the confirmation after guide step " << guideStep;
        }
    }
};

class GuideTableScreenTest : public GuideWalk, public ::testing::WithParamInterface<GuideCase>
{
};

TEST_P(GuideTableScreenTest, TheStepsControlTakesATapWhereTheArrowPoints)
{
    const GuideCase& guideCase = GetParam();
    ASSERT_NO_FATAL_FAILURE(enterHub(guideCase.email));
    PlayerRecord::GetSingletonPtr()->setNewbie(guideCase.counter);
    ASSERT_NO_FATAL_FAILURE(enterExpecting(guideCase.firstStep, guideCase.screen));
    if (guideCase.startingEvent != 0)
    {
        MessageCenter::getInstance()->pushMessage(guideCase.startingEvent, nullptr);
    }
    for (int guideStep = guideCase.firstStep; guideStep <= guideCase.lastStep; ++guideStep)
    {
        ASSERT_NO_FATAL_FAILURE(followStep(guideStep));
    }
}

// The stage's rewards after the guide's second stage, walked as a player: the rewards before
// the won weapon are kept, the weapon's 去装备 opens the equipment screen, and the guide goes on
// there to the line-up, where the weapon is put on the hero.
class GuideRewardsScreenTest : public GuideWalk
{
protected:
    // Keeps each reward shown before the sheet of an equipment item, by its keep button.
    void keepRewardsUntilASheet()
    {
        const char* const keepButtons[] = {"bt_Right", "share_btn"};
        for (int reward = 0; reward < kMostRewards; ++reward)
        {
            step(kGateFrames);
            CCNode* rewards = rewardsOnScreen();
            ASSERT_NE(nullptr, rewards) << "the rewards ended before the won weapon's sheet";
            if (screentest::findShownWidget(rewards, "btn_left") != nullptr)
            {
                return;
            }
            UIWidget* keep = nullptr;
            for (const char* name : keepButtons)
            {
                keep = keep ? keep : screentest::findShownWidget(rewards, name);
            }
            ASSERT_NE(nullptr, keep) << "no reward shown before the won weapon's sheet";
            tapAt(screentest::worldCentre(keep));
        }
        FAIL() << "no won weapon's sheet among the stage's rewards";
    }

    static ChuangGuanGift* rewardsOnScreen()
    {
        CCArray* children = CCDirector::sharedDirector()->getRunningScene()->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i)
        {
            if (ChuangGuanGift* gift = dynamic_cast<ChuangGuanGift*>(static_cast<CCNode*>(children->objectAtIndex(i))))
            {
                return gift;
            }
        }
        return nullptr;
    }

    static constexpr int kMostRewards = 6;
};

TEST_F(GuideRewardsScreenTest, TheWonWeaponsGoToEquipOpensItsScreenAndTheGuideLeadsToPutItOn)
{
    ASSERT_NO_FATAL_FAILURE(enterHub(kRoadEmail));
    PlayerRecord::GetSingletonPtr()->setNewbie(kRoadCounter);
    ASSERT_NO_FATAL_FAILURE(enterExpecting(12, SS_ChuangGuan));
    for (int guideStep = 12; guideStep <= 14; ++guideStep)
    {
        ASSERT_NO_FATAL_FAILURE(followStep(guideStep));
    }
    ASSERT_NO_FATAL_FAILURE(keepRewardsUntilASheet());
    UIButton* goToEquip = dynamic_cast<UIButton*>(screentest::findShownWidget(rewardsOnScreen(), "btn_left"));
    ASSERT_NE(nullptr, goToEquip);
    EXPECT_EQ(text("A80"), goToEquip->getTitleText());
    tapAt(screentest::worldCentre(goToEquip));
    ASSERT_TRUE(waitForScene(SS_Zhuangbei, kThroughAFight));
    for (int guideStep = 15; guideStep <= 18; ++guideStep)
    {
        ASSERT_NO_FATAL_FAILURE(followStep(guideStep));
    }
}

// The hub's first entry in a run resumes the guide from the counter the server kept: the step
// it shows takes the tap at its hole and leads to the screen where the expected step shows.
struct ResumeCase
{
    const char* name;
    int counter;
    int shownStep;
    int screenAfterTap;
    int expectedAfterTap;
};

const ResumeCase kResumeCases[] = {
    {"BeforeTheFragmentHunt", 9, 29, SS_Experience, 30},
    {"AfterTheFirstHuntFight", 10, 29, SS_Experience, 34},
    {"AfterTheNewOpponents", 11, 29, SS_Experience, 34},
    {"AfterTheSecondHuntFight", 12, 29, SS_Experience, 39},
    {"BeforeTheSkillUpgrade", 13, 42, SS_WuGong, 43},
};

void PrintTo(const ResumeCase& resumeCase, std::ostream* out)
{
    *out << resumeCase.name;
}

class GuideResumeScreenTest : public GuideWalk, public ::testing::WithParamInterface<ResumeCase>
{
};

TEST_P(GuideResumeScreenTest, TheHubsFirstEntryShowsAStepThatLeadsOn)
{
    const ResumeCase& resumeCase = GetParam();
    ASSERT_NO_FATAL_FAILURE(enterHub());
    SceneMgr::getInstance()->changeSceneTo(SS_SheZhi, false);
    ASSERT_TRUE(waitForScene(SS_SheZhi));
    GuideLayer::getInstance()->forceClose();
    SC_Main::resetRunFlags();
    PlayerRecord::GetSingletonPtr()->setNewbie(resumeCase.counter);
    SceneMgr::getInstance()->changeSceneTo(SS_Main, false);
    ASSERT_TRUE(waitForScene(SS_Main));
    ASSERT_TRUE(waitUntil([] { return screentest::shownGuide() != nullptr; }, "a guide step on the hub"));
    const CCPoint hole = screentest::shownGuide()->getHole()->getPosition();
    EXPECT_TRUE(hole.equals(GuideLayer::m_guide_list.at(resumeCase.shownStep).pos))
        << "the hole at (" << hole.x << ", " << hole.y << ")";
    step(kGateFrames);
    tapAt(hole);
    ASSERT_TRUE(waitForScene(resumeCase.screenAfterTap));
    ASSERT_TRUE(waitUntil(
        [&] {
            return screentest::shownGuide() != nullptr && GuideLayer::m_current_index == resumeCase.expectedAfterTap;
        },
        "guide step " + std::to_string(resumeCase.expectedAfterTap)));
}

INSTANTIATE_TEST_SUITE_P(Counters, GuideResumeScreenTest, ::testing::ValuesIn(kResumeCases),
                         [](const ::testing::TestParamInfo<ResumeCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(GuideSteps, GuideTableScreenTest, ::testing::ValuesIn(kGuideCases),
                         [](const ::testing::TestParamInfo<GuideCase>& info) { return std::string(info.param.name); });

} // namespace
