// The three modal layers any screen raises: the message pop-up, the toast and the loading
// overlay, each on the running scene, one at a time.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "Common/ShellHooks.h"
#include "Common/StringManager.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/LoadingLayer.h"
#include "Game/SLayer/MessageLayer.h"
#include "Game/SLayer/ToastLayer.h"
#include "Game/Scene/SceneMgr.h"
#include "LogCapture.h"
#include "SceneShellFixture.h"
#include "TempDir.h"
#include "Editor/Armature/CCArmature.h"
#include "Editor/Armature/animation/CCArmatureAnimation.h"
#include "Editor/GUI/UIRootWidget.h"
#include "TouchCountingLayer.h"
#include "actions/CCDelayTime.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"
#include "platform/linux/CCFileUtilsLinux.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// Adds a touch counter and a neutral spot to the scene shell. The tests follow a layer in two
// ways: its static m_instance, which is null once the layer has gone, and childrenAtZ(), which
// counts the nodes still on the scene at its order.
class PopUp : public SceneShellFixture
{
protected:
    // Call it before raising the pop-up, so that the counter lies below. The scene holds the
    // probe, so the caller does not release it.
    testkit::TouchCountingLayer* probeBelow()
    {
        testkit::TouchCountingLayer* probe = testkit::TouchCountingLayer::create();
        scene->addChild(probe);
        return probe;
    }

    // Somewhere no widget of the pop-ups lies.
    void tapAside() { tap(CCPoint(20.0f, 20.0f)); }
};

// --- message pop-up ---

TEST_F(PopUp, MessageShowsOnTheRunningSceneAndASecondShowRetextsIt)
{
    // The second call reuses the pop-up that is up: still one node, but with the new text and the
    // new type, so the confirm button acts on the latest message.
    MessageLayer::show("first", MessageLayer::kTypeRelogin);
    MessageLayer::show("second", MessageLayer::kTypeClose);
    EXPECT_EQ(1, childrenAtZ(MessageLayer::kZOrder));
    EXPECT_STREQ("second", MessageLayer::m_instance->getLabel()->getStringValue());
    EXPECT_EQ(MessageLayer::kTypeClose, MessageLayer::m_instance->getMessageType());
}

TEST_F(PopUp, MessageShowsOnlyTheConfirmButtonAndPopsIn)
{
    MessageLayer::show("text", MessageLayer::kTypeClose);
    MessageLayer* popUp = MessageLayer::m_instance;
    EXPECT_FALSE(popUp->getWidgetByName("btn_YES")->isVisible());
    EXPECT_FALSE(popUp->getWidgetByName("btn_No")->isVisible());
    UIButton* confirm = popUp->getConfirmButton();
    EXPECT_TRUE(confirm->isVisible());
    EXPECT_TRUE(confirm->isTouchEnabled());
    EXPECT_STREQ(StringManager::GetSingletonPtr()->GetString("A732"), confirm->getTitleText());
    EXPECT_EQ(1u, confirm->getTitleRenderer()->getChildrenCount());
    UIWidget* background = popUp->getWidgetByName("background");
    // Read before a frame has run, while the pop-in is at its start of 0.1; 14 frames later it
    // must have reached full size.
    EXPECT_FLOAT_EQ(0.1f, background->getScale());
    frames(14);
    EXPECT_FLOAT_EQ(1.0f, background->getScale());
}

TEST_F(PopUp, MessageSwallowsEveryTouch)
{
    testkit::TouchCountingLayer* probe = probeBelow();
    MessageLayer::show("text", MessageLayer::kTypeClose);
    tapAside();
    EXPECT_EQ(0, probe->touches);
    // The tap is swallowed without closing the message; that takes one of its buttons.
    EXPECT_NE(nullptr, MessageLayer::m_instance);
}

TEST_F(PopUp, MessageConfirmPlaysTheClickAndCloses)
{
    MessageLayer::show("text", MessageLayer::kTypeClose);
    // Cleared after show(), so that a sound from the opening cannot pass for the click.
    audio.calls.clear();
    tapWidget(MessageLayer::m_instance->getConfirmButton());
    EXPECT_EQ(nullptr, MessageLayer::m_instance);
    // The pointer is null right after the tap, but the node count is read after a frame, which
    // gives the removal time to happen.
    frame();
    EXPECT_EQ(0, childrenAtZ(MessageLayer::kZOrder));
    ASSERT_FALSE(audio.calls.empty());
    // find() gives 0 when the entry starts with this text, so the last call must be an effect,
    // whichever one it is.
    EXPECT_EQ(0u, audio.calls.back().find("play effect "));
}

// What a retry button asks again.
class RetryCounter : public CCObject
{
public:
    void ask() { ++asked; }
    int asked = 0;
};

// One row per button: whether to tap retry or cancel, and how often the target must then have been
// asked.
struct RetryCase
{
    const char* name;
    bool retry;
    int asked;
};

class PopUpRetry : public PopUp, public ::testing::WithParamInterface<RetryCase>
{
};

TEST_P(PopUpRetry, RetryAsksAgainOnceAndCancelOnlyCloses)
{
    // The test owns the first reference. The pop-up adds a second while it is up and gives it back
    // on closing, so the count runs 1, 2, 1 before the final release().
    RetryCounter* counter = new RetryCounter();
    MessageLayer::showRetry("lost", counter, callfunc_selector(RetryCounter::ask));
    MessageLayer* popUp = MessageLayer::m_instance;
    // The confirm button gives way to the retry and cancel pair, and must not take touches while
    // hidden.
    EXPECT_FALSE(popUp->getConfirmButton()->isVisible());
    EXPECT_FALSE(popUp->getConfirmButton()->isTouchEnabled());
    EXPECT_TRUE(popUp->getRetryButton()->isVisible());
    EXPECT_TRUE(popUp->getCancelButton()->isVisible());
    // The pop-up keeps the target alive while it is up.
    EXPECT_EQ(2u, counter->retainCount());
    tapWidget(GetParam().retry ? popUp->getRetryButton() : popUp->getCancelButton());
    EXPECT_EQ(nullptr, MessageLayer::m_instance);
    EXPECT_EQ(GetParam().asked, counter->asked);
    frame();
    EXPECT_EQ(0, childrenAtZ(MessageLayer::kZOrder));
    EXPECT_EQ(1u, counter->retainCount());
    counter->release();
}

// The case name becomes the suffix of the test name, so it has to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Buttons, PopUpRetry,
                         ::testing::Values(RetryCase{"Retry", true, 1}, RetryCase{"Cancel", false, 0}),
                         [](const ::testing::TestParamInfo<RetryCase>& info) { return std::string(info.param.name); });

TEST_F(PopUp, PlainMessageOverARetryOfferDropsTheRetry)
{
    RetryCounter* counter = new RetryCounter();
    MessageLayer::showRetry("lost", counter, callfunc_selector(RetryCounter::ask));
    // The plain message takes over the same pop-up and must let go of the target at once: the
    // count is back to 1 with no frame in between, and the confirm tap asks nothing.
    MessageLayer::show("plain", MessageLayer::kTypeClose);
    MessageLayer* popUp = MessageLayer::m_instance;
    EXPECT_TRUE(popUp->getConfirmButton()->isVisible());
    EXPECT_FALSE(popUp->getRetryButton()->isVisible());
    EXPECT_EQ(1u, counter->retainCount());
    tapWidget(popUp->getConfirmButton());
    EXPECT_EQ(0, counter->asked);
    counter->release();
}

TEST_F(PopUp, ReloginConfirmEntersTheLoginSceneAndDropsThePlayer)
{
    // A placeholder stands in for the login scene, so the change of scene can run without the real
    // one.
    registerPlaceholders({SS_Login});
    // Called for its effect alone: a player record must exist before the tap, or the null check
    // below would prove nothing. That check reads m_ptr directly, since the accessor might make a
    // new record.
    PlayerRecord::GetSingletonPtr();
    MessageLayer::show("session gone", MessageLayer::kTypeRelogin);
    tapWidget(MessageLayer::m_instance->getConfirmButton());
    EXPECT_EQ(SS_Login, SceneMgr::getInstance()->GetCurrentSceneState());
    EXPECT_EQ(nullptr, PlayerRecord::m_ptr);
    // The manager's state changes with the tap, but the director swaps its running scene when a
    // frame runs.
    frames(2);
    EXPECT_EQ(SceneMgr::getInstance()->getCurrentScene(), CCDirector::sharedDirector()->getRunningScene());
}

TEST_F(PopUp, MarketConfirmEntersTheMarket)
{
    registerPlaceholders({SS_ShiJing});
    MessageLayer::show("buy", MessageLayer::kTypeMarket);
    tapWidget(MessageLayer::m_instance->getConfirmButton());
    EXPECT_EQ(SS_ShiJing, SceneMgr::getInstance()->GetCurrentSceneState());
}

// The expected list holds the hook calls in order. An empty installPage means that no page is set.
struct EndingCase
{
    const char* name;
    int type;
    const char* installPage;
    std::vector<std::string> expected;
};

// GoogleTest finds this by argument lookup, so it must share the namespace of EndingCase; without
// it a failing case would be printed as raw bytes.
void PrintTo(const EndingCase& ending, std::ostream* out)
{
    *out << ending.name;
}

class MessageEnding : public PopUp, public ::testing::WithParamInterface<EndingCase>
{
};

TEST_P(MessageEnding, EndsTheProgramThroughTheQuitHook)
{
    std::vector<std::string> calls;
    // The hooks write down what they are asked instead of ending the test program. They hold calls
    // by reference, so they must not run once this body has returned.
    ShellHooks::quitApplication = [&calls]() { calls.push_back("quit"); };
    ShellHooks::openUrl = [&calls](const std::string& url) { calls.push_back("open " + url); };
    ShellHooks::installPageUrl = GetParam().installPage;
    MessageLayer::show("bye", GetParam().type);
    // Starts after show(), so just what the confirm tap logs is looked at.
    testkit::LogCapture log;
    tapWidget(MessageLayer::m_instance->getConfirmButton());
    EXPECT_EQ(GetParam().expected, calls);
    // True for InstallWithoutPage alone. Quit has an empty page too, but it never wants one and
    // must not log the message.
    const bool withoutPage = GetParam().type == MessageLayer::kTypeInstall && GetParam().installPage[0] == '\0';
    EXPECT_EQ(withoutPage, log.contains("Engine2d: no install page is set"));
}

// With a page set, the page must open before the quit; the vectors are compared in order, so the
// reverse would fail.
INSTANTIATE_TEST_SUITE_P(
    Types, MessageEnding,
    ::testing::Values(EndingCase{"Quit", MessageLayer::kTypeQuit, "", {"quit"}},
                      EndingCase{"InstallWithoutPage", MessageLayer::kTypeInstall, "", {"quit"}},
                      EndingCase{"InstallWithPage", MessageLayer::kTypeInstall,
                                 "https://dist.example/appinst/install.aspx?aid=7",
                                 {"open https://dist.example/appinst/install.aspx?aid=7", "quit"}}),
    [](const ::testing::TestParamInfo<EndingCase>& info) { return info.param.name; });

TEST_F(PopUp, MessageWithoutItsLayoutStillCoversAndSwallows)
{
    testkit::TempDir empty;
    // The root moves to an empty directory, and the shared file utilities are dropped so that the
    // next use starts from that root. Both must come before show(), which loads the layout.
    CCFileUtilsLinux::setResourceRoot(empty.path());
    CCFileUtils::purgeFileUtils();
    testkit::TouchCountingLayer* probe = probeBelow();
    testkit::LogCapture log;
    MessageLayer::show("text", MessageLayer::kTypeClose);
    ASSERT_NE(nullptr, MessageLayer::m_instance);
    // Without the layout there is no button to find, yet the layer itself is up and still keeps
    // the tap from the probe.
    EXPECT_EQ(nullptr, MessageLayer::m_instance->getConfirmButton());
    EXPECT_TRUE(log.contains("Engine2d: MessageLayer: MessageBox.json could not be loaded"));
    tapAside();
    EXPECT_EQ(0, probe->touches);
}

TEST_F(PopUp, SceneChangeTakesThePopUpAlong)
{
    MessageLayer::show("text", MessageLayer::kTypeClose);
    // The pop-up is a child of the old scene and goes with it. Its static pointer must be cleared
    // then, or the next show() would work on a dead layer.
    SceneMgr::getInstance()->changeSceneToscene(SS_Main, PlaceholderScene::create(SS_Main), false);
    frame();
    EXPECT_EQ(nullptr, MessageLayer::m_instance);
}

// --- toast ---

TEST_F(PopUp, ToastIsOneAtATime)
{
    // Unlike the message, a second toast is dropped and the first keeps its text.
    ToastLayer::show("first", true);
    ToastLayer::show("second", true);
    EXPECT_EQ(1, childrenAtZ(ToastLayer::kZOrder));
    EXPECT_STREQ("first", ToastLayer::m_instance->getLabel()->getStringValue());
}

TEST_F(PopUp, PlainToastFitsItsTextRisesFadesAndGoes)
{
    ToastLayer::show("a plain toast", true);
    ToastLayer* toast = ToastLayer::m_instance;
    const float labelWidth = toast->getLabel()->getContentSize().width;
    // The background is 20 wider than the text, so a label 200 wide gets 220; the height is fixed
    // at 76.
    EXPECT_FLOAT_EQ(labelWidth + 20.0f, toast->getBackground()->getSize().width);
    EXPECT_FLOAT_EQ(76.0f, toast->getBackground()->getSize().height);
    // Fade-in 0.3 s, hold 2 s, then 0.5 s away.
    frames(2 * 60);
    // 120 frames make 2 s, inside the hold that runs from 0.3 s to 2.3 s, so the background is
    // fully opaque.
    EXPECT_EQ(255, toast->getBackground()->getOpacity());
    // These 68 frames bring the total to 188, about 3.1 s and past the end at 2.8 s.
    frames(60 + 8);
    EXPECT_EQ(nullptr, ToastLayer::m_instance);
    EXPECT_EQ(0, childrenAtZ(ToastLayer::kZOrder));
}

TEST_F(PopUp, TouchDuringTheHoldRemovesTheToastAtOnce)
{
    testkit::TouchCountingLayer* probe = probeBelow();
    ToastLayer::show("tap me away", true);
    // One second in, the fade-in is over and the hold has begun, so the touch falls in the hold.
    frames(60);
    tapAside();
    EXPECT_EQ(nullptr, ToastLayer::m_instance);
    // The touch that removes the toast is used up by it. A new toast can be shown straight after.
    EXPECT_EQ(0, probe->touches);
    ToastLayer::show("again", true);
    EXPECT_NE(nullptr, ToastLayer::m_instance);
}

TEST_F(PopUp, MascotToastDimsShakesAndWaitsForATouch)
{
    std::vector<float> shakes;
    // Records the arguments of the shake and returns a plain delay of the same length, so the
    // toast still gets an action that lasts as long.
    ShellHooks::makeShakeAction = [&shakes](float delay, int count, float duration,
                                            const CCPoint& offset) -> CCActionInterval* {
        shakes = {delay, static_cast<float>(count), duration, offset.x, offset.y};
        return CCDelayTime::create(duration);
    };
    ToastLayer::show("mascot", false);
    ToastLayer* toast = ToastLayer::m_instance;
    EXPECT_EQ(ToastLayer::kMascotTouchPriority, toast->getTouchPriority());
    EXPECT_EQ(255, toast->getBackground()->getOpacity());
    EXPECT_EQ((std::vector<float>{0.0f, 1.0f, 0.8f, 0.0f, -20.0f}), shakes);
    EXPECT_EQ(1u, toast->getLabel()->getVirtualRenderer()->getChildrenCount());
    // Five seconds is well past the 2.8 s life of a plain toast; this one is still the same
    // instance and goes at the touch.
    frames(5 * 60);
    ASSERT_EQ(toast, ToastLayer::m_instance);
    tapAside();
    EXPECT_EQ(nullptr, ToastLayer::m_instance);
}

// --- loading overlay ---

struct TimeoutCase
{
    const char* name;
    int seconds;
    int expectedSeconds;
};

// As with EndingCase, lets a failure name its case.
void PrintTo(const TimeoutCase& timeout, std::ostream* out)
{
    *out << timeout.name;
}

class LoadingTimeout : public PopUp, public ::testing::WithParamInterface<TimeoutCase>
{
};

TEST_P(LoadingTimeout, GoesAwayAfterItsTime)
{
    LoadingLayer::show(LoadingLayer::kLoadingGirl, GetParam().seconds);
    EXPECT_EQ(1, childrenAtZ(LoadingLayer::kZOrder));
    // Brackets the end closely. For 5 s the overlay is still up at frame 297 and gone by 302; for
    // 0, which means 7 s, the frames are 417 and 422.
    frames(GetParam().expectedSeconds * 60 - 3);
    EXPECT_NE(nullptr, LoadingLayer::m_instance);
    frames(5);
    EXPECT_EQ(nullptr, LoadingLayer::m_instance);
    EXPECT_EQ(0, childrenAtZ(LoadingLayer::kZOrder));
}

INSTANTIATE_TEST_SUITE_P(Seconds, LoadingTimeout,
                         ::testing::Values(TimeoutCase{"ZeroMeansSeven", 0, 7}, TimeoutCase{"Five", 5, 5}),
                         [](const ::testing::TestParamInfo<TimeoutCase>& info) { return info.param.name; });

TEST_F(PopUp, LoadingCloseWithoutOneIsHarmlessAndALaterShowWorks)
{
    // With no overlay up, close() must do nothing and leave the state fit for the next show().
    LoadingLayer::close();
    LoadingLayer::show(LoadingLayer::kLoadingNormal, 0);
    ASSERT_NE(nullptr, LoadingLayer::m_instance);
    LoadingLayer::close();
    EXPECT_EQ(nullptr, LoadingLayer::m_instance);
    frame();
    EXPECT_EQ(0, childrenAtZ(LoadingLayer::kZOrder));
}

TEST_F(PopUp, LoadingSecondShowIsIgnored)
{
    LoadingLayer::show(LoadingLayer::kLoadingNormal, 5);
    // Neither the type nor the 999 seconds may replace those of the first call, so the overlay is
    // gone after 302 frames, just past its 5 s.
    LoadingLayer::show(LoadingLayer::kLoadingGirl, 999);
    EXPECT_EQ(LoadingLayer::kLoadingNormal, LoadingLayer::m_instance->getLoadingType());
    frames(5 * 60 + 2);
    EXPECT_EQ(nullptr, LoadingLayer::m_instance);
}

TEST_F(PopUp, LoadingSwallowsTouchesWhileUp)
{
    testkit::TouchCountingLayer* probe = probeBelow();
    LoadingLayer::show(LoadingLayer::kLoadingGirl, 0);
    frame();
    tapAside();
    EXPECT_EQ(0, probe->touches);
    EXPECT_EQ(LoadingLayer::kTouchPriority, LoadingLayer::m_instance->getTouchPriority());
    LoadingLayer::close();
    // No frame runs between close() and this tap, so the overlay must stop taking touches at once,
    // not when its node is removed.
    tapAside();
    EXPECT_EQ(1, probe->touches);
}

TEST_F(PopUp, LoadingFigurePlaysTheArmature)
{
    LoadingLayer::show(LoadingLayer::kLoadingGirl, 0);
    // Takes the root's first child as the panel, unchecked. The figure is a plain node under the
    // panel's renderer, not a widget, so a lookup by widget name would not find it.
    UIWidget* panel = static_cast<UIWidget*>(LoadingLayer::m_instance->getRootWidget()->getChildren()->objectAtIndex(0));
    int figures = 0;
    CCArray* nodes = panel->getRenderer()->getChildren();
    // The child array can be null when nothing was added; the loop is then skipped, and the count
    // of 0 fails the check below.
    for (unsigned int i = 0; nodes && i < nodes->count(); ++i)
    {
        if (CCArmature* figure = dynamic_cast<CCArmature*>(nodes->objectAtIndex(i)))
        {
            ++figures;
            EXPECT_TRUE(figure->getAnimation()->getIsPlaying());
        }
    }
    EXPECT_EQ(1, figures);
}

} // namespace
