#ifndef ENGINE2D_LUA_CCLUAENGINE_H
#define ENGINE2D_LUA_CCLUAENGINE_H

#include <vector>

#include "CCLuaStack.h"
#include "cocoa/CCGeometry.h"
#include "script_support/CCScriptSupport.h"

NS_CC_BEGIN

namespace extension {
class CCTableView;
}

// The client's script engine: turns engine events into calls of the script functions whose
// handler ids engine objects hold, and hands housekeeping and script runs to its stack.
// CCScriptEngineManager owns and deletes it; the game shell closes the stack's state first.
class CCLuaEngine : public CCScriptEngineProtocol
{
public:
    // The one engine, made with its stack on the first call.
    static CCLuaEngine* defaultEngine();

    ~CCLuaEngine() override;

    CCLuaStack* luaStack() { return m_stack; }

    ccScriptType getScriptType() override { return kScriptTypeLua; }
    void removeScriptObjectByCCObject(CCObject* pObj) override;
    void removeScriptHandler(int nHandler) override;
    int reallocateScriptHandler(int nHandler) override;
    int executeString(const char* codes) override;
    int executeScriptFile(const char* filename) override;
    int executeGlobalFunction(const char* functionName) override;
    int executeNodeEvent(CCNode* pNode, int nAction) override;
    int executeMenuItemEvent(CCMenuItem* pMenuItem) override;
    int executeNotificationEvent(CCNotificationCenter* pNotificationCenter, const char* pszName) override;
    int executeCallFuncActionEvent(CCCallFunc* pAction, CCObject* pTarget = nullptr) override;
    int executeSchedule(int nHandler, float dt, CCNode* pNode = nullptr) override;
    int executeLayerTouchesEvent(CCLayer* pLayer, int eventType, CCSet* pTouches) override;
    int executeLayerTouchEvent(CCLayer* pLayer, int eventType, CCTouch* pTouch) override;
    int executeLayerKeypadEvent(CCLayer* pLayer, int eventType) override;
    int executeAccelerometerEvent(CCLayer* pLayer, CCAcceleration* pAccelerationValue) override;
    int executeEvent(int nHandler, const char* pEventName, CCObject* pEventSource = nullptr,
                     const char* pEventSourceClassName = nullptr) override;
    int executeEventWithArgs(int nHandler, CCArray* pArgs) override;
    bool handleAssert(const char* msg) override;
    void addSearchPath(const char* path) override;
    void addLuaLoader(CCLuaLoader func) override;

    // A menu item's tap once its tap handler and tag are read: the tag and the item, pushed
    // as a "CCMenuItem".
    int executeMenuItemTap(int nHandler, int nTag, CCObject* pMenuItem);

    // A table view's event of the kind: the value is the cell for the cell events and points
    // to the cell index for the size and cell requests. The view and cell events give the
    // call's int; the requests, which need the result array, give whether the call ran and
    // leave its results there, last first.
    int executeTableViewEvent(int nEventType, extension::CCTableView* pTableView, void* pValue = nullptr,
                              CCArray* pResultArray = nullptr);

private:
    CCLuaEngine();
    CCLuaEngine(const CCLuaEngine&) = delete;
    CCLuaEngine& operator=(const CCLuaEngine&) = delete;

    // Calls the handler with the values pushed last, then empties the Lua stack.
    int callHandler(int nHandler, int numArgs);
    // Calls the function pushed below the arguments pushed last, then empties the Lua stack.
    int callPushedFunction(int numArgs);
    void pushTouchPhase(int eventType);
    void pushTouchPosition(CCTouch* pTouch);
    void pushTouchesTable(CCSet* pTouches);
    // Pushes an array element by its class; false for one that pushes nothing.
    bool pushArgument(CCObject* pArgument);
    int requestCellValues(int nHandler, extension::CCTableView* pTableView, void* pIndex, int numResults,
                          CCArray* pResultArray);

    static CCLuaEngine* m_defaultEngine;

    CCLuaStack* m_stack;
    // Kept between touch events so that a move of many fingers allocates nothing here.
    std::vector<CCPoint> m_touchViewPoints;
    std::vector<CCPoint> m_touchGLPoints;
    std::vector<int> m_touchIds;
    // began, moved, ended and cancelled.
    int m_touchPhaseRefs[4];
};

NS_CC_END

#endif
