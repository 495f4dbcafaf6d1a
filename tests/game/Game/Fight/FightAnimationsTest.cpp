// The passives and skills of the fight playback: their times on the fixed clock, the
// exceptions by skill id, the numbers and total of a group big skill, the seeded band, and
// the delayed steps going with a skip.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "BattleBuilder.h"
#include "FightAnimationsFixture.h"
#include "FightNodes.h"
#include "CCDirector.h"
#include "Common/RandomSource.h"
#include "DesignDataFixture.h"
#include "DesignTableWriter.h"
#include "FightTraceRecorder.h"
#include "Game/Fight/FightAnimations.h"
#include "Game/Fight/FightDelayedCall.h"
#include "Game/Fight/TotalDamageLayer.h"
#include "Game/Record/CDataManager.h"
#include "Game/Fight/FightScene.h"
#include "Game/Scene/SceneMgr.h"
#include "Common/LayerBase.h"
#include "SceneShellFixture.h"
#include "label_nodes/CCLabelAtlas.h"
#include "network/DataContainer.h"
#include "platform/CCFileUtils.h"
#include "platform/linux/CCHeadlessSurface.h"
#include "sprite_nodes/CCSprite.h"

using namespace engine2d;
using namespace engine2d::extension;
using namespace fighttrace;

namespace {

// Skills of the sample table: 1002 a passive of type attack, 1004 of type life, 1000 an
// ordinary skill; 1012 a small skill of star 2; 1027 a group big skill.
constexpr int kAttackPassive = 1002;
constexpr int kLifePassive = 1004;
constexpr int kOrdinarySkill = 1000;
constexpr int kSmallSkill = 1012;
constexpr int kGroupSkill = 1027;


// The passives play one after the other from 3.2 s, 1.625 s apiece, with the type following its
// text by 0.625 s. The ordinary skill listed between the two shows nothing and takes no time, so
// 1004 starts at 3.2 + 1.625 = 4.825 s. The mark waits for both: 2 x 1.625 + 0.5 = 3.75 s after
// the start.
TEST_F(FightAnimationsTest, PassivesShowTextsAndTypesInTurnAndHoldTheMark)
{
    loadTables();
    BattleBuilder builder;
    builder.rank(2).attacker(0, 1, 3000, {kAttackPassive, kOrdinarySkill, kLifePassive}).defender(1, 8007, 3000).round();
    push(builder.build());
    runUntil(8.0);
    const double start = 0.2 + 1.5 + 1.5;
    EXPECT_TRUE(sameTimes({start}, timesOf(trace, FightTrace::kArmature, "fan_passive_text_1002"), 3));
    EXPECT_TRUE(sameTimes({start + 1.625}, timesOf(trace, FightTrace::kArmature, "fan_passive_text_1004"), 3));
    EXPECT_TRUE(sameTimes({start + 0.625}, timesOf(trace, FightTrace::kArmature, "fan_passive_type_attack"), 3));
    EXPECT_TRUE(sameTimes({start + 2.25}, timesOf(trace, FightTrace::kArmature, "fan_passive_type_life"), 3));
    EXPECT_FALSE(played("fan_passive_text_1000"));
    EXPECT_TRUE(sameTimes({start + 3.75}, timesOf(trace, FightTrace::kMark), 3));
}

// One event of each kind in a single round, so a change in the length of one moves the times of
// those after it. The plain attack takes 0.63 s and the small skill 2.5 s, which puts the group
// skill at 0.63 + 2.5 = 3.13 s. Its damage comes 3.4 s later at 6.53 s, its end at 9.53 s, and the
// next round's banner at 12.13 s. The blood passed with each event is the value before that hit:
// 90000, 89900, 89700.
TEST_F(FightAnimationsTest, ThreeEventRoundKeepsItsTimeline)
{
    loadTables();
    BattleBuilder builder;
    builder.rank(2)
        .attacker(0, 12, 3000)
        .defender(1, 8001, 90000)
        .round()
        .attack(0, 0, 1, 90000, 100)
        .attack(0, kSmallSkill, 1, 89900, 200)
        .attack(0, kGroupSkill, 1, 89700, 300)
        .round();
    push(builder.build());
    runUntil(kRoundOne + 13.0);
    const double r = kRoundOne;
    EXPECT_TRUE(sameTimes({r}, timesOf(trace, FightTrace::kAttack), 3));
    EXPECT_TRUE(sameTimes({r + 0.13, r + 1.51, r + 6.63}, timesOf(trace, FightTrace::kNumber), 5));
    EXPECT_TRUE(sameTimes({r + 0.63, r + 3.13}, timesOf(trace, FightTrace::kSkill), 3));
    EXPECT_TRUE(sameTimes({r + 6.53}, timesOf(trace, FightTrace::kSkillDamage), 5));
    EXPECT_TRUE(sameTimes({r + 9.53}, timesOf(trace, FightTrace::kSkillEnd), 5));
    EXPECT_TRUE(sameTimes({r + 12.13}, timesOf(trace, FightTrace::kBanner), 3));
    EXPECT_TRUE(played("fan_wave_green"));
    EXPECT_TRUE(played("fan_small_skill_1012"));
    EXPECT_TRUE(played("fan_group_text_1027"));
}

TEST_F(FightAnimationsTest, HitOnASoldierWithoutATileChangesItsBloodOnly)
{
    loadTables();
    BattleBuilder builder;
    // Two enemies make two rows; position 41 has none, so that soldier has no tile.
    builder.rank(2).attacker(0, 12, 3000).defender(1, 8001, 3000).defender(41, 8002, 900).round().attack(0, 0, 41, 900, 300);
    FightScene* scene = push(builder.build());
    ASSERT_EQ(nullptr, scene->getTileByPosition(41));
    // Two rows: round 1 at 4.4 s, the hit after the lunge.
    runUntil(4.4 + 0.13 + 0.2);
    EXPECT_TRUE(trace.of(FightTrace::kNumber).empty());
    // Index 1 is the second defender added, the one at position 41: 900 - 300 = 600. The blood has
    // to follow the report even when there is no tile to draw a number on.
    EXPECT_EQ(600, scene->getEnemySoldiers()[1].blood());
}

// The armature names a skill must show and those it must not, so that a borrowed armature is told
// apart from the skill's own.
struct SpecialCase
{
    const char* name;
    int skill;
    std::vector<std::string> shown;
    std::vector<std::string> notShown;
};

class SpecialSkills : public FightAnimationsTest, public ::testing::WithParamInterface<SpecialCase>
{
};

TEST_P(SpecialSkills, FollowTheirOwnArmatures)
{
    // These rows replace the whole skill table, so no other skill of the sample is known during
    // this test.
    loadTables({{1003, 2, 7000}, {1012, 2, 7000}, {1013, 1, 7000}, {1027, 4, 7001}, {1031, 4, 7001}});
    BattleBuilder builder;
    builder.rank(2).attacker(0, 12, 3000).defender(1, 8001, 3000).round().attack(0, GetParam().skill, 1, 3000, 100).round();
    FightScene* scene = push(builder.build());
    // A group skill deals its damage 3.4 s after it starts, so this stops 0.2 s past it, with the
    // burst already on screen.
    runUntil(kRoundOne + 3.6);
    for (const std::string& name : GetParam().shown)
    {
        EXPECT_TRUE(played(name)) << name;
    }
    for (const std::string& name : GetParam().notShown)
    {
        EXPECT_FALSE(played(name)) << name;
    }
    if (GetParam().skill == 1027)
    {
        // Its own burst: a frame effect beside the flash overlay on the target's portrait.
        CCNode* layer = scene->getLayer()->getChildByTag(FightAnimations::kBigSkillLayerTag);
        ASSERT_NE(nullptr, layer);
        std::vector<CCSprite*> portraits = childrenOf<CCSprite>(layer);
        // Guards back() below, which is undefined on an empty vector.
        ASSERT_FALSE(portraits.empty());
        EXPECT_EQ(2u, childrenOf<CCSprite>(portraits.back()).size());
    }
}

// Skill 1003 borrows the thrown armature of 1012 but keeps its own bomb, while 1031 shows its own
// text with the bomb of 1003. Skill 1027 has no bomb armature at all; its burst is looked for
// among the portrait's sprites in the test body.
INSTANTIATE_TEST_SUITE_P(
    Ids, SpecialSkills,
    ::testing::Values(SpecialCase{"ThrowsTheArmatureOf1012", 1003, {"fan_small_skill_1012", "fan_small_bomb_1003"},
                                  {"fan_small_skill_1003"}},
                      SpecialCase{"NoBombFor1013", 1013, {"fan_small_skill_1013"}, {"fan_small_bomb_1013"}},
                      SpecialCase{"BorrowedBombFor1031", 1031, {"fan_small_bomb_1003", "fan_group_text_1031"},
                                  {"fan_group_bomb_1031"}},
                      SpecialCase{"OwnBurstFor1027", 1027, {"fan_group_text_1027"}, {"fan_group_bomb_1027"}}),
    [](const ::testing::TestParamInfo<SpecialCase>& info) { return std::string(info.param.name); });

TEST_F(FightAnimationsTest, GroupBigSkillShowsEachNumberOnTheRightAndCountsTheTotal)
{
    loadTables();
    BattleBuilder builder;
    builder.rank(2).attacker(0, 12, 3000).defender(1, 8001, 3000).defender(3, 8002, 3000).defender(5, 8003, 3000).round();
    game::Battle battle = builder.build();
    // The builder gives an event one hit, so an event with three is put into a copy of the message
    // by hand.
    game::BattleEvent* event = battle.mutable_report()->mutable_rounds(0)->add_events();
    event->set_position(0);
    event->set_skill_type(kGroupSkill);
    for (int i = 0; i < 3; ++i)
    {
        game::BattleFight* fight = event->add_fights();
        // Positions 1, 3 and 5, matching the three defenders, with damage 100, 200 and 300.
        fight->set_position(2 * i + 1);
        fight->set_blood(3000);
        fight->set_damage(100 * (i + 1));
    }
    battle.mutable_report()->add_rounds();
    FightScene* scene = push(battle);
    // Rows of three: entry 0.6 s.
    const double damageAt = 0.6 + 3.0 + 1.0 + 3.4;
    runUntil(damageAt + 0.1);
    CCNode* layer = scene->getLayer()->getChildByTag(FightAnimations::kBigSkillLayerTag);
    ASSERT_NE(nullptr, layer);
    // A multiset leaves the order of the layer's children open but still catches a number shown
    // twice.
    std::multiset<std::string> numbers;
    for (CCLabelAtlas* number : childrenOf<CCLabelAtlas>(layer))
    {
        EXPECT_FLOAT_EQ(520.0f, number->getPositionX());
        numbers.insert(number->getString());
    }
    EXPECT_EQ((std::multiset<std::string>{"100", "200", "300"}), numbers);
    const std::vector<TotalDamageLayer*> totals = childrenOf<TotalDamageLayer>(layer);
    ASSERT_EQ(1u, totals.size());
    // The total needs time to count up to 100 + 200 + 300. The pointer in totals is still good
    // here, as the skill ends about 3 s after its damage.
    runUntil(damageAt + 1.5);
    EXPECT_EQ(600, totals[0]->getShown());
    const std::vector<Step> damage = trace.of(FightTrace::kSkillDamage);
    ASSERT_EQ(1u, damage.size());
    EXPECT_EQ(600, damage[0].number);
}

// An event without fights must still run to its end, or the playback would stop there; only the
// damage step is left out.
TEST_F(FightAnimationsTest, SingleBigSkillWithoutHitsShowsNoDamageAndEnds)
{
    loadTables();
    BattleBuilder builder;
    builder.rank(2).attacker(0, 45, 3000).defender(1, 8001, 3000).round().emptyEvent(0, 1045).round();
    push(builder.build());
    runUntil(kRoundOne + 7.0);
    EXPECT_TRUE(played("fan_single_text_1045"));
    EXPECT_TRUE(trace.of(FightTrace::kSkillDamage).empty());
    EXPECT_EQ(1u, trace.of(FightTrace::kSkillEnd).size());
}

// A draw and the picture it must give. The expected names follow the whole part of r x 100 modulo
// 3: 21474837 is the first draw to reach 1 and gives BG222.png, while the largest draw gives 99,
// which leaves 0 and so BG111.png.
struct BandCase
{
    int draw;
    const char* band;
};

// bandName is static and needs no scene, so these cases run without the fight fixture.
class BandPicture : public ::testing::TestWithParam<BandCase>
{
};

TEST_P(BandPicture, TakesItsDigitFromTheDraw)
{
    EXPECT_EQ(GetParam().band, FightAnimations::bandName(GetParam().draw));
}

// r x 100 = 0, 1, 2, 3 and just below 100.
INSTANTIATE_TEST_SUITE_P(Draws, BandPicture,
                         ::testing::Values(BandCase{0, "BG111.png"}, BandCase{21474837, "BG222.png"},
                                           BandCase{42949673, "BG333.png"}, BandCase{64424510, "BG111.png"},
                                           BandCase{RandomSource::kMax, "BG111.png"}));

// Seeding twice with the same value makes the playback repeat the draw taken here for the expected
// name. This holds only while the band takes the first draw after the second seed; another use of
// RandomSource before it would shift the result. Comparing whole vectors also checks that just one
// band is shown.
TEST_F(FightAnimationsTest, BandFollowsTheSeededSource)
{
    loadTables();
    RandomSource::seed(11);
    const std::string expected = FightAnimations::bandName(RandomSource::next());
    RandomSource::seed(11);
    BattleBuilder builder;
    builder.rank(2).attacker(0, 12, 3000).defender(1, 8001, 3000).round().attack(0, kGroupSkill, 1, 3000, 100).round();
    push(builder.build());
    runUntil(kRoundOne + 0.2);
    std::vector<std::string> bands;
    for (const Step& step : trace.of(FightTrace::kBand))
    {
        bands.push_back(step.name);
    }
    EXPECT_EQ(std::vector<std::string>{expected}, bands);
}

TEST_F(FightAnimationsTest, ScreenDuringAGroupBigSkillIsNotFlat)
{
    REQUIRE_HEADLESS_GL(gl);
    screenRead = true;
    loadTables();
    BattleBuilder builder;
    builder.rank(2).attacker(0, 12, 3000).defender(1, 8001, 3000).round().attack(0, kGroupSkill, 1, 3000, 1234).round();
    push(builder.build());
    // Stops 0.2 s after the damage, so the band, portraits and number have had their time to
    // appear.
    runUntil(kRoundOne + 3.6);
    EXPECT_GE(distinctColours(gl.surface().readPixels()), 3u);
}

// The duel tests have a SkipCase with other fields; the unnamed namespaces keep the two types
// apart.
struct SkipCase
{
    const char* name;
    // Seconds from the frame the fight comes on screen, not from the start of round 1.
    double at;
};

class SkipMidSkill : public FightAnimationsTest, public ::testing::WithParamInterface<SkipCase>
{
};

// Under the sanitizers: the steps of the skill in play go with the scene, owning what they
// held, and nothing they held is touched afterwards.
TEST_P(SkipMidSkill, FreesEveryPendingStep)
{
    loadTables();
    BattleBuilder builder;
    builder.rank(2).attacker(0, 12, 3000).defender(1, 8001, 90000).round();
    for (int i = 0; i < 3; ++i)
    {
        builder.attack(0, kSmallSkill, 1, 90000, 10);
    }
    builder.attack(0, kGroupSkill, 1, 90000, 10).round();
    FightScene* scene = push(builder.build());
    // The first moment is 0.9 s into the third small skill, which starts at 4.2 + 2 x 2.5 = 9.2 s.
    // The second is 1.8 s into the big skill, before its damage is due.
    runUntil(GetParam().at);
    // Without pending steps at this moment the count of 0 at the end would prove nothing.
    ASSERT_GT(FightDelayedCall::liveCount(), 0);
    scene->onBtnSkipClick(nullptr);
    // The pop has to be recorded within the click itself, before another frame runs. The scene
    // pointer is not used from here on, since the scene goes with the pop.
    ASSERT_FALSE(trace.of(FightTrace::kPop).empty());
    runUntil(GetParam().at + 0.1);
    EXPECT_EQ(0, FightDelayedCall::liveCount());
}

// Small skills run from 4.2 s, 2.5 s apart; the big skill from 11.7 s.
INSTANTIATE_TEST_SUITE_P(Moments, SkipMidSkill,
                         ::testing::Values(SkipCase{"MidSmallSkill", 10.1}, SkipCase{"MidBigSkill", 13.5}),
                         [](const ::testing::TestParamInfo<SkipCase>& info) { return std::string(info.param.name); });

// The names are taken from the report alone, with no scene pushed and nothing played. They come in
// order of first use, passives first, and the second identical small skill adds none. The group
// skill adds just its text, as 1027 has no bomb armature.
TEST_F(FightAnimationsTest, ReportArmaturesAreNamedOnceEach)
{
    loadTables();
    BattleBuilder builder;
    builder.attacker(0, 12, 3000, {kAttackPassive}).defender(1, 8001, 3000).round().attack(0, kSmallSkill, 1, 3000, 1).attack(
        0, kSmallSkill, 1, 3000, 1).attack(0, kGroupSkill, 1, 3000, 1);
    const std::vector<std::string> expected = {"fan_passive_text_1002", "fan_passive_type_attack", "fan_wave_green",
                                               "fan_small_text_1012",   "fan_small_skill_1012",    "fan_small_bomb_1012",
                                               "fan_group_text_1027"};
    EXPECT_EQ(expected, animations.armaturesOf(builder.build().report()));
}

} // namespace
