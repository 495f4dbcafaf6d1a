/*
 * Wraps an interval action and scales the time it receives. Start, stop and the done check are
 * passed to the inner action, which alone decides when the whole ends, so initWithAction must have
 * run before any of them.
 */
#include "actions/CCSpeed.h"

#include "actions/CCActionInterval.h"
#include "ccMacros.h"
#include "cocoa/CCZone.h"

NS_CC_BEGIN

CCSpeed::CCSpeed()
    : m_fSpeed(0.0f)
    , m_pInnerAction(nullptr)
{
}

CCSpeed::~CCSpeed()
{
    CC_SAFE_RELEASE(m_pInnerAction);
}

CCSpeed* CCSpeed::create(CCActionInterval* pAction, float fSpeed)
{
    // Checked before allocating: a script error raised by the assertion unwinds through here.
    CCAssert(pAction != nullptr, "");
    CCSpeed* pRet = new CCSpeed();
    if (pRet->initWithAction(pAction, fSpeed))
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_DELETE(pRet);
    return nullptr;
}

bool CCSpeed::initWithAction(CCActionInterval* pAction, float fSpeed)
{
    CCAssert(pAction != nullptr, "");
    // Retained first, so that passing the action already held does not destroy it.
    pAction->retain();
    CC_SAFE_RELEASE(m_pInnerAction);
    m_pInnerAction = pAction;
    m_fSpeed = fSpeed;
    return true;
}

CCObject* CCSpeed::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = nullptr;
    CCSpeed* pRet = nullptr;
    // A zone with a copy target means the caller has already allocated the object, which is filled
    // in place; otherwise one is made here, with a zone that is deleted at the end.
    if (pZone && pZone->m_pCopyTarget)
    {
        pRet = static_cast<CCSpeed*>(pZone->m_pCopyTarget);
    }
    else
    {
        pRet = new CCSpeed();
        pZone = pNewZone = new CCZone(pRet);
    }
    CCAction::copyWithZone(pZone);

    CCActionInterval* innerCopy = static_cast<CCActionInterval*>(m_pInnerAction->copy());
    innerCopy->autorelease();
    pRet->initWithAction(innerCopy, m_fSpeed);

    CC_SAFE_DELETE(pNewZone);
    return pRet;
}

void CCSpeed::startWithTarget(CCNode* pTarget)
{
    CCAction::startWithTarget(pTarget);
    m_pInnerAction->startWithTarget(pTarget);
}

void CCSpeed::stop()
{
    m_pInnerAction->stop();
    CCAction::stop();
}

void CCSpeed::step(float dt)
{
    // At speed 2 a frame of 0.1 seconds advances the inner action by 0.2, and at speed 0 by
    // nothing.
    m_pInnerAction->step(dt * m_fSpeed);
}

bool CCSpeed::isDone()
{
    return m_pInnerAction->isDone();
}

CCSpeed* CCSpeed::reverse()
{
    return CCSpeed::create(m_pInnerAction->reverse(), m_fSpeed);
}

NS_CC_END
