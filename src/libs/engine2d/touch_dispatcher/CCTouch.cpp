/*
 * Stores a finger's points as the view reports them and converts them to GL coordinates only when
 * asked.
 */
#include "touch_dispatcher/CCTouch.h"

#include "CCDirector.h"
#include "support/CCPointExtension.h"

NS_CC_BEGIN

CCTouch::CCTouch()
    : m_nId(0)
    , m_startPointCaptured(false)
{
}

CCTouch::~CCTouch()
{
}

void CCTouch::setTouchInfo(int id, float x, float y)
{
    m_nId = id;
    // Must come before m_point is overwritten, or both points would be equal and every delta zero.
    m_prevPoint = m_point;
    m_point.x = x;
    m_point.y = y;
    if (!m_startPointCaptured)
    {
        m_startPoint = m_point;
        m_startPointCaptured = true;
    }
}

CCPoint CCTouch::getLocation() const
{
    return CCDirector::sharedDirector()->convertToGL(m_point);
}

CCPoint CCTouch::getPreviousLocation() const
{
    return CCDirector::sharedDirector()->convertToGL(m_prevPoint);
}

CCPoint CCTouch::getDelta() const
{
    return ccpSub(getLocation(), getPreviousLocation());
}

NS_CC_END
