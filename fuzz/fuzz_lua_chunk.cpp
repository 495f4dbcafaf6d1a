// Script files from the resources or an update, text or precompiled: the module loader and
// the script-file runner's loading compile whatever the bytes are into a chunk or refuse
// them with a message (a precompiled chunk is always refused), and the chunk is never run
// here. The loader answers a missing module
// with its name; every other outcome is a function on the stack or a raised error.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Engine2dLuaLoader.h"
#include "LuaSandbox.h"
#include "FuzzLog.h"
#include "FuzzResourceRoot.h"

extern "C" {
#include "lauxlib.h"
#include "lua.h"
}

namespace {

const char kModuleName[] = "chunk";
const char kModuleFile[] = "chunk.lua";

lua_State* s_state = nullptr;

// The loader as require calls it: one module name in, one chunk (or message) out.
void loadThroughModuleLoader()
{
    lua_settop(s_state, 0);
    lua_pushcfunction(s_state, engine2d_lua_loader);
    lua_pushstring(s_state, kModuleName);
    const int status = lua_pcall(s_state, 1, 1, 0);
    if (status == 0 ? !lua_isfunction(s_state, -1) : !lua_isstring(s_state, -1))
    {
        std::abort();
    }
}

void loadAsScriptFile()
{
    lua_settop(s_state, 0);
    const int status = LuaSandbox::loadFile(s_state, fuzzkit::resourcePath(kModuleFile).c_str());
    if (status == 0 ? !lua_isfunction(s_state, -1) : !lua_isstring(s_state, -1))
    {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzkit::silenceEngineLog();
    fuzzkit::useTemporaryResourceRoot("fuzz_lua_chunk");
    s_state = luaL_newstate();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzkit::writeResource(kModuleFile, data, size);
    loadThroughModuleLoader();
    loadAsScriptFile();
    lua_settop(s_state, 0);
    lua_gc(s_state, LUA_GCCOLLECT, 0);
    return 0;
}
