/*
 * Starts the duration at zero and supplies a fallback reverse that only logs and returns null.
 */
#include "actions/CCFiniteTimeAction.h"

#include "platform/CCCommon.h"

NS_CC_BEGIN

CCFiniteTimeAction::CCFiniteTimeAction()
    : m_fDuration(0.0f)
{
}

CCFiniteTimeAction::~CCFiniteTimeAction()
{
}

CCFiniteTimeAction* CCFiniteTimeAction::reverse()
{
    CCLog("engine2d: FiniteTimeAction#reverse: Implement me");
    return nullptr;
}

NS_CC_END
