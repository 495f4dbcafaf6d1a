/*
 * Carries a failed assertion from its report to the end of the process. The report comes first, so
 * the message is out before an installed stop handler takes control, for instance by throwing.
 * Without a handler, the condition and its place in the source go to stderr and the process
 * aborts.
 */
#include "ccMacros.h"

#include <cstdio>
#include <cstdlib>

NS_CC_BEGIN

namespace {

[[noreturn]] void abortOnAssert(const char* condition, const char* /*msg*/,
                                const char* function, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: %s: Assertion `%s' failed.\n", file, line, function, condition);
    std::abort();
}

CCAssertStopHandler s_stopHandler = nullptr;

} // namespace

void ccSetAssertStopHandler(CCAssertStopHandler handler)
{
    s_stopHandler = handler;
}

void ccReportContentFault(const char* msg)
{
    const char* text = msg ? msg : "";
    // The script engine is asked first, even for an empty message; only the log skips those.
    if (!cc_assert_script_compatible(text) && text[0] != '\0')
    {
        CCLog("Assert failed: %s", text);
    }
}

void ccAssertFailed(const char* condition, const char* msg,
                    const char* function, const char* file, int line)
{
    const char* text = msg ? msg : "";
    ccReportContentFault(text);
    if (s_stopHandler)
    {
        s_stopHandler(condition, text, function, file, line);
    }
    abortOnAssert(condition, text, function, file, line);
}

NS_CC_END
