#ifndef ENGINE2D_PLATFORM_EGLTOUCHDELEGATE_H
#define ENGINE2D_PLATFORM_EGLTOUCHDELEGATE_H

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

class CCEvent;
class CCSet;

// Receives the touch sets the GL view builds from the platform's raw touches (the
// director's touch dispatcher). The view always passes a null event.
class EGLTouchDelegate
{
public:
    virtual void touchesBegan(CCSet* pTouches, CCEvent* pEvent) = 0;
    virtual void touchesMoved(CCSet* pTouches, CCEvent* pEvent) = 0;
    virtual void touchesEnded(CCSet* pTouches, CCEvent* pEvent) = 0;
    virtual void touchesCancelled(CCSet* pTouches, CCEvent* pEvent) = 0;
    virtual ~EGLTouchDelegate() {}
};

NS_CC_END

#endif
