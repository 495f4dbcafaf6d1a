#ifndef TESTS_SCRIPTING_LUATESTKIT_H
#define TESTS_SCRIPTING_LUATESTKIT_H

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "CCLuaEngine.h"
#include "CCLuaStack.h"
#include "LogCapture.h"
#include "tolua++.h"

namespace testkit {

// One row of a Lua case table: a chunk run through executeString, and either the texts of
// the values it returns or a piece of the one error line it must log; optionally a log
// line the run must write.
struct LuaCase
{
    std::string name;
    std::string snippet;
    std::vector<std::string> expected;
    std::string error;
    std::string logLine;
};

// Rows: a chunk that returns these values; one that fails with this error; one that writes
// this log line and returns the values.
LuaCase returns(const std::string& name, const std::string& snippet, const std::vector<std::string>& expected);
LuaCase fails(const std::string& name, const std::string& snippet, const std::string& error);
LuaCase logs(const std::string& name, const std::string& snippet, const std::string& logLine,
             const std::vector<std::string>& expected = {});

void PrintTo(const LuaCase& luaCase, std::ostream* os);
std::string luaCaseName(const ::testing::TestParamInfo<LuaCase>& info);

// A fresh Lua engine with its stack and state, handler ids from 1, installed as the script
// engine, and the log captured. Afterwards the state is closed before the engine is deleted,
// as at the client's exit.
class LuaStackTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    engine2d::CCLuaEngine* engine() { return m_engine; }
    engine2d::CCLuaStack* stack() { return m_stack; }
    lua_State* L() { return m_stack->luaState(); }

    // Runs the chunk through executeString; the texts of its results, or nothing when it
    // failed. A result's text: "nil", "true"/"false", a number or string as Lua writes it,
    // the class name of a script object, otherwise the Lua type name.
    std::vector<std::string> runChunk(const std::string& snippet);
    void expectCase(const LuaCase& luaCase);

    // Stores the function the expression evaluates to and returns its handler id.
    int storeHandler(const std::string& functionExpression);
    // Makes the object the script global of that name, pushed under the type.
    void setGlobalObject(const char* name, engine2d::CCObject* object, const char* type);
    // The log lines that contain the text.
    std::vector<std::string> linesContaining(const std::string& text) const;
    // Makes the Lua registry the script global test_registry, for tests that look into it;
    // scripts themselves have no way to reach it.
    void exposeRegistry();

    LogCapture log;

private:
    engine2d::CCLuaEngine* m_engine = nullptr;
    engine2d::CCLuaStack* m_stack = nullptr;
};

} // namespace testkit

#endif
