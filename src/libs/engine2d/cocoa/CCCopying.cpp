/*
 * Supplies the default copy, which asserts and returns null.
 */
#include "cocoa/CCCopying.h"

#include "ccMacros.h"

NS_CC_BEGIN

CCObject* CCCopying::copyWithZone(CCZone* pZone)
{
    CC_UNUSED_PARAM(pZone);
    CCAssert(false, "not implement");
    return nullptr;
}

NS_CC_END
