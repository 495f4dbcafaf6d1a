/*
 * Logs a mismatch by message type names; a null reply shows as "no reply".
 */
#include "network/ReplyOf.h"

#include "platform/CCCommon.h"

void logUnexpectedReply(const std::string& expected, const google::protobuf::Message* received)
{
    const std::string got = received ? received->GetTypeName() : std::string("no reply");
    engine2d::CCLog("reply: expected %s, got %s; ignored", expected.c_str(), got.c_str());
}
