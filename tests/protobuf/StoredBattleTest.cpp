#include "game.pb.h"

#include <google/protobuf/text_format.h>
#include <google/protobuf/util/message_differencer.h>

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

class StoredBattle : public ::testing::TestWithParam<const char*>
{
};

// The game reads a stored battle as one whole-file parse, so the file must be
// exactly the encoded Battle of its text fixture: nothing before or after it.
TEST_P(StoredBattle, ParsesBackToItsTextFixture)
{
    const std::string name = GetParam();
    const std::string data = readFile(std::string(STORED_BATTLE_DIR) + "/" + name + ".data");
    ASSERT_FALSE(data.empty()) << name << ".data is missing or empty";

    game::Battle stored;
    ASSERT_TRUE(stored.ParseFromString(data));

    game::Battle fixture;
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
        readFile(std::string(STORED_BATTLE_SOURCE_DIR) + "/" + name + ".txtpb"), &fixture));

    EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(fixture, stored));
    EXPECT_EQ(fixture.ByteSizeLong(), data.size());
    EXPECT_TRUE(stored.unknown_fields().empty());
}

// Each side in its own positions (attack even, defence odd, by row), and every
// fighter an event or hit names really standing in the report.
TEST_P(StoredBattle, KeepsToThePositionRules)
{
    game::Battle battle;
    ASSERT_TRUE(battle.ParseFromString(
        readFile(std::string(STORED_BATTLE_DIR) + "/" + GetParam() + ".data")));
    const game::BattleReport& report = battle.report();

    std::set<int> positions;
    for (int row = 0; row < report.attack().soldiers_size(); ++row)
    {
        EXPECT_EQ(2 * row, report.attack().soldiers(row).position());
        positions.insert(report.attack().soldiers(row).position());
    }
    for (int row = 0; row < report.defense().soldiers_size(); ++row)
    {
        EXPECT_EQ(2 * row + 1, report.defense().soldiers(row).position());
        positions.insert(report.defense().soldiers(row).position());
    }
    for (const game::BattleRound& round : report.rounds())
    {
        for (const game::BattleEvent& event : round.events())
        {
            EXPECT_EQ(1u, positions.count(event.position()));
            for (const game::BattleFight& fight : event.fights())
            {
                EXPECT_EQ(1u, positions.count(fight.position()));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(TutorialBattles, StoredBattle, ::testing::Values("battle_1", "battle_2"),
                         [](const ::testing::TestParamInfo<StoredBattle::ParamType>& info) {
                             return std::string(info.param);
                         });

} // namespace
