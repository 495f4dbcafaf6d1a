/*
 * Installs the default Lua engine as the script engine, runs chunks on it and takes it down again.
 * install() has to come before L() and run(), which go through m_engine, and remove() ends that
 * period by clearing the pointer.
 */
#include "InstalledLuaEngine.h"

#include "CCLuaEngine.h"
#include "CCLuaStack.h"
#include "script_support/CCScriptSupport.h"

extern "C" {
#include "lua.h"
}

using namespace engine2d;

void InstalledLuaEngine::install()
{
    m_engine = CCLuaEngine::defaultEngine();
    // This extra reference keeps the stack alive through removeScriptEngine(), until remove()
    // releases it as its last use.
    m_engine->luaStack()->retain();
    CCScriptEngineManager::sharedManager()->setScriptEngine(m_engine);
}

void InstalledLuaEngine::remove()
{
    CCLuaStack* stack = m_engine->luaStack();
    stack->closeState();
    CCScriptEngineManager::sharedManager()->removeScriptEngine();
    stack->release();
    m_engine = nullptr;
}

lua_State* InstalledLuaEngine::L()
{
    return m_engine->luaStack()->luaState();
}

std::string InstalledLuaEngine::run(const std::string& chunk)
{
    // Clears what an earlier chunk left, so a chunk that fails or sets nothing reads as "nil".
    lua_pushnil(L());
    lua_setglobal(L(), "result");
    m_engine->executeString(chunk.c_str());
    lua_getglobal(L(), "result");
    const char* text = lua_isnil(L(), -1) ? "nil" : lua_tostring(L(), -1);
    // lua_tostring gives null for values such as tables and booleans, which become "?". The text
    // is copied before the pop, since Lua may free it afterwards.
    const std::string result = text ? text : "?";
    lua_pop(L(), 1);
    return result;
}
