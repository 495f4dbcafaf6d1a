#include "ReplyDispatchFixture.h"

#include <ostream>
#include <set>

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

void EventRecorder::onEvent(void* payload)
{
    const std::string type = payload ? static_cast<google::protobuf::Message*>(payload)->GetTypeName() : std::string();
    m_seen.push_back({m_id, type, PlayerRecord::GetSingletonPtr()->getFightPowerNum()});
}

void ReplyDispatchFixture::SetUp()
{
    PlayerRecordFixture::SetUp();
    std::set<int> ids = {GameEvent::kPlayerNumbersChanged, GameEvent::kPlayerLevelUp, GameEvent::kGuideAtLevelFive};
    for (const ReplyTable::Row& row : ReplyTable::rows())
    {
        for (const ReplyTable::Step& step : row.steps)
        {
            if (!step.effect)
            {
                ids.insert(step.event);
            }
        }
    }
    for (int id : ids)
    {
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
