// Menus and menu items built by scripts: taps injected on the headless surface reach the
// script's tap handler; the create forms, the class-wide font settings, toggles and colours.

#include "ScriptSceneTest.h"

#include "menu_nodes/CCMenu.h"
#include "menu_nodes/CCMenuItemFont.h"
#include "touch_dispatcher/CCTouchDispatcher.h"
#include "touch_dispatcher/CCTouchHandler.h"

using namespace engine2d;
using testkit::Args;
using testkit::LuaCase;
using testkit::fails;
using testkit::returns;

namespace {

// These have to equal the values the engine starts with, since the font cases expect 32 and
// "Marker Felt" on an item made before any setter has run.
const unsigned int kDefaultFontSize = 32;
const char* const kDefaultFontName = "Marker Felt";

// A menu at the centre of the design area holding one 40 x 40 item of tag 7; a tap at the
// surface's centre lands on it.
const char* const kMenuWithItem =
    "item = CCMenuItemImage:create() item:setContentSize(CCSize(40, 40)) item:setTag(7) "
    "menu = CCMenu:createWithItem(item) scene:addChild(menu)";

class MenuBindingTest : public testkit::ScriptSurfaceTest
{
protected:
    // Font size and name are static settings of CCMenuItemFont and outlive the test. Without the
    // reset, a case that sets 40 would leave later cases in the same process with 40 where they
    // expect 32.
    void TearDown() override
    {
        CCMenuItemFont::setFontSize(kDefaultFontSize);
        CCMenuItemFont::setFontName(kDefaultFontName);
        testkit::ScriptSurfaceTest::TearDown();
    }

    // Surface (160, 240) maps to design (80, 120), the middle of the 160 x 240 area. The item
    // spans 60 to 100 across and 100 to 140 up, so the tap lands well inside it.
    void tapItem() { tap(1, 160.0f, 240.0f); }
};

TEST_F(MenuBindingTest, TappedItemPassesExactlyItsTagAndItself)
{
    EXPECT_EQ(0, engine()->executeString(kMenuWithItem));
    // The recorder is registered directly, with no function around it, so an additional argument
    // from the engine would show up in the recorded count.
    EXPECT_EQ(0, engine()->executeString("item:registerScriptTapHandler(record)"));
    tapItem();
    // One tap makes a single call, unlike a layer's touch handler, which is called for both
    // "began" and "ended".
    ASSERT_EQ(1, callCount());
    // The item was pushed before under its own class, which the value keeps.
    EXPECT_EQ((Args{"7", "CCMenuItemImage"}), argsOf(1));
    // rawequal compares without metamethods, so it proves that the handler got the very same
    // userdata the script already holds and not a second wrapper for the same item.
    EXPECT_EQ((Args{"2", "true"}), runChunk("return calls[1].n, rawequal(calls[1][2], item)"));
}

TEST_F(MenuBindingTest, SecondTapHandlerReleasesTheFirstAndUnregisteringSilencesTheItem)
{
    EXPECT_EQ(0, engine()->executeString(kMenuWithItem));
    EXPECT_EQ(0, engine()->executeString("item:registerScriptTapHandler(function() record('first') end)"));
    CCMenuItem* item = global<CCMenuItem>("item");
    // Read before the next registration, which overwrites the id stored in the item.
    const int first = item->getScriptTapHandler();
    EXPECT_EQ(0, engine()->executeString("item:registerScriptTapHandler(function(tag) record('second', tag) end)"));
    // No frame is run before this check, so the first function has to be let go during the
    // registration call itself.
    EXPECT_FALSE(handlerAlive(first));
    tapItem();
    EXPECT_EQ(1, callCount());
    EXPECT_EQ((Args{"second", "7"}), argsOf(1));

    const int second = item->getScriptTapHandler();
    // The second call meets an item without a handler and must be harmless. Afterwards the stored
    // id is 0, which stands for no handler.
    EXPECT_EQ(0, engine()->executeString("item:unregisterScriptTapHandler() item:unregisterScriptTapHandler()"));
    EXPECT_FALSE(handlerAlive(second));
    EXPECT_EQ(0, item->getScriptTapHandler());
    tapItem();
    EXPECT_EQ(1, callCount());
}

// Counts run on through the test: 0 after the tap on the disabled menu, then 1 after it is enabled
// again, so the earlier tap is neither delivered late nor kept.
TEST_F(MenuBindingTest, DisabledMenuTakesNoTapsAndItsPriorityMoves)
{
    EXPECT_EQ(0, engine()->executeString(kMenuWithItem));
    EXPECT_EQ(0, engine()->executeString("item:registerScriptTapHandler(record) menu:setEnabled(false)"));
    tapItem();
    EXPECT_EQ(0, callCount());
    EXPECT_EQ(0, engine()->executeString("menu:setEnabled(true) menu:setHandlerPriority(-200)"));
    tapItem();
    EXPECT_EQ(1, callCount());
    // The priority is read from the dispatcher's own handler, which shows that setHandlerPriority
    // reached the existing registration of a menu already in the running scene.
    EXPECT_EQ(-200, director->getTouchDispatcher()->findHandler(global<CCMenu>("menu"))->getPriority());
}

// Derived from MenuBindingTest, not straight from the surface fixture, so the font reset in
// TearDown runs after every row.
class MenuBindingCaseTest : public MenuBindingTest, public ::testing::WithParamInterface<LuaCase>
{
};

TEST_P(MenuBindingCaseTest, RunsAsTheTableSays)
{
    expectCase(GetParam());
}

// Worked numbers: two 10-high items with the default gap of 5 fill 10 + 5 + 10 = 25, so the first
// is centred at 12.5 - 5 = 7.5 and the second 15 lower at -7.5. Without padding a row is 20 wide,
// which gives -5 and 5. A 40 x 20 item centred on (100, 50) has its rectangle start at 100 - 20 =
// 80 and 50 - 10 = 40. A toggle at index 2 of 3 moves to (2 + 1) mod 3 = 0. The boxed rows 2 and 1
// add up to the three children, as the column layout needs.
const LuaCase kMenuCases[] = {
    fails("add_child_of_a_plain_node", "CCMenu:create():addChild(CCNode:create())", "error in function 'addChild'."),
    returns("add_child_with_defaults",
            "local m = CCMenu:create() local i = CCMenuItemImage:create() m:addChild(i) "
            "local j = CCMenuItemImage:create() m:addChild(j, 3, 9) "
            "return i:getZOrder(), i:getTag(), j:getZOrder(), j:getTag(), m:getChildrenCount()",
            {"0", "-1", "3", "9", "2"}),
    returns("menu_from_an_array_keeps_its_order",
            "local a = CCArray:create() local x, y = CCMenuItemImage:create(), CCMenuItemImage:create() "
            "a:addObject(x) a:addObject(y) local m = CCMenu:createWithArray(a) "
            "return m:getChildrenCount(), rawequal(m:getChildren():objectAtIndex(1), y)",
            {"2", "true"}),
    returns("menu_never_modifies_colour_by_opacity",
            "local m = CCMenu:create() m:setOpacityModifyRGB(true) return m:isOpacityModifyRGB()", {"false"}),
    returns("menu_colour_is_a_copy",
            "local m = CCMenu:create() local c = m:getColor() m:setColor(ccc3(5, 6, 7)) m:setOpacity(128) "
            "return c.g, m:getColor().g, m:getOpacity(), m:isEnabled(), tolua.type(c)",
            {"255", "6", "128", "true", "ccColor3B"}),
    returns("column_alignment_with_padding",
            "local m = CCMenu:create() local a, b = CCMenuItemImage:create(), CCMenuItemImage:create() "
            "a:setContentSize(CCSize(10, 10)) b:setContentSize(CCSize(10, 10)) m:addChild(a) m:addChild(b) "
            "m:alignItemsVertically() local y1, y2 = a:getPositionY(), b:getPositionY() "
            "m:alignItemsHorizontallyWithPadding(0) return y1, y2, a:getPositionX(), b:getPositionX()",
            {"7.5", "-7.5", "-5", "5"}),
    returns("rows_given_as_boxed_integers",
            "local m = CCMenu:create() for i = 1, 3 do local it = CCMenuItemImage:create() "
            "it:setContentSize(CCSize(10, 10)) m:addChild(it) end local rows = CCArray:create() "
            "rows:addObject(CCInteger:create(2)) rows:addObject(CCInteger:create(1)) "
            "m:alignItemsInColumnsWithArray(rows) local c = m:getChildren() "
            "return c:objectAtIndex(0):getPositionY() == c:objectAtIndex(1):getPositionY(), "
            "c:objectAtIndex(2):getPositionY() < c:objectAtIndex(0):getPositionY()",
            {"true", "true"}),
    returns("image_item_without_arguments", "return CCMenuItemImage:create()", {"CCMenuItemImage"}),
    fails("image_item_with_a_single_file", "CCMenuItemImage:create('normal.png')", "error in function 'create'."),
    returns("sprite_item_of_two_nodes_or_a_nil_third",
            "local a = CCMenuItemSprite:create(CCNode:create(), CCNode:create()) "
            "local b = CCMenuItemSprite:create(CCNode:create(), CCNode:create(), nil) "
            "return a, a:getDisabledImage(), b:getDisabledImage(), b:getNormalImage() ~= nil",
            {"CCMenuItemSprite", "nil", "nil", "true"}),
    returns("item_rect_in_the_parent",
            "local i = CCMenuItemImage:create() i:setContentSize(CCSize(40, 20)) i:setPosition(100, 50) "
            "local r = i:rect() return r.origin.x, r.origin.y, r.size.width, r.size.height, tolua.type(r)",
            {"80", "40", "40", "20", "CCRect"}),
    returns("activate_of_a_disabled_item_calls_nothing",
            "local i = CCMenuItemImage:create() i:registerScriptTapHandler(record) i:setEnabled(false) i:activate() "
            "i:setEnabled(true) i:activate() return #calls, calls[1][1], i:isEnabled(), i:isSelected()",
            {"1", "-1", "true", "false"}),
    fails("tap_handler_must_be_a_function", "CCMenuItemImage:create():registerScriptTapHandler('record')",
          "error in function 'registerScriptTapHandler'."),
    fails("tap_handler_on_nil", "CCMenuItem.registerScriptTapHandler(nil, record)",
          "invalid 'self' in function 'registerScriptTapHandler'"),
    returns("font_size_applies_to_later_items",
            "local old = CCMenuItemFont:create('old') CCMenuItemFont:setFontSize(40) "
            "local new = CCMenuItemFont:create('new') return old:fontSizeObj(), new:fontSizeObj(), "
            "CCMenuItemFont:fontSize()",
            {"32", "40", "40"}),
    returns("font_name_applies_to_later_items",
            "local old = CCMenuItemFont:create('old') CCMenuItemFont:setFontName('DejaVu Sans') "
            "local new = CCMenuItemFont:create('new') new:setFontSizeObj(12) "
            "return old:fontNameObj(), new:fontNameObj(), CCMenuItemFont:fontName(), new:fontSizeObj()",
            {"Marker Felt", "DejaVu Sans", "DejaVu Sans", "12"}),
    fails("empty_font_item_text", "CCMenuItemFont:create('')",
          "ASSERT FAILED ON LUA EXECUTE: Value length must be greater than 0"),
    returns("toggle_wraps_from_the_last_sub_item",
            "local t = CCMenuItemToggle:create(CCMenuItemImage:create()) t:addSubItem(CCMenuItemImage:create()) "
            "t:addSubItem(CCMenuItemImage:create()) t:setSelectedIndex(2) t:activate() "
            "return t:getSelectedIndex(), t:getSubItems():count(), rawequal(t:selectedItem(), t:getSubItems():objectAtIndex(0))",
            {"0", "3", "true"}),
    returns("disabled_toggle_keeps_its_index",
            "local t = CCMenuItemToggle:create(CCMenuItemImage:create()) t:addSubItem(CCMenuItemImage:create()) "
            "t:addSubItem(CCMenuItemImage:create()) t:setSelectedIndex(2) t:setEnabled(false) t:activate() "
            "return t:getSelectedIndex(), t:selectedItem():isEnabled()",
            {"2", "false"}),
    fails("toggle_refuses_a_plain_node", "CCMenuItemToggle:create(CCMenuItemImage:create()):addSubItem(CCNode:create())",
          "error in function 'addSubItem'."),
    returns("disabled_colour_is_live",
            "local i = CCMenuItemLabel:create(CCNode:create()) local c = i:getDisabledColor() "
            "i:setDisabledColor(ccc3(10, 20, 30)) return c.r, c.g, c.b, tolua.type(c)",
            {"10", "20", "30", "const ccColor3B"}),
    returns("label_item_colour_is_a_copy",
            "local i = CCMenuItemLabel:create(CCNode:create()) local c = i:getColor() i:setColor(ccc3(1, 2, 3)) "
            "return c.r, i:getColor().r, tolua.type(i:getLabel())",
            {"255", "1", "CCNode"}),
};
// These rows build their nodes on their own and mostly call activate or the getters directly, so
// they need no injected tap.
INSTANTIATE_TEST_SUITE_P(Menus, MenuBindingCaseTest, ::testing::ValuesIn(kMenuCases), testkit::luaCaseName);

} // namespace
