// The campaign reward panel over the sample layouts: its walk through the rewards, the
// summary of repeat fights, and the guide's presentation on the fixed clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "Editor/Armature/CCArmature.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UIScrollView.h"
#include "Game/Layer/rewards/ChuangGuanGift.h"
#include "Game/Layer/rewards/ResultGuideLayer.h"
#include "Game/Layer/rewards/RewardLayouts.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/EventProbe.h"
#include "Game/SLayer/GuideLayer.h"
#include "Game/Scene/SceneMgr.h"
#include "Game/Scene/campaign/CampaignHooks.h"
#include "LogCapture.h"
#include "layers_scenes_transitions_nodes/CCLayerColor.h"
#include "RewardPanelFixture.h"
#include "network/DataContainer.h"
#include "sprite_nodes/CCSprite.h"
#include "touch_dispatcher/CCTouch.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// The tests tell whether the panel is on screen by counting the scene's children at this z order:
// 1 while it is up, 0 once it has left. Another node added at 19 would break those counts.
constexpr int kZOrder = 19;
// Stage 2, the first of chapter 0: 10 hero experience and 100 silver a fight.
constexpr int kStage = 2;
constexpr int kStageExp = 10;
constexpr int kStageSilver = 100;

// Rewards reach the panel through the gift list in DataContainer, so a test calls grant() before
// show() or makeStageGift(). The panel has already judged that list when the hook returns it:
// isOver() can be true before a frame has run.
class ChuangGuanGiftTest : public RewardPanelFixture
{
protected:
    void TearDown() override
    {
        // The hooks are static and would outlast the test, so they are reset here, before the base
        // fixture takes the rest down.
        CampaignHooks::reset();
        RewardPanelFixture::TearDown();
    }

    // Replaces the gift list rather than adding to it: without the clear, rewards from an earlier
    // call would join the walk. An empty vector leaves the list empty.
    static void grant(const std::vector<Gift>& rewards)
    {
        DataContainer* state = DataContainer::getInstance();
        state->clearGiftData();
        for (const Gift& reward : rewards)
        {
            state->addGiftData(reward.giftType, reward.id, reward.num, reward.level);
        }
    }

    ChuangGuanGift* show(bool lian = false)
    {
        // The cast is unchecked, so the hook must give a ChuangGuanGift. With lian true the panel
        // shows the summary of repeat fights instead of the walk.
        ChuangGuanGift* panel = static_cast<ChuangGuanGift*>(CampaignHooks::makeStageGift(lian));
        CCDirector::sharedDirector()->getRunningScene()->addChild(panel, kZOrder);
        frame();
        return panel;
    }

    // Looks the button up in the current view on each call, because a tap can replace that view,
    // so a widget kept from before may belong to the view that has gone. The name must belong to
    // the layout now showing. The frame after the tap lets the panel close or move to the next
    // reward before the test looks again.
    void tapIn(ChuangGuanGift* panel, const char* button)
    {
        tapWidget(widgetIn(panel->currentView(), button));
        frame();
    }

    // A touch at a point no button of the panel covers.
    static CCTouch* beside()
    {
        // Static, so the pointer stays valid after the return; each call hands out the same touch
        // with the same point.
        static CCTouch touch;
        touch.setTouchInfo(0, 5.0f, 5.0f);
        return &touch;
    }
};

// The presents are granted first and last, yet they come at the end of the walk in one list: the
// card for 6001, the sheet for 2003, then both 22001 entries together.
TEST_F(ChuangGuanGiftTest, WalksCardSheetThenOneListOfEveryPresent)
{
    grant({Gift(22001, 1, 3, ""), Gift(6001, 1, 0, "p1"), Gift(7001, 1, 0, ""), Gift(2003, 1, 0, "e1"),
           Gift(22001, 1, 5, "")});
    testkit::LogCapture log;
    ChuangGuanGift* panel = show();
    ASSERT_EQ(1, childrenAtZ(kZOrder));
    EXPECT_EQ(RewardLayouts::kCard, panel->currentLayout());
    tapIn(panel, RewardLayouts::kCardClose);
    // 7001 takes no step of its own: closing the card leads straight on to the sheet for 2003, and
    // the skipped reward leaves one log line.
    EXPECT_EQ(1, log.countContaining("ChuangGuanGift: reward 7001 x 1 skipped: a kind without a view"));
    EXPECT_EQ(RewardLayouts::kSheet, panel->currentLayout());
    tapIn(panel, RewardLayouts::kSheetClose);
    ASSERT_EQ(RewardLayouts::kList, panel->currentLayout());
    ASSERT_EQ(2u, panel->presents().size());
    std::vector<std::string> texts = labelTexts(widgetIn(panel->currentView(), RewardLayouts::kListItems));
    // Four labels for each present: the level, the name, the text of A117 and the count, so 3 and
    // 5 are levels and both counts are 1. Both sides are sorted because the order of the labels is
    // not part of the check, while repeated texts still have to match in number.
    std::vector<std::string> expected = {"3", text("A429"), text("A117"), "1", "5", text("A429"), text("A117"), "1"};
    std::sort(texts.begin(), texts.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, texts) << "each present's level, name and count";
    tapIn(panel, RewardLayouts::kListClose);
    EXPECT_EQ(0, childrenAtZ(kZOrder)) << "the panel stays after its walk";
}

// A present is granted as nothing the stamina bar counts: its name must not say stamina.
TEST_F(ChuangGuanGiftTest, APresentIsNotNamedAsStamina)
{
    const std::string present = CDataManager::Instance()->GetNameByID(22001);
    // An empty name would differ from both stamina texts and let the loop pass without proving
    // anything, so it stops the test first.
    ASSERT_FALSE(present.empty());
    for (const char* staminaKey : {"A77", "AB_33"})
    {
        EXPECT_NE(text(staminaKey), present) << staminaKey;
    }
}

// A lone fragment opens kFragmentCard here, whereas ResultLayer puts the same id 9001 on the
// ordinary kCard.
TEST_F(ChuangGuanGiftTest, AFragmentCardTellsItsSkillAndNeed)
{
    grant({Gift(9001, 1, 0, "")});
    ChuangGuanGift* panel = show();
    ASSERT_EQ(RewardLayouts::kFragmentCard, panel->currentLayout());
    UIWidget* view = panel->currentView();
    const std::string info = static_cast<UILabel*>(widgetIn(view, RewardLayouts::kFragmentInfo))->getStringValue();
    EXPECT_NE(std::string::npos, info.find("3")) << info;
    EXPECT_EQ(std::string::npos, info.find("%")) << "the format was not filled: " << info;
    EXPECT_STREQ("res/S_wk4.png",
                 static_cast<UIImageView*>(widgetIn(view, RewardLayouts::kFragmentBox))->getTextureName())
        << "the box of the star-5 skill 1004";
    tapIn(panel, RewardLayouts::kFragmentClose);
    EXPECT_EQ(0, childrenAtZ(kZOrder));
}

// Makes the panel without show(), so that isOver() and the refused touch are checked before the
// panel is in a scene or a frame has run. It is then added although it is already over, and has
// two frames to take itself out.
TEST_F(ChuangGuanGiftTest, NothingToShowLeavesAtOnceAndKeepsNoTouch)
{
    grant({Gift(7001, 1, 0, "")});
    ChuangGuanGift* panel = static_cast<ChuangGuanGift*>(CampaignHooks::makeStageGift(false));
    EXPECT_TRUE(panel->isOver());
    EXPECT_FALSE(panel->ccTouchBegan(beside(), nullptr));
    CCDirector::sharedDirector()->getRunningScene()->addChild(panel, kZOrder);
    frames(2);
    EXPECT_EQ(0, childrenAtZ(kZOrder));
}

TEST_F(ChuangGuanGiftTest, ShownItClaimsTouchesBesideItsControls)
{
    grant({Gift(6001, 1, 0, "")});
    ChuangGuanGift* panel = show();
    // Returning true from ccTouchBegan claims the touch. ResultLayer answers false for the same
    // point, so the two panels differ here on purpose of their tests.
    EXPECT_TRUE(panel->ccTouchBegan(beside(), nullptr)) << "the screen underneath took a touch";
    tapIn(panel, RewardLayouts::kCardClose);
    EXPECT_EQ(0, childrenAtZ(kZOrder)) << "its own button takes the touch";
}

// Three fights of stage 2 are settled at once. Silver goes from 500 to 500 + 100 * 3 = 800, and
// the first hero gets 3 * 10 = 30 experience, while the hero added with 6 is held by the level cap
// and stays at 0.
TEST_F(ChuangGuanGiftTest, RepeatFightSummaryGrantsThreeRoundsCappedByLevel)
{
    DataContainer* state = DataContainer::getInstance();
    state->setPassMaxLv(0);
    state->setPassLv(kStage);
    state->setLianNum(3);
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    player->setCoinNum(500);
    addHero(31, 1);
    addHero(32, 6);
    grant({Gift(6001, 2, 0, "")});
    // The probe exists before its event 4242 is queued. The event must stay behind the summary and
    // come out once when the panel closes.
    EventProbe next(4242);
    state->addTest(4242);
    ChuangGuanGift* panel = show(true);
    ASSERT_EQ(RewardLayouts::kList, panel->currentLayout());
    // Read straight after show(), before a button is tapped: silver and experience are credited
    // when the summary comes up, not when it is closed.
    EXPECT_EQ(500 + kStageSilver * 3, player->getCoinNum());
    EXPECT_EQ(3 * kStageExp, player->GetHero(0)->GetExp());
    EXPECT_EQ(0, player->GetHero(1)->GetExp()) << "a hero at three times the player's level gains nothing";
    const std::vector<std::string> texts = labelTexts(widgetIn(panel->currentView(), RewardLayouts::kListItems));
    // One round's line names both heroes with the gain of a single fight, so it reads +10 and +0
    // rather than the total of 30. The same line is expected once for each of the three rounds.
    const std::string heroes = player->GetHero(0)->GetHeroName() + "+10," + player->GetHero(1)->GetHeroName() + "+0,";
    int rounds = 0;
    int heroLines = 0;
    int rewardLines = 0;
    for (const std::string& line : texts)
    {
        // Compares the whole label, so another label reading just 1, 2 or 3 would be counted as a
        // round too.
        rounds += line == "1" || line == "2" || line == "3" ? 1 : 0;
        heroLines += line == heroes ? 1 : 0;
        rewardLines += line == text("A28") ? 1 : 0;
    }
    EXPECT_EQ(3, rounds);
    EXPECT_EQ(3, heroLines);
    EXPECT_EQ(1, rewardLines) << "one reward, one reward line";
    tapIn(panel, RewardLayouts::kListSure);
    EXPECT_EQ(0, childrenAtZ(kZOrder));
    EXPECT_EQ(1, next.count) << "closing the summary lets the next queued event out";
}

// Puts the player at newbie 6 and guide step 14, where the panel brings a guideLayer() and closing
// the presented card moves the step to 15. Tests that need another step overwrite both values
// before show().
class ChuangGuanGiftGuide : public ChuangGuanGiftTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, so that the two values below are the ones the test starts
        // with.
        ChuangGuanGiftTest::SetUp();
        PlayerRecord::GetSingletonPtr()->setNewbie(6);
        GuideLayer::m_current_index = 14;
    }
};

// The nodes the presentation shows on its cover: the burst, then the frame and the picture.
struct Presentation
{
    bool burst = false;
    bool frame = false;
    bool picture = false;
};

// Searches two levels down, among the children of the guide's children. The frame and the picture
// are known only by being sprites at z order 8 and 9, so a change of those orders in the guide has
// to be made here as well. A null child array ends its loop at once and leaves the flags false.
Presentation presentationOf(ResultGuideLayer* guide)
{
    Presentation shown;
    CCArray* layers = guide->getChildren();
    for (unsigned int i = 0; layers && i < layers->count(); ++i)
    {
        CCArray* children = static_cast<CCNode*>(layers->objectAtIndex(i))->getChildren();
        for (unsigned int j = 0; children && j < children->count(); ++j)
        {
            CCNode* child = static_cast<CCNode*>(children->objectAtIndex(j));
            CCArmature* armature = dynamic_cast<CCArmature*>(child);
            shown.burst = shown.burst || (armature && armature->getName() == "zhaomu");
            shown.frame = shown.frame || (dynamic_cast<CCSprite*>(child) && child->getZOrder() == 8);
            shown.picture = shown.picture || (dynamic_cast<CCSprite*>(child) && child->getZOrder() == 9);
        }
    }
    return shown;
}

// The dim cover and the bubble with the mascot and its text.
bool explains(ResultGuideLayer* guide)
{
    bool cover = false;
    bool mascot = false;
    CCArray* children = guide->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
    {
        CCNode* child = static_cast<CCNode*>(children->objectAtIndex(i));
        // The cover is looked for among the guide's direct children and the mascot one level
        // deeper, under whichever child holds it. Both must be found for the guide to count as
        // explaining.
        cover = cover || dynamic_cast<CCLayerColor*>(child) != nullptr;
        CCArray* inBubble = child->getChildren();
        for (unsigned int j = 0; inBubble && j < inBubble->count(); ++j)
        {
            CCArmature* armature = dynamic_cast<CCArmature*>(static_cast<CCNode*>(inBubble->objectAtIndex(j)));
            mascot = mascot || (armature && armature->getName() == "niu");
        }
    }
    return cover && mascot;
}

// Reads the instance pointer itself and takes a null one as no guide showing, so it can be asked
// before a guide exists.
bool guideShowing()
{
    return GuideLayer::m_instance && GuideLayer::m_instance->isShowing();
}

// What the player sees of a button: its grey disabled picture rather than the normal one.
bool looksDisabled(UIWidget* widget)
{
    const UIButton* button = static_cast<UIButton*>(widget);
    // Both renderers are checked, since a button drawing its grey and its normal picture together
    // would not look disabled. The cast above is unchecked: the widget must be a UIButton.
    return button->getDisabledRenderer()->isVisible() && !button->getNormalRenderer()->isVisible();
}

// Follows the presentation through its states: the card hidden behind the explanation, the first
// touch that starts it, the time it plays and claims touches, and the end, when guide step 14
// appears and touches pass.
TEST_F(ChuangGuanGiftGuide, PresentsTheRewardThenPointsAtTheClose)
{
    grant({Gift(6001, 1, 0, "")});
    ChuangGuanGift* panel = show();
    ResultGuideLayer* guide = panel->guideLayer();
    ASSERT_NE(nullptr, guide);
    EXPECT_FALSE(panel->currentView()->isVisible());
    EXPECT_FALSE(presentationOf(guide).burst) << "the burst waits for the first touch";
    EXPECT_TRUE(explains(guide)) << "the mascot explains over a dim cover first";
    // The first touch reveals the card and starts the burst within this call; no frame runs before
    // the next two checks.
    EXPECT_TRUE(panel->ccTouchBegan(beside(), nullptr));
    EXPECT_TRUE(panel->currentView()->isVisible());
    EXPECT_TRUE(presentationOf(guide).burst);
    // The counts fit a clock of sixty frames a second: 40 frames are about 0.67 s, just short of
    // 0.7 s, and the next 5 bring it to 0.75 s.
    frames(40);
    EXPECT_FALSE(presentationOf(guide).frame) << "the frame shows before 0.7 s";
    frames(5);
    EXPECT_TRUE(presentationOf(guide).frame) << "the frame at 0.7 s";
    EXPECT_TRUE(presentationOf(guide).picture) << "the picture at 0.7 s";
    EXPECT_TRUE(panel->ccTouchBegan(beside(), nullptr)) << "touches wait while it plays";
    EXPECT_TRUE(guide->isPlaying()) << "a second touch does not start it again";
    // 40 + 5 + 170 = 215 frames, about 3.58 s, still short of 3.7 s. The 10 frames after that make
    // 225, or 3.75 s, and pass it.
    frames(170);
    EXPECT_FALSE(guide->isFinished()) << "done before 3.7 s";
    EXPECT_FALSE(guideShowing());
    frames(10);
    EXPECT_TRUE(guide->isFinished()) << "done at 3.7 s";
    EXPECT_TRUE(guideShowing()) << "step 14 points at the close button";
    EXPECT_EQ(14, GuideLayer::m_current_index);
    EXPECT_FALSE(panel->ccTouchBegan(beside(), nullptr)) << "the touch a shown guide step lets through was claimed";
    tapIn(panel, RewardLayouts::kCardClose);
    EXPECT_EQ(0, childrenAtZ(kZOrder));
    EXPECT_EQ(15, GuideLayer::m_current_index) << "closing ends step 14";
}

// After the first stage the guide already points at the market's tab when the reward comes:
// shown over the presentation and the card, its bubble hid the card's buttons and told of the
// market over a black screen. It comes back once the card is closed.
TEST_F(ChuangGuanGiftGuide, AStepShownBeforeThePresentationWaitsUntilThePanelHasLeft)
{
    // Replaces the values of the set-up: newbie 3 still gets a presentation, but the guide stands
    // at step 4. That step is started before the panel exists, so the panel has to hide a bubble
    // that is already up.
    PlayerRecord::GetSingletonPtr()->setNewbie(3);
    GuideLayer::m_current_index = 4;
    GuideLayer::getInstance()->startGuide(4);
    ASSERT_TRUE(guideShowing());
    grant({Gift(6001, 1, 0, "")});
    ChuangGuanGift* panel = show();
    ASSERT_NE(nullptr, panel->guideLayer());
    EXPECT_FALSE(guideShowing()) << "the market's step over the presentation";
    EXPECT_TRUE(panel->ccTouchBegan(beside(), nullptr)) << "a touch anywhere plays the presentation";
    // 230 frames are about 3.83 s, just past the end of the presentation at 3.7 s.
    frames(230);
    ASSERT_TRUE(panel->guideLayer()->isFinished());
    EXPECT_FALSE(guideShowing()) << "the market's step over the card's buttons";
    // The right button closes the card as well. Closing does not end step 4, so the index stays
    // where it was and the same bubble returns.
    tapIn(panel, RewardLayouts::kCardRight);
    EXPECT_EQ(0, childrenAtZ(kZOrder));
    EXPECT_TRUE(guideShowing()) << "the market's step once the card is closed";
    EXPECT_EQ(4, GuideLayer::m_current_index);
}

// Closing the presented reward starts the line-up's step, which points at the tab bar: shown
// over the fragment card that came next, its bubble hid the card's text and buttons and told of
// the line-up instead. It waits until the last card is closed.
TEST_F(ChuangGuanGiftGuide, TheStepAfterTheCloseWaitsUntilTheLastRewardIsClosed)
{
    // Gives the fragment's go-to button a screen it could open. If the tap below were obeyed, the
    // scene state would change and the comparison with screenBefore would catch it.
    registerPlaceholders({SS_Experience});
    const int screenBefore = SceneMgr::getInstance()->GetCurrentSceneState();
    grant({Gift(6001, 1, 0, ""), Gift(9001, 1, 0, "")});
    ChuangGuanGift* panel = show();
    ASSERT_NE(nullptr, panel->guideLayer());
    panel->ccTouchBegan(beside(), nullptr);
    frames(230);
    ASSERT_TRUE(guideShowing()) << "step 14 points at the close button";
    // Closing the presented card moves the index from 14 to 15 at once, but the bubble of step 15
    // is held back because the fragment is still to come.
    tapIn(panel, RewardLayouts::kCardClose);
    ASSERT_EQ(RewardLayouts::kFragmentCard, panel->currentLayout());
    EXPECT_EQ(15, GuideLayer::m_current_index);
    EXPECT_FALSE(guideShowing()) << "the line-up's step over the fragment card";
    // This tap must do nothing while step 15 waits. The three frames give a change of scene time
    // to show before the state is compared.
    tapIn(panel, RewardLayouts::kFragmentLeft);
    frames(3);
    ASSERT_EQ(screenBefore, SceneMgr::getInstance()->GetCurrentSceneState())
        << "the fragment screen left the line-up's step behind";
    tapIn(panel, RewardLayouts::kFragmentClose);
    EXPECT_EQ(0, childrenAtZ(kZOrder));
    EXPECT_TRUE(guideShowing()) << "the line-up's step once the last card is closed";
    EXPECT_EQ(15, GuideLayer::m_current_index);
}

// The won weapon's 去装备 took no tap while the line-up's step waited, so a new player could
// not equip it from there; the equipment screen shows that step, so the button opens it.
TEST_F(ChuangGuanGiftGuide, AWaitingLineUpStepLetsTheWeaponsSheetOpenTheEquipmentScreen)
{
    registerPlaceholders({SS_Zhuangbei});
    grant({Gift(6001, 1, 0, ""), Gift(2001, 1, 1, "")});
    ChuangGuanGift* panel = show();
    panel->ccTouchBegan(beside(), nullptr);
    frames(230);
    tapIn(panel, RewardLayouts::kCardClose);
    ASSERT_EQ(RewardLayouts::kSheet, panel->currentLayout());
    ASSERT_EQ(15, GuideLayer::m_current_index);
    // Unlike the fragment's button, this one is obeyed while step 15 waits. Leaving this way does
    // not end the step, so the index is still 15 on the new screen.
    tapIn(panel, RewardLayouts::kSheetLeft);
    frames(3);
    EXPECT_EQ(SS_Zhuangbei, SceneMgr::getInstance()->GetCurrentSceneState());
    EXPECT_EQ(15, GuideLayer::m_current_index) << "the line-up's step is still the one expected";
}

// The card's use button opened the bag while the market's step waited: the bag showed no guide
// and the step came back only on the hub. While a step waits, the card leads nowhere else.
TEST_F(ChuangGuanGiftGuide, AWaitingStepKeepsTheCardFromLeadingToAnotherScreen)
{
    registerPlaceholders({SS_BaoGuo});
    const int screenBefore = SceneMgr::getInstance()->GetCurrentSceneState();
    PlayerRecord::GetSingletonPtr()->setNewbie(3);
    GuideLayer::m_current_index = 4;
    GuideLayer::getInstance()->startGuide(4);
    grant({Gift(6001, 1, 0, "")});
    ChuangGuanGift* panel = show();
    panel->ccTouchBegan(beside(), nullptr);
    frames(230);
    ASSERT_TRUE(panel->guideLayer()->isFinished());
    // The view exists before the presentation ends, so its button has to be greyed afterwards, on
    // the live widget, and not only when a card is built.
    EXPECT_TRUE(looksDisabled(widgetIn(panel->currentView(), RewardLayouts::kCardLeft)))
        << "the card was built before the step was held, and still looked tappable";
    tapIn(panel, RewardLayouts::kCardLeft);
    frames(3);
    ASSERT_EQ(screenBefore, SceneMgr::getInstance()->GetCurrentSceneState()) << "the bag without the market's step";
    // The ignored tap must not close the panel either: it is still in the scene, and the right
    // button below can end it.
    EXPECT_EQ(1, childrenAtZ(kZOrder));
    tapIn(panel, RewardLayouts::kCardRight);
    EXPECT_TRUE(guideShowing()) << "the market's step once the card is closed";
}

// A reward shown after the presented one, while the line-up's step waits, and where its go-to
// button leads.
struct GoToCase
{
    // Names the case in the test's name and in failure messages.
    const char* what;
    Gift reward;
    const char* layout;
    const char* goTo;
    // Used only where the go-to button is held back; a live case has left the panel before this
    // button would be tapped.
    const char* close;
    sceneState_t screen;
    // Whether that screen shows the waiting step, so the button may lead there.
    bool live;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const GoToCase& c, std::ostream* out)
{
    *out << c.what;
}

class ChuangGuanGiftGoTo : public ChuangGuanGiftGuide, public ::testing::WithParamInterface<GoToCase>
{
};

// A go-to button that took no tap while the line-up's step waited looked like any other: the
// player tapped it and nothing happened. It shows disabled, and its tap still keeps the step;
// the one whose screen shows the step looks and works as ever.
TEST_P(ChuangGuanGiftGoTo, AWaitingLineUpStepShowsTheButtonsThatWouldLoseItDisabled)
{
    const GoToCase& c = GetParam();
    // Registered for held cases too, so that a button wrongly obeyed really changes the scene
    // state.
    registerPlaceholders({c.screen});
    const int screenBefore = SceneMgr::getInstance()->GetCurrentSceneState();
    grant({Gift(6001, 1, 0, ""), c.reward});
    ChuangGuanGift* panel = show();
    panel->ccTouchBegan(beside(), nullptr);
    frames(230);
    tapIn(panel, RewardLayouts::kCardClose);
    // In the prop case both rewards use kCard, so the layout alone cannot tell the second from the
    // first; the index of 15 below shows that the presented card was closed.
    ASSERT_EQ(c.layout, panel->currentLayout());
    ASSERT_EQ(15, GuideLayer::m_current_index);
    ASSERT_FALSE(guideShowing());
    UIWidget* goTo = widgetIn(panel->currentView(), c.goTo);
    EXPECT_EQ(!c.live, looksDisabled(goTo));
    // Tapped even when it looks disabled, because the grey picture alone does not prove that the
    // tap is ignored.
    tapIn(panel, c.goTo);
    frames(3);
    EXPECT_EQ(15, GuideLayer::m_current_index);
    if (c.live)
    {
        EXPECT_EQ(c.screen, SceneMgr::getInstance()->GetCurrentSceneState());
        // The scene has changed with the live button, so the checks below, which need the panel
        // still up, do not apply.
        return;
    }
    ASSERT_EQ(screenBefore, SceneMgr::getInstance()->GetCurrentSceneState()) << "the step left behind";
    ASSERT_EQ(c.layout, panel->currentLayout());
    tapIn(panel, c.close);
    EXPECT_EQ(0, childrenAtZ(kZOrder));
    EXPECT_TRUE(guideShowing()) << "the line-up's step once the panel has left";
}

// Five of the six buttons are held while step 15 waits; only the weapon's stays live. The name
// given to each case ends up in the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    EveryGoTo, ChuangGuanGiftGoTo,
    ::testing::Values(
        GoToCase{"soul", Gift(1, 1, 0, ""), RewardLayouts::kCard, RewardLayouts::kCardLeft, RewardLayouts::kCardClose,
                 SS_Wujiang, false},
        GoToCase{"prop", Gift(6001, 1, 0, ""), RewardLayouts::kCard, RewardLayouts::kCardLeft,
                 RewardLayouts::kCardClose, SS_BaoGuo, false},
        GoToCase{"fragment", Gift(9001, 1, 0, ""), RewardLayouts::kFragmentCard, RewardLayouts::kFragmentLeft,
                 RewardLayouts::kFragmentClose, SS_Experience, false},
        GoToCase{"skill", Gift(1000, 1, 1, ""), RewardLayouts::kSheet, RewardLayouts::kSheetLeft,
                 RewardLayouts::kSheetClose, SS_WuGong, false},
        GoToCase{"present", Gift(22001, 1, 3, ""), RewardLayouts::kList, RewardLayouts::kListSure,
                 RewardLayouts::kListClose, SS_FuLi, false},
        GoToCase{"weapon", Gift(2001, 1, 1, ""), RewardLayouts::kSheet, RewardLayouts::kSheetLeft,
                 RewardLayouts::kSheetClose, SS_Zhuangbei, true}),
    [](const ::testing::TestParamInfo<GoToCase>& info) { return std::string(info.param.what); });

// Runs the layer without a panel and without giving it a reward, started by runAnimation() instead
// of a touch. After 230 frames, about 3.83 s, it must have finished and dropped its children,
// cover included.
TEST_F(ChuangGuanGiftGuide, APresentationWithoutARewardStillLiftsItsCover)
{
    ResultGuideLayer* presentation = ResultGuideLayer::create();
    CCDirector::sharedDirector()->getRunningScene()->addChild(presentation);
    presentation->runAnimation();
    frames(230);
    EXPECT_FALSE(presentationOf(presentation).frame);
    EXPECT_TRUE(presentation->isFinished()) << "a black cover would hide the screen for good";
    EXPECT_EQ(0u, presentation->getChildrenCount());
}

TEST_F(ChuangGuanGiftGuide, NoPresentationFromStepSevenOrWithoutRewards)
{
    // Newbie is still 6 here, so the missing guide layer is due to the empty list alone. The
    // second half turns this round: a reward is there, but newbie is 7.
    grant({});
    ChuangGuanGift* empty = static_cast<ChuangGuanGift*>(CampaignHooks::makeStageGift(false));
    EXPECT_EQ(nullptr, empty->guideLayer());
    PlayerRecord::GetSingletonPtr()->setNewbie(7);
    grant({Gift(6001, 1, 0, "")});
    ChuangGuanGift* panel = show();
    EXPECT_EQ(nullptr, panel->guideLayer());
    // Without a presentation no touch is needed to reveal the card; it is visible after the first
    // frame.
    EXPECT_TRUE(panel->currentView()->isVisible());
}

} // namespace
