#include "ScriptModuleFixture.h"

#include "CCDirector.h"
#include "CCLuaEngine.h"
#include "CCLuaStack.h"
#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/LuaChoseLayer.h"
#include "script_support/CCScriptSupport.h"
#include "tolua/LuaClient.h"
#include "tolua/LuaCommon.h"
#include "tolua/LuaDataManager.h"
#include "tolua/LuaEngine2d.h"
#include "tolua_fix.h"

extern "C" {
#include "lua.h"
}

using namespace engine2d;

void ScriptModuleFixture::SetUp()
{
    slayerkit::ShareScreenFixture::SetUp();
    if (!view)
    {
        return;
    }
    engine = CCLuaEngine::defaultEngine();
    engine->luaStack()->retain();
    CCScriptEngineManager::sharedManager()->setScriptEngine(engine);
    tolua_engine2d_open(L());
    tolua_Client_open(L());
    tolua_DataManager_open(L());
    tolua_PlayerRecord_open(L());
    tolua_common_open(L());
    tolua_LuaLayer_open(L());
    lua_settop(L(), 0);
    toluafix_pushccobject(L(), CCDirector::sharedDirector()->getRunningScene(), "CCScene");
    lua_setglobal(L(), "scene");
}

void ScriptModuleFixture::TearDown()
{
    if (engine)
    {
        run("PlayerRecord:sortHero('empties the list')");
        CCLuaStack* stack = engine->luaStack();
        stack->closeState();
        CCScriptEngineManager::sharedManager()->removeScriptEngine();
        stack->release();
    }
    LuaChoseLayer::setRecruitScript(nullptr);
    slayerkit::ShareScreenFixture::TearDown();
}

lua_State* ScriptModuleFixture::L()
{
    return engine->luaStack()->luaState();
}

std::string ScriptModuleFixture::run(const std::string& chunk)
{
    lua_pushnil(L());
    lua_setglobal(L(), "result");
    engine->executeString(chunk.c_str());
    lua_getglobal(L(), "result");
    const char* text = lua_isnil(L(), -1) ? "nil" : lua_tostring(L(), -1);
    const std::string result = text ? text : "?";
    lua_pop(L(), 1);
    return result;
}

Hero* ScriptModuleFixture::addLineupHero(int id, const std::string& uniqueId)
{
    Hero* hero = new Hero();
    hero->SetID(id);
    hero->SetLevel(1);
    hero->setUniqueId(uniqueId);
    player()->AddHero(hero);
    return hero;
}

Hero* ScriptModuleFixture::addPackHero(int id, const std::string& uniqueId)
{
    Hero* hero = new Hero();
    hero->SetID(id);
    hero->SetLevel(1);
    hero->setUniqueId(uniqueId);
    player()->AddPackHero(hero);
    return hero;
}
