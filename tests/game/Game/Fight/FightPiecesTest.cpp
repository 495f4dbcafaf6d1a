// The fight's pieces: the hit queue and damage numbers of the tiles, the counting damage
// total and the sliding duel bars.

#include <gtest/gtest.h>

#include <string>

#include "CCDirector.h"
#include "Game/Fight/FightHpBar.h"
#include "Game/Fight/FightItemEnemy.h"
#include "Game/Fight/FightItemSelf.h"
#include "Game/Fight/TotalDamageLayer.h"
#include "Editor/GUI/UILabel.h"
#include "cocoa/CCArray.h"
#include "SceneShellFixture.h"
#include "game.pb.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "sprite_nodes/CCSprite.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// Puts single pieces of the fight on the running scene, drives them by drawn frames and then reads
// their state back. The tile helper gives each tile its own layer, and seconds() turns time into
// frames, so a check can fall just before or just after a delayed change. The tile tests queue a
// pair of life and damage first and then start the number that uses it up. The total and the bar
// are added to the scene directly and checked once their counting or sliding has had time to
// finish.
class FightPieces : public SceneShellFixture
{
protected:
    // A tile on screen, so its actions run.
    FightItem* tile(bool enemy)
    {
        UILayer* layer = UILayer::create();
        CCDirector::sharedDirector()->getRunningScene()->addChild(layer);
        FightItem* item = enemy ? static_cast<FightItem*>(FightItemEnemy::create())
                                : static_cast<FightItem*>(FightItemSelf::create());
        layer->addWidget(item);
        return item;
    }
    // Adding a half rounds to the nearest frame, so a product that falls a hair under a whole
    // number loses none: 0.2 s gives 12 frames and 1.3 s gives 78.
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }
};

// The blood and damage form the queued pair, and hp is what the tile must hold once the number
// shows. With queued false no pair is added, and damage is just the number shown.
struct HitCase
{
    const char* name;
    bool queued;
    int blood;
    int damage;
    int hp;
};

class TileHits : public FightPieces, public ::testing::WithParamInterface<HitCase>
{
};

TEST_P(TileHits, TakeTheOldestQueuedPairWhenTheNumberShows)
{
    FightItem* item = tile(false);
    // A known life to start from: it must still read 3000 at 0.4 s, before the number's delay of
    // 0.5 s is over, and change by 0.6 s.
    item->setHeroHp(3000);
    if (GetParam().queued)
    {
        item->addDamageData(GetParam().blood, GetParam().damage);
    }
    item->runDamageAnimation(0.5f, 0, GetParam().damage);
    seconds(0.4);
    EXPECT_EQ(3000, item->getHeroHp());
    seconds(0.2);
    EXPECT_EQ(GetParam().hp, item->getHeroHp());
    EXPECT_EQ(GetParam().hp == 0, item->isDead());
    EXPECT_EQ(0u, item->queuedHits());
    // Once the number has gone the label reads what the hit left, so a felled tile reads 0
    // under its death stamp.
    seconds(1.2);
    ASSERT_NE(nullptr, item->getHpLabel());
    EXPECT_EQ(std::to_string(GetParam().hp), item->getHpLabel()->getStringValue());
}

// The result comes from the queued blood, not from the tile's own 3000: Overkill gives 500 - 800,
// held at 0, where 3000 - 800 would leave 2200. With nothing queued the tile falls to 0, though
// 700 is less than its 3000.
INSTANTIATE_TEST_SUITE_P(Pairs, TileHits,
                         ::testing::Values(HitCase{"Survives", true, 3000, 1250, 1750},
                                           HitCase{"Overkill", true, 500, 800, 0},
                                           HitCase{"NothingQueued", false, 0, 700, 0}),
                         [](const ::testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

TEST_F(FightPieces, PairsAreConsumedInTheOrderQueued)
{
    FightItem* item = tile(true);
    // First in, first out: 5000 - 1000 leaves 4000 after the number at 0.1 s, and 4000 - 3000
    // leaves 1000 after the one at 0.3 s. Taken the other way round, the first check would read
    // 1000.
    item->addDamageData(5000, 1000);
    item->addDamageData(4000, 3000);
    item->runDamageAnimation(0.1f, 0, 1000);
    item->runDamageAnimation(0.3f, 0, 3000);
    seconds(0.2);
    EXPECT_EQ(4000, item->getHeroHp());
    seconds(0.2);
    EXPECT_EQ(1000, item->getHeroHp());
    EXPECT_FALSE(item->isDead());
}

TEST_F(FightPieces, TileTakesTheSoldiersValues)
{
    game::BattleSoldier soldier;
    soldier.set_card_type(8001);
    soldier.set_position(3);
    soldier.set_blood(1000000);
    soldier.set_force(77);
    soldier.add_skills(1001);
    soldier.add_skills(1002);
    FightItem* item = tile(true);
    item->setHeroData(&soldier);
    EXPECT_EQ(8001, item->getHeroType());
    EXPECT_EQ(3, item->getHeroPosition());
    EXPECT_EQ(1000000, item->getHeroHp());
    EXPECT_EQ(77, item->getHeroForce());
    // The skills must keep the order in which the soldier lists them.
    EXPECT_EQ((std::vector<int>{1001, 1002}), item->getHeroSkill());
}

struct HpTextCase
{
    const char* name;
    bool enemy;
    int blood;
    const char* shown;
};

class TileHitPoints : public FightPieces, public ::testing::WithParamInterface<HpTextCase>
{
};

// An enemy's life is hidden from seven digits on: 999999 is still written out, 1000000 becomes
// question marks. The player's own tile writes the same 1000000 in full.
TEST_P(TileHitPoints, ShowDigitsUnlessAnEnemyHasTooMany)
{
    game::BattleSoldier soldier;
    soldier.set_card_type(8001);
    soldier.set_blood(GetParam().blood);
    FightItem* item = tile(GetParam().enemy);
    item->setHeroData(&soldier);
    ASSERT_NE(nullptr, item->getHpLabel());
    EXPECT_STREQ(GetParam().shown, item->getHpLabel()->getStringValue());
}

INSTANTIATE_TEST_SUITE_P(Values, TileHitPoints,
                         ::testing::Values(HpTextCase{"EnemyHidden", true, 1000000, "???"},
                                           HpTextCase{"EnemyLargestShown", true, 999999, "999999"},
                                           HpTextCase{"OwnAlwaysShown", false, 1000000, "1000000"}),
                         [](const ::testing::TestParamInfo<HpTextCase>& info) { return std::string(info.param.name); });

TEST_F(FightPieces, NumberDisappearsAndTheLabelFollowsLater)
{
    FightItem* item = tile(false);
    item->addDamageData(3000, 1250);
    item->runDamageAnimation(0.1f, 0, 1250);
    seconds(0.2);
    EXPECT_EQ(1750, item->getHeroHp());
    ASSERT_NE(nullptr, item->getHpLabel());
    // The life is already 1750 here, but the label must lag behind it until the number has gone,
    // which the check after another 1.3 s allows for.
    EXPECT_NE(std::string("1750"), item->getHpLabel()->getStringValue());
    seconds(1.3);
    EXPECT_STREQ("1750", item->getHpLabel()->getStringValue());
    // A node without children may have no array at all, so null counts as zero.
    EXPECT_EQ(0, item->getHpLabel()->getChildren() ? static_cast<int>(item->getHpLabel()->getChildren()->count()) : 0);
}

struct CountCase
{
    const char* name;
    int total;
    int step;
};

class DamageTotal : public FightPieces, public ::testing::WithParamInterface<CountCase>
{
};

// The step grows with the total but never falls below 1, even for a total of 0. Sixty steps of 100
// make 6000, which has to be reached within the 70 frames.
TEST_P(DamageTotal, CountsToTheTotalInSteps)
{
    TotalDamageLayer* layer = TotalDamageLayer::create();
    CCDirector::sharedDirector()->getRunningScene()->addChild(layer);
    layer->setDamage(GetParam().total);
    EXPECT_EQ(GetParam().step, layer->getStep());
    frames(70);
    EXPECT_EQ(GetParam().total, layer->getShown());
}

INSTANTIATE_TEST_SUITE_P(Totals, DamageTotal,
                         ::testing::Values(CountCase{"Small", 30, 1}, CountCase{"Large", 6000, 100},
                                           CountCase{"Zero", 0, 1}),
                         [](const ::testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

TEST_F(FightPieces, HugeTotalStopsAtItsTargetWithoutWrapping)
{
    TotalDamageLayer* layer = TotalDamageLayer::create();
    CCDirector::sharedDirector()->getRunningScene()->addChild(layer);
    // The largest 32-bit int. A sixtieth of it, rounded down, is 35791394; sixty of those leave 7
    // to go, and one more whole step would overflow.
    layer->setDamage(2147483647);
    frames(70);
    EXPECT_EQ(2147483647, layer->getShown());
}

TEST_F(FightPieces, ForceBarMovesOnlyForFractions)
{
    FightHpBar* bar = FightHpBar::create();
    CCDirector::sharedDirector()->getRunningScene()->addChild(bar);
    const float start = bar->getForceFill()->getPositionX();
    // Values above 1 or below 0 must be ignored, not clamped: a clamped 1.5 would slide the bar to
    // its full length. The wait gives a wrong slide time to show.
    bar->setForcePercent(1.5f);
    bar->setForcePercent(-0.1f);
    seconds(0.6);
    EXPECT_FLOAT_EQ(start, bar->getForceFill()->getPositionX());
    bar->setForcePercent(0.25f);
    seconds(0.6);
    // A quarter moves the fill by 262.5 from where it began, at a rate of 1050 for the whole.
    EXPECT_NEAR(start + 262.5f, bar->getForceFill()->getPositionX(), 0.01f);
}

} // namespace
