// The hub, the daily reward, the events page and the welfare page, entered with a player
// logged in at the local stand-in.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "CCDirector.h"
#include "CCLuaEngine.h"
#include "Common/SceneBase.h"
#include "Common/ShellHooks.h"
#include "Editor/Armature/CCArmature.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILayer.h"
#include "Editor/GUI/UIWidget.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/GongGaoItem.h"
#include "Game/SLayer/GuideLayer.h"
#include "Game/SLayer/MessageLayer.h"
#include "Game/SLayer/shared/CLevelUpLayer.h"
#include "Game/SLayer/shared/SelfInfoBoardLayer.h"
#include "Game/SLayer/shared/ShareAnimationLayer.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "Game/Scene/hub/SC_DailyReward.h"
#include "Game/Scene/hub/SC_Main.h"
#include "Game/Scene/SceneMgr.h"
#include "EmptyScene.h"
#include "Common/StorePlatform.h"
#include "Editor/GUI/Layout.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Game/Layer/recharge/CRechargeLayer.h"
#include "PicturePixel.h"
#include "ReadableScreen.h"
#include "RoadSigns.h"
#include "cocoa/CCArray.h"
#include "NodeScreenRect.h"
#include "PicturesOver.h"
#include "ScreenHarness.h"
#include "game.pb.h"
#include "label_nodes/CCLabelTTF.h"
#include "sprite_nodes/CCSprite.h"
#include "support/CCPointExtension.h"
#include "lua.h"
#include "network/Client.h"
#include "network/GameEvent.h"
#include "network/MessageCenter.h"
#include "network/ReplyEvent.h"
#include "Common/AnimationHelper.h"
#include "Editor/GUI/UILabel.h"
#include "script_support/CCScriptSupport.h"
#include "support/user_default/CCUserDefault.h"
#include "textures/CCTextureCache.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kVeteran[] = "veteran@example.com";
const char kVeteranPassword[] = "hero123";
const char kDaily[] = "daily@example.com";
const char kDailyPassword[] = "daily123";
// Past the guide, but the announcements (which cover the hub) do not show.
const int kNoAnnouncements = 14;
// Over the hub's own layers and its player board.
const int kLevelUpZOrder = 50;
// The daily player's place in the stand-in world.
const int kDailyPlayer = 2;

// Observes one badge event and notes its id.
class BadgeObserver : public CCObject
{
public:
    // Keeps a reference to the caller's vector, so that vector has to outlive the observer. The
    // destructor takes the registration back, so a deleted observer is not called.
    BadgeObserver(int id, std::vector<int>& seen) : m_id(id), m_seen(seen)
    {
        MessageCenter::getInstance()->addObserver(this, id, message_selector(BadgeObserver::onBadge));
    }
    ~BadgeObserver() override { MessageCenter::getInstance()->removeAllObservers(this); }
    // The callback is not told which event fired, so it notes the id given at construction. That
    // is why one observer is needed for each id.
    void onBadge(void*) { m_seen.push_back(m_id); }

private:
    int m_id;
    std::vector<int>& m_seen;
};

// Records the ids of the badge events 190 to 198, in the order they come.
class BadgeRecorder
{
public:
    BadgeRecorder()
    {
        // The loop relies on the badge ids being consecutive: from 190 to 198 it makes nine
        // observers, all writing into the one vector, so their common order is kept.
        for (int id = GameEvent::kBadgeWelfareDrink; id <= GameEvent::kBadgeLineUp; ++id)
        {
            m_observers.push_back(new BadgeObserver(id, seen));
        }
    }
    // The body of a destructor runs before the members go, so the observers let go of seen while
    // it still exists. Each was made with new and holds one reference, which the release gives
    // back.
    ~BadgeRecorder()
    {
        for (BadgeObserver* observer : m_observers)
        {
            observer->release();
        }
    }
    // Public so that a test can clear it between phases and look only at the badges raised since.
    std::vector<int> seen;

private:
    std::vector<BadgeObserver*> m_observers;
};

// Tests here log in, adjust the player record where they need to, and then enter a scene. The
// order matters: the hub picks its guide from the record's newbie step on entry, so a value set
// afterwards comes too late for that entry.
class HubScreenTest : public screentest::ScreenTest
{
protected:
    // A test may have put a lambda into ShellHooks that refers to its own local variables, and
    // those are gone once the test body has returned. The hooks are therefore reset before the
    // base class does its own teardown.
    void TearDown() override
    {
        ShellHooks::reset();
        screentest::ScreenTest::TearDown();
    }

    // Changes the scene directly instead of through a tap, so a test can start from a scene
    // without depending on the buttons that lead there. The ASSERT ends only this helper: a
    // failure is recorded, but the calling test runs on.
    void enter(sceneState_t state)
    {
        SceneMgr::getInstance()->changeSceneTo(state, false);
        ASSERT_TRUE(waitForScene(state));
        step(2);
    }

    // Looks the scene up afresh on each call and gives null when another scene is running. A
    // pointer obtained here should not be kept across a scene change.
    SC_Main* hub() { return dynamic_cast<SC_Main*>(CCDirector::sharedDirector()->getRunningScene()); }
    // Null as soon as the reward scene has been left, so the waits that call through it belong
    // before any tap on the close button.
    SC_DailyReward* dailyReward()
    {
        return dynamic_cast<SC_DailyReward*>(CCDirector::sharedDirector()->getRunningScene());
    }

    // The veteran on the hub with nothing over it: the player board that the hub shows.
    SelfInfoBoardLayer* boardOnTheHub()
    {
        // A function that returns a value cannot use ASSERT, so a failed login comes back as null,
        // as does a missing board. Callers assert on the pointer before using it.
        if (!launchLoggedIn(kVeteran, kVeteranPassword))
        {
            return nullptr;
        }
        // Set between the login, which provides the record, and the entry to the hub, which reads
        // it. In the other order the announcements could already cover the hub.
        PlayerRecord::GetSingletonPtr()->setNewbie(kNoAnnouncements);
        enter(SS_Main);
        step(2);
        return dynamic_cast<SelfInfoBoardLayer*>(ShareLayerManager::m_ptr->GetLayer(SL_SelfInfoBoard));
    }
};

// Counts direct children only. A node that never had a child may have no array at all, and the
// loop condition turns that case into 0.
int childrenTagged(CCNode* node, int tag)
{
    int count = 0;
    CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
    {
        count += static_cast<CCNode*>(children->objectAtIndex(i))->getTag() == tag ? 1 : 0;
    }
    return count;
}

// --- Hub -------------------------------------------------------------------------------

struct GuideStartCase
{
    // One row of the table: the newbie step put into the record, then the guide index expected
    // after entering the hub, whether the story hook is called with 12, and whether the guide
    // layer is showing.
    const char* name;
    int newbie;
    int index;
    bool story;
    bool forcedRow;
};

std::string guideCaseName(const ::testing::TestParamInfo<GuideStartCase>& info)
{
    return info.param.name;
}

class HubGuideStart : public HubScreenTest, public ::testing::WithParamInterface<GuideStartCase>
{
};

TEST_P(HubGuideStart, NewbieStepSetsTheGuideRow)
{
    std::vector<int> storySteps;
    ASSERT_TRUE(launchLoggedIn(kVeteran, kVeteranPassword));
    // The hook is replaced after the login and before the hub is entered, so it hears what the hub
    // starts on entry. It writes to a local vector, which is why TearDown has to reset it.
    ShellHooks::startStoryStep = [&](int step) { storySteps.push_back(step); };
    PlayerRecord::GetSingletonPtr()->setNewbie(GetParam().newbie);
    enter(SS_Main);
    EXPECT_EQ(GetParam().index, GuideLayer::m_current_index);
    // Compares the whole list, so a story started twice fails as well as one that is missing or
    // has another number. For the rows without a story the list has to stay empty.
    EXPECT_EQ(GetParam().story ? std::vector<int>{12} : std::vector<int>{}, storySteps);
    EXPECT_EQ(GetParam().forcedRow, GuideLayer::getInstance()->isShowing());
}

// Steps 10 and 11 lead to the same index, 34, and step 12 to 39, all with the guide showing. Step
// 2 starts the story at index 0 with no guide on the screen. Steps 1 and 14 both end at 100 with
// nothing showing, and 14 is the step other tests use for a clear hub.
INSTANTIATE_TEST_SUITE_P(Table, HubGuideStart,
                         ::testing::Values(GuideStartCase{"Step2PlaysTheLastIntroTalk", 2, 0, true, false},
                                           GuideStartCase{"Step10ForcesRow29", 10, 34, false, true},
                                           GuideStartCase{"Step11ForcesRow29", 11, 34, false, true},
                                           GuideStartCase{"Step12ForcesRow29", 12, 39, false, true},
                                           GuideStartCase{"Step1HasNoGuide", 1, 100, false, false},
                                           GuideStartCase{"Step14HasNoGuide", 14, 100, false, false}),
                         guideCaseName);

TEST_F(HubScreenTest, NotificationTypesBecomeBadgesAndOneShotTimers)
{
    ASSERT_TRUE(launchLoggedIn(kVeteran, kVeteranPassword));
    enter(SS_Main);
    // The hub sends its own notify request on entry. The test waits for it and gives the reply ten
    // more frames before the recorder exists, so that badges from the real reply do not mix with
    // those of the injected one.
    ASSERT_TRUE(waitUntil([&] { return requests("GET", "/users/notify").size() == 1u; }, "the notify request"));
    step(10);
    BadgeRecorder recorder;
    game::m_users_notify reply;
    for (int type = 0; type <= 10; ++type)
    {
        game::Notify* notify = reply.add_notifies();
        notify->set_notify_type(type);
        // Zero seconds makes the timed types due at once. They still go through a timer, which is
        // how the checks below tell them from the types that raise their badge directly.
        notify->set_seconds(0);
    }
    inject(ReplyEvent::kUsersNotify, &reply);
    // No frame has run since the injection, so these six were raised while the reply was being
    // handled, in the order of the entries that caused them. Eleven entries give nine badges in
    // all, six here and three from timers, so some types raise none.
    EXPECT_EQ((std::vector<int>{197, 198, 191, 192, 193, 196}), recorder.seen);
    recorder.seen.clear();
    step(2);
    // The three timers fall due together and the test does not depend on which fires first, so the
    // ids are sorted before the comparison.
    std::sort(recorder.seen.begin(), recorder.seen.end());
    EXPECT_EQ((std::vector<int>{190, 194, 195}), recorder.seen);
    recorder.seen.clear();
    // A repeating timer of zero seconds would fire again many times within these frames, so an
    // empty list shows that each one ended after its first call.
    step(30);
    EXPECT_TRUE(recorder.seen.empty()) << "the timers fire once";
}

TEST_F(HubScreenTest, StandInNotificationOfZeroSecondsRaisesItsMarkOnTheNextTick)
{
    ASSERT_TRUE(launchLoggedIn(kDaily, kDailyPassword));
    BadgeRecorder recorder;
    enter(SS_Main);
    ASSERT_TRUE(waitUntil([&] { return std::count(recorder.seen.begin(), recorder.seen.end(), 190) == 1; },
                          "the drink mark"));
    EXPECT_EQ(1, std::count(recorder.seen.begin(), recorder.seen.end(), 197));
    // The player is found by position in the world's list, counted from 0, so index 2 is the third
    // player there. Moving players about in the world changes whom this line checks.
    EXPECT_TRUE(server().world().players(kDailyPlayer).pending_notifies().empty()) << "answered once";
}

TEST_F(HubScreenTest, FirstEntryWorkHappensOncePerPlayerAndAgainAfterANewLogin)
{
    ASSERT_TRUE(launchLoggedIn(kVeteran, kVeteranPassword));
    enter(SS_Main);
    ASSERT_TRUE(waitUntil([&] { return requests("GET", "/users/notify").size() == 1u; }, "the notify request"));
    ASSERT_TRUE(waitUntil([&] { return requests("GET", "/alerts").size() == 1u; }, "the announcements"));
    // A marker value that no row of the guide start table gives: those are 0, 34, 39 and 100. If
    // the table ran again on the next entry, the 7 would be overwritten.
    GuideLayer::m_current_index = 7;

    enter(SS_HuoDong);
    enter(SS_Main);
    // The counts below must stay at 1, and a second request would need some frames to go out.
    // Without this wait the test could pass before a wrong request was sent.
    step(30);
    EXPECT_EQ(1u, requests("GET", "/users/notify").size());
    EXPECT_EQ(1u, requests("GET", "/alerts").size());
    EXPECT_EQ(7, GuideLayer::m_current_index) << "the guide start table ran again";

    // Log-off drops the player record; the next player gets all of it again.
    delete PlayerRecord::m_ptr;
    // The same account logs in again, so the new player record is what makes this a first entry,
    // not a different player.
    ASSERT_TRUE(logIn(kVeteran, kVeteranPassword));
    enter(SS_HuoDong);
    enter(SS_Main);
    // The request log keeps growing through the test: the first login accounts for one request and
    // the second login for the other.
    ASSERT_TRUE(waitUntil([&] { return requests("GET", "/users/notify").size() == 2u; }, "the second player's notify request"));
    // The marker 7 has been replaced, which shows that the start table ran for the new record. 100
    // is its result for a player with no guide.
    EXPECT_EQ(100, GuideLayer::m_current_index);
}

TEST_F(HubScreenTest, GatedButtonsShowTheirLevelAndStay)
{
    ASSERT_TRUE(launchLoggedIn(kDaily, kDailyPassword));
    PlayerRecord::GetSingletonPtr()->setNewbie(kNoAnnouncements);
    enter(SS_Main);
    ASSERT_EQ(4, PlayerRecord::GetSingletonPtr()->getLevel());
    ASSERT_TRUE(tap("bt_zhengba"));
    step(3);
    ASSERT_NE(nullptr, MessageLayer::m_instance);
    std::string gate = text("A866");
    // The message is a template with a %d for the level, and the two characters are replaced by
    // hand. If the text had no %d, find would give npos and replace would throw instead of
    // comparing a wrong text.
    gate.replace(gate.find("%d"), 2, "5");
    EXPECT_EQ(gate, MessageLayer::m_instance->getLabel()->getStringValue());
    EXPECT_EQ(SS_Main, runningState());
}

struct OpenButtonCase
{
    const char* widget;
    int state;
    // The scene is built: the tap must reach it, a "no scene" line will not do.
    bool built = false;
};

class HubOpenButton : public HubScreenTest, public ::testing::WithParamInterface<OpenButtonCase>
{
};

TEST_P(HubOpenButton, TapReachesItsScene)
{
    ASSERT_TRUE(launchLoggedIn(kVeteran, kVeteranPassword));
    PlayerRecord::GetSingletonPtr()->setNewbie(kNoAnnouncements);
    enter(SS_Main);
    ASSERT_TRUE(tap(GetParam().widget));
    step(3);
    // A row marked as built has to arrive at its scene. For any other row either outcome passes:
    // the log line naming the state, or the state itself running.
    if (GetParam().built)
    {
        EXPECT_TRUE(waitForScene(GetParam().state));
        return;
    }
    EXPECT_TRUE(log().contains("Engine2d: no scene for state " + std::to_string(GetParam().state)) ||
                runningState() == GetParam().state);
}

// The widget's name is also used as the test's name, so each may appear only once and may hold
// only letters, digits and underscores. The numbers are scene states, written as plain integers so
// that they can be matched against the log line.
INSTANTIATE_TEST_SUITE_P(
    Buttons, HubOpenButton,
    ::testing::Values(OpenButtonCase{"bt_wujiang", 22, true}, OpenButtonCase{"bt_wuxue", 18, true}, OpenButtonCase{"bt_koujue", 14, true},
                      OpenButtonCase{"bt_huodong", 7, true}, OpenButtonCase{"btn_duobao", 32, true},
                      OpenButtonCase{"btn_chuangguan", 2, true}, OpenButtonCase{"bt_zhengba", 6, true},
                      OpenButtonCase{"bt_tujian", 31, true}, OpenButtonCase{"bt_zhuangbei", 11, true},
                      OpenButtonCase{"btn_weijiao", 26, true}, OpenButtonCase{"btn_liaotian", 34, true},
                      OpenButtonCase{"btn_shezhi", 15, true}, OpenButtonCase{"btn_xiaoxi", 16, true},
                      OpenButtonCase{"btn_enchou", 17, true}, OpenButtonCase{"bt_baoguo", 19, true}),
    [](const ::testing::TestParamInfo<OpenButtonCase>& info) { return std::string(info.param.widget); });

TEST_F(HubScreenTest, RechargeLayerIsAttachedOnceAndTheBadgeStaysSingle)
{
    ASSERT_TRUE(launchLoggedIn(kVeteran, kVeteranPassword));
    // The layer comes from a shared store and outlives the hub scene, so each new hub has to
    // attach it again. Three entries with two taps each check both sides: it is present in every
    // new scene and never there twice.
    for (int entry = 0; entry < 3; ++entry)
    {
        enter(SS_Main);
        SC_Main* scene = hub();
        ASSERT_NE(nullptr, scene);
        scene->OnTouchRecharge(nullptr);
        scene->OnTouchRecharge(nullptr);
        EXPECT_EQ(1, childrenTagged(scene, SL_Recharge)) << "entry " << entry;
        enter(SS_HuoDong);
    }
    enter(SS_Main);
    for (int i = 0; i < 3; ++i)
    {
        inject(GameEvent::kBadgeMessages);
    }
    // The mark hangs on the widget's renderer and not on the widget itself, so that is where it is
    // counted. Three badge events have to leave a single mark there.
    CCNode* renderer = hub()->getHubLayer()->GetUIWidget("btn_xiaoxi")->getRenderer();
    EXPECT_EQ(1, childrenTagged(renderer, AnimationHelper::kHintMarkTag));
}

// A tab's hint mark draws the eye to the tab without laying a box behind its title: wherever
// it lies on the tab, through its whole animation, the tab is at least as light as without it.
TEST_F(HubScreenTest, ATabsHintMarkOnlyLightensTheTab)
{
    const char* const kMarkedTabs[] = {"bt_chuangguan", "Button_reward"};
    const int kTolerance = 6;
    ASSERT_TRUE(launchLoggedIn(kVeteran, kVeteranPassword));
    PlayerRecord::GetSingletonPtr()->setNewbie(kNoAnnouncements);
    enter(SS_Main);
    step(10);
    for (const char* name : kMarkedTabs)
    {
        ASSERT_NE(nullptr, widget(name)) << name;
        // A notification answered during the ten frames before may already have put a mark on a
        // tab. Removing it makes the next picture a true base line, and the injected badges then
        // bring the marks back.
        widget(name)->getRenderer()->removeChildByTag(AnimationHelper::kHintMarkTag);
    }
    const screentest::ScreenFrame bare = screenshot("hub_tabs_bare.png");
    inject(GameEvent::kBadgeCampaign);
    inject(GameEvent::kBadgeWelfareDrink);
    // Six pictures, four frames apart, follow the mark through 24 frames of its animation, since a
    // dark box might show in only some of them.
    for (int shot = 0; shot < 6; ++shot)
    {
        step(4);
        const screentest::ScreenFrame marked = screenshot("hub_tabs_marked.png");
        for (const char* name : kMarkedTabs)
        {
            EXPECT_EQ(1, childrenTagged(widget(name)->getRenderer(), AnimationHelper::kHintMarkTag)) << name;
            // Screen points are used directly as pixel coordinates of the frame. The loops below
            // cover the tab's whole rectangle, so the mark may lie anywhere on it.
            const CCRect tab = screenRect(widget(name));
            int darkened = 0;
            for (int y = static_cast<int>(tab.getMinY()); y < static_cast<int>(tab.getMaxY()); ++y)
            {
                for (int x = static_cast<int>(tab.getMinX()); x < static_cast<int>(tab.getMaxX()); ++x)
                {
                    const testkit::RGBA before = bare.pixel(x, y);
                    const testkit::RGBA after = marked.pixel(x, y);
                    // Brightness is the sum of the three channels, with a little room for
                    // rounding. If a pixel had 300 before, 294 still passes, because 294 + 6 is
                    // not below 300, while 293 counts as darkened.
                    darkened += after.r + after.g + after.b + kTolerance < before.r + before.g + before.b ? 1 : 0;
                }
            }
            EXPECT_EQ(0, darkened) << name << "'s mark darkens its tab in shot " << shot;
        }
    }
}

TEST_F(HubScreenTest, SparkleCyclesThroughItsThreePlaces)
{
    ASSERT_TRUE(launchLoggedIn(kVeteran, kVeteranPassword));
    enter(SS_Main);
    const int first = hub()->getSparkleIndex();
    // Long enough for one move of the sparkle and too short for two, since the check wants exactly
    // the next place. From the last place the modulo leads back to 0.
    step(54);
    EXPECT_EQ((first + 1) % SC_Main::kSparklePlaces, hub()->getSparkleIndex());
}

// The hub asks for its pictures when the change to it is asked for, after the change has let
// go of the unused ones, and its first frame takes them.
TEST_F(HubScreenTest, TheHubsFirstFrameTakesThePicturesItAskedForAhead)
{
    const char* const pictures[] = {"res/ZJM3.png", "res/anim/fh2.png", "res/anim/yuan1.png",
                                    "res/anim/shouchong_star0.png", "res/SJ11.png", "res/anim/shaoguang.png"};
    ASSERT_TRUE(launchLoggedIn(kVeteran, kVeteranPassword));
    CCTextureCache* textures = CCTextureCache::sharedTextureCache();
    // Called directly because enter() would already wait for the scene, and by then the hub has
    // taken its pictures. The loop that follows has to run before any frame does, while they are
    // still being decoded.
    SceneMgr::getInstance()->changeSceneTo(SS_Main, false);
    for (const char* picture : pictures)
    {
        EXPECT_TRUE(textures->isDecodingAhead(picture)) << picture;
    }
    ASSERT_TRUE(waitForScene(SS_Main));
    for (const char* picture : pictures)
    {
        // Checked together with the next line: the picture is no longer being decoded, and it has
        // reached the cache instead of being dropped.
        EXPECT_FALSE(textures->isDecodingAhead(picture)) << picture;
        EXPECT_NE(nullptr, textures->textureForKey(picture)) << picture;
    }
}

// A player goes by the button's title: a screen that names itself says the same. (The
// equipment, handbook, arena, fragment, mail and friends screens show only their tabs.)
TEST_F(HubScreenTest, EachButtonOpensAScreenThatShowsTheButtonsTitle)
{
    struct Case
    {
        const char* button;
        sceneState_t state;
    };
    // A widget's name does not tell its scene: bt_wuxue opens SS_KouJue and bt_koujue opens
    // SS_WuGong. The title on the button is what has to agree with the screen.
    const Case cases[] = {
        {"bt_wujiang", SS_Wujiang},     {"bt_wuxue", SS_KouJue},  {"bt_koujue", SS_WuGong},
        {"btn_weijiao", SS_Weijiao},    {"bt_baoguo", SS_BaoGuo}, {"btn_liaotian", SS_Chat},
        {"btn_shezhi", SS_SheZhi},      {"bt_huodong", SS_HuoDong}, {"btn_chuangguan", SS_ChuangGuan},
    };
    ASSERT_TRUE(launchLoggedIn(kVeteran, kVeteranPassword));
    PlayerRecord::GetSingletonPtr()->setNewbie(kNoAnnouncements);
    enter(SS_Main);
    step(2);
    // The turning centre piece lies clear of every hub button.
    const char* const buttons[] = {"bt_wujiang",  "bt_wuxue",    "bt_lianqi",  "bt_koujue",   "bt_huodong",
                                   "btn_duobao",  "btn_chuangguan", "bt_zhengba", "bt_tujian", "bt_zhuangbei",
                                   "btn_weijiao", "btn_liaotian", "btn_shezhi", "btn_xiaoxi", "btn_enchou",
                                   "bt_baoguo"};
    CCNode* scene = CCDirector::sharedDirector()->getRunningScene();
    for (const char* name : buttons)
    {
        UIWidget* button = widget(name);
        ASSERT_NE(nullptr, button) << name;
        const CCRect rect = screenRect(button);
        // Three points at mid-height are tried, the middle and one 4 points in from each end,
        // because a picture may cover only the side of a button.
        for (const CCPoint& point : {CCPoint(rect.getMidX(), rect.getMidY()), CCPoint(rect.getMinX() + 4, rect.getMidY()),
                                     CCPoint(rect.getMaxX() - 4, rect.getMidY())})
        {
            EXPECT_EQ(0u, screentest::picturesOver(scene, button->getRenderer(), point).size())
                << name << " lies under a picture at (" << point.x << ", " << point.y << ")";
        }
    }
    for (const Case& c : cases)
    {
        // The previous case ended on another screen, so each one starts by returning to the hub,
        // and the button has to be looked up anew in the new scene.
        enter(SS_Main);
        auto* button = dynamic_cast<UIButton*>(widget(c.button));
        ASSERT_NE(nullptr, button) << c.button;
        // Copied before the tap, because the button belongs to the hub and the text must still be
        // at hand once another scene has taken over.
        const std::string title = button->getTitleText();
        ASSERT_TRUE(tap(c.button)) << c.button;
        ASSERT_TRUE(waitForScene(c.state)) << c.button;
        step(30);
        const std::vector<std::string> texts = screentest::shownTexts(CCDirector::sharedDirector()->getRunningScene());
        // The title may be part of a longer text, so a match anywhere inside one of the shown
        // texts is enough.
        const bool named = std::any_of(texts.begin(), texts.end(),
                                       [&title](const std::string& text) { return text.find(title) != std::string::npos; });
        // Gathers the texts only for the failure message, which then shows what the screen said
        // instead.
        std::string shown;
        for (const std::string& text : texts)
        {
            shown += " | " + text;
        }
        EXPECT_TRUE(named) << c.button << " (" << title << ") opens a screen that shows:" << shown;
    }
}

// The hub's turning centre piece (its two rings and the armature between them) is the hub's
// own ornament, laid under the line-up row: where it lies behind the row, the slot that
// scrolls over it reads as standing on a larger card. Each picture of it keeps clear of the
// band the row's slots scroll through.
TEST_F(HubScreenTest, TheCentrePieceLiesClearOfTheLineUpRow)
{
    ASSERT_TRUE(launchLoggedIn(kVeteran, kVeteranPassword));
    PlayerRecord::GetSingletonPtr()->setNewbie(kNoAnnouncements);
    enter(SS_Main);
    step(10);
    screenshot("hub_centre_piece.png");
    UIWidget* back = widget("img_center_back");
    ASSERT_NE(nullptr, back);
    ASSERT_NE(nullptr, back->getParent());
    UIWidget* row = widget("HeroDragPanel");
    ASSERT_NE(nullptr, row);
    const CCRect band = screenRect(row);
    int pieces = 0;
    // The rings and the armature are plain nodes and not widgets, so they are looked for among the
    // renderer's children, next to the renderer of the centre's back picture.
    CCArray* children = back->getParent()->getRenderer()->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
    {
        CCNode* child = static_cast<CCNode*>(children->objectAtIndex(i));
        const bool picture = dynamic_cast<CCSprite*>(child) || dynamic_cast<CCArmature*>(child);
        // Keeps pictures standing within 4 points of the back's position and leaves out the back
        // itself. The two positions can be compared because both are measured inside the same
        // parent.
        if (!picture || child == back->getRenderer() || ccpDistance(child->getPosition(), back->getPosition()) > 4)
        {
            continue;
        }
        ++pieces;
        // The rings turn: each reaches as far as half its picture's side from its middle.
        const CCSize size = dynamic_cast<CCArmature*>(child) ? child->boundingBox().size : child->getContentSize();
        // The longer side counts, so the circle covers the picture at every turn. A picture of 200
        // by 160 at scale 0.5 reaches 200 / 2 * 0.5 = 50 points.
        const float reach = std::max(size.width, size.height) / 2 * child->getScale();
        const CCPoint middle = child->getParent()->convertToWorldSpace(child->getPosition());
        // The upright distance from the piece's middle to the band, 0 when the middle lies within
        // it. For a band from 100 to 180 and a middle at 230 it is 50, so a reach of 49 is clear
        // and one of 50 fails.
        const float dy = std::max({band.getMinY() - middle.y, 0.0f, middle.y - band.getMaxY()});
        EXPECT_GT(dy, reach) << "a picture of the centre piece, reaching " << reach << " points from (" << middle.x
                             << ", " << middle.y << "), lies behind the line-up row from y " << band.getMinY();
    }
    // If the filter above matched nothing, the loop would check nothing and the test would pass,
    // so the number of pieces is checked too.
    EXPECT_EQ(3, pieces) << "two rings and the armature";
}

TEST_F(HubScreenTest, HubScreenshotIsNotFlat)
{
    ASSERT_TRUE(launchLoggedIn(kVeteran, kVeteranPassword));
    enter(SS_Main);
    step(10);
    EXPECT_TRUE(readableScreenshot(writable().pathOf("hub.png")).isNotUniform());
}

// The renown level-up notice, put over the hub as a script puts it, stands readable on its
// board, and its close hides it.
TEST_F(HubScreenTest, TheLevelUpNoticeStandsReadableOverTheHubAndCloses)
{
    ASSERT_TRUE(launchLoggedIn(kVeteran, kVeteranPassword));
    PlayerRecord::GetSingletonPtr()->setNewbie(kNoAnnouncements);
    enter(SS_Main);
    auto* notice = dynamic_cast<CLevelUpLayer*>(ShareLayerManager::m_ptr->GetLayer(SL_LevelUp));
    ASSERT_NE(nullptr, notice);
    ShareLayerManager::m_ptr->AddLayer(CCDirector::sharedDirector()->getRunningScene(), SL_LevelUp, CCPointZero,
                                       kLevelUpZOrder);
    // Despite its name, this call with true leaves the notice showing: the following lines capture
    // it, tap its close button and only then wait for it to become invisible.
    notice->HideLayer(true);
    step(2);
    readableScreenshot("hub_level_up.png");
    ASSERT_TRUE(tap("btn_Close"));
    // Closing hides the notice without destroying it, so the pointer taken from the layer manager
    // can still be asked here.
    ASSERT_TRUE(waitUntil([notice] { return !notice->isVisible(); }, "the level-up notice hidden"));
}

// The player board's details: a panel under every figure, each figure with the caption that
// says what it counts on its own row, and the refill times among them.
TEST_F(HubScreenTest, BoardDetailsNameEveryFigureOnTheirPanel)
{
    SelfInfoBoardLayer* board = boardOnTheHub();
    ASSERT_NE(nullptr, board);
    // Calls the handler without a sender and then waits 65 frames before measuring, because the
    // rectangles below must be those of the opened panel.
    board->showInfoDetails(nullptr);
    step(65);
    UIWidget* panel = widget("ImageBg");
    ASSERT_NE(nullptr, panel);
    const CCRect area = screenRect(panel);
    const char* const figures[] = {"dengji_num", "qi_num",    "yuanbao_num", "yingbi_num",  "shangzheng_num",
                                   "tili_num",   "zhan_num",  "dang_exp",    "shengji_exp", "xianti_num",
                                   "quti_num",   "xiazhan_num", "quanzhan_num"};
    std::vector<UILabel*> labels;
    std::vector<UIWidget*> open{panel};
    // Walks the widget tree under the panel with a stack of its own and collects the labels at
    // every depth, since a caption need not be a direct child of the panel.
    while (!open.empty())
    {
        UIWidget* next = open.back();
        open.pop_back();
        CCArray* children = next->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i)
        {
            UIWidget* child = static_cast<UIWidget*>(children->objectAtIndex(i));
            open.push_back(child);
            if (UILabel* label = dynamic_cast<UILabel*>(child))
            {
                labels.push_back(label);
            }
        }
    }
    for (const char* name : figures)
    {
        UIWidget* figure = widget(name);
        ASSERT_NE(nullptr, figure) << name;
        const CCRect place = screenRect(figure);
        EXPECT_TRUE(area.containsPoint(CCPoint(place.getMidX(), place.getMidY()))) << name << " off its panel";
        // A caption is another label with some text, on the same row and ending left of the
        // figure. For a figure starting at x 200 with its middle at y 300, a label ending at 201
        // with its middle at 303 fits; a middle at 304 does not.
        const bool captioned = std::any_of(labels.begin(), labels.end(), [&](UILabel* label) {
            const CCRect caption = screenRect(label);
            return label != figure && !std::string(label->getStringValue()).empty() &&
                std::abs(caption.getMidY() - place.getMidY()) < 4 && caption.getMaxX() <= place.getMinX() + 1;
        });
        EXPECT_TRUE(captioned) << name << " has no caption beside it";
    }
    for (const char* name : figures)
    {
        UIWidget* figure = widget(name);
        const CCRect place = screenRect(figure);
        EXPECT_EQ(0u, screentest::picturesOver(CCDirector::sharedDirector()->getRunningScene(), figure->getRenderer(),
                                               CCPoint(place.getMidX(), place.getMidY()))
                          .size())
            << name << " lies under a picture";
    }
    // The panel's own picture shows in the margin left of the captions.
    const screentest::ScreenFrame frame = readableScreenshot("board_details.png");
    // The expected colour is read from the middle of the board's own picture, so the check follows
    // the artwork if it is redrawn. It is then looked for in a small patch that starts 24 points
    // inside the panel's left edge.
    const testkit::RGBA paper = screentest::pictureColourAt("res/JC_board.png", 0.5, 0.5);
    EXPECT_TRUE(frame.rectHasColour(static_cast<int>(area.getMinX()) + 24, static_cast<int>(area.getMidY()), 8, 8, paper, 17))
        << "no panel under the figures";
}

// The level ring hangs from the notice bar's lower edge: it never rises into the bar and hides
// the notice's words.
TEST_F(HubScreenTest, TheLevelRingStaysBelowTheNoticeBar)
{
    SelfInfoBoardLayer* board = boardOnTheHub();
    ASSERT_NE(nullptr, board);
    ASSERT_NE(nullptr, board->getAnimationLayer());
    extension::CCArmature* ring = nullptr;
    CCArray* children = board->getAnimationLayer()->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
    {
        auto* armature = dynamic_cast<extension::CCArmature*>(static_cast<CCNode*>(children->objectAtIndex(i)));
        // Keeps the ring already found when the child is something else. If several armatures were
        // named ball, the last one would be used.
        ring = armature && armature->getName() == "ball" ? armature : ring;
    }
    ASSERT_NE(nullptr, ring);
    CCNode* notices = ShareLayerManager::m_ptr->GetLayer(SL_Broadcast);
    ASSERT_NE(nullptr, notices);
    // Starts at the top of the window and is lowered to the lowest bottom edge among the notice
    // layer's sprites, as y grows upward. With no sprite it would stay at the window's height.
    float noticeBottom = CCDirector::sharedDirector()->getWinSize().height;
    CCArray* bars = notices->getChildren();
    for (unsigned int i = 0; bars && i < bars->count(); ++i)
    {
        CCNode* bar = static_cast<CCNode*>(bars->objectAtIndex(i));
        if (dynamic_cast<CCSprite*>(bar) != nullptr)
        {
            noticeBottom = std::min(noticeBottom, testkit::nodeScreenRect(bar).getMinY());
        }
    }
    // The armature's box is taken in its own space, so the full transform to the world is applied,
    // its own scale and position included.
    const CCRect box = CCRectApplyAffineTransform(ring->boundingBox(), ring->nodeToWorldTransform());
    // An empty box could satisfy the limit below without a ring being drawn, so the box must have
    // some height first.
    EXPECT_GT(box.size.height, 0.0f);
    // Allows half a point for rounding: if the bar ends at 900, the ring may reach 900.5.
    EXPECT_LE(box.getMaxY(), noticeBottom + 0.5f) << "the ring reaches " << box.getMaxY() << ", the bar ends at "
                                                  << noticeBottom;
}

// The announcements that open over the hub: their yellow text lies on a card dark enough
// to read it, and the screen passes the shared readability checks.
TEST_F(HubScreenTest, AnnouncementsAreReadable)
{
    ASSERT_TRUE(launchLoggedIn(kVeteran, kVeteranPassword));
    enter(SS_Main);
    UIWidget* list = nullptr;
    // The list can be there before its cards are, so the wait is for the first child, and the list
    // is looked up again on each try.
    ASSERT_TRUE(waitUntil(
        [&] {
            list = widget("lst_msg");
            return list != nullptr && list->getChildren() != nullptr && list->getChildren()->count() > 0;
        },
        "the announcements"));
    step(5);
    const screentest::ScreenFrame frame = readableScreenshot("announcements.png");
    const CCRect card = screenRect(static_cast<UIWidget*>(list->getChildren()->objectAtIndex(0)));
    // A strip inside the card's left edge, beside the centred texts.
    const int kInset = 12;
    const int x = static_cast<int>(card.origin.x) + kInset;
    const int y = static_cast<int>(card.origin.y + card.size.height / 2);
    double luminance = 0;
    for (int dy = -4; dy <= 4; ++dy)
    {
        const testkit::RGBA pixel = frame.pixel(x, y + dy);
        // The weights are the usual ones for the brightness the eye sees. Nine pixels, from 4
        // below to 4 above the card's middle, each give a ninth, which evens out the grain of the
        // picture.
        luminance += (0.2126 * pixel.r + 0.7152 * pixel.g + 0.0722 * pixel.b) / 9;
    }
    // Yellow is full red and full green without blue, which comes to about 236.6. A difference of
    // more than 120 therefore asks for a card with a mean brightness below about 116.6.
    const double kYellowTextLuminance = 0.2126 * 255 + 0.7152 * 255;
    EXPECT_GT(kYellowTextLuminance - luminance, 120) << "the card under the yellow text is too light";
}

// The announcements show one close button, which takes them away and leaves the hub to its
// taps; the events page's own close button, which their layout shares, is not shown.
TEST_F(HubScreenTest, TheAnnouncementsOneCloseButtonTakesThemAway)
{
    ASSERT_TRUE(launchLoggedIn(kVeteran, kVeteranPassword));
    // Each new player gets the announcements on entering the hub.
    delete PlayerRecord::m_ptr;
    ASSERT_TRUE(logIn(kVeteran, kVeteranPassword));
    enter(SS_Main);
    ASSERT_TRUE(waitFor("lst_msg"));
    // The two names differ by one letter: bt_close belongs to the events page and btn_close to the
    // announcements. Mixing them up would turn this test round.
    EXPECT_EQ(nullptr, widget("bt_close"));
    ASSERT_TRUE(tap("btn_close"));
    step(2);
    EXPECT_EQ(nullptr, widget("lst_msg"));
    EXPECT_EQ(nullptr, widget("btn_close"));
    enter(SS_HuoDong);
    ASSERT_TRUE(waitFor("bt_close"));
}

// --- Daily reward ----------------------------------------------------------------------

// The texts the daily reward adds to its cards: the amounts under the won faces, in the order
// the cards were won.
std::vector<std::string> wonAmounts(UIWidget* cardsParent)
{
    std::vector<std::string> amounts;
    CCArray* children = cardsParent->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
    {
        UILabel* label = dynamic_cast<UILabel*>(static_cast<CCObject*>(children->objectAtIndex(i)));
        // Searching backwards from position 0 can only match at the very start, so this asks
        // whether the text begins with the sign. Other labels among the cards are passed over.
        if (label && std::string(label->getStringValue()).rfind("×", 0) == 0)
        {
            amounts.push_back(label->getStringValue());
        }
    }
    return amounts;
}

// A null widget or one of another kind gives a fixed text, so a comparison fails with a readable
// message instead of a crash.
std::string labelText(UIWidget* widget)
{
    UILabel* label = dynamic_cast<UILabel*>(widget);
    return label ? label->getStringValue() : "(no label)";
}

TEST_F(HubScreenTest, OneAwardSendsOneRequestThenEightDistinctDecoys)
{
    ASSERT_TRUE(launchLoggedIn(kVeteran, kVeteranPassword));
    ASSERT_EQ(1, PlayerRecord::GetSingletonPtr()->getAward());
    enter(SS_DailyReward);
    ASSERT_TRUE(tap("select4"));
    // No frame runs between the two taps, so the first reply cannot have been handled yet. A
    // second card taken now would ask for a second award.
    EXPECT_FALSE(tap("select5")) << "the cards wait for the reply";
    ASSERT_TRUE(waitUntil([&] { return !dailyReward()->isAwaitingAward(); }, "the award reply"));
    EXPECT_EQ(1u, requests("POST", "/users/get_award").size());
    const std::vector<standin::ReceivedRequest> all = server().received();
    // The count above covers POST requests only. This pass looks at everything sent to the
    // address, so a request with another method or another body is caught as well.
    for (const standin::ReceivedRequest& request : all)
    {
        if (request.target == "/users/get_award")
        {
            EXPECT_EQ("POST", request.method);
            EXPECT_EQ("a=1&", request.body);
        }
    }
    ASSERT_TRUE(waitFor("CloseButton"));
    step(120);
    EXPECT_EQ(std::vector<std::string>{"×500"}, wonAmounts(widget("select4")->getParent()))
        << "the won silver tells its amount";
    std::vector<int> decoys = dailyReward()->getDecoyIds();
    // Nine cards less the one that was won. The list is a copy, so sorting it leaves the scene's
    // own order alone; it brings equal ids together, and adjacent_find would stop at the pair in
    // 3, 5, 5.
    EXPECT_EQ(8u, decoys.size());
    std::sort(decoys.begin(), decoys.end());
    EXPECT_EQ(decoys.end(), std::adjacent_find(decoys.begin(), decoys.end()));
    EXPECT_TRUE(readableScreenshot(writable().pathOf("daily.png")).isNotUniform());
    ASSERT_TRUE(tap("CloseButton"));
    ASSERT_TRUE(waitForScene(SS_Main));
}

// A returning player sees nine face-down cards and the marker of today, takes one with a
// tap, and then sees every card turned to a face: the won one and eight greyed decoys,
// whatever the stars of their items.
TEST_F(HubScreenTest, DailyRewardDrawsTheNineCardsBeforeAndAfterTheyTurn)
{
    ASSERT_TRUE(launchLoggedIn(kVeteran, kVeteranPassword));
    enter(SS_DailyReward);
    const char* const cards[] = {"select0", "select1", "select2", "select3", "select4",
                                 "select5", "select6", "select7", "select8"};
    const screentest::ScreenFrame faceDown = readableScreenshot("daily_face_down.png");
    for (const char* card : cards)
    {
        ASSERT_NE(nullptr, widget(card)) << card;
        EXPECT_TRUE(screentest::standsOut(faceDown, screenRect(widget(card)))) << card << " is not drawn";
    }
    EXPECT_TRUE(screentest::standsOut(faceDown, screenRect(widget("firstdayB")))) << "the marker of today";
    // Each day and its marker, today's moved aside as it is, lie on the days' panel.
    const CCRect days = screenRect(widget("jiangli_day"));
    for (const char* day : {"firstday", "firstdayB", "secondDay", "secondDayB", "thirdDay", "thirdDayB"})
    {
        const CCRect shown = screenRect(widget(day));
        // Two opposite corners are enough, since the rectangles are upright: if both lie inside
        // the panel, the whole marker does.
        EXPECT_TRUE(days.containsPoint(CCPoint(shown.getMinX(), shown.getMinY()))
                    && days.containsPoint(CCPoint(shown.getMaxX(), shown.getMaxY())))
            << day << " reaches past the days' panel";
    }
    ASSERT_TRUE(tap("select4"));
    ASSERT_TRUE(waitFor("CloseButton"));
    step(120);
    const screentest::ScreenFrame turned = readableScreenshot("daily_turned.png");
    for (const char* card : cards)
    {
        EXPECT_TRUE(screentest::standsOut(turned, screenRect(widget(card)))) << card << " is not drawn once turned";
        UIImageView* image = dynamic_cast<UIImageView*>(widget(card));
        ASSERT_NE(nullptr, image) << card;
        // MRJL5.png is the picture of a card's back, so once the cards have turned it must not be
        // left in any texture name.
        EXPECT_EQ(std::string::npos, std::string(image->getTextureName()).find("MRJL5.png"))
            << card << " still shows its back";
    }
}

// Each pick says how many remain and its won card tells the amount (the stand-in draws skill
// 1005 x1, weapon 2005 x1 and prop 6001 x2); once the last is drawn the days' markers go
// and their plate says the day is done instead of standing empty.
TEST_F(HubScreenTest, ThreeAwardsArePickedOneAfterAnotherBeforeAnyDecoy)
{
    ASSERT_TRUE(launchLoggedIn(kDaily, kDailyPassword));
    ASSERT_EQ(3, PlayerRecord::GetSingletonPtr()->getAward());
    enter(SS_DailyReward);
    ASSERT_NE(nullptr, widget("txt_picks")) << "nothing tells the picks left";
    EXPECT_EQ("还可翻牌3次", labelText(widget("txt_picks")));
    EXPECT_EQ(nullptr, widget("txt_taken")) << "the days' markers fill the plate while picks remain";
    const char* picks[] = {"select0", "select4", "select8"};
    const char* const amounts[] = {"×1", "×1", "×2"};
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_TRUE(tap(picks[i]));
        ASSERT_TRUE(waitUntil([&] { return !dailyReward()->isAwaitingAward(); }, "the award reply"));
        EXPECT_EQ(static_cast<size_t>(i + 1), requests("POST", "/users/get_award").size());
        step(100);
        // The expected list grows with each pick: ×1 after the first, ×1 ×1 after the second and
        // ×1 ×1 ×2 after the third. An amount that is lost or comes out of turn shows at the pick
        // that caused it.
        EXPECT_EQ(std::vector<std::string>(amounts, amounts + i + 1), wonAmounts(widget(picks[i])->getParent()));
        if (i < 2)
        {
            EXPECT_TRUE(dailyReward()->getDecoyIds().empty()) << "no decoy before the last pick";
            EXPECT_EQ(nullptr, widget("CloseButton"));
            // After the first pick the text says 2 and after the second 1. After the third the
            // text is gone altogether, which is checked once the loop has ended.
            EXPECT_EQ("还可翻牌" + std::to_string(2 - i) + "次", labelText(widget("txt_picks")));
        }
    }
    ASSERT_TRUE(waitFor("CloseButton"));
    step(100);
    // Only the cards that were not won become decoys: nine less three picks.
    EXPECT_EQ(6u, dailyReward()->getDecoyIds().size());
    EXPECT_EQ(0, server().world().players(kDailyPlayer).profile().remain_award());
    EXPECT_EQ(nullptr, widget("firstday"));
    ASSERT_NE(nullptr, widget("txt_taken")) << "the days' plate is left empty";
    EXPECT_EQ("今日奖励已全部领取，明天再来", labelText(widget("txt_taken")));
    EXPECT_EQ(nullptr, widget("txt_picks")) << "no pick remains";
    const screentest::ScreenFrame done = readableScreenshot("daily_all_taken.png");
    EXPECT_TRUE(screentest::standsOut(done, screenRect(widget("txt_taken")))) << "the plate's text is not drawn";
}

TEST_F(HubScreenTest, FailedAwardRequestLeavesTheScreenUsable)
{
    ASSERT_TRUE(launchLoggedIn(kVeteran, kVeteranPassword));
    standin::Fault error;
    error.kind = standin::Fault::Kind::ErrorReply;
    error.value = 9201;
    // The fault serves a single request, so the first pick gets the error and the second goes
    // through without the test having to take the fault away.
    error.uses = 1;
    server().faults().set("POST /users/get_award", error);
    enter(SS_DailyReward);
    ASSERT_TRUE(tap("select2"));
    // The error reply has to end the waiting state as well; if only a won award did so, the cards
    // would stay locked.
    ASSERT_TRUE(waitUntil([&] { return !dailyReward()->isAwaitingAward(); }, "the error reply"));
    step(2);
    ASSERT_TRUE(waitFor("CloseButton")) << "the way out is offered";
    if (MessageLayer::m_instance)
    {
        // The error may have put a message over the cards, and the next tap has to reach them. The
        // static pointer is cleared along with it, so nothing later uses the removed layer.
        MessageLayer::m_instance->removeFromParent();
        MessageLayer::m_instance = nullptr;
    }
    step(2);
    ASSERT_TRUE(tap("select2")) << "the card was not won and may be picked again";
    ASSERT_TRUE(waitUntil([&] { return !dailyReward()->isAwaitingAward(); }, "the award reply"));
    // The refused request is counted too, so two is right: one that failed and one that was
    // answered.
    EXPECT_EQ(2u, requests("POST", "/users/get_award").size());
}

// --- Events and welfare ----------------------------------------------------------------

TEST_F(HubScreenTest, EventsPageLeadsToTheHubAndTheCampaign)
{
    ASSERT_TRUE(launchLoggedIn(kVeteran, kVeteranPassword));
    // Each of the three ways out leaves the page, so it is entered again before the next one is
    // tried.
    enter(SS_HuoDong);
    ASSERT_TRUE(tap("bt_close"));
    ASSERT_TRUE(waitForScene(SS_Main));
    enter(SS_HuoDong);
    ASSERT_TRUE(tap("bt_mainPage"));
    ASSERT_TRUE(waitForScene(SS_Main));
    enter(SS_HuoDong);
    ASSERT_TRUE(tap("bt_chuangguan"));
    EXPECT_TRUE(waitForScene(SS_ChuangGuan));
}

// The events page has no event yet and says so. It shares its layout with the announcements
// and shows its own close button only, which leads home.
TEST_F(HubScreenTest, EventsPageSaysItHasNoEventYetAndItsOneCloseButtonLeadsHome)
{
    ASSERT_TRUE(launchLoggedIn(kVeteran, kVeteranPassword));
    enter(SS_HuoDong);
    UIWidget* note = widget("txt_none");
    ASSERT_NE(nullptr, note);
    EXPECT_EQ(text("HD_NONE"), static_cast<UILabel*>(note)->getStringValue());
    // A missing entry comes back as its own key, and then the label and the expected text above
    // could both be HD_NONE and still agree. This rules that out.
    EXPECT_NE("HD_NONE", text("HD_NONE")) << "the string table lacks the text";
    EXPECT_EQ(nullptr, widget("btn_close")) << "the announcements' close button shows on the events page";
    ASSERT_TRUE(tap("bt_close"));
    ASSERT_TRUE(waitForScene(SS_Main));
}

// The sample world announces nothing about welfare while its page has nothing; a server may
// still send a welfare announcement, whose go-to button leads there.
class HubWithWelfareAnnouncementTest : public HubScreenTest
{
protected:
    std::string worldText() const override
    {
        std::ifstream in(STANDIN_WORLD_FILE);
        std::stringstream world;
        // The added alert is in the world file's own text format and goes at the end, so it
        // becomes the last card of the list. The line break before it keeps it apart from the
        // file's last line.
        world << in.rdbuf() << "\nalerts { title: \"福利\" content: \"福利活动即将开放。\" type: 100 }\n";
        return world.str();
    }

    // The shown line of the page with the text, wherever the page laid it; null when none.
    // The tab bar's titles are no lines of the page.
    static CCLabelTTF* pageLine(CCNode* node, const std::string& wanted)
    {
        // Stops at a UILayer and skips everything beneath it, which keeps the tab bar's titles out
        // of the search. A title equal to the wanted text would otherwise count as the page's own.
        if (dynamic_cast<UILayer*>(node) != nullptr)
        {
            return nullptr;
        }
        auto* line = dynamic_cast<CCLabelTTF*>(node);
        // Only an exact match counts, and only the line's own visible flag is looked at, not those
        // of its parents.
        if (line && line->isVisible() && wanted == line->getString())
        {
            return line;
        }
        CCArray* children = node->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i)
        {
            if (CCLabelTTF* found = pageLine(static_cast<CCNode*>(children->objectAtIndex(i)), wanted))
            {
                return found;
            }
        }
        return nullptr;
    }

    // Starts from the node's content rectangle in its own space, so position, scale and anchor all
    // come in through the transform.
    static CCRect onScreen(CCNode* node)
    {
        const CCSize size = node->getContentSize();
        return CCRectApplyAffineTransform(CCRect(0, 0, size.width, size.height), node->nodeToWorldTransform());
    }

    // The line shows, laid on a board of the page that holds it whole, not loose on the backdrop.
    static bool pageShows(const char* key)
    {
        CCScene* page = CCDirector::sharedDirector()->getRunningScene();
        CCLabelTTF* line = pageLine(page, text(key));
        // A line hung straight on the scene has no board under it and counts as not shown, even
        // when its text is right.
        if (line == nullptr || line->getParent() == page)
        {
            return false;
        }
        const CCRect board = onScreen(line->getParent());
        const CCRect shown = onScreen(line);
        return board.containsPoint(CCPoint(shown.getMinX(), shown.getMinY()))
            && board.containsPoint(CCPoint(shown.getMaxX(), shown.getMaxY()));
    }
};

// The welfare page has nothing of its own to offer yet: reached by the reward tab or by the welfare
// announcement's go-to button, it shows its title and tells the player so on the page itself,
// rather than in a pop-up that leaves a blank page behind once confirmed, and where the daily
// reward the announcements promise is taken.
TEST_F(HubWithWelfareAnnouncementTest, WelfarePageSaysItHasNothingYetWhereverItIsEnteredFrom)
{
    // Waits for all three lines in the same frame, so the page has to be complete at one moment.
    // Kept as a function because the page is entered twice.
    const auto sayNothingYet = [this] {
        return waitUntil([] { return pageShows("BT_25") && pageShows("FL_NONE") && pageShows("FL_DAILY"); },
                         "the welfare page's title, note and the daily reward's way");
    };
    ASSERT_TRUE(launchLoggedIn(kVeteran, kVeteranPassword));
    ASSERT_NE("FL_NONE", text("FL_NONE")) << "the string table lacks the text";
    enter(SS_Main);
    UIWidget* list = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            list = widget("lst_msg");
            // Asks for exactly three cards: the sample world's two and the one added by worldText.
            // The added one is then at index 2, which its type 100 confirms.
            return list != nullptr && list->getChildren() != nullptr && list->getChildren()->count() == 3;
        },
        "the announcements"));
    step(2);
    GongGaoItem* welfare = static_cast<GongGaoItem*>(list->getChildren()->objectAtIndex(2));
    ASSERT_EQ(100, welfare->getType());
    const CCRect go = screenRect(welfare->getGotoButton());
    // The button is reached through its own item and tapped by place, so the tap goes to this card
    // and not to another card's button.
    tapAt(CCPoint(go.getMidX(), go.getMidY()));
    ASSERT_TRUE(waitForScene(SS_FuLi));
    ASSERT_TRUE(sayNothingYet());
    EXPECT_TRUE(readableScreenshot("welfare_page.png").isNotUniform());
    // The tab bar is shared between scenes and does not take taps right after a change, so each
    // tap on a tab waits for it first.
    const auto tabsOpen = [this] {
        return waitUntil([] { return ShareLayerManager::m_ptr->isTouchEnabled(); }, "the tab bar taking taps");
    };
    ASSERT_TRUE(tabsOpen());
    ASSERT_TRUE(tap("bt_mainPage"));
    ASSERT_TRUE(waitForScene(SS_Main));
    ASSERT_TRUE(tabsOpen());
    ASSERT_TRUE(tap("Button_reward"));
    ASSERT_TRUE(waitForScene(SS_FuLi));
    EXPECT_TRUE(sayNothingYet());
}

lua_State* luaState()
{
    // The cast is unchecked: these tests need the Lua engine to be the one registered with the
    // script manager.
    return static_cast<CCLuaEngine*>(CCScriptEngineManager::sharedManager()->getScriptEngine())->luaStack()->luaState();
}

int luaGlobalNumber(const char* name)
{
    lua_State* state = luaState();
    lua_getglobal(state, name);
    const int value = static_cast<int>(lua_tointeger(state, -1));
    // Takes the pushed value off again, so the helper leaves the stack as it found it. The tests
    // check for an empty stack, and a value left here would be blamed on the page. A global that
    // is missing or no number reads as 0.
    lua_pop(state, 1);
    return value;
}

TEST_F(HubScreenTest, WelfarePageRequiresMainOnceAndCallsItOnEveryEntry)
{
    ASSERT_TRUE(launchLoggedIn(kVeteran, kVeteranPassword));
    enter(SS_FuLi);
    enter(SS_Main);
    enter(SS_FuLi);
    // Lua's require keeps a loaded module, so the script's body runs once while its main function
    // is called on each of the two entries.
    EXPECT_EQ(1, luaGlobalNumber("main_loads"));
    EXPECT_EQ(2, luaGlobalNumber("main_calls"));
    EXPECT_EQ(0, lua_gettop(luaState()));
}

TEST_F(HubScreenTest, FailingWelfareScriptIsLoggedAndLeavesTheStackAsItWas)
{
    ASSERT_TRUE(launchLoggedIn(kVeteran, kVeteranPassword));
    // Marking the module as loaded keeps require from reading the real script, which would put its
    // own main in place of this failing one.
    CCScriptEngineManager::sharedManager()->getScriptEngine()->executeString(
        "package.loaded['main'] = true; function main() error('welfare broke') end");
    enter(SS_FuLi);
    enter(SS_Main);
    enter(SS_FuLi);
    EXPECT_EQ(0, lua_gettop(luaState()));
    const std::vector<std::string> lines = log().lines();
    // One line for each of the two entries, with both parts on the same line. The second shows
    // that the first failure did not stop the page from calling the script again.
    EXPECT_EQ(2, std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
                  return line.find("[LUA ERROR]") != std::string::npos && line.find("welfare broke") != std::string::npos;
              }));
    EXPECT_EQ(SS_FuLi, runningState());
}

TEST_F(HubScreenTest, PlayerBoardOpensTheRechargeScreenAndABuyTapOpensTheExchange)
{
    ASSERT_TRUE(launchLoggedIn(kVeteran, kVeteranPassword));
    // Past the guide, without the announcements over the hub.
    PlayerRecord::GetSingletonPtr()->setNewbie(14);
    enter(SS_Main);
    ASSERT_TRUE(tap("addYanBaoBtn"));
    CRechargeLayer* recharge = dynamic_cast<CRechargeLayer*>(ShareLayerManager::m_ptr->GetLayer(SL_Recharge));
    ASSERT_NE(nullptr, recharge);
    // The products arrive after the layer has opened, so the rows may only be looked at once all
    // four are listed.
    ASSERT_TRUE(waitUntil([&] { return recharge->productIds().size() == 4; }, "the product list"));
    step(5);
    EXPECT_TRUE(readableScreenshot("recharge_list.png").isNotUniform());
    UIButton* buy = nullptr;
    CCArray* rows = recharge->panel()->getInnerContainer()->getChildren();
    CCArray* last = static_cast<UIWidget*>(rows->lastObject())->getChildren();
    for (unsigned int i = 0; last && i < last->count(); ++i)
    {
        // Keeps the first button found in the last row and passes over the rest of its children.
        buy = buy ? buy : dynamic_cast<UIButton*>(last->objectAtIndex(i));
    }
    ASSERT_NE(nullptr, buy);
    // Scrolls the last row into view, then lets a frame run before the button's place is measured.
    // Measured earlier, the tap would land where the button used to be.
    recharge->panel()->setInnerContainerPosition(CCPoint(0, 0), false);
    step();
    const CCRect place = screentest::screenRectOf(buy->getRenderer());
    tapAt(CCPoint(place.getMidX(), place.getMidY()));
    step(2);
    // Stops the test here if the platform was never called, because back() on an empty list is not
    // allowed.
    ASSERT_FALSE(StorePlatform::sharedPlatform()->calls().empty());
    const std::string call = StorePlatform::sharedPlatform()->calls().back();
    // Found at position 0 means that the call begins with this text. The bill number after it
    // differs from run to run, so only its length, 32 characters, is checked on the next line.
    EXPECT_EQ(0u, call.find("exchangeGoods amount=198 billNo=")) << call;
    EXPECT_EQ(32u, recharge->currentBill().size());
}

} // namespace
