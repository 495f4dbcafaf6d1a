/*
 * Checks when autoreleased objects die and which pool drains them. Tests push pools on the shared
 * manager, autorelease probes into the current one, then pop or purge and read the destruction
 * order from deaths. Entering a pool does not raise an object's retain count; it records a release
 * to be made later, one for each autorelease call.
 */
#include <gtest/gtest.h>

#include "AssertCatcher.h"
#include "ProbeObject.h"
#include "cocoa/CCAutoreleasePool.h"
#include "script_support/CCScriptSupport.h"

using namespace engine2d;

namespace {

class AutoreleasePoolTest : public ::testing::Test
{
protected:
    // Purging here drains leftover pools while deaths still exists, because probes write to it as
    // they are destroyed.
    void TearDown() override
    {
        CCPoolManager::purgePoolManager();
        CCScriptEngineManager::purgeSharedManager();
    }

    CCPoolManager* manager() { return CCPoolManager::sharedPoolManager(); }

    std::vector<int> deaths;
};

TEST_F(AutoreleasePoolTest, AutoreleaseWithoutAPoolPushesOne)
{
    // Starts without any pool, so the autorelease below has to push one for itself.
    CCPoolManager::purgePoolManager();
    ProbeObject* probe = new ProbeObject(&deaths, 1);
    probe->autorelease();
    EXPECT_EQ(1u, probe->autoreleaseCount());
    EXPECT_EQ(1u, probe->retainCount());
    EXPECT_NE(nullptr, manager()->getCurReleasePool());
    manager()->pop();
    EXPECT_EQ(std::vector<int>{1}, deaths);
}

TEST_F(AutoreleasePoolTest, RetainedOnceAndAutoreleasedTwiceDiesAtThePop)
{
    manager()->push();
    ProbeObject* probe = new ProbeObject(&deaths, 1);
    // Raises the count to 2, matched by two pool entries; the pop releases twice and destroys the
    // probe.
    probe->retain();
    probe->autorelease();
    probe->autorelease();
    EXPECT_EQ(2u, probe->retainCount());
    EXPECT_EQ(2u, probe->autoreleaseCount());
    manager()->pop();
    EXPECT_EQ(std::vector<int>{1}, deaths);
}

TEST_F(AutoreleasePoolTest, RetainedObjectSurvivesThePopWithItsCountLowered)
{
    manager()->push();
    ProbeObject* probe = new ProbeObject(&deaths, 1);
    probe->retain();
    // One entry against a count of 2: the pop lowers it to 1, and the test must release the rest.
    probe->autorelease();
    manager()->pop();
    EXPECT_TRUE(deaths.empty());
    EXPECT_EQ(1u, probe->retainCount());
    EXPECT_EQ(0u, probe->autoreleaseCount());
    probe->release();
}

TEST_F(AutoreleasePoolTest, SinglePoolStaysCurrentAfterPop)
{
    manager()->push();
    CCAutoreleasePool* bottom = manager()->getCurReleasePool();
    (new ProbeObject(&deaths, 1))->autorelease();
    manager()->pop();
    EXPECT_EQ(std::vector<int>{1}, deaths);
    // The bottom pool is emptied by a pop but not removed, so later autoreleases still have a pool
    // to go to.
    EXPECT_EQ(bottom, manager()->getCurReleasePool());
}

TEST_F(AutoreleasePoolTest, NestedPoolsDrainOnlyTheTop)
{
    manager()->push();
    manager()->push();
    CCAutoreleasePool* middle = manager()->getCurReleasePool();
    (new ProbeObject(&deaths, 2))->autorelease();
    manager()->push();
    (new ProbeObject(&deaths, 3))->autorelease();

    manager()->pop();
    EXPECT_EQ(std::vector<int>{3}, deaths);
    EXPECT_EQ(middle, manager()->getCurReleasePool());

    // This pop empties the middle pool; the bottom one, pushed first, is still there.
    manager()->pop();
    EXPECT_EQ((std::vector<int>{3, 2}), deaths);
}

// A pop with no pool leaves none behind: the next pool pushed is the bottom one, which
// stays current after its own pop.
TEST_F(AutoreleasePoolTest, PopBeforeAnyPoolDoesNothing)
{
    CCPoolManager::purgePoolManager();
    manager()->pop();
    manager()->push();
    CCAutoreleasePool* first = manager()->getCurReleasePool();
    (new ProbeObject(&deaths, 1))->autorelease();
    manager()->pop();
    EXPECT_EQ(std::vector<int>{1}, deaths);
    EXPECT_EQ(first, manager()->getCurReleasePool());
}

TEST_F(AutoreleasePoolTest, ClearReleasesEntriesLastFirst)
{
    manager()->push();
    for (int tag = 1; tag <= 3; ++tag)
    {
        (new ProbeObject(&deaths, tag))->autorelease();
    }
    manager()->pop();
    // Within one pool, entries are released from the newest back to the oldest.
    EXPECT_EQ((std::vector<int>{3, 2, 1}), deaths);
}

TEST_F(AutoreleasePoolTest, DeletingAnAutoreleasedObjectRemovesItsEntriesUnreleased)
{
    manager()->push();
    ProbeObject* doomed = new ProbeObject(&deaths, 1);
    doomed->retain();
    doomed->autorelease();
    doomed->autorelease();
    ProbeObject* keeper = new ProbeObject(&deaths, 2);
    keeper->autorelease();

    // Deletes directly, with two entries still in the pool. Both must leave the pool with the
    // object, or the pop would release freed memory; tag 1 therefore appears just once.
    delete doomed;
    EXPECT_EQ(std::vector<int>{1}, deaths);
    manager()->pop();
    EXPECT_EQ((std::vector<int>{1, 2}), deaths);
}

TEST_F(AutoreleasePoolTest, PurgeDrainsEveryPool)
{
    manager()->push();
    (new ProbeObject(&deaths, 1))->autorelease();
    manager()->push();
    (new ProbeObject(&deaths, 2))->autorelease();
    CCPoolManager::purgePoolManager();
    // Purging runs from the bottom pool upwards, the reverse of successive pops.
    EXPECT_EQ((std::vector<int>{1, 2}), deaths);
}

TEST_F(AutoreleasePoolTest, RemoveObjectWithoutACurrentPoolAsserts)
{
    CCPoolManager::purgePoolManager();
    // Given no deaths vector, so its destruction is not recorded.
    ProbeObject* probe = new ProbeObject();
    EXPECT_ENGINE_ASSERT(manager()->removeObject(probe),
                         "current auto release pool should not be null");
    probe->release();
}

} // namespace
