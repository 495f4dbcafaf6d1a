#include "CCDisplayLinkDirector.h"

#include "cocoa/CCPoolManager.h"
#include "platform/CCCommon.h"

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
    if (!m_bInvalid)
    {
        stopAnimation();
        startAnimation();
    }
}

NS_CC_END
