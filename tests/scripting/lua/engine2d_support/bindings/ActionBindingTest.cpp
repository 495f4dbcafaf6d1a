// The action classes as scripts see them: their forms, the script errors that stand in for
// the engine's refusals, the call-function actions and their handler ids, and every class
// run on a node with the fixed clock until it ends.

#include <string>
#include <vector>

#include "ActionScriptTest.h"
#include "actions/CCCallFunc.h"
#include "tolua_fix.h"

using namespace engine2d;
using testkit::LuaCase;
using testkit::fails;
using testkit::returns;

namespace {

// Script helpers: an array of the arguments, a point array of coordinate pairs, and the
// numbers of objects recorded by id and of stored handler functions.
const char* const kScriptHelpers = R"(
function array(...)
    local a = CCArray:create()
    for _, v in ipairs({...}) do a:addObject(v) end
    return a
end
function points(...)
    local p = CCPointArray:create(0)
    local xy = {...}
    for i = 1, #xy, 2 do p:addControlPoint(CCPoint(xy[i], xy[i + 1])) end
    return p
end
local function size(t) local n = 0 for _ in pairs(t) do n = n + 1 end return n end
function recorded() return size(test_registry.toluafix_refid_ptr_mapping) end
function handlers() return size(test_registry.toluafix_refid_function_mapping) end
)";

// Every test here builds on this fixture, which adds the registry and the Lua helper functions to
// each test's fresh set-up. The table tests hand it script text and compare the results as
// strings, while the single tests mix script chunks with stepped frames and direct reads of the
// C++ node.
class ActionBindingTest : public testkit::ActionScriptTest
{
protected:
    void SetUp() override
    {
        ActionScriptTest::SetUp();
        // The helpers recorded() and handlers() look up test_registry each time they are called,
        // so the registry has to be exposed before a test chunk calls either of them.
        exposeRegistry();
        // A fatal failure in SetUp keeps gtest from entering the test body, so no case runs
        // without array() and points(). Those are Lua globals because locals would end with this
        // chunk; size() can stay local since the two counters hold it as an upvalue.
        ASSERT_EQ(0, stack()->executeString(kScriptHelpers));
    }
};

// Joins the script fixture to gtest's parameter interface with a LuaCase as the parameter. The
// three tables below are all fed to this one suite.
class ActionCaseTest : public ActionBindingTest, public ::testing::WithParamInterface<LuaCase>
{
};

// One body serves every row of every table instantiated for this suite, so a new case needs only a
// table row.
TEST_P(ActionCaseTest, RunsAsTheTableSays)
{
    expectCase(GetParam());
}

// Expected values are strings, and an object appears as its bound type name, which is how rows
// check the type a script gets. In points(1, 2, 3, 4, 5, 6) the numbers pair up to (1,2), (3,4),
// (5,6), and index 99 yields the last pair. In the reverse row the copy and the array turned in
// place both start with x 2; had reverse() turned p itself, the second turn would have brought
// back 1. Tag 4294967295 has all 32 bits set and reads back as -1.
const LuaCase kFormCases[] = {
    returns("follow_with_only_a_node_has_no_boundary",
            "return CCFollow:create(scene):isBoundarySet(), CCFollow:create(scene, CCRect(0, 0, 9, 9)):isBoundarySet()",
            {"false", "true"}),
    returns("boundary_flag_as_spelt", "local f = CCFollow:create(scene) f:setBoudarySet(true) return f:isBoundarySet()",
            {"true"}),
    returns("speed_reverse_is_typed_interval",
            "local s = CCSpeed:create(CCMoveBy:create(1, CCPoint(1, 0)), 2) return s:reverse(), s:getSpeed()",
            {"CCActionInterval", "2"}),
    returns("interval_create_on_an_instance_makes_a_new_action",
            "local a = CCDelayTime:create(2):reverse() local b = a:create(0.5) "
            "return b, b:getDuration(), a:getDuration(), rawequal(a, b)",
            {"CCActionInterval", "0.5", "2", "false"}),
    fails("interval_create_on_the_class", "CCActionInterval:create(1)", "error in function 'create'."),
    fails("interval_create_with_nil_self", "CCActionInterval.create(nil, 1)", "invalid 'self' in function 'create'"),
    returns("rotate_by_forms_pick_by_count",
            "return CCRotateBy:create(1, 90):getDuration(), CCRotateBy:create(2, 30, 60):getDuration()", {"1", "2"}),
    fails("scale_to_with_four_numbers", "CCScaleTo:create(1, 2, 3, 4)", "argument #5 is 'number'; '[no object]' expected."),
    returns("control_point_past_the_end_is_the_last",
            "local q = points(1, 2, 3, 4, 5, 6):getControlPointAtIndex(99) return q.x, q.y", {"5", "6"}),
    returns("point_array_reverse_copies",
            "local p = points(1, 1, 2, 2) local r = p:reverse() p:reverseInline() "
            "return r:getControlPointAtIndex(0).x, p:getControlPointAtIndex(0).x, r:count()",
            {"2", "2", "2"}),
    returns("sequence_and_spawn_of_an_empty_array_are_nil",
            "return CCSequence:create(CCArray:create()), CCSpawn:create(CCArray:create())", {"nil", "nil"}),
    returns("sequence_of_two_adds_durations",
            "return CCSequence:createWithTwoActions(CCDelayTime:create(1), CCDelayTime:create(2)):getDuration()", {"3"}),
    returns("spawn_of_three_lasts_the_longest",
            "return CCSpawn:create(array(CCDelayTime:create(1), CCDelayTime:create(3), CCDelayTime:create(2))):getDuration()",
            {"3"}),
    returns("instant_reverse_is_a_copy", "local t = CCToggleVisibility:create() local r = t:reverse() return r, rawequal(r, t)",
            {"CCFiniteTimeAction", "false"}),
    returns("speed_follow_targeted_and_point_arrays_are_not_recorded",
            "local inner = CCDelayTime:create(1) local before = recorded() "
            "local a = {CCSpeed:create(inner, 1), CCFollow:create(scene), "
            "CCTargetedAction:create(scene, inner), CCPointArray:create(1)} "
            "local plain = recorded() local d = CCDelayTime:create(1) return plain - before, recorded() - plain",
            {"0", "1"}),
    returns("tag_and_duration_accessors",
            "local a = CCDelayTime:create(1) a:setTag(4294967295) a:setDuration(2) return a:getTag(), a:getDuration(), a:getElapsed()",
            {"-1", "2", "0"}),
    returns("target_before_start_is_nil", "local a = CCDelayTime:create(1) return a:getTarget(), a:getOriginalTarget(), a:isDone()",
            {"nil", "nil", "false"}),
};
// The prefix has to differ between instantiations of one suite, and luaCaseName puts a name in
// place of the row's index, so row names must be unique within a table and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Forms, ActionCaseTest, ::testing::ValuesIn(kFormCases), testkit::luaCaseName);

// Rows that give only this prefix check that an assertion refused the call, without tying the case
// to the wording that follows.
const char* const kAssertFailed = "ASSERT FAILED ON LUA EXECUTE: ";

// Argument numbers in the messages count the class before the colon as #1: in
// CCCallFunc:create(print, 1) the function is #2 and the surplus 1 is #3. The handler row uses
// pcall so that the refused calls do not end its chunk, then compares counts. Its first call
// passes a valid function with one argument too many, so it would show a function stored before
// the whole argument list was checked.
const LuaCase kRefusalCases[] = {
    fails("nil_pair_of_a_sequence", "CCSequence:createWithTwoActions(nil, CCDelayTime:create(1))", kAssertFailed),
    fails("nil_pair_of_a_spawn", "CCSpawn:createWithTwoActions(CCDelayTime:create(1), nil)", kAssertFailed),
    fails("nil_repeat_forever", "CCRepeatForever:create(nil)", kAssertFailed),
    fails("nil_speed", "CCSpeed:create(nil, 1)", kAssertFailed),
    fails("nil_reverse_time", "CCReverseTime:create(nil)", kAssertFailed),
    fails("nil_follow", "CCFollow:create(nil)", kAssertFailed),
    fails("nil_repeat", "CCRepeat:create(nil, 2)", kAssertFailed),
    fails("nil_targeted_action", "CCTargetedAction:create(scene, nil)", kAssertFailed),
    fails("nil_animation", "CCAnimate:create(nil)", "ASSERT FAILED ON LUA EXECUTE: Animate: argument Animation must be non-NULL"),
    fails("sequence_of_a_non_action", "CCSequence:create(array(CCDelayTime:create(1), CCArray:create()))",
          "ASSERT FAILED ON LUA EXECUTE: element type is wrong!"),
    fails("spawn_of_a_non_action", "CCSpawn:create(array(CCString:create('x')))",
          "ASSERT FAILED ON LUA EXECUTE: element type is wrong!"),
    fails("spline_without_points", "CCCardinalSplineTo:create(1, CCPointArray:create(4), 0.5)",
          "ASSERT FAILED ON LUA EXECUTE: Invalid configuration. It must at least have one control point"),
    fails("catmull_rom_without_points", "CCCatmullRomBy:create(1, CCPointArray:create(4))",
          "ASSERT FAILED ON LUA EXECUTE: Invalid configuration. It must at least have one control point"),
    fails("reverse_an_interval_cannot_do", "CCRotateTo:create(1, 90):reverse()",
          "ASSERT FAILED ON LUA EXECUTE: CCIntervalAction: reverse not implemented."),
    fails("amplitude_rate_of_a_plain_interval", "CCDelayTime:create(1):setAmplitudeRate(2)", kAssertFailed),
    fails("call_function_of_nil", "CCCallFunc:create(nil)", "argument #2 is 'nil'; 'value' expected."),
    fails("call_function_of_a_number", "CCCallFuncN:create(1)", "argument #2 is 'number'; '[not function]' expected."),
    fails("call_function_with_an_extra_argument", "CCCallFunc:create(print, 1)",
          "argument #3 is 'number'; '[no object]' expected."),
    returns("refused_call_function_stores_no_handler",
            "local before = handlers() pcall(CCCallFunc.create, CCCallFunc, print, 1) "
            "pcall(CCCallFuncN.create, CCCallFuncN, nil) return handlers() - before",
            {"0"}),
    fails("orbit_radius_without_a_target", "CCOrbitCamera:create(1, 1, 0, 0, 90, 0, 0):sphericalRadius(0, 0, 0)",
          "ASSERT FAILED ON LUA EXECUTE: CCOrbitCamera: the action has no target"),
};
INSTANTIATE_TEST_SUITE_P(Refusals, ActionCaseTest, ::testing::ValuesIn(kRefusalCases), testkit::luaCaseName);

// Insert, replace and remove share this message, so a row using it tells that the index was
// refused, and the row's own call tells by which method.
const char* const kOutside = "ASSERT FAILED ON LUA EXECUTE: CCPointArray: index outside the list";

// Insertion accepts an index from 0 up to and including the count, while replacing and removing
// stop one short of it. With the single point of points(1, 1), inserting at 1 appends and at 2 is
// refused, but replacing or removing at 1 is already refused. Reading is looser: too large an
// index gives the last point, and only an empty array refuses. The copying row changes a's point
// to 5 after the hand-over and still expects 1 in b, so the two arrays must not share points.
const LuaCase kPointArrayCases[] = {
    returns("insert_at_the_count_appends",
            "local p = points(1, 1) p:insertControlPoint(CCPoint(2, 2), 1) p:insertControlPoint(CCPoint(0, 0), 0) "
            "return p:count(), p:getControlPointAtIndex(0).x, p:getControlPointAtIndex(2).x",
            {"3", "0", "2"}),
    returns("insert_into_an_empty_array", "local p = CCPointArray:create(0) p:insertControlPoint(CCPoint(7, 7), 0) return p:count()",
            {"1"}),
    fails("insert_beyond_the_count", "points(1, 1):insertControlPoint(CCPoint(2, 2), 2)", kOutside),
    fails("replace_outside", "points(1, 1):replaceControlPoint(CCPoint(2, 2), 1)", kOutside),
    fails("remove_outside", "points(1, 1):removeControlPointAtIndex(1)", kOutside),
    fails("remove_at_minus_one", "points(1, 1):removeControlPointAtIndex(-1)", kOutside),
    fails("replace_on_an_empty_array", "CCPointArray:create(0):replaceControlPoint(CCPoint(2, 2), 0)", kOutside),
    fails("any_point_of_an_empty_array", "CCPointArray:create(0):getControlPointAtIndex(0)",
          "ASSERT FAILED ON LUA EXECUTE: CCPointArray: the array holds no control points"),
    returns("replace_and_remove_inside",
            "local p = points(1, 1, 2, 2) p:replaceControlPoint(CCPoint(9, 9), 1) p:removeControlPointAtIndex(0) "
            "return p:count(), p:getControlPointAtIndex(0).x",
            {"1", "9"}),
    returns("set_control_points_copies_the_list",
            "local a = points(1, 2) local b = points(8, 8, 9, 9) b:setControlPoints(a:getControlPoints()) "
            "a:replaceControlPoint(CCPoint(5, 5), 0) local p = b:getControlPointAtIndex(0) "
            "return b:count(), p.x, p.y, a:getControlPointAtIndex(0).x",
            {"1", "1", "2", "5"}),
    returns("set_own_control_points", "local a = points(1, 2) a:setControlPoints(a:getControlPoints()) return a:count()", {"1"}),
    fails("set_nil_control_points", "points(1, 2):setControlPoints(nil)",
          "ASSERT FAILED ON LUA EXECUTE: control points should not be NULL"),
    returns("init_with_capacity_empties", "local p = points(1, 1) return p:initWithCapacity(5), p:count()", {"true", "0"}),
    returns("spline_points_accessors",
            "local s = CCCardinalSplineTo:create(1, points(1, 1), 0.5) local p = points(2, 2, 3, 3) s:setPoints(p) "
            "return s:getPoints():count(), CCCatmullRomTo:create(1, p):getDuration()",
            {"2", "1"}),
};
INSTANTIATE_TEST_SUITE_P(PointArrays, ActionCaseTest, ::testing::ValuesIn(kPointArrayCases), testkit::luaCaseName);

// One action run on the node until it ends: what the script sets up first, the action
// expression, and what a chunk run afterwards returns.
struct RunCase
{
    // Becomes part of the gtest name through runCaseName, so it must be unique in the table and
    // use only letters, digits and underscores.
    std::string name;
    // Left empty when the node can start as it is. Anything that the action or the check needs
    // later must be a global, as bezier and other are, because a local ends with its chunk.
    std::string setup;
    // An expression that yields the action, not a statement, since runToEnd takes it as the thing
    // to run.
    std::string action;
    // Unlike the action this is a whole chunk with its own return, evaluated after the action has
    // been stepped.
    std::string check;
    // Holds one string per returned value, in order, and is compared exactly, so the rows use end
    // values that print without rounding noise.
    std::vector<std::string> expected;
};

// Gtest finds this by argument-dependent lookup, so it has to stay in the namespace of RunCase.
// Without it a failing row would be shown as a dump of the object's bytes.
void PrintTo(const RunCase& run, std::ostream* os)
{
    *os << run.name << ": " << run.action;
}

// Passed as the name generator when the suite is instantiated; otherwise the rows would be known
// only by their index.
std::string runCaseName(const ::testing::TestParamInfo<RunCase>& info)
{
    return info.param.name;
}

// Two seconds at sixty frames a second. The longest rows last 0.3 seconds, about eighteen frames,
// so reaching this limit means that an action does not end.
const int kMaxFrames = 120;

// A separate suite is needed because a parameterised suite has a single parameter type, and these
// rows carry a RunCase where ActionCaseTest takes a LuaCase.
class ActionRunTest : public ActionBindingTest, public ::testing::WithParamInterface<RunCase>
{
};

// The order is fixed: the setup prepares globals and the node's state, the action then runs to its
// end, and only then is the node read. A check made earlier would see a value partway through the
// action.
TEST_P(ActionRunTest, RunsToTheEnd)
{
    const RunCase& run = GetParam();
    if (!run.setup.empty())
    {
        // A setup chunk must return nothing. The assertion is fatal because an action run from the
        // wrong starting state would say nothing useful.
        ASSERT_EQ(std::vector<std::string>{}, runChunk(run.setup));
    }
    // A negative result fails the row, while the number of frames used is left open. The check is
    // not fatal, so the next lines still show where the node ended up.
    EXPECT_LE(0, runToEnd(run.action, kMaxFrames));
    EXPECT_EQ(run.expected, runChunk(run.check));
    // A row can return the right values and still have logged a script error on the way, so the
    // log is searched as well.
    EXPECT_EQ(std::vector<std::string>{}, linesContaining("[LUA ERROR]"));
}

// The node starts at x 0, so rows whose action should leave it alone, such as delay_time and
// flip_x_leaves_a_node_alone, expect 0 here.
const char* const kX = "return node:getPositionX()";
const char* const kXY = "return node:getPositionX(), node:getPositionY()";
// The channels start at 255, which is why the row tinting by -10, 0 and -20 expects 245, 255 and
// 235.
const char* const kColour = "local c = node:getColor() return c.r, c.g, c.b";

// Steps and starting states are picked so that a wrong run changes the result. The three moves of
// 1, 2 and 4 add up to 7, and a missing or repeated one gives another sum. Fades to 255 first set
// the opacity to 0, because the node is already opaque. Colour and opacity keep the low byte: 300
// becomes 300 - 256 = 44, -1 becomes 255 and 256 becomes 0. The call_function handler adds 1 plus
// its argument count, so hits is 1 only after a single call without arguments.
const RunCase kRunCases[] = {
    {"sequence_of_one", "", "CCSequence:create(array(CCMoveBy:create(0.2, CCPoint(10, 0))))", kX, {"10"}},
    {"sequence_of_three", "",
     "CCSequence:create(array(CCMoveBy:create(0.1, CCPoint(1, 0)), CCMoveBy:create(0.1, CCPoint(2, 0)), "
     "CCMoveBy:create(0.1, CCPoint(4, 0))))",
     kX, {"7"}},
    {"sequence_of_two", "", "CCSequence:createWithTwoActions(CCMoveBy:create(0.1, CCPoint(1, 0)), CCPlace:create(CCPoint(5, 6)))",
     kXY, {"5", "6"}},
    {"sequence_reversed", "", "CCSequence:createWithTwoActions(CCMoveBy:create(0.1, CCPoint(1, 0)), CCMoveBy:create(0.1, CCPoint(0, 2))):reverse()",
     kXY, {"-1", "-2"}},
    {"spawn_of_two", "", "CCSpawn:create(array(CCMoveBy:create(0.2, CCPoint(3, 0)), CCRotateTo:create(0.1, 45)))",
     "return node:getPositionX(), node:getRotation()", {"3", "45"}},
    {"spawn_pair_reversed", "", "CCSpawn:createWithTwoActions(CCMoveBy:create(0.2, CCPoint(3, 0)), CCDelayTime:create(0.1)):reverse()",
     kX, {"-3"}},
    {"repeat", "", "CCRepeat:create(CCMoveBy:create(0.1, CCPoint(1, 0)), 3)", kX, {"3"}},
    {"repeat_reversed", "", "CCRepeat:create(CCMoveBy:create(0.1, CCPoint(1, 0)), 2):reverse()", kX, {"-2"}},
    {"rotate_to", "", "CCRotateTo:create(0.2, 45)", "return node:getRotation()", {"45"}},
    {"rotate_by_one_angle", "", "CCRotateBy:create(0.2, 90)", "return node:getRotation()", {"90"}},
    {"rotate_by_reversed", "", "CCRotateBy:create(0.2, 90):reverse()", "return node:getRotation()", {"-90"}},
    {"move_to", "", "CCMoveTo:create(0.2, CCPoint(5, 7))", kXY, {"5", "7"}},
    {"move_by_reversed", "", "CCMoveBy:create(0.2, CCPoint(5, 7)):reverse()", kXY, {"-5", "-7"}},
    {"skew_to", "", "CCSkewTo:create(0.2, 10, 20)", "return node:getSkewX(), node:getSkewY()", {"10", "20"}},
    {"skew_by", "", "CCSkewBy:create(0.2, 10, 20):reverse()", "return node:getSkewX(), node:getSkewY()", {"-10", "-20"}},
    {"jump_by", "", "CCJumpBy:create(0.2, CCPoint(10, 0), 5, 2)", kXY, {"10", "0"}},
    {"jump_by_reversed", "", "CCJumpBy:create(0.2, CCPoint(10, 0), 5, 2):reverse()", kXY, {"-10", "0"}},
    {"jump_to", "", "CCJumpTo:create(0.2, CCPoint(3, 4), 5, 1)", kXY, {"3", "4"}},
    {"bezier_by", "bezier = ccBezierConfig() bezier.endPosition = CCPoint(10, 0) bezier.controlPoint_1 = CCPoint(2, 8)",
     "CCBezierBy:create(0.2, bezier):reverse()", kXY, {"-10", "0"}},
    {"bezier_to", "bezier = ccBezierConfig() bezier.endPosition = CCPoint(6, 4) bezier.controlPoint_2 = CCPoint(2, 8)",
     "CCBezierTo:create(0.2, bezier)", kXY, {"6", "4"}},
    {"scale_to_one_scale", "", "CCScaleTo:create(0.2, 2)", "return node:getScaleX(), node:getScaleY()", {"2", "2"}},
    {"scale_to_two_scales", "", "CCScaleTo:create(0.2, 2, 3)", "return node:getScaleX(), node:getScaleY()", {"2", "3"}},
    {"scale_by_one_scale", "", "CCScaleBy:create(0.2, 2)", "return node:getScaleX(), node:getScaleY()", {"2", "2"}},
    {"scale_by_two_scales_reversed", "", "CCScaleBy:create(0.2, 2, 4):reverse()",
     "return node:getScaleX(), node:getScaleY()", {"0.5", "0.25"}},
    {"blink", "", "CCBlink:create(0.2, 3):reverse()", "return node:isVisible()", {"true"}},
    {"fade_in", "node:setOpacity(0)", "CCFadeIn:create(0.2)", "return node:getOpacity()", {"255"}},
    {"fade_out_reversed", "node:setOpacity(0)", "CCFadeOut:create(0.2):reverse()", "return node:getOpacity()", {"255"}},
    {"fade_out", "", "CCFadeOut:create(0.2)", "return node:getOpacity()", {"0"}},
    {"fade_in_reversed", "", "CCFadeIn:create(0.2):reverse()", "return node:getOpacity()", {"0"}},
    {"fade_to_256_passes_0", "", "CCFadeTo:create(0.2, 256)", "return node:getOpacity()", {"0"}},
    {"fade_to", "", "CCFadeTo:create(0.2, 128)", "return node:getOpacity()", {"128"}},
    {"tint_to_keeps_low_bytes", "", "CCTintTo:create(0.2, 300, -1, 30)", kColour, {"44", "255", "30"}},
    {"tint_by_minus_ten", "", "CCTintBy:create(0.2, -10, 0, -20)", kColour, {"245", "255", "235"}},
    {"tint_by_reversed", "node:setColor(ccc3(100, 100, 100))", "CCTintBy:create(0.2, 10, 0, 0):reverse()", kColour,
     {"90", "100", "100"}},
    {"delay_time", "", "CCDelayTime:create(0.2):reverse()", kX, {"0"}},
    {"plain_interval_from_an_instance", "", "CCDelayTime:create(1):reverse():create(0.2)", kX, {"0"}},
    {"reverse_time_plays_backwards_to_the_start", "", "CCReverseTime:create(CCMoveBy:create(0.2, CCPoint(10, 0)))", kX, {"0"}},
    {"reverse_time_reversed", "", "CCReverseTime:create(CCMoveBy:create(0.2, CCPoint(10, 0))):reverse()", kX, {"10"}},
    {"animate_without_frames", "", "CCAnimate:create(CCAnimation:create())", kX, {"0"}},
    {"targeted_action_moves_its_target",
     "other = CCNode:create() scene:addChild(other)",
     "CCTargetedAction:create(other, CCMoveBy:create(0.2, CCPoint(4, 0)))",
     "return node:getPositionX(), other:getPositionX()", {"0", "4"}},
    {"show", "node:setVisible(false)", "CCShow:create()", "return node:isVisible()", {"true"}},
    {"hide_reversed", "node:setVisible(false)", "CCHide:create():reverse()", "return node:isVisible()", {"true"}},
    {"hide", "", "CCHide:create()", "return node:isVisible()", {"false"}},
    {"show_reversed", "", "CCShow:create():reverse()", "return node:isVisible()", {"false"}},
    {"toggle_visibility", "", "CCToggleVisibility:create()", "return node:isVisible()", {"false"}},
    {"flip_x_leaves_a_node_alone", "", "CCFlipX:create(true):reverse()", kX, {"0"}},
    {"flip_y_leaves_a_node_alone", "", "CCFlipY:create(true)", kX, {"0"}},
    {"place", "", "CCPlace:create(CCPoint(3, 9))", kXY, {"3", "9"}},
    {"call_function", "hits = 0", "CCCallFunc:create(function(...) hits = hits + 1 + select('#', ...) end)",
     "return hits", {"1"}},
    {"call_function_with_node", "", "CCCallFuncN:create(function(n) target = n end)",
     "return rawequal(target, node)", {"true"}},
    {"speed", "", "CCSpeed:create(CCMoveBy:create(0.4, CCPoint(8, 0)), 2)", kX, {"8"}},
    {"orbit_camera", "", "CCOrbitCamera:create(0.2, 1, 0, 0, 90, 0, 0)", kX, {"0"}},
    {"orbit_camera_reversed", "", "CCOrbitCamera:create(0.2, 1, 0, 0, 90, 0, 0):reverse()", kX, {"0"}},
    {"cardinal_spline_to", "", "CCCardinalSplineTo:create(0.3, points(0, 0, 4, 4, 8, 0), 0.5)", kXY, {"8", "0"}},
    {"cardinal_spline_by_reversed", "", "CCCardinalSplineBy:create(0.3, points(0, 0, 4, 4, 8, 0), 0.5):reverse()", kXY,
     {"-8", "0"}},
    {"catmull_rom_to", "", "CCCatmullRomTo:create(0.3, points(0, 0, 2, 6))", kXY, {"2", "6"}},
    {"catmull_rom_by", "", "CCCatmullRomBy:create(0.3, points(0, 0, 2, 6))", kXY, {"2", "6"}},
};
INSTANTIATE_TEST_SUITE_P(Actions, ActionRunTest, ::testing::ValuesIn(kRunCases), runCaseName);

// ---- Call-function actions ------------------------------------------------------------------

TEST_F(ActionBindingTest, SequenceCallsItsHandlerAtTheSteppedFrame)
{
    // The first frame starts the action without time passing, so ten frames of delay end in
    // the eleventh; the action manager steps before the node's update, which has then been
    // called ten times.
    ASSERT_EQ(std::vector<std::string>{}, runChunk(
        "frames = 0 calledAt = nil "
        "node:scheduleUpdateWithPriorityLua(function() frames = frames + 1 end, 0) "
        "node:runAction(CCSequence:create(array(CCDelayTime:create(10 / 60), "
        "CCCallFuncN:create(function(n) calledAt = frames touched = n end))))"));
    // Only nine of these ten frames count towards the delay, so 9/60 of a second has passed when
    // the loop ends.
    for (int i = 0; i < 10; ++i)
        frame();
    // Guards against a handler called one frame early; calledAt is still the nil assigned in the
    // chunk above.
    EXPECT_EQ(std::vector<std::string>{"nil"}, runChunk("return calledAt"));
    frame();
    EXPECT_EQ((std::vector<std::string>{"10", "true"}), runChunk("return calledAt, rawequal(touched, node)"));
    // Were the handler called again in this extra frame, calledAt would move on to 11.
    frame();
    EXPECT_EQ(std::vector<std::string>{"10"}, runChunk("return calledAt"));
    // The manager has let go of the finished sequence, so nothing is left running on the node.
    EXPECT_EQ(0u, node->numberOfRunningActions());
    EXPECT_EQ(std::vector<std::string>{}, linesContaining("[LUA ERROR]"));
    // The per-frame handler does not end with the sequence, so the test takes it off the node
    // itself.
    node->unscheduleUpdate();
}

TEST_F(ActionBindingTest, CallFunctionsCallOnceWithTheirArguments)
{
    // The count comes from select('#', ...) because the length of a table cannot tell a call
    // without arguments from one that passed nil. CCCallFunc is added first, so its entry is
    // calls[1].
    ASSERT_EQ(std::vector<std::string>{}, runChunk(
        "calls = {} local function record(...) calls[#calls + 1] = {n = select('#', ...), ...} end "
        "node:runAction(CCCallFunc:create(record)) node:runAction(CCCallFuncN:create(record))"));
    frame();
    // A second frame gives either action the chance to call again, which would make the list
    // longer than two.
    frame();
    // Two calls in all: the first received no arguments, the second received one, and that one is
    // the node itself.
    EXPECT_EQ((std::vector<std::string>{"2", "0", "1", "true"}),
              runChunk("return #calls, calls[1].n, calls[2].n, rawequal(calls[2][1], node)"));
}

// The copy takes a handler id of its own for the same function; each id goes with its action.
TEST_F(ActionBindingTest, CopiedCallFunctionOwnsItsOwnHandlerId)
{
    // Kept as text and pasted into later chunks, for example "return handlers() - 3", so the test
    // measures only its own handlers whatever the set-up has stored.
    const std::vector<std::string> before = runChunk("return handlers()");
    // The script's retain keeps the original alive while frames are stepped, since an action fresh
    // from create is autoreleased. The release near the end of the test balances it.
    ASSERT_EQ(std::vector<std::string>{}, runChunk(
        "hits = 0 original = CCCallFunc:create(function() hits = hits + 1 end) original:retain()"));
    lua_getglobal(L(), "original");
    // The conversion yields an untyped pointer, so the cast relies on the script having stored a
    // CCCallFunc under this name. No reference is taken here; the retain in the chunk above keeps
    // the pointer valid.
    CCCallFunc* original = static_cast<CCCallFunc*>(tolua_tousertype(L(), -1, nullptr));
    lua_pop(L(), 1);
    ASSERT_NE(nullptr, original);
    // copy() hands over a reference that the caller must release, which happens below once the
    // action has run.
    CCCallFunc* copy = static_cast<CCCallFunc*>(original->copy());
    EXPECT_NE(original->getScriptHandler(), copy->getScriptHandler());
    // One id for the original and one for the copy. A shared id would give 1 here, and releasing
    // either action would take the handler away from the other.
    EXPECT_EQ(std::vector<std::string>{"2"}, runChunk("return handlers() - " + before.at(0)));

    // While it runs, the manager holds the copy too. The frame completes it and drops that hold,
    // leaving the test's reference as the last one.
    node->runAction(copy);
    frame();
    EXPECT_EQ(std::vector<std::string>{"1"}, runChunk("return hits"));
    // The id has to be read before the release, because the copy no longer exists afterwards.
    const int copyId = copy->getScriptHandler();
    copy->release();
    // Pushes the function stored under the id, or nil when there is none. Whatever it pushes is
    // popped again to keep the Lua stack level.
    toluafix_get_function_by_refid(L(), copyId);
    EXPECT_TRUE(lua_isnil(L(), -1));
    lua_pop(L(), 1);
    // The original's handler is still stored: letting the copy go removed one entry and not both.
    EXPECT_EQ(std::vector<std::string>{"1"}, runChunk("return handlers() - " + before.at(0)));

    const int originalId = original->getScriptHandler();
    // Clearing the global along with the release keeps later chunks from reaching an action that
    // is gone.
    runChunk("original:release() original = nil");
    toluafix_get_function_by_refid(L(), originalId);
    EXPECT_TRUE(lua_isnil(L(), -1));
    lua_pop(L(), 1);
    EXPECT_EQ(std::vector<std::string>{"0"}, runChunk("return handlers() - " + before.at(0)));
}

// ---- Forms that only the node shows ---------------------------------------------------------

TEST_F(ActionBindingTest, RotateByTakesOneOrTwoAngles)
{
    // Giving the axes different angles shows that the second number goes to Y and is not dropped.
    EXPECT_LE(0, runToEnd("CCRotateBy:create(0.2, 30, 60)", kMaxFrames));
    EXPECT_FLOAT_EQ(30.0f, node->getRotationX());
    EXPECT_FLOAT_EQ(60.0f, node->getRotationY());
    // With one angle both axes turn by the same amount from where they stand: 30 + 10 = 40 and 60
    // + 10 = 70.
    EXPECT_LE(0, runToEnd("CCRotateBy:create(0.2, 10)", kMaxFrames));
    EXPECT_FLOAT_EQ(40.0f, node->getRotationX());
    EXPECT_FLOAT_EQ(70.0f, node->getRotationY());
}

TEST_F(ActionBindingTest, RepeatForeverRepeatsUntilStopped)
{
    // The action is kept in a global so that later chunks can question and stop it. It stays alive
    // because the manager holds it while it runs.
    ASSERT_EQ(std::vector<std::string>{}, runChunk(
        "hits = 0 forever = CCRepeatForever:create(CCSequence:createWithTwoActions(CCDelayTime:create(0.05), "
        "CCCallFunc:create(function() hits = hits + 1 end))) node:runAction(forever)"));
    // The first frame passes no time, so thirty frames give 29/60 of a second, about 0.48, or nine
    // full rounds of 0.05. The check below asks for at least 8 to leave room for rounding at the
    // ends of rounds.
    for (int i = 0; i < 30; ++i)
        frame();
    EXPECT_EQ((std::vector<std::string>{"true", "false", "CCActionInterval"}),
              runChunk("return hits >= 8, forever:isDone(), forever:reverse()"));
    // This action does not end by itself, so stopping it is the only way to bring the count to 0.
    // The questions put to it come before this line because stopping drops the manager's hold on
    // it.
    runChunk("node:stopAction(forever)");
    EXPECT_EQ(0u, node->numberOfRunningActions());
}

TEST_F(ActionBindingTest, FollowEndsWhenItsNodeLeaves)
{
    // The leader must be in the running scene before the first frame, as the follow action lasts
    // only while its leader is on stage.
    ASSERT_EQ(std::vector<std::string>{}, runChunk(
        "leader = CCNode:create() scene:addChild(leader) follow = CCFollow:create(leader) node:runAction(follow)"));
    frame();
    EXPECT_EQ(std::vector<std::string>{"false"}, runChunk("return follow:isDone()"));
    runChunk("leader:removeFromParentAndCleanup(true)");
    frame();
    // The node's count is read instead of asking follow again, since nothing in the test retains
    // that action once the manager has dropped it.
    EXPECT_EQ(0u, node->numberOfRunningActions());
}

TEST_F(ActionBindingTest, OrbitRadiusOfARunningCamera)
{
    // The radius can only be read from a started action; the row orbit_radius_without_a_target
    // covers the refusal without one.
    ASSERT_EQ(std::vector<std::string>{}, runChunk("orbit = CCOrbitCamera:create(1, 1, 0, 0, 90, 0, 0) node:runAction(orbit)"));
    frame();
    const std::vector<std::string> values = runChunk("return orbit:sphericalRadius(7, 7, 7)");
    // Fatal, because the next check reads values[0]. The three arguments are output parameters in
    // C++, so the script gets them back as three results.
    ASSERT_EQ(3u, values.size());
    // Only a change from the 7 passed in is asked for, which shows that the computed value was
    // written back without fixing its size.
    EXPECT_NE("7", values[0]);
    EXPECT_EQ(std::vector<std::string>{}, linesContaining("[LUA ERROR]"));
}

TEST_F(ActionBindingTest, CameraActionStartsOnAGivenNode)
{
    // The script starts the action itself, without the manager or a frame, so the target must be
    // set by startWithTarget alone. The reversed orbit comes back typed as a plain interval.
    EXPECT_EQ((std::vector<std::string>{"true", "CCActionInterval"}),
              runChunk("local c = CCOrbitCamera:create(1, 1, 0, 0, 90, 0, 0) c:startWithTarget(scene) "
                       "return rawequal(c:getTarget(), scene), c:reverse()"));
}

} // namespace
