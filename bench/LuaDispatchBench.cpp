// What it costs to hand an engine event to a script function: one scheduled call, a frame
// of 100 script schedule entries and 100 node update handlers, a multi-touch event with ten
// touches and an event with three arguments, against the floor of a bare dispatch: the
// function fetched from the registry by reference and called in protected mode. The touches
// have a second floor: the table of their values made and handed over with no engine around.

#include <benchmark/benchmark.h>

#include <vector>

#include "BenchLua.h"
#include "BenchSurface.h"
#include "CCDirector.h"
#include "CCLuaEngine.h"
#include "CCScheduler.h"
#include "base_nodes/CCNode.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCBool.h"
#include "cocoa/CCInteger.h"
#include "cocoa/CCPoolManager.h"
#include "cocoa/CCSet.h"
#include "cocoa/CCString.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"
#include "platform/linux/CCEGLView.h"
#include "touch_dispatcher/CCTouch.h"

extern "C" {
#include "lauxlib.h"
}

using namespace engine2d;

namespace {

const float kFrame = 1.0f / 60;
const int kScheduleEntries = 100;
const int kUpdatingNodes = 100;
const int kTouches = 10;
const int kValuesPerTouch = 3;

void bareProtectedCall(benchmark::State& state)
{
    const int calls = static_cast<int>(state.range(0));
    lua_State* L = bench::benchLuaState();
    luaL_dostring(L, "return function(dt) end");
    const int ref = luaL_ref(L, LUA_REGISTRYINDEX);
    for (auto _ : state)
    {
        for (int i = 0; i < calls; ++i)
        {
            lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
            lua_pushnumber(L, kFrame);
            if (lua_pcall(L, 1, 1, 0) != 0)
            {
                state.SkipWithError(lua_tostring(L, -1));
            }
            lua_settop(L, 0);
        }
    }
    luaL_unref(L, LUA_REGISTRYINDEX, ref);
    state.SetItemsProcessed(state.iterations() * calls);
}

// What any dispatch of ten touches must do at least: the handler and the phase name fetched
// from the registry, a new table of the ten touches' x, y and id filled, one protected call.
void touchValuesTableAndCall(benchmark::State& state)
{
    lua_State* L = bench::benchLuaState();
    luaL_dostring(L, "return function(phase, touches) end");
    const int handler = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_pushliteral(L, "moved");
    const int phase = luaL_ref(L, LUA_REGISTRYINDEX);
    const int values = kTouches * kValuesPerTouch;
    for (auto _ : state)
    {
        lua_rawgeti(L, LUA_REGISTRYINDEX, handler);
        lua_rawgeti(L, LUA_REGISTRYINDEX, phase);
        lua_createtable(L, values, 0);
        for (int i = 1; i <= values; ++i)
        {
            lua_pushnumber(L, i);
            lua_rawseti(L, -2, i);
        }
        if (lua_pcall(L, 2, 1, 0) != 0)
        {
            state.SkipWithError(lua_tostring(L, -1));
        }
        lua_settop(L, 0);
    }
    luaL_unref(L, LUA_REGISTRYINDEX, phase);
    luaL_unref(L, LUA_REGISTRYINDEX, handler);
    state.SetItemsProcessed(state.iterations());
}

void executeScheduleIntoLua(benchmark::State& state)
{
    CCLuaEngine* engine = bench::benchLuaEngine();
    const int handler = bench::luaHandler(state, "function(dt) end");
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(engine->executeSchedule(handler, kFrame));
    }
    engine->removeScriptHandler(handler);
    state.SetItemsProcessed(state.iterations());
}

// One scheduler step, as a frame makes it, with only script handlers to run.
void stepScriptFrame(benchmark::State& state)
{
    // The engine goes in first, so the nodes take the Lua script type.
    bench::benchLuaEngine();
    CCScheduler* scheduler = CCDirector::sharedDirector()->getScheduler();
    CCPoolManager::sharedPoolManager()->push();
    std::vector<unsigned int> entries;
    for (int i = 0; i < kScheduleEntries; ++i)
    {
        entries.push_back(scheduler->scheduleScriptFunc(bench::luaHandler(state, "function(dt) end"), 0, false));
    }
    std::vector<CCNode*> nodes;
    for (int i = 0; i < kUpdatingNodes; ++i)
    {
        CCNode* node = new CCNode();
        node->init();
        node->onEnter();
        node->scheduleUpdateWithPriorityLua(bench::luaHandler(state, "function(dt) end"), 0);
        nodes.push_back(node);
    }
    // The script entries' timers start in their first step and fire from the next.
    scheduler->update(kFrame);

    for (auto _ : state)
    {
        scheduler->update(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * (kScheduleEntries + kUpdatingNodes));

    for (unsigned int entry : entries)
    {
        scheduler->unscheduleScriptEntry(entry);
    }
    for (CCNode* node : nodes)
    {
        node->unscheduleUpdate();
        node->onExit();
        node->release();
    }
    CCPoolManager::sharedPoolManager()->pop();
}

// Touch positions go through the director's projection, so the view of the bench surface
// is installed as the client installs its own.
void executeLayerTouchesEventTenTouches(benchmark::State& state)
{
    if (!bench::sharedBenchSurface())
    {
        state.SkipWithError("no headless GLES2 context");
        return;
    }
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    view->setFrameSize(bench::kSurfaceWidth, bench::kSurfaceHeight);
    CCDirector::sharedDirector()->setOpenGLView(view);
    CCLuaEngine* engine = bench::benchLuaEngine();
    CCPoolManager::sharedPoolManager()->push();
    CCLayer* layer = CCLayer::create();
    layer->registerScriptTouchHandler(bench::luaHandler(state, "function(phase, touches) end"), true, 0, false);
    CCSet* touches = new CCSet();
    for (int i = 0; i < kTouches; ++i)
    {
        CCTouch* touch = new CCTouch();
        touch->setTouchInfo(i, 30.0f * i, 40.0f * i);
        touches->addObject(touch);
        touch->release();
    }
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(engine->executeLayerTouchesEvent(layer, CCTOUCHMOVED, touches));
    }
    state.SetItemsProcessed(state.iterations());
    touches->release();
    layer->unregisterScriptTouchHandler();
    CCPoolManager::sharedPoolManager()->pop();
}

void executeEventWithThreeArgs(benchmark::State& state)
{
    CCLuaEngine* engine = bench::benchLuaEngine();
    CCPoolManager::sharedPoolManager()->push();
    CCArray* args = CCArray::create(CCInteger::create(3), CCString::create("text"), CCBool::create(true), nullptr);
    const int handler = bench::luaHandler(state, "function(number, text, flag) end");
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(engine->executeEventWithArgs(handler, args));
    }
    state.SetItemsProcessed(state.iterations());
    engine->removeScriptHandler(handler);
    CCPoolManager::sharedPoolManager()->pop();
}

} // namespace

BENCHMARK(bareProtectedCall)->Arg(1)->Arg(kScheduleEntries + kUpdatingNodes)->ArgName("calls");
BENCHMARK(executeScheduleIntoLua);
BENCHMARK(stepScriptFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(touchValuesTableAndCall);
BENCHMARK(executeLayerTouchesEventTenTouches);
BENCHMARK(executeEventWithThreeArgs);
