/*
 * Puts the client between a scripted envelope and a set of recorders, so a test can see what one
 * reply causes. SetUp registers one EventRecorder per watched event id and installs the hook.
 * dispatch wraps the data in an envelope for Client::parseMessage, and the recorders append to the
 * shared seen list in delivery order. TearDown detaches everything from the shared client and bus
 * before the recorders are destroyed.
 */
#include "ReplyDispatchFixture.h"

#include <ostream>
#include <set>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "Game/Record/PlayerRecord.h"
#include "common.pb.h"
#include "network/Client.h"
#include "network/GameEvent.h"
#include "network/MessageCenter.h"
#include "network/MessageObserver.h"
#include "network/ReplyTable.h"
#include "network/RewardPanel.h"

void PrintTo(const SeenEvent& event, std::ostream* os)
{
    *os << event.id << "(" << (event.payloadType.empty() ? "none" : event.payloadType) << ")";
}

// The payload is taken for a protobuf message, so an observed event must carry one or null.
// Stamina is read during the call, which shows whether an event came before or after a change to
// the record.
void EventRecorder::onEvent(void* payload)
{
    const std::string type = payload ? static_cast<google::protobuf::Message*>(payload)->GetTypeName() : std::string();
    m_seen.push_back({m_id, type, PlayerRecord::GetSingletonPtr()->getFightPowerNum()});
}

void ReplyDispatchFixture::SetUp()
{
    PlayerRecordFixture::SetUp();
    // A set, because an id named by several rows must get a single recorder; two would file each
    // push twice.
    std::set<int> ids = {GameEvent::kPlayerNumbersChanged, GameEvent::kPlayerLevelUp, GameEvent::kGuideAtLevelFive};
    for (const ReplyTable::Row& row : ReplyTable::rows())
    {
        for (const ReplyTable::Step& step : row.steps)
        {
            // A step that has an effect contributes no event id.
            if (!step.effect)
            {
                ids.insert(step.event);
            }
        }
    }
    for (int id : ids)
    {
        // The bus is given the raw pointer, so the recorder needs a fixed address while the vector
        // grows.
        m_recorders.emplace_back(new EventRecorder(id, seen));
        MessageCenter::getInstance()->addObserver(m_recorders.back().get(), id, message_selector(EventRecorder::onEvent));
    }
    NetResponseHook::Install(&hook);
}

void ReplyDispatchFixture::TearDown()
{
    NetResponseHook::Install(nullptr);
    RewardPanel::setMaker(nullptr);
    Client::purge();
    // The bus goes before the recorders it points to.
    MessageCenter::purge();
    m_recorders.clear();
    PlayerRecordFixture::TearDown();
}

void ReplyDispatchFixture::dispatch(int netId, const std::string& data)
{
    game::m_message envelope;
    envelope.set_id(netId);
    envelope.set_data(data);
    Client::getInstance()->parseMessage(envelope);
}

void ReplyDispatchFixture::dispatch(int netId, const google::protobuf::Message& reply)
{
    dispatch(netId, reply.SerializeAsString());
}

std::vector<int> ReplyDispatchFixture::eventIds() const
{
    std::vector<int> ids;
    for (const SeenEvent& event : seen)
    {
        ids.push_back(event.id);
    }
    return ids;
}

bool ReplyDispatchFixture::logged(const std::string& piece) const
{
    for (const std::string& line : log.lines())
    {
        if (line.find(piece) != std::string::npos)
        {
            return true;
        }
    }
    return false;
}

// Walks the descriptor and recurses into required messages with the same value. Optional and
// repeated fields stay unset, as do required fields of types without a case here, such as enums.
void ReplyDispatchFixture::fillRequired(google::protobuf::Message& message, int value)
{
    const google::protobuf::Descriptor* type = message.GetDescriptor();
    const google::protobuf::Reflection* reflection = message.GetReflection();
    for (int i = 0; i < type->field_count(); ++i)
    {
        const google::protobuf::FieldDescriptor* field = type->field(i);
        if (!field->is_required())
        {
            continue;
        }
        switch (field->cpp_type())
        {
        case google::protobuf::FieldDescriptor::CPPTYPE_INT32: reflection->SetInt32(&message, field, value); break;
        case google::protobuf::FieldDescriptor::CPPTYPE_INT64: reflection->SetInt64(&message, field, value); break;
        case google::protobuf::FieldDescriptor::CPPTYPE_FLOAT: reflection->SetFloat(&message, field, 1.0f); break;
        case google::protobuf::FieldDescriptor::CPPTYPE_BOOL: reflection->SetBool(&message, field, true); break;
        case google::protobuf::FieldDescriptor::CPPTYPE_STRING: reflection->SetString(&message, field, "1"); break;
        case google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE: fillRequired(*reflection->MutableMessage(&message, field), value); break;
        default: break;
        }
    }
}
