#ifndef ENGINE2D_COCOA_CCAUTORELEASEPOOL_H
#define ENGINE2D_COCOA_CCAUTORELEASEPOOL_H

#include "cocoa/CCObject.h"
#include "cocoa/CCPoolManager.h"

NS_CC_BEGIN

class CCArray;

// Holds one reference per autorelease and gives them back when cleared.
class CCAutoreleasePool : public CCObject
{
public:
    CCAutoreleasePool();
    ~CCAutoreleasePool() override;

    void addObject(CCObject* pObject);
    // Forgets every entry of a dying object without releasing it.
    void removeObject(CCObject* pObject);
    void clear();

private:
    CCArray* m_pManagedObjects;
};

NS_CC_END

#endif
