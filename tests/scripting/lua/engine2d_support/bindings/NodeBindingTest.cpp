// Nodes and colour nodes as scripts see them: positions, copies against live references,
// children, opacity bytes, the two script hooks and actions.

#include <string>
#include <vector>

#include "CCDirector.h"
#include "FixedStepClock.h"
#include "LuaTestKit.h"
#include "actions/CCDelayTime.h"
#include "base_nodes/CCNode.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "tolua_fix.h"

using namespace engine2d;
using testkit::LuaCase;
using testkit::fails;
using testkit::returns;

namespace {

// Rests on the plain Lua stack fixture, since the table rows need neither a running scene nor a
// surface.
class NodeBindingTest : public testkit::LuaStackTest, public ::testing::WithParamInterface<LuaCase>
{
};

TEST_P(NodeBindingTest, RunsAsTheTableSays)
{
    expectCase(GetParam());
}

// Arguments are counted from self as #1, so in setPosition(1) the 1 is #2 and the missing y is #3,
// reported as '[no object]'. A lone nil fits neither the point form nor the number form, and the
// message comes from the latter. The anchor row changes the returned point and reads the node
// again: 0 shows that the change stayed in the copy.
const LuaCase kPositionCases[] = {
    returns("get_position_gives_two_numbers", "local n = CCNode:create() n:setPosition(3, 4) return n:getPosition()",
            {"3", "4"}),
    returns("get_position_ignores_its_arguments",
            "local n = CCNode:create() n:setPosition(3, 4) return n:getPosition(5, 6)", {"3", "4"}),
    returns("both_set_position_forms_agree",
            "local a, b = CCNode:create(), CCNode:create() a:setPosition(CCPoint(7.5, -2)) b:setPosition(7.5, -2) "
            "local ax, ay = a:getPosition() local bx, by = b:getPosition() return ax == bx and ay == by, ax, ay",
            {"true", "7.5", "-2"}),
    fails("nil_position_reports_the_number_form", "CCNode:create():setPosition(nil)",
          "error in function 'setPosition'.\n     argument #2 is 'nil'; 'number' expected."),
    fails("one_number_is_no_position", "CCNode:create():setPosition(1)",
          "error in function 'setPosition'.\n     argument #3 is '[no object]'; 'number' expected."),
    returns("anchor_point_is_a_copy",
            "local n = CCNode:create() local a = n:getAnchorPoint() a.x = 0.75 return n:getAnchorPoint().x", {"0"}),
    fails("nil_anchor_point_refused", "CCNode:create():setAnchorPoint(nil)",
          "argument #2 is 'nil'; 'value' expected."),
};
INSTANTIATE_TEST_SUITE_P(Position, NodeBindingTest, ::testing::ValuesIn(kPositionCases), testkit::luaCaseName);

// The child array is made with the first child and kept once emptied, so getChildren gives nil on
// a fresh node but an array of count 0 after removal. Shorter addChild forms take what is missing
// from the child: b keeps its tag 9, and c goes in at order 0. The user object returns to a retain
// count of 1 once cleared, which shows that the node gave its own reference back.
const LuaCase kTreeCases[] = {
    returns("fresh_node_has_no_child_array", "return CCNode:create():getChildren()", {"nil"}),
    returns("child_array_survives_removing_all",
            "local n = CCNode:create() n:addChild(CCNode:create()) n:removeAllChildrenWithCleanup(true) "
            "local c = n:getChildren() return c, c:count(), n:getChildrenCount()",
            {"CCArray", "0", "0"}),
    returns("add_child_forms_from_three_arguments_down",
            "local n, a, b, c = CCNode:create(), CCNode:create(), CCNode:create(), CCNode:create() "
            "b:setTag(9) n:addChild(a, 3, 7) n:addChild(b, 2) n:addChild(c) "
            "return a:getZOrder(), a:getTag(), b:getZOrder(), b:getTag(), c:getZOrder(), "
            "rawequal(n:getChildByTag(7), a), rawequal(a:getParent(), n)",
            {"3", "7", "2", "9", "0", "true", "true"}),
    returns("remove_child_needs_no_child", "local n = CCNode:create() n:removeChild(nil, true) return n:getChildren()",
            {"nil"}),
    fails("remove_child_needs_its_flag", "CCNode:create():removeChild(CCNode:create())",
          "error in function 'removeChild'.\n     argument #3 is '[no object]'; 'boolean' expected."),
    fails("nil_child_is_a_script_error", "CCNode:create():addChild(nil)",
          "ASSERT FAILED ON LUA EXECUTE: Argument must be non-nil"),
    fails("invalid_tag_is_a_script_error", "CCNode:create():getChildByTag(-1)",
          "ASSERT FAILED ON LUA EXECUTE: Invalid tag"),
    returns("description_names_the_tag", "local n = CCNode:create() n:setTag(12) return n:description()",
            {"<CCNode | Tag = 12>"}),
    returns("user_object_set_and_cleared",
            "local n, a = CCNode:create(), CCArray:create() n:setUserObject(a) local o = n:getUserObject() "
            "n:setUserObject(nil) return rawequal(o, a), a:retainCount(), n:getUserObject()",
            {"true", "1", "nil"}),
    returns("missing_functions_of_the_node", "return CCNode.setZOrder, CCNode.removeFromParent, CCNode.scheduleUpdate",
            {"nil", "nil", "nil"}),
};
INSTANTIATE_TEST_SUITE_P(Tree, NodeBindingTest, ::testing::ValuesIn(kTreeCases), testkit::luaCaseName);

const LuaCase kColourCases[] = {
    returns("content_size_is_a_copy",
            "local n = CCNode:create() n:setContentSize(CCSize(4, 5)) local s = n:getContentSize() s.width = 99 "
            "return n:getContentSize().width",
            {"4"}),
    returns("colour_is_a_live_reference",
            "local n = CCNodeRGBA() local c = n:getColor() n:setColor(ccc3(10, 20, 30)) return c, c.r, c.g, c.b",
            {"const ccColor3B", "10", "20", "30"}),
    returns("opacity_keeps_the_low_byte",
            "local n = CCNodeRGBA() n:setOpacity(300) local a = n:getOpacity() n:setOpacity(255.9) "
            "return a, n:getOpacity()",
            {"44", "255"}),
    returns("colour_interface_reaches_the_same_node",
            "local n = CCNodeRGBA() local p = n.__CCRGBAProtocol__ p:setOpacity(17) p:setColor(ccc3(1, 2, 3)) "
            "return p, n:getOpacity(), n:getColor().b",
            {"CCRGBAProtocol", "17", "3"}),
    fails("nil_colour_refused", "CCNodeRGBA():setColor(nil)", "argument #2 is 'nil'; 'value' expected."),
    returns("new_is_plain_and_owned_by_the_script",
            "local n = CCNodeRGBA:new() local count = n:retainCount() n:delete() return count", {"1"}),
};
INSTANTIATE_TEST_SUITE_P(Colour, NodeBindingTest, ::testing::ValuesIn(kColourCases), testkit::luaCaseName);

// A node the script reaches as the global "node", and a running scene as "scene".
class NodeHookTest : public testkit::LuaStackTest
{
protected:
    void SetUp() override
    {
        LuaStackTest::SetUp();
        node = CCNode::create();
        // create returns an autoreleased node, and the main loop drains that pool. The retain
        // keeps the node alive through the frames a test runs, and TearDown gives it back.
        node->retain();
        setGlobalObject("node", node, "CCNode");
    }

    void TearDown() override
    {
        // The node may still hold script handlers, so it is let go before the base class takes
        // down its own part, in the reverse order of SetUp.
        node->release();
        LuaStackTest::TearDown();
    }

    // The lookup pushes one value, the function or nil when the id is no longer known. It is
    // popped in both cases, so the Lua stack keeps its height however often this is called.
    bool handlerStored(int handler)
    {
        toluafix_get_function_by_refid(L(), handler);
        const bool stored = lua_isfunction(L(), -1);
        lua_pop(L(), 1);
        return stored;
    }

    // runWithScene just queues the scene, and the frame makes it the running one. It is exposed as
    // a CCNode, which is enough for the addChild calls in the scripts.
    void runScene()
    {
        CCScene* scene = CCScene::create();
        CCDirector::sharedDirector()->runWithScene(scene);
        frame();
        setGlobalObject("scene", scene, "CCNode");
    }

    void frame()
    {
        // The clock moves before the loop reads it, so each frame measures one full step. In the
        // other order the first frame would see no time pass.
        clock.step();
        CCDirector::sharedDirector()->mainLoop();
    }

    CCNode* node = nullptr;
    testkit::FixedStepClock clock;
};

TEST_F(NodeHookTest, SecondScriptHandlerReleasesTheFirstId)
{
    runChunk("node:registerScriptHandler(function() end)");
    // The id is noted before the second registration replaces it in the node.
    const int first = node->getScriptHandler();
    runChunk("node:registerScriptHandler(function() end)");
    const int second = node->getScriptHandler();

    EXPECT_NE(first, second);
    EXPECT_FALSE(handlerStored(first));
    EXPECT_TRUE(handlerStored(second));
    runChunk("node:unregisterScriptHandler()");
    EXPECT_EQ(0, node->getScriptHandler());
    EXPECT_FALSE(handlerStored(second));
}

TEST_F(NodeHookTest, HandlersMustBeFunctions)
{
    for (const char* call : {"node:registerScriptHandler(nil)", "node:scheduleUpdateWithPriorityLua(7, 1)"})
    {
        // Cleared for each call, so the count of one error line belongs to this call and not to
        // the one before it.
        log.clear();
        runChunk(call);
        EXPECT_EQ(1u, linesContaining("error in function").size()) << call;
    }
    EXPECT_EQ(0, node->getScriptHandler());
}

// Updates run by priority, equal priorities in the order they were scheduled: one
// truncated to 1 runs between the ones scheduled earlier at 1 and at 2.
TEST_F(NodeHookTest, UpdatePriorityIsTruncatedAndTheHandlerGetsEachStep)
{
    // Has to come before the script, which uses the global scene. Nodes outside the running scene
    // do not get their updates.
    runScene();
    // The function records "step" when dt is within a millionth of 1/60 and the raw dt otherwise,
    // so a wrong step appears as a number in the failed comparison. Priority 1.7 is cut to 1: node
    // then follows low, which was scheduled first at 1, and precedes high at 2. Had it been
    // rounded to 2, it would run after high.
    runChunk("calls = {} "
             "local function updater(name) return function(dt) "
             "calls[#calls + 1] = name .. (math.abs(dt - 1 / 60) < 1e-6 and ' step' or ' ' .. dt) end end "
             "local low, high = CCNode:create(), CCNode:create() scene:addChild(low) scene:addChild(high) "
             "scene:addChild(node) "
             "low:scheduleUpdateWithPriorityLua(updater('low'), 1) "
             "high:scheduleUpdateWithPriorityLua(updater('high'), 2) "
             "node:scheduleUpdateWithPriorityLua(updater('node'), 1.7)");
    frame();
    frame();

    // Two frames with three updates each give six entries, in the same order in both frames.
    const std::vector<std::string> expected = {"low step", "node step", "high step",
                                               "low step", "node step", "high step"};
    EXPECT_EQ(expected, runChunk("return unpack(calls)"));
    EXPECT_TRUE(linesContaining("[LUA ERROR]").empty());
}

TEST_F(NodeHookTest, RescheduleReleasesTheEarlierUpdateHandler)
{
    runChunk("node:scheduleUpdateWithPriorityLua(function() end, 0)");
    // Update handlers have their own id, apart from the one behind getScriptHandler, so the two
    // hooks can be set and released independently.
    const int first = node->getUpdateScriptHandler();
    runChunk("node:scheduleUpdateWithPriorityLua(function() end, 0)");

    EXPECT_FALSE(handlerStored(first));
    runChunk("node:unscheduleUpdate()");
    EXPECT_EQ(0, node->getUpdateScriptHandler());
}

TEST_F(NodeHookTest, RunActionReturnsItsActionTypedAsAction)
{
    // The action is autoreleased and no frame runs before runAction takes hold of it, so it needs
    // no retain here.
    CCDelayTime* delay = CCDelayTime::create(1.0f);
    setGlobalObject("delay", delay, "CCAction");

    EXPECT_EQ((std::vector<std::string>{"true", "CCAction", "1"}),
              runChunk("local a = node:runAction(delay) return rawequal(a, delay), tolua.type(a), "
                       "node:numberOfRunningActions()"));
    // The action manager keeps a reference to a node while an action of it is running. Stopping
    // the action drops that reference, so the node does not outlive the test.
    node->stopAllActions();
}

} // namespace
