// Messages received on the push channel: any frame must be decoded or classed unreadable.

#include <cstddef>
#include <cstdint>
#include <string>

#include "PushChannelCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PushChannelCodec::decode(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
