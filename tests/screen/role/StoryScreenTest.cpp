// The opening story as the player sees it, and a new player's whole way from the login
// through the movie, the name, the story with its two fights and the hero choice to the hub.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "Common/MoviePlayerController.h"
#include "Common/Recharge.h"
#include "Common/StorePlatform.h"
#include "Common/StorePlatformDelegate.h"
#include "Common/StringManager.h"
#include "Editor/GUI/UITextField.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/ToastLayer.h"
#include "Game/Scene/role/CreateNameLayer.h"
#include "Game/Scene/role/SC_CreateRole.h"
#include "Game/Scene/SceneMgr.h"
#include "Game/Scene/role/SelectRoleLayer.h"
#include "Game/Scene/role/StoryLayer.h"
#include "Game/Scene/role/TalkLayer.h"
#include "ReadableScreen.h"
#include "ScreenHarness.h"
#include "StoreEvents.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "network/Client.h"
#include "network/GameEvent.h"
#include "network/MessageCenter.h"
#include "support/user_default/CCUserDefault.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// What the sample intro movie, a text file, shows on its title card.
const char kMovieCard[] = "乱世三国\n序章 · 黄巾之乱";

const char kServerVersion[] = "1.0.1";
// A store-platform player of the stand-in world at newbie step 0.
const char kNewPlayerToken[] = "pptoken0100";
const char kChosenName[] = "Ann";
const int kChosenHero = 28;
const char kVeteran[] = "veteran@example.com";
const char kVeteranPassword[] = "hero123";

class StoryScreenTest : public screentest::ScreenTest
{
protected:
    // The story alone on a scene of its own, at a step.
    void showStep(int step)
    {
        ASSERT_EQ(1, StringManager::GetSingletonPtr()->Read("res/CH_string.res"));
        // The talks' speakers take their pictures from the design data.
        CDataManager::Create();
        CCScene* scene = CCScene::create();
        show(scene);
        StoryLayer* story = StoryLayer::getInstance();
        scene->addChild(story);
        story->setStoryProgress(step);
    }

    SC_CreateRole* roleCreation() { return dynamic_cast<SC_CreateRole*>(CCDirector::sharedDirector()->getRunningScene()); }

    int fightsSeen() { return static_cast<int>(std::count(scenes().begin(), scenes().end(), SS_Fight)); }

    StoreEvents m_store;
};

TEST_F(StoryScreenTest, ButterflyStepIsNotFlat)
{
    showStep(1);
    step(150);
    EXPECT_TRUE(readableScreenshot("story_butterflies.png").isNotUniform());
}

TEST_F(StoryScreenTest, PictureStepIsNotFlat)
{
    showStep(2);
    step(30);
    EXPECT_TRUE(readableScreenshot("story_picture.png").isNotUniform());
}

TEST_F(StoryScreenTest, NewPlayerGoesFromTheMovieThroughTheStoryToTheHub)
{
    const screentest::Limits longStory{40000, 240.0};
    setSetting(MoviePlayerController::kDurationSetting, "0.5");
    setSetting(StorePlatform::kLoginTokenSetting, kNewPlayerToken);
    ASSERT_TRUE(launchToLoginScreen(&m_store));
    ASSERT_TRUE(tap("btn_enterGame"));

    // The movie's title card, then the name.
    ASSERT_TRUE(waitForScene(SS_CreateRole));
    ASSERT_EQ(SC_CreateRole::kCreateName, roleCreation()->getLayerType());
    const auto cardShown = [] {
        CCNode* overAll = CCDirector::sharedDirector()->getNotificationNode();
        const std::vector<std::string> texts = overAll ? screentest::shownTexts(overAll) : std::vector<std::string>();
        return std::find(texts.begin(), texts.end(), kMovieCard) != texts.end();
    };
    ASSERT_TRUE(waitUntil(cardShown, "the movie's title card"));
    ASSERT_TRUE(waitUntil([this] { return roleCreation()->getCurrentLayer()->getPosition().y == 0.0f; },
                          "the movie's end"));
    EXPECT_FALSE(cardShown());
    CreateNameLayer* name = dynamic_cast<CreateNameLayer*>(roleCreation()->getCurrentLayer());
    ASSERT_NE(nullptr, name);
    name->getNameField()->setText("");
    ASSERT_TRUE(tap("txt_name"));
    ASSERT_TRUE(type(kChosenName));
    ASSERT_TRUE(tap("btn_create"));

    // Steps 0 to 8: talks and both stored fights, then the hero choice.
    ASSERT_TRUE(waitUntil(
        [this] {
            readOn();
            return roleCreation() && roleCreation()->getLayerType() == SC_CreateRole::kSelectRole;
        },
        "the hero choice", longStory));
    EXPECT_EQ(2, fightsSeen());
    EXPECT_EQ(StoryLayer::kAfterHeroChoice, StoryLayer::m_index);
    ASSERT_TRUE(waitFor("img_gp"));
    // The player touches the hint away.
    ASSERT_NE(nullptr, ToastLayer::m_instance);
    tapAt(CCPoint(20.0f, 20.0f));
    step(2);
    ASSERT_EQ(nullptr, ToastLayer::m_instance);
    ASSERT_TRUE(tap("img_gp"));
    ASSERT_TRUE(waitUntil([] { return !SelectRoleLayer::is_animationing; }, "the card's arrival"));
    step(2);
    ASSERT_TRUE(tap("btn_ok"));

    // Steps 9 to 11, the hub, and the last talk over it.
    ASSERT_TRUE(waitUntil(
        [this] {
            readOn();
            return runningState() == SS_Main;
        },
        "the hub", longStory));
    ASSERT_TRUE(waitUntil(
        [this] {
            readOn();
            return StoryLayer::m_index == StoryLayer::kLastIntroStep + 2;
        },
        "the end of the last talk", longStory));
    EXPECT_EQ(nullptr, StoryLayer::m_instance);
    EXPECT_EQ(2, PlayerRecord::GetSingletonPtr()->getNewbie());
    // The shop's lists are asked for again once the story hands over to the hub.
    EXPECT_EQ(2u, requests("GET", "/packages").size());
    EXPECT_EQ(2u, requests("GET", "/stores").size());

    const std::vector<standin::ReceivedRequest> choices = requests("POST", "/users/init");
    ASSERT_EQ(1u, choices.size());
    EXPECT_NE(std::string::npos, choices[0].body.find("card_type=28"));
    bool found = false;
    const standin::PlayerWorld world = server().world();
    for (const standin::Player& player : world.players())
    {
        if (player.account() == kNewPlayerToken)
        {
            found = true;
            EXPECT_EQ(kChosenName, player.profile().name());
            ASSERT_EQ(1, player.cards_size());
            EXPECT_EQ(kChosenHero, player.cards(0).card_type());
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(StoryScreenTest, NewbieStepTwoInTheHubPlaysTheLastIntroTalk)
{
    CCUserDefault::sharedUserDefault()->setStringForKey("current_config_version", kServerVersion);
    server().setResource("/ver_config", kServerVersion);
    launch();
    ASSERT_TRUE(waitForScene(SS_Login));
    ASSERT_TRUE(logIn(kVeteran, kVeteranPassword));
    PlayerRecord::GetSingletonPtr()->setNewbie(2);
    SceneMgr::getInstance()->changeSceneTo(SS_Main, false);
    ASSERT_TRUE(waitForScene(SS_Main));
    step(2);
    ASSERT_NE(nullptr, StoryLayer::m_instance);
    EXPECT_EQ(CCDirector::sharedDirector()->getRunningScene(), StoryLayer::m_instance->getParent());
    EXPECT_EQ(StoryLayer::kLastIntroStep + 1, StoryLayer::m_index);
    ASSERT_NE(nullptr, StoryLayer::m_instance->getTalkLayer());
    EXPECT_EQ(StoryLayer::kLastIntroStep, StoryLayer::m_instance->getTalkLayer()->m_storyId);
    EXPECT_TRUE(readableScreenshot("story_over_hub.png").isNotUniform());

    // The talk's corner only carries its bobbing arrow: below the talk box, the window's
    // bottom-right corner shows the hub as it is, not a square of the talk's own.
    TalkLayer* talk = StoryLayer::m_instance->getTalkLayer();
    const screentest::ScreenFrame withTalk = screenshot("story_corner.png");
    talk->setVisible(false);
    const screentest::ScreenFrame withoutTalk = screenshot("story_corner_without_talk.png");
    talk->setVisible(true);
    constexpr int kCorner = 32;
    constexpr int kInset = 4;
    constexpr int kTolerance = 24;
    for (int x = kWidth - kCorner + kInset; x < kWidth - kInset; x += kInset)
    {
        for (int y = kInset; y < kCorner - kInset; y += kInset)
        {
            const testkit::RGBA shown = withTalk.pixel(x, y);
            const testkit::RGBA hub = withoutTalk.pixel(x, y);
            EXPECT_LE(std::max({std::abs(shown.r - hub.r), std::abs(shown.g - hub.g), std::abs(shown.b - hub.b)}),
                      kTolerance)
                << "the talk draws over the hub at (" << x << ", " << y << ")";
        }
    }
}

} // namespace
