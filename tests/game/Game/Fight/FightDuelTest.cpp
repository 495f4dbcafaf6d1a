// The horse duel of a close fight: the clash maths and the bars, the columns of survivors,
// the timeline from the start of round 3, the winner's and loser's horses, a skip in the
// middle of it and what it draws.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleBuilder.h"
#include "CCDirector.h"
#include "FightNodes.h"
#include "FightShellFixture.h"
#include "FightTraceRecorder.h"
#include "Editor/Armature/CCArmature.h"
#include "Game/Fight/FightDuel.h"
#include "Game/Fight/FightHpBar.h"
#include "Game/Fight/FightTrace.h"
#include "Game/Fight/Round3Data.h"
#include "Game/Fight/FightScene.h"
#include "SceneShellFixture.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

using namespace fighttrace;

constexpr float kTravel = 350.0f;

// A horse put where the one before it stood may carry that one's shake: half a point sideways.
void nearHorse(const CCPoint& expected, const CCPoint& actual)
{
    EXPECT_NEAR(expected.x, actual.x, 0.5f);
    EXPECT_FLOAT_EQ(expected.y, actual.y);
}

// The node's horizontal shift since the start, once its moves are over.
float shift(CCNode* fill)
{
    return fill->getPosition().x;
}

class DuelShell : public FightShell
{
protected:
    // When the round 3 banner went up; negative before.
    double roundThree() const
    {
        for (const Step& step : trace.of(FightTrace::kBanner))
        {
            if (step.position == 3)
            {
                return step.time;
            }
        }
        return -1.0;
    }
    // Plays up to a time after round 3 began.
    void runIntoDuel(double seconds)
    {
        while (roundThree() < 0.0 && trace.frames < 60 * 60)
        {
            ++trace.frames;
            playbackFrame();
        }
        ASSERT_GE(roundThree(), 0.0) << "round 3 never began";
        runUntil(roundThree() + seconds);
    }

    // One soldier a side, with force and blood; two empty rounds lead to the duel.
    static game::Battle duel(int rank, int forceA, int bloodA, int forceB, int bloodB)
    {
        game::Battle battle = BattleBuilder().rank(rank).attacker(0, 1, bloodA).defender(1, 8001, bloodB).round().round().build();
        battle.mutable_report()->mutable_attack()->mutable_soldiers(0)->set_force(forceA);
        battle.mutable_report()->mutable_defense()->mutable_soldiers(0)->set_force(forceB);
        return battle;
    }

    static CCArmature* armature(CCNode* parent, const std::string& name)
    {
        for (CCArmature* found : childrenOf<CCArmature>(parent))
        {
            if (found->getName() == name)
            {
                return found;
            }
        }
        return nullptr;
    }
};

struct ClashCase
{
    const char* name;
    int rank;
    int clashes;
    int forceA, hpA, forceB, hpB;
    float step;
    int forceAAfter, hpAAfter, forceBAfter, hpBAfter;
    // How far each fill slid: force A, hit points A, force B, hit points B.
    float slides[4];
};

class ClashMaths : public DuelShell, public ::testing::WithParamInterface<ClashCase>
{
};

TEST_P(ClashMaths, TakesTheStepFromForceThenHitPoints)
{
    const ClashCase& c = GetParam();
    Round3Data* data = Round3Data::create();
    data->rank = c.rank;
    data->clashes = c.clashes;
    data->forceA = c.forceA;
    data->hpA = c.hpA;
    data->forceB = c.forceB;
    data->hpB = c.hpB;
    data->barA = FightHpBar::create();
    data->barB = FightHpBar::create();
    CCDirector::sharedDirector()->getRunningScene()->addChild(data->barA);
    CCDirector::sharedDirector()->getRunningScene()->addChild(data->barB);

    data->step = FightDuel::clashStep(*data);
    EXPECT_FLOAT_EQ(c.step, data->step);
    FightDuel::runForceNHpAnimation(*data);
    EXPECT_EQ(c.forceAAfter, data->forceA);
    EXPECT_EQ(c.hpAAfter, data->hpA);
    EXPECT_EQ(c.forceBAfter, data->forceB);
    EXPECT_EQ(c.hpBAfter, data->hpB);

    FightHpBar* barA = data->barA;
    FightHpBar* barB = data->barB;
    frames(45);
    const float slid[4] = {shift(barA->getForceFill()), shift(barA->getHpFill()), shift(barB->getForceFill()),
                           shift(barB->getHpFill())};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(c.slides[i], slid[i], 0.01f) << "fill " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Clashes, ClashMaths,
    ::testing::Values(
        // min(600 + 3000, 2 x 2400) / 3: both forces fall short, A loses 600 and B 300 hit points.
        ClashCase{"ForceShortOnBothSides", 1, 0, 600, 3000, 900, 2400, 1200.0f, 0, 2400, 0, 2100,
                  {kTravel, kTravel * 600 / 3000, kTravel, kTravel * 300 / 2400}},
        ClashCase{"ForceCoversTheStep", 1, 1, 3000, 3000, 3000, 3000, 2000.0f, 1000, 3000, 1000, 3000,
                  {kTravel * 2 / 3, 0.0f, kTravel * 2 / 3, 0.0f}},
        // Whole numbers: 1000 / 3 is 333.
        ClashCase{"StepIsTruncated", 1, 0, 500, 500, 900, 900, 333.0f, 167, 500, 567, 900,
                  {kTravel * 333 / 500, 0.0f, kTravel * 333 / 900, 0.0f}},
        ClashCase{"LastClashWonEmptiesB", 1, 2, 1500, 2400, 600, 3000, 1300.0f, 200, 2400, 0, 0,
                  {kTravel * 1300 / 1500, 0.0f, kTravel, kTravel}},
        ClashCase{"LastClashLostEmptiesA", -1, 2, 600, 3000, 1500, 2400, 1200.0f, 0, 0, 300, 2400,
                  {kTravel, kTravel, kTravel * 1200 / 1500, 0.0f}},
        ClashCase{"EvenLastClashGoesToB", 0, 2, 600, 3000, 1500, 2400, 1200.0f, 0, 0, 300, 2400,
                  {kTravel, kTravel, kTravel * 1200 / 1500, 0.0f}},
        // No force and a step of 0: the force bar shows empty rather than nothing at all.
        ClashCase{"ZeroForceZeroStep", 1, 0, 0, 3000, 0, 0, 0.0f, 0, 3000, 0, 0, {kTravel, 0.0f, kTravel, kTravel}},
        // No hit points: the whole bar is empty.
        ClashCase{"ZeroHitPoints", 1, 0, 600, 0, 900, 2400, 200.0f, 0, 0, 700, 2400,
                  {kTravel, kTravel, kTravel * 200 / 900, 0.0f}}),
    [](const ::testing::TestParamInfo<ClashCase>& info) { return std::string(info.param.name); });

TEST_F(DuelShell, TotalsAreTwiceTheForceAndTheBloodWithoutWrapping)
{
    game::BattleSoldier strong;
    strong.set_force(2000000000);
    strong.set_blood(2000000000);
    game::BattleSoldier plain;
    plain.set_force(300);
    plain.set_blood(3000);
    Round3Data* data = Round3Data::create();
    FightDuel::fillTotals(*data, {plain, plain}, {strong, strong});
    EXPECT_EQ(1200, data->forceA);
    EXPECT_EQ(6000, data->hpA);
    EXPECT_EQ(2147483647, data->forceB);
    EXPECT_EQ(2147483647, data->hpB);
    data->forceA = 2147483647;
    data->hpA = 2147483647;
    EXPECT_FLOAT_EQ(static_cast<float>(4294967294LL / 3), FightDuel::clashStep(*data));
}

TEST_F(DuelShell, ClashesAndTheEndFollowTheTimelineOfRoundThree)
{
    push(duel(1, 300, 3000, 450, 2400));
    runIntoDuel(13.5);
    const double start = roundThree();
    EXPECT_TRUE(sameTimes(start, {3.2, 5.2, 6.7}, {3, 4, 5}, timesOf(trace, FightTrace::kClash)));
    std::vector<int> steps;
    for (const Step& step : trace.of(FightTrace::kClash))
    {
        steps.push_back(step.number);
    }
    // 1200; then min(2400, 2 x 2100) / 3; then min(1600, 2 x 1300) / 3.
    EXPECT_EQ((std::vector<int>{1200, 800, 533}), steps);
    EXPECT_TRUE(sameTimes(start, {4.0, 7.5}, {4, 6}, timesOf(trace, FightTrace::kArmature, "ddg")));
    EXPECT_TRUE(sameTimes(start, {4.0, 6.0, 7.5}, {4, 5, 6}, timesOf(trace, FightTrace::kArmature, "ssxx")));
    EXPECT_TRUE(sameTimes(start, {10.2}, {7}, timesOf(trace, FightTrace::kArmature, "ma_ying")));
    EXPECT_TRUE(sameTimes(start, {10.7}, {8}, timesOf(trace, FightTrace::kArmature, "ma_dead")));
    EXPECT_TRUE(sameTimes(start, {12.7}, {9}, timesOf(trace, FightTrace::kPop)));
    EXPECT_EQ(1u, timesOf(trace, FightTrace::kArmature, "JnAn_ma_paorun2").size());
    EXPECT_EQ(1u, timesOf(trace, FightTrace::kArmature, "JnAn_ma_paoyou").size());
}

TEST_F(DuelShell, EachStepFollowsTheLastOnTime)
{
    push(duel(1, 300, 3000, 450, 2400));
    runIntoDuel(13.5);
    std::vector<double> chain = {roundThree()};
    for (const char* name : {"JnAn_ma_paorun2", "ma_in"})
    {
        chain.push_back(timesOf(trace, FightTrace::kArmature, name).at(0));
    }
    for (double clash : timesOf(trace, FightTrace::kClash))
    {
        chain.push_back(clash);
    }
    chain.push_back(timesOf(trace, FightTrace::kArmature, "ma_ying").at(0));
    chain.push_back(timesOf(trace, FightTrace::kArmature, "ma_dead").at(0));
    chain.push_back(timesOf(trace, FightTrace::kPop).at(0));
    // The winner rears two delayed calls after the last clash, every other step one after the last.
    const std::vector<double> gaps = {1.5, 1.5, 0.2, 2.0, 1.5, 3.5, 0.5, 2.0};
    const std::vector<int> hops = {1, 1, 1, 1, 1, 2, 1, 1};
    ASSERT_EQ(gaps.size() + 1, chain.size());
    for (size_t i = 0; i < gaps.size(); ++i)
    {
        const double late = chain[i + 1] - chain[i] - gaps[i];
        EXPECT_TRUE(late > -1e-6 && late < hops[i] * kFrame + 1e-6) << "gap " << i << " is late by " << late;
    }
}

struct EndCase
{
    const char* name;
    int rank;
    bool winnerMirrored;
    float fallenX;
    bool fallenMirrored;
};

class DuelEnd : public DuelShell, public ::testing::WithParamInterface<EndCase>
{
};

TEST_P(DuelEnd, TheRankDecidesWhoseHorseRearsAndWhoseFalls)
{
    FightScene* fight = push(duel(GetParam().rank, 300, 3000, 450, 2400));
    runIntoDuel(11.0);
    CCNode* layer = fight->getDuelLayer();
    ASSERT_NE(nullptr, layer);
    CCArmature* winner = armature(layer, "ma_ying");
    ASSERT_NE(nullptr, winner);
    // Both horses stand at x 320 on a 640-point screen, 0.4 x 960 + 180 high.
    nearHorse(CCPoint(320.0f, 564.0f), winner->getPosition());
    EXPECT_EQ(GetParam().winnerMirrored, winner->getScaleX() < 0.0f);
    CCArmature* fallen = armature(layer, "ma_dead");
    ASSERT_NE(nullptr, fallen);
    nearHorse(CCPoint(GetParam().fallenX, 564.0f - 345.0f), fallen->getPosition());
    EXPECT_EQ(GetParam().fallenMirrored, fallen->getScaleX() < 0.0f);
    // The loser's horse has gone, the winner's charging horse was replaced.
    EXPECT_EQ(nullptr, armature(layer, "ma_da"));
}

INSTANTIATE_TEST_SUITE_P(Ranks, DuelEnd,
                         ::testing::Values(EndCase{"CloseWin", 1, false, 425.0f, true},
                                           EndCase{"Even", 0, true, 220.0f, false},
                                           EndCase{"CloseLoss", -1, true, 220.0f, false}),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST_F(DuelShell, FiveSurvivorsMakeTwoColumns)
{
    BattleBuilder builder;
    builder.rank(1).defender(1, 8001, 3000);
    for (int k = 0; k < 5; ++k)
    {
        builder.attacker(2 * k, 1 + k, 3000);
    }
    FightScene* fight = push(builder.round().round().build());
    runIntoDuel(1.4);
    const std::vector<CCPoint> places = duelPortraitPlaces(fight->getDuelLayer());
    // top = 0.6 x 960 + 90 x 4 = 936; portraits stand 45 below their line, 90 apart, the fifth
    // at the top of a second column 100 further out; the enemy starts right of the middle.
    const std::vector<CCPoint> expected = {CCPoint(220, 891), CCPoint(220, 801), CCPoint(220, 711),
                                           CCPoint(220, 621), CCPoint(120, 891), CCPoint(420, 891)};
    ASSERT_EQ(expected.size(), places.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        expectPoint(expected[i], places[i]);
    }
}

TEST_F(DuelShell, PortraitsComeInFromOutside)
{
    FightScene* fight = push(duel(1, 300, 3000, 450, 2400));
    runIntoDuel(0.1);
    const std::vector<CCPoint> places = duelPortraitPlaces(fight->getDuelLayer());
    // One a side: top = 0.6 x 960 + 90 = 666.
    ASSERT_EQ(2u, places.size());
    expectPoint(CCPoint(220 - 400, 621), places[0]);
    expectPoint(CCPoint(420 + 400, 621), places[1]);
}

struct SkipCase
{
    const char* name;
    double at;
    size_t clashesBefore;
};

class SkipMidDuel : public DuelShell, public ::testing::WithParamInterface<SkipCase>
{
};

// Each moment leaves different things held by the pending steps: the race stage, the duel's
// data between clashes, the data with only the fall to come.
TEST_P(SkipMidDuel, FreesEverythingTheDuelHeld)
{
    FightScene* fight = push(duel(1, 300, 3000, 450, 2400));
    runIntoDuel(GetParam().at);
    ASSERT_EQ(GetParam().clashesBefore, trace.of(FightTrace::kClash).size());
    CCNode* layer = fight->getDuelLayer();
    ASSERT_NE(nullptr, layer);
    layer->retain();
    fight->onBtnSkipClick(nullptr);
    EXPECT_EQ(1u, trace.of(FightTrace::kPop).size());
    frames(60 * 10);
    // Nothing but this test holds the layer any more, and none of its steps is left to run.
    EXPECT_EQ(1u, layer->retainCount());
    EXPECT_EQ(0u, layer->numberOfRunningActions());
    layer->release();
    EXPECT_EQ(GetParam().clashesBefore, trace.of(FightTrace::kClash).size());
    EXPECT_EQ(1u, trace.of(FightTrace::kPop).size());
}

INSTANTIATE_TEST_SUITE_P(Moments, SkipMidDuel,
                         ::testing::Values(SkipCase{"DuringTheRace", 2.0, 0}, SkipCase{"BetweenClashes", 4.0, 1},
                                           SkipCase{"BeforeTheFall", 10.4, 3}),
                         [](const ::testing::TestParamInfo<SkipCase>& info) { return std::string(info.param.name); });

TEST_F(DuelShell, TheDuelDrawsMoreThanAFlatScreen)
{
    REQUIRE_HEADLESS_GL(gl);
    screenRead = true;
    push(duel(1, 300, 3000, 450, 2400));
    runIntoDuel(4.0);
    EXPECT_GE(distinctColours(gl.surface().readPixels()), 4u);
}

} // namespace
