#ifndef TESTS_GAME_TOLUA_SCRIPTMODULEFIXTURE_H
#define TESTS_GAME_TOLUA_SCRIPTMODULEFIXTURE_H

#include <string>

#include "Game/SLayer/ShareScreenFixture.h"
#include "InstalledLuaEngine.h"

class Hero;
struct lua_State;

// The game's data modules over the sample resources and design tables, with the shared
// layers, the Lua engine installed and every game module opened as at launch. The player's
// heroes are made by the test; the engine, the recruit road and the sorted hero list are
// gone afterwards.
class ScriptModuleFixture : public slayerkit::ShareScreenFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    lua_State* L();
    // Runs the chunk and returns the global "result" as text ("nil" when unset).
    std::string run(const std::string& chunk);
    // A hero of the design id at level 1, in the line-up or the pack.
    Hero* addLineupHero(int id, const std::string& uniqueId);
    Hero* addPackHero(int id, const std::string& uniqueId);

    InstalledLuaEngine lua;
};

#endif
