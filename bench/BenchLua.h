#ifndef BENCH_BENCHLUA_H
#define BENCH_BENCHLUA_H

#include <benchmark/benchmark.h>

#include <string>

struct lua_State;

namespace engine2d {
class CCLuaEngine;
}

namespace bench {

// The client's Lua engine, made and installed as the script engine on the first call and
// kept for the whole run, as the client keeps it.
engine2d::CCLuaEngine* benchLuaEngine();
lua_State* benchLuaState();

// Runs the chunk in the engine's state; reports the error and returns false when it fails.
bool runLua(benchmark::State& state, const std::string& chunk);

// The handler id of the function the expression evaluates to, or 0 (reported) on failure.
int luaHandler(benchmark::State& state, const std::string& functionExpression);

} // namespace bench

#endif
