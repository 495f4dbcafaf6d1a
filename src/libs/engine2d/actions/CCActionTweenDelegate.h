#ifndef ENGINE2D_ACTIONS_CCACTIONTWEENDELEGATE_H
#define ENGINE2D_ACTIONS_CCACTIONTWEENDELEGATE_H

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

// A node that takes named float values from a tween; the key says which property.
class CCActionTweenDelegate
{
public:
    virtual ~CCActionTweenDelegate() {}
    virtual void updateTweenAction(float value, const char* key) = 0;
};

NS_CC_END

#endif
