/*
 * Wraps a ccArray of retained objects in a reference-counted class and passes most of the work on
 * elements to the ccArray functions. The constructor already allocates storage, so data can be
 * used at once, and the init methods replace that storage rather than add to it. The create
 * methods return autoreleased arrays, while copyWithZone returns one that the caller owns.
 */
#include "cocoa/CCArray.h"

#include <cstdarg>
#include <cstdlib>

#include "ccMacros.h"
#include "cocoa/CCDataVisitor.h"

NS_CC_BEGIN

namespace {

// rand() divided by this gives a value in [0, 1].
const float kRandRange = 2147483648.0f;

} // namespace

CCArray::CCArray()
    : data(nullptr)
{
    // initWithCapacity hands data to ccArrayFree before allocating, so data has to be null by this
    // point and not left uninitialised.
    init();
}

CCArray::~CCArray()
{
    ccArrayFree(data);
}

CCArray* CCArray::create()
{
    CCArray* pArray = new CCArray();
    pArray->autorelease();
    return pArray;
}

CCArray* CCArray::create(CCObject* pObject, ...)
{
    if (pObject == nullptr)
    {
        return nullptr;
    }
    CCArray* pArray = create();
    va_list args;
    va_start(args, pObject);
    // The loop stops only at a null pointer, so callers must pass one last; without it va_arg
    // reads past the arguments.
    for (CCObject* i = pObject; i != nullptr; i = va_arg(args, CCObject*))
    {
        pArray->addObject(i);
    }
    va_end(args);
    return pArray;
}

CCArray* CCArray::createWithObject(CCObject* pObject)
{
    CCArray* pArray = new CCArray();
    pArray->initWithObject(pObject);
    pArray->autorelease();
    return pArray;
}

CCArray* CCArray::createWithCapacity(unsigned int capacity)
{
    CCArray* pArray = new CCArray();
    pArray->initWithCapacity(capacity);
    pArray->autorelease();
    return pArray;
}

CCArray* CCArray::createWithArray(CCArray* otherArray)
{
    CCArray* pArray = static_cast<CCArray*>(otherArray->copy());
    pArray->autorelease();
    return pArray;
}

bool CCArray::init()
{
    return initWithCapacity(1);
}

bool CCArray::initWithObject(CCObject* pObject)
{
    initWithCapacity(1);
    addObject(pObject);
    return true;
}

bool CCArray::initWithCapacity(unsigned int capacity)
{
    // Calling this on an array in use drops its contents, since the old storage is freed first.
    ccArrayFree(data);
    data = ccArrayNew(capacity);
    return true;
}

unsigned int CCArray::count() const
{
    return data->num;
}

unsigned int CCArray::capacity() const
{
    return data->max;
}

unsigned int CCArray::indexOfObject(CCObject* object) const
{
    return ccArrayGetIndexOfObject(data, object);
}

CCObject* CCArray::objectAtIndex(unsigned int index)
{
    CCAssert(index < data->num, "index out of range in objectAtIndex()");
    // The result is not retained here; a caller that needs it after the element is removed must
    // retain it.
    return data->arr[index];
}

CCObject* CCArray::lastObject()
{
    return data->num > 0 ? data->arr[data->num - 1] : nullptr;
}

CCObject* CCArray::randomObject()
{
    if (data->num == 0)
    {
        return nullptr;
    }
    float r = static_cast<float>(std::rand()) / kRandRange;
    // Where RAND_MAX is 2147483647, float rounds the highest values up to 2147483648 and r becomes
    // exactly 1, which would index one past the end. With 4 elements, r = 0.6 gives index 2.
    if (r == 1.0f)
    {
        r = 0.0f;
    }
    return data->arr[static_cast<unsigned int>(static_cast<float>(data->num) * r)];
}

bool CCArray::containsObject(CCObject* object) const
{
    return ccArrayContainsObject(data, object);
}

bool CCArray::isEqualToArray(CCArray* pOtherArray)
{
    if (pOtherArray->count() < count())
    {
        return false;
    }
    for (unsigned int i = 0; i < count(); ++i)
    {
        if (!objectAtIndex(i)->isEqual(pOtherArray->objectAtIndex(i)))
        {
            return false;
        }
    }
    return true;
}

void CCArray::addObject(CCObject* object)
{
    ccArrayAppendObjectWithResize(data, object);
}

void CCArray::addObjectsFromArray(CCArray* otherArray)
{
    ccArrayAppendArrayWithResize(data, otherArray->data);
}

void CCArray::insertObject(CCObject* object, unsigned int index)
{
    ccArrayInsertObjectAtIndex(data, object, index);
}

void CCArray::removeLastObject(bool bReleaseObj)
{
    // num is unsigned, so num - 1 on an empty array would wrap round to a huge index.
    CCAssert(data->num > 0, "no objects added");
    ccArrayRemoveObjectAtIndex(data, data->num - 1, bReleaseObj);
}

void CCArray::removeObject(CCObject* object, bool bReleaseObj)
{
    ccArrayRemoveObject(data, object, bReleaseObj);
}

void CCArray::removeObjectAtIndex(unsigned int index, bool bReleaseObj)
{
    ccArrayRemoveObjectAtIndex(data, index, bReleaseObj);
}

void CCArray::removeObjectsInArray(CCArray* otherArray)
{
    ccArrayRemoveArray(data, otherArray->data);
}

void CCArray::removeAllObjects()
{
    ccArrayRemoveAllObjects(data);
}

void CCArray::fastRemoveObject(CCObject* object)
{
    ccArrayFastRemoveObject(data, object);
}

void CCArray::fastRemoveObjectAtIndex(unsigned int index)
{
    ccArrayFastRemoveObjectAtIndex(data, index);
}

void CCArray::exchangeObject(CCObject* object1, CCObject* object2)
{
    unsigned int index1 = ccArrayGetIndexOfObject(data, object1);
    unsigned int index2 = ccArrayGetIndexOfObject(data, object2);
    // Nothing moves unless both objects are in the array.
    if (index1 == CC_INVALID_INDEX || index2 == CC_INVALID_INDEX)
    {
        return;
    }
    ccArraySwapObjectsAtIndexes(data, index1, index2);
}

void CCArray::exchangeObjectAtIndex(unsigned int index1, unsigned int index2)
{
    ccArraySwapObjectsAtIndexes(data, index1, index2);
}

void CCArray::replaceObjectAtIndex(unsigned int uIndex, CCObject* pObject, bool bReleaseObject)
{
    CC_UNUSED_PARAM(bReleaseObject);
    // Inserting first keeps the object alive when it replaces itself.
    ccArrayInsertObjectAtIndex(data, pObject, uIndex);
    // The insertion moved the old element up by one: replacing index 2 leaves it at index 3.
    ccArrayRemoveObjectAtIndex(data, uIndex + 1);
}

void CCArray::reverseObjects()
{
    if (data->num < 2)
    {
        return;
    }
    const unsigned int last = data->num - 1;
    for (unsigned int i = 0; i < data->num / 2; ++i)
    {
        // Five elements take two swaps, 0 with 4 and 1 with 3; the middle one stays.
        ccArraySwapObjectsAtIndexes(data, i, last - i);
    }
}

void CCArray::reduceMemoryFootprint()
{
    ccArrayShrink(data);
}

CCObject* CCArray::copyWithZone(CCZone* pZone)
{
    CCAssert(pZone == nullptr, "CCArray should not be inherited.");
    CCArray* pArray = new CCArray();
    // Sized for the whole source up front, so the loop need not grow the storage.
    pArray->initWithCapacity(data->num);
    for (unsigned int i = 0; i < data->num; ++i)
    {
        CCObject* pCopy = data->arr[i]->copy();
        pArray->addObject(pCopy);
        // addObject has retained the copy, so the reference that came from copy() is given up;
        // otherwise the copy would outlive the array.
        pCopy->release();
    }
    return pArray;
}

void CCArray::acceptVisitor(CCDataVisitor& visitor)
{
    // The static type of this selects the CCArray overload of visit.
    visitor.visit(this);
}

NS_CC_END
