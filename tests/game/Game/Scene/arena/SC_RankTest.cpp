// The arena scene and its challenge dialog over the sample layouts, without a server: the
// countdown's click on the last second of the hour and the challenge prop's use.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "CCDirector.h"
#include "Common/Helper.h"
#include "Common/LocalClock.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Layer/rewards/RewardPanelFixture.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/Consumable.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Scene/arena/BuyRankcount.h"
#include "Game/Scene/arena/ExchangeItem.h"
#include "Game/Scene/arena/RankLadder.h"
#include "Game/Scene/arena/SC_Rank.h"
#include "Game/Scene/SceneMgr.h"
#include "Game/Scene/SceneState.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// Compared whole with the entries of the recorded audio calls, so it has to match the recorder's
// wording to the letter.
const char kClick[] = "play effect res/music/testButton.mp3";

std::tm localTime(int hour, int minute, int second)
{
    std::tm time{};
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    return time;
}

// Puts a placeholder scene on stage for each test, because the dialogs are added to the running
// scene, and gives the clock back afterwards. Tests that need a fixed time install their own
// source.
class SC_RankTest : public RewardPanelFixture
{
protected:
    void SetUp() override
    {
        RewardPanelFixture::SetUp();
        SceneMgr::getInstance()->changeSceneToscene(SS_Wujiang, PlaceholderScene::create(SS_Wujiang), false);
        // The change of scene needs frames to take effect; before that the running scene is not
        // yet the placeholder.
        frames(3);
    }

    void TearDown() override
    {
        // The clock source is static and outlives the test, so a fixed time left installed would
        // reach whichever test runs next.
        LocalClock::setSource(nullptr);
        RewardPanelFixture::TearDown();
    }

    // Counts over the whole recording since the fixture started, so a test compares the figure
    // before and after a step.
    long clicks() const { return std::count(audio.calls.begin(), audio.calls.end(), std::string(kClick)); }
};

TEST_F(SC_RankTest, TheCountdownClicksOnceOnTheLastSecondOfTheHour)
{
    SC_Rank* arena = SC_Rank::create();
    ASSERT_NE(nullptr, arena);
    struct Case
    {
        int minute;
        int second;
        const char* shown;
        long clicks;
    };
    for (const Case& c : {Case{0, 0, "00:59:59", 0}, Case{59, 58, "00:00:01", 0}, Case{59, 59, "00:00:00", 1}})
    {
        // The case is captured by value: the source stays installed after the loop variable is
        // gone, and the arena's timer may still ask for the time.
        LocalClock::setSource([c] { return localTime(10, c.minute, c.second); });
        const long before = clicks();
        // Called directly, so the test does not wait for the timer to tick. Each call may click at
        // most once: 59:58 stays silent and 59:59 adds exactly one.
        arena->setUITime();
        EXPECT_EQ(std::string(c.shown), arena->timeLabel()->getStringValue());
        EXPECT_EQ(c.clicks, clicks() - before) << c.shown;
    }
    EXPECT_TRUE(arena->timerRuns());
    // The arena was never added to a parent, so no removal would clean it up; its timer is still
    // running at this point.
    arena->cleanup();
}

TEST_F(SC_RankTest, UsingTheLastChallengePropRemovesItAndClosesTheDialog)
{
    // With a single prop held, the use has to remove the whole record, not leave one with a count
    // of zero, which is why the lookup below expects null.
    addProp(BuyRankcount::kChallengeProp, 1);
    BuyRankcount* dialog = BuyRankcount::create();
    ASSERT_NE(nullptr, dialog);
    CCDirector::sharedDirector()->getRunningScene()->addChild(dialog);
    EXPECT_EQ(std::string("1"), dialog->countLabel()->getStringValue());
    EXPECT_TRUE(dialog->useButton()->isBright());
    dialog->onBtnUseClick(nullptr);
    EXPECT_EQ(nullptr, PlayerRecord::GetSingletonPtr()->getConsumableByType(BuyRankcount::kChallengeProp));
    EXPECT_EQ(nullptr, dialog->getParent()) << "the dialog stays after a use";

    addProp(BuyRankcount::kChallengeProp, 3);
    // The first dialog has closed itself, so a second is made. It reads the new stack of three
    // and, after one use, the record stays with two.
    BuyRankcount* again = BuyRankcount::create();
    CCDirector::sharedDirector()->getRunningScene()->addChild(again);
    again->onBtnUseClick(nullptr);
    ASSERT_NE(nullptr, PlayerRecord::GetSingletonPtr()->getConsumableByType(BuyRankcount::kChallengeProp));
    EXPECT_EQ(2, PlayerRecord::GetSingletonPtr()->getConsumableByType(BuyRankcount::kChallengeProp)->getCount());
}

// The arena's exchange row promises, and the crusade's summary counts, the refining prop by
// name: the name the prop shows when it arrives.
TEST_F(SC_RankTest, TheExchangeRowAndTheCrusadeNameThePropTheyGive)
{
    const std::string name = CDataManager::Instance()->GetNameByID(ExchangeItem::kRefiningProp);
    // Needed for the search below: an empty name is found in every text, and the check would pass
    // without proving anything.
    ASSERT_FALSE(name.empty());
    for (const char* key : {"A541", "A543", "D148"})
    {
        const std::string text = Helper::textOf(key);
        // The texts spell the prop's name out, so renaming the prop in the data means changing
        // these three texts as well.
        EXPECT_NE(std::string::npos, text.find(name)) << key << " " << text;
    }
}

// One tap on 积分兑换 spends the whole score: its row says what one prop costs, so the player
// knows before tapping what the score buys.
TEST_F(SC_RankTest, TheScoreExchangeRowSaysWhatOnePropCosts)
{
    const std::string name = CDataManager::Instance()->GetNameByID(ExchangeItem::kRefiningProp);
    const std::string text = Helper::textOf("A543");
    // The price is built from the constant the exchange works with, so changing the constant
    // without the text, or the text alone, fails here.
    EXPECT_NE(std::string::npos, text.find(std::to_string(RankLadder::kScorePerExchange) + "积分")) << text;
    EXPECT_NE(std::string::npos, text.find("1个" + name)) << text;
}

} // namespace
