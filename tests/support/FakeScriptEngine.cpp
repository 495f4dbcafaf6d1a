/*
 * Stands in for a script engine without running any script: the overrides pass their arguments to
 * record, which appends a ScriptCall, and return a fixed or test-chosen result. The list of calls
 * and the deletion flag belong to the file and not to an instance, so they can be read after the
 * engine is gone. Constructing another engine resets both, so a test has to read the old records
 * before that.
 */
#include "FakeScriptEngine.h"

namespace testkit {

using namespace engine2d;

namespace {

std::vector<ScriptCall> s_calls;
bool s_deleted = false;

} // namespace

FakeScriptEngine::FakeScriptEngine(ccScriptType type) : m_type(type)
{
    s_calls.clear();
    s_deleted = false;
}

FakeScriptEngine::~FakeScriptEngine()
{
    s_deleted = true;
}

FakeScriptEngine* FakeScriptEngine::install(ccScriptType type)
{
    // The returned pointer is valid only as long as the manager keeps the engine; after that only
    // the static functions may be used.
    FakeScriptEngine* engine = new FakeScriptEngine(type);
    CCScriptEngineManager::sharedManager()->setScriptEngine(engine);
    return engine;
}

// Returns the live list and not a copy: later calls show up in it, and a test can clear it between
// two steps.
std::vector<ScriptCall>& FakeScriptEngine::calls()
{
    return s_calls;
}

// Copies the matching records in the order they were made; the name must match exactly, and an
// unknown one gives an empty list.
std::vector<ScriptCall> FakeScriptEngine::callsNamed(const std::string& operation)
{
    std::vector<ScriptCall> named;
    for (const ScriptCall& call : s_calls)
    {
        if (call.operation == operation)
        {
            named.push_back(call);
        }
    }
    return named;
}

// False from the construction of an engine until a destructor runs, which lets a test check that
// the manager really deleted it.
bool FakeScriptEngine::wasDeleted()
{
    return s_deleted;
}

// The text is copied, but the objects are kept only as addresses. They may be gone when a test
// reads the record, so compare the pointers and never follow them.
void FakeScriptEngine::record(const char* operation, const void* object, const void* other,
                              int number, float time, const char* text)
{
    ScriptCall call;
    call.operation = operation;
    call.object = object;
    call.other = other;
    call.number = number;
    call.time = time;
    // A std::string must not be built from a null pointer, so null is stored as empty text and the
    // two look the same in a record.
    call.text = text ? text : "";
    s_calls.push_back(call);
}

// A plain query that leaves no record, so tests counting calls need not allow for it.
ccScriptType FakeScriptEngine::getScriptType() { return m_type; }

void FakeScriptEngine::removeScriptObjectByCCObject(CCObject* pObj)
{
    record("removeScriptObjectByCCObject", pObj);
}

void FakeScriptEngine::removeScriptHandler(int nHandler)
{
    record("removeScriptHandler", nullptr, nullptr, nHandler);
}

int FakeScriptEngine::reallocateScriptHandler(int nHandler)
{
    record("reallocateScriptHandler", nullptr, nullptr, nHandler);
    // Handing back the same number lets the caller go on with the handler it already had.
    return nHandler;
}

int FakeScriptEngine::executeString(const char* codes)
{
    record("executeString", nullptr, nullptr, 0, 0.0f, codes);
    return 0;
}

int FakeScriptEngine::executeScriptFile(const char* filename)
{
    record("executeScriptFile", nullptr, nullptr, 0, 0.0f, filename);
    return 0;
}

int FakeScriptEngine::executeGlobalFunction(const char* functionName)
{
    record("executeGlobalFunction", nullptr, nullptr, 0, 0.0f, functionName);
    return 0;
}

int FakeScriptEngine::executeNodeEvent(CCNode* pNode, int nAction)
{
    record("executeNodeEvent", pNode, nullptr, nAction);
    return 0;
}

int FakeScriptEngine::executeMenuItemEvent(CCMenuItem* pMenuItem)
{
    record("executeMenuItemEvent", pMenuItem);
    return 0;
}

int FakeScriptEngine::executeNotificationEvent(CCNotificationCenter* pNotificationCenter, const char* pszName)
{
    record("executeNotificationEvent", pNotificationCenter, nullptr, 0, 0.0f, pszName);
    return 0;
}

int FakeScriptEngine::executeCallFuncActionEvent(CCCallFunc* pAction, CCObject* pTarget)
{
    // The action goes into object and its target into other, so a test can check both.
    record("executeCallFuncActionEvent", pAction, pTarget);
    return callFuncResult;
}

int FakeScriptEngine::executeSchedule(int nHandler, float dt, CCNode* pNode)
{
    record("executeSchedule", pNode, nullptr, nHandler, dt);
    return 0;
}

int FakeScriptEngine::executeLayerTouchesEvent(CCLayer* pLayer, int eventType, CCSet* pTouches)
{
    record("executeLayerTouchesEvent", pLayer, pTouches, eventType);
    return 0;
}

int FakeScriptEngine::executeLayerTouchEvent(CCLayer* pLayer, int eventType, CCTouch* pTouch)
{
    record("executeLayerTouchEvent", pLayer, pTouch, eventType);
    // Set through the public field touchEventResult, so a test chooses what the layer is told; the
    // other layer events return 0.
    return touchEventResult;
}

int FakeScriptEngine::executeLayerKeypadEvent(CCLayer* pLayer, int eventType)
{
    record("executeLayerKeypadEvent", pLayer, nullptr, eventType);
    return 0;
}

int FakeScriptEngine::executeAccelerometerEvent(CCLayer* pLayer, CCAcceleration* pAccelerationValue)
{
    record("executeAccelerometerEvent", pLayer, pAccelerationValue);
    return 0;
}

int FakeScriptEngine::executeEvent(int nHandler, const char* pEventName, CCObject* pEventSource,
                                   const char* pEventSourceClassName)
{
    // A ScriptCall has no field for the class name of the source, so that argument is left out of
    // the record.
    record("executeEvent", pEventSource, nullptr, nHandler, 0.0f, pEventName);
    (void)pEventSourceClassName;
    return 0;
}

int FakeScriptEngine::executeEventWithArgs(int nHandler, CCArray* pArgs)
{
    record("executeEventWithArgs", pArgs, nullptr, nHandler);
    return 0;
}

bool FakeScriptEngine::handleAssert(const char* msg)
{
    record("handleAssert", nullptr, nullptr, 0, 0.0f, msg);
    // The message is recorded whichever result the test has chosen, so a refused assertion can
    // still be checked.
    return handleAssertResult;
}

void FakeScriptEngine::addSearchPath(const char* path)
{
    record("addSearchPath", nullptr, nullptr, 0, 0.0f, path);
}

void FakeScriptEngine::addLuaLoader(CCLuaLoader func)
{
    // The cast turns the function pointer into a plain address, which serves to identify the
    // loader and not to call it.
    record("addLuaLoader", reinterpret_cast<const void*>(func));
}

} // namespace testkit
