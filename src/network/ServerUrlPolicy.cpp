#include "network/ServerUrlPolicy.h"

#include <cstdlib>
#include <cstring>

#include <curl/curl.h>

#include "network/LoopbackHost.h"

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
    CURLU* parts = curl_url();
    char* scheme = nullptr;
    char* host = nullptr;
    // Without a scheme the transport would guess one; a server address has to say it.
    const bool parsed = parts && curl_url_set(parts, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK
        && curl_url_get(parts, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK
        && curl_url_get(parts, CURLUPART_HOST, &host, 0) == CURLUE_OK;
    const bool secure = parsed && std::strcmp(scheme, "https") == 0;
    const bool plain = parsed && std::strcmp(scheme, "http") == 0
        && (engine2d::extension::isLoopbackHost(host) || plainHttpAllowed());
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(parts);
    return secure || plain;
}
