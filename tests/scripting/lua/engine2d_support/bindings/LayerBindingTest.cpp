// Layers, scenes and transitions as scripts see them: the three handler registrations with
// input injected on the headless surface, the colour and gradient layers, the multiplex and
// every transition run by the director.

#include "ScriptSceneTest.h"

#include "keypad_dispatcher/CCKeypadDispatcher.h"
#include "layers_scenes_transitions_nodes/CCLayerColor.h"
#include "layers_scenes_transitions_nodes/CCLayerMultiplex.h"
#include "layers_scenes_transitions_nodes/CCTransitionFade.h"
#include "layers_scenes_transitions_nodes/CCTransitionSceneOriented.h"
#include "platform/linux/AccelerometerDispatcher.h"
#include "script_support/CCScriptSupport.h"
#include "touch_dispatcher/CCStandardTouchHandler.h"
#include "touch_dispatcher/CCTargetedTouchHandler.h"
#include "touch_dispatcher/CCTouchDispatcher.h"

using namespace engine2d;
using testkit::Args;
using testkit::LuaCase;
using testkit::fails;
using testkit::returns;

namespace {

// Put on the target scene of each running transition. After the run it tells that scene from the
// one that was on screen before, which a check of the class alone would not.
const int kShownTag = 77;

// The orientation and the colour that transitions keep to themselves.
struct OrientationPeek : CCTransitionSceneOriented
{
    // Naming the member through the derived struct satisfies the access rule for a protected
    // member, while the resulting pointer to member still belongs to the base class. It therefore
    // applies to a plain CCTransitionSceneOriented, and the object needs no cast to a type it does
    // not have. The transition must not be null.
    static tOrientation of(CCTransitionSceneOriented* transition)
    {
        return transition->*(&OrientationPeek::m_eOrientation);
    }
};

// The same access through a derived struct as in OrientationPeek. The colour comes back by value,
// so it stays usable after the transition is gone.
struct FadeColourPeek : CCTransitionFade
{
    static ccColor4B of(CCTransitionFade* transition) { return transition->*(&FadeColourPeek::m_tColor); }
};

// One body serves the three tables of this file. A new table needs its own INSTANTIATE line with a
// prefix not yet used for this suite, and without that line its rows are compiled but do not run.
class LayerBindingCaseTest : public testkit::ScriptSurfaceTest, public ::testing::WithParamInterface<LuaCase>
{
};

// Results are compared as text: numbers and booleans in their printed form, and an engine object
// as the name of the type it was pushed under. That is why the tables list strings such as
// "CCLayerRGBA" for a returned layer.
TEST_P(LayerBindingCaseTest, RunsAsTheTableSays)
{
    expectCase(GetParam());
}

// Argument numbers in the messages count self as #1. In registerScriptTouchHandler(record, true,
// 1, false, 0) the function is #2, the multi-touch flag #3, the priority #4 and the swallow flag
// #5, so the trailing 0 is the refused #6. In the row of switches, touch mode and priority are set
// but touches are not, so isTouchEnabled stays false: neither setting turns them on. Unregistering
// on a fresh layer covers the path where no entry exists.
const LuaCase kHandlerCases[] = {
    fails("touch_handler_nil", "CCLayer:create():registerScriptTouchHandler(nil)",
          "error in function 'registerScriptTouchHandler'."),
    fails("touch_handler_string", "CCLayer:create():registerScriptTouchHandler('record')",
          "error in function 'registerScriptTouchHandler'."),
    fails("touch_handler_absent", "CCLayer:create():registerScriptTouchHandler()",
          "error in function 'registerScriptTouchHandler'."),
    fails("touch_priority_not_a_number", "CCLayer:create():registerScriptTouchHandler(record, true, 'high')",
          "error in function 'registerScriptTouchHandler'."),
    fails("touch_one_argument_too_many", "CCLayer:create():registerScriptTouchHandler(record, true, 1, false, 0)",
          "argument #6 is 'number'; '[no object]' expected."),
    fails("keypad_handler_not_a_function", "CCLayer:create():registerScriptKeypadHandler(1)",
          "error in function 'registerScriptKeypadHandler'."),
    fails("accelerate_handler_nil", "CCLayer:create():registerScriptAccelerateHandler(nil)",
          "error in function 'registerScriptAccelerateHandler'."),
    returns("unregister_without_entries_does_nothing",
            "local l = CCLayer:create() l:unregisterScriptTouchHandler() l:unregisterScriptKeypadHandler() "
            "l:unregisterScriptAccelerateHandler() return true",
            {"true"}),
    returns("switches_and_touch_settings",
            "local l = CCLayer:create() l:setKeypadEnabled(true) l:setAccelerometerEnabled(true) "
            "l:setTouchMode(kCCTouchesOneByOne) l:setTouchPriority(-3) "
            "return l:isKeypadEnabled(), l:isAccelerometerEnabled(), l:isTouchEnabled(), l:getTouchMode(), "
            "l:getTouchPriority()",
            {"true", "true", "false", "1", "-3"}),
    fails("nil_self", "CCLayer.setTouchEnabled(nil, true)", "invalid 'self' in function 'setTouchEnabled'"),
};
// The name generator takes the test name from the row, so row names must be unique within a table
// and hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Handlers, LayerBindingCaseTest, ::testing::ValuesIn(kHandlerCases), testkit::luaCaseName);

// Several rows read a colour first and change it afterwards, which tells a live reference from a
// copy: CCLayerRGBA shows the new 1, 2, 3 through the old value, typed const ccColor3B, while
// CCLayerColor and the gradient keep the old one. Opacity is cut to a byte, so 300 reads back as
// 300 - 256 = 44. A layer from new belongs to the script and needs delete, whereas one made by
// calling the class table is left to the collector. Multiplex indices start at 0, so switchTo(1)
// on a single layer is already out of range.
const LuaCase kColourLayerCases[] = {
    returns("rgba_colour_is_live",
            "local l = CCLayerRGBA:create() local c = l:getColor() l:setColor(ccc3(1, 2, 3)) "
            "return c.r, c.g, c.b, tolua.type(c)",
            {"1", "2", "3", "const ccColor3B"}),
    returns("colour_layer_colour_is_a_copy",
            "local l = CCLayerColor:create(ccc4(9, 9, 9, 255)) local c = l:getColor() l:setColor(ccc3(1, 2, 3)) "
            "return c.r, l:getColor().r, tolua.type(c)",
            {"9", "1", "ccColor3B"}),
    returns("rgba_layers_are_pushed_plainly",
            "return CCLayerRGBA:create(), CCLayerRGBA:create().__CCRGBAProtocol__", {"CCLayerRGBA", "CCRGBAProtocol"}),
    returns("class_table_call_makes_a_collected_layer",
            "local l = CCLayerRGBA() local ok = l:init() l = nil collectgarbage() return ok", {"true"}),
    returns("new_layer_is_deleted_by_script",
            "local l = CCLayerRGBA:new() local ok = l:init() l:setOpacity(300) local o = l:getOpacity() l:delete() "
            "return ok, o",
            {"true", "44"}),
    returns("colour_layer_sizes_and_blend",
            "local l = CCLayerColor:create(ccc4(0, 0, 0, 255), 100, 50) l:changeWidthAndHeight(30, 40) "
            "l:setBlendFunc(ccBlendFunc()) local b = l:getBlendFunc() return b.src, b.dst, tolua.type(b)",
            {"0", "0", "ccBlendFunc"}),
    fails("colour_and_one_number", "CCLayerColor:create(ccc4(0, 0, 0, 255), 100)", "error in function 'create'."),
    fails("colour_layer_nil_size", "CCLayerColor:create(ccc4(0, 0, 0, 255)):setContentSize(nil)",
          "argument #2 is 'nil'; 'value' expected."),
    returns("gradient_forms",
            "return CCLayerGradient:create(), CCLayerGradient:create(ccc4(1, 2, 3, 4), ccc4(5, 6, 7, 8)), "
            "CCLayerGradient:create(ccc4(1, 2, 3, 4), ccc4(5, 6, 7, 8), ccp(1, 0))",
            {"CCLayerGradient", "CCLayerGradient", "CCLayerGradient"}),
    returns("gradient_without_arguments_is_opaque_black",
            "local g = CCLayerGradient:create() local s, e = g:getStartColor(), g:getEndColor() "
            "return s.r, e.r, g:getStartOpacity(), g:getEndOpacity()",
            {"0", "0", "255", "255"}),
    returns("gradient_of_two_colours_points_down",
            "local g = CCLayerGradient:create(ccc4(1, 2, 3, 4), ccc4(5, 6, 7, 8)) local v = g:getVector() "
            "return v.x, v.y, g:getStartOpacity(), g:getEndColor().b, g:isCompressedInterpolation()",
            {"0", "-1", "4", "7", "true"}),
    returns("gradient_colours_are_copies",
            "local g = CCLayerGradient:create() local c = g:getStartColor() g:setStartColor(ccc3(4, 5, 6)) "
            "g:setEndOpacity(9) g:setVector(ccp(1, 1)) return c.r, g:getStartColor().r, g:getEndOpacity(), "
            "g:getVector().x",
            {"0", "4", "9", "1"}),
    fails("gradient_of_one_colour", "CCLayerGradient:create(ccc4(1, 2, 3, 4))", "error in function 'create'."),
    fails("multiplex_without_a_list_takes_no_layer", "CCLayerMultiplex:create():addLayer(CCLayer:create())",
          "ASSERT FAILED ON LUA EXECUTE: "),
    fails("multiplex_switch_beyond_its_layers",
          "CCLayerMultiplex:createWithLayer(CCLayer:create()):switchTo(1)",
          "ASSERT FAILED ON LUA EXECUTE: Invalid index in MultiplexLayer switchTo message"),
    returns("scene_create", "return CCScene:create()", {"CCScene"}),
};
INSTANTIATE_TEST_SUITE_P(ColourLayers, LayerBindingCaseTest, ::testing::ValuesIn(kColourLayerCases),
                         testkit::luaCaseName);

// For create the class table is argument #1, so the duration is #2, the scene #3 and the fade
// colour #4. Leaving the colour out picks the shorter form, but an explicit nil still counts as an
// argument and is refused. The global scene is the one already running, which a transition will
// not accept as its target. The last row reads t.finish as nil, which shows that the function is
// not offered to scripts.
const LuaCase kTransitionCases[] = {
    fails("fade_with_an_explicit_nil_colour", "CCTransitionFade:create(1, CCScene:create(), nil)",
          "error in function 'create'.\n     argument #4 is 'nil'; 'value' expected."),
    fails("fade_with_a_colour_of_another_type", "CCTransitionFade:create(1, CCScene:create(), ccc4(1, 2, 3, 4))",
          "argument #4 is 'ccColor4B'; 'const ccColor3B' expected."),
    fails("page_turn_without_its_flag", "CCTransitionPageTurn:create(1, CCScene:create())",
          "error in function 'create'."),
    fails("oriented_without_an_orientation", "CCTransitionSceneOriented:create(1, CCScene:create())",
          "error in function 'create'."),
    fails("without_a_scene", "CCTransitionCrossFade:create(1, nil)",
          "ASSERT FAILED ON LUA EXECUTE: Argument scene must be non-nil"),
    fails("with_the_running_scene", "CCTransitionMoveInL:create(1, scene)",
          "ASSERT FAILED ON LUA EXECUTE: Incoming scene must be different from the outgoing scene"),
    returns("radial_pair_acts_as_one_function", "return CCTransitionProgressRadialCW:create(1, CCScene:create())",
            {"CCTransitionProgressRadialCW"}),
    fails("radial_pair_refuses_as_one_function", "CCTransitionProgressRadialCCW:create(1, CCScene:create(), 2)",
          "error in function 'create'."),
    returns("page_turn_action_is_an_interval",
            "return CCTransitionPageTurn:create(1, CCScene:create(), true):actionWithSize(CCSize(4, 3))",
            {"CCActionInterval"}),
    returns("transitions_offer_scene_and_node_functions_only",
            "local t = CCTransitionFade:create(1, CCScene:create()) t:setTag(5) "
            "return t:getTag(), t.finish", {"5", "nil"}),
};
INSTANTIATE_TEST_SUITE_P(Transitions, LayerBindingCaseTest, ::testing::ValuesIn(kTransitionCases),
                         testkit::luaCaseName);

// ---- Handlers with input ------------------------------------------------------------------

class LayerInputTest : public testkit::ScriptSurfaceTest
{
protected:
    // The running layer a script made with that registration, touches on.
    CCLayer* touchLayer(const std::string& registration)
    {
        // The registration text is pasted behind "layer:", so it must be a single method call on
        // the layer. It runs before touches are switched on and before the layer joins the running
        // scene, so the script entry already exists when the layer is added to the touch
        // dispatcher. A result of 0 means that the chunk ran without error.
        EXPECT_EQ(0, engine()->executeString(("layer = CCLayer:create() layer:" + registration
                                              + " layer:setTouchEnabled(true) scene:addChild(layer)").c_str()));
        return global<CCLayer>("layer");
    }

    // Returned as the base type, so that a test can use dynamic_cast to see whether the layer was
    // added as a targeted or a standard delegate. A cast of null gives null, so one ASSERT_NE
    // covers both a missing handler and one of the wrong kind.
    CCTouchHandler* handlerOf(CCLayer* layer) { return director->getTouchDispatcher()->findHandler(layer); }
};

// The defaults are checked in two places, the script entry on the layer and the handler held by
// the dispatcher, because the second is built from the first and could differ from it.
TEST_F(LayerInputTest, FunctionAloneIsOneTouchAtPriorityZeroWithoutSwallowing)
{
    // The function returns true to claim the touch. A targeted delegate that does not claim a
    // touch at "began" gets no further events for it, and the "ended" call expected below would be
    // missing.
    CCLayer* layer =
        touchLayer("registerScriptTouchHandler(function(e, x, y) record(e, x, y) return true end)");
    CCTouchScriptHandlerEntry* entry = layer->getScriptTouchHandlerEntry();
    ASSERT_NE(nullptr, entry);
    EXPECT_FALSE(entry->isMultiTouches());
    EXPECT_EQ(0, entry->getPriority());
    EXPECT_FALSE(entry->getSwallowsTouches());
    auto* handler = dynamic_cast<CCTargetedTouchHandler*>(handlerOf(layer));
    ASSERT_NE(nullptr, handler);
    EXPECT_EQ(0, handler->getPriority());
    EXPECT_FALSE(handler->isSwallowsTouches());

    // The tap is given in surface pixels with y running down, while the script gets design units
    // with y running up. With a surface of 320 x 480 and a design area of 160 x 240, x becomes 100
    // / 2 = 50 and y becomes 240 - 300 / 2 = 90.
    tap(1, 100.0f, 300.0f);
    ASSERT_EQ(2, callCount());
    // Adding 0.5 before math.floor rounds to the nearest whole number, so a small float error from
    // the scaling cannot change the text that is compared.
    EXPECT_EQ((Args{"began", "50", "90"}),
              runChunk("local c = calls[1] return c[1], math.floor(c[2] + 0.5), math.floor(c[3] + 0.5)"));
    EXPECT_EQ(Args{"3"}, runChunk("return calls[1].n"));
    EXPECT_EQ(Args{"ended"}, runChunk("return calls[2][1]"));
}

// The priority given by the script and the one the dispatcher uses are different for multi-touch:
// the entry keeps 5, while the standard delegate is added at 0. Scripts can read the 5 back, but
// it does not order the layer among standard delegates.
TEST_F(LayerInputTest, MultiTouchAtPriorityFiveIsAStandardDelegateAtZero)
{
    CCLayer* layer = touchLayer("registerScriptTouchHandler(record, true, 5)");
    EXPECT_TRUE(layer->getScriptTouchHandlerEntry()->isMultiTouches());
    EXPECT_EQ(5, layer->getScriptTouchHandlerEntry()->getPriority());
    // The kind of handler shows that the multi-touch flag reached the dispatcher and not just the
    // entry.
    auto* handler = dynamic_cast<CCStandardTouchHandler*>(handlerOf(layer));
    ASSERT_NE(nullptr, handler);
    EXPECT_EQ(0, handler->getPriority());

    tap(1, 100.0f, 300.0f);
    ASSERT_EQ(2, callCount());
    // A multi-touch handler gets the phase and a single table for the touches, in contrast to the
    // separate x and y of the one-touch form.
    EXPECT_EQ((Args{"began", "table"}), argsOf(1));
}

TEST_F(LayerInputTest, SecondTouchHandlerReplacesAndReleasesTheFirst)
{
    CCLayer* layer = touchLayer("registerScriptTouchHandler(function(e) record('first', e) return true end)");
    // The id has to be read before the second registration, since the layer then holds a new entry
    // and the old id can no longer be asked for.
    const int first = layer->getScriptTouchHandlerEntry()->getHandler();
    EXPECT_EQ(0, engine()->executeString(
                     "layer:registerScriptTouchHandler(function(e) record('second', e) return true end)"));
    // Objects left in the autorelease pool live until the main loop drains it. The frame gives
    // that a chance to happen before the first id is looked up, so an entry held by the pool alone
    // does not count as alive.
    frame();
    EXPECT_FALSE(handlerAlive(first));
    EXPECT_TRUE(handlerAlive(layer->getScriptTouchHandlerEntry()->getHandler()));

    tap(1, 100.0f, 300.0f);
    // Each function records its own label in front of the phase, so the list shows who was called
    // as well as what arrived. A first handler still attached would show up as a "first" entry or
    // raise the count above 2.
    EXPECT_EQ((std::vector<Args>{{"second", "began"}, {"second", "ended"}}),
              (std::vector<Args>{argsOf(1), argsOf(2)}));
    EXPECT_EQ(2, callCount());
}

TEST_F(LayerInputTest, KeypadAndAccelerometerHandlersReceiveTheirEvents)
{
    // Both inputs are switched on before addChild, so the layer takes them up as it enters the
    // running scene. The accelerometer function passes on its varargs unchanged, which makes the
    // recorded list show exactly what the engine handed over.
    EXPECT_EQ(0, engine()->executeString(
                     "layer = CCLayer:create() layer:registerScriptKeypadHandler(function(k) record('key', k) end) "
                     "layer:registerScriptAccelerateHandler(function(...) record('tilt', ...) end) "
                     "layer:setKeypadEnabled(true) layer:setAccelerometerEnabled(true) scene:addChild(layer)"));
    director->getKeypadDispatcher()->dispatchKeypadMSG(kTypeBackClicked);
    director->getKeypadDispatcher()->dispatchKeypadMSG(kTypeMenuClicked);
    // 0.5 and -0.25 have exact binary forms, so they print without rounding noise, and Lua prints
    // the whole numbers 1.0 and 3.0 as "1" and "3". Values such as 0.1 could make the text
    // comparison depend on float precision.
    CCAcceleration sample;
    sample.x = 0.5;
    sample.y = -0.25;
    sample.z = 1.0;
    sample.timestamp = 3.0;
    AccelerometerDispatcher::sharedAccelerometerDispather()->didAccelerate(sample);

    ASSERT_EQ(3, callCount());
    EXPECT_EQ((Args{"key", "backClicked"}), argsOf(1));
    EXPECT_EQ((Args{"key", "menuClicked"}), argsOf(2));
    EXPECT_EQ((Args{"tilt", "0.5", "-0.25", "1", "3"}), argsOf(3));

    // The keypad stays enabled on the layer and just the function is removed. The count staying at
    // 3 shows that a key press then reaches no script.
    EXPECT_EQ(0, engine()->executeString("layer:unregisterScriptKeypadHandler()"));
    director->getKeypadDispatcher()->dispatchKeypadMSG(kTypeBackClicked);
    EXPECT_EQ(3, callCount());
}

// ---- Sizes and layer lists ----------------------------------------------------------------

class LayerShapeTest : public testkit::ScriptSurfaceTest
{
};

TEST_F(LayerShapeTest, ColourLayerFormsTakeTheWindowOrTheGivenSize)
{
    // Neither layer gets a parent, so nothing but the autorelease pool would hold it. The retain
    // in the script keeps both alive for the C++ pointers and is paired with the two release calls
    // at the end of the test.
    EXPECT_EQ(0, engine()->executeString("whole = CCLayerColor:create(ccc4(1, 2, 3, 4)) whole:retain() "
                                         "part = CCLayerColor:create(ccc4(1, 2, 3, 4), 100, 50) part:retain()"));
    CCLayerColor* whole = global<CCLayerColor>("whole");
    CCLayerColor* part = global<CCLayerColor>("part");
    EXPECT_TRUE(director->getWinSize().equals(whole->getContentSize()));
    // The fixed size guards the comparison above it, which would also hold if the window size and
    // the layer were wrong in the same way.
    EXPECT_TRUE(CCSize(160, 240).equals(whole->getContentSize()));
    EXPECT_TRUE(CCSize(100, 50).equals(part->getContentSize()));
    // changeHeight replaces the height alone: 7 x 8 becomes 7 x 9, and the 100 x 50 from creation
    // is gone.
    EXPECT_EQ(0, engine()->executeString("part:setContentSize(CCSize(7, 8)) part:changeHeight(9)"));
    EXPECT_TRUE(CCSize(7, 9).equals(part->getContentSize()));
    whole->release();
    part->release();
}

TEST_F(LayerShapeTest, MultiplexFormsShowTheirFirstLayerAndSwitch)
{
    // b is listed in both multiplexes, one over a and b and two over b and c. A multiplex has just
    // its shown layer as a child, so at first one holds a and two holds b, and b has a single
    // parent.
    EXPECT_EQ(0, engine()->executeString(
                     "a, b, c = CCLayer:create(), CCLayer:create(), CCLayer:create() "
                     "one = CCLayerMultiplex:createWithLayer(a) one:addLayer(b) scene:addChild(one) "
                     "list = CCArray:create() list:addObject(b) list:addObject(c) "
                     "two = CCLayerMultiplex:createWithArray(list) scene:addChild(two)"));
    CCLayerMultiplex* one = global<CCLayerMultiplex>("one");
    CCLayerMultiplex* two = global<CCLayerMultiplex>("two");
    CCLayer* a = global<CCLayer>("a");
    CCLayer* b = global<CCLayer>("b");
    CCLayer* c = global<CCLayer>("c");
    EXPECT_EQ(one, a->getParent());
    EXPECT_EQ(two, b->getParent());

    // The order is essential. Two must move on to c first, which takes b off it, because a node
    // can have one parent at a time and one is about to add b as its own child.
    EXPECT_EQ(0, engine()->executeString("two:switchTo(1) one:switchToAndReleaseMe(1)"));
    EXPECT_EQ(two, c->getParent());
    EXPECT_EQ(one, b->getParent());
    // The layer a can still be read here because no frame has run since it was created, so the
    // autorelease pool has not yet been drained. A frame call placed before this line could leave
    // the pointer dangling.
    EXPECT_EQ(nullptr, a->getParent());
    EXPECT_EQ(1u, one->getChildrenCount());
    // The slot of the released layer stays, empty.
    runChunk("one:switchTo(0)");
    // Index 0 lies inside the list, yet it is refused with the same message as an index past the
    // end.
    EXPECT_EQ(1u, linesContaining("ASSERT FAILED ON LUA EXECUTE: Invalid index in MultiplexLayer switchTo message").size());
}

// ---- Transitions run by the director ------------------------------------------------------

struct TransitionRow
{
    // Used twice: as the class called in the script and as the type name expected for the returned
    // object.
    const char* name;
    // Pasted directly after the scene argument, so it is either empty, to use the short form, or
    // starts with a comma.
    const char* extraArguments;
};

// A class appears twice where both forms of its create call should be run. CCTransitionPageTurn
// has no row without an argument, since its direction flag is required. The constants are Lua
// names that the script resolves.
const TransitionRow kRunningTransitions[] = {
    {"CCTransitionRotoZoom", ""},
    {"CCTransitionJumpZoom", ""},
    {"CCTransitionMoveInL", ""},
    {"CCTransitionMoveInR", ""},
    {"CCTransitionMoveInT", ""},
    {"CCTransitionMoveInB", ""},
    {"CCTransitionSlideInL", ""},
    {"CCTransitionSlideInR", ""},
    {"CCTransitionSlideInB", ""},
    {"CCTransitionSlideInT", ""},
    {"CCTransitionShrinkGrow", ""},
    {"CCTransitionFlipX", ""},
    {"CCTransitionFlipY", ", kCCTransitionOrientationDownOver"},
    {"CCTransitionFlipAngular", ""},
    {"CCTransitionZoomFlipX", ", kCCTransitionOrientationLeftOver"},
    {"CCTransitionZoomFlipY", ""},
    {"CCTransitionZoomFlipAngular", ""},
    {"CCTransitionFade", ""},
    {"CCTransitionFade", ", ccc3(255, 0, 0)"},
    {"CCTransitionCrossFade", ""},
    {"CCTransitionTurnOffTiles", ""},
    {"CCTransitionSplitCols", ""},
    {"CCTransitionSplitRows", ""},
    {"CCTransitionFadeTR", ""},
    {"CCTransitionFadeBL", ""},
    {"CCTransitionFadeUp", ""},
    {"CCTransitionFadeDown", ""},
    {"CCTransitionProgressRadialCCW", ""},
    {"CCTransitionProgressRadialCW", ""},
    {"CCTransitionPageTurn", ", false"},
    {"CCTransitionPageTurn", ", true"},
    {"CCTransitionProgressHorizontal", ""},
    {"CCTransitionProgressVertical", ""},
    {"CCTransitionProgressInOut", ""},
    {"CCTransitionProgressOutIn", ""},
};

// The index keeps names unique, because CCTransitionFade and CCTransitionPageTurn each have two
// rows and test names may not repeat. The first row becomes CCTransitionRotoZoom_0.
std::string transitionRowName(const ::testing::TestParamInfo<TransitionRow>& info)
{
    return std::string(info.param.name) + "_" + std::to_string(info.index);
}

class TransitionRunTest : public testkit::ScriptSurfaceTest, public ::testing::WithParamInterface<TransitionRow>
{
};

TEST_P(TransitionRunTest, CreatedByAScriptRunsToItsScene)
{
    const TransitionRow& row = GetParam();
    // The target scene is tagged before the transition takes it. replaceScene merely queues the
    // transition, which becomes the running scene in the frame that follows.
    const Args made = runChunk("local s = CCScene:create() s:setTag(" + std::to_string(kShownTag) + ") t = "
                               + row.name + ":create(0.25, s" + row.extraArguments + ") director:replaceScene(t) return t");
    EXPECT_EQ(Args{row.name}, made);
    frame();
    EXPECT_NE(nullptr, dynamic_cast<CCTransitionScene*>(director->getRunningScene()));
    // At a sixtieth of a second per frame, the 0.25 seconds take about 15 frames, so 60 leaves
    // ample room. The limit makes a transition that does not finish fail at the checks below, not
    // hang the run.
    const int kFrameLimit = 60;
    for (int i = 0; i < kFrameLimit && dynamic_cast<CCTransitionScene*>(director->getRunningScene()); ++i)
    {
        frame();
    }
    CCScene* shown = director->getRunningScene();
    ASSERT_NE(nullptr, shown);
    EXPECT_EQ(nullptr, dynamic_cast<CCTransitionScene*>(shown));
    EXPECT_EQ(kShownTag, shown->getTag());
    // Transitions switch touch dispatching off while they run. If one ended without switching it
    // back on, the scene would be shown but would not react to touches.
    EXPECT_TRUE(director->getTouchDispatcher()->isDispatchEvents());
}

INSTANTIATE_TEST_SUITE_P(Every, TransitionRunTest, ::testing::ValuesIn(kRunningTransitions), transitionRowName);

class TransitionFormTest : public testkit::ScriptSurfaceTest
{
};

TEST_F(TransitionFormTest, FlipOrientationsDefaultPerAxis)
{
    // Each row gives the orientation expected when the script leaves it out: right over for the
    // horizontal and angular flips, up over for the vertical ones.
    const struct
    {
        const char* name;
        tOrientation expected;
    } rows[] = {
        {"CCTransitionFlipX", kCCTransitionOrientationRightOver},
        {"CCTransitionFlipAngular", kCCTransitionOrientationRightOver},
        {"CCTransitionZoomFlipX", kCCTransitionOrientationRightOver},
        {"CCTransitionZoomFlipAngular", kCCTransitionOrientationRightOver},
        {"CCTransitionFlipY", kCCTransitionOrientationUpOver},
        {"CCTransitionZoomFlipY", kCCTransitionOrientationUpOver},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The second object gets the opposite orientation as 1 - expected, which works because the
        // enumerators take just the values 0 and 1. For a default of 1 the script passes 1 - 1 =
        // 0, so a binding that ignored the argument would be caught.
        EXPECT_EQ(0, engine()->executeString(
                         (std::string("plain = ") + row.name + ":create(1, CCScene:create()) given = " + row.name
                          + ":create(1, CCScene:create(), 1 - " + std::to_string(static_cast<int>(row.expected)) + ")")
                             .c_str()));
        EXPECT_EQ(row.expected, OrientationPeek::of(global<CCTransitionSceneOriented>("plain")));
        EXPECT_EQ(1 - row.expected, OrientationPeek::of(global<CCTransitionSceneOriented>("given")));
    }
    // A fractional orientation is cut, not rounded: 1.9 becomes 1, where rounding would give 2.
    EXPECT_EQ(0, engine()->executeString("oriented = CCTransitionSceneOriented:create(1, CCScene:create(), 1.9)"));
    EXPECT_EQ(1, OrientationPeek::of(global<CCTransitionSceneOriented>("oriented")));
}

TEST_F(TransitionFormTest, FadeGoesThroughBlackUnlessGivenAColour)
{
    EXPECT_EQ(0, engine()->executeString("black = CCTransitionFade:create(1, CCScene:create()) "
                                         "red = CCTransitionFade:create(1, CCScene:create(), ccc3(255, 0, 0))"));
    const ccColor4B black = FadeColourPeek::of(global<CCTransitionFade>("black"));
    const ccColor4B red = FadeColourPeek::of(global<CCTransitionFade>("red"));
    // The channels are bytes, which the test library would print as characters, so they are
    // widened to int for a readable failure. Alpha is left out of the comparison.
    EXPECT_EQ((std::vector<int>{0, 0, 0}), (std::vector<int>{black.r, black.g, black.b}));
    EXPECT_EQ((std::vector<int>{255, 0, 0}), (std::vector<int>{red.r, red.g, red.b}));
}

// The three bases make transitions that scripts can create; they have no motion of their
// own that would ever hand over to the scene.
TEST_F(TransitionFormTest, BaseClassesAreCreatedUnderTheirOwnNames)
{
    EXPECT_EQ((Args{"CCTransitionScene", "CCTransitionSceneOriented", "CCTransitionProgress"}),
              runChunk("return CCTransitionScene:create(1, CCScene:create()), "
                       "CCTransitionSceneOriented:create(1, CCScene:create(), kCCTransitionOrientationUpOver), "
                       "CCTransitionProgress:create(1, CCScene:create())"));
}

} // namespace
