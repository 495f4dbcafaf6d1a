#ifndef ENGINE2D_KEYPAD_DISPATCHER_CCKEYPADDELEGATE_H
#define ENGINE2D_KEYPAD_DISPATCHER_CCKEYPADDELEGATE_H

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

// A receiver of the back and menu keys. Every delegate is also a CCObject, which its
// handler keeps alive.
class CCKeypadDelegate
{
public:
    virtual ~CCKeypadDelegate() {}

    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

NS_CC_END

#endif
