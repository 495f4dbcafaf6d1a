// Controls and edit boxes built by scripts: taps injected on the headless surface and text
// typed through the surface's text input reach the script handlers; the create forms of
// buttons and nine-slice sprites, colour copies and the switch's two setOn forms.

#include "ScriptSceneTest.h"
#include "SurfaceScriptTestKit.h"

#include "GUI/CCControlExtension/CCControlButton.h"
#include "GUI/CCControlExtension/CCControlSwitch.h"
#include "GUI/CCControlExtension/CCControlSwitchSprite.h"
#include "GUI/CCEditBox/CCEditBox.h"
#include "platform/linux/CCGLSurface.h"

using namespace engine2d;
using namespace engine2d::extension;
using testkit::Args;
using testkit::LuaCase;
using testkit::returns;

namespace {

// A button at the centre of the design area; a tap at the surface's centre lands inside it.
const char* const kPlacedButton =
    "button = CCControlButton:create('Play', 'Arial', 24) button:setPreferredSize(CCSize(60, 40)) "
    "button:setPosition(CCPoint(80, 120)) scene:addChild(button)";

// Each test starts with the button in the scene and no handler on it. Scripts and tests share it
// through the global "button", and the calls made to the script function record are read back with
// callCount and argsOf, which counts from 1.
class ControlHandlerTest : public testkit::ScriptSurfaceTest
{
protected:
    void SetUp() override
    {
        testkit::ScriptSurfaceTest::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be asked for here
        // before the engine is used.
        if (!IsSkipped())
        {
            EXPECT_EQ(0, engine()->executeString(kPlacedButton));
        }
    }

    // Surface points are twice the design points here: (160, 240) is the centre of the surface and
    // falls on the button's position (80, 120).
    void tapButton() { tap(1, 160.0f, 240.0f); }
};

// The handler receives three arguments, the last being the event, 32 for a touch up inside.
// rawequal shows that the button arrives as the same userdata the script holds in its global, not
// as a second wrapper. After the removal an identical tap leaves the count at 1.
TEST_F(ControlHandlerTest, TouchUpInsideCallsItsHandlerOncePerTapUntilRemoved)
{
    EXPECT_EQ(0, engine()->executeString("button:addHandleOfControlEvent(record, CCControlEventTouchUpInside)"));
    tapButton();
    ASSERT_EQ(1, callCount());
    EXPECT_EQ((Args{"", "CCControlButton", "32"}), argsOf(1));
    EXPECT_EQ((Args{"3", "true"}), runChunk("return calls[1].n, rawequal(calls[1][2], button)"));

    EXPECT_EQ(0, engine()->executeString("button:removeHandleOfControlEvent(CCControlEventTouchUpInside)"));
    tapButton();
    EXPECT_EQ(1, callCount());
}

// Handlers are kept by event mask, one for each, so the second registration pushes the first out
// and a tap records a single call.
TEST_F(ControlHandlerTest, ASecondHandlerUnderTheSameMaskReplacesTheFirst)
{
    EXPECT_EQ(0, engine()->executeString(
        "button:addHandleOfControlEvent(function() record('first') end, CCControlEventTouchUpInside) "
        "button:addHandleOfControlEvent(function() record('second') end, CCControlEventTouchUpInside)"));
    tapButton();
    ASSERT_EQ(1, callCount());
    EXPECT_EQ((Args{"second"}), argsOf(1));
}

// The sum 1 + 32 is stored as one mask of its own, not as two registrations. A tap sends its
// events one at a time and neither equals 33, so nothing runs. Sending both at once matches the
// mask, and the handler then runs once for each event, with 1 before 32.
TEST_F(ControlHandlerTest, AHandlerUnderTwoEventsRunsOnlyWhenBothAreSentTogether)
{
    EXPECT_EQ(0, engine()->executeString(
        "button:addHandleOfControlEvent(record, CCControlEventTouchDown + CCControlEventTouchUpInside)"));
    tapButton();
    EXPECT_EQ(0, callCount());

    EXPECT_EQ(0, engine()->executeString(
        "button:sendActionsForControlEvents(CCControlEventTouchDown + CCControlEventTouchUpInside)"));
    ASSERT_EQ(2, callCount());
    EXPECT_EQ((Args{"", "CCControlButton", "1"}), argsOf(1));
    EXPECT_EQ((Args{"", "CCControlButton", "32"}), argsOf(2));
}

// Typing goes through the surface's text input, as the platform layer delivers keyboard text.
TEST_F(ControlHandlerTest, TypedTextReportsBeganEachChangeThenEndedAndReturn)
{
    // The box is placed over the button, so the same tap opens it for editing. The button has no
    // handler in this test and adds no calls to the record.
    EXPECT_EQ(0, engine()->executeString(
        "box = CCEditBox:create(CCSize(100, 40), CCScale9Sprite:create()) box:setPosition(CCPoint(80, 120)) "
        "scene:addChild(box) box:registerScriptEditBoxHandler(record)"));
    tapButton();
    // Each insertText call counts as one change whatever its length: "ab" and "c" give two
    // "changed" calls. The newline ends the editing and doesn't become part of the text.
    gl.surface().insertText("ab");
    gl.surface().insertText("c");
    gl.surface().insertText("\n");
    const std::vector<std::string> names = {"began", "changed", "changed", "ended", "return"};
    // The count is asserted first, so the loop below doesn't ask for calls that were never made.
    ASSERT_EQ(static_cast<int>(names.size()), callCount());
    for (size_t i = 0; i < names.size(); ++i)
    {
        EXPECT_EQ((Args{names[i], "CCEditBox"}), argsOf(static_cast<int>(i) + 1)) << i;
    }
    EXPECT_EQ((Args{"abc"}), runChunk("return box:getText()"));
}

// A box holds one handler at a time: registering a second gives a new id and lets go of the first
// function. A new box reports 0, the id that stands for no handler.
TEST_F(ControlHandlerTest, EditBoxHandlerIdIsZeroWhenNewAndTheSecondAfterTwoRegistrations)
{
    EXPECT_EQ(0, engine()->executeString("box = CCEditBox:create(CCSize(100, 40), CCScale9Sprite:create())"));
    EXPECT_EQ((Args{"0"}), runChunk("return box:getScriptEditBoxHandler()"));
    // box and first are script globals rather than locals, because the chunks that follow have to
    // see them.
    EXPECT_EQ(0, engine()->executeString(
        "box:registerScriptEditBoxHandler(function() end) first = box:getScriptEditBoxHandler() "
        "box:registerScriptEditBoxHandler(record)"));
    const int first = std::stoi(runChunk("return first").at(0));
    const int second = global<CCEditBox>("box")->getScriptEditBoxHandler();
    EXPECT_NE(first, second);
    EXPECT_EQ((Args{std::to_string(second)}), runChunk("return box:getScriptEditBoxHandler()"));
    EXPECT_FALSE(handlerAlive(first));
    EXPECT_TRUE(handlerAlive(second));
}

// Scripts with images of their own: an 8 x 8 "box.png".
class ControlFormTest : public surfacekit::SurfaceScriptTest
{
protected:
    // The image is written after the base SetUp and only when the test isn't skipped. It is 8
    // pixels wide and high, the size the cases below expect from a sprite made of the whole file.
    void SetUp() override
    {
        surfacekit::SurfaceScriptTest::SetUp();
        if (!IsSkipped())
        {
            writeSolidPng("box.png", 8, ccc4(255, 255, 255, 255));
        }
    }
};

class ControlCreateFormTest : public ControlFormTest, public ::testing::WithParamInterface<LuaCase>
{
};

TEST_P(ControlCreateFormTest, TakesTheFormItsArgumentsName)
{
    expectCase(GetParam());
}

// Put in front of a case's own code, since a local function is visible only inside its chunk. It
// returns five values: the type, the original width and height, then the x and the width of the
// cap insets.
const char* const kSpriteSizes =
    "local function sizes(s) local o, c = s:getOriginalSize(), s:getCapInsets() "
    "return tolua.type(s), o.width, o.height, c.origin.x, c.size.width end ";

// The binding picks the create form by the number, type and order of the arguments. A rectangle
// before the file name sets the insets: (2, 2, 3, 3) keeps the size at 8 x 8 and gives 2 and 3.
// After the name it selects part of the image, so (0, 0, 4, 6) gives 4 x 6 with insets of 0. A
// third argument adds insets to that part.
INSTANTIATE_TEST_SUITE_P(
    Forms, ControlCreateFormTest,
    ::testing::Values(
        returns("button_without_arguments",
                "local b = CCControlButton:create() return tolua.type(b), b:getBackgroundSprite() ~= nil",
                {"CCControlButton", "true"}),
        returns("button_with_background",
                "local s = CCScale9Sprite:create() local b = CCControlButton:create(s) "
                "return rawequal(b:getBackgroundSprite(), s)",
                {"true"}),
        returns("button_with_title_font_and_size",
                "local b = CCControlButton:create('Play', 'Arial', 24) "
                "return b:getCurrentTitle():getCString(), b:getTitleTTFForState(CCControlStateNormal)",
                {"Play", "Arial"}),
        returns("button_with_label_and_background",
                "local l = CCLabelTTF:create('Go', 'Arial', 12) local b = CCControlButton:create(l, CCScale9Sprite:create()) "
                "return rawequal(b:getTitleLabel(), l)",
                {"true"}),
        returns("sprite_without_arguments", std::string(kSpriteSizes) + "return sizes(CCScale9Sprite:create())",
                {"CCScale9Sprite", "0", "0", "0", "0"}),
        returns("sprite_from_a_file", std::string(kSpriteSizes) + "return sizes(CCScale9Sprite:create('box.png'))",
                {"CCScale9Sprite", "8", "8", "0", "0"}),
        returns("sprite_with_insets_first",
                std::string(kSpriteSizes) + "return sizes(CCScale9Sprite:create(CCRect(2, 2, 3, 3), 'box.png'))",
                {"CCScale9Sprite", "8", "8", "2", "3"}),
        returns("sprite_with_the_image_rectangle",
                std::string(kSpriteSizes) + "return sizes(CCScale9Sprite:create('box.png', CCRect(0, 0, 4, 6)))",
                {"CCScale9Sprite", "4", "6", "0", "0"}),
        returns("sprite_with_rectangle_and_insets",
                std::string(kSpriteSizes) +
                    "return sizes(CCScale9Sprite:create('box.png', CCRect(0, 0, 4, 6), CCRect(1, 1, 2, 2)))",
                {"CCScale9Sprite", "4", "6", "1", "2"}),
        returns("sprite_from_a_missing_file", "return CCScale9Sprite:create('missing.png')", {"nil"})),
    testkit::luaCaseName);

// Both colours are fetched before the second change. The one for a state keeps its red of 1, so it
// is a copy, while the current colour already reads 9 and so refers to the button's own value.
TEST_F(ControlFormTest, StateColourIsACopyAndTheCurrentColourFollowsTheButton)
{
    EXPECT_EQ((Args{"1", "9", "9", "const ccColor3B"}),
              run("local b = CCControlButton:create('Play', 'Arial', 24) "
                  "b:setTitleColorForState(ccc3(1, 2, 3), CCControlStateNormal) "
                  "local copy = b:getTitleColorForState(CCControlStateNormal) "
                  "local live = b:getCurrentTitleColor() "
                  "b:setTitleColorForState(ccc3(9, 9, 9), CCControlStateNormal) "
                  "return copy.r, live.r, b:getCurrentTitleColor().r, tolua.type(copy)"));
}

// The second boolean asks for a slide, which shows as one running action on the switch sprite. The
// form with one boolean starts none: the count is still 0 after the first setOn(false).
TEST_F(ControlFormTest, SwitchTakesOneOrTwoBooleansForSetOn)
{
    // The switch isn't added to a scene, so the script retains it to keep it alive between chunks
    // and releases it at the end.
    run("local function sprite() return CCSprite:create('box.png') end "
        "switch = CCControlSwitch:create(sprite(), sprite(), sprite(), sprite()) switch:retain() "
        "switch:setOn(false)");
    // The C++ pointer is taken from the script global, so both sides look at the same switch.
    CCControlSwitch* control = global<CCControlSwitch>("switch");
    ASSERT_NE(nullptr, control);
    EXPECT_EQ(0u, control->getSwitchSprite()->numberOfRunningActions());
    EXPECT_EQ((Args{"true"}), run("switch:setOn(true, true) return switch:isOn()"));
    EXPECT_EQ(1u, control->getSwitchSprite()->numberOfRunningActions());
    EXPECT_EQ((Args{"false"}), run("switch:setOn(false) return switch:isOn()"));
    EXPECT_EQ(control->getSwitchSprite()->getOffPosition(), control->getSwitchSprite()->getSliderXPosition());
    // The slide never ends without frames; the action manager would keep the strip otherwise.
    control->getSwitchSprite()->stopAllActions();
    run("switch:release()");
}

} // namespace
