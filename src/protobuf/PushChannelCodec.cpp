/*
 * Wraps and unwraps push-channel messages in two layers: the payload is serialized first, and its
 * bytes become the data of an envelope whose id names the payload. Decoding peels the layers in
 * turn and stops at the first that fails.
 */
#include "PushChannelCodec.h"

#include "notify.pb.h"

std::string PushChannelCodec::encodeRegister(const std::string& playerId, const std::string& token)
{
    game::c_register registration;
    registration.set_id(playerId);
    if (!token.empty())
    {
        registration.set_token(token);
    }

    game::s_message frame;
    frame.set_id(kRegisterFrameId);
    frame.set_data(registration.SerializeAsString());
    return frame.SerializeAsString();
}

PushChannelCodec::DecodedFrame PushChannelCodec::decode(const std::string& frame)
{
    game::s_message envelope;
    if (!envelope.ParseFromString(frame))
    {
        return {FrameKind::UnreadableFrame, {}};
    }
    // Checked before the payload is parsed, because protobuf bytes do not name their type and
    // another message could parse as a batch.
    if (envelope.id() != kNotifyFrameId)
    {
        return {FrameKind::OtherFrame, {}};
    }

    game::m_notifies batch;
    if (!batch.ParseFromString(envelope.data()))
    {
        return {FrameKind::UnreadablePayload, {}};
    }

    DecodedFrame decoded{FrameKind::Notifications, {}};
    decoded.notifyTypes.reserve(batch.notifies_size());
    for (const game::CNotify& notification : batch.notifies())
    {
        decoded.notifyTypes.push_back(notification.notify_type());
    }
    return decoded;
}
