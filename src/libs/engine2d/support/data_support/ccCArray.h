/*
 * Declares a reference-holding object array and its untyped counterpart as plain structs with free
 * functions around them. An array begins with its New function and ends with its Free function; in
 * between, num counts the used slots and max the allocated ones. Growing or shrinking can move the
 * block, so a pointer into arr must not be kept across a call that may resize it.
 */
#ifndef ENGINE2D_SUPPORT_DATA_SUPPORT_CCCARRAY_H
#define ENGINE2D_SUPPORT_DATA_SUPPORT_CCCARRAY_H

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

class CCObject;

// Index returned by every lookup that finds nothing.
static const unsigned int CC_INVALID_INDEX = 0xFFFFFFFF;

// A growable array of objects; it holds one reference per slot an object occupies.
typedef struct _ccArray
{
    unsigned int num;
    unsigned int max;
    // Slots from num up to max carry no reference, though after removals they may still contain
    // old pointers.
    CCObject** arr;
} ccArray;

ccArray* ccArrayNew(unsigned int capacity);
void ccArrayFree(ccArray*& arr);
void ccArrayDoubleCapacity(ccArray* arr);
void ccArrayEnsureExtraCapacity(ccArray* arr, unsigned int extra);
void ccArrayShrink(ccArray* arr);
unsigned int ccArrayGetIndexOfObject(ccArray* arr, CCObject* object);
bool ccArrayContainsObject(ccArray* arr, CCObject* object);
void ccArrayAppendObject(ccArray* arr, CCObject* object);
void ccArrayAppendObjectWithResize(ccArray* arr, CCObject* object);
// Needs at least plusArr->num free slots in arr beforehand.
void ccArrayAppendArray(ccArray* arr, ccArray* plusArr);
void ccArrayAppendArrayWithResize(ccArray* arr, ccArray* plusArr);
void ccArrayInsertObjectAtIndex(ccArray* arr, CCObject* object, unsigned int index);
void ccArraySwapObjectsAtIndexes(ccArray* arr, unsigned int index1, unsigned int index2);
void ccArrayRemoveAllObjects(ccArray* arr);
// With bReleaseObj false the slot goes but the array's reference is not released; it passes to the
// caller.
void ccArrayRemoveObjectAtIndex(ccArray* arr, unsigned int index, bool bReleaseObj = true);
void ccArrayFastRemoveObjectAtIndex(ccArray* arr, unsigned int index);
void ccArrayFastRemoveObject(ccArray* arr, CCObject* object);
void ccArrayRemoveObject(ccArray* arr, CCObject* object, bool bReleaseObj = true);
void ccArrayRemoveArray(ccArray* arr, ccArray* minusArr);

// The same shape for untyped values the array does not own; it always keeps one slot free.
typedef struct _ccCArray
{
    unsigned int num;
    unsigned int max;
    void** arr;
} ccCArray;

ccCArray* ccCArrayNew(unsigned int capacity);
// Takes the pointer by value, unlike ccArrayFree(), so the caller's variable still holds the old
// address and must not be used again.
void ccCArrayFree(ccCArray* arr);
void ccCArrayDoubleCapacity(ccCArray* arr);
unsigned int ccCArrayGetIndexOfValue(ccCArray* arr, void* value);
bool ccCArrayContainsValue(ccCArray* arr, void* value);
void ccCArrayInsertValueAtIndex(ccCArray* arr, void* value, unsigned int index);
void ccCArrayAppendValue(ccCArray* arr, void* value);
void ccCArrayRemoveAllValues(ccCArray* arr);
void ccCArrayRemoveValueAtIndex(ccCArray* arr, unsigned int index);
void ccCArrayRemoveValue(ccCArray* arr, void* value);

NS_CC_END

#endif
