#include "platform/CCCommon.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

NS_CC_BEGIN

namespace {

const char kEngineLogPrefix[] = "Engine2d: ";
// The engine's own messages start with this tag; the line carries one prefix, not both.
const char kEngineMessageTag[] = "engine2d: ";
const size_t kEngineMessageTagLength = sizeof(kEngineMessageTag) - 1;

CCLogSink s_logSink = nullptr;

void writeLine(const std::string& line)
{
    if (s_logSink)
    {
        s_logSink(line.c_str());
        return;
    }
    // One lock for the text and its end: a line logged by another thread meanwhile would
    // otherwise land in the middle.
    flockfile(stdout);
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    funlockfile(stdout);
}

} // namespace

void CCLog(const char* pszFormat, ...)
{
    char szBuf[kMaxLogLen];
    va_list ap;
    va_start(ap, pszFormat);
    std::vsnprintf(szBuf, kMaxLogLen, pszFormat, ap);
    va_end(ap);
    const bool tagged = std::strncmp(szBuf, kEngineMessageTag, kEngineMessageTagLength) == 0;
    writeLine(std::string(kEngineLogPrefix) + (tagged ? szBuf + kEngineMessageTagLength : szBuf));
}

void CCLuaLog(const char* pszText)
{
    writeLine(pszText ? pszText : "");
}

void CCLogSetSink(CCLogSink sink)
{
    s_logSink = sink;
}

NS_CC_END
