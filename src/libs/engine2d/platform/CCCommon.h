#ifndef ENGINE2D_PLATFORM_CCCOMMON_H
#define ENGINE2D_PLATFORM_CCCOMMON_H

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

// Longest engine log message, terminator included; longer messages are cut.
static const int kMaxLogLen = 16 * 1024;

// Writes "Engine2d: ", the printf-formatted message and a newline to standard output.
void CCLog(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));

// Writes the text and a newline to standard output (the script console).
void CCLuaLog(const char* pszText);

// Receives every complete log line (without its newline) in place of standard output.
// Installed by the test kit to capture what the engine logs; null restores standard output.
typedef void (*CCLogSink)(const char* line);
void CCLogSetSink(CCLogSink sink);

NS_CC_END

#endif
