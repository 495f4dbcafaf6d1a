#ifndef TESTS_GAME_NETWORK_REPLYDISPATCHFIXTURE_H
#define TESTS_GAME_NETWORK_REPLYDISPATCHFIXTURE_H

#include <memory>
#include <string>
#include <vector>

#include "Game/Record/PlayerRecordFixture.h"
#include "LogCapture.h"
#include "cocoa/CCObject.h"
#include "network/NetResponseHook.h"

namespace google {
namespace protobuf {
class Message;
}
} // namespace google

// One event seen on the bus: its id and the type of its payload ("" for none), with what
// the player record held at that moment.
struct SeenEvent
{
    int id;
    std::string payloadType;
    int stamina;

    bool operator==(const SeenEvent& other) const { return id == other.id && payloadType == other.payloadType; }
};

void PrintTo(const SeenEvent& event, std::ostream* os);

// Records the replies handed to the script side.
class RecordingHook : public NetResponseHook
{
public:
    void onNetResponse(int netId, const std::string& data) override { calls.push_back({netId, data}); }

    std::vector<std::pair<int, std::string>> calls;
};

// Listens to one event id and files what it sees in a shared list.
class EventRecorder : public engine2d::CCObject
{
public:
    EventRecorder(int id, std::vector<SeenEvent>& seen) : m_id(id), m_seen(seen) {}
    void onEvent(void* payload);

private:
    int m_id;
    std::vector<SeenEvent>& m_seen;
};

// The player record's design rows, every event id the dispatch can push observed, a hook
// recording the replies and the log captured; the client and its hooks are gone afterwards.
class ReplyDispatchFixture : public PlayerRecordFixture
{
public:
    // Every required field set, down through required messages: ints to the value given,
    // texts to "1", flags true.
    static void fillRequired(google::protobuf::Message& message, int value);

protected:
    void SetUp() override;
    void TearDown() override;

    // Hands the client an envelope of the net id with the data.
    void dispatch(int netId, const std::string& data);
    void dispatch(int netId, const google::protobuf::Message& reply);
    // The event ids seen, in order.
    std::vector<int> eventIds() const;
    bool logged(const std::string& piece) const;

    std::vector<SeenEvent> seen;
    RecordingHook hook;
    testkit::LogCapture log;

private:
    std::vector<std::unique_ptr<EventRecorder>> m_recorders;
};

#endif
