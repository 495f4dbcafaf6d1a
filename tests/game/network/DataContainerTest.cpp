/*
 * Exercises the DataContainer singleton, which keeps server replies, player choices and small
 * queues so that other code can read them later. The table-driven tests build a protobuf reply or
 * a list of edits, apply it through the singleton and compare what the getters return, including
 * order and duplicates. The plain tests cover defaults, ownership, persistence and clearing.
 * Several tests read initial values or compare whole lists without clearing first, so each one
 * needs a container that holds nothing from the test before it.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameShellFixture.h"
#include "game.pb.h"
#include "network/DataContainer.h"
#include "support/user_default/CCUserDefault.h"

namespace {

class DataContainerTest : public GameShellFixture
{
protected:
    // Looks the instance up on each call, so no test keeps a pointer across a restart().
    DataContainer* state() { return DataContainer::getInstance(); }
};

// Builds a battle reply whose gifts can be told apart. With gifts = 3 they are 6000/g0/1,
// 6001/g1/2 and 6002/g2/3 as type, id and number, so a reordered or repeated gift fails the
// comparison.
game::m_tasks_create fightReply(bool withBattle, int rank, int gifts)
{
    game::m_tasks_create reply;
    // Without a battle the submessage stays unset, which is a different reply from one whose
    // battle has rank 0. Both have their own case.
    if (withBattle)
    {
        reply.mutable_battle()->set_rank(rank);
    }
    for (int i = 0; i < gifts; ++i)
    {
        game::Gift* gift = reply.add_gifts();
        gift->set_gift_type(6000 + i);
        gift->set_id("g" + std::to_string(i));
        gift->set_num(i + 1);
        gift->set_level(2);
    }
    return reply;
}

// One reply and the state expected after it. The name also becomes part of the test name, so it
// must be unique and use only letters, digits and underscores.
struct FightCase
{
    const char* name;
    bool withBattle;
    int rank;
    int gifts;
    // The count in the fight result and the length of the reward list are checked apart because
    // they can differ. With rank 0 the count stays at 2 from the earlier reply, while the list
    // becomes empty even though the reply carries a gift.
    int expectedGiftNum;
    int expectedGifts;
};

// Parameters print as their case name.
void PrintTo(const FightCase& c, std::ostream* os)
{
    *os << c.name;
}

// The container held a win with two rewards before each reply.
const FightCase kFightCases[] = {
    {"WinWithThreeGifts", true, 2, 3, 3, 3},
    {"WinWithoutGifts", true, 1, 0, 0, 0},
    {"RankZeroKeepsTheLastCount", true, 0, 1, 2, 0},
    {"NegativeRankKeepsTheLastCount", true, -1, 1, 2, 0},
    {"NoBattleReadsAsRankZero", false, 0, 1, 2, 0},
};

class DataContainerFightReply : public DataContainerTest, public ::testing::WithParamInterface<FightCase>
{
};

// Applies two replies in a row, so that values the second one must overwrite can be told from
// values it must leave alone.
TEST_P(DataContainerFightReply, SetsGradeRewardCountAndRewards)
{
    // No case uses rank 3, so a rank that was not overwritten would show up in every case.
    const game::m_tasks_create earlier = fightReply(true, 3, 2);
    state()->setFightResultData(&earlier);
    // The two pass levels differ from each other and are set before the second reply, which must
    // neither change nor swap them.
    state()->setPassMaxLv(7);
    state()->setPassLv(5);

    const FightCase& c = GetParam();
    const game::m_tasks_create reply = fightReply(c.withBattle, c.rank, c.gifts);
    state()->setFightResultData(&reply);

    const fightResultData result = state()->getFightResultData();
    EXPECT_EQ(c.rank, result.rank);
    EXPECT_EQ(c.expectedGiftNum, result.giftNum);
    EXPECT_EQ(7, result.passMaxLv);
    EXPECT_EQ(5, result.passLv);
    const std::vector<Gift> gifts = state()->getGiftData();
    // Stops the test on a wrong size, because the loop below indexes up to the expected count.
    // When that count is 0 the loop does not run and this is the whole check of the list.
    ASSERT_EQ(static_cast<size_t>(c.expectedGifts), gifts.size());
    for (int i = 0; i < c.expectedGifts; ++i)
    {
        EXPECT_EQ(6000 + i, gifts[i].giftType);
        EXPECT_EQ("g" + std::to_string(i), gifts[i].id);
        EXPECT_EQ(i + 1, gifts[i].num);
        EXPECT_EQ(2, gifts[i].level);
    }
}

// The generator ends each test name with the case name instead of an index, so a failing case can
// be found and filtered by name.
INSTANTIATE_TEST_SUITE_P(Replies, DataContainerFightReply, ::testing::ValuesIn(kFightCases),
                         [](const ::testing::TestParamInfo<FightCase>& info) { return std::string(info.param.name); });

// The arena path takes rank and gift count directly instead of from a reply, and must leave the
// pass levels as they were.
TEST_F(DataContainerTest, ArenaResultSetsGradeAndCountOnly)
{
    state()->setPassMaxLv(7);
    state()->setPassLv(5);
    state()->setResutlData(1, 4);
    const fightResultData result = state()->getFightResultData();
    // The pass levels are read here through the container's own getters, while the fight reply
    // test reads them from the result struct. The extra parentheses keep the macro from splitting
    // its arguments at the commas inside the braces.
    EXPECT_EQ((std::vector<int>{1, 4, 7, 5}),
              (std::vector<int>{result.rank, result.giftNum, state()->getpassMaxLv(), state()->getpassLv()}));
}

// One step of a task case: Add goes to addTask and Change to cliectChangeTask.
struct TaskEdit
{
    enum Kind { Add, Change };
    Kind kind;
    int taskType;
    int rank;
};

// The edits run in order on one container, and the expected pairs are task type and rank in stored
// order.
struct TaskCase
{
    const char* name;
    std::vector<TaskEdit> edits;
    std::vector<std::pair<int, int>> expected;
};

// Parameters print as their case name.
void PrintTo(const TaskCase& c, std::ostream* os)
{
    *os << c.name;
}

// Rank 3 is the best grade and is not kept: adding it stores nothing, and changing to it removes
// the entry. Below that a rank can only rise, so 101 goes from 1 to 2 but stays at 2 when 1
// arrives. Duplicate types are stored separately, and a change reaches the first of them only.
const TaskCase kTaskCases[] = {
    {"AddKeepsOrder", {{TaskEdit::Add, 101, 1}, {TaskEdit::Add, 102, 2}}, {{101, 1}, {102, 2}}},
    {"AddOfBestGradeStoresNothing", {{TaskEdit::Add, 101, 3}}, {}},
    {"ChangeToBestGradeRemovesTheStage",
     {{TaskEdit::Add, 101, 1}, {TaskEdit::Add, 102, 1}, {TaskEdit::Change, 101, 3}},
     {{102, 1}}},
    {"HigherRankRaisesTheStage", {{TaskEdit::Add, 101, 1}, {TaskEdit::Change, 101, 2}}, {{101, 2}}},
    {"LowerRankChangesNothing", {{TaskEdit::Add, 101, 2}, {TaskEdit::Change, 101, 1}}, {{101, 2}}},
    {"OnlyTheFirstTaskOfTheTypeChanges",
     {{TaskEdit::Add, 101, 1}, {TaskEdit::Add, 101, 1}, {TaskEdit::Change, 101, 2}},
     {{101, 2}, {101, 1}}},
    {"ChangeOfAMissingTypeDoesNothing", {{TaskEdit::Add, 101, 1}, {TaskEdit::Change, 102, 3}}, {{101, 1}}},
};

class DataContainerTasks : public DataContainerTest, public ::testing::WithParamInterface<TaskCase>
{
};

TEST_P(DataContainerTasks, AddAndChange)
{
    for (const TaskEdit& edit : GetParam().edits)
    {
        if (edit.kind == TaskEdit::Add)
        {
            state()->addTask(edit.taskType, edit.rank);
        }
        else
        {
            state()->cliectChangeTask(edit.taskType, edit.rank);
        }
    }
    // Reduces the tasks to pairs so that one comparison covers values, order and length.
    std::vector<std::pair<int, int>> tasks;
    for (const task& t : state()->getTask())
    {
        tasks.emplace_back(t.taskType, t.rank);
    }
    EXPECT_EQ(GetParam().expected, tasks);
    for (const auto& expected : GetParam().expected)
    {
        // A type counts here as long as an entry for it is stored, whatever its rank.
        EXPECT_TRUE(state()->isFirstThreeStart(expected.first));
    }
    // No case uses type 999, so this lookup must fail with an empty list as well as a filled one.
    EXPECT_FALSE(state()->isFirstThreeStart(999));
}

INSTANTIATE_TEST_SUITE_P(Edits, DataContainerTasks, ::testing::ValuesIn(kTaskCases),
                         [](const ::testing::TestParamInfo<TaskCase>& info) { return std::string(info.param.name); });

struct CounterCase
{
    const char* name;
    int taskType;
    int amount;
    // Mode 0 subtracts the amount, mode 1 adds it, and the case with mode 2 expects no change.
    int mode;
    // Counters left, in stored order. Removal happens at exactly zero: 2 - 2 drops the entry,
    // while 2 - 3 leaves it at -1. A type without a counter is ignored when subtracting but
    // appended when adding.
    std::vector<std::pair<int, int>> expected;
};

// Parameters print as their case name.
void PrintTo(const CounterCase& c, std::ostream* os)
{
    *os << c.name;
}

// Before each case: counters (101, 2), (102, 5), (101, 9).
const CounterCase kCounterCases[] = {
    {"SubtractToZeroRemoves", 101, 2, 0, {{102, 5}, {101, 9}}},
    {"SubtractBelowZeroStays", 101, 3, 0, {{101, -1}, {102, 5}, {101, 9}}},
    {"SubtractFromAMissingTypeDoesNothing", 103, 1, 0, {{101, 2}, {102, 5}, {101, 9}}},
    {"AddToTheFirstCounter", 101, 4, 1, {{101, 6}, {102, 5}, {101, 9}}},
    {"AddToAMissingTypeAppends", 103, 4, 1, {{101, 2}, {102, 5}, {101, 9}, {103, 4}}},
    {"OtherModeDoesNothing", 101, 2, 2, {{101, 2}, {102, 5}, {101, 9}}},
};

class DataContainerCounters : public DataContainerTest, public ::testing::WithParamInterface<CounterCase>
{
};

TEST_P(DataContainerCounters, Change)
{
    // Type 101 is added twice and kept as two counters, not merged into 11. The 9 must survive
    // each case, which shows that a change stops at the first match.
    state()->addTaskCounter(101, 2);
    state()->addTaskCounter(102, 5);
    state()->addTaskCounter(101, 9);
    state()->changeTaskCounter(GetParam().taskType, GetParam().amount, GetParam().mode);
    std::vector<std::pair<int, int>> counters;
    for (const taskCounter& counter : state()->getTaskCounter())
    {
        counters.emplace_back(counter.taskType, counter.num);
    }
    EXPECT_EQ(GetParam().expected, counters);
}

INSTANTIATE_TEST_SUITE_P(Modes, DataContainerCounters, ::testing::ValuesIn(kCounterCases),
                         [](const ::testing::TestParamInfo<CounterCase>& info) { return std::string(info.param.name); });

// Three friends in a known order and one enemy, so tests can see both lists and notice when an
// operation on one touches the other.
game::m_relations_index relationsReply()
{
    game::m_relations_index reply;
    for (const char* name : {"Zhao", "Qian", "Sun"})
    {
        game::Relation* user = reply.add_users();
        user->set_id(std::string("id-") + name);
        user->set_name(name);
        user->set_level(10);
    }
    game::Relation* enemy = reply.add_enemies();
    enemy->set_id("id-Li");
    enemy->set_name("Li");
    enemy->set_level(20);
    enemy->set_type(2);
    return reply;
}

// Keeps order and repeats, which the removal and accumulation tests compare.
std::vector<std::string> friendNames(const relationsData& relations)
{
    std::vector<std::string> names;
    for (const relationsUses& user : relations.users)
    {
        names.push_back(user.name);
    }
    return names;
}

struct RemoveCase
{
    const char* name;
    // With three friends the valid range is 0 to 2. The cases -1 and 3 lie just outside it on
    // either side and must remove nothing.
    int index;
    std::vector<std::string> expected;
};

// Parameters print as their case name.
void PrintTo(const RemoveCase& c, std::ostream* os)
{
    *os << c.name;
}

const RemoveCase kRemoveCases[] = {
    {"First", 0, {"Qian", "Sun"}},
    {"Middle", 1, {"Zhao", "Sun"}},
    {"MinusOne", -1, {"Zhao", "Qian", "Sun"}},
    {"TheCount", 3, {"Zhao", "Qian", "Sun"}},
};

class DataContainerRemoveFriend : public DataContainerTest, public ::testing::WithParamInterface<RemoveCase>
{
};

TEST_P(DataContainerRemoveFriend, ByIndex)
{
    const game::m_relations_index reply = relationsReply();
    state()->addRelationsUser(&reply);
    state()->RemoverelationsDatabyindex(GetParam().index);
    EXPECT_EQ(GetParam().expected, friendNames(state()->getRelationsUser()));
    // The index refers to friends only, so the enemy stays even when a friend is removed.
    EXPECT_EQ(1u, state()->getRelationsUser().enemies.size());
}

INSTANTIATE_TEST_SUITE_P(Indexes, DataContainerRemoveFriend, ::testing::ValuesIn(kRemoveCases),
                         [](const ::testing::TestParamInfo<RemoveCase>& info) { return std::string(info.param.name); });

// A second reply is appended without a check for known ids: 3 + 3 friends and 1 + 1 enemies. A
// caller that wants a fresh list has to clear first.
TEST_F(DataContainerTest, RelationsAccumulateUntilCleared)
{
    const game::m_relations_index reply = relationsReply();
    state()->addRelationsUser(&reply);
    state()->addRelationsUser(&reply);
    const relationsData relations = state()->getRelationsUser();
    EXPECT_EQ((std::vector<std::string>{"Zhao", "Qian", "Sun", "Zhao", "Qian", "Sun"}), friendNames(relations));
    ASSERT_EQ(2u, relations.enemies.size());
    EXPECT_EQ("id-Li", relations.enemies[0].id);
    EXPECT_EQ(20, relations.enemies[0].level);
    EXPECT_EQ(2, relations.enemies[0].type);

    state()->clearrelationsData();
    EXPECT_TRUE(state()->getRelationsUser().users.empty());
    EXPECT_TRUE(state()->getRelationsUser().enemies.empty());
}

TEST_F(DataContainerTest, SearchResultsAndMailAreCopiedFromTheirReplies)
{
    game::m_relations_search search;
    game::Relation* found = search.add_users();
    found->set_id("id-Zhou");
    found->set_name("Zhou");
    found->set_level(3);
    state()->addAllFriead(&search);
    ASSERT_EQ(1u, state()->getAllFriead().size());
    EXPECT_EQ("Zhou", state()->getAllFriead()[0].name);
    state()->clearAllFriead();
    EXPECT_TRUE(state()->getAllFriead().empty());

    game::m_messages_index mail;
    // Id 5 occurs twice, so marking it as open shows whether one message or both change.
    for (int id : {5, 6, 5})
    {
        game::Message* message = mail.add_messages();
        message->set_id(id);
        message->set_sender_id("s");
        message->set_content("hello");
        message->set_message_type(1);
        message->set_gift_type(21001);
        message->set_open(0);
        message->set_timestamp(1700000000);
    }
    state()->addMessageData(&mail);
    state()->changeMessOpen(5, 1);
    // No message has id 99, so this call must pass without effect.
    state()->changeMessOpen(99, 1);
    const std::vector<MessagesData> messages = state()->getMessageData();
    ASSERT_EQ(3u, messages.size());
    // Only the first message with id 5 is opened; its duplicate in third place stays closed.
    EXPECT_EQ((std::vector<int>{1, 0, 0}), (std::vector<int>{messages[0].open, messages[1].open, messages[2].open}));
    EXPECT_EQ(21001, messages[0].giftType);
    EXPECT_EQ(1700000000, messages[0].timestamp);
    state()->clearMessageData();
    EXPECT_TRUE(state()->getMessageData().empty());
}

// Each read hands out the oldest id not yet read, and 0 means that none is left. A loop that reads
// until 0 therefore drains the queue.
TEST_F(DataContainerTest, DeferredEventsComeOutInOrderThenZeroUntilCleared)
{
    state()->addTest(180);
    state()->addTest(176);
    state()->addTest(175);
    EXPECT_EQ(180, state()->getTestId());
    EXPECT_EQ(176, state()->getTestId());
    EXPECT_EQ(175, state()->getTestId());
    EXPECT_EQ(0, state()->getTestId());
    // Running dry does not end the queue: an id added afterwards comes out next, and no earlier
    // one is repeated.
    state()->addTest(179);
    EXPECT_EQ(179, state()->getTestId());
    EXPECT_EQ(0, state()->getTestId());

    // After a clear, the first id added must be the first one read.
    state()->clearTest();
    state()->addTest(184);
    EXPECT_EQ(184, state()->getTestId());
}

// The container takes over the raw pointer it is given, so the test never deletes a report itself.
TEST_F(DataContainerTest, KeptBattleReportIsOwnedAndDeletedWhenReplaced)
{
    EXPECT_EQ(nullptr, state()->getBattleReport());
    EXPECT_EQ(0, state()->getBattleReportRank());

    // The sanitizer's leak check fails the run when a replaced or final report is not deleted.
    state()->setBattleReport(new game::BattleReport(), 1);
    // Kept in a local only to compare addresses after the hand-over.
    game::BattleReport* second = new game::BattleReport();
    state()->setBattleReport(second, 2);
    EXPECT_EQ(second, state()->getBattleReport());
    EXPECT_EQ(2, state()->getBattleReportRank());

    // Storing the same report again must update the rank without deleting the report, or the
    // container would keep a dangling pointer.
    state()->setBattleReport(second, 3);
    EXPECT_EQ(second, state()->getBattleReport());
    EXPECT_EQ(3, state()->getBattleReportRank());
}

TEST_F(DataContainerTest, SettingsDefaultOnAndPersistIntoTheNextRun)
{
    EXPECT_TRUE(state()->getIsMusicBg());
    EXPECT_TRUE(state()->getIsEffect());
    EXPECT_TRUE(state()->getisMessEffect());

    state()->setIsMusicBg(false);
    state()->SetisMessEffect(false);
    // The fallback passed here is true, so a false result can only come from a stored value.
    EXPECT_FALSE(engine2d::CCUserDefault::sharedUserDefault()->getBoolForKey("ksetmusic", true));
    restart();

    EXPECT_FALSE(state()->getIsMusicBg());
    // This setting was never changed, so it must still be on after the restart, next to two that
    // were turned off.
    EXPECT_TRUE(state()->getIsEffect());
    EXPECT_FALSE(state()->getisMessEffect());
}

// Read before any setter runs. The 1 and the 10 show that not every field starts at zero.
TEST_F(DataContainerTest, InitialHandOverValues)
{
    EXPECT_EQ(SS_Main, state()->getParentScene());
    EXPECT_EQ(1, state()->getWuJiangType());
    EXPECT_EQ(10, state()->getUPLevelGold());
    EXPECT_EQ(0, state()->getLastNoticId());
    EXPECT_FALSE(state()->getRenown());
    EXPECT_FALSE(state()->getIsSynData());
}

TEST_F(DataContainerTest, PresentsAndTaskDrinks)
{
    state()->setRenownData(23001, "r1", 1, 2);
    state()->setRenownData(21002, "", 50, 1);
    ASSERT_EQ(2u, state()->getRenowData().size());
    EXPECT_EQ(23001, state()->getRenowData()[0].giftType);
    state()->clearRenownData();
    EXPECT_TRUE(state()->getRenowData().empty());

    state()->addTaskDrink(3, 1);
    state()->addTaskDrink(4, 1);
    state()->addTaskDrink(3, 2);
    // Removes the first drink of stage 3 only. Stage 4 moves to the front, and the later stage 3
    // entry with number 2 remains.
    state()->removeTaskDrink(3);
    const std::vector<taskDrink> drinks = state()->getTaskDrink();
    ASSERT_EQ(2u, drinks.size());
    EXPECT_EQ(4, drinks[0].stage);
    EXPECT_EQ(2, drinks[1].num);
    // Together with the drinks left above, this puts entries in all three lists, so the clear has
    // something to remove from each.
    state()->addTask(1, 1);
    state()->addTaskCounter(1, 1);
    state()->clearTaskAll();
    EXPECT_TRUE(state()->getTask().empty());
    EXPECT_TRUE(state()->getTaskCounter().empty());
    EXPECT_TRUE(state()->getTaskDrink().empty());
}

// The getter returns copies, and each copied record must be an object of its own: a new object id
// and a reference count of 1, with the data fields carried over.
TEST_F(DataContainerTest, CopiedRecordIsANewObjectWithTheSameValues)
{
    state()->addGiftData(1001, "skill", 1, 4);
    const std::vector<Gift> first = state()->getGiftData();
    const std::vector<Gift> second = state()->getGiftData();
    EXPECT_NE(first[0].m_uObjectID, second[0].m_uObjectID);
    EXPECT_EQ(1u, second[0].retainCount());
    EXPECT_EQ("skill", second[0].id);
    EXPECT_EQ(4, second[0].level);
}

} // namespace
