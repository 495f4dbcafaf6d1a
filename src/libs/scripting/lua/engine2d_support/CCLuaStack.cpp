#include "CCLuaStack.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "tolua_fix.h"
#include "Engine2dLuaLoader.h"
#include "LuaEngine2d.h"
#include "LuaBlockPool.h"
#include "LuaMemoryBudget.h"
#include "LuaSandbox.h"
#include "lua_engine2d_extensions_manual.h"
#include "cocoa/CCBool.h"
#include "cocoa/CCDouble.h"
#include "cocoa/CCString.h"
#include "platform/CCCommon.h"
#include "platform/CCFileUtils.h"
#include "platform/CCPlatformMacros.h"
#include "platform/ScriptCallScope.h"
#include "platform/linux/CCLuaObjcBridge.h"

extern "C" {
#include "lualib.h"
}

NS_CC_BEGIN

namespace {

const char* const kTracebackName = "__G__TRACKBACK__";
const char* const kPrintPrefix = "[LUA-print] %s";
const char* const kLuaError = "[LUA ERROR] %s";
const char* const kNotFunction = "value at stack [%d] is not function";
const char* const kNoHandlerFunction = "[LUA ERROR] function refid '%d' does not reference a Lua function";
const char* const kNoGlobalFunction = "[LUA ERROR] name '%s' does not represent a Lua function";
const char* const kAssertFailed = "ASSERT FAILED ON LUA EXECUTE: %s";
const char* const kScriptObjectType = "CCObject";

// What the standard state does when an error escapes every protected call, before the
// process ends.
int reportPanic(lua_State* L)
{
    std::fprintf(stderr, "PANIC: unprotected error in call to Lua API (%s)\n", lua_tostring(L, -1));
    return 0;
}

// Counts a script call in progress for as long as it runs, however it ends.
class CallDepth
{
public:
    explicit CallDepth(int& depth) : m_depth(depth) { ++m_depth; }
    ~CallDepth() { --m_depth; }
    CallDepth(const CallDepth&) = delete;
    CallDepth& operator=(const CallDepth&) = delete;

private:
    int& m_depth;
};

// Marks which Lua thread runs for as long as a call on it lasts, however it ends.
class RunningThread
{
public:
    RunningThread(lua_State*& running, lua_State* thread) : m_running(running), m_previous(running)
    {
        m_running = thread;
    }
    ~RunningThread() { m_running = m_previous; }
    RunningThread(const RunningThread&) = delete;
    RunningThread& operator=(const RunningThread&) = delete;

private:
    lua_State*& m_running;
    lua_State* m_previous;
};

// The function a coroutine.wrap result calls: resumes its coroutine through the tracked
// resume and raises the coroutine's error in the caller, placed at the caller's line.
int callWrappedCoroutine(lua_State* L)
{
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_pushvalue(L, lua_upvalueindex(2));
    lua_insert(L, 2);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    const bool resumed = lua_toboolean(L, 1) != 0;
    lua_remove(L, 1);
    if (resumed)
    {
        return lua_gettop(L);
    }
    lua_settop(L, 1);
    if (lua_isstring(L, 1))
    {
        luaL_where(L, 1);
        lua_insert(L, -2);
        lua_concat(L, 2);
    }
    return lua_error(L);
}

// Logs the error value on top of the stack and pops it. Scripts may raise values that are
// no text; those are named by their type instead of reaching the log as a null text.
void logErrorAndPop(lua_State* L)
{
    const int top = lua_gettop(L);
    const char* text = lua_tostring(L, -1);
    if (!text)
    {
        text = lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, -1));
    }
    CCLog(kLuaError, text);
    lua_settop(L, top - 1);
}

int truncateToInt(double number)
{
    if (std::isnan(number))
    {
        return 0;
    }
    if (number >= static_cast<double>(std::numeric_limits<int>::max()))
    {
        return std::numeric_limits<int>::max();
    }
    if (number <= static_cast<double>(std::numeric_limits<int>::min()))
    {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(number);
}

// A number (or text Lua reads as one) truncated, a boolean as 1 or 0, anything else 0.
// The type is read first: most handlers return nothing, and that costs no conversion attempt.
int callResult(lua_State* L, int index)
{
    switch (lua_type(L, index))
    {
    case LUA_TNUMBER: return truncateToInt(lua_tonumber(L, index));
    case LUA_TBOOLEAN: return lua_toboolean(L, index) ? 1 : 0;
    case LUA_TSTRING: return lua_isnumber(L, index) ? truncateToInt(lua_tonumber(L, index)) : 0;
    default: return 0;
    }
}

void appendPrintPiece(lua_State* L, int index, std::string& text)
{
    const int type = lua_type(L, index);
    switch (type)
    {
    case LUA_TTABLE: text += "table"; break;
    case LUA_TNONE: text += "none"; break;
    case LUA_TNIL: text += "nil"; break;
    case LUA_TBOOLEAN: text += lua_toboolean(L, index) ? "true" : "false"; break;
    case LUA_TFUNCTION: text += "function"; break;
    case LUA_TLIGHTUSERDATA: text += "lightuserdata"; break;
    case LUA_TTHREAD: text += "thread"; break;
    case LUA_TNUMBER:
    case LUA_TSTRING:
    {
        size_t length = 0;
        const char* piece = lua_tolstring(L, index, &length);
        text.append(piece, length);
        break;
    }
    default: text += lua_typename(L, type); break;
    }
}

int lua_print(lua_State* L)
{
    const int count = lua_gettop(L);
    std::string text;
    for (int i = 1; i <= count; ++i)
    {
        if (i > 1)
        {
            text += '\t';
        }
        appendPrintPiece(L, i, text);
    }
    CCLog(kPrintPrefix, text.c_str());
    return 0;
}

void registerPrint(lua_State* L)
{
    static const luaL_Reg globalFunctions[] = {
        {"print", lua_print},
        {nullptr, nullptr},
    };
    lua_getglobal(L, "_G");
    luaL_register(L, nullptr, globalFunctions);
    lua_pop(L, 1);
}

// require reads only the directories the game adds: never the working directory, LUA_PATH
// or LUA_CPATH, and never a native library.
void clearModulePaths(lua_State* L)
{
    lua_getglobal(L, "package");
    lua_pushstring(L, "");
    lua_setfield(L, -2, "path");
    lua_pushstring(L, "");
    lua_setfield(L, -2, "cpath");
    lua_pop(L, 1);
}

} // namespace

CCLuaStack* CCLuaStack::create()
{
    CCLuaStack* stack = new CCLuaStack();
    stack->init();
    stack->autorelease();
    return stack;
}

CCObject* CCLuaStack::resultPlaceholder()
{
    // Lives for the whole process; arrays retain and release it like any object.
    static CCObject* const s_placeholder = new CCObject();
    return s_placeholder;
}

CCLuaStack::CCLuaStack()
    : m_state(nullptr)
    , m_callFromLua(0)
    , m_runningThread(nullptr)
    , m_tracebackNameRef(LUA_NOREF)
    , m_pool(nullptr)
    , m_budget(nullptr)
{
}

// Under the address sanitizer the state takes its memory from the general allocator, so that
// a use of freed script memory is still reported.
lua_State* CCLuaStack::newState()
{
#if !CC_ADDRESS_SANITIZER
    m_pool = new LuaBlockPool();
#endif
    m_budget = new LuaMemoryBudget(LuaMemoryBudget::limitFromSettings(), m_pool);
    lua_State* L = lua_newstate(&LuaMemoryBudget::reallocate, m_budget);
    if (L)
    {
        lua_atpanic(L, &reportPanic);
    }
    return L;
}

bool CCLuaStack::init()
{
    m_state = newState();
    m_runningThread = m_state;
    luaL_openlibs(m_state);
    LuaSandbox::apply(m_state);
    clearModulePaths(m_state);
    trackCoroutines();
    tolua_Engine2d_open(m_state);
    toluafix_open(m_state);
    registerPrint(m_state);
    CCLuaObjcBridge::luaopen_luaoc(m_state);
    register_all_engine2d_extension_manual(m_state);
    addLuaLoader(engine2d_lua_loader);
    return true;
}

// coroutine.resume and coroutine.wrap keep their behaviour and tell the stack which thread
// runs while a coroutine runs.
void CCLuaStack::trackCoroutines()
{
    lua_getglobal(m_state, "coroutine");
    lua_pushlightuserdata(m_state, this);
    lua_getfield(m_state, -2, "resume");
    lua_pushcclosure(m_state, lua_resumeTracked, 2);
    lua_pushvalue(m_state, -1);
    lua_setfield(m_state, -3, "resume");
    lua_pushcclosure(m_state, lua_wrapTracked, 1);
    lua_setfield(m_state, -2, "wrap");
    lua_pop(m_state, 1);
}

int CCLuaStack::lua_resumeTracked(lua_State* L)
{
    CCLuaStack* stack = static_cast<CCLuaStack*>(lua_touserdata(L, lua_upvalueindex(1)));
    lua_State* thread = lua_tothread(L, 1);
    luaL_argcheck(L, thread != nullptr, 1, "coroutine expected");
    RunningThread running(stack->m_runningThread, thread);
    lua_pushvalue(L, lua_upvalueindex(2));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

int CCLuaStack::lua_wrapTracked(lua_State* L)
{
    luaL_argcheck(L, lua_isfunction(L, 1) && !lua_iscfunction(L, 1), 1, "Lua function expected");
    lua_State* thread = lua_newthread(L);
    lua_pushvalue(L, 1);
    lua_xmove(L, thread, 1);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, -2);
    lua_pushcclosure(L, callWrappedCoroutine, 2);
    return 1;
}

void CCLuaStack::closeState()
{
    if (m_state)
    {
        lua_close(m_state);
        m_state = nullptr;
        delete m_budget;
        m_budget = nullptr;
        delete m_pool;
        m_pool = nullptr;
        m_runningThread = nullptr;
        m_tracebackNameRef = LUA_NOREF;
    }
}

void CCLuaStack::addSearchPath(const char* path)
{
    lua_getglobal(m_state, "package");
    lua_getfield(m_state, -1, "path");
    const char* current = lua_tostring(m_state, -1);
    lua_pushfstring(m_state, "%s;%s/?.lua", current ? current : "", path);
    lua_setfield(m_state, -3, "path");
    lua_pop(m_state, 2);
    LuaSandbox::trustModuleFolder(m_state, path);
}

void CCLuaStack::addLuaLoader(CCLuaLoader func)
{
    if (!func)
    {
        return;
    }
    lua_getglobal(m_state, "package");
    lua_getfield(m_state, -1, "loaders");
    lua_pushcfunction(m_state, func);
    // Move every searcher from position 2 on up by one, then put the loader at 2.
    for (int i = static_cast<int>(lua_objlen(m_state, -2)) + 1; i > 2; --i)
    {
        lua_rawgeti(m_state, -2, i - 1);
        lua_rawseti(m_state, -3, i);
    }
    lua_rawseti(m_state, -2, 2);
    lua_pop(m_state, 2);
    LuaSandbox::sealSearchers(m_state);
}

void CCLuaStack::removeScriptObjectByCCObject(CCObject* pObj)
{
    if (m_state && pObj)
    {
        toluafix_remove_ccobject_by_refid(m_state, pObj->m_nScriptID);
    }
}

void CCLuaStack::removeScriptHandler(int nHandler)
{
    if (m_state)
    {
        toluafix_remove_function_by_refid(m_state, nHandler);
    }
}

int CCLuaStack::reallocateScriptHandler(int nHandler)
{
    if (!m_state || !pushFunctionByHandler(nHandler))
    {
        return -1;
    }
    return toluafix_ref_function(m_state, -1, 0);
}

int CCLuaStack::executeString(const char* codes)
{
    if (LuaSandbox::loadChunk(m_state, codes, std::strlen(codes), codes) != 0)
    {
        logErrorAndPop(m_state);
        return 0;
    }
    return executeFunction(0);
}

int CCLuaStack::executeScriptFile(const char* filename)
{
    const std::string path = CCFileUtils::sharedFileUtils()->fullPathForFilename(filename);
    int error = 0;
    {
        CallDepth depth(m_callFromLua);
        RunningThread running(m_runningThread, m_state);
        error = LuaSandbox::loadFile(m_state, path.c_str());
        if (error == 0)
        {
            ScriptCallScope scriptCall;
            error = lua_pcall(m_state, 0, LUA_MULTRET, 0);
        }
    }
    if (error != 0)
    {
        logErrorAndPop(m_state);
        return 1;
    }
    return 0;
}

int CCLuaStack::executeGlobalFunction(const char* functionName)
{
    lua_getglobal(m_state, functionName);
    if (!lua_isfunction(m_state, -1))
    {
        CCLog(kNoGlobalFunction, functionName);
        lua_pop(m_state, 1);
        return 0;
    }
    return executeFunction(0);
}

void CCLuaStack::clean()
{
    lua_settop(m_state, 0);
}

void CCLuaStack::pushInt(int intValue)
{
    lua_pushinteger(m_state, intValue);
}

void CCLuaStack::pushFloat(float floatValue)
{
    lua_pushnumber(m_state, floatValue);
}

void CCLuaStack::pushBoolean(bool boolValue)
{
    lua_pushboolean(m_state, boolValue);
}

void CCLuaStack::pushString(const char* stringValue)
{
    lua_pushstring(m_state, stringValue);
}

void CCLuaStack::pushString(const char* stringValue, int length)
{
    lua_pushlstring(m_state, stringValue, length);
}

void CCLuaStack::pushNil()
{
    lua_pushnil(m_state);
}

void CCLuaStack::pushCCObject(CCObject* objectValue, const char* typeName)
{
    toluafix_pushccobject(m_state, objectValue, typeName);
}

void CCLuaStack::pushCCLuaValue(const CCLuaValue& value)
{
    switch (value.getType())
    {
    case CCLuaValueTypeInt: pushInt(value.intValue()); break;
    case CCLuaValueTypeFloat: pushFloat(value.floatValue()); break;
    case CCLuaValueTypeBoolean: pushBoolean(value.booleanValue()); break;
    case CCLuaValueTypeString: pushString(value.stringValue().c_str()); break;
    case CCLuaValueTypeDict: pushCCLuaValueDict(value.dictValue()); break;
    case CCLuaValueTypeArray: pushCCLuaValueArray(value.arrayValue()); break;
    case CCLuaValueTypeCCObject:
        pushCCObject(value.ccobjectValue(), value.getObjectTypename().c_str());
        break;
    }
}

void CCLuaStack::pushCCLuaValueDict(const CCLuaValueDict& dict)
{
    lua_newtable(m_state);
    for (const auto& entry : dict)
    {
        lua_pushstring(m_state, entry.first.c_str());
        pushCCLuaValue(entry.second);
        lua_rawset(m_state, -3);
    }
}

void CCLuaStack::pushCCLuaValueArray(const CCLuaValueArray& array)
{
    lua_newtable(m_state);
    int index = 1;
    for (const auto& element : array)
    {
        pushCCLuaValue(element);
        lua_rawseti(m_state, -2, index++);
    }
}

bool CCLuaStack::pushFunctionByHandler(int nHandler)
{
    toluafix_get_function_by_refid(m_state, nHandler);
    if (!lua_isfunction(m_state, -1))
    {
        CCLog(kNoHandlerFunction, nHandler);
        lua_pop(m_state, 1);
        return false;
    }
    return true;
}

// Pushes the global that reports script errors. Its name is held by a registry reference, so
// that every protected call reads it by one integer index instead of hashing it or a pointer
// key; the global itself is read anew each time, as a script may replace it.
void CCLuaStack::pushTracebackHandler()
{
    if (m_tracebackNameRef == LUA_NOREF)
    {
        lua_pushstring(m_state, kTracebackName);
        m_tracebackNameRef = luaL_ref(m_state, LUA_REGISTRYINDEX);
    }
    lua_rawgeti(m_state, LUA_REGISTRYINDEX, m_tracebackNameRef);
    lua_gettable(m_state, LUA_GLOBALSINDEX);
}

bool CCLuaStack::protectedCall(int numArgs, int numResults, bool* hasTraceback)
{
    const int functionIndex = -(numArgs + 1);
    *hasTraceback = false;
    if (!lua_isfunction(m_state, functionIndex))
    {
        CCLog(kNotFunction, functionIndex);
        lua_pop(m_state, numArgs + 1);
        return false;
    }

    int traceback = 0;
    pushTracebackHandler();
    if (lua_isfunction(m_state, -1))
    {
        traceback = functionIndex - 1;
        lua_insert(m_state, traceback);
        *hasTraceback = true;
    }
    else
    {
        lua_pop(m_state, 1);
    }

    int error = 0;
    {
        CallDepth depth(m_callFromLua);
        RunningThread running(m_runningThread, m_state);
        ScriptCallScope scriptCall;
        error = lua_pcall(m_state, numArgs, numResults, traceback);
    }
    if (error == 0)
    {
        return true;
    }
    if (*hasTraceback)
    {
        // The script's handler has reported the error itself.
        lua_pop(m_state, 2);
    }
    else
    {
        logErrorAndPop(m_state);
    }
    return false;
}

int CCLuaStack::executeFunction(int numArgs)
{
    bool hasTraceback = false;
    if (!protectedCall(numArgs, 1, &hasTraceback))
    {
        return 0;
    }
    const int result = callResult(m_state, -1);
    lua_pop(m_state, hasTraceback ? 2 : 1);
    return result;
}

int CCLuaStack::executeFunctionByHandler(int nHandler, int numArgs)
{
    int result = 0;
    if (pushFunctionByHandler(nHandler))
    {
        if (numArgs > 0)
        {
            lua_insert(m_state, -(numArgs + 1));
        }
        result = executeFunction(numArgs);
    }
    lua_settop(m_state, 0);
    return result;
}

bool CCLuaStack::executeFunctionReturnArray(int nHandler, int nNumArgs, int nNumResults, CCArray* pResultArray)
{
    if (!pResultArray)
    {
        return false;
    }
    if (!pushFunctionByHandler(nHandler))
    {
        lua_settop(m_state, 0);
        return true;
    }
    if (nNumArgs > 0)
    {
        lua_insert(m_state, -(nNumArgs + 1));
    }
    bool hasTraceback = false;
    if (!protectedCall(nNumArgs, nNumResults, &hasTraceback))
    {
        return false;
    }
    // Last result first: the table view's data source reads them in this order.
    for (int i = 0; i < nNumResults; ++i)
    {
        appendResult(pResultArray);
        lua_pop(m_state, 1);
    }
    lua_settop(m_state, 0);
    return true;
}

void CCLuaStack::appendResult(CCArray* pResultArray)
{
    switch (lua_type(m_state, -1))
    {
    case LUA_TBOOLEAN:
        pResultArray->addObject(CCBool::create(lua_toboolean(m_state, -1) != 0));
        return;
    case LUA_TNUMBER:
        pResultArray->addObject((new CCDouble(lua_tonumber(m_state, -1)))->autorelease());
        return;
    case LUA_TSTRING:
    {
        size_t length = 0;
        const char* text = lua_tolstring(m_state, -1, &length);
        pResultArray->addObject(CCString::create(std::string(text, length)));
        return;
    }
    default:
        break;
    }
    // tolua++'s check pushes values while it looks (and leaves two behind for a userdata of
    // a class it does not know), so it gets an absolute index and the stack is put back.
    const int top = lua_gettop(m_state);
    tolua_Error error;
    CCObject* object = nullptr;
    if (tolua_isusertype(m_state, top, kScriptObjectType, 0, &error))
    {
        object = static_cast<CCObject*>(tolua_tousertype(m_state, top, nullptr));
    }
    lua_settop(m_state, top);
    pResultArray->addObject(object ? object : resultPlaceholder());
}

bool CCLuaStack::handleAssert(const char* msg)
{
    if (m_callFromLua == 0 || !m_state)
    {
        return false;
    }
    lua_pushfstring(m_runningThread, kAssertFailed, msg ? msg : "unknown");
    lua_error(m_runningThread);
    return true;
}

NS_CC_END
