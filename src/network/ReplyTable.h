#ifndef GAME_NETWORK_REPLYTABLE_H
#define GAME_NETWORK_REPLYTABLE_H

#include <string>
#include <vector>

namespace google {
namespace protobuf {
class Message;
}
} // namespace google

// The replies the client understands, one row per net id: the message its data holds and
// the steps that follow a successful parse, effects on the records and events on the bus,
// in the order they run. The reply lives on the dispatch's stack for the row's duration;
// an event carrying it hands observers its address.
class ReplyTable
{
public:
    typedef void (*Effect)(const google::protobuf::Message& reply);
    typedef bool (*Condition)(const google::protobuf::Message& reply);

    enum Payload
    {
        kNoPayload,
        kReplyPayload,
    };

    // Either an effect or an event; a null condition pushes the event always.
    struct Step
    {
        Effect effect;
        int event;
        Payload payload;
        Condition condition;
    };

    struct Row;
    typedef bool (*Handler)(const Row& row, const std::string& data);

    struct Row
    {
        int netId;
        // The parse of data into the row's message, followed by the steps.
        Handler handle;
        bool logsParseError;
        // Runs on the parsed reply whether or not the parse succeeded.
        Effect inspect;
        std::vector<Step> steps;
        // The full name of the row's message ("game.m_ranks_index").
        std::string message;
    };

    // Null for a net id without a row.
    static const Row* find(int netId);
    // Every row, by net id.
    static const std::vector<Row>& rows();
    // Parses the data into the row's message and runs the steps; false, with the parse
    // error logged unless the row is quiet, when the data is not such a message.
    static bool dispatch(const Row& row, const std::string& data);

    static Step effect(Effect apply);
    static Step event(int id, Payload payload, Condition condition = nullptr);
    // Conditions of the rows.
    static bool okIsOne(const google::protobuf::Message& reply);
    static bool duringConsecutiveFight(const google::protobuf::Message& reply);
    static bool giftGranted(const google::protobuf::Message& reply);

    // The steps on a parsed reply.
    static void run(const Row& row, google::protobuf::Message& reply);
};

#endif
