/*
 * Checks the way from SDL keys to keypad delegates. A KeyLog is registered with the shared
 * director's dispatcher, and keys enter either directly through the view's handleKeyDown or as SDL
 * events through CCSDLInput. What arrives in the log is compared with the expected messages.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_keycode.h>

#include <vector>

#include "CCDirector.h"
#include "EngineReset.h"
#include "HeadlessGL.h"
#include "SDLEvents.h"
#include "keypad_dispatcher/CCKeypadDelegate.h"
#include "keypad_dispatcher/CCKeypadDispatcher.h"
#include "platform/linux/CCEGLView.h"
#include "platform/linux/CCSDLInput.h"
#include "script_support/CCScriptSupport.h"

using namespace engine2d;

namespace {

class KeyLog : public CCObject, public CCKeypadDelegate
{
public:
    void keyBackClicked() override { keys.push_back(kTypeBackClicked); }
    void keyMenuClicked() override { keys.push_back(kTypeMenuClicked); }
    std::vector<int> keys;
};

class KeypadKeysTest : public ::testing::Test
{
protected:
    void SetUp() override { CCDirector::sharedDirector()->getKeypadDispatcher()->addDelegate(receiver); }

    void TearDown() override
    {
        // The receiver is unregistered through the director before the engine is purged.
        CCDirector::sharedDirector()->getKeypadDispatcher()->removeDelegate(receiver);
        receiver->release();
        testkit::purgeEngine();
    }

    KeyLog* receiver = new KeyLog();
};

struct KeyCase
{
    SDL_Keycode key;
    int message;  // 0: not a keypad key
};

TEST_F(KeypadKeysTest, KeyboardKeysMapToTheBackAndMenuKeys)
{
    const KeyCase cases[] = {
        {SDLK_ESCAPE, kTypeBackClicked},   {SDLK_AC_BACK, kTypeBackClicked}, {SDLK_MENU, kTypeMenuClicked},
        {SDLK_APPLICATION, kTypeMenuClicked}, {SDLK_a, 0},                 {SDLK_RETURN, 0},
    };
    for (const KeyCase& c : cases)
    {
        // All cases share one receiver, so the keys of the previous case must go.
        receiver->keys.clear();
        const bool handled = CCEGLView::sharedOpenGLView()->handleKeyDown(c.key);
        // A key that maps to nothing must both return false and leave the log empty.
        EXPECT_EQ(c.message != 0, handled) << SDL_GetKeyName(c.key);
        EXPECT_EQ(c.message != 0 ? std::vector<int>{c.message} : std::vector<int>{}, receiver->keys)
            << SDL_GetKeyName(c.key);
    }
}

TEST_F(KeypadKeysTest, WindowKeyPressCountsOnceWhileHeld)
{
    testkit::HeadlessGL gl;
    REQUIRE_HEADLESS_GL(gl);
    CCSDLInput input(gl.surface());

    SDL_Event press = testkit::keyDownEvent(SDLK_ESCAPE);
    input.handleEvent(press);
    // SDL marks the key-down events of a held key with a nonzero repeat, and such an event must
    // add no second message.
    press.key.repeat = 1;
    input.handleEvent(press);

    EXPECT_EQ(std::vector<int>{kTypeBackClicked}, receiver->keys);
}

} // namespace
