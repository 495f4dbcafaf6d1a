#include "network/WebSocketUrl.h"

#include <cctype>

NS_CC_EXT_BEGIN

namespace {

const char* const kPlainScheme = "ws://";
const char* const kSecureScheme = "wss://";
const int kPlainPort = 80;
const int kSecurePort = 443;
const int kHighestPort = 65535;

bool dropPrefix(std::string& text, const std::string& prefix)
{
    if (text.compare(0, prefix.size(), prefix) != 0)
    {
        return false;
    }
    text.erase(0, prefix.size());
    return true;
}

// The decimal digits at the start of the text; 0 when there are none or the number is
// larger than any port.
int readPort(const std::string& text)
{
    int port = 0;
    for (char c : text)
    {
        if (!std::isdigit(static_cast<unsigned char>(c)))
        {
            break;
        }
        port = port * 10 + (c - '0');
        if (port > kHighestPort)
        {
            return 0;
        }
    }
    return port;
}

} // namespace

WebSocketUrl WebSocketUrl::parse(const std::string& url)
{
    WebSocketUrl result;
    std::string rest = url;
    dropPrefix(rest, kPlainScheme);
    result.useSSL = dropPrefix(rest, kSecureScheme);

    // The port's colon is looked for only before the path, so a colon inside the path
    // is part of the path.
    const size_t slash = rest.find('/');
    const std::string authority = rest.substr(0, slash);
    const size_t colon = authority.find(':');
    result.host = authority.substr(0, colon);
    if (colon == std::string::npos)
    {
        result.port = result.useSSL ? kSecurePort : kPlainPort;
    }
    else
    {
        result.port = readPort(authority.substr(colon + 1));
    }
    result.path = slash == std::string::npos ? "/" : "/" + rest.substr(slash + 1);
    return result;
}

NS_CC_EXT_END
