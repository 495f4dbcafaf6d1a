#ifndef PROTOBUF_PUSHCHANNELCODEC_H
#define PROTOBUF_PUSHCHANNELCODEC_H

#include <cstdint>
#include <string>
#include <vector>

// Frames of the push channel: every WebSocket message, either way, is one
// serialized `s_message` whose id selects the payload held in its `data`.
class PushChannelCodec
{
public:
    static const int32_t kNotifyFrameId = 6000;
    static const int32_t kRegisterFrameId = 6001;

    enum class FrameKind
    {
        Notifications,     // a notification batch; `notifyTypes` holds it in order
        UnreadableFrame,   // not a complete `s_message`
        OtherFrame,        // a well-formed frame that carries no notifications
        UnreadablePayload, // a notification frame whose batch does not parse
    };

    struct DecodedFrame
    {
        FrameKind kind;
        std::vector<int32_t> notifyTypes;
    };

    // The frame a client sends once per connection, as soon as it opens. The token is left
    // out when empty.
    static std::string encodeRegister(const std::string& playerId, const std::string& token);

    // Reads one received message, binary or text alike: only its bytes count.
    static DecodedFrame decode(const std::string& frame);
};

#endif
