/*
 * Tests the two C-style arrays behind the engine's containers. ccArray holds objects and retains
 * them, so its tests watch retain counts and the order in which probes die. ccCArray holds bare
 * pointers without owning them, so its tests watch capacity, order and lookup. Both fixtures
 * create the array in SetUp and free it in TearDown.
 */
#include <gtest/gtest.h>

#include "ProbeObject.h"
#include "AssertCatcher.h"
#include "cocoa/CCAutoreleasePool.h"
#include "script_support/CCScriptSupport.h"
#include "support/data_support/ccCArray.h"

using namespace engine2d;

namespace {

class ObjectArrayTest : public ::testing::Test
{
protected:
    void SetUp() override { arr = ccArrayNew(0); }
    // A test may already have freed the array, in which case arr is null here and freeing it again
    // must do nothing. The purges drop process-wide managers, so nothing carries over into the
    // next test.
    void TearDown() override
    {
        ccArrayFree(arr);
        CCPoolManager::purgePoolManager();
        CCScriptEngineManager::purgeSharedManager();
    }

    // The array's reference is the only one left after the release, so the returned pointer is
    // valid just as long as the array holds the probe.
    ProbeObject* appendProbe(int tag)
    {
        ProbeObject* probe = new ProbeObject(&deaths, tag);
        ccArrayAppendObjectWithResize(arr, probe);
        probe->release();
        return probe;
    }

    ccArray* arr = nullptr;
    // Tags of destroyed probes, in the order they died.
    std::vector<int> deaths;
};

TEST_F(ObjectArrayTest, ZeroCapacityMeansOne)
{
    EXPECT_EQ(1u, arr->max);
    EXPECT_EQ(0u, arr->num);
    ccCArray* values = ccCArrayNew(0);
    EXPECT_EQ(1u, values->max);
    ccCArrayFree(values);
}

TEST_F(ObjectArrayTest, FreeReleasesEverythingAndClearsThePointer)
{
    appendProbe(1);
    appendProbe(2);
    ccArrayFree(arr);
    EXPECT_EQ(nullptr, arr);
    // Objects are released from the back, so the last one added dies first.
    EXPECT_EQ((std::vector<int>{2, 1}), deaths);
}

TEST_F(ObjectArrayTest, InsertKeepsOrderAndRetains)
{
    ProbeObject* a = appendProbe(1);
    ProbeObject* c = appendProbe(3);
    ProbeObject* b = new ProbeObject(&deaths, 2);
    ccArrayInsertObjectAtIndex(arr, b, 1);
    // One reference from new and one from the array. The test gives up its own on the next line.
    EXPECT_EQ(2u, b->retainCount());
    b->release();
    ASSERT_EQ(3u, arr->num);
    EXPECT_EQ(a, arr->arr[0]);
    EXPECT_EQ(b, arr->arr[1]);
    EXPECT_EQ(c, arr->arr[2]);
}

TEST_F(ObjectArrayTest, AppendingAnArrayToItselfCopiesItOnce)
{
    ProbeObject* a = appendProbe(1);
    ProbeObject* b = appendProbe(2);
    // Source and target are the same, so the count must be fixed before copying: a loop that
    // followed the growing count would never end.
    ccArrayAppendArrayWithResize(arr, arr);
    ASSERT_EQ(4u, arr->num);
    EXPECT_EQ(a, arr->arr[2]);
    EXPECT_EQ(b, arr->arr[3]);
    // One reference for each slot, 0 and 2.
    EXPECT_EQ(2u, a->retainCount());
}

TEST_F(ObjectArrayTest, RemovingAnArrayFromItselfEmptiesIt)
{
    appendProbe(1);
    appendProbe(2);
    ccArrayRemoveArray(arr, arr);
    EXPECT_EQ(0u, arr->num);
    EXPECT_EQ(2u, deaths.size());
}

TEST_F(ObjectArrayTest, RemoveWithoutReleaseLeavesTheObjectAlive)
{
    ProbeObject* a = appendProbe(1);
    // With the array's reference this makes two. Removing without release hands the array's one
    // over to the test, which is why two releases follow.
    a->retain();
    ccArrayRemoveObject(arr, a, false);
    EXPECT_EQ(0u, arr->num);
    EXPECT_EQ(2u, a->retainCount());
    a->release();
    a->release();
}

TEST_F(ObjectArrayTest, MisuseAsserts)
{
    appendProbe(1);
    // The object is valid, so only the index can trip the assertion.
    EXPECT_ENGINE_ASSERT(ccArrayInsertObjectAtIndex(arr, arr->arr[0], 2), "Invalid index. Out of bounds");
    EXPECT_ENGINE_ASSERT(ccArrayInsertObjectAtIndex(arr, nullptr, 0), "Invalid parameter!");
    EXPECT_ENGINE_ASSERT(ccArrayAppendObject(arr, nullptr), "Invalid parameter!");
    EXPECT_ENGINE_ASSERT(ccArrayRemoveObjectAtIndex(arr, 1), "Invalid index. Out of bounds");
    // The number in the message tells which of the two indexes was out of range.
    EXPECT_ENGINE_ASSERT(ccArraySwapObjectsAtIndexes(arr, 1, 0), "(1) Invalid index. Out of bounds");
    EXPECT_ENGINE_ASSERT(ccArraySwapObjectsAtIndexes(arr, 0, 1), "(2) Invalid index. Out of bounds");
}

class ValueArrayTest : public ::testing::Test
{
protected:
    void SetUp() override { values = ccCArrayNew(1); }
    void TearDown() override { ccCArrayFree(values); }

    // Turns a small number into a pointer-sized token. The array only stores and compares it, so
    // it is never dereferenced.
    void* value(int n) { return reinterpret_cast<void*>(static_cast<intptr_t>(n)); }

    ccCArray* values = nullptr;
};

TEST_F(ValueArrayTest, AppendKeepsOneSlotFree)
{
    ccCArrayAppendValue(values, value(1));
    // The array doubles as soon as an append fills it: one value fills capacity 1, which becomes
    // 2, and the second fills that, which becomes 4.
    EXPECT_EQ(2u, values->max);
    ccCArrayAppendValue(values, value(2));
    EXPECT_EQ(4u, values->max);
    EXPECT_EQ(2u, values->num);
}

TEST_F(ValueArrayTest, InsertAtFrontDoublesWhenOnlyOneSlotIsLeft)
{
    ccCArrayAppendValue(values, value(1));
    ccCArrayInsertValueAtIndex(values, value(9), 0);
    // Capacity is 2 with one value in it. The insertion would use the last slot, so the array
    // grows to 4 first.
    EXPECT_EQ(4u, values->max);
    ASSERT_EQ(2u, values->num);
    EXPECT_EQ(value(9), values->arr[0]);
    EXPECT_EQ(value(1), values->arr[1]);
}

TEST_F(ValueArrayTest, InsertPastTheUsedValuesAsserts)
{
    ccCArrayAppendValue(values, value(1));
    EXPECT_ENGINE_ASSERT(ccCArrayInsertValueAtIndex(values, value(2), 2),
                         "ccCArrayInsertValueAtIndex: invalid index");
    EXPECT_EQ(1u, values->num);
}

TEST_F(ValueArrayTest, RemoveKeepsOrderAndIgnoresAbsentValues)
{
    for (int n = 1; n <= 3; ++n)
    {
        ccCArrayAppendValue(values, value(n));
    }
    // The absent 7 must leave the array as it was. Removing 1 then shifts the others down, which
    // puts 3 at index 1.
    ccCArrayRemoveValue(values, value(7));
    ccCArrayRemoveValue(values, value(1));
    ASSERT_EQ(2u, values->num);
    EXPECT_EQ(value(2), values->arr[0]);
    EXPECT_EQ(value(3), values->arr[1]);
    EXPECT_EQ(1u, ccCArrayGetIndexOfValue(values, value(3)));
    EXPECT_EQ(CC_INVALID_INDEX, ccCArrayGetIndexOfValue(values, value(1)));
    EXPECT_FALSE(ccCArrayContainsValue(values, value(1)));
}

} // namespace
