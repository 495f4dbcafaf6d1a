#ifndef SCRIPTING_GAME_SUPPORT_LUARECRUITSCRIPTHOOK_H
#define SCRIPTING_GAME_SUPPORT_LUARECRUITSCRIPTHOOK_H

#include "Game/SLayer/LuaChoseLayer.h"

// The recruit feature's script: the file "res/ZhaoMuLayer.lua" is run, then its function
// ChoseHeroOk is called with the chosen hero's unique id, image name, linked id and the
// linked hero's small image name. A file that fails to load or run is logged once and the
// function is called all the same (an earlier run may have defined it); a missing function
// is logged once. The Lua stack is left as it was found. Nothing happens unless the
// installed script engine is the Lua engine.
class LuaRecruitScriptHook
{
public:
    static const char kScriptFile[];
    static const char kFunctionName[];

    static void chooseHero(const LuaChoseLayer::Choice& choice);
};

#endif
