/*
 * Checks reference counting, object ids and identity, and which destructions are reported to the
 * script engine. The objects are made with new and released by hand, so each starts with one
 * reference that the test owns. A probe leaves its tag in a vector when it dies and the fake
 * engine records the calls it gets, so a destruction can still be checked once the object is gone.
 * The fixture purges the script engine manager after each test, so an installed engine does not
 * reach the next one.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <thread>
#include <vector>

#include "AssertCatcher.h"
#include "FakeScriptEngine.h"
#include "ProbeObject.h"
#include "cocoa/CCAutoreleasePool.h"
#include "script_support/CCScriptSupport.h"

using namespace engine2d;
using testkit::FakeScriptEngine;

namespace {

class ObjectTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        CCPoolManager::purgePoolManager();
        CCScriptEngineManager::purgeSharedManager();
    }
};

TEST_F(ObjectTest, NewObjectsTakeConsecutiveIdsAndOneReference)
{
    CCObject* first = new CCObject();
    CCObject* second = new CCObject();
    // Ids come from a running counter, so this holds only while no other CCObject is created
    // between the two.
    EXPECT_EQ(first->m_uObjectID + 1, second->m_uObjectID);
    EXPECT_EQ(0, first->m_nScriptID);
    EXPECT_EQ(1u, first->retainCount());
    EXPECT_TRUE(first->isSingleReference());
    first->release();
    second->release();
}

TEST_F(ObjectTest, ObjectsBuiltOnTwoThreadsAtOnceTakeDistinctIds)
{
    static const int kObjectsPerThread = 100000;
    auto buildAll = [](std::vector<CCObject*>* objects) {
        for (int i = 0; i < kObjectsPerThread; ++i)
        {
            objects->push_back(new CCObject());
        }
    };
    std::vector<CCObject*> workerObjects;
    std::vector<CCObject*> mainObjects;
    // Both threads build at the same time, so an id counter without synchronisation would be
    // likely to hand out the same number twice.
    std::thread worker(buildAll, &workerObjects);
    buildAll(&mainObjects);
    worker.join();

    // The set drops duplicates: 2 x 100000 objects must leave 200000 entries, and one shared id
    // would leave 199999.
    std::set<unsigned int> distinct;
    for (const std::vector<CCObject*>* objects : {&workerObjects, &mainObjects})
    {
        for (CCObject* object : *objects)
        {
            distinct.insert(object->m_uObjectID);
            object->release();
        }
    }
    EXPECT_EQ(2u * kObjectsPerThread, distinct.size());
}

TEST_F(ObjectTest, ReleaseAtZeroDestroysOnce)
{
    std::vector<int> deaths;
    ProbeObject* probe = new ProbeObject(&deaths, 7);
    // The count goes 1, 2, 1, 0, and the tag may appear only after the last step.
    probe->retain();
    EXPECT_FALSE(probe->isSingleReference());
    probe->release();
    EXPECT_TRUE(deaths.empty());
    probe->release();
    EXPECT_EQ(std::vector<int>{7}, deaths);
}

TEST_F(ObjectTest, RetainAndReleaseOfADeadCountAssert)
{
    ProbeObject* probe = new ProbeObject();
    probe->forceReferenceCountToZero();
    EXPECT_ENGINE_ASSERT(probe->retain(), "reference count should greater than 0");
    EXPECT_ENGINE_ASSERT(probe->release(), "reference count should greater than 0");
    // The object still exists although its count is 0, and release() asserts on it, so it is
    // deleted directly.
    delete probe;
}

TEST_F(ObjectTest, CopyingAClassWithoutCopySupportAsserts)
{
    CCObject* object = new CCObject();
    EXPECT_ENGINE_ASSERT(object->copy(), "not implement");
    object->release();
}

TEST_F(ObjectTest, IsEqualIsIdentity)
{
    CCObject* a = new CCObject();
    CCObject* b = new CCObject();
    EXPECT_TRUE(a->isEqual(a));
    EXPECT_FALSE(a->isEqual(b));
    a->release();
    b->release();
}

struct DestructionReportCase
{
    const char* name;
    bool engineInstalled;
    ccScriptType engineType;
    int scriptId;
    bool reported;
};

// GoogleTest finds this overload by argument type and shows the case name in place of the raw
// bytes of the struct.
void PrintTo(const DestructionReportCase& c, std::ostream* os)
{
    *os << c.name;
}

class ObjectDestructionReportTest : public ObjectTest,
                                    public ::testing::WithParamInterface<DestructionReportCase>
{
};

TEST_P(ObjectDestructionReportTest, EngineHearsOnlyOfObjectsItMayKnow)
{
    const DestructionReportCase& c = GetParam();
    // The record is shared between the cases, so calls left by an earlier one must go before
    // counting.
    FakeScriptEngine::calls().clear();
    if (c.engineInstalled)
    {
        FakeScriptEngine::install(c.engineType);
    }
    CCObject* object = new CCObject();
    object->m_nScriptID = c.scriptId;
    object->release();

    std::vector<testkit::ScriptCall> reports = FakeScriptEngine::callsNamed("removeScriptObjectByCCObject");
    ASSERT_EQ(c.reported ? 1u : 0u, reports.size());
    if (c.reported)
    {
        // The object is gone by now; its address is compared but not followed.
        EXPECT_EQ(static_cast<const void*>(object), reports[0].object);
    }
}

// With Lua installed, a script id of 0 means no report and 5 means one. The other kind gets a
// report even with id 0, and without an engine nothing is recorded.
INSTANTIATE_TEST_SUITE_P(
    Cases, ObjectDestructionReportTest,
    ::testing::Values(
        DestructionReportCase{"NoEngine", false, kScriptTypeLua, 5, false},
        DestructionReportCase{"LuaWithoutScriptId", true, kScriptTypeLua, 0, false},
        DestructionReportCase{"LuaWithScriptId", true, kScriptTypeLua, 5, true},
        DestructionReportCase{"OtherKindWithoutScriptId", true, kScriptTypeOther, 0, true},
        DestructionReportCase{"OtherKindWithScriptId", true, kScriptTypeOther, 3, true}),
    [](const ::testing::TestParamInfo<DestructionReportCase>& info) { return std::string(info.param.name); });

} // namespace
