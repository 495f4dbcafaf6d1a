#ifndef TESTS_SCRIPTING_LUATESTKIT_H
#define TESTS_SCRIPTING_LUATESTKIT_H

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "CCLuaStack.h"
#include "LogCapture.h"
#include "tolua++.h"

namespace testkit {

// Hands the stack's housekeeping on as the Lua engine does, so dying objects and failed
// engine assertions reach the stack; every event is refused.
class StackScriptEngine : public engine2d::CCScriptEngineProtocol
{
public:
    explicit StackScriptEngine(engine2d::CCLuaStack* stack);
    ~StackScriptEngine() override;

    engine2d::ccScriptType getScriptType() override { return engine2d::kScriptTypeLua; }
    void removeScriptObjectByCCObject(engine2d::CCObject* pObj) override;
    void removeScriptHandler(int nHandler) override;
    int reallocateScriptHandler(int nHandler) override;
    int executeString(const char* codes) override;
    int executeScriptFile(const char* filename) override;
    int executeGlobalFunction(const char* functionName) override;
    int executeNodeEvent(engine2d::CCNode*, int) override { return 0; }
    int executeMenuItemEvent(engine2d::CCMenuItem*) override { return 0; }
    int executeNotificationEvent(engine2d::CCNotificationCenter*, const char*) override { return 0; }
    int executeCallFuncActionEvent(engine2d::CCCallFunc*, engine2d::CCObject*) override { return 0; }
    int executeSchedule(int, float, engine2d::CCNode*) override { return 0; }
    int executeLayerTouchesEvent(engine2d::CCLayer*, int, engine2d::CCSet*) override { return 0; }
    int executeLayerTouchEvent(engine2d::CCLayer*, int, engine2d::CCTouch*) override { return 0; }
    int executeLayerKeypadEvent(engine2d::CCLayer*, int) override { return 0; }
    int executeAccelerometerEvent(engine2d::CCLayer*, engine2d::CCAcceleration*) override { return 0; }
    int executeEvent(int, const char*, engine2d::CCObject*, const char*) override { return 0; }
    bool handleAssert(const char* msg) override;
    void addSearchPath(const char* path) override;
    void addLuaLoader(engine2d::CCLuaLoader func) override;

private:
    engine2d::CCLuaStack* m_stack;
};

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

// A fresh stack with its state, handler ids from 1, the stack's engine installed and the
// log captured; everything is closed and purged again afterwards.
class LuaStackTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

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

    LogCapture log;

private:
    engine2d::CCLuaStack* m_stack = nullptr;
};

} // namespace testkit

#endif
