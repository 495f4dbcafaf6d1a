#ifndef ENGINE2D_COCOA_CCSET_H
#define ENGINE2D_COCOA_CCSET_H

#include <set>

#include "cocoa/CCObject.h"

NS_CC_BEGIN

typedef std::set<CCObject*>::iterator CCSetIterator;

// A set of distinct retained objects, walked in increasing address order.
class CCSet : public CCObject
{
public:
    CCSet();
    CCSet(const CCSet& rSetObject);
    CCSet& operator=(const CCSet&) = delete;
    ~CCSet() override;

    // New sets the caller owns.
    CCSet* copy();
    CCSet* mutableCopy();

    int count();
    // Holds one reference to the object however often it is added.
    void addObject(CCObject* pObject);
    // Releases the object only when the set held it.
    void removeObject(CCObject* pObject);
    void removeAllObjects();
    bool containsObject(CCObject* pObject);
    CCSetIterator begin();
    CCSetIterator end();
    CCObject* anyObject();

    void acceptVisitor(CCDataVisitor& visitor) override;

private:
    std::set<CCObject*>* m_pObjectSet;
};

NS_CC_END

#endif
