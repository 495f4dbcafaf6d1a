/*
 * Interpolates one named float on a node that implements the tween delegate interface. Creation
 * stores the key and both end values, startWithTarget works out the delta, and each update passes
 * a value and the key to the target. The delta is zero until startWithTarget has run, so update
 * depends on that call coming first.
 */
#include "actions/CCActionTween.h"

#include "actions/CCCopyChain.h"
#include "base_nodes/CCNode.h"
#include "ccMacros.h"

NS_CC_BEGIN

CCActionTween::CCActionTween()
    : m_fFrom(0.0f)
    , m_fTo(0.0f)
    , m_fDelta(0.0f)
{
}

CCActionTween* CCActionTween::create(float duration, const char* key, float from, float to)
{
    CCActionTween* pAction = new CCActionTween();
    if (pAction->initWithDuration(duration, key, from, to))
    {
        pAction->autorelease();
        return pAction;
    }
    delete pAction;
    return nullptr;
}

bool CCActionTween::initWithDuration(float duration, const char* key, float from, float to)
{
    if (!CCActionInterval::initWithDuration(duration))
    {
        return false;
    }
    // A std::string cannot be built from a null pointer, so a null key is stored as an empty one.
    m_strKey = key ? key : "";
    m_fTo = to;
    m_fFrom = from;
    return true;
}

CCObject* CCActionTween::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCActionTween> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    chain.copy()->initWithDuration(getDuration(), m_strKey.c_str(), m_fFrom, m_fTo);
    return chain.copy();
}

void CCActionTween::startWithTarget(CCNode* pTarget)
{
    CCAssert(dynamic_cast<CCActionTweenDelegate*>(pTarget), "target must implement CCActionTweenDelegate");
    CCActionInterval::startWithTarget(pTarget);
    m_fDelta = m_fTo - m_fFrom;
}

void CCActionTween::update(float time)
{
    // Computed back from the end value, so the last step lands on it exactly.
    if (CCActionTweenDelegate* pDelegate = dynamic_cast<CCActionTweenDelegate*>(getTarget()))
    {
        // From 10 to 30 the delta is 20, so time 0.25 gives 30 - 20 * 0.75 = 15.
        pDelegate->updateTweenAction(m_fTo - m_fDelta * (1.0f - time), m_strKey.c_str());
    }
}

CCActionInterval* CCActionTween::reverse()
{
    return CCActionTween::create(getDuration(), m_strKey.c_str(), m_fTo, m_fFrom);
}

NS_CC_END
