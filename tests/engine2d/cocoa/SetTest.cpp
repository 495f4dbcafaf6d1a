/*
 * Checks which references a CCSet takes and gives back by reading the counts of its elements.
 * SetUp makes three probes, each with one reference held outside the set, so a count of 1 means
 * that no set holds the probe and each set holding it adds one. The set itself is made with new
 * for each test and released in TearDown.
 */
#include <gtest/gtest.h>

#include "ProbeTest.h"
#include "cocoa/CCAutoreleasePool.h"
#include "cocoa/CCSet.h"
#include "script_support/CCScriptSupport.h"

using namespace engine2d;

namespace {

class SetTest : public ProbeTest
{
protected:
    void SetUp() override
    {
        ProbeTest::SetUp();
        for (int tag = 1; tag <= 3; ++tag)
        {
            probe(tag);
        }
    }
    void TearDown() override
    {
        // The set goes before the base fixture cleans up, so it releases its elements while the
        // probes still exist.
        set->release();
        ProbeTest::TearDown();
    }

    CCSet* set = new CCSet();
};

TEST_F(SetTest, AddingTwiceHoldsOneReference)
{
    set->addObject(probes[0]);
    set->addObject(probes[0]);
    EXPECT_EQ(1, set->count());
    // One reference is the test's and one the set's; the second add must not retain again.
    EXPECT_EQ(2u, probes[0]->retainCount());
}

TEST_F(SetTest, RemovingAnAbsentObjectReleasesNothing)
{
    set->addObject(probes[0]);
    set->removeObject(probes[1]);
    EXPECT_EQ(1u, probes[1]->retainCount());
    set->removeObject(probes[0]);
    EXPECT_EQ(1u, probes[0]->retainCount());
    EXPECT_EQ(0, set->count());
    set->removeObject(nullptr);
}

TEST_F(SetTest, IterationFollowsAddresses)
{
    for (ProbeObject* probe : probes)
    {
        set->addObject(probe);
    }
    std::vector<CCObject*> walked(set->begin(), set->end());
    std::vector<CCObject*> sorted(probes.begin(), probes.end());
    // Probes need not be allocated at rising addresses, so creation order cannot serve as the
    // expected order.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, walked);
    EXPECT_EQ(sorted.front(), set->anyObject());
    EXPECT_TRUE(set->containsObject(probes[2]));
}

TEST_F(SetTest, RemoveAllReleasesEveryElement)
{
    for (ProbeObject* probe : probes)
    {
        set->addObject(probe);
    }
    set->removeAllObjects();
    EXPECT_EQ(0, set->count());
    EXPECT_EQ(nullptr, set->anyObject());
    for (ProbeObject* probe : probes)
    {
        EXPECT_EQ(1u, probe->retainCount());
    }
}

TEST_F(SetTest, ANullElementDoesNotHideTheOthers)
{
    set->addObject(nullptr);
    set->addObject(probes[0]);
    EXPECT_EQ(probes[0], set->anyObject());
    CCSet* copy = set->copy();
    // The test, the set and its copy hold one each. The null element is passed over by anyObject()
    // and must not upset copying or removal.
    EXPECT_EQ(3u, probes[0]->retainCount());
    copy->release();
    set->removeAllObjects();
    EXPECT_EQ(1u, probes[0]->retainCount());
}

TEST_F(SetTest, CopiesRetainAndAreOwnedByTheCaller)
{
    set->addObject(probes[0]);
    set->addObject(probes[1]);
    CCSet* copy = set->copy();
    CCSet* mutableCopy = set->mutableCopy();
    EXPECT_EQ(2, copy->count());
    EXPECT_EQ(1u, copy->retainCount());
    // The test, the set and the two copies make 4; releasing both copies brings it back to 2.
    EXPECT_EQ(4u, probes[0]->retainCount());
    copy->release();
    mutableCopy->release();
    EXPECT_EQ(2u, probes[0]->retainCount());
}

TEST_F(SetTest, DestroyingTheSetReleasesItsElements)
{
    CCSet* local = new CCSet();
    ProbeObject* owned = new ProbeObject(&deaths, 9);
    local->addObject(owned);
    // The set now holds the last reference, so destroying the set must destroy the probe too.
    owned->release();
    local->release();
    EXPECT_EQ(std::vector<int>{9}, deaths);
}

} // namespace
