#ifndef TESTS_GAME_TOLUA_INSTALLEDLUAENGINE_H
#define TESTS_GAME_TOLUA_INSTALLEDLUAENGINE_H

#include <string>

struct lua_State;

namespace engine2d {
class CCLuaEngine;
}

// The Lua engine a script module test installs as the script engine, as the application
// does at launch; remove() closes its state before the engine goes, as at exit.
class InstalledLuaEngine
{
public:
    void install();
    void remove();
    bool installed() const { return m_engine != nullptr; }

    lua_State* L();
    // Runs the chunk and returns the global "result" as text ("nil" when unset).
    std::string run(const std::string& chunk);

private:
    engine2d::CCLuaEngine* m_engine = nullptr;
};

#endif
