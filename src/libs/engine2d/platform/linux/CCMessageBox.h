#ifndef ENGINE2D_PLATFORM_LINUX_CCMESSAGEBOX_H
#define ENGINE2D_PLATFORM_LINUX_CCMESSAGEBOX_H

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

// Shows an alert with the title, the message and one "OK" button: an SDL message box
// in a window, a log line headless or before any surface exists.
void CCMessageBox(const char* pszMsg, const char* pszTitle);

// The headless form: the alert as one log line, answered at once.
void CCMessageBoxLog(const char* pszMsg, const char* pszTitle);

NS_CC_END

#endif
