/*
 * Decides from the text alone, without a name lookup, whether a host is this machine; other names
 * are not loopback.
 */
#include "network/LoopbackHost.h"

#include <arpa/inet.h>

NS_CC_EXT_BEGIN

namespace {

const unsigned char kLoopbackNetwork = 127;

} // namespace

bool isLoopbackHost(const std::string& host)
{
    if (host == "localhost")
    {
        return true;
    }
    std::string address = host;
    // URL hosts carry IPv6 addresses in brackets, which inet_pton rejects: "[::1]" becomes "::1".
    if (address.size() >= 2 && address.front() == '[' && address.back() == ']')
    {
        address = address.substr(1, address.size() - 2);
    }
    unsigned char bytes[16];
    if (inet_pton(AF_INET, address.c_str(), bytes) == 1)
    {
        return bytes[0] == kLoopbackNetwork;
    }
    in6_addr v6;
    return inet_pton(AF_INET6, address.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

NS_CC_EXT_END
