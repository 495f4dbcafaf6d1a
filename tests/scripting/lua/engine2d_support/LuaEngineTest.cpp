/*
 * Sends engine events to a Lua handler and checks exactly what the handler receives. The base
 * fixture starts a scene on a fixed clock and stores one recording handler; tests raise events
 * directly on the engine, through frames, or through synthetic touches, and then read the records
 * back by running Lua chunks that return text. The handler's return value comes from a Lua global
 * that a test can change between events. Many checks also require an empty Lua stack afterwards,
 * because a value left behind by one event would shift what later calls find. The touch tests add
 * a headless GL surface, and one separate test walks through engine shutdown without the fixture.
 */
#include "LuaTestKit.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "CCDirector.h"
#include "CCLuaEngine.h"
#include "CCScheduler.h"
#include "EngineReset.h"
#include "FixedStepClock.h"
#include "HeadlessGL.h"
#include "actions/CCCallFunc.h"
#include "actions/CCCallFuncN.h"
#include "base_nodes/CCNode.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCBool.h"
#include "cocoa/CCDouble.h"
#include "cocoa/CCFloat.h"
#include "cocoa/CCInteger.h"
#include "cocoa/CCSet.h"
#include "cocoa/CCString.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "menu_nodes/CCMenu.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "platform/linux/AccelerometerDispatcher.h"
#include "platform/linux/CCAccelerometerDelegate.h"
#include "platform/linux/CCDirectorCaller.h"
#include "platform/linux/CCEGLView.h"
#include "support/CCNotificationCenter.h"
#include "tolua_fix.h"
#include "touch_dispatcher/CCTouch.h"

using namespace engine2d;
using testkit::LuaStackTest;

namespace {

using Args = std::vector<std::string>;

// Used both to register the type and as the text expected for the recorded item, so the two stay
// equal.
const char* const kMenuItemType = "CCMenuItem";

// A running scene driven by the fixed clock, and one script handler that records the
// arguments of every call into the script table "calls" and returns the global "answer".
class LuaEngineTest : public LuaStackTest
{
protected:
    // The base fixture goes first because engine() and the handler storage depend on it. The frame
    // makes the scene the running one, so that a node added later enters at once, without a
    // further frame.
    void SetUp() override
    {
        LuaStackTest::SetUp();
        director = CCDirector::sharedDirector();
        scene = CCScene::create();
        director->runWithScene(scene);
        frame();
        EXPECT_EQ(0, engine()->executeString("calls = {}"));
        // The count n comes from select('#', ...), which includes nil arguments, whereas the
        // length of a table with nil in it is not reliable. The global "answer" is looked up at
        // call time, so a test may change it after the handler is stored; until then it is nil.
        recorder = storeHandler("function(...) calls[#calls + 1] = {n = select('#', ...), ...} return answer end");
    }

    // The dispatcher is shared, so its delegate is set to null before the base fixture takes the
    // engine down.
    void TearDown() override
    {
        AccelerometerDispatcher::sharedAccelerometerDispather()->addDelegate(nullptr);
        LuaStackTest::TearDown();
    }

    // The clock moves before the loop runs, so the loop sees one fixed frame of elapsed time
    // however long the test really takes.
    void frame()
    {
        clock.step();
        director->mainLoop();
    }

    // The recorder appends without gaps, so # is exact here. If the chunk fails there is no first
    // result, and at(0) throws instead of giving a wrong count.
    int callCount() { return std::stoi(runChunk("return #calls").at(0)); }

    // The arguments of the call with that index, counting from 1.
    Args argsOf(int call)
    {
        // Unpacking up to c.n keeps trailing nil arguments. A missing record makes the chunk fail
        // and gives an empty list, which looks the same as a call without arguments, so check
        // callCount() first when that difference matters.
        return runChunk("local c = calls[" + std::to_string(call) + "] return unpack(c, 1, c.n)");
    }

    // Reads the count once and then runs one chunk per record; a call without arguments appears as
    // an empty Args.
    std::vector<Args> allCalls()
    {
        std::vector<Args> all;
        for (int i = 1, count = callCount(); i <= count; ++i)
        {
            all.push_back(argsOf(i));
        }
        return all;
    }

    // The value is Lua source, not text: "9" sets a number, "nil" clears the answer, and a string
    // needs its own quotes, as in "'yes'".
    void answer(const std::string& value) { engine()->executeString(("answer = " + value).c_str()); }

    testkit::FixedStepClock clock;
    CCDirector* director = nullptr;
    CCScene* scene = nullptr;
    // Id of the recording handler. Where a test gives it to two owners, at least one gets a second
    // id from reallocateScriptHandler, since an owner may give up the id it holds and would take
    // the handler from the other.
    int recorder = 0;
};

// ---- The engine itself ------------------------------------------------------------------

class LuaEngineLifeTest : public LuaEngineTest {};

// The fixture and defaultEngine() must reach the same objects, or handlers stored through one
// would be unknown to the other.
TEST_F(LuaEngineLifeTest, OneEngineAndOneStack)
{
    EXPECT_EQ(engine(), CCLuaEngine::defaultEngine());
    EXPECT_EQ(stack(), CCLuaEngine::defaultEngine()->luaStack());
    EXPECT_EQ(kScriptTypeLua, engine()->getScriptType());
}

// At the client's exit the game shell closes the state while objects that scripts hold
// and handlers they gave are still alive; the engine goes after, and those objects later.
TEST(LuaEngineShutdownTest, StateClosedBeforeTheEngineGoes)
{
    CCLuaEngine* engine = CCLuaEngine::defaultEngine();
    CCScriptEngineManager::sharedManager()->setScriptEngine(engine);
    CCLuaStack* stack = engine->luaStack();
    CCNode* node = new CCNode();
    node->init();
    // create() returns an autoreleased layer, so the extra reference is what carries it through to
    // the last release, after the manager is purged.
    CCLayer* layer = CCLayer::create();
    layer->retain();
    stack->pushCCObject(node, "CCNode");
    lua_setglobal(stack->luaState(), "node");
    EXPECT_EQ(0, engine->executeString("handlers = {function() end, function() end}"));
    lua_getglobal(stack->luaState(), "handlers");
    lua_rawgeti(stack->luaState(), -1, 1);
    node->registerScriptHandler(toluafix_ref_function(stack->luaState(), -1, 0));
    // The first function is still on top of the stack, so the table has moved from -1 to -2.
    lua_rawgeti(stack->luaState(), -2, 2);
    layer->registerScriptKeypadHandler(toluafix_ref_function(stack->luaState(), -1, 0));
    stack->clean();

    // The order is the point of the test: the node is released with the state closed but the
    // engine still present, the layer once the manager is gone too, so the two releases meet
    // different stages of the shutdown with handlers still registered.
    stack->closeState();
    node->release();
    CCScriptEngineManager::purgeSharedManager();
    layer->release();

    // A new engine, with a new stack whose state is open.
    CCLuaEngine* next = CCLuaEngine::defaultEngine();
    EXPECT_NE(nullptr, next->luaStack()->luaState());
    next->luaStack()->closeState();
    // This engine was not handed to the manager here, so the test deletes it itself, after closing
    // its state.
    delete next;
    testkit::purgeEngine();
}

// ---- Events from engine objects ---------------------------------------------------------

class LuaEngineEventTest : public LuaEngineTest {};

TEST_F(LuaEngineEventTest, NodeEventsByName)
{
    CCNode* node = CCNode::create();
    node->registerScriptHandler(recorder);
    scene->addChild(node);
    // The scene is already running, so addChild itself raises "enter"; no frame is needed.
    EXPECT_EQ((std::vector<Args>{{"enter"}}), allCalls());
    EXPECT_EQ(0, lua_gettop(L()));

    // A null name marks a kind without an event name: 5 and -1 must leave the handler uncalled and
    // the stack empty.
    const std::pair<int, const char*> kinds[] = {
        {kCCNodeOnExit, "exit"},
        {kCCNodeOnEnterTransitionDidFinish, "enterTransitionFinish"},
        {kCCNodeOnExitTransitionDidStart, "exitTransitionStart"},
        {kCCNodeOnCleanup, "cleanup"},
        {5, nullptr},
        {-1, nullptr},
    };
    for (const auto& kind : kinds)
    {
        SCOPED_TRACE(kind.first);
        const int before = callCount();
        engine()->executeNodeEvent(node, kind.first);
        EXPECT_EQ(0, lua_gettop(L()));
        if (!kind.second)
        {
            EXPECT_EQ(before, callCount());
            continue;
        }
        // Stops the test here if nothing was recorded, before the missing record is read.
        ASSERT_EQ(before + 1, callCount());
        EXPECT_EQ(Args{kind.second}, argsOf(before + 1));
    }
    // With the handler gone, even a kind that has a name yields 0.
    node->unregisterScriptHandler();
    EXPECT_EQ(0, engine()->executeNodeEvent(node, kCCNodeOnEnter));
}

TEST_F(LuaEngineEventTest, NotificationPassesItsName)
{
    CCNode* target = CCNode::create();
    CCNotificationCenter* centre = CCNotificationCenter::sharedNotificationCenter();
    centre->registerScriptObserver(target, recorder, "levelUp");
    centre->postNotification("levelUp");
    // The observer is registered for one name, so this post must add no record.
    centre->postNotification("other");
    EXPECT_EQ((std::vector<Args>{{"levelUp"}}), allCalls());
    EXPECT_EQ(0, lua_gettop(L()));
    centre->unregisterScriptObserver(target, "levelUp");
}

TEST_F(LuaEngineEventTest, CallFunctionActionPassesItsTargetOnlyWhenThereIsOne)
{
    CCNode* node = CCNode::create();
    scene->addChild(node);
    setGlobalObject("node", node, "CCNode");
    // Both actions get an id of their own, so neither can take the recorder away from the other or
    // from the fixture.
    CCCallFunc* plain = CCCallFunc::create(engine()->reallocateScriptHandler(recorder));
    CCCallFuncN* withNode = CCCallFuncN::create(engine()->reallocateScriptHandler(recorder));
    // The action is autoreleased and a frame passes before it is run, so it needs a reference to
    // last until then.
    withNode->retain();
    node->runAction(plain);
    frame();
    ASSERT_EQ(1, callCount());
    node->runAction(withNode);
    frame();

    // The plain action records an empty argument list, the other one the node, whose text form is
    // its type name.
    EXPECT_EQ((std::vector<Args>{{}, {"CCNode"}}), allCalls());
    // The text shows just the type, so identity is compared inside Lua.
    EXPECT_EQ(Args{"true"}, runChunk("return calls[2][1] == node"));
    EXPECT_EQ(0, lua_gettop(L()));
    withNode->release();
}

TEST_F(LuaEngineEventTest, SchedulesPassTheElapsedTimeOnly)
{
    CCNode* node = CCNode::create();
    scene->addChild(node);
    node->scheduleUpdateWithPriorityLua(engine()->reallocateScriptHandler(recorder), 0);
    const unsigned int entry = director->getScheduler()->scheduleScriptFunc(recorder, 0, false);

    // A script entry's first frame only starts its timer.
    frame();
    frame();
    director->getScheduler()->unscheduleScriptEntry(entry);
    node->unscheduleUpdate();

    const std::vector<Args> calls = allCalls();
    // The node's update fires in both frames and the entry in the second alone: 2 + 1 = 3 records.
    ASSERT_EQ(3u, calls.size());
    for (const Args& args : calls)
    {
        ASSERT_EQ(1u, args.size());
        // The time has been turned into a Lua number and then into text, so it is compared within
        // 1e-6 instead of exactly.
        EXPECT_NEAR(testkit::FixedStepClock::kFrame, std::stod(args[0]), 1e-6);
    }
    // Handler id 0 names no function: the result is 0 and the record count stays at 3.
    EXPECT_EQ(0, engine()->executeSchedule(0, 1.0f));
    EXPECT_EQ(3, callCount());
    EXPECT_EQ(0, lua_gettop(L()));
}

TEST_F(LuaEngineEventTest, KeypadKindsByName)
{
    CCLayer* layer = CCLayer::create();
    // No handler is registered yet, so the event yields 0.
    EXPECT_EQ(0, engine()->executeLayerKeypadEvent(layer, kTypeBackClicked));
    layer->registerScriptKeypadHandler(recorder);
    layer->setKeypadEnabled(true);
    scene->addChild(layer);

    // The kinds 0 and 3 have no name and must not reach the handler; the two named ones add one
    // record apiece.
    const std::pair<int, const char*> kinds[] = {
        {0, nullptr},
        {kTypeBackClicked, "backClicked"},
        {kTypeMenuClicked, "menuClicked"},
        {3, nullptr},
    };
    for (const auto& kind : kinds)
    {
        SCOPED_TRACE(kind.first);
        const int before = callCount();
        engine()->executeLayerKeypadEvent(layer, kind.first);
        EXPECT_EQ(before + (kind.second ? 1 : 0), callCount());
        if (kind.second)
        {
            EXPECT_EQ(Args{kind.second}, argsOf(before + 1));
        }
    }
    const int before = callCount();
    // Same event raised from the layer's own key callback, to show that this path ends in the same
    // handler with the same name.
    layer->keyBackClicked();
    EXPECT_EQ(Args{"backClicked"}, argsOf(before + 1));
    EXPECT_EQ(0, lua_gettop(L()));
}

TEST_F(LuaEngineEventTest, AccelerometerSampleGivesFourNarrowedNumbers)
{
    CCLayer* layer = CCLayer::create();
    layer->registerScriptAccelerateHandler(recorder);
    layer->setAccelerometerEnabled(true);
    scene->addChild(layer);
    CCAcceleration sample;
    sample.x = 0.1;
    sample.y = -0.5;
    sample.z = 1.0;
    sample.timestamp = 12.25;

    // Goes in through the dispatcher, so the path from the device sample to the layer is covered
    // along with the engine's call.
    AccelerometerDispatcher::sharedAccelerometerDispather()->didAccelerate(sample);
    ASSERT_EQ(1, callCount());
    EXPECT_EQ(Args{"4"}, runChunk("return calls[1].n"));
    // runChunk returns text, which rounds, so x is read straight from the Lua stack. Narrowed to
    // single precision, 0.1 becomes about 0.1000000015, and the equality below holds for that
    // value and not for the double 0.1.
    lua_getglobal(L(), "calls");
    lua_rawgeti(L(), -1, 1);
    lua_rawgeti(L(), -1, 1);
    EXPECT_EQ(static_cast<lua_Number>(0.1f), lua_tonumber(L(), -1));
    lua_settop(L(), 0);
    // These three values are exact in single precision, so narrowing leaves their text unchanged.
    EXPECT_EQ((Args{"-0.5", "1", "12.25"}), runChunk("return calls[1][2], calls[1][3], calls[1][4]"));
    EXPECT_EQ(0, lua_gettop(L()));
}

TEST_F(LuaEngineEventTest, GenericEventPassesNameAndObject)
{
    CCNode* source = CCNode::create();
    // The first expected argument is also the event name that is sent. Without an object the
    // handler gets one argument; with an object but no type name, the object is passed as a
    // CCObject.
    const struct
    {
        const char* name;
        CCObject* object;
        const char* type;
        Args expected;
    } cases[] = {
        {"no object", nullptr, nullptr, {""}},
        {"object of no named type", source, nullptr, {"began", "CCObject"}},
        {"object of a named type", source, "CCNode", {"changed", "CCNode"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const int before = callCount();
        engine()->executeEvent(recorder, c.expected[0].c_str(), c.object, c.type);
        ASSERT_EQ(before + 1, callCount());
        EXPECT_EQ(c.expected, argsOf(before + 1));
        EXPECT_EQ(0, lua_gettop(L()));
    }
    // Clears earlier lines so that the count below belongs to this call alone.
    log.clear();
    EXPECT_EQ(0, engine()->executeEvent(0, "began"));
    EXPECT_EQ(1u, linesContaining("[LUA ERROR] function refid '0' does not reference a Lua function").size());
    EXPECT_EQ(0, lua_gettop(L()));
}

TEST_F(LuaEngineEventTest, EventWithArgumentsPushesEachElementByItsClass)
{
    answer("9");
    // The nullptr at the end closes the variadic list and is not an element, which leaves six
    // arguments. The two objects made with new are autoreleased so that the array's reference
    // decides how long they live.
    CCArray* args = CCArray::create(CCInteger::create(3), CCString::create("text"), CCBool::create(true),
                                    (new CCDouble(0.1))->autorelease(), (new CCFloat(0.25f))->autorelease(),
                                    CCNode::create(), nullptr);
    EXPECT_EQ(9, engine()->executeEventWithArgs(recorder, args));
    ASSERT_EQ(1, callCount());
    const Args pushed = argsOf(1);
    ASSERT_EQ(6u, pushed.size());
    EXPECT_EQ((Args{"3", "text", "true"}), Args(pushed.begin(), pushed.begin() + 3));
    // The double is narrowed to float on its way to Lua, so its text is not "0.1" but parses back
    // to the float nearest 0.1. The 0.25 below is exact and keeps its text.
    EXPECT_EQ(static_cast<float>(0.1), std::stof(pushed[3]));
    EXPECT_NE("0.1", pushed[3]);
    EXPECT_EQ((Args{"0.25", "CCObject"}), Args(pushed.begin() + 4, pushed.end()));
    EXPECT_EQ(0, lua_gettop(L()));

    // An empty array still calls the handler, with no arguments, and its answer 9 comes back.
    EXPECT_EQ(9, engine()->executeEventWithArgs(recorder, CCArray::create()));
    EXPECT_EQ(Args{}, argsOf(2));
    // A null array makes no call at all: the result is 0, not the 9 the handler would give, and
    // the count stays at 2.
    EXPECT_EQ(0, engine()->executeEventWithArgs(recorder, nullptr));
    EXPECT_EQ(2, callCount());
    EXPECT_EQ(0, lua_gettop(L()));
}

// An engine assertion in a scheduled handler ends that call only: the frame goes on, and
// so do the next ones.
TEST_F(LuaEngineEventTest, AssertionInAScheduledHandlerBecomesAScriptError)
{
    CCNode* parent = CCNode::create();
    CCNode* child = CCNode::create();
    scene->addChild(parent);
    // The child now has a parent, so the script's own addChild below trips the engine's assertion
    // at each call.
    parent->addChild(child);
    setGlobalObject("parent", parent, "CCNode");
    setGlobalObject("child", child, "CCNode");
    // The counter goes up before the failing call, so it shows how often the handler was started,
    // not how often it finished.
    const int failing = storeHandler("function() failed = (failed or 0) + 1 parent:addChild(child) end");
    CCScheduler* scheduler = director->getScheduler();
    const unsigned int failingEntry = scheduler->scheduleScriptFunc(failing, 0, false);
    const unsigned int recordingEntry = scheduler->scheduleScriptFunc(recorder, 0, false);
    log.clear();

    // The entries' timers start in the first frame and fire in the three after it.
    for (int i = 0; i < 4; ++i)
    {
        frame();
        EXPECT_EQ(0, lua_gettop(L()));
    }
    scheduler->unscheduleScriptEntry(failingEntry);
    scheduler->unscheduleScriptEntry(recordingEntry);

    // Four frames, of which the first starts the timers, leave three calls. The failing entry also
    // reaches three, so an error does not take it off the schedule, and the recorder's three show
    // that the rest of the frame still ran.
    EXPECT_EQ(Args{"3"}, runChunk("return failed"));
    EXPECT_EQ(3, callCount());
    EXPECT_EQ(3u, linesContaining("ASSERT FAILED ON LUA EXECUTE: child already added").size());
    EXPECT_EQ(1u, parent->getChildrenCount());
    // No script call is running here, so handleAssert must decline; the three failures must not
    // leave the stack believing that one still is.
    EXPECT_FALSE(stack()->handleAssert("after the frames"));
}

// ---- Touches through the GL view --------------------------------------------------------

// A surface of 320 x 480 pixels showing a 160 x 240 design area, so a view point (x, y)
// is the GL point (x, 240 - y).
class LuaEngineTouchTest : public LuaEngineTest
{
protected:
    void SetUp() override
    {
        LuaEngineTest::SetUp();
        // Without a GL surface the view is left unset; the tests check for this themselves through
        // REQUIRE_HEADLESS_GL.
        if (!gl.ready())
        {
            return;
        }
        CCEGLView* view = CCEGLView::sharedOpenGLView();
        view->setFrameSize(320, 480);
        director->setOpenGLView(view);
        // Both axes scale by the same factor, 320 / 160 = 480 / 240 = 2, so the design area fills
        // the surface without borders and a pixel position is simply halved.
        view->setDesignResolutionSize(160, 240, kResolutionShowAll);
    }

    // The engine goes down before the director caller does, and the caller is destroyed only where
    // SetUp had a surface to work with.
    void TearDown() override
    {
        LuaEngineTest::TearDown();
        if (gl.ready())
        {
            CCDirectorCaller::destroy();
        }
    }

    // Hands the fixture's one recorder to the layer, so the tests call this once: a layer's entry
    // gives its handler up when it is replaced.
    CCLayer* touchLayer(bool multiTouches)
    {
        CCLayer* layer = CCLayer::create();
        layer->registerScriptTouchHandler(recorder, multiTouches, 0, true);
        layer->setTouchEnabled(true);
        scene->addChild(layer);
        return layer;
    }

    // Rounded to whole points: the conversion runs through the inverse projection in
    // single precision.
    Args roundedTable(int call, int argument)
    {
        // Adding 0.5 before floor rounds to the nearest whole number, so 54.9999 and 55.0001 both
        // read as 55. Touch ids pass through unchanged, being whole already.
        return runChunk("local r = {} for i, v in ipairs(calls[" + std::to_string(call) + "][" + std::to_string(argument)
                        + "]) do r[i] = math.floor(v + 0.5) end return unpack(r)");
    }

    testkit::HeadlessGL gl{320, 480};
};

TEST_F(LuaEngineTouchTest, MultiTouchPassesPhaseAndFlatTable)
{
    REQUIRE_HEADLESS_GL(gl);
    touchLayer(true);
    gl.surface().touchesBegan({{1, 100.0f, 300.0f}, {2, 20.0f, 40.0f}});
    gl.surface().touchesMoved({{1, 110.0f, 290.0f}, {2, 30.0f, 60.0f}});
    gl.surface().touchesEnded({{1, 110.0f, 290.0f}, {2, 30.0f, 60.0f}});

    ASSERT_EQ(3, callCount());
    EXPECT_EQ(Args{"moved"}, runChunk("return calls[2][1]"));
    EXPECT_EQ(Args{"2"}, runChunk("return calls[2].n"));
    // The table is flat, with x, y and id in turn, so two touches make six numbers.
    const Args flat = roundedTable(2, 2);
    ASSERT_EQ(6u, flat.size());
    // Keyed by touch id, so the check does not depend on the order in which a set of touches is
    // walked.
    std::map<std::string, std::pair<std::string, std::string>> byId;
    for (size_t i = 0; i < flat.size(); i += 3)
    {
        byId[flat[i + 2]] = {flat[i], flat[i + 1]};
    }
    // Finger 1 at pixel (110, 290) is view point (55, 145), and 240 - 145 = 95. Finger 2 at (30,
    // 60) is (15, 30), which gives 210. The ids passed to the script count from 0, whatever the
    // finger numbers are.
    const std::map<std::string, std::pair<std::string, std::string>> expected = {
        {"0", {"55", "95"}},
        {"1", {"15", "210"}},
    };
    EXPECT_EQ(expected, byId);
    EXPECT_EQ(0, lua_gettop(L()));
}

// The recorder keeps every table it is given: a later event must not rewrite a kept one.
TEST_F(LuaEngineTouchTest, KeptTouchTablesKeepTheirOwnEvent)
{
    REQUIRE_HEADLESS_GL(gl);
    touchLayer(true);
    gl.surface().touchesBegan({{1, 100.0f, 300.0f}});
    gl.surface().touchesMoved({{1, 110.0f, 290.0f}});
    gl.surface().touchesMoved({{1, 130.0f, 250.0f}});
    gl.surface().touchesCancelled({{1, 130.0f, 250.0f}});

    ASSERT_EQ(4, callCount());
    // Pixel (100, 300) becomes (50, 240 - 150) = (50, 90), and (130, 250) becomes (65, 240 - 125)
    // = (65, 115).
    const struct
    {
        const char* phase;
        Args flat;
    } expected[] = {
        {"began", {"50", "90", "0"}},
        {"moved", {"55", "95", "0"}},
        {"moved", {"65", "115", "0"}},
        {"cancelled", {"65", "115", "0"}},
    };
    for (int call = 1; call <= 4; ++call)
    {
        SCOPED_TRACE(call);
        EXPECT_EQ(Args{expected[call - 1].phase}, runChunk("return calls[" + std::to_string(call) + "][1]"));
        EXPECT_EQ(expected[call - 1].flat, roundedTable(call, 2));
    }
    // A table shared between the two moves would show the later position in both records.
    EXPECT_EQ(Args{"false"}, runChunk("return calls[2][2] == calls[3][2]"));
}

TEST_F(LuaEngineTouchTest, MenuItemTapPassesTagAndItem)
{
    REQUIRE_HEADLESS_GL(gl);
    // The item stands in for a menu item under the item's script type.
    tolua_usertype(L(), kMenuItemType);
    // tolua_cclass registers into the module that is open, here the global table, so it has to
    // stand between the begin and end calls.
    tolua_module(L(), nullptr, 0);
    tolua_beginmodule(L(), nullptr);
    tolua_cclass(L(), kMenuItemType, kMenuItemType, "CCNode", nullptr);
    tolua_endmodule(L());
    // A 40 x 40 item at the menu's origin, the centre of the 160 x 240 design area.
    CCMenuItemImage* item = CCMenuItemImage::create();
    item->setContentSize(CCSize(40, 40));
    item->setTag(7);
    item->registerScriptTapHandler(recorder);
    scene->addChild(CCMenu::createWithItem(item));
    setGlobalObject("item", item, "CCNode");

    // Pixel (160, 240) halves to (80, 120), the middle of the design area and so of the item.
    gl.surface().touchesBegan({{1, 160.0f, 240.0f}});
    gl.surface().touchesEnded({{1, 160.0f, 240.0f}});
    EXPECT_EQ((std::vector<Args>{{"7", kMenuItemType}}), allCalls());
    // The global was set under CCNode while the tap passes the item under its menu type; both must
    // still be one Lua value.
    EXPECT_EQ(Args{"true"}, runChunk("return calls[1][2] == item"));
    EXPECT_EQ(0, lua_gettop(L()));
    // Neither a zero handler id nor a null item reaches the recorder.
    EXPECT_EQ(0, engine()->executeMenuItemTap(0, 7, item));
    EXPECT_EQ(0, engine()->executeMenuItemEvent(nullptr));
    EXPECT_EQ(1, callCount());
}

// The phase names are kept from event to event: a full collection inside the handler, or a
// handler that fails, must leave every later event its own phase.
TEST_F(LuaEngineTouchTest, PhasesOutliveCollectionsAndErrorsInTheHandler)
{
    REQUIRE_HEADLESS_GL(gl);
    engine()->executeString("phases = {}");
    // The phase is recorded before the error is raised, so failing events still show in the list.
    // The collection comes first, while the phase string is in use by this call.
    const int handler = storeHandler("function(phase) collectgarbage() phases[#phases + 1] = phase "
                                     "if phase == 'moved' then error('handler failed') end end");
    CCLayer* layer = CCLayer::create();
    layer->registerScriptTouchHandler(handler, true, 0, true);
    CCSet* none = new CCSet();
    // "moved" and "began" come round again after a failure and several collections, which is when
    // a lost name would show.
    for (int phase : {CCTOUCHBEGAN, CCTOUCHMOVED, CCTOUCHENDED, CCTOUCHCANCELLED, CCTOUCHMOVED, CCTOUCHBEGAN})
    {
        engine()->executeLayerTouchesEvent(layer, phase, none);
    }
    none->release();
    EXPECT_EQ((Args{"began", "moved", "ended", "cancelled", "moved", "began"}), runChunk("return unpack(phases)"));
    // Two of the six events are "moved", so the handler fails twice.
    EXPECT_EQ(2u, linesContaining("handler failed").size());
    EXPECT_EQ(0, lua_gettop(L()));
    layer->unregisterScriptTouchHandler();
}

TEST_F(LuaEngineTouchTest, EmptyTouchSetGivesAnEmptyTable)
{
    REQUIRE_HEADLESS_GL(gl);
    CCLayer* layer = touchLayer(true);
    CCSet* none = new CCSet();
    engine()->executeLayerTouchesEvent(layer, CCTOUCHCANCELLED, none);
    none->release();
    EXPECT_EQ((std::vector<Args>{{"cancelled", "table"}}), allCalls());
    // The script gets a real table of length 0, not nil, so it can loop over it without a check.
    EXPECT_EQ(Args{"0"}, runChunk("return #calls[1][2]"));
    // Kind 4 with a null set yields 0 and calls no handler.
    EXPECT_EQ(0, engine()->executeLayerTouchesEvent(layer, 4, nullptr));
    EXPECT_EQ(1, callCount());
}

// The touch events push their handler first: a handler that is gone or that fails must
// leave the stack empty and the next event's phase and positions intact.
TEST_F(LuaEngineTouchTest, HandlerThatIsGoneOrFailsLeavesTheNextEventWhole)
{
    REQUIRE_HEADLESS_GL(gl);
    // Given in view points, which the design area maps to GL (50, 150).
    CCTouch* touch = new CCTouch();
    touch->setTouchInfo(1, 50.0f, 90.0f);
    CCSet* touches = new CCSet();
    touches->addObject(touch);
    // Crosses the two delivery modes with the two ways a handler can fail to run to its end.
    const struct
    {
        const char* name;
        bool multiTouches;
        bool handlerGone;
        const char* logged;
    } cases[] = {
        {"one by one, handler gone", false, true, "does not reference a Lua function"},
        {"all at once, handler gone", true, true, "does not reference a Lua function"},
        {"one by one, handler fails", false, false, "touch handler failed"},
        {"all at once, handler fails", true, false, "touch handler failed"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        log.clear();
        const int failing = storeHandler("function() error('touch handler failed') end");
        if (c.handlerGone)
        {
            // Removed before the layer is given the id, so the layer holds an id that no longer
            // names a function.
            stack()->removeScriptHandler(failing);
        }
        CCLayer* layer = CCLayer::create();
        layer->registerScriptTouchHandler(failing, c.multiTouches, 0, true);
        const int result = c.multiTouches ? engine()->executeLayerTouchesEvent(layer, CCTOUCHMOVED, touches)
                                          : engine()->executeLayerTouchEvent(layer, CCTOUCHMOVED, touch);
        EXPECT_EQ(0, result);
        EXPECT_EQ(1u, linesContaining(c.logged).size());
        EXPECT_EQ(0, lua_gettop(L()));

        // A layer's entry gives its handler up when replaced, so each case records through
        // a handler of its own.
        engine()->executeString("calls = {}");
        // Keeps no argument count, unlike the fixture's recorder, so the checks below index the
        // record directly.
        const int recording = storeHandler("function(...) calls[#calls + 1] = {...} end");
        layer->registerScriptTouchHandler(recording, c.multiTouches, 0, true);
        // The failed event was a move and this one is an end, so a phase left over from the
        // failure would be visible.
        if (c.multiTouches)
        {
            engine()->executeLayerTouchesEvent(layer, CCTOUCHENDED, touches);
            EXPECT_EQ(Args{"ended"}, runChunk("return calls[1][1]"));
            EXPECT_EQ((Args{"50", "150", "1"}), roundedTable(1, 2));
        }
        else
        {
            engine()->executeLayerTouchEvent(layer, CCTOUCHENDED, touch);
            EXPECT_EQ((Args{"ended", "50", "150"}),
                      runChunk("local c = calls[1] return c[1], math.floor(c[2] + 0.5), math.floor(c[3] + 0.5)"));
        }
        EXPECT_EQ(0, lua_gettop(L()));
        layer->unregisterScriptTouchHandler();
    }
    touches->release();
    touch->release();
}

TEST_F(LuaEngineTouchTest, OneByOneLayerClaimsTheTouchWhenBeganSaysSo)
{
    REQUIRE_HEADLESS_GL(gl);
    touchLayer(false);
    // The answer is converted to an int and any value other than 0 claims the touch: true gives 1
    // and -2 stays -2, while false, nil and the text 'yes' give 0.
    const struct
    {
        const char* answer;
        bool claims;
    } cases[] = {
        {"true", true}, {"1", true}, {"-2", true}, {"false", false}, {"0", false}, {"nil", false}, {"'yes'", false},
    };
    int finger = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.answer);
        answer(c.answer);
        engine()->executeString("calls = {}");
        // A new finger for each case keeps a touch from one case out of the next.
        ++finger;
        gl.surface().touchesBegan({{finger, 100.0f, 300.0f}});
        gl.surface().touchesEnded({{finger, 110.0f, 290.0f}});

        // A touch that is not claimed shows its "began" and nothing after it.
        std::vector<Args> expected = {{"began", "50", "90"}};
        if (c.claims)
        {
            expected.push_back({"ended", "55", "95"});
        }
        std::vector<Args> seen;
        for (int i = 1, count = callCount(); i <= count; ++i)
        {
            // In this mode x and y come as plain arguments after the phase, not in a table.
            seen.push_back(runChunk("local c = calls[" + std::to_string(i)
                                    + "] return c[1], math.floor(c[2] + 0.5), math.floor(c[3] + 0.5)"));
        }
        EXPECT_EQ(expected, seen);
        EXPECT_EQ(0, lua_gettop(L()));
    }
}

} // namespace
