#ifndef TESTS_SUPPORT_FAKESCRIPTENGINE_H
#define TESTS_SUPPORT_FAKESCRIPTENGINE_H

#include <string>
#include <vector>

#include "script_support/CCScriptSupport.h"

namespace testkit {

// One call the engine made into the script engine.
struct ScriptCall
{
    std::string operation;
    const void* object = nullptr;  // the node, layer, item, action or object concerned
    const void* other = nullptr;   // a second object: touch, touch set, action target, acceleration
    int number = 0;                // handler id or event number
    float time = 0.0f;             // delta or elapsed time of executeSchedule
    std::string text;              // script text, file, function, notification or assert message
};

// A script engine that records every call it receives. The records outlive the engine
// (the manager deletes it), so tests keep reading them after the engine is removed.
class FakeScriptEngine : public engine2d::CCScriptEngineProtocol
{
public:
    explicit FakeScriptEngine(engine2d::ccScriptType type = engine2d::kScriptTypeLua);
    ~FakeScriptEngine() override;

    // Installs a new fake engine in the manager and returns it (the manager owns it).
    static FakeScriptEngine* install(engine2d::ccScriptType type = engine2d::kScriptTypeLua);

    static std::vector<ScriptCall>& calls();
    static std::vector<ScriptCall> callsNamed(const std::string& operation);
    static bool wasDeleted();

    // Results the engine hands back.
    bool handleAssertResult = false;
    int touchEventResult = 0;
    int callFuncResult = 0;

    engine2d::ccScriptType getScriptType() override;
    void removeScriptObjectByCCObject(engine2d::CCObject* pObj) override;
    void removeScriptHandler(int nHandler) override;
    int reallocateScriptHandler(int nHandler) override;
    int executeString(const char* codes) override;
    int executeScriptFile(const char* filename) override;
    int executeGlobalFunction(const char* functionName) override;
    int executeNodeEvent(engine2d::CCNode* pNode, int nAction) override;
    int executeMenuItemEvent(engine2d::CCMenuItem* pMenuItem) override;
    int executeNotificationEvent(engine2d::CCNotificationCenter* pNotificationCenter, const char* pszName) override;
    int executeCallFuncActionEvent(engine2d::CCCallFunc* pAction, engine2d::CCObject* pTarget) override;
    int executeSchedule(int nHandler, float dt, engine2d::CCNode* pNode) override;
    int executeLayerTouchesEvent(engine2d::CCLayer* pLayer, int eventType, engine2d::CCSet* pTouches) override;
    int executeLayerTouchEvent(engine2d::CCLayer* pLayer, int eventType, engine2d::CCTouch* pTouch) override;
    int executeLayerKeypadEvent(engine2d::CCLayer* pLayer, int eventType) override;
    int executeAccelerometerEvent(engine2d::CCLayer* pLayer, engine2d::CCAcceleration* pAccelerationValue) override;
    int executeEvent(int nHandler, const char* pEventName, engine2d::CCObject* pEventSource,
                     const char* pEventSourceClassName) override;
    int executeEventWithArgs(int nHandler, engine2d::CCArray* pArgs) override;
    bool handleAssert(const char* msg) override;
    void addSearchPath(const char* path) override;
    void addLuaLoader(engine2d::CCLuaLoader func) override;

private:
    void record(const char* operation, const void* object = nullptr, const void* other = nullptr,
                int number = 0, float time = 0.0f, const char* text = nullptr);

    engine2d::ccScriptType m_type;
};

} // namespace testkit

#endif
