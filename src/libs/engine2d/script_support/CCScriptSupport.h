/*
 * Sets the interface through which the engine core calls scripts, and the manager that holds the
 * engine behind it. Callers fetch the engine from the shared manager and call one of its execute
 * methods, passing a handler id or the object the event belongs to. No engine may be installed, so
 * the pointer has to be tested first. The entry headers come last, after the declarations above
 * them.
 */
#ifndef ENGINE2D_SCRIPT_SUPPORT_CCSCRIPTSUPPORT_H
#define ENGINE2D_SCRIPT_SUPPORT_CCSCRIPTSUPPORT_H

#include "platform/CCPlatformMacros.h"

// Declared before the namespace opens, so that it names Lua's own global type.
struct lua_State;

NS_CC_BEGIN

class CCObject;
class CCNode;
class CCMenuItem;
class CCNotificationCenter;
class CCCallFunc;
class CCLayer;
class CCSet;
class CCTouch;
class CCArray;
class CCAcceleration;

// The kind of script engine installed; nodes copy it when they are made.
enum ccScriptType {
    kScriptTypeNone = 0,
    kScriptTypeLua = 1,
    kScriptTypeOther = 2,
};

// Node events sent to scripts.
enum {
    kCCNodeOnEnter = 0,
    kCCNodeOnExit = 1,
    kCCNodeOnEnterTransitionDidFinish = 2,
    kCCNodeOnExitTransitionDidStart = 3,
    kCCNodeOnCleanup = 4,
};

// Layer touch events sent to scripts.
enum {
    CCTOUCHBEGAN = 0,
    CCTOUCHMOVED = 1,
    CCTOUCHENDED = 2,
    CCTOUCHCANCELLED = 3,
};

// Layer keypad events sent to scripts.
enum {
    kTypeBackClicked = 1,
    kTypeMenuClicked = 2,
};

typedef int (*CCLuaLoader)(lua_State* L);

// The only way the engine core talks to a script engine.
class CCScriptEngineProtocol
{
public:
    // Virtual because the manager deletes the engine through this base type.
    virtual ~CCScriptEngineProtocol() {}

    virtual ccScriptType getScriptType() { return kScriptTypeNone; }
    virtual void removeScriptObjectByCCObject(CCObject* pObj) = 0;
    // Called by a handler entry's destructor with its nonzero id; an engine that keeps no handlers
    // can leave this empty default.
    virtual void removeScriptHandler(int nHandler) { CC_UNUSED_PARAM(nHandler); }
    // The default hands back the same id, so the old and the new holder then share one handler.
    virtual int reallocateScriptHandler(int nHandler) { return nHandler; }
    virtual int executeString(const char* codes) = 0;
    virtual int executeScriptFile(const char* filename) = 0;
    virtual int executeGlobalFunction(const char* functionName) = 0;
    virtual int executeNodeEvent(CCNode* pNode, int nAction) = 0;
    virtual int executeMenuItemEvent(CCMenuItem* pMenuItem) = 0;
    virtual int executeNotificationEvent(CCNotificationCenter* pNotificationCenter, const char* pszName) = 0;
    virtual int executeCallFuncActionEvent(CCCallFunc* pAction, CCObject* pTarget = nullptr) = 0;
    virtual int executeSchedule(int nHandler, float dt, CCNode* pNode = nullptr) = 0;
    virtual int executeLayerTouchesEvent(CCLayer* pLayer, int eventType, CCSet* pTouches) = 0;
    virtual int executeLayerTouchEvent(CCLayer* pLayer, int eventType, CCTouch* pTouch) = 0;
    virtual int executeLayerKeypadEvent(CCLayer* pLayer, int eventType) = 0;
    virtual int executeAccelerometerEvent(CCLayer* pLayer, CCAcceleration* pAccelerationValue) = 0;
    virtual int executeEvent(int nHandler, const char* pEventName, CCObject* pEventSource = nullptr,
                             const char* pEventSourceClassName = nullptr) = 0;
    // Not pure, unlike executeEvent(): an engine that does not override it ignores the call and
    // returns 0.
    virtual int executeEventWithArgs(int nHandler, CCArray* pArgs) { CC_UNUSED_PARAM(nHandler); CC_UNUSED_PARAM(pArgs); return 0; }
    // cc_assert_script_compatible() passes this result straight on to its caller.
    virtual bool handleAssert(const char* msg) = 0;
    virtual void addSearchPath(const char* path) = 0;
    virtual void addLuaLoader(CCLuaLoader func) = 0;
};

// Finds the one script engine in use; owns it.
class CCScriptEngineManager
{
public:
    ~CCScriptEngineManager();

    CCScriptEngineProtocol* getScriptEngine() { return m_pScriptEngine; }
    // Takes ownership and deletes the engine held before, if it is another one. Null just removes
    // the current engine.
    void setScriptEngine(CCScriptEngineProtocol* pScriptEngine);
    void removeScriptEngine();

    static CCScriptEngineManager* sharedManager();
    static void purgeSharedManager();

private:
    // Private, so that sharedManager() is the only place a manager is made.
    CCScriptEngineManager() : m_pScriptEngine(nullptr) {}

    CCScriptEngineProtocol* m_pScriptEngine;
};

NS_CC_END

#include "script_support/CCScriptHandlerEntry.h"
#include "script_support/CCTouchScriptHandlerEntry.h"

#endif
