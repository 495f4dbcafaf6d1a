/*
 * Tests the actions that call a member function, a script handler or both. Receiver records the
 * member calls, while the fake script engine logs the script side, so a test can compare counts,
 * arguments and order. Most tests step an action by hand through run; two go through the real
 * action manager to cover pausing and removal. The rest follow ownership: retained targets, and
 * handler ids that a copy must obtain and give back itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "ActionTestKit.h"
#include "FakeScriptEngine.h"
#include "actions/CCActionManager.h"
#include "actions/CCCallFunc.h"
#include "actions/CCCallFuncN.h"
#include "actions/CCCallFuncND.h"
#include "actions/CCCallFuncO.h"
#include "actions/CCDelayTime.h"
#include "actions/CCSequence.h"

using namespace engine2d;
using namespace actiontest;
using testkit::FakeScriptEngine;

namespace {

// The object the member-function callbacks are called on; records every call.
class Receiver : public CCObject
{
public:
    void onCall() { calls.push_back("call"); }
    void onNode(CCNode* pNode)
    {
        calls.push_back("node");
        nodes.push_back(pNode);
        // Notes how many script calls were already logged when the member callback ran, which lets
        // a test prove the order of the two.
        scriptCallsBefore = FakeScriptEngine::callsNamed("executeCallFuncActionEvent").size();
    }
    void onNodeData(CCNode* pNode, void* pData) { calls.push_back("data"); nodes.push_back(pNode); data = pData; }
    void onObject(CCObject* pObject) { calls.push_back("object"); object = pObject; }
    // Runs from inside the node's own action, so the cleanup removes that action while it is still
    // being stepped.
    void onNodeLeave(CCNode* pNode) { pNode->removeFromParentAndCleanup(true); }

    std::vector<std::string> calls;
    std::vector<CCNode*> nodes;
    void* data = nullptr;
    CCObject* object = nullptr;
    size_t scriptCallsBefore = 0;
};

// A fake engine that hands out a fresh id on every reallocation, as the Lua engine does.
class ReallocatingEngine : public FakeScriptEngine
{
public:
    int reallocateScriptHandler(int nHandler) override
    {
        // The base call is kept for its log entry, which tests count; its return value is dropped
        // in favour of the fresh id.
        FakeScriptEngine::reallocateScriptHandler(nHandler);
        // Ids start at 101, well away from the small handler numbers the tests pass in, so a
        // copied id can't be mistaken for a new one.
        return ++m_lastId;
    }

private:
    int m_lastId = 100;
};

class CallFuncActionTest : public ActionTest
{
protected:
    void SetUp() override
    {
        ActionTest::SetUp();
        receiver = new Receiver();
        // The log is static and not owned by the fixture, so it is emptied here to let each test
        // count from zero.
        FakeScriptEngine::calls().clear();
    }

    void TearDown() override
    {
        // Gives up only the fixture's own reference. Started actions may still retain the
        // receiver, and they are released in the base TearDown that follows.
        receiver->release();
        ActionTest::TearDown();
    }

    ReallocatingEngine* installEngine()
    {
        ReallocatingEngine* pEngine = new ReallocatingEngine();
        CCScriptEngineManager::sharedManager()->setScriptEngine(pEngine);
        return pEngine;
    }

    std::vector<testkit::ScriptCall> scriptCalls()
    {
        return FakeScriptEngine::callsNamed("executeCallFuncActionEvent");
    }

    Receiver* receiver = nullptr;
};

TEST_F(CallFuncActionTest, EachFormCallsItsCallbackOnceWithItsArguments)
{
    int data = 7;
    CCObject* pObject = new CCObject();
    // A single step of zero length is enough, because an instant action finishes on its first
    // step.
    run(CCCallFunc::create(receiver, callfunc_selector(Receiver::onCall)), {0.0f});
    run(CCCallFuncN::create(receiver, callfuncN_selector(Receiver::onNode)), {0.0f});
    run(CCCallFuncND::create(receiver, callfuncND_selector(Receiver::onNodeData), &data), {0.0f});
    run(CCCallFuncO::create(receiver, callfuncO_selector(Receiver::onObject), pObject), {0.0f});

    EXPECT_EQ((std::vector<std::string>{"call", "node", "data", "object"}), receiver->calls);
    // The node appears twice because both the N and the ND callbacks record it.
    EXPECT_EQ((std::vector<CCNode*>{node, node}), receiver->nodes);
    EXPECT_EQ(&data, receiver->data);
    EXPECT_EQ(pObject, receiver->object);
    pObject->release();
}

TEST_F(CallFuncActionTest, RetainsTheSelectorTargetAndTheObject)
{
    CCObject* pObject = new CCObject();
    CCCallFuncO* pAction = new CCCallFuncO();
    pAction->initWithTarget(receiver, callfuncO_selector(Receiver::onObject), pObject);
    // One reference comes from new and one from the action.
    EXPECT_EQ(2u, receiver->retainCount());
    EXPECT_EQ(2u, pObject->retainCount());
    // Initialising again with the same objects must give back the earlier references, so the count
    // stays at 2 and doesn't climb to 3.
    pAction->initWithTarget(receiver, callfuncO_selector(Receiver::onObject), pObject);
    EXPECT_EQ(2u, receiver->retainCount());
    // The action was made with new and never autoreleased, so this destroys it at once and its
    // references can be checked right away.
    pAction->release();
    EXPECT_EQ(1u, receiver->retainCount());
    EXPECT_EQ(1u, pObject->retainCount());
    pObject->release();
}

TEST_F(CallFuncActionTest, TheCallbackReceivesTheNodeRunningTheSequence)
{
    CCSequence* pSequence = CCSequence::create(CCDelayTime::create(1),
                                               CCCallFuncN::create(receiver, callfuncN_selector(Receiver::onNode)),
                                               nullptr);
    // The delay of one second is used up at the third delta (0 + 0.5 + 0.5). The fourth steps the
    // sequence past its end, and the node must still be recorded only once.
    run(pSequence, {0.0f, 0.5f, 0.5f, 0.5f});
    EXPECT_EQ((std::vector<CCNode*>{node}), receiver->nodes);
}

// Under the engine's own action manager the call happens once and the finished sequence
// is dropped.
TEST_F(CallFuncActionTest, TheActionManagerRunsTheCallOnce)
{
    FakeScriptEngine::install();
    CCCallFuncN* pCall = CCCallFuncN::create(4);
    // The action now has both a script handler, from create, and a member callback, so one run
    // checks that each fires once.
    pCall->initWithTarget(receiver, callfuncN_selector(Receiver::onNode));
    node->runAction(CCSequence::create(CCDelayTime::create(0.5f), pCall, nullptr));
    // The node never entered a running scene, so runAction adds its action paused; without this
    // call the updates would not advance it.
    node->getActionManager()->resumeTarget(node);
    // Sixty frames make about one second, twice the delay, which leaves half a second in which a
    // repeated call would show up.
    for (int frame = 0; frame < 60; ++frame)
    {
        node->getActionManager()->update(1.0f / 60);
    }
    EXPECT_EQ((std::vector<CCNode*>{node}), receiver->nodes);
    EXPECT_EQ(1u, scriptCalls().size());
    EXPECT_EQ(0u, node->numberOfRunningActions());
}

// The last call of the sequence takes the node out of the tree, which stops every action
// of the node, the running sequence included.
TEST_F(CallFuncActionTest, ASequenceWhoseLastCallStopsItsOwnNodeLeavesNothingBehind)
{
    CCNode* parent = CCNode::create();
    CCNode* child = CCNode::create();
    // Keeps the child alive for the checks below after its parent has let go of it.
    child->retain();
    parent->addChild(child);
    // Entering the parent also sets the child running, so its action starts unpaused and needs no
    // resumeTarget.
    parent->onEnter();
    child->runAction(CCSequence::create(CCDelayTime::create(0.5f),
                                        CCCallFuncN::create(receiver, callfuncN_selector(Receiver::onNodeLeave)),
                                        nullptr));
    CCActionManager* manager = child->getActionManager();
    for (int frame = 0; frame < 60; ++frame)
    {
        manager->update(1.0f / 60);
    }
    EXPECT_EQ(nullptr, child->getParent());
    EXPECT_EQ(0u, manager->numberOfRunningActionsInTarget(child));
    // Only this test and the autorelease pool hold it: the manager let go of it.
    EXPECT_EQ(2u, child->retainCount());
    parent->onExit();
    child->release();
}

TEST_F(CallFuncActionTest, WithNeitherCallbackNorHandlerNothingHappens)
{
    FakeScriptEngine::install();
    run(CCCallFunc::create(nullptr, nullptr), {0.0f});
    // A handler id of 0 means that there is no handler, so even an installed engine must not be
    // called.
    run(CCCallFunc::create(0), {0.0f});
    EXPECT_TRUE(scriptCalls().empty());
}

TEST_F(CallFuncActionTest, ScriptHandlersAreCalledOnceWithTheNodeOrNothing)
{
    FakeScriptEngine::install();
    CCCallFunc* pCall = CCCallFunc::create(5);
    CCCallFuncN* pCallN = CCCallFuncN::create(6);
    EXPECT_EQ(5, pCall->getScriptHandler());
    run(pCall, {0.0f});
    run(pCallN, {0.0f});

    std::vector<testkit::ScriptCall> calls = scriptCalls();
    ASSERT_EQ(2u, calls.size());
    EXPECT_EQ(pCall, calls[0].object);
    // The plain form passes no node to the script, whereas the N form passes the one it runs on.
    EXPECT_EQ(nullptr, calls[0].other);
    EXPECT_EQ(static_cast<CCCallFunc*>(pCallN), calls[1].object);
    EXPECT_EQ(static_cast<CCObject*>(node), calls[1].other);
}

TEST_F(CallFuncActionTest, TheMemberCallComesBeforeTheScriptCall)
{
    FakeScriptEngine::install();
    CCCallFuncN* pBoth = CCCallFuncN::create(9);
    // Adding a member callback must leave handler 9 in place, or the script count below would be
    // 0.
    pBoth->initWithTarget(receiver, callfuncN_selector(Receiver::onNode));
    run(pBoth, {0.0f});
    EXPECT_EQ((std::vector<std::string>{"node"}), receiver->calls);
    // Zero script calls had been logged when onNode ran, so the member call came first.
    EXPECT_EQ(0u, receiver->scriptCallsBefore);
    EXPECT_EQ(1u, scriptCalls().size());
}

TEST_F(CallFuncActionTest, ACopyOwnsAHandlerIdOfItsOwn)
{
    installEngine();
    // Has no script handler; it serves further down to show that copying and destroying such an
    // action leaves the engine's handlers alone.
    CCCallFunc* pOriginal = new CCCallFunc();
    CCCallFunc* pScripted = CCCallFunc::create(5);
    CCCallFunc* pCopy = static_cast<CCCallFunc*>(pScripted->copy());
    // The copy holds the first id handed out, 100 + 1, and not the 5 of the action it was copied
    // from.
    EXPECT_EQ(101, pCopy->getScriptHandler());
    EXPECT_EQ(1u, FakeScriptEngine::callsNamed("reallocateScriptHandler").size());

    // Destroying the copy must remove 101 only. The action it came from is still held by the
    // autorelease pool, so handler 5 stays registered.
    pCopy->release();
    std::vector<testkit::ScriptCall> removed = FakeScriptEngine::callsNamed("removeScriptHandler");
    ASSERT_EQ(1u, removed.size());
    EXPECT_EQ(101, removed[0].number);

    // With no handler to duplicate or remove, both counts must stay at the 1 reached above.
    pOriginal->copy()->release();
    EXPECT_EQ(1u, FakeScriptEngine::callsNamed("reallocateScriptHandler").size());
    pOriginal->release();
    EXPECT_EQ(1u, FakeScriptEngine::callsNamed("removeScriptHandler").size());
}

TEST_F(CallFuncActionTest, ACopyStillCallsAfterTheOriginalIsGone)
{
    installEngine();
    CCCallFuncN* pOriginal = new CCCallFuncN();
    CCCallFuncN* pScripted = CCCallFuncN::create(5);
    CCCallFuncN* pCopy = static_cast<CCCallFuncN*>(pScripted->copy()->autorelease());
    pOriginal->release();
    run(pCopy, {0.0f});
    std::vector<testkit::ScriptCall> calls = scriptCalls();
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(static_cast<CCCallFunc*>(pCopy), calls[0].object);
    EXPECT_EQ(101, pCopy->getScriptHandler());
}

TEST_F(CallFuncActionTest, CopiesKeepTheirKindCallbackAndArguments)
{
    int data = 3;
    CCCallFuncND* pAction = CCCallFuncND::create(receiver, callfuncND_selector(Receiver::onNodeData), &data);
    CCFiniteTimeAction* pCopy = static_cast<CCFiniteTimeAction*>(pAction->copy()->autorelease());
    // Applied to a dereferenced pointer, typeid gives the dynamic type, so a copy built as one of
    // the base classes would fail here.
    ASSERT_EQ(typeid(CCCallFuncND), typeid(*pCopy));
    run(pCopy, {0.0f});
    EXPECT_EQ(&data, receiver->data);
    EXPECT_EQ((std::vector<CCNode*>{node}), receiver->nodes);
}

TEST_F(CallFuncActionTest, TheWholeFamilySharesOneClassId)
{
    CCCallFuncN* pN = CCCallFuncN::create(1);
    CCCallFuncND* pND = CCCallFuncND::create(receiver, callfuncND_selector(Receiver::onNodeData), nullptr);
    CCCallFuncO* pO = CCCallFuncO::create(receiver, callfuncO_selector(Receiver::onObject), nullptr);
    // The expected id is hashed from the base class name. N, ND and O must all report it, so the
    // id tells that an action belongs to the family but not which form it is.
    long id = getHashCodeByString(typeid(CCCallFunc).name());
    EXPECT_EQ(id, pN->getClassTypeInfo());
    EXPECT_EQ(id, static_cast<TypeInfo*>(pND)->getClassTypeInfo());
    EXPECT_EQ(id, static_cast<TypeInfo*>(pO)->getClassTypeInfo());
}

} // namespace
