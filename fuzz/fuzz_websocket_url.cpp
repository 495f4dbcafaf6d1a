// Push-channel addresses come from a server reply: any text must split into a host without
// a slash, a port in range and a path that begins with "/".

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "network/WebSocketUrl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const engine2d::extension::WebSocketUrl url = engine2d::extension::WebSocketUrl::parse(text);
    if (url.host.find('/') != std::string::npos || url.port < 0 || url.port > 65535
        || url.path.empty() || url.path[0] != '/' || url.host.size() + url.path.size() > size + 1)
    {
        std::abort();
    }
    return 0;
}
