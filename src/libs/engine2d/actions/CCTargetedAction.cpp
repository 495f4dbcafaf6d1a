/*
 * Plays an inner action on a stored node, while the wrapper itself is started on whichever node
 * runs it. Init takes the duration from the inner action and retains both it and the node, and
 * update hands progress straight through, so the two advance in step.
 */
#include "actions/CCTargetedAction.h"

#include "actions/CCCopyChain.h"
#include "base_nodes/CCNode.h"
#include "ccMacros.h"

NS_CC_BEGIN

CCTargetedAction::CCTargetedAction()
    : m_pForcedTarget(nullptr)
    , m_pAction(nullptr)
{
}

CCTargetedAction::~CCTargetedAction()
{
    CC_SAFE_RELEASE(m_pForcedTarget);
    CC_SAFE_RELEASE(m_pAction);
}

CCTargetedAction* CCTargetedAction::create(CCNode* pTarget, CCFiniteTimeAction* pAction)
{
    // Checked before allocating: a script error raised by the assertion unwinds through here.
    CCAssert(pAction != nullptr, "");
    CCTargetedAction* pTargeted = new CCTargetedAction();
    pTargeted->initWithTarget(pTarget, pAction);
    pTargeted->autorelease();
    return pTargeted;
}

bool CCTargetedAction::initWithTarget(CCNode* pTarget, CCFiniteTimeAction* pAction)
{
    // The duration is read once, here, and pAction is dereferenced unchecked, so it must not be
    // null.
    CCActionInterval::initWithDuration(pAction->getDuration());
    setForcedTarget(pTarget);
    pAction->retain();
    CC_SAFE_RELEASE(m_pAction);
    m_pAction = pAction;
    return true;
}

CCObject* CCTargetedAction::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCTargetedAction> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    // The node is shared with the copy, while the inner action is duplicated so that the two can
    // run apart.
    chain.copy()->initWithTarget(m_pForcedTarget, static_cast<CCFiniteTimeAction*>(m_pAction->copy()->autorelease()));
    return chain.copy();
}

void CCTargetedAction::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    m_pAction->startWithTarget(m_pForcedTarget);
}

void CCTargetedAction::stop()
{
    m_pAction->stop();
}

void CCTargetedAction::update(float time)
{
    m_pAction->update(time);
}

CCNode* CCTargetedAction::getForcedTarget()
{
    return m_pForcedTarget;
}

void CCTargetedAction::setForcedTarget(CCNode* pForcedTarget)
{
    // The new node is retained before the old one is released. A change made while running reaches
    // the inner action only at the next start.
    if (m_pForcedTarget != pForcedTarget)
    {
        CC_SAFE_RETAIN(pForcedTarget);
        CC_SAFE_RELEASE(m_pForcedTarget);
        m_pForcedTarget = pForcedTarget;
    }
}

NS_CC_END
