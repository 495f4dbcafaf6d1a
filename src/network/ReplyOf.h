#ifndef GAME_NETWORK_REPLYOF_H
#define GAME_NETWORK_REPLYOF_H

#include <string>

#include <google/protobuf/message.h>

// Writes the log line of a reply that is not the one expected.
void logUnexpectedReply(const std::string& expected, const google::protobuf::Message* received);

// The reply an event of ReplyEvent.h hands its observers, as the message the observer
// expects. Null, with a line in the log naming the message that was expected, when the
// event came without a reply or with another message: the observer then leaves the reply
// alone. The reply lives only for the dispatch; an observer copies what it keeps.
template <class Reply>
const Reply* replyOf(void* payload)
{
    const auto* message = static_cast<const google::protobuf::Message*>(payload);
    const Reply* reply = message ? dynamic_cast<const Reply*>(message) : nullptr;
    if (!reply)
    {
        logUnexpectedReply(Reply::default_instance().GetTypeName(), message);
    }
    return reply;
}

#endif
