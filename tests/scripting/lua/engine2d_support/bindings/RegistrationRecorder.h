#ifndef TESTS_SCRIPTING_BINDINGS_REGISTRATIONRECORDER_H
#define TESTS_SCRIPTING_BINDINGS_REGISTRATIONRECORDER_H

#include <set>
#include <string>
#include <vector>

extern "C" {
#include "lua.h"
}

namespace registrationkit {

// What one registration function hands to tolua++: every call counted as it happens, so
// overloads registered under one name, and one binding registered under two names, count
// as the registration made them.
struct RegistrationCounts
{
    int typeNames = 0;
    int classes = 0;
    int functionRegistrations = 0;
    int variables = 0;
    int arrays = 0;
    int constants = 0;
    // The distinct C functions registered as Lua functions.
    std::set<lua_CFunction> bindingFunctions;
    // The distinct Lua names, "CLASS NAME" or "- NAME" for the global module.
    std::set<std::string> functionNames;
};

// Runs the registration on a bare state (the standard libraries and tolua++'s own tables)
// and counts its calls. The test binary is linked with tolua++'s registration calls wrapped
// (tests/CMakeLists.txt); the wrappers record only while this runs.
RegistrationCounts countRegistration(int (*open)(lua_State*));

} // namespace registrationkit

#endif
