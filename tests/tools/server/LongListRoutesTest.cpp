// The stand-in's long lists: with a row count set, every list reply carries that many rows,
// the same on every request, under the client's reply cap even at the most rows.
#include "LongLists.h"
#include "StandInTest.h"

#include "game.pb.h"

#include <functional>
#include <string>

namespace {

// The client's cap on a reply body.
const size_t kReplyCapBytes = 4 * 1024 * 1024;

// One list route and how to read its reply. The replies are different protobuf types, so both
// functions take the raw envelope data and parse it themselves, which lets one loop handle every
// route.
struct ListCase
{
    const char* name;
    const char* path;
    bool accountHost;
    int netId;
    // The rows of the reply's list, and a check of row i's content.
    std::function<int(const std::string& data)> rowCount;
    std::function<bool(const std::string& data, int i)> rowMatches;
};

// Parses the data as the given reply type. A failed parse is recorded with EXPECT because ASSERT
// returns without a value and can't be used in a function that returns one; the caller then goes
// on with whatever was parsed.
template <class Reply>
Reply parsed(const std::string& data)
{
    Reply reply;
    EXPECT_TRUE(reply.ParseFromString(data));
    return reply;
}

// The number in each row is the message id the reply must have. NoRowCountLeavesTheWorldsLists
// takes mail by its index 0, so mail has to stay first.
const ListCase kCases[] = {
    {"mail", "/messages", false, 1201,
     [](const std::string& d) { return parsed<game::m_messages_index>(d).messages_size(); },
     [](const std::string& d, int i) {
         // The parsed list needs a name here: m refers to a message inside it, and would dangle if
         // the list were a temporary that ended with the statement.
         const game::m_messages_index list = parsed<game::m_messages_index>(d);
         const game::Message& m = list.messages(i);
         return m.content() == standin::LongLists::mailContent(i) && m.message_type() == standin::LongLists::kMailType;
     }},
    {"chat", "/chats?server_id=1&last_id=1", true, 1703,
     [](const std::string& d) { return parsed<game::m_chats_index>(d).chats_size(); },
     [](const std::string& d, int i) {
         const game::m_chats_index list = parsed<game::m_chats_index>(d);
         const game::Chat& c = list.chats(i);
         return c.name() == standin::LongLists::chatName(i) && c.text() == standin::LongLists::chatText(i);
     }},
    {"friends", "/relations", false, 1301,
     [](const std::string& d) { return parsed<game::m_relations_index>(d).users_size(); },
     [](const std::string& d, int i) {
         return parsed<game::m_relations_index>(d).users(i).name() == standin::LongLists::friendName(i);
     }},
    {"shop", "/stores", false, 1602,
     [](const std::string& d) { return parsed<game::m_stores_index>(d).items_size(); },
     [](const std::string& d, int i) {
         return parsed<game::m_stores_index>(d).items(i).gift_type() == standin::LongLists::shopType(i);
     }},
    {"packages", "/packages", false, 1603,
     [](const std::string& d) { return parsed<game::m_packages_index>(d).items_size(); },
     [](const std::string& d, int i) {
         return parsed<game::m_packages_index>(d).items(i).gift_type() == standin::LongLists::packageType(i);
     }},
    {"ladder", "/ranks", false, 1001,
     [](const std::string& d) { return parsed<game::m_ranks_index>(d).users_size(); },
     [](const std::string& d, int i) {
         const game::m_ranks_index ladder = parsed<game::m_ranks_index>(d);
         // Ranks count from 1 while rows count from 0, and the ladder's own rank is the one after
         // the last row: with 10 rows, row 0 has rank 1 and ladder.rank() is 11.
         return ladder.users(i).rank() == i + 1 && ladder.users(i).name() == standin::LongLists::rankName(i) &&
                ladder.rank() == ladder.users_size() + 1;
     }},
    {"props", "/props", false, 701,
     [](const std::string& d) { return parsed<game::m_props_index>(d).props_size(); },
     [](const std::string& d, int i) {
         return parsed<game::m_props_index>(d).props(i).prop_type() == standin::LongLists::propType(i);
     }},
    {"equipment", "/equips", false, 111,
     [](const std::string& d) { return parsed<game::m_equips_index>(d).equips_size(); },
     [](const std::string& d, int i) {
         return parsed<game::m_equips_index>(d).equips(i).equip_type() == standin::LongLists::weaponType(i);
     }},
};

class LongListRoutesTest : public StandInTest
{
protected:
    // Sends account host routes without a login and the others signed. The login is made at the
    // first signed request and kept in m_login; googletest builds a new fixture for each test, so
    // it is not carried from one test to the next.
    standintest::HttpReply fetch(const ListCase& list)
    {
        if (list.accountHost)
        {
            return standintest::sendToAccountHost(port(), "GET", list.path);
        }
        if (m_login.sessionId.empty())
        {
            m_login = logInVeteran();
        }
        return standintest::sendSigned(port(), m_login, "GET", list.path);
    }

    standintest::Login m_login;
};

TEST_F(LongListRoutesTest, EveryListCarriesTheSetRowsUnderTheReplyCap)
{
    server().setListRows(standin::LongLists::kMaxRows);
    for (const ListCase& list : kCases)
    {
        SCOPED_TRACE(list.name);
        const standintest::HttpReply reply = fetch(list);
        // A reply cut short would have a smaller body and could pass the size check, so
        // completeness comes first.
        ASSERT_TRUE(reply.complete);
        EXPECT_LT(reply.body.size(), kReplyCapBytes);
        const game::m_message envelope = reply.envelope();
        // The id has to match before the data is read, since the case's functions parse it as that
        // one reply type. An ASSERT ends the whole loop, and SCOPED_TRACE names the list it
        // stopped at.
        ASSERT_EQ(list.netId, envelope.id());
        EXPECT_EQ(standin::LongLists::kMaxRows, list.rowCount(envelope.data()));
        // The first and the last row stand for the list: each call parses the entire reply again,
        // so checking every row would cost one parse per row.
        EXPECT_TRUE(list.rowMatches(envelope.data(), 0));
        EXPECT_TRUE(list.rowMatches(envelope.data(), standin::LongLists::kMaxRows - 1));
        // The rows are made, not drawn at random: the next reply is the same.
        EXPECT_EQ(envelope.data(), fetch(list).envelope().data());
    }
}

TEST_F(LongListRoutesTest, NoRowCountLeavesTheWorldsLists)
{
    // Setting 7 first shows that 0 takes a set count back, and not just that a server without one
    // serves its own lists.
    server().setListRows(7);
    server().setListRows(0);
    const ListCase& mail = kCases[0];
    const game::m_message envelope = fetch(mail).envelope();
    ASSERT_EQ(mail.netId, envelope.id());
    // The world's own mail list has three messages, so neither the 7 rows nor an empty list would
    // pass.
    EXPECT_EQ(3, mail.rowCount(envelope.data()));
}

TEST(LongListsTest, RowCountsAreWholeNumbersUpToTheMost)
{
    struct Case
    {
        const char* text;
        bool valid;
        int rows;
    };
    // Accepted texts are plain digits from 0 to 100000. A sign, a leading space, a trailing letter
    // and the empty text are refused, and the last one has twenty digits, more than 64 bits can
    // hold, so it must not wrap into the range.
    const Case cases[] = {{"0", true, 0},        {"10", true, 10},     {"100000", true, 100000},
                          {"100001", false, 0}, {"-1", false, 0},     {"", false, 0},
                          {"12x", false, 0},    {" 5", false, 0},     {"99999999999999999999", false, 0}};
    for (const Case& c : cases)
    {
        // No accepted text yields -1, so a parse that returns true without setting rows is caught
        // below.
        int rows = -1;
        EXPECT_EQ(c.valid, standin::LongLists::parseRows(c.text, rows)) << c.text;
        if (c.valid)
        {
            EXPECT_EQ(c.rows, rows) << c.text;
        }
    }
    // A null text gives false, just as the empty one does.
    int untouched = -1;
    EXPECT_FALSE(standin::LongLists::parseRows(nullptr, untouched));
}

} // namespace
