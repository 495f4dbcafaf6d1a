/*
 * Counts the tolua++ registration calls that one registration function makes. countRegistration
 * opens a fresh Lua state, points g_recording at a Recording on its own stack and runs the
 * function; each __wrap_ function finds that pointer, adds to the counts and then calls its
 * __real_ counterpart. While the pointer is null the wrappers only forward. The recording is
 * reached through one plain global, so counts must run one after another on one thread.
 */
#include "RegistrationRecorder.h"

#include "tolua++.h"

extern "C" {
#include "lualib.h"
}

namespace registrationkit {
namespace {

struct Recording
{
    RegistrationCounts counts;
    std::vector<std::string> modules;

    // Gives the innermost open module only, so a class nested in a module is recorded under the
    // class name alone.
    std::string currentModule() const
    {
        return modules.empty() ? "-" : modules.back();
    }
};

Recording* g_recording = nullptr;

} // namespace

RegistrationCounts countRegistration(int (*open)(lua_State*))
{
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    // tolua++'s own tables come first, so that only the registration's calls are counted.
    tolua_open(L);
    Recording recording;
    // Set only after tolua_open has run, because its own registrations pass through the same
    // wrappers.
    g_recording = &recording;
    open(L);
    // Cleared before the local Recording goes out of scope, or later tolua++ calls would write to
    // a dead object.
    g_recording = nullptr;
    lua_close(L);
    return recording.counts;
}

} // namespace registrationkit

using registrationkit::g_recording;

// The linker sends every call of these tolua++ functions here (--wrap); each records the
// call while a registration is being counted and then makes it.
extern "C" {

void __real_tolua_usertype(lua_State* L, const char* type);
void __real_tolua_beginmodule(lua_State* L, const char* name);
void __real_tolua_endmodule(lua_State* L);
void __real_tolua_cclass(lua_State* L, const char* lname, const char* name, const char* base, lua_CFunction col);
void __real_tolua_function(lua_State* L, const char* name, lua_CFunction func);
void __real_tolua_constant(lua_State* L, const char* name, lua_Number value);
void __real_tolua_variable(lua_State* L, const char* name, lua_CFunction get, lua_CFunction set);
void __real_tolua_array(lua_State* L, const char* name, lua_CFunction get, lua_CFunction set);

void __wrap_tolua_usertype(lua_State* L, const char* type)
{
    if (g_recording)
        ++g_recording->counts.typeNames;
    __real_tolua_usertype(L, type);
}

void __wrap_tolua_beginmodule(lua_State* L, const char* name)
{
    // tolua++ opens the global module with a null name, which cannot become a std::string.
    if (g_recording)
        g_recording->modules.push_back(name ? name : "-");
    __real_tolua_beginmodule(L, name);
}

void __wrap_tolua_endmodule(lua_State* L)
{
    // pop_back on an empty vector is undefined, so an end without a recorded begin leaves the
    // stack alone.
    if (g_recording && !g_recording->modules.empty())
        g_recording->modules.pop_back();
    __real_tolua_endmodule(L);
}

void __wrap_tolua_cclass(lua_State* L, const char* lname, const char* name, const char* base, lua_CFunction col)
{
    if (g_recording)
        ++g_recording->counts.classes;
    __real_tolua_cclass(L, lname, name, base, col);
}

void __wrap_tolua_function(lua_State* L, const char* name, lua_CFunction func)
{
    if (g_recording)
    {
        ++g_recording->counts.functionRegistrations;
        g_recording->counts.bindingFunctions.insert(func);
        // Two overloads of "create" in CCNode add 2 to functionRegistrations but one entry,
        // "CCNode create", here.
        g_recording->counts.functionNames.insert(g_recording->currentModule() + " " + name);
    }
    __real_tolua_function(L, name, func);
}

void __wrap_tolua_constant(lua_State* L, const char* name, lua_Number value)
{
    if (g_recording)
        ++g_recording->counts.constants;
    __real_tolua_constant(L, name, value);
}

void __wrap_tolua_variable(lua_State* L, const char* name, lua_CFunction get, lua_CFunction set)
{
    if (g_recording)
        ++g_recording->counts.variables;
    __real_tolua_variable(L, name, get, set);
}

void __wrap_tolua_array(lua_State* L, const char* name, lua_CFunction get, lua_CFunction set)
{
    if (g_recording)
        ++g_recording->counts.arrays;
    __real_tolua_array(L, name, get, set);
}

} // extern "C"
