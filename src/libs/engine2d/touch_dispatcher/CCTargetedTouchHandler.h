#ifndef ENGINE2D_TOUCH_DISPATCHER_CCTARGETEDTOUCHHANDLER_H
#define ENGINE2D_TOUCH_DISPATCHER_CCTARGETEDTOUCHHANDLER_H

#include "touch_dispatcher/CCTouchHandler.h"

NS_CC_BEGIN

class CCSet;

// The entry of a delegate that is offered touches one at a time and follows only the
// touches it claimed; a swallowing one hides its touches from every handler behind it.
class CCTargetedTouchHandler : public CCTouchHandler
{
public:
    CCTargetedTouchHandler();
    ~CCTargetedTouchHandler() override;

    static CCTargetedTouchHandler* handlerWithDelegate(CCTouchDelegate* pDelegate, int nPriority,
                                                       bool bSwallow);
    bool initWithDelegate(CCTouchDelegate* pDelegate, int nPriority, bool bSwallow);

    bool isSwallowsTouches() const { return m_bSwallowsTouches; }
    // The touches claimed and not yet ended or cancelled; the set retains them.
    CCSet* getClaimedTouches() const { return m_pClaimedTouches; }

private:
    using CCTouchHandler::initWithDelegate;

    bool m_bSwallowsTouches;
    CCSet* m_pClaimedTouches;
};

NS_CC_END

#endif
