// The base scene: its ticks, its entry order and its answers to the five bus events while
// it is on screen.

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "Common/ShellHooks.h"
#include "Common/StringManager.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UILabel.h"
#include "Game/SLayer/LoadingLayer.h"
#include "Game/SLayer/MessageLayer.h"
#include "Game/SLayer/ToastLayer.h"
#include "Game/Scene/SceneMgr.h"
#include "LogCapture.h"
#include "SceneShellFixture.h"
#include "common.pb.h"
#include "network/DataContainer.h"
#include "network/GameEvent.h"
#include "network/MessageCenter.h"

using namespace engine2d;

namespace {

// A scene that neither feeds nor claims the notice marquee.
class MarqueeFreeScene : public PlaceholderScene
{
public:
    // The flag is cleared in the constructor, so it is already down when init() and the scene's
    // entry run.
    MarqueeFreeScene() : PlaceholderScene(SS_Login) { m_shareLayer = false; }
};

class BaseScene : public SceneShellFixture
{
protected:
    // The scene runs and observes from the next frame on.
    PlaceholderScene* enter(sceneState_t state)
    {
        return enter(PlaceholderScene::create(state), state);
    }

    // Keeps the concrete scene type for the caller, and takes a scene that already exists, so a
    // test can install hooks that refer to it before the entry happens.
    template <class Scene>
    Scene* enter(Scene* scene, sceneState_t state)
    {
        SceneMgr::getInstance()->changeSceneToscene(state, scene, false);
        frame();
        return scene;
    }

    // The message lives on the stack and is passed by address. Tests read the outcome right after
    // this call with no frame between, so the handlers run inside pushMessage().
    void pushError(int code)
    {
        game::m_error error;
        error.set_id(1);
        error.set_error_code(code);
        MessageCenter::getInstance()->pushMessage(GameEvent::kServerError, &error);
    }

    // Builds the string table key from the code, so 9001 looks up "AA_9001". The longest int needs
    // 11 characters, which with the prefix and the terminator stays well inside the 32 bytes.
    static std::string textOf(int code)
    {
        char key[32];
        std::snprintf(key, sizeof(key), "AA_%d", code);
        return StringManager::GetSingletonPtr()->GetString(key);
    }

    // Needs a pop-up on screen, because m_instance is dereferenced unchecked; the same holds for
    // confirm().
    static std::string popUpText() { return MessageLayer::m_instance->getLabel()->getStringValue(); }

    // The tap alone is not the end of the pop-up: tests run a frame() after it before they expect
    // m_instance to be null.
    void confirm() { tapWidget(MessageLayer::m_instance->getConfirmButton()); }
};

TEST_F(BaseScene, EntryBindsButtonsThenClaimsTheMarqueeBeforeTheNodeEnters)
{
    std::vector<std::string> seen;
    PlaceholderScene* scene = PlaceholderScene::create(SS_Main);
    // The hook samples the scene's state at the moment of the claim, which is why it must be in
    // place before enter(). A touchKeyMaps of 1 also rules out a second binding.
    ShellHooks::claimMarquee = [&seen, scene](SceneBase* claimer) {
        EXPECT_EQ(scene, claimer);
        seen.push_back(scene->touchKeyMaps == 1 ? "buttons bound" : "buttons not bound");
        seen.push_back(scene->isRunning() ? "running" : "not running yet");
    };
    enter(scene, SS_Main);
    EXPECT_EQ((std::vector<std::string>{"buttons bound", "not running yet"}), seen);
}

TEST_F(BaseScene, FramesFeedTheMarqueeAndSecondsTheSharedTimers)
{
    int frameCalls = 0;
    int seconds = 0;
    ShellHooks::sharedLayersFrame = [&frameCalls]() { ++frameCalls; };
    ShellHooks::sharedLayersSecondTick = [&seconds]() { ++seconds; };
    PlaceholderScene* scene = enter(SS_Main);
    const int updatesBefore = scene->updates;
    // Entering already ran a frame, so the counters are zeroed and the update count is taken as a
    // difference.
    frameCalls = 0;
    seconds = 0;
    // At 60 frames a second, 125 frames are two seconds and five spare frames: enough for the
    // second tick despite rounding, and far from the 180 a third would need.
    frames(125);
    EXPECT_EQ(125, scene->updates - updatesBefore);
    EXPECT_EQ(125, frameCalls);
    EXPECT_EQ(2, seconds);
}

TEST_F(BaseScene, SceneWithoutTheMarqueeNeitherClaimsNorFeedsIt)
{
    int marqueeCalls = 0;
    ShellHooks::sharedLayersFrame = [&marqueeCalls]() { ++marqueeCalls; };
    ShellHooks::claimMarquee = [&marqueeCalls](SceneBase*) { ++marqueeCalls; };
    // The create() of PlaceholderScene takes a state and returns that base type, so the derived
    // scene is put together by hand.
    MarqueeFreeScene* scene = new MarqueeFreeScene();
    scene->init();
    scene->autorelease();
    enter(scene, SS_Login);
    frames(10);
    EXPECT_EQ(0, marqueeCalls);
    // Guards the zero above: it only means something if the scene really ran.
    EXPECT_GT(scene->updates, 0);
}

struct ErrorCase
{
    // Also becomes the test's name suffix, so it must be unique and hold only characters
    // googletest accepts there.
    const char* name;
    int code;
    // The log both order hooks append to, in call order; empty when neither may run.
    const char* expectedQueryOrders;
    // The pop-up's message type, or -1 for no pop-up.
    int messageType;
    bool toast;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// ErrorCase. A failure then reads "RetryOrder (9102)" instead of raw bytes.
void PrintTo(const ErrorCase& error, std::ostream* out)
{
    *out << error.name << " (" << error.code << ")";
}

class ServerError : public BaseScene, public ::testing::WithParamInterface<ErrorCase>
{
};

TEST_P(ServerError, ClosesTheOverlayAndAnswersByCode)
{
    std::string orders;
    ShellHooks::queryOrder = [&orders]() { orders += "query;"; };
    ShellHooks::deleteOrder = [&orders]() { orders += "delete;"; };
    enter(SS_Main);
    LoadingLayer::show(LoadingLayer::kLoadingGirl, 0);
    // Proves the overlay was up, so that the null pointer after the error shows that the error
    // closed it.
    ASSERT_NE(nullptr, LoadingLayer::m_instance);

    pushError(GetParam().code);

    EXPECT_EQ(nullptr, LoadingLayer::m_instance);
    EXPECT_EQ(GetParam().expectedQueryOrders, orders);
    EXPECT_EQ(GetParam().toast, ToastLayer::m_instance != nullptr);
    // Cases without a pop-up must leave here, since the checks below dereference m_instance.
    if (GetParam().messageType < 0)
    {
        EXPECT_EQ(nullptr, MessageLayer::m_instance);
        return;
    }
    ASSERT_NE(nullptr, MessageLayer::m_instance);
    EXPECT_EQ(GetParam().messageType, MessageLayer::m_instance->getMessageType());
    EXPECT_EQ(textOf(GetParam().code), popUpText());
}

// The first two codes only reach an order hook, 9993 only raises a toast, and the other three open
// a pop-up whose type depends on the code. 9001 stands for codes with no answer of their own.
INSTANTIATE_TEST_SUITE_P(
    Codes, ServerError,
    ::testing::Values(ErrorCase{"RetryOrder", 9102, "query;", -1, false},
                      ErrorCase{"DeleteOrder", 9103, "delete;", -1, false},
                      ErrorCase{"Relogin", 9991, "", MessageLayer::kTypeRelogin, false},
                      ErrorCase{"Toast", 9993, "", -1, true},
                      ErrorCase{"Install", 9996, "", MessageLayer::kTypeInstall, false},
                      ErrorCase{"Other", 9001, "", MessageLayer::kTypeClose, false}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

TEST_F(BaseScene, TransportFailureShowsAnOkThatOnlyCloses)
{
    int quits = 0;
    ShellHooks::quitApplication = [&quits]() { ++quits; };
    enter(SS_Main);
    // The event carries no message, so the text comes from the fixed key "AA_9000" and not from a
    // code.
    MessageCenter::getInstance()->pushMessage(GameEvent::kTransportFailure, nullptr);
    ASSERT_NE(nullptr, MessageLayer::m_instance);
    EXPECT_EQ(StringManager::GetSingletonPtr()->GetString("AA_9000"), popUpText());
    EXPECT_EQ(MessageLayer::kTypeClose, MessageLayer::m_instance->getMessageType());

    confirm();
    frame();
    EXPECT_EQ(nullptr, MessageLayer::m_instance);
    // Checks the scene's children as well as the static pointer, so a layer left attached would be
    // noticed.
    EXPECT_EQ(0, childrenAtZ(MessageLayer::kZOrder));
    EXPECT_EQ(SS_Main, SceneMgr::getInstance()->GetCurrentSceneState());
    EXPECT_EQ(0, quits);
}

TEST_F(BaseScene, RepeatedErrorIsDroppedUntilThreeSecondsPass)
{
    enter(SS_Main);
    pushError(9001);
    confirm();
    frame();
    // The first pop-up has to be gone, otherwise the null check after the second error could not
    // tell a dropped error from an old pop-up.
    ASSERT_EQ(nullptr, MessageLayer::m_instance);

    pushError(9001);
    EXPECT_EQ(nullptr, MessageLayer::m_instance);

    // Each arriving error restarts the three seconds.
    frames(3 * 60 + 2);
    // The 182 frames are three seconds and two frames, counted from the second, dropped error.
    pushError(9001);
    EXPECT_NE(nullptr, MessageLayer::m_instance);
}

TEST_F(BaseScene, AnotherCodeIsShownAtOnce)
{
    enter(SS_Main);
    pushError(9001);
    confirm();
    frame();
    // Arrives one frame after the 9001 pop-up was confirmed, well inside the three seconds, so the
    // drop must depend on the code being the same.
    pushError(9002);
    ASSERT_NE(nullptr, MessageLayer::m_instance);
    EXPECT_EQ(textOf(9002), popUpText());
}

TEST_F(BaseScene, OrderErrorsReachTheOrderHandlingEveryTime)
{
    int queries = 0;
    int deletions = 0;
    ShellHooks::queryOrder = [&queries]() { ++queries; };
    ShellHooks::deleteOrder = [&deletions]() { ++deletions; };
    enter(SS_Main);
    // All six errors are pushed without a frame between them, so the repeats of each code fall
    // well within the three seconds that silence a repeated pop-up.
    for (int i = 0; i < 3; ++i)
    {
        pushError(9102);
        pushError(9103);
    }
    EXPECT_EQ(3, queries);
    EXPECT_EQ(3, deletions);
}

TEST_F(BaseScene, EachRenownTitleGetsItsPopUpAtZ18)
{
    std::vector<int> given;
    ShellHooks::makePresentLayer = [&given](const Gift& item) -> CCNode* {
        // The gift type carries the id given to setRenownData(), so this list records which
        // entries got a layer and in which order.
        given.push_back(item.giftType);
        return CCNode::create();
    };
    PlaceholderScene* scene = enter(SS_Main);
    DataContainer* container = DataContainer::getInstance();
    // The ids 23001 and 23999 must give pop-ups, while 21002 and 21006 lie outside that group and
    // must not.
    container->setRenownData(23001, "t1", 1, 0);
    container->setRenownData(21002, "gold", 500, 0);
    container->setRenownData(21006, "vip", 1, 0);
    container->setRenownData(23999, "t2", 1, 0);
    testkit::LogCapture log;

    MessageCenter::getInstance()->pushMessage(GameEvent::kShowPresents, nullptr);

    EXPECT_EQ((std::vector<int>{23001, 23999}), given);
    EXPECT_EQ(2, childrenAtZ(SceneBase::kPresentLayerZOrder));
    // With two pop-ups added, getPresentLayer() must point to the later one, which is the last
    // child of the scene.
    EXPECT_EQ(scene->getChildren()->lastObject(), scene->getPresentLayer());
    EXPECT_TRUE(log.contains("Engine2d: ** \t21002 : 500\t **"));
    // Showing the presents does not empty the container: all four entries remain.
    EXPECT_EQ(4u, container->getRenowData().size());
}

TEST_F(BaseScene, LevelUpPanelGoesOnTheRunningSceneAtZ90)
{
    ShellHooks::makeLevelUpPanel = []() -> CCNode* { return CCNode::create(); };
    enter(SS_Main);
    // The hook returns a bare node, so only its place is tested: one child of the running scene at
    // the panel's z-order.
    MessageCenter::getInstance()->pushMessage(GameEvent::kPlayerLevelUp, nullptr);
    EXPECT_EQ(1, childrenAtZ(SceneBase::kLevelUpPanelZOrder));
}

TEST_F(BaseScene, GuidePromptStartsStep49)
{
    std::vector<int> steps;
    ShellHooks::startGuideStep = [&steps](int step) { steps.push_back(step); };
    enter(SS_Main);
    MessageCenter::getInstance()->pushMessage(GameEvent::kGuideAtLevelFive, nullptr);
    EXPECT_EQ(std::vector<int>{49}, steps);
}

TEST_F(BaseScene, FightSceneObservesNothing)
{
    std::vector<int> steps;
    ShellHooks::startGuideStep = [&steps](int step) { steps.push_back(step); };
    enter(SS_Fight);
    // In the main scene this code opens a pop-up and the guide event starts a step; here both must
    // pass without effect.
    pushError(9001);
    MessageCenter::getInstance()->pushMessage(GameEvent::kGuideAtLevelFive, nullptr);
    EXPECT_EQ(nullptr, MessageLayer::m_instance);
    EXPECT_TRUE(steps.empty());
}

TEST_F(BaseScene, CoveredSceneStopsObservingAndResumesOnReturn)
{
    enter(SS_Main);
    // The covering scene is a fight scene, which observes nothing itself, so a pop-up could only
    // come from the covered one.
    SceneMgr::getInstance()->PushState(PlaceholderScene::create(SS_Fight));
    frame();
    pushError(9001);
    EXPECT_EQ(nullptr, MessageLayer::m_instance);

    SceneMgr::getInstance()->PopState(true);
    frame();
    // The same code follows after about one frame and is still shown: the covered scene never
    // received the first error, so no three-second wait had begun.
    pushError(9001);
    EXPECT_NE(nullptr, MessageLayer::m_instance);
}

} // namespace
