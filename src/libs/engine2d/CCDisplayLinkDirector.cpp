/*
 * Steps the director one frame per mainLoop call: a pending purge takes the turn first, otherwise
 * the scene is drawn and the autorelease pool popped, unless the animation is stopped.
 */
#include "CCDisplayLinkDirector.h"

#include "cocoa/CCPoolManager.h"
#include "platform/CCCommon.h"
#include "platform/linux/CCApplication.h"
#include "platform/linux/CCEGLView.h"

NS_CC_BEGIN

CCDisplayLinkDirector::CCDisplayLinkDirector()
    : m_bInvalid(false)
{
}

void CCDisplayLinkDirector::startAnimation()
{
    if (CCTime::gettimeofdayEngine2d(m_pLastUpdate, nullptr) != 0)
    {
        CCLog("engine2d: DisplayLinkDirector: Error on gettimeofday");
    }
    m_bInvalid = false;
    // The frame driver belongs to the platform the view is on; without a view the
    // director is stepped by whoever holds it.
    if (m_pobOpenGLView)
    {
        CCApplication::sharedApplication()->setAnimationInterval(m_dAnimationInterval);
    }
}

void CCDisplayLinkDirector::mainLoop()
{
    if (m_bPurgeDirecotorInNextLoop)
    {
        m_bPurgeDirecotorInNextLoop = false;
        purgeDirector();
    }
    else if (!m_bInvalid)
    {
        drawScene();
        CCPoolManager::sharedPoolManager()->pop();
    }
}

void CCDisplayLinkDirector::stopAnimation()
{
    m_bInvalid = true;
}

void CCDisplayLinkDirector::setAnimationInterval(double dValue)
{
    m_dAnimationInterval = dValue;
    // Unless stopped, the animation restarts so that the new interval reaches the frame driver; a
    // stopped director only stores it, and startAnimation passes it on later if a view is
    // attached.
    if (!m_bInvalid)
    {
        stopAnimation();
        startAnimation();
    }
}

NS_CC_END
