/*
 * Translates engine events into calls of Lua functions named by integer handler ids, with 0
 * meaning that no handler is set. Most events push their arguments on the Lua stack and let the
 * CCLuaStack fetch the function and move it below them; touch events push the function first.
 * Either way the argument count passed on must match the values pushed, and the Lua stack is
 * emptied after the call, so nothing may be kept there between events. Events without a handler,
 * or with an unknown kind, return 0 before pushing anything.
 */
#include "CCLuaEngine.h"

#include <algorithm>
#include <iterator>
#include <type_traits>

#include "CCDirector.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "actions/CCCallFunc.h"
#include "base_nodes/CCNode.h"
#include "cocoa/CCBool.h"
#include "cocoa/CCDouble.h"
#include "cocoa/CCFloat.h"
#include "cocoa/CCInteger.h"
#include "cocoa/CCSet.h"
#include "cocoa/CCString.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"
#include "menu_nodes/CCMenuItem.h"
#include "platform/linux/CCAccelerometerDelegate.h"
#include "support/CCNotificationCenter.h"
#include "touch_dispatcher/CCTouch.h"

extern "C" {
#include "lauxlib.h"
#include "lua.h"
}

NS_CC_BEGIN

namespace {

// The event code is used directly as the index, so the order is the mapping: 0 is "enter", 2 is
// "enterTransitionFinish". Reordering would send scripts the wrong names.
const char* const kNodeEventNames[] = {"enter", "exit", "enterTransitionFinish", "exitTransitionStart", "cleanup"};
const char* const kTouchPhaseNames[] = {"began", "moved", "ended", "cancelled"};
const char* const kBackClicked = "backClicked";
const char* const kMenuClicked = "menuClicked";
const char* const kObjectType = "CCObject";
const char* const kNodeType = "CCNode";
const char* const kMenuItemType = "CCMenuItem";
const char* const kTableViewType = "CCTableView";
const char* const kTableViewCellType = "CCTableViewCell";
// A touch reaches scripts as its x, its y and its id.
const unsigned int kValuesPerTouch = 3;
// A cell's height and width.
const int kCellSizeResults = 2;

// N is deduced from the array, so the bound follows the table's length. For the four touch phases,
// 3 gives "cancelled", while -1 and 4 give null.
template <size_t N>
const char* nameAt(const char* const (&names)[N], int index)
{
    return index >= 0 && static_cast<size_t>(index) < N ? names[index] : nullptr;
}

int handlerOf(const CCScriptHandlerEntry* pEntry)
{
    return pEntry ? pEntry->getHandler() : 0;
}

bool isTouchPhase(int eventType)
{
    return nameAt(kTouchPhaseNames, eventType) != nullptr;
}

} // namespace

CCLuaEngine* CCLuaEngine::m_defaultEngine = nullptr;

CCLuaEngine* CCLuaEngine::defaultEngine()
{
    if (!m_defaultEngine)
    {
        m_defaultEngine = new CCLuaEngine();
        m_defaultEngine->m_stack = CCLuaStack::create();
        // create() returns an autoreleased stack; this retain keeps it alive until the destructor
        // releases it.
        m_defaultEngine->m_stack->retain();
    }
    return m_defaultEngine;
}

CCLuaEngine::CCLuaEngine()
    : m_stack(nullptr)
{
    // LUA_NOREF marks a phase name that has not been registered yet; pushTouchPhase fills each
    // slot on first use.
    std::fill(std::begin(m_touchPhaseRefs), std::end(m_touchPhaseRefs), LUA_NOREF);
}

CCLuaEngine::~CCLuaEngine()
{
    CC_SAFE_RELEASE(m_stack);
    // Clearing the pointer lets a later defaultEngine() build a new engine instead of returning
    // the deleted one.
    if (m_defaultEngine == this)
    {
        m_defaultEngine = nullptr;
    }
}

void CCLuaEngine::removeScriptObjectByCCObject(CCObject* pObj)
{
    m_stack->removeScriptObjectByCCObject(pObj);
}

void CCLuaEngine::removeScriptHandler(int nHandler)
{
    m_stack->removeScriptHandler(nHandler);
}

int CCLuaEngine::reallocateScriptHandler(int nHandler)
{
    const int handler = m_stack->reallocateScriptHandler(nHandler);
    // The stack leaves the looked-up function on the Lua stack, so it is cleared here. The result
    // is -1 when the old id names no function.
    m_stack->clean();
    return handler;
}

// Returns the chunk's first result as an int, or 0 if it fails to load or run.
int CCLuaEngine::executeString(const char* codes)
{
    const int result = m_stack->executeString(codes);
    m_stack->clean();
    return result;
}

// Here 0 means success and 1 a load or run error, unlike executeString, whose result comes from
// the script itself.
int CCLuaEngine::executeScriptFile(const char* filename)
{
    const int result = m_stack->executeScriptFile(filename);
    // The file runs with all its results kept, so whatever it returned is still on the Lua stack
    // and is dropped here.
    m_stack->clean();
    return result;
}

int CCLuaEngine::executeGlobalFunction(const char* functionName)
{
    const int result = m_stack->executeGlobalFunction(functionName);
    m_stack->clean();
    return result;
}

// The arguments are already on the stack when the function is fetched, so it is inserted under
// them: with 2 arguments it moves to position -3.
int CCLuaEngine::callHandler(int nHandler, int numArgs)
{
    const int result = m_stack->executeFunctionByHandler(nHandler, numArgs);
    m_stack->clean();
    return result;
}

// The function must sit directly below its arguments, at -(numArgs + 1); otherwise the stack logs
// an error and the result is 0.
int CCLuaEngine::callPushedFunction(int numArgs)
{
    const int result = m_stack->executeFunction(numArgs);
    m_stack->clean();
    return result;
}

int CCLuaEngine::executeNodeEvent(CCNode* pNode, int nAction)
{
    const int handler = pNode ? pNode->getScriptHandler() : 0;
    const char* name = nameAt(kNodeEventNames, nAction);
    if (!handler || !name)
    {
        return 0;
    }
    m_stack->pushString(name);
    return callHandler(handler, 1);
}

int CCLuaEngine::executeMenuItemEvent(CCMenuItem* pMenuItem)
{
    return pMenuItem ? executeMenuItemTap(pMenuItem->getScriptTapHandler(), pMenuItem->getTag(), pMenuItem) : 0;
}

int CCLuaEngine::executeMenuItemTap(int nHandler, int nTag, CCObject* pMenuItem)
{
    if (!nHandler)
    {
        return 0;
    }
    // The push order is the script's parameter order: tag first, then item.
    m_stack->pushInt(nTag);
    m_stack->pushCCObject(pMenuItem, kMenuItemType);
    return callHandler(nHandler, 2);
}

int CCLuaEngine::executeNotificationEvent(CCNotificationCenter* pNotificationCenter, const char* pszName)
{
    const int handler = pNotificationCenter ? pNotificationCenter->getObserverHandlerByName(pszName) : 0;
    if (!handler)
    {
        return 0;
    }
    m_stack->pushString(pszName);
    return callHandler(handler, 1);
}

int CCLuaEngine::executeCallFuncActionEvent(CCCallFunc* pAction, CCObject* pTarget)
{
    const int handler = pAction ? pAction->getScriptHandler() : 0;
    if (!handler)
    {
        return 0;
    }
    // Without a target the function is called with no arguments at all, not with nil.
    if (!pTarget)
    {
        return callHandler(handler, 0);
    }
    m_stack->pushCCObject(pTarget, kNodeType);
    return callHandler(handler, 1);
}

int CCLuaEngine::executeSchedule(int nHandler, float dt, CCNode* pNode)
{
    CC_UNUSED_PARAM(pNode);
    if (!nHandler)
    {
        return 0;
    }
    m_stack->pushFloat(dt);
    return callHandler(nHandler, 1);
}

// Pushes two values, x and then y, which callers must include in their argument count.
void CCLuaEngine::pushTouchPosition(CCTouch* pTouch)
{
    const CCPoint point = CCDirector::sharedDirector()->convertToGL(pTouch->getLocationInView());
    m_stack->pushFloat(point.x);
    m_stack->pushFloat(point.y);
}

// Each phase name is held by a registry reference, so that an event reads its phase by one
// integer index instead of hashing the name or a pointer key.
void CCLuaEngine::pushTouchPhase(int eventType)
{
    lua_State* L = m_stack->luaState();
    static_assert(std::size(kTouchPhaseNames) == std::extent<decltype(m_touchPhaseRefs)>::value,
                  "one reference for each phase");
    // The index is not checked here, so callers must have passed eventType through isTouchPhase
    // first.
    int& ref = m_touchPhaseRefs[eventType];
    if (ref == LUA_NOREF)
    {
        lua_pushstring(L, kTouchPhaseNames[eventType]);
        // luaL_ref pops the string and returns its integer key, which later events reuse.
        ref = luaL_ref(L, LUA_REGISTRYINDEX);
    }
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
}

// The touch events push their handler before its arguments, so that the call needs no
// shuffle of the stack and a handler that is gone costs no table.
int CCLuaEngine::executeLayerTouchEvent(CCLayer* pLayer, int eventType, CCTouch* pTouch)
{
    const int handler = pLayer ? handlerOf(pLayer->getScriptTouchHandlerEntry()) : 0;
    // pushFunctionByHandler has to be the last test: it leaves the function on the Lua stack when
    // it succeeds, and a later test that failed would return with it still there.
    if (!handler || !pTouch || !isTouchPhase(eventType) || !m_stack->pushFunctionByHandler(handler))
    {
        return 0;
    }
    pushTouchPhase(eventType);
    pushTouchPosition(pTouch);
    // Three arguments: the phase name, x and y.
    return callPushedFunction(3);
}

int CCLuaEngine::executeLayerTouchesEvent(CCLayer* pLayer, int eventType, CCSet* pTouches)
{
    const int handler = pLayer ? handlerOf(pLayer->getScriptTouchHandlerEntry()) : 0;
    if (!handler || !isTouchPhase(eventType) || !m_stack->pushFunctionByHandler(handler))
    {
        return 0;
    }
    pushTouchPhase(eventType);
    // A null set is accepted and gives the script an empty table.
    pushTouchesTable(pTouches);
    return callPushedFunction(2);
}

// One flat table of x, y and id for every touch, made at its full size, its positions
// converted through one conversion for the whole event. A new table each event, so that a
// script may keep it.
void CCLuaEngine::pushTouchesTable(CCSet* pTouches)
{
    const unsigned int count = pTouches ? pTouches->count() : 0;
    m_touchViewPoints.resize(count);
    m_touchIds.resize(count);
    m_touchGLPoints.resize(count);
    // A null set has count 0, so this test also keeps it from being dereferenced.
    if (count > 0)
    {
        unsigned int i = 0;
        for (CCSetIterator it = pTouches->begin(), end = pTouches->end(); it != end; ++it, ++i)
        {
            // The three buffers share the index i, which keeps each converted point matched with
            // its touch id.
            const CCTouch* pTouch = static_cast<const CCTouch*>(*it);
            m_touchViewPoints[i] = pTouch->getLocationInView();
            m_touchIds[i] = pTouch->getID();
        }
        CCDirector::sharedDirector()->convertToGL(m_touchViewPoints.data(), m_touchGLPoints.data(), count);
    }

    lua_State* L = m_stack->luaState();
    // Two touches reserve 2 * 3 = 6 array slots, laid out as x, y, id, x, y, id from index 1.
    lua_createtable(L, static_cast<int>(count * kValuesPerTouch), 0);
    int index = 0;
    for (unsigned int i = 0; i < count; ++i)
    {
        lua_pushnumber(L, m_touchGLPoints[i].x);
        // The pushed value is on top and the table at -2; lua_rawseti pops the value, so the same
        // offset holds for the next one.
        lua_rawseti(L, -2, ++index);
        lua_pushnumber(L, m_touchGLPoints[i].y);
        lua_rawseti(L, -2, ++index);
        lua_pushinteger(L, m_touchIds[i]);
        lua_rawseti(L, -2, ++index);
    }
}

int CCLuaEngine::executeLayerKeypadEvent(CCLayer* pLayer, int eventType)
{
    const int handler = pLayer ? handlerOf(pLayer->getScriptKeypadHandlerEntry()) : 0;
    // Any other key type leaves kind null, and the event is dropped below.
    const char* kind = eventType == kTypeBackClicked ? kBackClicked
                       : eventType == kTypeMenuClicked ? kMenuClicked
                                                       : nullptr;
    if (!handler || !kind)
    {
        return 0;
    }
    m_stack->pushString(kind);
    return callHandler(handler, 1);
}

int CCLuaEngine::executeAccelerometerEvent(CCLayer* pLayer, CCAcceleration* pAccelerationValue)
{
    const int handler = pLayer ? handlerOf(pLayer->getScriptAccelerateHandlerEntry()) : 0;
    if (!handler || !pAccelerationValue)
    {
        return 0;
    }
    // The script receives x, y, z and timestamp in this order, each narrowed to float because
    // pushFloat takes one.
    m_stack->pushFloat(static_cast<float>(pAccelerationValue->x));
    m_stack->pushFloat(static_cast<float>(pAccelerationValue->y));
    m_stack->pushFloat(static_cast<float>(pAccelerationValue->z));
    m_stack->pushFloat(static_cast<float>(pAccelerationValue->timestamp));
    return callHandler(handler, 4);
}

// The handler id is not tested here: if it names no function, the stack logs that, clears the
// pushed values and returns 0. The source is optional, and without a class name it is pushed as a
// CCObject.
int CCLuaEngine::executeEvent(int nHandler, const char* pEventName, CCObject* pEventSource,
                              const char* pEventSourceClassName)
{
    m_stack->pushString(pEventName);
    if (!pEventSource)
    {
        return callHandler(nHandler, 1);
    }
    m_stack->pushCCObject(pEventSource, pEventSourceClassName ? pEventSourceClassName : kObjectType);
    return callHandler(nHandler, 2);
}

bool CCLuaEngine::pushArgument(CCObject* pArgument)
{
    if (!pArgument)
    {
        return false;
    }
    if (CCInteger* pInteger = dynamic_cast<CCInteger*>(pArgument))
    {
        m_stack->pushInt(pInteger->getValue());
    }
    else if (CCString* pString = dynamic_cast<CCString*>(pArgument))
    {
        // Passing the length keeps text with embedded zero bytes whole.
        m_stack->pushString(pString->getCString(), static_cast<int>(pString->length()));
    }
    else if (CCDouble* pDouble = dynamic_cast<CCDouble*>(pArgument))
    {
        m_stack->pushFloat(static_cast<float>(pDouble->getValue()));
    }
    else if (CCFloat* pFloat = dynamic_cast<CCFloat*>(pArgument))
    {
        m_stack->pushFloat(pFloat->getValue());
    }
    else if (CCBool* pBool = dynamic_cast<CCBool*>(pArgument))
    {
        m_stack->pushBoolean(pBool->getValue());
    }
    else
    {
        // Objects of no listed value class reach the script as CCObject references rather than
        // plain values.
        m_stack->pushCCObject(pArgument, kObjectType);
    }
    return true;
}

int CCLuaEngine::executeEventWithArgs(int nHandler, CCArray* pArgs)
{
    if (!pArgs)
    {
        return 0;
    }
    int count = 0;
    for (unsigned int i = 0; i < pArgs->count(); ++i)
    {
        // Null elements push nothing and are not counted, so later arguments move up: the array a,
        // null, b calls the handler with two arguments, a and b.
        if (pushArgument(pArgs->objectAtIndex(i)))
        {
            ++count;
        }
    }
    // Needs no clean() afterwards, since executeFunctionByHandler empties the Lua stack itself,
    // even when the handler is missing.
    return m_stack->executeFunctionByHandler(nHandler, count);
}

int CCLuaEngine::executeTableViewEvent(int nEventType, extension::CCTableView* pTableView, void* pValue,
                                       CCArray* pResultArray)
{
    // Both ends of the range are accepted, so a new event kind must have a value between these two
    // constants or it is ignored here.
    if (!pTableView || nEventType < extension::kScrollViewScroll || nEventType > extension::kNumberOfCellsInTableView)
    {
        return 0;
    }
    const int handler = pTableView->getScriptHandler(nEventType);
    if (handler == 0)
    {
        return 0;
    }
    // Scroll and zoom pass only the view, the three requests collect results in the array, and the
    // remaining kinds fall to the default case with the view and a cell.
    switch (nEventType)
    {
    case extension::kScrollViewScroll:
    case extension::kScrollViewZoom:
        m_stack->pushCCObject(pTableView, kTableViewType);
        return m_stack->executeFunctionByHandler(handler, 1);
    case extension::kTableCellSizeForIndex:
        return requestCellValues(handler, pTableView, pValue, kCellSizeResults, pResultArray);
    case extension::kTableCellSizeAtIndex:
        return requestCellValues(handler, pTableView, pValue, 1, pResultArray);
    case extension::kNumberOfCellsInTableView:
        if (!pResultArray)
        {
            return 0;
        }
        m_stack->pushCCObject(pTableView, kTableViewType);
        return m_stack->executeFunctionReturnArray(handler, 1, 1, pResultArray);
    default:
        m_stack->pushCCObject(pTableView, kTableViewType);
        // In this case the untyped value must be a CCTableViewCell pointer, as the cast cannot
        // check it.
        m_stack->pushCCObject(static_cast<extension::CCTableViewCell*>(pValue), kTableViewCellType);
        return m_stack->executeFunctionByHandler(handler, 2);
    }
}

// The size and cell requests name their index through the value; without it, or without an
// array for the results, nothing is asked.
int CCLuaEngine::requestCellValues(int nHandler, extension::CCTableView* pTableView, void* pIndex, int numResults,
                                   CCArray* pResultArray)
{
    if (!pIndex || !pResultArray)
    {
        return 0;
    }
    m_stack->pushCCObject(pTableView, kTableViewType);
    // The value is the address of an unsigned int holding the index, not the index itself.
    m_stack->pushInt(static_cast<int>(*static_cast<unsigned int*>(pIndex)));
    return m_stack->executeFunctionReturnArray(nHandler, 2, numResults, pResultArray);
}

bool CCLuaEngine::handleAssert(const char* msg)
{
    const bool handled = m_stack->handleAssert(msg);
    // During a script call the stack's handleAssert raises a Lua error and does not come back, so
    // this line is reached only after it returned false.
    m_stack->clean();
    return handled;
}

void CCLuaEngine::addSearchPath(const char* path)
{
    m_stack->addSearchPath(path);
}

// The loader goes in at searcher position 2 and pushes the others back, so one added later is
// asked before those added earlier. A null function is ignored.
void CCLuaEngine::addLuaLoader(CCLuaLoader func)
{
    m_stack->addLuaLoader(func);
}

NS_CC_END
