// Frames the push channel hands the client: any bytes, as a binary or a text frame (the
// first byte decides), must be dropped, logged as an unreadable notification list or turned
// into badge events.

#include <cstddef>
#include <cstdint>
#include <vector>

#include <google/protobuf/stubs/logging.h>

#include "network/Client.h"
#include "network/MessageCenter.h"
#include "platform/CCCommon.h"

namespace {

void quiet(const char*)
{
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
    {
        return 0;
    }
    engine2d::CCLogSetSink(quiet);
    // The runtime's complaint about text fields holding other bytes than UTF-8 is expected.
    google::protobuf::SetLogHandler(nullptr);
    // A text frame carries a zero byte after its length, as the socket delivers it.
    std::vector<char> bytes(data + 1, data + size);
    bytes.push_back('\0');
    engine2d::extension::WebSocket::Data frame;
    frame.bytes = bytes.data();
    frame.len = static_cast<int>(size - 1);
    frame.isBinary = (data[0] & 1) != 0;
    Client::getInstance()->onMessage(nullptr, frame);
    MessageCenter::purge();
    return 0;
}
