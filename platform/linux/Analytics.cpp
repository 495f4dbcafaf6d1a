/*
 * Formats every report as one line of text, which record() appends to a process-wide list in call
 * order and then writes to the engine log.
 */
#include "Analytics.h"

#include "platform/CCCommon.h"

namespace {

std::vector<std::string> s_calls;

} // namespace

void Analytics::startWithAppkey(const std::string& appKey, int reportPolicy, const std::string& channelId)
{
    record("startWithAppkey (" + std::string(appKey.empty() ? "no key" : "key set") + ") reportPolicy=" +
           std::to_string(reportPolicy) + " channelId=" + channelId);
}

void Analytics::setAppVersion(const std::string& version)
{
    record("setAppVersion " + version);
}

const std::vector<std::string>& Analytics::calls()
{
    // Refers to the live list, so later reports show up in it.
    return s_calls;
}

void Analytics::record(const std::string& call)
{
    s_calls.push_back(call);
    engine2d::CCLog("analytics: %s", call.c_str());
}
