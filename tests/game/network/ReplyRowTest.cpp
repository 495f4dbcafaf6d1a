/*
 * Drives the reply dispatch with a serialized message for each net id in rowCases() and compares
 * the events pushed, the stores and the call to the script side with what the table of cases says.
 * A case runs twice: once with a reply whose required fields are filled, once with bytes that
 * cannot be parsed. Snapshot is taken before and after a dispatch to show that nothing moved. The
 * cases are also matched by position with ReplyTable::rows(), so both lists have to keep the same
 * order. OkCondition reuses the cases to show that some rows stay silent when ok is not 1.
 */
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/message.h>

#include "Game/Record/Consumable.h"
#include "Game/Record/Ghost.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/lists/gift_bag_data.h"
#include "Game/Record/lists/item_to_buy_data.h"
#include "Game/Record/lists/pskill_data.h"
#include "ReplyDispatchFixture.h"
#include "network/Client.h"
#include "network/DataContainer.h"
#include "network/ReplyTable.h"

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

// What the dispatch can change, read from every store it touches.
struct Snapshot
{
    // The entries have no names, so their order in take() is what identifies them when a failure
    // prints two rows of numbers.
    std::vector<long long> values;

    // Reads the singletons directly, so the player record has to exist before the first call; the
    // tests call it inside a fixture for that reason. Lists are represented by their length and
    // pointers by whether they are set.
    static Snapshot take()
    {
        PlayerRecord& p = *PlayerRecord::GetSingletonPtr();
        DataContainer& c = *DataContainer::getInstance();
        Snapshot s;
        // A store without an instance counts as -1, so creating an empty one still shows as a
        // change from -1 to 0. The sizes are cast because a braced list does not accept the
        // narrowing from size_t to long long.
        s.values = {p.getGoldNum(), p.getCoinNum(), p.getVipLevel(), p.getRenown(), p.getFightPowerNum(),
                    p.getPowerNUm(), p.getLevel(), p.getExperienceNum(), p.getStrength_seconds(),
                    p.getCombat_seconds(), p.GetHeroNum(), p.GetPackHeroNum(), p.GetSkillNum(), p.GetWeaponNum(),
                    p.GetDefenceNum(), p.GetHorseNum(), p.GetOrnamentNum(),
                    static_cast<long long>(p.getGhostList().size()),
                    static_cast<long long>(p.getConsumableList().size()), p.getRenowns() != nullptr,
                    static_cast<long long>(Client::getInstance()->getServers()->size()),
                    Client::getInstance()->getPushSocket() != nullptr,
                    item_to_buy_data::instance() ? item_to_buy_data::instance()->get_num() : -1,
                    gift_bag_data::instance() ? gift_bag_data::instance()->get_num() : -1,
                    pskill_data::instance() ? static_cast<long long>(pskill_data::instance()->get_fragment_num()) : -1,
                    static_cast<long long>(c.getMessageData().size()), static_cast<long long>(c.getTask().size()),
                    static_cast<long long>(c.getAllFriead().size()), static_cast<long long>(c.getGiftData().size()),
                    static_cast<long long>(c.getRenowData().size()), c.getRenown(), c.getFightResultData().rank};
        return s;
    }
    bool operator==(const Snapshot& other) const { return values == other.values; }
};

// GoogleTest finds this overload by the argument's type and prints the numbers when two snapshots
// differ.
void PrintTo(const Snapshot& snapshot, std::ostream* os)
{
    for (long long value : snapshot.values)
    {
        *os << value << " ";
    }
}

// Builds a reply from its type name alone by way of protobuf reflection, so the cases need no C++
// type each. The value goes to fillRequired(): 1 gives the reply that pushes, 0 and 2 are the
// values OkCondition tries.
std::string filledReply(const std::string& typeName, int value)
{
    const google::protobuf::Descriptor* type =
        google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(typeName);
    if (!type)
    {
        // A fatal ASSERT needs a function that returns void, so the failure is recorded here and
        // the function returns an empty string.
        ADD_FAILURE() << "no message type " << typeName;
        return std::string();
    }
    // New() hands the message to the caller, and the unique_ptr frees it once it is serialized.
    std::unique_ptr<Message> reply(google::protobuf::MessageFactory::generated_factory()->GetPrototype(type)->New());
    // The required fields must be set before serializing, because a proto2 message that lacks one
    // counts as uninitialized and would not parse at the other end.
    ReplyDispatchFixture::fillRequired(*reply, value);
    return reply->SerializeAsString();
}

// A row as the tests expect it: the reply type, the events with their payload, and whether
// its reply changes a store (the stores' own cases check how).
struct RowCase
{
    int netId;
    // Written without the package; fullType() and reply() put "game." in front.
    const char* type;
    // Compared as a whole with what was seen, so order and number matter as well as the ids.
    std::vector<SeenEvent> events;
    // True only lifts the check for unchanged stores in PushesItsEventsInOrder; it does not demand
    // that something changes.
    bool changesStores;
};

void PrintTo(const RowCase& row, std::ostream* os)
{
    *os << row.netId << " " << row.type;
}

// Gives test names such as NetId100. GoogleTest wants these to be unique and made of letters,
// digits or underscores, so a net id may appear in the cases only once.
std::string rowName(const ::testing::TestParamInfo<RowCase>& info)
{
    return "NetId" + std::to_string(info.param.netId);
}

// An event that hands the reply to its observers, identified by the full type name: reply(105,
// "m_sessions_create") expects id 105 with "game.m_sessions_create".
SeenEvent reply(int id, const char* type)
{
    return {id, std::string("game.") + type, 0};
}

// An event raised without a payload, so no type name is expected.
SeenEvent bare(int id)
{
    return {id, std::string(), 0};
}

// The common case: one event that carries the reply, and no store changed. plain(100,
// "m_account_verify", 102) means that net id 100 raises event 102; the two numbers are separate
// and often differ.
RowCase plain(int netId, const char* type, int event)
{
    return {netId, type, {reply(event, type)}, false};
}

const std::vector<RowCase>& rowCases()
{
    // Keep the entries in the order of ReplyTable::rows(), as HasOneRowPerNetIdOfTheCases compares
    // them index by index. An empty event list, as for 115, 120 and 121, demands that nothing is
    // pushed. Where two events are listed their order counts: 603 pushes its reply event before
    // 173, while 1202 pushes 173 first.
    static const std::vector<RowCase> cases = {
        plain(100, "m_account_verify", 102),
        {101, "m_servers", {bare(101)}, false},
        {102, "m_accounts", {bare(103)}, false},
        {103, "m_change_password", {bare(104)}, false},
        {104, "m_sessions_create", {reply(105, "m_sessions_create")}, true},
        {105, "m_trails_create", {reply(107, "m_trails_create")}, true},
        {106, "m_sessions_destroy", {bare(106)}, false},
        plain(107, "m_users_init", 108),
        {108, "m_users_set_name", {bare(109)}, false},
        {109, "m_cards_index", {bare(110)}, false},
        {110, "m_card_ghosts_index", {bare(111)}, false},
        {111, "m_equips_index", {bare(113)}, false},
        {112, "m_skills_index", {bare(112)}, false},
        {113, "m_users_get_award", {reply(134, "m_users_get_award")}, true},
        plain(114, "m_users_set_weibo", 185),
        {115, "m_users_beat", {}, false},
        plain(116, "m_users_show", 150),
        {117, "m_users_sync", {bare(173), bare(183)}, true},
        plain(118, "m_users_invite", 118),
        plain(119, "m_users_notify", 189),
        {120, "m_users_share", {}, false},
        {121, "m_users_websocket", {}, true},
        plain(201, "m_teams_update_orders", 131),
        plain(202, "m_teams_update_cards", 114),
        plain(203, "m_teams_update_skills", 115),
        plain(204, "m_teams_update_equips", 116),
        plain(205, "m_teams_upgrade", 124),
        {206, "m_renowns_index", {reply(166, "m_renowns_index")}, true},
        plain(301, "m_equips_update", 117),
        plain(302, "m_equips_destroy", 301),
        plain(303, "m_equips_sold", 121),
        plain(401, "m_skills_update", 122),
        plain(402, "m_skills_create", 159),
        plain(403, "m_skills_talent", 122),
        plain(501, "m_cards_destroy", 126),
        plain(502, "m_cards_update", 127),
        plain(503, "m_card_ghosts_destroy", 129),
        plain(504, "m_cards_apply_change", 128),
        {601, "m_tasks_create", {reply(130, "m_tasks_create")}, true},
        {602, "m_tasks_index", {reply(601, "m_tasks_index")}, false},
        {603, "m_tasks_drink", {reply(177, "m_tasks_drink"), bare(173)}, true},
        plain(604, "m_tasks_nowait", 604),
        {701, "m_props_index", {reply(119, "m_props_index")}, false},
        plain(702, "m_props_destroy", 123),
        plain(703, "m_treasures_create", 155),
        plain(704, "m_gifts_create", 156),
        {801, "m_fragments_index", {reply(152, "m_fragments_index")}, true},
        plain(901, "m_explorations_create", 120),
        plain(902, "m_explorations_index", 167),
        plain(1001, "m_ranks_index", 132),
        plain(1002, "m_ranks_show", 178),
        plain(1003, "m_ranks_create", 133),
        plain(1004, "m_ranks_exchange", 135),
        plain(1005, "m_ranks_gift", 136),
        plain(1101, "m_sieges_top", 138),
        plain(1102, "m_sieges_index", 137),
        plain(1103, "m_sieges_create", 139),
        plain(1104, "m_sieges_addition", 140),
        plain(1105, "m_sieges_award", 145),
        plain(1106, "m_sieges_get_award", 146),
        plain(1107, "m_sieges_show", 141),
        plain(1108, "m_sieges_battle", 142),
        plain(1109, "m_sieges_extra", 143),
        plain(1110, "m_sieges_exchange_extra", 144),
        {1201, "m_messages_index", {reply(1301, "m_messages_index")}, false},
        {1202, "m_messages_update", {bare(173), reply(181, "m_messages_update")}, false},
        plain(1203, "m_messages_create", 1303),
        plain(1204, "m_messages_destroy", 1304),
        plain(1301, "m_relations_index", 1401),
        plain(1302, "m_relations_search", 1402),
        plain(1303, "m_relations_create", 1403),
        plain(1304, "m_relations_accept", 1404),
        plain(1305, "m_relations_destroy", 1305),
        plain(1401, "m_fragments_list", 157),
        {1402, "m_fragments_create", {reply(154, "m_fragments_create"), bare(173)}, true},
        plain(1501, "m_crusades_index", 147),
        plain(1502, "m_crusades_create", 148),
        plain(1503, "m_crusades_top", 149),
        plain(1601, "m_stores_create", 162),
        {1602, "m_stores_index", {reply(161, "m_stores_index")}, true},
        {1603, "m_packages_index", {reply(160, "m_packages_index")}, true},
        plain(1604, "m_packages_create", 163),
        plain(1605, "m_recharges_index", 168),
        plain(1606, "m_recharges_create", 169),
        plain(1607, "m_stores_buy_strength", 187),
        plain(1608, "m_stores_buy_combat", 188),
        plain(1701, "m_alerts_index", 151),
        plain(1702, "m_notices_index", 1702),
        plain(1703, "m_chats_index", 164),
        plain(1704, "m_chats_create", 165),
        plain(1801, "m_codes_destroy", 1801),
        plain(1901, "m_strengths_need", 1901),
        plain(1902, "m_strengths_create", 1902),
        plain(1903, "m_combats_need", 1903),
        plain(1904, "m_combats_create", 1904),
        plain(9999, "m_error", 9999),
    };
    return cases;
}

class ReplyRow : public ReplyDispatchFixture, public ::testing::WithParamInterface<RowCase>
{
protected:
    std::string fullType() const { return std::string("game.") + GetParam().type; }
};

// The smallest reply of the row's type: the row's events in order with the reply or no
// payload, and nothing else changed unless the row changes a store.
TEST_P(ReplyRow, PushesItsEventsInOrder)
{
    const RowCase& row = GetParam();
    const Snapshot before = Snapshot::take();
    // The value 1 also satisfies the rows that push only when ok is 1, so their events are
    // expected here like the others.
    dispatch(row.netId, filledReply(fullType(), 1));
    EXPECT_EQ(row.events, seen);
    if (!row.changesStores)
    {
        EXPECT_EQ(before, Snapshot::take());
    }
    // The script side gets the reply exactly once however many events the row pushes, even none.
    // The size check is fatal because the next line reads the first call.
    ASSERT_EQ(1u, hook.calls.size());
    EXPECT_EQ(row.netId, hook.calls[0].first);
}

// Data that is not the row's message: the parse error (not for the notices and chats), no
// change, no event, and the reply still goes to the script side.
TEST_P(ReplyRow, UnreadableDataChangesNothing)
{
    const RowCase& row = GetParam();
    // In protobuf's wire format a byte with the top bit set announces another one, so three 0xff
    // bytes are a number cut off in the middle and no message type can parse them. The length is
    // given explicitly so that the string takes exactly these three bytes.
    const std::string garbage("\xff\xff\xff", 3);
    const Snapshot before = Snapshot::take();
    dispatch(row.netId, garbage);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(before, Snapshot::take());
    // Compares two truth values, so it works both ways: for 1702 and 1703 the log line must be
    // absent, for the other net ids it must be there.
    EXPECT_EQ(row.netId != 1702 && row.netId != 1703, logged("parse message error ."));
    ASSERT_EQ(1u, hook.calls.size());
    // The script side receives the raw bytes unchanged, not something made from the failed parse.
    EXPECT_EQ(garbage, hook.calls[0].second);
}

INSTANTIATE_TEST_SUITE_P(EveryNetId, ReplyRow, ::testing::ValuesIn(rowCases()), rowName);

TEST(ReplyTableShape, HasOneRowPerNetIdOfTheCases)
{
    // Fatal, because the loop below uses the same index in both lists and would run past the end
    // of the shorter one.
    ASSERT_EQ(rowCases().size(), ReplyTable::rows().size());
    for (size_t i = 0; i < rowCases().size(); ++i)
    {
        EXPECT_EQ(rowCases()[i].netId, ReplyTable::rows()[i].netId);
    }
    // 99 and 10000 lie just outside the lowest and highest net ids of the cases, 100 and 9999, so
    // find() has to answer null for them.
    EXPECT_EQ(nullptr, ReplyTable::find(99));
    EXPECT_EQ(nullptr, ReplyTable::find(10000));
}

// Rows that push only when ok is 1.
class OkCondition : public ReplyDispatchFixture, public ::testing::WithParamInterface<int>
{
};

TEST_P(OkCondition, PushesNothingUnlessOkIsOne)
{
    // The ids have to exist in rowCases(), where the type name is looked up. Adding or removing
    // one also changes the number of script calls expected at the end.
    const int netIds[] = {103, 106, 108, 114, 202, 205, 303, 504, 1103};
    for (int netId : netIds)
    {
        const RowCase* row = nullptr;
        for (const RowCase& candidate : rowCases())
        {
            // Keeps the earlier match when the candidate is another row. The pointer stays valid
            // after the loop because rowCases() returns a reference to a static vector.
            row = candidate.netId == netId ? &candidate : row;
        }
        ASSERT_NE(nullptr, row);
        dispatch(netId, filledReply(std::string("game.") + row->type, GetParam()));
    }
    // Events and script calls pile up over the nine dispatches, so one check covers them together:
    // no event at all, yet nine replies passed on to the script side.
    EXPECT_TRUE(seen.empty()) << seen.size() << " events";
    EXPECT_EQ(9u, hook.calls.size());
}

// 0 is the plain refusal; 2 shows that a value that is merely not zero is not enough either.
INSTANTIATE_TEST_SUITE_P(OkValues, OkCondition, ::testing::Values(0, 2),
                         [](const ::testing::TestParamInfo<int>& info) { return "Ok" + std::to_string(info.param); });

} // namespace
