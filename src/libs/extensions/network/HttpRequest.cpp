/*
 * Copies the body bytes and keeps one counted reference to the callback target, dropped in the
 * destructor.
 */
#include "network/HttpRequest.h"

#include "platform/CCPlatformMacros.h"

NS_CC_EXT_BEGIN

CCHttpRequest::CCHttpRequest()
    : m_requestType(kHttpUnknown)
    , m_pTarget(nullptr)
    , m_pSelector(nullptr)
    , m_pUserData(nullptr)
    , m_followRedirects(true)
{
}

CCHttpRequest::~CCHttpRequest()
{
    CC_SAFE_RELEASE(m_pTarget);
}

void CCHttpRequest::setRequestData(const char* buffer, unsigned int len)
{
    // A null buffer empties the body, whatever len says.
    if (buffer)
    {
        m_requestData.assign(buffer, buffer + len);
    }
    else
    {
        m_requestData.clear();
    }
}

void CCHttpRequest::setResponseCallback(engine2d::CCObject* pTarget, SEL_HttpResponse pSelector)
{
    // A second registration lets go of the first target instead of holding it for ever.
    CC_SAFE_RETAIN(pTarget);
    // Released after the new target is retained, so registering the same object again cannot free
    // it in between.
    CC_SAFE_RELEASE(m_pTarget);
    m_pTarget = pTarget;
    m_pSelector = pSelector;
}

NS_CC_EXT_END
