#ifndef ENGINE2D_LUA_CCLUASTACK_H
#define ENGINE2D_LUA_CCLUASTACK_H

#include "CCLuaValue.h"
#include "cocoa/CCArray.h"
#include "script_support/CCScriptSupport.h"

struct lua_State;

class LuaBlockPool;
class LuaMemoryBudget;

NS_CC_BEGIN

// Owns the one Lua state of the client and is the only way native code enters Lua.
// All work happens on the main thread.
class CCLuaStack : public CCObject
{
public:
    // A new autoreleased stack with its state open and every binding registered.
    static CCLuaStack* create();

    // What executeFunctionReturnArray appends for a result it cannot carry as an object:
    // one shared object, so a result array never holds null.
    static CCObject* resultPlaceholder();

    lua_State* luaState() { return m_state; }

    // The stack never closes its state by itself: the game shell does it here at exit.
    // Afterwards object and handler removals do nothing.
    void closeState();

    virtual void addSearchPath(const char* path);
    virtual void addLuaLoader(CCLuaLoader func);
    virtual void removeScriptObjectByCCObject(CCObject* pObj);
    virtual void removeScriptHandler(int nHandler);
    virtual int reallocateScriptHandler(int nHandler);
    virtual int executeString(const char* codes);
    virtual int executeScriptFile(const char* filename);
    virtual int executeGlobalFunction(const char* functionName);
    virtual void clean();
    virtual void pushInt(int intValue);
    virtual void pushFloat(float floatValue);
    virtual void pushBoolean(bool boolValue);
    virtual void pushString(const char* stringValue);
    virtual void pushString(const char* stringValue, int length);
    virtual void pushNil();
    virtual void pushCCObject(CCObject* objectValue, const char* typeName);
    virtual void pushCCLuaValue(const CCLuaValue& value);
    virtual void pushCCLuaValueDict(const CCLuaValueDict& dict);
    virtual void pushCCLuaValueArray(const CCLuaValueArray& array);
    virtual bool pushFunctionByHandler(int nHandler);
    virtual int executeFunction(int numArgs);
    virtual int executeFunctionByHandler(int nHandler, int numArgs);
    virtual bool executeFunctionReturnArray(int nHandler, int nNumArgs, int nNumResults, CCArray* pResultArray);
    // Inside a script call, raises the assertion as a script error and does not return.
    virtual bool handleAssert(const char* msg);

protected:
    CCLuaStack();
    bool init();

private:
    lua_State* newState();
    void pushTracebackHandler();
    bool protectedCall(int numArgs, int numResults, bool* hasTraceback);
    void appendResult(CCArray* pResultArray);
    void trackCoroutines();

    static int lua_resumeTracked(lua_State* L);
    static int lua_wrapTracked(lua_State* L);

    lua_State* m_state;
    int m_callFromLua;
    // The Lua thread that runs now: the state's own, or a coroutine it resumed. An assertion
    // is raised there, so it ends at that thread's innermost protected call.
    lua_State* m_runningThread;
    int m_tracebackNameRef;
    LuaBlockPool* m_pool;
    LuaMemoryBudget* m_budget;
};

NS_CC_END

#endif
