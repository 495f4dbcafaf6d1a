#ifndef PLATFORM_LINUX_ANALYTICS_H
#define PLATFORM_LINUX_ANALYTICS_H

#include <string>
#include <vector>

// Stands in for the analytics service: what the game reports is recorded and logged, and
// nothing leaves the machine. The app key is a setting and never reaches the log.
class Analytics
{
public:
    static void startWithAppkey(const std::string& appKey, int reportPolicy, const std::string& channelId);
    static void setAppVersion(const std::string& version);
    static const std::vector<std::string>& calls();

private:
    static void record(const std::string& call);
};

#endif
