/*
 * Stores a target, a member function and an event, so that invoke can later call that function
 * with the sender and the stored event.
 */
#include "GUI/CCControlExtension/CCInvocation.h"

NS_CC_EXT_BEGIN

CCInvocation* CCInvocation::create(CCObject* target, SEL_CCControlHandler action, CCControlEvent controlEvent)
{
    CCInvocation* invocation = new CCInvocation(target, action, controlEvent);
    invocation->autorelease();
    return invocation;
}

CCInvocation::CCInvocation(CCObject* target, SEL_CCControlHandler action, CCControlEvent controlEvent)
    : m_action(action)
    , m_target(target)
    , m_controlEvent(controlEvent)
{
}

void CCInvocation::invoke(CCObject* sender)
{
    // Without a target or an action the call does nothing.
    if (m_target != nullptr && m_action != nullptr) (m_target->*m_action)(sender, m_controlEvent);
}

NS_CC_EXT_END
