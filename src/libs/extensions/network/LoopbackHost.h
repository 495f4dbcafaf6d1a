#ifndef EXTENSIONS_NETWORK_LOOPBACKHOST_H
#define EXTENSIONS_NETWORK_LOOPBACKHOST_H

#include <string>

#include "ExtensionMacros.h"

NS_CC_EXT_BEGIN

// Whether a host name or address stays on this machine ("localhost", 127.x.x.x, ::1).
// Turning certificate checks off is honoured for such hosts only, so the setting meant
// for a local test server can never weaken a connection to anywhere else.
bool isLoopbackHost(const std::string& host);

NS_CC_EXT_END

#endif
