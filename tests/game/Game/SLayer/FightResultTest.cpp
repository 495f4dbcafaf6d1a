// The fight result panel over the sample layouts and design tables: what each grade shows,
// the gains it applies to the records, the hero rows, the replay and the close.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "CCDirector.h"
#include "Common/Helper.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UILabelAtlas.h"
#include "Game/Layer/rewards/RewardPanelFixture.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/EventProbe.h"
#include "Game/SLayer/FightResult.h"
#include "Game/SLayer/GuideLayer.h"
#include "Game/Scene/campaign/CampaignHooks.h"
#include "Game/Fight/FightScene.h"
#include "Game/Scene/SceneMgr.h"
#include "LogCapture.h"
#include "SceneShellFixture.h"
#include "draw_nodes/CCDrawNode.h"
#include "game.pb.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "network/DataContainer.h"
#include "network/GameEvent.h"
#include "touch_dispatcher/CCTouch.h"
#include "xml/XmlSkillBook.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// Tests count the children at this order to see whether the panel is still up, so nothing else in
// the scene should use it.
constexpr int kZOrder = 20;
// Chapter 0 holds stages 2 to 6; the player has cleared stage 2, so stage 3 is the next.
constexpr int kChapter = 0;
constexpr int kCleared = 2;
constexpr int kNextStage = 3;
// Picks the row that lordExp() reads, and with it the hero cap, which is three times the player's
// level: 6 here.
constexpr int kPlayerLevel = 2;
constexpr int kHeroType = 3;

class FightResultTest : public RewardPanelFixture
{
protected:
    void SetUp() override
    {
        RewardPanelFixture::SetUp();
        PlayerRecord::GetSingletonPtr()->setTaskType(kCleared);
        // Starting from 0 lets a test compare the coins afterwards directly with the silver
        // gained.
        PlayerRecord::GetSingletonPtr()->setCoinNum(0);
    }

    void TearDown() override
    {
        // The container and the hooks outlive a test, so star records, queued events and a
        // replaced hook would otherwise leak into the next one.
        DataContainer::getInstance()->clearTaskAll();
        DataContainer::getInstance()->clearTest();
        CampaignHooks::reset();
        RewardPanelFixture::TearDown();
    }

    // Puts the outcome where the panel reads it, so it has to be called before show().
    static void fought(int grade, int stage)
    {
        DataContainer* state = DataContainer::getInstance();
        state->setResutlData(grade, 0);
        state->setPassMaxLv(kChapter);
        state->setPassLv(stage);
    }

    FightResult* show(bool campaign = true)
    {
        // Each panel credits its fight to the player: every one is shown to a player at the
        // same level, with no experience into it, so a fight that raised the level before
        // changes nothing the next one reads.
        PlayerRecord::GetSingletonPtr()->setLevel(kPlayerLevel);
        PlayerRecord::GetSingletonPtr()->setExperienceNum(0);
        FightResult* panel = new FightResult();
        // True stands for a campaign fight. False stands for an arena fight, which gives no silver
        // and takes the heroes' experience from the skill book. The panel is told before it joins
        // the scene.
        panel->addHero(campaign);
        CCDirector::sharedDirector()->getRunningScene()->addChild(panel, kZOrder);
        frame();
        return panel;
    }

    static const subLevel& stageRow(int stage)
    {
        // Chapters count from 0 in the container but from 1 in the table, hence the + 1. The
        // chapter's stages start at id 2, so stage 2 is index 0 and stage 3 is index 1; at()
        // throws for a stage the chapter lacks.
        return CDataManager::Instance()->GetLevel(kChapter + 1)->stages.at(static_cast<size_t>(stage - 2));
    }

    static int lordExp() { return CDataManager::Instance()->GetLordExp(kPlayerLevel)->exp; }

    static bool shown(FightResult* panel, const char* name) { return panel->getWidgetByName(name)->isVisible(); }

    static std::string labelOf(FightResult* panel, const char* name)
    {
        return static_cast<UILabel*>(panel->getWidgetByName(name))->getStringValue();
    }

    static std::string picture(FightResult* panel, const char* name)
    {
        return static_cast<UIImageView*>(panel->getWidgetByName(name))->getTextureName();
    }

    static std::string rowText(UIWidget* row, const char* name)
    {
        // A figure in a row may be an atlas label or a plain one, so the atlas is tried first. Any
        // other name passed in must belong to a UILabel, since the last cast does not check.
        UIWidget* widget = row->getChildByName(name);
        if (UILabelAtlas* atlas = dynamic_cast<UILabelAtlas*>(widget))
        {
            return atlas->getStringValue();
        }
        return static_cast<UILabel*>(widget)->getStringValue();
    }

    static int starsShown(FightResult* panel)
    {
        int count = 0;
        for (const char* star : FightResult::kStarWidgets)
        {
            count += shown(panel, star) ? 1 : 0;
        }
        return count;
    }

    // The least experience from which the gain reaches the level. A hero at level 1 with it
    // has a level-up pending, so the gain takes it two levels up.
    static int expReachingLevelWith(int star, int gain, int level)
    {
        // Counting up from 0 makes the first hit the least. A result of -1 means that no value
        // below a million reaches the level, and the caller has to check for it.
        for (int exp = 0; exp < 1000000; ++exp)
        {
            if (Helper::getHeroLevelByExp(exp + gain, star) >= level)
            {
                return exp;
            }
        }
        return -1;
    }
};

// One grade with what the panel must show for it. The title is compared with the end of the
// texture's path, and titleWidget names the image that carries it.
struct GradeCase
{
    int grade;
    const char* title;
    const char* titleWidget;
    int stars;
    // For grades other than 0 this is 4 less the size of the grade: 3 gives 1, 1 and -1 both give
    // 3, and -3 gives 1. Grade 0 shows 0.
    int rounds;
    bool silver;
};

TEST_F(FightResultTest, EachGradeShowsItsTitleStarsRoundsAndSilver)
{
    // Grade 0 has no loss title of its own: the layout's stays.
    const GradeCase cases[] = {{3, "res/PVE14.png", "image_title", 3, 1, true},
                               {2, "res/PVE15.png", "image_title", 2, 2, true},
                               {1, "res/PVE16.png", "image_title", 1, 3, true},
                               {0, "/res/PVE13.png", "loseTitel", 0, 0, false},
                               {-1, "res/PVE12.png", "loseTitel", 0, 3, false},
                               {-2, "res/PVE13.png", "loseTitel", 0, 2, false},
                               {-3, "res/PVE11.png", "loseTitel", 0, 1, false}};
    for (const GradeCase& row : cases)
    {
        SCOPED_TRACE(row.grade);
        fought(row.grade, kCleared);
        FightResult* panel = show();
        const bool won = row.grade > 0;
        EXPECT_EQ(won, shown(panel, "image_title"));
        EXPECT_EQ(!won, shown(panel, "loseTitel"));
        EXPECT_EQ(!won, shown(panel, "loseHead"));
        const std::string title = picture(panel, row.titleWidget);
        // Compares only as many characters as the expected path has: for a title of 30 characters
        // and an expected 13, it reads from index 17. Taking the smaller size keeps the
        // subtraction from wrapping below zero, which would make substr throw.
        EXPECT_EQ(row.title, title.substr(title.size() - std::min(title.size(), std::string(row.title).size())));
        EXPECT_EQ(row.stars, starsShown(panel));
        EXPECT_EQ(std::to_string(row.rounds), labelOf(panel, "Label_huihe"));
        const int silver = row.silver ? stageRow(kCleared).coin : 0;
        EXPECT_EQ(std::to_string(silver), labelOf(panel, "Label_Money"));
        EXPECT_EQ(std::to_string(lordExp()), labelOf(panel, "Label_jing")) << "a lost fight still grants experience";
        // Stage 2 is already cleared and has no record of fewer than three stars, so even grade 3
        // triples nothing and the plain figures above hold.
        EXPECT_FALSE(shown(panel, "_sanxin"));
        // Takes the panel away so that each grade starts with no earlier panel in the scene.
        panel->removeFromParentAndCleanup(true);
    }
}

TEST_F(FightResultTest, ALossRaisesItsHeadTwentyPoints)
{
    fought(1, kCleared);
    // A win leaves the head where it belongs, which gives the height to measure from. The loss is
    // read from a second, new panel.
    const float won = show()->getWidgetByName("loseHead")->getPosition().y;
    fought(-2, kCleared);
    EXPECT_FLOAT_EQ(won + 20.0f, show()->getWidgetByName("loseHead")->getPosition().y);
}

TEST_F(FightResultTest, AGradeNoFightGivesIsALossWithoutStars)
{
    testkit::LogCapture log;
    fought(7, kCleared);
    FightResult* panel = show();
    // The grades in use run from -3 to 3. The panel keeps 7 as 0, so it shows no stars and no
    // silver, like grade 0.
    EXPECT_EQ(0, panel->grade());
    EXPECT_EQ(0, starsShown(panel));
    EXPECT_TRUE(shown(panel, "loseTitel"));
    EXPECT_EQ("0", labelOf(panel, "Label_Money"));
    EXPECT_TRUE(log.contains("Engine2d: FightResult: grade 7 is not a fight's; shown as a loss"));
}

TEST_F(FightResultTest, ThreeStarsOnTheNextStageTripleEveryGain)
{
    // Level 1 is well below the cap of 6, so the hero's row can show a gain.
    addHero(kHeroType, 1);
    fought(3, kNextStage);
    FightResult* panel = show();
    EXPECT_TRUE(shown(panel, "_sanxin"));
    EXPECT_EQ(3 * stageRow(kNextStage).coin, panel->silver());
    // The factor covers all three gains, silver, hero experience and player experience, and the
    // row below shows the tripled figure, not the table's.
    EXPECT_EQ(3 * stageRow(kNextStage).exp, panel->heroExp());
    EXPECT_EQ(3 * lordExp(), panel->playerExp());
    EXPECT_EQ(std::to_string(3 * stageRow(kNextStage).exp), rowText(panel->rows().at(0), "Label_exp"));
    EXPECT_EQ(3 * stageRow(kNextStage).coin, PlayerRecord::GetSingletonPtr()->getCoinNum()) << "the silver is kept";
}

TEST_F(FightResultTest, ThreeStarsTripleOnAStageStillWithoutThemButNotOnOneAlreadyThreeStarred)
{
    // Records two stars for a stage that is already cleared, so a three-star win still improves on
    // it.
    DataContainer::getInstance()->addTask(kCleared, 2);
    fought(3, kCleared);
    EXPECT_TRUE(show()->tripled()) << "the stage had two stars";
    // With its record gone, the cleared stage counts as already three-starred, and the same win
    // gives the plain amount.
    DataContainer::getInstance()->clearTaskAll();
    fought(3, kCleared);
    FightResult* panel = show();
    EXPECT_FALSE(panel->tripled());
    EXPECT_FALSE(shown(panel, "_sanxin"));
    EXPECT_EQ(stageRow(kCleared).coin, panel->silver());
}

TEST_F(FightResultTest, AnArenaFightGivesNoSilverAndTheSkillBookExperience)
{
    addHero(kHeroType, 1);
    fought(2, kCleared);
    FightResult* panel = show(false);
    EXPECT_EQ(0, panel->silver());
    // The heroes' gain is looked up by the player's level here, not by the stage, while the
    // player's own gain stays that of a campaign fight.
    EXPECT_EQ(XmlSkillBook::getInstance()->getExpByLevel(kPlayerLevel), panel->heroExp());
    EXPECT_EQ(lordExp(), panel->playerExp());
}

// The header's gain is the player's and each row's the hero's: two figures that differ, so
// the words before them must differ too, or the player reads one figure as the other.
TEST_F(FightResultTest, ThePlayersExperienceAndEachHerosAreWordedApart)
{
    addHero(kHeroType, 1);
    fought(2, kCleared);
    FightResult* panel = show(false);
    ASSERT_NE(panel->playerExp(), panel->heroExp()) << "the figures this test tells apart";
    std::string header = labelOf(panel, "Label_add");
    // The header reads as words, then " +", then the figure. Cutting at " +" leaves the words
    // alone to compare with those of the row.
    header = header.substr(0, header.find(" +"));
    EXPECT_NE(rowText(panel->rows().at(0), "exp_word"), header);
}

TEST_F(FightResultTest, AHeroAtTheCapOrALostFightGainsNothing)
{
    // Three times the player's level is the cap, so at level 6 a won fight must leave the hero's
    // experience as it was.
    addHero(kHeroType, 3 * kPlayerLevel);
    Hero* capped = PlayerRecord::GetSingletonPtr()->GetHero(0);
    const int exp = capped->GetExp();
    fought(2, kCleared);
    EXPECT_EQ("0", rowText(show()->rows().at(0), "Label_exp"));
    EXPECT_EQ(exp, capped->GetExp());
    // Back at level 1 the cap no longer applies, so the zero below can only come from the lost
    // fight.
    capped->SetLevel(1);
    fought(-1, kCleared);
    FightResult* lost = show();
    EXPECT_EQ("0", rowText(lost->rows().at(0), "Label_exp"));
    EXPECT_EQ(exp, capped->GetExp());
}

TEST_F(FightResultTest, AHeroGainingTwoLevelsShowsBothAndGainsThirtyPotential)
{
    addHero(kHeroType, 1);
    Hero* hero = PlayerRecord::GetSingletonPtr()->GetHero(0);
    // Grade 1 is never tripled, so the hero gains exactly the stage's exp.
    const int gain = stageRow(kCleared).exp;
    const int start = expReachingLevelWith(hero->GetStar(), gain, 3);
    ASSERT_GE(start, 0);
    hero->SetExp(start);
    // Read before show(), because showing the panel changes the hero's record itself and not just
    // the labels.
    const int potential = hero->GetPotential();
    fought(1, kCleared);
    UIWidget* row = show()->rows().at(0);
    EXPECT_EQ("1", rowText(row, "qian_label7"));
    EXPECT_EQ("3", rowText(row, "hou_label7"));
    EXPECT_TRUE(row->getChildByName("hou_label7")->isVisible());
    EXPECT_TRUE(row->getChildByName("ImageJian7")->isVisible());
    EXPECT_EQ(3, hero->GetLevel());
    // The 30 points are for the whole climb from level 1 to 3.
    EXPECT_EQ(potential + 30, hero->GetPotential());
}

TEST_F(FightResultTest, NoLevelGainedHidesTheNewLevelAndTheArrow)
{
    // Level 5 is still under the cap of 6, so the hero may gain, but the stage's experience does
    // not carry it to a new level.
    addHero(kHeroType, 5);
    fought(1, kCleared);
    UIWidget* row = show()->rows().at(0);
    EXPECT_EQ("5", rowText(row, "qian_label7"));
    EXPECT_FALSE(row->getChildByName("hou_label7")->isVisible());
    EXPECT_FALSE(row->getChildByName("ImageJian7")->isVisible());
}

TEST_F(FightResultTest, EightHeroesStandInTwoColumnsOfFourRows)
{
    // The order matters: the frame checks below take the heroes at index 1 and index 5 for their
    // two and six stars.
    const int types[] = {1, 2, 3, 4, 5, 6, 12, 18};
    for (int type : types)
    {
        addHero(type, 1);
    }
    fought(1, kCleared);
    FightResult* panel = show();
    ASSERT_EQ(8u, panel->rows().size());
    const float xs[] = {10, 322};
    const float ys[] = {553, 414, 276, 140};
    for (size_t i = 0; i < 8; ++i)
    {
        SCOPED_TRACE(i);
        // Places fill row by row, two to a row. Index 5 has 5 % 2 = 1 and 5 / 2 = 2, so it stands
        // at x 322 and y 276.
        EXPECT_FLOAT_EQ(xs[i % 2], panel->rows()[i]->getPosition().x);
        EXPECT_FLOAT_EQ(ys[i / 2], panel->rows()[i]->getPosition().y);
        const Hero* hero = PlayerRecord::GetSingletonPtr()->GetHero(static_cast<unsigned int>(i));
        EXPECT_EQ(hero->GetHeroName(), rowText(panel->rows()[i], "heriName7"));
    }
    EXPECT_STREQ("res/S_wk7.png", static_cast<UIImageView*>(panel->rows()[1]->getChildByName("head_frame7"))
                                      ->getTextureName())
        << "the frame of a star-2 hero";
    EXPECT_STREQ("res/S_wk11.png", static_cast<UIImageView*>(panel->rows()[5]->getChildByName("head_frame7"))
                                       ->getTextureName())
        << "the frame of a star-6 hero";
    CCPoint past;
    // Places run from 0 to 7; for an index past them rowPosition answers false.
    EXPECT_FALSE(FightResult::rowPosition(8, past)) << "no ninth row";
}

TEST_F(FightResultTest, ReplayPushesTheKeptBattleAndComesBackToThePanel)
{
    game::BattleReport report;
    // The single round, together with the rank of -2 stored below, lets the test recognise this
    // very report in the replayed fight.
    report.add_rounds();
    DataContainer::getInstance()->setBattleReport(new game::BattleReport(report), -2);
    // Enters the scene through the scene manager, so that PopState has a state to come back to
    // after the replay.
    SceneMgr::getInstance()->changeSceneToscene(SS_ChuangGuan, PlaceholderScene::create(SS_ChuangGuan), false);
    frame();
    fought(-2, kCleared);
    FightResult* panel = show();
    // Taken after the scene change and before the tap, so it is the scene that holds the panel.
    CCScene* before = CCDirector::sharedDirector()->getRunningScene();
    tapWidget(panel->getWidgetByName(FightResult::kReplayButton));
    frame();
    FightScene* fight = dynamic_cast<FightScene*>(CCDirector::sharedDirector()->getRunningScene());
    ASSERT_NE(nullptr, fight);
    EXPECT_EQ(1, fight->getReport().rounds_size());
    EXPECT_EQ(-2, fight->getRank());
    SceneMgr::getInstance()->PopState(true);
    frame();
    // The same scene object must run again with its panel still in it, which holds only if the
    // replay was pushed on top and did not replace the scene.
    EXPECT_EQ(before, CCDirector::sharedDirector()->getRunningScene());
    EXPECT_EQ(1, childrenAtZ(kZOrder)) << "the panel waits under the replay";
}

TEST_F(FightResultTest, ClosingLeavesAndPushesTheNextQueuedEvent)
{
    // Both events are queued, and closing must push only the one added first.
    DataContainer::getInstance()->addTest(GameEvent::kShowStageStory);
    DataContainer::getInstance()->addTest(GameEvent::kShowFightRewards);
    EventProbe story(GameEvent::kShowStageStory);
    EventProbe rewards(GameEvent::kShowFightRewards);
    fought(1, kCleared);
    // Built through the campaign's hook and not by show(), so this also proves that the hook makes
    // this kind of panel.
    FightResult* panel = dynamic_cast<FightResult*>(CampaignHooks::makeFightResult());
    ASSERT_NE(nullptr, panel) << "the campaign's result is this panel";
    CCDirector::sharedDirector()->getRunningScene()->addChild(panel, kZOrder);
    frame();
    tapWidget(panel->getWidgetByName(FightResult::kCloseButton));
    frame();
    EXPECT_EQ(0, childrenAtZ(kZOrder));
    EXPECT_EQ(1, story.count);
    EXPECT_EQ(0, rewards.count) << "one event a close";
}

TEST_F(FightResultTest, ItTakesEveryTouch)
{
    fought(1, kCleared);
    FightResult* panel = show();
    CCTouch beside;
    beside.setTouchInfo(0, 5.0f, 5.0f);
    // Answering true claims the touch, so a tap in the corner of the screen neither reaches what
    // lies below nor closes the panel.
    EXPECT_TRUE(panel->ccTouchBegan(&beside, nullptr));
    EXPECT_EQ(1, childrenAtZ(kZOrder));
}

// Gives the guide only if it exists, reports itself showing and has a parent; otherwise null, so
// callers can test the pointer alone.
GuideLayer* shownGuide()
{
    GuideLayer* guide = GuideLayer::m_instance;
    return guide && guide->isShowing() && guide->getParent() ? guide : nullptr;
}

// A new player's first fight: the guide pointed at the fight button (step 2). The result
// points it at its close button, and closing moves it on to the market.
TEST_F(FightResultTest, TheFirstFightsResultMovesTheGuideOnThroughItsCloseButton)
{
    PlayerRecord::GetSingletonPtr()->setNewbie(0);
    // Has to be set before show(), as it is the panel's opening that moves the step from 2 to 3.
    // Closing then moves it to 4.
    GuideLayer::m_current_index = 2;
    fought(1, kCleared);
    FightResult* panel = show();
    EXPECT_EQ(3, GuideLayer::m_current_index);
    ASSERT_NE(nullptr, shownGuide());
    const CCPoint hole = shownGuide()->getHole()->getPosition();
    EXPECT_TRUE(panel->getWidgetByName(FightResult::kCloseButton)->hitTest(hole)) << "the guide points past the button";
    // The tap goes to the hole in the guide, not to the button's own position, so it closes the
    // panel only if the two line up.
    tap(hole);
    frame();
    EXPECT_EQ(0, childrenAtZ(kZOrder));
    EXPECT_EQ(4, GuideLayer::m_current_index) << "closing ends the step on the close button";
    EXPECT_NE(nullptr, shownGuide()) << "and shows the next one";
}

// Follows one guide step through the panel: the index before it opens, while it is up and after it
// closes. When shown equals closed, the step has nothing to do with the panel, as with 20.
struct GuideCase
{
    int before;
    int shown;
    int closed;
};

TEST_F(FightResultTest, ItMovesTheGuidesOtherFightSteps)
{
    // Steps 13, 32 and 37 point at its close button in later guided fights and end on closing.
    const GuideCase cases[] = {{32, 32, 33}, {37, 37, 38}, {13, 13, 14}, {20, 20, 20}};
    for (const GuideCase& row : cases)
    {
        SCOPED_TRACE(row.before);
        // The guide is shared by all the cases, so the one left by the previous pass is closed
        // before a new step is set.
        GuideLayer::getInstance()->forceClose();
        GuideLayer::m_current_index = row.before;
        fought(1, kCleared);
        FightResult* panel = show();
        EXPECT_EQ(row.shown, GuideLayer::m_current_index);
        // Step 20 does not point at this panel, so no guide is asked for there.
        if (row.shown != row.closed)
        {
            ASSERT_NE(nullptr, shownGuide());
            EXPECT_TRUE(panel->getWidgetByName(FightResult::kCloseButton)->hitTest(shownGuide()->getHole()->getPosition()))
                << "the guide points past the button";
        }
        // Calls the handler directly instead of tapping. The step has already moved on when it
        // returns, before the next frame runs.
        panel->onTouchClose(nullptr);
        EXPECT_EQ(row.closed, GuideLayer::m_current_index);
        frame();
    }
}

} // namespace
