/*
 * Checks the life of script handler entries and of the engine they report to. An entry gets a
 * running id when created and, when destroyed, asks the engine to remove its handler. Entries come
 * from create already autoreleased, so popping the pool is what destroys those that nobody
 * retained.
 */
#include <gtest/gtest.h>

#include "FakeScriptEngine.h"
#include "cocoa/CCAutoreleasePool.h"
#include "script_support/CCScriptSupport.h"

using namespace engine2d;
using testkit::FakeScriptEngine;

namespace {

class ScriptHandlerEntryTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The pool goes first: entries still waiting in it look for the engine through the manager
        // as they are destroyed.
        CCPoolManager::purgePoolManager();
        CCScriptEngineManager::purgeSharedManager();
    }

    // The handler numbers the engine was asked to remove, in the order of the requests.
    static std::vector<int> removedHandlers()
    {
        std::vector<int> handlers;
        for (const testkit::ScriptCall& call : FakeScriptEngine::callsNamed("removeScriptHandler"))
        {
            handlers.push_back(call.number);
        }
        return handlers;
    }
};

TEST_F(ScriptHandlerEntryTest, EntryIdsCountUpAcrossKinds)
{
    CCScriptHandlerEntry* plain = CCScriptHandlerEntry::create(11);
    CCTouchScriptHandlerEntry* touch = CCTouchScriptHandlerEntry::create(12, false, 0, false);
    CCScriptHandlerEntry* next = CCScriptHandlerEntry::create(13);
    EXPECT_GT(plain->getEntryId(), 0);
    // Compared with each other and not with fixed numbers, since both kinds draw on one running
    // counter.
    EXPECT_EQ(plain->getEntryId() + 1, touch->getEntryId());
    EXPECT_EQ(touch->getEntryId() + 1, next->getEntryId());
    EXPECT_EQ(12, touch->getHandler());
}

TEST_F(ScriptHandlerEntryTest, TouchEntryKeepsItsDeliveryOptions)
{
    CCTouchScriptHandlerEntry* entry = CCTouchScriptHandlerEntry::create(4, true, -128, true);
    EXPECT_TRUE(entry->isMultiTouches());
    EXPECT_EQ(-128, entry->getPriority());
    EXPECT_TRUE(entry->getSwallowsTouches());
}

TEST_F(ScriptHandlerEntryTest, DestroyingAnEntryRemovesItsHandlerOnce)
{
    FakeScriptEngine::install();
    CCScriptHandlerEntry* plain = CCScriptHandlerEntry::create(21);
    plain->retain();
    CCTouchScriptHandlerEntry* touch = CCTouchScriptHandlerEntry::create(22, false, 0, false);
    touch->retain();
    // Drops the pool's reference only. The retains above keep both entries alive, so no handler
    // may have been removed yet.
    CCPoolManager::sharedPoolManager()->pop();
    EXPECT_TRUE(removedHandlers().empty());

    plain->release();
    touch->release();
    EXPECT_EQ((std::vector<int>{21, 22}), removedHandlers());
}

TEST_F(ScriptHandlerEntryTest, HandlerZeroIsNeverRemoved)
{
    FakeScriptEngine::install();
    // The result is not kept, so the pop below destroys the entry. Handler 0 stands for no
    // handler, and the engine must not be asked to remove it.
    CCScriptHandlerEntry::create(0);
    CCPoolManager::sharedPoolManager()->pop();
    EXPECT_TRUE(removedHandlers().empty());
}

TEST_F(ScriptHandlerEntryTest, DestroyingAnEntryWithoutAnEngineIsHarmless)
{
    CCScriptHandlerEntry::create(5);
    CCPoolManager::sharedPoolManager()->pop();
    // Destroying the entry neither needed an engine nor brought one into being.
    EXPECT_EQ(nullptr, CCScriptEngineManager::sharedManager()->getScriptEngine());
}

TEST_F(ScriptHandlerEntryTest, ManagerReplacesAndKeepsEngines)
{
    CCScriptEngineManager* manager = CCScriptEngineManager::sharedManager();
    FakeScriptEngine* first = FakeScriptEngine::install();
    // Setting the engine that is already in place must not delete it, or the manager would be left
    // with a dead pointer.
    manager->setScriptEngine(first);
    EXPECT_FALSE(FakeScriptEngine::wasDeleted());
    EXPECT_EQ(first, manager->getScriptEngine());

    // A different engine replaces the first, which the manager deletes, so the pointer named first
    // must not be used from here on.
    FakeScriptEngine::install(kScriptTypeOther);
    EXPECT_TRUE(FakeScriptEngine::wasDeleted());
    EXPECT_EQ(kScriptTypeOther, manager->getScriptEngine()->getScriptType());

    manager->removeScriptEngine();
    EXPECT_EQ(nullptr, manager->getScriptEngine());
}

} // namespace
