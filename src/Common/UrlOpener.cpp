/*
 * Keeps handed-in URLs in one process-wide list, in call order and with repeats, until clear
 * empties it for everyone.
 */
#include "Common/UrlOpener.h"

#include "platform/CCCommon.h"

namespace {

std::vector<std::string> s_opened;

} // namespace

void UrlOpener::openURL(const std::string& url)
{
    s_opened.push_back(url);
    engine2d::CCLog("open url: %s", url.c_str());
}

const std::vector<std::string>& UrlOpener::openedURLs()
{
    return s_opened;
}

void UrlOpener::clear()
{
    s_opened.clear();
}
