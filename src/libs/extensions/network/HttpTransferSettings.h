#ifndef EXTENSIONS_NETWORK_HTTPTRANSFERSETTINGS_H
#define EXTENSIONS_NETWORK_HTTPTRANSFERSETTINGS_H

#include <cstddef>

#include "ExtensionMacros.h"

NS_CC_EXT_BEGIN

// What every transfer of one client instance shares, fixed when the instance is made.
struct HttpTransferSettings
{
    long connectTimeoutSeconds;
    long readTimeoutSeconds;
    // Off only for a local test server with a certificate of its own making; honoured for
    // loopback hosts alone.
    bool verifyPeer;
    // A reply whose body or header bytes would pass this fails instead of filling memory.
    size_t maxReplyBytes;
};

NS_CC_EXT_END

#endif
