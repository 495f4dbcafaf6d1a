/*
 * Implements two growable arrays over malloc'd blocks: the ccArray functions retain what they
 * store and by default release what they remove, while the ccCArray ones store bare pointers and
 * leave ownership alone. Both share the helpers that reallocate slots and shift them to open or
 * close a gap. Plain appends to a ccArray write without checking for room, so the WithResize
 * variants reserve space first and then call them. Removal by object or value finds the first
 * match and hands its index to the removal by index.
 */
#include "support/data_support/ccCArray.h"

#include <cstdlib>
#include <cstring>

#include "ccMacros.h"
#include "cocoa/CCObject.h"

NS_CC_BEGIN

namespace {

const char* const kOutOfBounds = "Invalid index. Out of bounds";
const char* const kInvalidParameter = "Invalid parameter!";
const char* const kDoubleCapacityFailed = "ccArrayDoubleCapacity failed. Not enough memory";

// Answers null when realloc fails, and the old block is then still valid. Callers therefore keep
// the result in a separate pointer and update arr and max only after checking it.
template <typename Slot>
Slot* reallocateSlots(Slot* slots, unsigned int count)
{
    return static_cast<Slot*>(std::realloc(slots, count * sizeof(Slot)));
}

// Moves the slots [from, num) one place up; the caller has made room.
template <typename Slot>
void openGap(Slot* slots, unsigned int num, unsigned int from)
{
    // The ranges overlap, hence memmove. With [A, B, C], num 3 and from 1, two slots move and
    // leave [A, B, B, C]; the caller then overwrites the stale B.
    std::memmove(slots + from + 1, slots + from, (num - from) * sizeof(Slot));
}

// Moves the slots (at, num) one place down over the slot at `at`.
template <typename Slot>
void closeGap(Slot* slots, unsigned int num, unsigned int at)
{
    // at must be below num, or the unsigned count num - at - 1 wraps around to a huge size. For
    // num 4 and at 1 it moves 2 slots; for the last slot it moves none.
    std::memmove(slots + at, slots + at + 1, (num - at - 1) * sizeof(Slot));
}

// Growth works by doubling, and a capacity of 0 would stay 0 however often it is doubled, so
// arrays start with and shrink to one slot at least.
unsigned int atLeastOne(unsigned int capacity)
{
    return capacity == 0 ? 1 : capacity;
}

} // namespace

ccArray* ccArrayNew(unsigned int capacity)
{
    capacity = atLeastOne(capacity);
    ccArray* arr = static_cast<ccArray*>(std::malloc(sizeof(ccArray)));
    arr->num = 0;
    arr->max = capacity;
    arr->arr = static_cast<CCObject**>(std::calloc(capacity, sizeof(CCObject*)));
    return arr;
}

// Takes the pointer by reference and nulls it, so a second call on the same variable returns at
// once.
void ccArrayFree(ccArray*& arr)
{
    if (arr == nullptr)
    {
        return;
    }
    ccArrayRemoveAllObjects(arr);
    std::free(arr->arr);
    std::free(arr);
    arr = nullptr;
}

void ccArrayDoubleCapacity(ccArray* arr)
{
    CCObject** grown = reallocateSlots(arr->arr, arr->max * 2);
    CCAssert(grown != nullptr, kDoubleCapacityFailed);
    arr->max *= 2;
    arr->arr = grown;
}

void ccArrayEnsureExtraCapacity(ccArray* arr, unsigned int extra)
{
    // Doubles until the extra slots fit: with max 4, num 3 and extra 6, max goes from 4 to 8 and
    // then to 16, since 9 slots are needed.
    while (arr->max < arr->num + extra)
    {
        ccArrayDoubleCapacity(arr);
    }
}

void ccArrayShrink(ccArray* arr)
{
    // Nothing can be given back when the block is full or is already at the one-slot minimum. An
    // empty array with max 8 gets past this test and shrinks to 1.
    if (arr->max <= arr->num || (arr->num == 0 && arr->max == 1))
    {
        return;
    }
    unsigned int newSize = atLeastOne(arr->num);
    CCObject** shrunk = reallocateSlots(arr->arr, newSize);
    CCAssert(shrunk != nullptr, "could not reallocate the memory");
    arr->max = newSize;
    arr->arr = shrunk;
}

// Compares addresses, so an equal but distinct object does not match. With duplicates the lowest
// index wins.
unsigned int ccArrayGetIndexOfObject(ccArray* arr, CCObject* object)
{
    for (unsigned int i = 0; i < arr->num; ++i)
    {
        if (arr->arr[i] == object)
        {
            return i;
        }
    }
    return CC_INVALID_INDEX;
}

bool ccArrayContainsObject(ccArray* arr, CCObject* object)
{
    return ccArrayGetIndexOfObject(arr, object) != CC_INVALID_INDEX;
}

void ccArrayAppendObject(ccArray* arr, CCObject* object)
{
    CCAssert(object != nullptr, kInvalidParameter);
    object->retain();
    arr->arr[arr->num] = object;
    arr->num++;
}

void ccArrayAppendObjectWithResize(ccArray* arr, CCObject* object)
{
    ccArrayEnsureExtraCapacity(arr, 1);
    ccArrayAppendObject(arr, object);
}

void ccArrayAppendArray(ccArray* arr, ccArray* plusArr)
{
    // Counted up front so that appending an array to itself copies it once.
    const unsigned int count = plusArr->num;
    for (unsigned int i = 0; i < count; ++i)
    {
        ccArrayAppendObject(arr, plusArr->arr[i]);
    }
}

void ccArrayAppendArrayWithResize(ccArray* arr, ccArray* plusArr)
{
    // A single reservation covers the whole append. It also holds when both arguments are the same
    // array, because plusArr->arr is read after the block may have moved.
    ccArrayEnsureExtraCapacity(arr, plusArr->num);
    ccArrayAppendArray(arr, plusArr);
}

void ccArrayInsertObjectAtIndex(ccArray* arr, CCObject* object, unsigned int index)
{
    // An index equal to num is allowed and makes the insertion an append.
    CCAssert(index <= arr->num, kOutOfBounds);
    CCAssert(object != nullptr, kInvalidParameter);
    ccArrayEnsureExtraCapacity(arr, 1);
    openGap(arr->arr, arr->num, index);
    object->retain();
    arr->arr[index] = object;
    arr->num++;
}

void ccArraySwapObjectsAtIndexes(ccArray* arr, unsigned int index1, unsigned int index2)
{
    CCAssert(index1 < arr->num, "(1) Invalid index. Out of bounds");
    CCAssert(index2 < arr->num, "(2) Invalid index. Out of bounds");
    CCObject* first = arr->arr[index1];
    arr->arr[index1] = arr->arr[index2];
    arr->arr[index2] = first;
}

void ccArrayRemoveAllObjects(ccArray* arr)
{
    while (arr->num > 0)
    {
        // The count drops before the release, so a destructor that looks at this array no longer
        // finds the object being released.
        arr->num--;
        arr->arr[arr->num]->release();
    }
}

void ccArrayRemoveObjectAtIndex(ccArray* arr, unsigned int index, bool bReleaseObj)
{
    CCAssert(arr && arr->num > 0 && index < arr->num, kOutOfBounds);
    if (bReleaseObj)
    {
        arr->arr[index]->release();
    }
    closeGap(arr->arr, arr->num, index);
    arr->num--;
}

// Fills the hole with the last element instead of shifting, so the cost is constant but the order
// changes: [A, B, C, D] without index 1 becomes [A, D, C]. The index is not checked and must be
// below num.
void ccArrayFastRemoveObjectAtIndex(ccArray* arr, unsigned int index)
{
    arr->arr[index]->release();
    arr->num--;
    arr->arr[index] = arr->arr[arr->num];
}

void ccArrayFastRemoveObject(ccArray* arr, CCObject* object)
{
    unsigned int index = ccArrayGetIndexOfObject(arr, object);
    if (index != CC_INVALID_INDEX)
    {
        ccArrayFastRemoveObjectAtIndex(arr, index);
    }
}

void ccArrayRemoveObject(ccArray* arr, CCObject* object, bool bReleaseObj)
{
    unsigned int index = ccArrayGetIndexOfObject(arr, object);
    if (index != CC_INVALID_INDEX)
    {
        ccArrayRemoveObjectAtIndex(arr, index, bReleaseObj);
    }
}

void ccArrayRemoveArray(ccArray* arr, ccArray* minusArr)
{
    // Removing an array from itself removes every element; walking it while it shrinks would not.
    if (minusArr == arr)
    {
        ccArrayRemoveAllObjects(arr);
        return;
    }
    // Each entry takes out one match at most: [A, B, A] minus [A] leaves [B, A]. Entries that are
    // not found are skipped.
    for (unsigned int i = 0; i < minusArr->num; ++i)
    {
        ccArrayRemoveObject(arr, minusArr->arr[i]);
    }
}

ccCArray* ccCArrayNew(unsigned int capacity)
{
    capacity = atLeastOne(capacity);
    ccCArray* arr = static_cast<ccCArray*>(std::malloc(sizeof(ccCArray)));
    arr->num = 0;
    arr->max = capacity;
    arr->arr = static_cast<void**>(std::malloc(capacity * sizeof(void*)));
    return arr;
}

void ccCArrayFree(ccCArray* arr)
{
    if (arr == nullptr)
    {
        return;
    }
    ccCArrayRemoveAllValues(arr);
    std::free(arr->arr);
    std::free(arr);
}

void ccCArrayDoubleCapacity(ccCArray* arr)
{
    void** grown = reallocateSlots(arr->arr, arr->max * 2);
    CCAssert(grown != nullptr, kDoubleCapacityFailed);
    arr->max *= 2;
    arr->arr = grown;
}

unsigned int ccCArrayGetIndexOfValue(ccCArray* arr, void* value)
{
    for (unsigned int i = 0; i < arr->num; ++i)
    {
        if (arr->arr[i] == value)
        {
            return i;
        }
    }
    return CC_INVALID_INDEX;
}

bool ccCArrayContainsValue(ccCArray* arr, void* value)
{
    return ccCArrayGetIndexOfValue(arr, value) != CC_INVALID_INDEX;
}

void ccCArrayInsertValueAtIndex(ccCArray* arr, void* value, unsigned int index)
{
    // An index past the used values would leave a hole of unset slots.
    CCAssert(index < arr->max && index <= arr->num, "ccCArrayInsertValueAtIndex: invalid index");
    // Grows before the insertion would use up the last free slot: with num 3 and max 4, max
    // becomes 8 and num ends at 4.
    if (arr->num + 1 == arr->max)
    {
        ccCArrayDoubleCapacity(arr);
    }
    openGap(arr->arr, arr->num, index);
    arr->num++;
    arr->arr[index] = value;
}

void ccCArrayAppendValue(ccCArray* arr, void* value)
{
    // Writes first and grows afterwards, relying on the slot the previous calls left free. With
    // num 3 and max 4 the value goes to slot 3, then num becomes 4 and max 8.
    arr->arr[arr->num] = value;
    arr->num++;
    if (arr->num >= arr->max)
    {
        ccCArrayDoubleCapacity(arr);
    }
}

// Resets just the count: the block keeps its size for reuse, and the values need no release.
void ccCArrayRemoveAllValues(ccCArray* arr)
{
    arr->num = 0;
}

void ccCArrayRemoveValueAtIndex(ccCArray* arr, unsigned int index)
{
    closeGap(arr->arr, arr->num, index);
    arr->num--;
}

void ccCArrayRemoveValue(ccCArray* arr, void* value)
{
    unsigned int index = ccCArrayGetIndexOfValue(arr, value);
    if (index != CC_INVALID_INDEX)
    {
        ccCArrayRemoveValueAtIndex(arr, index);
    }
}

NS_CC_END
