#ifndef ENGINE2D_COCOA_CCCOPYING_H
#define ENGINE2D_COCOA_CCCOPYING_H

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

class CCObject;
class CCZone;

// The copy protocol: a copyable class overrides copyWithZone.
class CCCopying
{
public:
    virtual ~CCCopying() {}
    virtual CCObject* copyWithZone(CCZone* pZone);
};

NS_CC_END

#endif
