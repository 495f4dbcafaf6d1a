#ifndef EXTENSIONS_NETWORK_WEBSOCKETURL_H
#define EXTENSIONS_NETWORK_WEBSOCKETURL_H

#include <string>

#include "ExtensionMacros.h"

NS_CC_EXT_BEGIN

// The parts of a push-channel address. The address comes from a server reply, so any
// text must give a usable (if unreachable) result.
struct WebSocketUrl
{
    std::string host;
    // 0 when the address names a port that cannot exist; the connection then fails.
    int port;
    // Always begins with "/".
    std::string path;
    bool useSSL;

    // "ws://" or "wss://" is optional; without a port the scheme's own port is used.
    static WebSocketUrl parse(const std::string& url);
};

NS_CC_EXT_END

#endif
