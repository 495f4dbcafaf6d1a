#ifndef ENGINE2D_ACTIONS_CCFINITETIMEACTION_H
#define ENGINE2D_ACTIONS_CCFINITETIMEACTION_H

#include "actions/CCAction.h"

NS_CC_BEGIN

// The base of every action with a length in time.
class CCFiniteTimeAction : public CCAction
{
public:
    CCFiniteTimeAction();
    virtual ~CCFiniteTimeAction();

    float getDuration() const { return m_fDuration; }
    void setDuration(float duration) { m_fDuration = duration; }

    // A new autoreleased action performing the opposite change; null where a class has none.
    virtual CCFiniteTimeAction* reverse();

protected:
    float m_fDuration;
};

NS_CC_END

#endif
