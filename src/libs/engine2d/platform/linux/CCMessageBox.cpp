/*
 * Sends an alert to the shared surface, or to the log when there is none.
 */
#include "platform/linux/CCMessageBox.h"

#include "platform/CCCommon.h"
#include "platform/linux/CCGLSurface.h"

NS_CC_BEGIN

void CCMessageBox(const char* pszMsg, const char* pszTitle)
{
    CCGLSurface* surface = CCGLSurface::sharedSurface();
    if (surface)
    {
        surface->showMessageBox(pszMsg, pszTitle);
        return;
    }
    CCMessageBoxLog(pszMsg, pszTitle);
}

void CCMessageBoxLog(const char* pszMsg, const char* pszTitle)
{
    // Null strings print as empty, since %s must not receive null.
    CCLog("engine2d: message box \"%s\": %s", pszTitle ? pszTitle : "", pszMsg ? pszMsg : "");
}

NS_CC_END
