// The fight playback: the set-up of rows and tiles, the entry timeline, the first-attack
// mark, the chaining of the rounds by rank, the skip rules, robustness against odd
// reports and the battle music, traced step by step on the fixed clock.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BattleBuilder.h"
#include "FightShellFixture.h"
#include "FightTraceRecorder.h"
#include "CCDirector.h"
#include "Common/CCButton.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Fight/FightAnimationHooks.h"
#include "Game/Fight/FightItem.h"
#include "Game/Fight/FightRowLayer.h"
#include "Game/Fight/FightScene.h"
#include "Game/Fight/FightTrace.h"
#include "Game/SLayer/ToastLayer.h"
#include "SceneShellFixture.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "network/DataContainer.h"
#include "sprite_nodes/CCSprite.h"
#include "textures/CCTextureCache.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

using namespace fighttrace;

// Counts the duels asked for and ends them at once, as the duel would.
class RecordingHooks : public FightAnimationHooks
{
public:
    // Ends the fight inside the call itself, so a duel adds no time and the pop comes when it
    // would without one.
    void playDuel(FightScene& scene) override
    {
        ++duels;
        scene.fightOver();
    }
    // Tests read this to tell whether the playback asked for a duel, since the pop alone looks the
    // same either way.
    int duels = 0;
};

// Gives the shell fixture hooks that record, so the playback can be judged by its trace and by the
// number of duels. A test builds a battle, pushes it, runs the clock to a time and then reads the
// trace or the scene.
class FightPlayback : public FightShell
{
protected:
    // The shell's SetUp asks for this after the members are built, and its TearDown clears the
    // current hooks while they still exist, so handing out a member's address is sound.
    FightAnimationHooks* animationHooks() override { return &hooks; }

    bool popped() const { return !trace.of(FightTrace::kPop).empty(); }

    // Three own soldiers and two enemies; one plain attack in each of two rounds.
    static BattleBuilder threeAgainstTwo(int rank)
    {
        // Own soldiers take the even positions and enemies the odd ones. In round one position 0
        // hits position 1 for 1000 of its 5000; in round two position 1 hits back for 500 of 3000.
        // Nobody dies, so both rounds keep all three rows.
        BattleBuilder builder;
        builder.rank(rank)
            .renown(300, 300)
            .attacker(0, 1, 3000)
            .attacker(2, 2, 3000)
            .attacker(4, 3, 3000)
            .defender(1, 8007, 5000)
            .defender(3, 8008, 5000)
            .round()
            .attack(0, 0, 1, 5000, 1000)
            .round()
            .attack(1, 0, 0, 3000, 500);
        return builder;
    }

    RecordingHooks hooks;
};

TEST_F(FightPlayback, ThreeAgainstTwoStandsInThreeRowsAndEntersInOrder)
{
    FightScene* scene = push(threeAgainstTwo(2).build());
    ASSERT_EQ(3u, scene->getRows().size());
    // Rows go down the screen by 100 each: 580, 480, 380. Their number follows the larger side,
    // three against two.
    EXPECT_FLOAT_EQ(580.0f, scene->getRows()[0]->getPosition().y);
    EXPECT_FLOAT_EQ(480.0f, scene->getRows()[1]->getPosition().y);
    EXPECT_FLOAT_EQ(380.0f, scene->getRows()[2]->getPosition().y);
    EXPECT_EQ(3u, scene->getSelfTiles().size());
    EXPECT_EQ(2u, scene->getEnemyTiles().size());
    EXPECT_FLOAT_EQ(360.0f, scene->getEnemyTiles()[0]->getPosition().x);
    UIImageView* back = dynamic_cast<UIImageView*>(scene->getWidget("img_back"));
    ASSERT_NE(nullptr, back);
    EXPECT_NE(std::string::npos, std::string(back->getTextureName()).find("PVE23_3.png"));

    // Five entries 0.2 s apart end at 1.0 s, so 1.2 s leaves room for the two frames of tolerance.
    runUntil(1.2);
    EXPECT_TRUE(sameTimes({0.2, 0.4, 0.6, 0.8, 1.0}, timesOf(trace, FightTrace::kEnter), 2));
    std::vector<int> order;
    for (const Step& step : trace.of(FightTrace::kEnter))
    {
        order.push_back(step.position);
    }
    // The whole own side enters first, then the enemies, each in the order of the report.
    EXPECT_EQ((std::vector<int>{0, 2, 4, 1, 3}), order);
}

TEST_F(FightPlayback, FullTimelineOfTwoPlainRounds)
{
    push(threeAgainstTwo(2).build());
    runUntil(20.0);
    // Flash at 3 x 0.2 + 1.5, passives 1.5 later, mark 0.5 after them, round 1 0.5 later.
    const double roundOne = 3 * 0.2 + 1.5 + 1.5 + 0.5 + 0.5;
    // With roundOne at 4.6 s the mark is due at 4.1 s.
    EXPECT_TRUE(sameTimes({roundOne - 0.5}, timesOf(trace, FightTrace::kMark), 2));
    // The lunge and the pause after it add 0.63 s to the 2.0 s that an empty round takes, which
    // puts round two at 4.6 + 2.63 = 7.23 s.
    const double roundTwo = roundOne + 0.13 + 0.5 + 2.0;
    // Attacks are traced as their round lays them out.
    EXPECT_TRUE(sameTimes({roundOne, roundTwo}, timesOf(trace, FightTrace::kAttack), 4));
    // Just one banner, at the start of round two; it holds that round's attack back by 1.5 s,
    // which is why the second number is due at 8.86 s.
    EXPECT_TRUE(sameTimes({roundTwo}, timesOf(trace, FightTrace::kBanner), 4));
    // Each hit lands after the lunge.
    EXPECT_TRUE(sameTimes({roundOne + 0.13, roundTwo + 1.5 + 0.13}, timesOf(trace, FightTrace::kNumber), 5));
    // The pop is due at 11.36 s. The tolerance grows along the chain because every delayed call
    // may add a frame: five make about 0.08 s.
    EXPECT_TRUE(sameTimes({roundTwo + 1.5 + 0.13 + 0.5 + 2.0}, timesOf(trace, FightTrace::kPop), 5));
    EXPECT_EQ(0, hooks.duels);
}

// The x is where the mark stands, negative on the attack's side; the trace carries it as the
// step's number.
struct MarkCase
{
    const char* name;
    int attack;
    int defense;
    int x;
};

class FirstAttackMark : public FightPlayback, public ::testing::WithParamInterface<MarkCase>
{
};

TEST_P(FirstAttackMark, StandsOnTheSideWithMoreRenown)
{
    BattleBuilder builder = threeAgainstTwo(2);
    builder.renown(GetParam().attack, GetParam().defense);
    push(builder.build());
    // Past the mark at 4.1 s but still short of round one at 4.6 s.
    runUntil(4.5);
    const std::vector<Step> marks = trace.of(FightTrace::kMark);
    ASSERT_EQ(1u, marks.size());
    EXPECT_EQ(GetParam().x, marks[0].number);
}

// A tie goes to the attack: 300 against 300 gives -106 just as 301 against 300 does, and one point
// more for the defence moves the mark to 106.
INSTANTIATE_TEST_SUITE_P(Renowns, FirstAttackMark,
                         ::testing::Values(MarkCase{"Equal", 300, 300, -106}, MarkCase{"DefenceAhead", 299, 300, 106},
                                           MarkCase{"AttackAhead", 301, 300, -106}),
                         [](const ::testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

struct ChainCase
{
    const char* name;
    int rounds;
    int rank;
    bool duel;
};

class RoundChaining : public FightPlayback, public ::testing::WithParamInterface<ChainCase>
{
};

// The rounds are left empty, so the time of the pop depends on nothing but how many of them are
// played.
TEST_P(RoundChaining, RankAndRoundsDecideTheEnd)
{
    BattleBuilder builder;
    builder.rank(GetParam().rank).attacker(0, 1, 3000).defender(1, 8007, 3000);
    for (int i = 0; i < GetParam().rounds; ++i)
    {
        builder.round();
    }
    push(builder.build());
    runUntil(15.0);
    EXPECT_TRUE(popped());
    EXPECT_EQ(GetParam().duel ? 1 : 0, hooks.duels);
    const std::vector<double> pops = timesOf(trace, FightTrace::kPop);
    ASSERT_EQ(1u, pops.size());
    // Entry 1 x 0.2 + 3.0, mark 0.5, round 1 (2.0 empty), round 2 (3.5 empty).
    const double roundTwo = 0.2 + 1.5 + 1.5 + 0.5 + 0.5 + 2.0;
    // No rounds pop at once, one round at 6.2 s, two or more at 9.7 s. A third round adds nothing,
    // and duels fit the same time because the hooks end them at once.
    const double expected = GetParam().rounds == 0 ? 0.0 : GetParam().rounds == 1 ? roundTwo : roundTwo + 3.5;
    EXPECT_TRUE(sameTimes({expected}, pops, 5));
}

// The duel belongs to ranks -1, 0 and 1, and with two rounds on either side of that range, at 2
// and -2, the fight ends without one.
INSTANTIATE_TEST_SUITE_P(
    Ranks, RoundChaining,
    ::testing::Values(ChainCase{"NoRounds", 0, 2, false}, ChainCase{"OneRound", 1, 2, false},
                      ChainCase{"WonClearly", 2, 2, false}, ChainCase{"LostClearly", 2, -2, false},
                      ChainCase{"CloseWin", 2, 1, true}, ChainCase{"Even", 2, 0, true},
                      ChainCase{"CloseLoss", 2, -1, true}, ChainCase{"ThreeRoundsPlayTwo", 3, 3, false}),
    [](const ::testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

TEST_F(FightPlayback, EvenLeaderPicksTheSecondBackgroundAndLowRenownShowsZero)
{
    BattleBuilder builder;
    // The first enemy is of type 8008, where the three-row battle, with its other background,
    // starts with 8007. The renown of -5 must be shown as 0.
    builder.rank(2).renown(10, -5).attacker(0, 1, 3000).defender(1, 8008, 3000).round();
    FightScene* scene = push(builder.build());
    UIImageView* back = dynamic_cast<UIImageView*>(scene->getWidget("img_back"));
    ASSERT_NE(nullptr, back);
    EXPECT_NE(std::string::npos, std::string(back->getTextureName()).find("PVE23_2.png"));
    UILabel* renown = dynamic_cast<UILabel*>(scene->getWidget("txt_shengwang_2"));
    ASSERT_NE(nullptr, renown);
    EXPECT_STREQ("0", renown->getStringValue());
    runUntil(0.1);
}

TEST_F(FightPlayback, RankGivenAfterTheDataStillLeadsToTheDuel)
{
    FightScene* scene = push(threeAgainstTwo(3).build());
    // Rank 3 from the battle would end without a duel, so the one counted below shows that the
    // later value of 1 replaces it.
    scene->setRankData(1);
    runUntil(15.0);
    EXPECT_EQ(1, hooks.duels);
}

TEST_F(FightPlayback, SecondRoundHoldsSurvivorsOnly)
{
    BattleBuilder builder;
    // The blow takes all 3000 from position 0, so round two must be laid out anew with position 2
    // alone on the own side.
    builder.rank(2).attacker(0, 1, 3000).attacker(2, 2, 3000).defender(1, 8007, 3000).round().attack(1, 0, 0, 3000, 3000).round();
    FightScene* scene = push(builder.build());
    // Round two starts at about 7 s and the pop follows at about 10.5 s, so 8.0 s sees the new
    // rows while they stand.
    runUntil(8.0);
    ASSERT_EQ(1u, scene->getRows().size());
    ASSERT_EQ(1u, scene->getSelfTiles().size());
    EXPECT_EQ(2, scene->getSelfTiles()[0]->getHeroPosition());
    EXPECT_EQ(1u, scene->getEnemyTiles().size());
}

// The time counts from the fight coming on screen. The hold goes in with the push, while
// firstFight is set on the scene afterwards.
struct SkipCase
{
    const char* name;
    double at;
    bool hold;
    bool firstFight;
    bool pops;
};

class SkipButton : public FightPlayback, public ::testing::WithParamInterface<SkipCase>
{
};

TEST_P(SkipButton, PopsOnlyAfterTenSecondsOfRoundOne)
{
    // A long first round keeps the playback going past the times tried.
    BattleBuilder builder = threeAgainstTwo(2);
    // Without these events the battle would pop by itself at about 11.4 s, and the held case,
    // which looks at 14.0 s, would take that for a skip.
    for (int i = 0; i < 20; ++i)
    {
        builder.emptyEvent(0, 0);
    }
    builder.round();
    FightScene* scene = push(builder.build(), GetParam().hold);
    scene->setFirstFight(GetParam().firstFight);
    runUntil(GetParam().at);
    // Calls the handler directly, so the button's being hidden at the start of a fight does not
    // matter here.
    scene->onBtnSkipClick(nullptr);
    EXPECT_EQ(GetParam().pops, popped());
    // A first fight answers the click with a toast in place of the pop; in the other cases no
    // toast may appear, not even when the click comes too early.
    EXPECT_EQ(GetParam().firstFight, ToastLayer::m_instance != nullptr);
}

// The limit lies between 9.9 and 10.1 s on the playback's clock, which began well before round one
// at 4.6 s. A held fight stays closed to skipping even at 14.0 s.
INSTANTIATE_TEST_SUITE_P(Times, SkipButton,
                         ::testing::Values(SkipCase{"Early", 9.9, false, false, false},
                                           SkipCase{"Late", 10.1, false, false, true},
                                           SkipCase{"FirstFightToastsOnly", 10.1, false, true, false},
                                           SkipCase{"HeldTimerNeverPops", 14.0, true, false, false}),
                         [](const ::testing::TestParamInfo<SkipCase>& info) { return std::string(info.param.name); });

TEST_F(FightPlayback, BackgroundTapsToggleTheSkipButton)
{
    FightScene* scene = push(threeAgainstTwo(2).build());
    // One frame brings the pushed scene on screen, so the first check sees the button as the
    // player first would.
    frame();
    EXPECT_FALSE(scene->getSkipButton()->isVisible());
    scene->onTouchBackground(nullptr);
    EXPECT_TRUE(scene->getSkipButton()->isVisible());
    scene->onTouchBackground(nullptr);
    EXPECT_FALSE(scene->getSkipButton()->isVisible());
}

// Gives null both for a missing image and for a node that is not a sprite, so a caller comparing
// textures must first know that the one it expects exists.
CCTexture2D* shownTexture(CCNode* image)
{
    CCSprite* sprite = dynamic_cast<CCSprite*>(image);
    return sprite ? sprite->getTexture() : nullptr;
}

// The button's pictures are the game's own, found under the resource folder; its active look
// comes once, not again each frame.
TEST_F(FightPlayback, TheSkipButtonWearsItsPicturesAndTakesItsActiveLookOnce)
{
    CCTextureCache* cache = CCTextureCache::sharedTextureCache();
    BattleBuilder builder = threeAgainstTwo(2);
    for (int i = 0; i < 20; ++i)
    {
        builder.emptyEvent(0, 0);
    }
    FightScene* scene = push(builder.round().build());
    CCMenuItemImage* item = scene->getSkipButton()->getItem();
    // The cache gives null for a key it does not hold, and two nulls would compare equal, so the
    // texture has to be there before the comparisons mean anything.
    ASSERT_NE(nullptr, cache->textureForKey("res/Gy127.png"));
    EXPECT_EQ(cache->textureForKey("res/Gy127.png"), shownTexture(item->getNormalImage()));
    EXPECT_EQ(cache->textureForKey("res/Gy127.png"), shownTexture(item->getSelectedImage()));

    // Just past the ten seconds after which a skip is accepted, when the button changes its
    // pictures.
    runUntil(10.1);
    ASSERT_NE(nullptr, cache->textureForKey("res/Gy124.png"));
    EXPECT_EQ(cache->textureForKey("res/Gy124.png"), shownTexture(item->getNormalImage()));
    EXPECT_EQ(cache->textureForKey("res/Gy128.png"), shownTexture(item->getSelectedImage()));

    // Dropping the cache entry turns a repeat into something visible: setting the active look
    // again in one of the next 24 or so frames would load the picture and bring the key back.
    cache->removeTextureForKey("res/Gy124.png");
    runUntil(10.5);
    EXPECT_EQ(nullptr, cache->textureForKey("res/Gy124.png"));
}

TEST_F(FightPlayback, DeadSoldierShowsTheStampAndNoPassives)
{
    BattleBuilder builder;
    // A life of 0 makes the soldier dead from the start, and the round holds no attack, so the
    // single stamp cannot come from a blow.
    builder.rank(2).attacker(0, 1, 0, {1001}).defender(1, 8007, 3000).round();
    push(builder.build());
    runUntil(4.0);
    const std::vector<Step> stamps = trace.of(FightTrace::kStamp);
    ASSERT_EQ(1u, stamps.size());
    EXPECT_EQ(0, stamps[0].position);
}

TEST_F(FightPlayback, RowLookupFollowsTheSideIndexNotThePosition)
{
    BattleBuilder builder;
    // Positions are listed out of order on purpose: 2 comes first and takes row 0, 0 comes second
    // and takes row 1.
    builder.rank(2).attacker(2, 1, 3000).attacker(0, 2, 3000).defender(1, 8007, 3000).round();
    FightScene* scene = push(builder.build());
    // Position 2 is the first own soldier: row 0, though position / 2 is 1.
    EXPECT_EQ(scene->getRows()[0], scene->getRowLayerByPosition(2));
    EXPECT_EQ(scene->getRows()[1], scene->getRowLayerByPosition(0));
    // Nobody stands at 5, 7 or 9, and the lookups answer with null, type 0 and an empty name
    // instead of failing.
    EXPECT_EQ(nullptr, scene->getRowLayerByPosition(5));
    EXPECT_EQ(2, scene->getHeroTypeByPosition(0));
    EXPECT_EQ(0, scene->getHeroTypeByPosition(7));
    EXPECT_EQ("NPC_heshang.png", FightScene::getHeroBodyNameByType(8007));
    EXPECT_EQ("", scene->getHeroHeadNameByPosition(9));
    // On screen, so the shutdown of the fixture takes it down with the rest.
    runUntil(0.1);
}

struct OddReport
{
    const char* name;
    int from;
    int skill;
    int target;
};

class OddReports : public FightPlayback, public ::testing::WithParamInterface<OddReport>
{
};

// Adds a soldier and an attack with values a normal report would not hold; the playback must still
// reach its pop. In the unknown skill case the soldier is a second one at position 0, which the
// base battle already fills.
TEST_P(OddReports, PlayToTheEnd)
{
    BattleBuilder builder = threeAgainstTwo(2);
    builder.attacker(GetParam().from, 1, 3000).round().attack(GetParam().from, GetParam().skill, GetParam().target, 100, 50);
    FightScene* scene = push(builder.build());
    // Holds even in the cases where the report does name a soldier at 40 or -3: such positions get
    // no tile to look up.
    EXPECT_EQ(nullptr, scene->getTileByPosition(40));
    EXPECT_EQ(nullptr, scene->getTileByPosition(-3));
    runUntil(25.0);
    EXPECT_TRUE(popped());
}

INSTANTIATE_TEST_SUITE_P(Peer, OddReports,
                         ::testing::Values(OddReport{"RowBeyondTheField", 40, 0, 41},
                                           OddReport{"NegativePosition", -3, 0, -3},
                                           OddReport{"UnknownSkill", 0, 987654, 1}),
                         [](const ::testing::TestParamInfo<OddReport>& info) { return std::string(info.param.name); });

TEST_F(FightPlayback, BattleMusicPlaysWhileShownWhenMusicIsOn)
{
    // The fixture's SetUp turns music off, so it has to be turned on after that and before the
    // push.
    DataContainer::getInstance()->setIsMusicBg(true);
    push(threeAgainstTwo(2).build());
    runUntil(20.0);
    std::vector<int> music;
    for (const Step& step : trace.of(FightTrace::kMusic))
    {
        music.push_back(step.position);
    }
    // The step's position tells start from stop: one 1 and then one 0. The 20 s run past the pop
    // at about 11.4 s, so the stop is in the trace.
    EXPECT_EQ((std::vector<int>{1, 0}), music);
}

TEST_F(FightPlayback, NoMusicWhenMusicIsOff)
{
    push(threeAgainstTwo(2).build());
    runUntil(20.0);
    // Shows that the fight did play to its end; an empty music trace would otherwise also fit a
    // playback that never started.
    EXPECT_TRUE(popped());
    EXPECT_TRUE(trace.of(FightTrace::kMusic).empty());
}

} // namespace
