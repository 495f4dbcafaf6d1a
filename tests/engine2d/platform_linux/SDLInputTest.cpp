/*
 * Feeds hand-built SDL events to a CCSDLInput and checks what comes out at the other end: touches
 * in a recording view, text in a recording sink, the pause state of the director and lifecycle
 * calls on the application. The fixture puts the input on a 200 by 100 headless surface and skips
 * its tests when none can be made. The result of handleEvent steers the event loop, and a quit
 * turns it false even while other input is being held back by a stop request.
 */
#include <gtest/gtest.h>

#include <memory>

#include "CCDirector.h"
#include "RecordingGLView.h"
#include "RecordingTextInput.h"
#include "SDLEvents.h"
#include "platform/linux/CCApplication.h"
#include "platform/linux/CCHeadlessSurface.h"
#include "platform/linux/CCSDLInput.h"
#include "shaders/ccGLStateCache.h"

using namespace engine2d;
using namespace testkit;

namespace {

// Keeps the lifecycle calls in arrival order, so a test sees a repeated or early call as well as a
// lacking one.
class LifecycleApplication : public CCApplication
{
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { events.push_back("background"); }
    void applicationWillEnterForeground() override { events.push_back("foreground"); }

    std::vector<std::string> events;
};

// Events carry no window here, so window units are taken as surface pixels.
class SDLInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CCSurfaceConfig config;
        // The sides differ so that mixing up the axes would show in the expected coordinates.
        config.widthInPixels = 200;
        config.heightInPixels = 100;
        surface.reset(CCHeadlessSurface::create(config));
        if (!surface)
        {
            // The skip returns from SetUp with input still null. The test body is then not run,
            // but TearDown is, so it must cope with empty pointers.
            GTEST_SKIP() << "no headless GLES2 context";
        }
        surface->setGLView(&view);
        surface->setTextInputSink(&text);
        input.reset(new CCSDLInput(*surface));
    }

    void TearDown() override
    {
        // The input was built on the surface, so it goes first. The GL state cache describes the
        // context that has just gone, and left as it is it could make the next test skip calls
        // that its new context needs.
        input.reset();
        surface.reset();
        ccGLInvalidateStateCache();
    }

    // The surface is given the addresses of these two recorders, so they are declared before it
    // and outlive it.
    RecordingGLView view;
    RecordingTextInput text;
    std::unique_ptr<CCHeadlessSurface> surface;
    std::unique_ptr<CCSDLInput> input;
};

TEST_F(SDLInputTest, LeftMouseButtonIsOneFinger)
{
    // This motion comes before the press and the last one after the release, so neither may reach
    // the view.
    input->handleEvent(mouseMotionEvent(1, 1));
    input->handleEvent(mouseButtonEvent(SDL_MOUSEBUTTONDOWN, 10, 20));
    input->handleEvent(mouseMotionEvent(15, 25));
    input->handleEvent(mouseButtonEvent(SDL_MOUSEBUTTONUP, 16, 26));
    input->handleEvent(mouseMotionEvent(30, 30));

    ASSERT_EQ(3u, view.calls.size()) << "motion counts only while the button is down";
    EXPECT_EQ("begin", view.calls[0].entryPoint);
    EXPECT_EQ("move", view.calls[1].entryPoint);
    EXPECT_EQ("end", view.calls[2].entryPoint);
    for (const RawTouchCall& call : view.calls)
    {
        EXPECT_EQ(1, call.count);
        EXPECT_EQ(CCSDLInput::kMouseTouchId, call.ids[0]);
    }
    EXPECT_FLOAT_EQ(15.0f, view.calls[1].xs[0]);
    EXPECT_FLOAT_EQ(26.0f, view.calls[2].ys[0]);
}

TEST_F(SDLInputTest, OtherButtonsAndMouseCopiesOfFingersAreIgnored)
{
    input->handleEvent(mouseButtonEvent(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT));
    // SDL marks a mouse event made from a finger with SDL_TOUCH_MOUSEID. The finger sends its own
    // event too, so taking both would count one touch twice.
    input->handleEvent(mouseButtonEvent(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    // No press was accepted, so this release has no touch to end.
    input->handleEvent(mouseButtonEvent(SDL_MOUSEBUTTONUP, 10, 20));
    EXPECT_TRUE(view.calls.empty());
}

TEST_F(SDLInputTest, FingersArriveInSurfacePixels)
{
    // Finger positions are fractions of the window: 0.5 of 200 is x 100 and 0.25 of 100 is y 25.
    input->handleEvent(fingerEvent(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    input->handleEvent(fingerEvent(SDL_FINGERMOTION, 7, 0.75f, 0.5f));
    input->handleEvent(fingerEvent(SDL_FINGERUP, 7, 1.0f, 1.0f));
    ASSERT_EQ(3u, view.calls.size());
    EXPECT_EQ(7, view.calls[0].ids[0]);
    EXPECT_FLOAT_EQ(100.0f, view.calls[0].xs[0]);
    EXPECT_FLOAT_EQ(25.0f, view.calls[0].ys[0]);
    EXPECT_EQ("move", view.calls[1].entryPoint);
    EXPECT_EQ("end", view.calls[2].entryPoint);
    EXPECT_FLOAT_EQ(200.0f, view.calls[2].xs[0]);
}

TEST_F(SDLInputTest, KeyboardInputCountsOnlyWhileTheSurfaceIsFirstResponder)
{
    input->handleEvent(textInputEvent("lost"));
    input->handleEvent(keyDownEvent(SDLK_BACKSPACE));
    EXPECT_TRUE(text.texts.empty());

    surface->becomeFirstResponder();
    // Unfinished composition text is not passed on; only the committed character that follows is.
    input->handleEvent(textEditingEvent("zh"));
    input->handleEvent(textInputEvent("\xe4\xb8\xad"));
    input->handleEvent(keyDownEvent(SDLK_BACKSPACE));
    // A letter key adds nothing by itself, since typed letters arrive as text input events.
    // Backspace and both Enter keys are taken from the key event.
    input->handleEvent(keyDownEvent(SDLK_a));
    input->handleEvent(keyDownEvent(SDLK_RETURN));
    input->handleEvent(keyDownEvent(SDLK_KP_ENTER));
    EXPECT_EQ((std::vector<std::string>{"\xe4\xb8\xad", "<delete>", "\n", "\n"}), text.texts);
}

// A burst of keys still waiting when the program is told to stop would otherwise all be typed
// first: the stop is seen at the next event, and the rest of the burst goes unhandled.
TEST_F(SDLInputTest, InputWaitingOnceAStopIsRequestedIsNotHandled)
{
    bool stopping = false;
    surface->setStopRequest([&stopping] { return stopping; });
    surface->becomeFirstResponder();
    input->handleEvent(textInputEvent("a"));
    stopping = true;
    const SDL_Event waiting[] = {
        textInputEvent("b"),
        textEditingEvent("c"),
        keyDownEvent(SDLK_BACKSPACE),
        keyDownEvent(SDLK_RETURN),
        mouseButtonEvent(SDL_MOUSEBUTTONDOWN, 10, 20),
        mouseButtonEvent(SDL_MOUSEBUTTONUP, 10, 20),
        fingerEvent(SDL_FINGERDOWN, 2, 0.5f, 0.5f),
    };
    for (const SDL_Event& event : waiting)
    {
        EXPECT_TRUE(CCSDLInput::isInput(event));
        EXPECT_TRUE(input->handleEvent(event));
    }

    EXPECT_EQ(std::vector<std::string>{"a"}, text.texts);
    EXPECT_TRUE(view.calls.empty());
    EXPECT_FALSE(input->handleEvent(quitEvent())) << "a quit still ends the loop";
    // The callback refers to a local variable of this test, and the surface lives on until
    // TearDown, so the callback has to be dropped here.
    surface->setStopRequest(nullptr);
}

TEST_F(SDLInputTest, QuitEndsTheLoop)
{
    EXPECT_TRUE(input->handleEvent(mouseMotionEvent(0, 0)));
    EXPECT_FALSE(input->handleEvent(quitEvent()));
}

TEST_F(SDLInputTest, MinimisingSendsTheApplicationToTheBackgroundAndRestoringBringsItBack)
{
    // Nothing hands this object to the input: being alive is enough for it to receive the calls.
    LifecycleApplication application;
    // A restore with no minimise before it must not report a return to the foreground.
    input->handleEvent(windowEvent(SDL_WINDOWEVENT_RESTORED));
    input->handleEvent(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    input->handleEvent(windowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_EQ((std::vector<std::string>{"background", "foreground"}), application.events);
}

TEST_F(SDLInputTest, LosingTheFocusPausesTheDirectorAndRegainingItResumes)
{
    // The director is shared by the whole program, so the test ends with it running again.
    engine2d::CCDirector* director = engine2d::CCDirector::sharedDirector();
    input->handleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_TRUE(director->isPaused());
    input->handleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_FALSE(director->isPaused());
}

} // namespace
