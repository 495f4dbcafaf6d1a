// What one script call of a bound engine operation costs, against the same call on a plain
// class bound by the stock generator, in the same Lua state. Each iteration runs one Lua
// loop of kCallsPerIteration calls; the per_call counter gives one call's share.

#include <benchmark/benchmark.h>

#include <string>

#include "BenchLua.h"
#include "BenchPoint.h"
#include "CCLuaEngine.h"
#include "base_nodes/CCNode.h"
#include "tolua++.h"
// The generated header leans on tolua++'s declarations above.
#include "BenchPointBinding.h"

extern "C" {
#include "lauxlib.h"
}

using namespace engine2d;

namespace {

const int kCallsPerIteration = 1000;
const char* const kObjectGlobal = "benchObject";

const char* const kSetPositionCall = "o:setPosition(i, i)";

// Runs the call (a statement on the object "o" and the loop counter "i") in the loop.
void runCallLoop(benchmark::State& state, const char* call)
{
    const std::string loop = "return function(o) for i = 1, " + std::to_string(kCallsPerIteration)
                             + " do " + call + " end end";
    lua_State* L = bench::benchLuaState();
    if (luaL_dostring(L, loop.c_str()) != 0)
    {
        state.SkipWithError(lua_tostring(L, -1));
        lua_settop(L, 0);
        return;
    }
    const int loopRef = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_getglobal(L, kObjectGlobal);
    const int objectRef = luaL_ref(L, LUA_REGISTRYINDEX);
    for (auto _ : state)
    {
        lua_rawgeti(L, LUA_REGISTRYINDEX, loopRef);
        lua_rawgeti(L, LUA_REGISTRYINDEX, objectRef);
        if (lua_pcall(L, 1, 0, 0) != 0)
        {
            state.SkipWithError(lua_tostring(L, -1));
            lua_settop(L, 0);
            break;
        }
    }
    luaL_unref(L, LUA_REGISTRYINDEX, objectRef);
    luaL_unref(L, LUA_REGISTRYINDEX, loopRef);
    lua_pushnil(L);
    lua_setglobal(L, kObjectGlobal);
    state.counters["per_call"] = benchmark::Counter(
        kCallsPerIteration, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void stockBoundSetPosition(benchmark::State& state)
{
    lua_State* L = bench::benchLuaState();
    static const int s_opened = tolua_BenchPoint_open(L);
    benchmark::DoNotOptimize(s_opened);
    BenchPoint point;
    tolua_pushusertype(L, &point, "BenchPoint");
    lua_setglobal(L, kObjectGlobal);
    runCallLoop(state, kSetPositionCall);
    benchmark::DoNotOptimize(point.getX());
}

void boundNodeSetPosition(benchmark::State& state)
{
    CCLuaEngine* engine = bench::benchLuaEngine();
    CCNode* node = new CCNode();
    node->init();
    engine->luaStack()->pushCCObject(node, "CCNode");
    lua_setglobal(bench::benchLuaState(), kObjectGlobal);
    runCallLoop(state, kSetPositionCall);
    node->release();
}

// An object result: the parent is found by its object id in the registry.
void boundNodeGetParent(benchmark::State& state)
{
    CCLuaEngine* engine = bench::benchLuaEngine();
    CCNode* parent = CCNode::create();
    CCNode* node = CCNode::create();
    parent->addChild(node);
    parent->retain();
    engine->luaStack()->pushCCObject(node, "CCNode");
    lua_setglobal(bench::benchLuaState(), kObjectGlobal);
    runCallLoop(state, "o:getParent()");
    parent->release();
}

} // namespace

BENCHMARK(stockBoundSetPosition)->Unit(benchmark::kMicrosecond);
BENCHMARK(boundNodeSetPosition)->Unit(benchmark::kMicrosecond);
BENCHMARK(boundNodeGetParent)->Unit(benchmark::kMicrosecond);
