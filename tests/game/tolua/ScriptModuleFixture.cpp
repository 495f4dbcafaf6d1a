/*
 * Prepares the Lua state for script tests: it opens the game's modules in an installed engine and
 * publishes the running scene as the global scene. Tear-down clears the script-side state before
 * the shared screen goes.
 */
#include "ScriptModuleFixture.h"

#include "CCDirector.h"
#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/LuaChoseLayer.h"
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
    // Without a view nothing is installed, which is why tear-down asks whether the engine is
    // there.
    if (!view)
    {
        return;
    }
    lua.install();
    tolua_engine2d_open(L());
    tolua_Client_open(L());
    tolua_DataManager_open(L());
    tolua_PlayerRecord_open(L());
    tolua_common_open(L());
    tolua_LuaLayer_open(L());
    // Drops whatever the open calls left on the stack.
    lua_settop(L(), 0);
    toluafix_pushccobject(L(), CCDirector::sharedDirector()->getRunningScene(), "CCScene");
    lua_setglobal(L(), "scene");
}

void ScriptModuleFixture::TearDown()
{
    if (lua.installed())
    {
        // Must run while the engine still exists. The extra argument makes sortHero empty its
        // list, so no entry reaches the next test.
        run("PlayerRecord:sortHero('empties the list')");
        lua.remove();
    }
    LuaChoseLayer::setRecruitScript(nullptr);
    slayerkit::ShareScreenFixture::TearDown();
}

lua_State* ScriptModuleFixture::L()
{
    return lua.L();
}

std::string ScriptModuleFixture::run(const std::string& chunk)
{
    return lua.run(chunk);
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
