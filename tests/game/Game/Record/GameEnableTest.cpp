/*
 * Checks the singleton that tells what a player's level opens. The number of hero slots follows
 * the level held in PlayerRecord, while the unlock levels are constants.
 */
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "AssertCatcher.h"
#include "GameShellFixture.h"
#include "Game/Record/GameEnable.h"
#include "Game/Record/PlayerRecord.h"

namespace {

struct SlotCase
{
    int level;
    int slots;
};

void PrintTo(const SlotCase& c, std::ostream* os)
{
    *os << "level " << c.level;
}

class HeroSlots : public GameShellFixture, public ::testing::WithParamInterface<SlotCase>
{
};

TEST_P(HeroSlots, FollowThePlayerLevel)
{
    PlayerRecord::GetSingletonPtr()->setLevel(GetParam().level);
    EXPECT_EQ(GetParam().slots, GameEnable::Create()->GetHeroSlotNum());
}

// Both sides of each step are listed: 2 slots up to level 1, 3 up to 3, 4 up to 10, 5 up to 15, 6
// up to 20, 7 up to 25, then 8, still so at 200.
const SlotCase kSlotCases[] = {
    {-3, 2}, {0, 2}, {1, 2}, {2, 3}, {3, 3}, {4, 4}, {10, 4}, {11, 5}, {15, 5},
    {16, 6}, {20, 6}, {21, 7}, {25, 7}, {26, 8}, {200, 8},
};

std::string slotCaseName(const ::testing::TestParamInfo<SlotCase>& info)
{
    const int level = info.param.level;
    // A test name can't hold a minus sign, so -3 becomes LevelMinus3.
    return level < 0 ? "LevelMinus" + std::to_string(-level) : "Level" + std::to_string(level);
}

INSTANTIATE_TEST_SUITE_P(GameEnable, HeroSlots, ::testing::ValuesIn(kSlotCases), slotCaseName);

using GameEnableTest = GameShellFixture;

TEST_F(GameEnableTest, BeforeLoginTheEmptyRecordGivesTwoSlots)
{
    EXPECT_EQ(nullptr, PlayerRecord::m_ptr);
    // Creates the missing player record as a side effect, hence the opposite checks before and
    // after.
    EXPECT_EQ(2, GameEnable::Create()->GetHeroSlotNum());
    EXPECT_NE(nullptr, PlayerRecord::m_ptr);
}

TEST_F(GameEnableTest, UnlockLevelsAreFixed)
{
    const GameEnable* enable = GameEnable::Create();
    EXPECT_EQ(5, enable->JiTan_mingLv());
    EXPECT_EQ(5, enable->PaiMingLv());
    EXPECT_EQ(10, enable->JiTan_qiLv());
    EXPECT_EQ(11, enable->WeiJiao5Lv());
    EXPECT_EQ(15, enable->JiTan_fangLv());
    EXPECT_EQ(20, enable->JiTang_gong());
}

TEST_F(GameEnableTest, OneInstanceFromCreateUntilDestory)
{
    GameEnable* made = GameEnable::Create();
    EXPECT_EQ(made, GameEnable::Create());
    EXPECT_EQ(made, GameEnable::Instance());
    EXPECT_EQ(made, g_gameEnable);
    GameEnable::Destory();
    EXPECT_EQ(nullptr, g_gameEnable);
    EXPECT_ENGINE_ASSERT(GameEnable::Instance(), "g_gameEnable");
}

} // namespace
