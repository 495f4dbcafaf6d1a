// The two stored battles of the opening story, played from the push to the pop with every
// animation, step by step against the traces checked in beside this file. A change that
// moves a step by more than a frame, adds or drops one, fails here; FIGHT_GOLDEN_UPDATE=1
// in the environment writes the traces anew instead.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Common/RandomSource.h"
#include "FightAnimationsFixture.h"
#include "Game/Scene/role/StoredBattle.h"
#include "game.pb.h"

namespace {

struct Line
{
    int frame;
    int kind;
    int position;
    std::string name;
    int number;
};

std::vector<Line> linesOf(const fighttrace::TraceRecorder& trace)
{
    std::vector<Line> lines;
    for (const fighttrace::Step& step : trace.steps)
    {
        const int frame = static_cast<int>(step.time / fighttrace::kFrame + 0.5);
        lines.push_back({frame, step.kind, step.position, step.name.empty() ? "-" : step.name, step.number});
    }
    return lines;
}

std::string text(const std::vector<Line>& lines)
{
    std::ostringstream out;
    for (const Line& line : lines)
    {
        out << line.frame << ' ' << line.kind << ' ' << line.position << ' ' << line.name << ' ' << line.number << '\n';
    }
    return out.str();
}

std::vector<Line> read(const std::string& path)
{
    std::vector<Line> lines;
    std::ifstream in(path);
    Line line;
    while (in >> line.frame >> line.kind >> line.position >> line.name >> line.number)
    {
        lines.push_back(line);
    }
    return lines;
}

// Same steps in the same order, each within a frame of its golden time.
::testing::AssertionResult matches(const std::vector<Line>& golden, const std::vector<Line>& seen)
{
    if (golden.size() != seen.size())
    {
        return ::testing::AssertionFailure() << golden.size() << " golden steps, " << seen.size() << " seen";
    }
    for (size_t i = 0; i < golden.size(); ++i)
    {
        const Line& a = golden[i];
        const Line& b = seen[i];
        if (a.kind != b.kind || a.position != b.position || a.name != b.name || a.number != b.number ||
            std::abs(a.frame - b.frame) > 1)
        {
            return ::testing::AssertionFailure() << "step " << i << ": golden " << text({a}) << "seen " << text({b});
        }
    }
    return ::testing::AssertionSuccess();
}

class StoredBattleTrace : public FightAnimationsTest, public ::testing::WithParamInterface<const char*>
{
protected:
    void playToPop()
    {
        loadTables();
        // The big skills' bands come from the random source.
        RandomSource::seed(1);
        ASSERT_TRUE(StoredBattle::play(GetParam(), false));
        const double limit = 90.0;
        while (trace.of(FightTrace::kPop).empty() && trace.frames * fighttrace::kFrame < limit)
        {
            runUntil((trace.frames + 1) * fighttrace::kFrame);
        }
        ASSERT_FALSE(trace.of(FightTrace::kPop).empty()) << "no pop within " << limit << " s";
        runUntil(trace.frames * fighttrace::kFrame + 0.2);
    }
};

TEST_P(StoredBattleTrace, PlaysFromPushToPopAsTheGoldenTrace)
{
    ASSERT_NO_FATAL_FAILURE(playToPop());
    EXPECT_EQ(SS_Main, SceneMgr::getInstance()->GetCurrentSceneState());

    const std::string battle = GetParam();
    const std::string golden = std::string(FIGHT_GOLDEN_DIR) + "/" + battle.substr(0, battle.find('.')) + ".trace";
    const std::vector<Line> seen = linesOf(trace);
    if (std::getenv("FIGHT_GOLDEN_UPDATE"))
    {
        std::ofstream(golden) << text(seen);
        return;
    }
    EXPECT_TRUE(matches(read(golden), seen)) << golden;
}

// A tile's life takes the blow its number shows, no more and no less: a hit the playback does
// not show (a second target of a small skill, any target of a skill of a kind with no damage
// display) would still be queued on its tile and paid by the next number shown there.
TEST_P(StoredBattleTrace, EveryNumberShownTakesThatMuchFromItsTilesLife)
{
    ASSERT_NO_FATAL_FAILURE(playToPop());
    game::Battle battle;
    ASSERT_TRUE(StoredBattle::load(GetParam(), battle));
    std::map<int, int> life;
    for (const game::BattleTeam* team : {&battle.report().attack(), &battle.report().defense()})
    {
        for (const game::BattleSoldier& soldier : team->soldiers())
        {
            life[soldier.position()] = soldier.blood();
        }
    }
    std::map<int, int> shown;
    for (const fighttrace::Step& step : trace.steps)
    {
        if (step.kind == FightTrace::kNumber)
        {
            shown[step.position] = step.number;
        }
        else if (step.kind == FightTrace::kHitPoints)
        {
            EXPECT_EQ(std::max(0, life[step.position] - shown[step.position]), step.number)
                << "tile " << step.position << " at " << step.time << " s, showing " << shown[step.position];
            life[step.position] = step.number;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Story, StoredBattleTrace,
                         ::testing::Values(StoredBattle::kFirstBattle, StoredBattle::kSecondBattle),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param).substr(0, std::string(info.param).find('.'));
                         });

} // namespace
