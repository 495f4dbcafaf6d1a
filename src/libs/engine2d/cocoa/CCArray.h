#ifndef ENGINE2D_COCOA_CCARRAY_H
#define ENGINE2D_COCOA_CCARRAY_H

#include "cocoa/CCObject.h"
#include "support/data_support/ccCArray.h"

NS_CC_BEGIN

// The reference-counted array of retained objects. Hot loops read data->num and data->arr.
class CCArray : public CCObject
{
public:
    CCArray();
    ~CCArray() override;

    static CCArray* create();
    // The objects up to the first null; null when the first object is null.
    static CCArray* create(CCObject* pObject, ...);
    static CCArray* createWithObject(CCObject* pObject);
    static CCArray* createWithCapacity(unsigned int capacity);
    // A deep copy of the other array.
    static CCArray* createWithArray(CCArray* otherArray);

    bool init();
    bool initWithObject(CCObject* pObject);
    bool initWithCapacity(unsigned int capacity);

    unsigned int count() const;
    unsigned int capacity() const;
    unsigned int indexOfObject(CCObject* object) const;
    CCObject* objectAtIndex(unsigned int index);
    CCObject* lastObject();
    CCObject* randomObject();
    bool containsObject(CCObject* object) const;
    // Element by element with isEqual; an array shorter than this one is not equal.
    bool isEqualToArray(CCArray* pOtherArray);

    void addObject(CCObject* object);
    void addObjectsFromArray(CCArray* otherArray);
    void insertObject(CCObject* object, unsigned int index);

    void removeLastObject(bool bReleaseObj = true);
    void removeObject(CCObject* object, bool bReleaseObj = true);
    void removeObjectAtIndex(unsigned int index, bool bReleaseObj = true);
    void removeObjectsInArray(CCArray* otherArray);
    void removeAllObjects();
    void fastRemoveObject(CCObject* object);
    void fastRemoveObjectAtIndex(unsigned int index);

    void exchangeObject(CCObject* object1, CCObject* object2);
    void exchangeObjectAtIndex(unsigned int index1, unsigned int index2);
    // The old element is always released; the flag is kept for callers that pass it.
    void replaceObjectAtIndex(unsigned int uIndex, CCObject* pObject, bool bReleaseObject = true);
    void reverseObjects();
    void reduceMemoryFootprint();

    CCObject* copyWithZone(CCZone* pZone) override;
    void acceptVisitor(CCDataVisitor& visitor) override;

    ccArray* data;
};

NS_CC_END

#endif
