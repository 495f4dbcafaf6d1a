/*
 * Exercises CCArray's storage growth, ordering, removal, comparison, copying and reference
 * counting. Tests fill arrays with probe objects or strings, act on them, and then compare the raw
 * slots, the capacity or the retain counts. A probe from the fixture has one reference of its own,
 * so each array slot holding it shows up as one more. Where destruction itself matters, tests
 * create probes with new, hand the reference to the array and read the tags that dying probes
 * leave in deaths.
 */
#include <gtest/gtest.h>

#include "AssertCatcher.h"
#include "ProbeTest.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCAutoreleasePool.h"
#include "cocoa/CCString.h"
#include "script_support/CCScriptSupport.h"

using namespace engine2d;

namespace {

class ArrayTest : public ProbeTest
{
protected:
    // Adds in list order, one slot and one retain for each entry, duplicates included. The array
    // comes from create() and is not the caller's to release.
    CCArray* arrayOf(std::initializer_list<CCObject*> objects)
    {
        CCArray* array = CCArray::create();
        for (CCObject* object : objects)
        {
            array->addObject(object);
        }
        return array;
    }

    // Reads the storage directly, so slot order is checked without going through the accessors
    // under test. The range ends at num, the used slots, and not at the capacity.
    std::vector<CCObject*> contents(CCArray* array)
    {
        return std::vector<CCObject*>(array->data->arr, array->data->arr + array->data->num);
    }
};

TEST_F(ArrayTest, CapacityDoublesAndShrinksOnRequest)
{
    CCArray* array = CCArray::create();
    EXPECT_EQ(1u, array->capacity());
    array->addObject(probe(1));
    array->addObject(probe(2));
    EXPECT_EQ(2u, array->capacity());
    // The third object does not fit in two slots, so capacity goes from 2 to 4; shrinking later
    // cuts it to the 3 in use.
    array->addObject(probe(3));
    EXPECT_EQ(4u, array->capacity());
    array->reduceMemoryFootprint();
    EXPECT_EQ(3u, array->capacity());
}

TEST_F(ArrayTest, ShrinkingAnEmptyArrayLeavesOneSlot)
{
    struct Case { unsigned int capacity; unsigned int shrunk; };
    // Capacity 4 shrinks to 1 and the others also end at 1. A floor of one slot matters to growth
    // by doubling, since twice zero is still zero.
    for (const Case& c : {Case{4, 1}, Case{1, 1}, Case{0, 1}})
    {
        CCArray* array = CCArray::createWithCapacity(c.capacity);
        array->reduceMemoryFootprint();
        EXPECT_EQ(c.shrunk, array->capacity()) << "capacity " << c.capacity;
    }
}

TEST_F(ArrayTest, AddObjectsFromArrayGrowsOnce)
{
    ProbeObject* a = probe(1);
    ProbeObject* b = probe(2);
    ProbeObject* c = probe(3);
    CCArray* target = CCArray::createWithObject(probe(0));
    target->addObjectsFromArray(arrayOf({a, b, c}));
    EXPECT_EQ(4u, target->capacity());
    // probes is indexed by creation, not by tag: probe(0) was made after a, b and c, so it is
    // probes[3].
    EXPECT_EQ((std::vector<CCObject*>{probes[3], a, b, c}), contents(target));
}

TEST_F(ArrayTest, AnObjectAddedTwiceHoldsTwoSlots)
{
    ProbeObject* first = probe(0);
    ProbeObject* a = probe(1);
    CCArray* array = arrayOf({first, a, a});
    // One reference from the fixture and one for each of the two slots.
    EXPECT_EQ(3u, a->retainCount());
    EXPECT_EQ(1u, array->indexOfObject(a));
    // Takes out the first match alone, so the second slot and its reference remain.
    array->removeObject(a);
    EXPECT_EQ(2u, a->retainCount());
    EXPECT_EQ((std::vector<CCObject*>{first, a}), contents(array));
}

TEST_F(ArrayTest, RemovalsByIndex)
{
    ProbeObject* a = probe(1);
    ProbeObject* b = probe(2);
    ProbeObject* c = probe(3);
    CCArray* fast = arrayOf({a, b, c});
    // Fills the gap with the last element instead of shifting the rest: a, b, c becomes c, b. Use
    // it where order does not matter.
    fast->fastRemoveObjectAtIndex(0);
    EXPECT_EQ((std::vector<CCObject*>{c, b}), contents(fast));
    CCArray* ordered = arrayOf({a, b, c});
    ordered->removeObjectAtIndex(0);
    EXPECT_EQ((std::vector<CCObject*>{b, c}), contents(ordered));
    // One reference from the fixture and one from each array; moving b between slots leaves its
    // count alone.
    EXPECT_EQ(3u, b->retainCount());
}

TEST_F(ArrayTest, RemoveAllReleasesLastFirstAndKeepsCapacity)
{
    CCArray* array = new CCArray();
    for (int tag = 1; tag <= 3; ++tag)
    {
        ProbeObject* p = new ProbeObject(&deaths, tag);
        array->addObject(p);
        // Leaves the array as sole owner, so removal destroys the probe and records its tag.
        p->release();
    }
    array->removeAllObjects();
    EXPECT_EQ((std::vector<int>{3, 2, 1}), deaths);
    EXPECT_EQ(0u, array->count());
    EXPECT_EQ(4u, array->capacity());
    array->release();
}

TEST_F(ArrayTest, CreateFromArgumentsStopsAtNull)
{
    ProbeObject* a = probe(1);
    ProbeObject* b = probe(2);
    // The null ends the variable argument list and must be passed, as the callee has no other way
    // to know where the arguments stop.
    CCArray* array = CCArray::create(a, b, nullptr);
    EXPECT_EQ((std::vector<CCObject*>{a, b}), contents(array));
    // A leading null gives a null pointer, not an empty array.
    EXPECT_EQ(nullptr, CCArray::create(nullptr));
}

TEST_F(ArrayTest, ExchangeNeedsBothObjects)
{
    ProbeObject* a = probe(1);
    ProbeObject* b = probe(2);
    CCArray* array = arrayOf({a, b});
    // The new probe is not in the array, so nothing moves and a is not overwritten.
    array->exchangeObject(a, probe(3));
    EXPECT_EQ((std::vector<CCObject*>{a, b}), contents(array));
    array->exchangeObject(a, b);
    EXPECT_EQ((std::vector<CCObject*>{b, a}), contents(array));
}

TEST_F(ArrayTest, ReverseSwapsAroundTheMiddle)
{
    CCArray* array = CCArray::create();
    for (int tag = 0; tag < 5; ++tag)
    {
        array->addObject(probe(tag));
    }
    // With five elements, slots 0 and 4 swap, then 1 and 3, while slot 2 stays put.
    array->reverseObjects();
    EXPECT_EQ((std::vector<CCObject*>{probes[4], probes[3], probes[2], probes[1], probes[0]}),
              contents(array));
}

TEST_F(ArrayTest, RandomObjectOfOneElementIsThatElement)
{
    CCArray* array = CCArray::createWithObject(probe(1));
    // Repeated because the index is random: a single draw could miss an index that sometimes runs
    // past the end.
    for (int i = 0; i < 20; ++i)
    {
        EXPECT_EQ(probes[0], array->randomObject());
    }
    EXPECT_EQ(nullptr, CCArray::create()->randomObject());
}

TEST_F(ArrayTest, IsEqualToArrayWalksThisArray)
{
    ProbeObject* a = probe(1);
    ProbeObject* b = probe(2);
    // The walk covers this array's elements and ignores extra ones in the argument, so the result
    // depends on which side the shorter array is on.
    EXPECT_TRUE(arrayOf({a})->isEqualToArray(arrayOf({a, b})));
    EXPECT_FALSE(arrayOf({a, b})->isEqualToArray(arrayOf({a})));
    EXPECT_FALSE(arrayOf({a})->isEqualToArray(CCArray::create()));
    EXPECT_FALSE(arrayOf({a, b})->isEqualToArray(arrayOf({a, a})));
    // Two separate strings with the same text match, so elements are compared by isEqual and not
    // by address.
    EXPECT_TRUE(arrayOf({CCString::create("x")})->isEqualToArray(arrayOf({CCString::create("x")})));
}

TEST_F(ArrayTest, ReplacingAnElementByItselfKeepsItAlive)
{
    ProbeObject* a = new ProbeObject(&deaths, 1);
    CCArray* array = CCArray::createWithObject(a);
    a->release();
    // The array holds the last reference. The new element must be retained before the old one is
    // released, or a would die at count zero before being stored.
    array->replaceObjectAtIndex(0, a);
    EXPECT_TRUE(deaths.empty());
    EXPECT_EQ(1u, a->retainCount());
    EXPECT_EQ((std::vector<CCObject*>{a}), contents(array));
}

TEST_F(ArrayTest, ReplacingReleasesTheOldElementWhateverTheFlag)
{
    ProbeObject* first = probe(0);
    ProbeObject* old = probe(1);
    ProbeObject* replacement = probe(2);
    CCArray* array = arrayOf({first, old});
    // Passing false does not keep the old element's reference: its count drops from 2 to 1 and the
    // replacement's rises from 1 to 2.
    array->replaceObjectAtIndex(1, replacement, false);
    EXPECT_EQ(1u, old->retainCount());
    EXPECT_EQ(2u, replacement->retainCount());
    EXPECT_EQ((std::vector<CCObject*>{first, replacement}), contents(array));
}

TEST_F(ArrayTest, CopyIsDeep)
{
    CCString* text = CCString::create("hello");
    CCArray* array = CCArray::createWithObject(text);
    CCArray* copy = CCArray::createWithArray(array);
    ASSERT_EQ(1u, copy->count());
    CCString* copied = static_cast<CCString*>(copy->objectAtIndex(0));
    EXPECT_NE(text, copied);
    EXPECT_STREQ("hello", copied->getCString());
    // The copied string belongs to the new array alone, with no reference left over from copying.
    EXPECT_EQ(1u, copied->retainCount());
    EXPECT_EQ(1u, copy->capacity());
}

TEST_F(ArrayTest, MisuseAsserts)
{
    CCArray* array = CCArray::createWithObject(probe(1));
    CCZone zone;
    // With one element the last valid index is 0, so 1 is the nearest index out of range.
    EXPECT_ENGINE_ASSERT(array->objectAtIndex(1), "index out of range in objectAtIndex()");
    EXPECT_ENGINE_ASSERT(array->insertObject(probe(2), 2), "Invalid index. Out of bounds");
    EXPECT_ENGINE_ASSERT(array->copyWithZone(&zone), "CCArray should not be inherited.");
    EXPECT_ENGINE_ASSERT(CCArray::create()->removeLastObject(), "no objects added");
}

TEST_F(ArrayTest, LookupsOfAbsentObjects)
{
    CCArray* array = CCArray::createWithObject(probe(1));
    EXPECT_EQ(CC_INVALID_INDEX, array->indexOfObject(probe(2)));
    EXPECT_FALSE(array->containsObject(probes[1]));
    EXPECT_TRUE(array->containsObject(probes[0]));
    EXPECT_EQ(probes[0], array->lastObject());
    EXPECT_EQ(nullptr, CCArray::create()->lastObject());
    // Removing an object that is not in the array is ignored, not asserted.
    array->removeObject(probes[1]);
    EXPECT_EQ(1u, array->count());
}

} // namespace
