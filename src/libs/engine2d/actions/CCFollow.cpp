/*
 * Scrolls a target so that a followed node sits at the screen's centre. initWithTarget turns the
 * optional world rectangle into limits for the target's position, and step then sets that position
 * each frame, clamped to the limits if there are any. The screen size is read once at
 * initialisation, so a later change of window size does not move the limits. The action holds a
 * reference to the followed node until it is destroyed.
 */
#include "actions/CCFollow.h"

#include "CCDirector.h"
#include "base_nodes/CCNode.h"
#include "ccMacros.h"
#include "cocoa/CCZone.h"
#include "support/CCPointExtension.h"

NS_CC_BEGIN

CCFollow::CCFollow()
    : m_pobFollowedNode(nullptr)
    , m_bBoundarySet(false)
    , m_bBoundaryFullyCovered(false)
    , m_fLeftBoundary(0.0f)
    , m_fRightBoundary(0.0f)
    , m_fTopBoundary(0.0f)
    , m_fBottomBoundary(0.0f)
{
}

CCFollow::~CCFollow()
{
    CC_SAFE_RELEASE(m_pobFollowedNode);
}

CCFollow* CCFollow::create(CCNode* pFollowedNode, const CCRect& rect)
{
    // Checked before allocating: a script error raised by the assertion unwinds through here.
    CCAssert(pFollowedNode != nullptr, "");
    CCFollow* pRet = new CCFollow();
    if (pRet->initWithTarget(pFollowedNode, rect))
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_DELETE(pRet);
    return nullptr;
}

bool CCFollow::initWithTarget(CCNode* pFollowedNode, const CCRect& rect)
{
    CCAssert(pFollowedNode != nullptr, "");
    pFollowedNode->retain();
    m_pobFollowedNode = pFollowedNode;
    // A rectangle equal to CCRectZero means no limits, so the target follows freely.
    m_bBoundarySet = !rect.equals(CCRectZero);
    m_bBoundaryFullyCovered = false;

    const CCSize winSize = CCDirector::sharedDirector()->getWinSize();
    m_obFullScreenSize = CCPoint(winSize.width, winSize.height);
    m_obHalfScreenSize = ccpMult(m_obFullScreenSize, 0.5f);

    if (m_bBoundarySet)
    {
        // The limits are target positions, hence the negated signs. For a 480 x 320 screen and a
        // world of 960 x 640 at the origin, x may run from -480 to 0 and y from -320 to 0.
        m_fLeftBoundary = -((rect.origin.x + rect.size.width) - m_obFullScreenSize.x);
        m_fRightBoundary = -rect.origin.x;
        m_fTopBoundary = -rect.origin.y;
        m_fBottomBoundary = -((rect.origin.y + rect.size.height) - m_obFullScreenSize.y);

        // A world narrower than the screen pins that axis to the middle of its limits.
        if (m_fRightBoundary < m_fLeftBoundary)
        {
            // A 200-wide world at the origin on a 480-wide screen gives left 280 and right 0, so
            // both become 140 and the world is centred.
            m_fRightBoundary = m_fLeftBoundary = (m_fLeftBoundary + m_fRightBoundary) / 2;
        }
        if (m_fTopBoundary < m_fBottomBoundary)
        {
            m_fTopBoundary = m_fBottomBoundary = (m_fTopBoundary + m_fBottomBoundary) / 2;
        }
        // Also true for a world of exactly the screen's size. With no room on either axis, step
        // leaves the target's position alone.
        if (m_fTopBoundary == m_fBottomBoundary && m_fLeftBoundary == m_fRightBoundary)
        {
            m_bBoundaryFullyCovered = true;
        }
    }
    return true;
}

CCObject* CCFollow::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = nullptr;
    CCFollow* pRet = nullptr;
    if (pZone && pZone->m_pCopyTarget)
    {
        pRet = static_cast<CCFollow*>(pZone->m_pCopyTarget);
    }
    else
    {
        pRet = new CCFollow();
        pZone = pNewZone = new CCZone(pRet);
    }
    CCAction::copyWithZone(pZone);

    // Retained before the old reference is released, so the node survives even if the copy already
    // holds this same one.
    CC_SAFE_RETAIN(m_pobFollowedNode);
    CC_SAFE_RELEASE(pRet->m_pobFollowedNode);
    pRet->m_pobFollowedNode = m_pobFollowedNode;
    pRet->m_bBoundarySet = m_bBoundarySet;
    pRet->m_bBoundaryFullyCovered = m_bBoundaryFullyCovered;
    pRet->m_obHalfScreenSize = m_obHalfScreenSize;
    pRet->m_obFullScreenSize = m_obFullScreenSize;
    pRet->m_fLeftBoundary = m_fLeftBoundary;
    pRet->m_fRightBoundary = m_fRightBoundary;
    pRet->m_fTopBoundary = m_fTopBoundary;
    pRet->m_fBottomBoundary = m_fBottomBoundary;

    // Null when the caller supplied the copy target; only a zone made here is deleted.
    CC_SAFE_DELETE(pNewZone);
    return pRet;
}

void CCFollow::step(float dt)
{
    CC_UNUSED_PARAM(dt);
    // With a 480 x 320 screen and the node at (300, 200), the target goes to (-60, -40), which
    // brings the node to the centre.
    const CCPoint wanted = ccpSub(m_obHalfScreenSize, m_pobFollowedNode->getPosition());
    if (!m_bBoundarySet)
    {
        m_pTarget->setPosition(wanted);
        return;
    }
    if (m_bBoundaryFullyCovered)
    {
        return;
    }
    m_pTarget->setPosition(CCPoint(clampf(wanted.x, m_fLeftBoundary, m_fRightBoundary),
                                   clampf(wanted.y, m_fBottomBoundary, m_fTopBoundary)));
}

bool CCFollow::isDone()
{
    // The action has no duration; it ends when the followed node stops running.
    return !m_pobFollowedNode->isRunning();
}

void CCFollow::stop()
{
    m_pTarget = nullptr;
    CCAction::stop();
}

NS_CC_END
