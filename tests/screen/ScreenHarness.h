#ifndef TESTS_SCREEN_SCREENHARNESS_H
#define TESTS_SCREEN_SCREENHARNESS_H

// The screen harness: the whole program on a headless surface, driven frame by frame
// against the local stand-in for the game's servers, for tests of what the player sees.
//
//   class MyScreenTest : public screentest::ScreenTest {};
//   TEST_F(MyScreenTest, ...)
//   {
//       server().setResource("/ver_config", "1.0.1");   // arrange the servers first
//       launch();                                        // the program's own launch steps
//       ASSERT_TRUE(waitFor("btn_ok"));                  // a visible widget of that name
//       ASSERT_TRUE(tap("btn_ok"));                      // down and up at its centre
//       ASSERT_TRUE(waitForScene(9));                    // the scene of a state is up
//       EXPECT_TRUE(screenshot("login.png").isNotUniform());
//   }
//
// What each test gets, fresh, and gives back afterwards:
// - the stand-in in-process on 127.0.0.1 at a port the system picks, serving the sample
//   update package; the game's server and resource-server settings point at it;
// - a temporary writable folder (settings store, downloads) and the sample resource root;
// - the seeded random source and the fixed clock: `step(n)` draws n frames of 1/60 s;
// - the engine's log lines (`log()`), the scene changes seen (`scenes()`) and the quit calls
//   (`quitCalls()`); every singleton the program made is torn down in TearDown.
//
// Waiting: `waitFor` and `waitForScene` step frames until what they await is up, letting a
// little real time pass between frames so the HTTP worker, the updater's worker and the
// stand-in can answer; they fail, naming what was awaited, once both `Limits` are spent.
// Frames: only a screenshot's frame fills the screen's pixels; every other frame runs the
// whole program but draws into a single pixel, since no check reads it.
// Touching: `tap` goes through the GL view and the real touch dispatcher, so priorities and
// swallowing apply; it fails, naming the widget, when it is hidden, disabled, without area or covered.
// Before every touch goes down, the test fails when a hidden control of the screen would take a tap.
// Every operation returns an AssertionResult: wrap it in ASSERT_TRUE / EXPECT_TRUE.
//
// Also: `waitUntil` for any condition (it may note what each frame shows), `inject` for a
// message of the bus, `setSetting` for a setting restored afterwards, `show` to run a scene
// the test built, and `SceneMgr::setSceneMaker` for a stand-in of a scene not built yet
// (the makers are cleared afterwards). `relaunch` stops the program and starts it again on
// the same writable folder and stand-in; `frameDrawn` runs after every frame, for a record
// of the run (`frames()` counts them).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FixedStepClock.h"
#include "HeadlessGL.h"
#include "LogCapture.h"
#include "ScreenFrame.h"
#include "StandInServer.h"
#include "TempDir.h"
#include "cocoa/CCGeometry.h"
#include "platform/linux/CCApplication.h"
#include "textures/CCTexture2D.h"

class StorePlatformDelegate;

namespace engine2d {
class CCNode;
class CCScene;
namespace extension {
class UIWidget;
}
} // namespace engine2d

namespace screentest {

// How long a wait may take: it fails once it has stepped its frames, which give the game's
// own timers their time, and its seconds have passed, which give the worker threads and the
// stand-in theirs. On a loaded machine the frames take longer, and a wait simply lasts longer.
struct Limits
{
    int frames = 1200;
    double seconds = 15.0;
};

class ScreenTest : public ::testing::Test
{
protected:
    // The design size of the game, drawn one pixel a point.
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 960;
    static constexpr unsigned int kRandomSeed = 20140101u;

    void SetUp() override;
    void TearDown() override;

    // The program's launch steps, as the application delegate runs them at start-up: the
    // design policy, the update scene first, the texture format, the script engine and its
    // search paths. The platform stand-ins keep their recording defaults; the quit path
    // is recorded instead of ending the process.
    void launch();
    // The program stopped and started again: every singleton goes, as at the end of a test;
    // what the program stored in its writable folder and the stand-in's world stay.
    void relaunch();
    // The launch without an update (the stored version is the stand-in's) up to an empty
    // login scene, for screens reached past the login.
    ::testing::AssertionResult launchPastLogin();
    // The client logs the player in at the stand-in's first server, as the login scene does.
    ::testing::AssertionResult logIn(const char* email, const char* password);
    // Both of the above: the program past the login with the player logged in.
    ::testing::AssertionResult launchLoggedIn(const char* email, const char* password);
    // The launch without an update up to the login screen with its server list, the store
    // platform's answers going to the delegate.
    ::testing::AssertionResult launchToLoginScreen(StorePlatformDelegate* store);
    // Runs a scene the test built, in place of the launch (for screens shown on their own).
    void show(engine2d::CCScene* scene);

    void step(int frames = 1);
    ::testing::AssertionResult waitFor(const std::string& name, const Limits& limits = Limits());
    ::testing::AssertionResult waitForScene(int state, const Limits& limits = Limits());
    // Steps until the condition holds; it is asked before every frame, so it may also
    // take note of what each frame shows.
    ::testing::AssertionResult waitUntil(const std::function<bool()>& ready, const std::string& awaited,
                                         const Limits& limits = Limits());
    ::testing::AssertionResult tap(const std::string& name);
    // Down and up at a point of the design space, for what is not a widget (sprites, menus).
    void tapAt(const engine2d::CCPoint& point);
    // A finger put down, moved and lifted at points of the design space, one touch at a time:
    // the pieces of a drag, which the test paces with frames.
    void fingerDown(const engine2d::CCPoint& point);
    void fingerMove(const engine2d::CCPoint& point);
    void fingerUp(const engine2d::CCPoint& point);
    // A finger that lands at the point, pulls up by the distance a frame's step at a time and
    // lets go; what it dragged is then left a second to settle.
    void dragUpAndSettle(const engine2d::CCPoint& start, float distance);
    // The story's talk takes a tap anywhere once its line is out: the player reads on.
    void readOn();
    // Into the edit box or text field that has the keyboard.
    ::testing::AssertionResult type(const std::string& text);
    // Draws a frame, keeps it as a PNG under the given path, and returns it for checks.
    ScreenFrame screenshot(const std::string& file);
    // A screenshot a player must be able to read: a flat frame, a shown button that looks like
    // its surroundings or a text that shows a string-table key fails the test.
    ScreenFrame readableScreenshot(const std::string& file);
    // The frame just drawn, drawn again with every label hidden: what lies under the texts,
    // for LabelReading.
    ScreenFrame frameUnderLabels();

    // The visible widget of that name on the running scene (topmost first), or null.
    engine2d::extension::UIWidget* widget(const std::string& name);
    // Where the widget lies on the screen.
    static engine2d::CCRect screenRect(engine2d::extension::UIWidget* widget);
    // A message of the bus, as a reply would deliver it.
    void inject(int eventId, void* payload = nullptr);
    // The state of the running scene (-1 for a scene without one).
    int runningState();

    standin::StandInServer& server() { return *m_server; }
    // The requests the stand-in received for the path (its query aside), in order.
    std::vector<standin::ReceivedRequest> requests(const std::string& method, const std::string& path);
    // The string table's text of a key, as a screen that names the key shows it.
    static std::string text(const std::string& key);
    // A field of a form-encoded body; "<missing>" when the body has none of that name.
    static std::string formValue(const std::string& body, const std::string& name);
    testkit::LogCapture& log() { return m_log; }
    const testkit::TempDir& writable() const { return m_writable; }
    // The states of the scenes that came up, in order, the first scene included.
    const std::vector<int>& scenes() const { return m_scenes; }
    int quitCalls() const { return m_quitCalls; }
    // A setting (environment) for the rest of the test; the old value comes back afterwards.
    void setSetting(const char* name, const std::string& value);
    testkit::FixedStepClock& clock() { return m_clock; }
    // Frames drawn since the test began, over every launch.
    int frames() const { return m_frames; }

    // After every frame the harness draws.
    virtual void frameDrawn() {}
    // The stand-in's world in text form, in place of the checked-in world file when not empty.
    virtual std::string worldText() const { return std::string(); }

private:
    void restoreSettings();
    void noteRunningScene();
    void recordQuits();
    void shutDownGame();
    // Everything the program made goes; the stand-in, the writable folder and the settings stay.
    void stopProgram();
    void touch(bool down, const engine2d::CCPoint& point);
    // One frame on the fixed clock; `seen` draws it whole, for a screenshot.
    void advance(bool seen);
    ::testing::AssertionResult whyNotTappable(engine2d::extension::UIWidget* target, const std::string& name);

    testkit::HeadlessGL m_gl{kWidth, kHeight};
    testkit::FixedStepClock m_clock;
    testkit::LogCapture m_log;
    testkit::TempDir m_writable;
    std::unique_ptr<standin::StandInServer> m_server;
    std::unique_ptr<engine2d::CCApplication> m_application;
    std::vector<std::pair<std::string, std::string>> m_savedSettings;
    std::vector<int> m_scenes;
    engine2d::CCScene* m_lastScene = nullptr;
    int m_touchId = 0;
    int m_quitCalls = 0;
    int m_frames = 0;
    // The launch sets the texture format of the whole process.
    engine2d::CCTexture2DPixelFormat m_alphaPixelFormat = engine2d::kCCTexture2DPixelFormat_Default;
};

} // namespace screentest

#endif
