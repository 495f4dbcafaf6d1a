#ifndef ENGINE2D_COCOA_CCZONE_H
#define ENGINE2D_COCOA_CCZONE_H

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

class CCObject;

// Carries the object being filled through a chain of copyWithZone calls.
class CCZone
{
public:
    explicit CCZone(CCObject* pObject = nullptr) : m_pCopyTarget(pObject) {}

    CCObject* m_pCopyTarget;
};

NS_CC_END

#endif
