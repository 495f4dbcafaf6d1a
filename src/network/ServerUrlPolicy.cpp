#include "network/ServerUrlPolicy.h"

#include <cstdlib>
#include <cstring>

#include <curl/curl.h>

#include "network/CURLLibrary.h"
#include "network/LoopbackHost.h"
#include "network/WebSocketUrl.h"

const char ServerUrlPolicy::kAllowPlainHttpSetting[] = "GAME_SERVER_ALLOW_HTTP";

namespace {

bool plainHttpAllowed()
{
    const char* value = std::getenv(ServerUrlPolicy::kAllowPlainHttpSetting);
    return value && std::strcmp(value, "1") == 0;
}

} // namespace

bool ServerUrlPolicy::accepts(const std::string& url)
{
    return isHttpsOrAllowedHttp(url, plainHttpAllowed());
}

bool ServerUrlPolicy::isHttpsOrAllowedHttp(const std::string& url, bool plainHttpAnywhere)
{
    // Without the transfer library (its failure to load is logged once) no address could be
    // used anyway: none is accepted.
    const engine2d::extension::CURLLibrary& curl = engine2d::extension::CURLLibrary::shared();
    if (!curl.isLoaded())
    {
        return false;
    }
    CURLU* parts = curl.url();
    char* scheme = nullptr;
    char* host = nullptr;
    // Without a scheme the transport would guess one; an address has to say it.
    const bool parsed = parts && curl.url_set(parts, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK
        && curl.url_get(parts, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK
        && curl.url_get(parts, CURLUPART_HOST, &host, 0) == CURLUE_OK;
    const bool secure = parsed && std::strcmp(scheme, "https") == 0;
    const bool plain = parsed && std::strcmp(scheme, "http") == 0
        && (engine2d::extension::isLoopbackHost(host) || plainHttpAnywhere);
    curl.free(scheme);
    curl.free(host);
    curl.url_cleanup(parts);
    return secure || plain;
}

bool ServerUrlPolicy::acceptsPushAddress(const std::string& url)
{
    const engine2d::extension::WebSocketUrl parsed = engine2d::extension::WebSocketUrl::parse(url);
    return parsed.useSSL || engine2d::extension::isLoopbackHost(parsed.host) || plainHttpAllowed();
}
