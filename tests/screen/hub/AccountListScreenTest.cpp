// The stand-in's accounts the README lists, each logged in at the login screen as a player
// would and followed with taps to the screen its row names.
#include <ostream>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "GUI/CCScrollView/CCScrollView.h"
#include "Common/StorePlatform.h"
#include "GUI/CCEditBox/CCEditBox.h"
#include "Game/SLayer/FightResult.h"
#include "Game/Scene/SceneMgr.h"
#include "Game/Scene/campaign/SC_ChuangGuan.h"
#include "Game/Scene/login/RegisterLayer.h"
#include "Game/Scene/login/SC_Login.h"
#include "Game/Scene/role/SC_CreateRole.h"
#include "RoadSigns.h"
#include "ScreenHarness.h"
#include "StoreEvents.h"
#include "menu_nodes/CCMenuItemSprite.h"
#include "network/Client.h"

using namespace engine2d;

namespace {

// The tab bar and the hub's buttons take taps half a second after they came up.
const int kSettleFrames = 40;
// One move of a dragging finger, in points: slow enough that the list stops where it is left.
const float kDragStep = 12.0f;
// Enough for a stored battle to play to its end.
const screentest::Limits kWholeFight{6000, 120.0};
const int kNoScene = -1;

// One thing the player does: taps a widget (once it takes a tap) or a campaign stage's
// fight button, then waits for a scene or a widget.
struct Step
{
    const char* tap = nullptr;
    int stage = 0;
    int scene = kNoScene;
    const char* shows = nullptr;
    bool wholeFight = false;
};

Step tapThenScene(const char* widget, int scene)
{
    Step step;
    step.tap = widget;
    step.scene = scene;
    return step;
}

Step tapThenWidget(const char* widget, const char* shows)
{
    Step step;
    step.tap = widget;
    step.shows = shows;
    return step;
}

Step fightThen(int stage, const char* shows)
{
    Step step;
    step.stage = stage;
    step.shows = shows;
    return step;
}

Step awaitScene(int scene, bool wholeFight = false)
{
    Step step;
    step.scene = scene;
    step.wholeFight = wholeFight;
    return step;
}

// The announcements a returning player meets on entering the hub, closed.
Step closeAnnouncements()
{
    return tapThenWidget("btn_close", nullptr);
}

struct AccountCase
{
    const char* name;
    // An e-mail account, or the store platform's token when there is no password.
    const char* account;
    const char* password;
    int firstScene;
    // The role creation's part the first scene opens on (intro movie, story); -1 for none.
    int roleLayer;
    std::vector<Step> steps;
    // Whether the new-player guide ends up on the screen.
    bool guide;
};

class AccountListScreenTest : public screentest::ScreenTest, public ::testing::WithParamInterface<AccountCase>
{
protected:
    RegisterLayer* loginLayer()
    {
        SC_Login* scene = dynamic_cast<SC_Login*>(CCDirector::sharedDirector()->getRunningScene());
        return scene ? scene->getLoginLayer() : nullptr;
    }

    void enterLogin()
    {
        ASSERT_TRUE(launchToLoginScreen(&m_store));
    }

    void typeIntoBox(RegisterLayer::Box box, const std::string& text)
    {
        const CCRect rect = screentest::screenRectOf(loginLayer()->getEditBox(box));
        tapAt(CCPoint(rect.getMidX(), rect.getMidY()));
        step();
        ASSERT_TRUE(type(text));
        step();
    }

    // The account button, the address and the password, the login button: the account
    // screen closes once the account is verified.
    void verifyEmailAccount(const char* email, const char* password)
    {
        ASSERT_TRUE(tap("btn_registerAccount"));
        step();
        ASSERT_TRUE(loginLayer()->getScreen(RegisterLayer::kAccountLoginScreen)->isVisible());
        typeIntoBox(RegisterLayer::kLoginEmail, email);
        typeIntoBox(RegisterLayer::kLoginPassword, password);
        ASSERT_TRUE(tap("bnt_denglu"));
        ASSERT_TRUE(waitUntil([this] { return loginLayer()->getScreen(RegisterLayer::kMainScreen)->isVisible(); },
                              "the login screen after the verification"));
    }

    // A stage below the list's view is dragged up into it, slowly, as a player reaches for it.
    void bringIntoView(SC_ChuangGuan* campaign, int stage)
    {
        const CCRect view = campaign->getScrollView()->getViewRect();
        const CCRect button = screentest::screenRectOf(campaign->getFightButton(stage));
        const float rise = view.getMinY() + button.size.height - button.getMinY();
        if (rise <= 0)
        {
            return;
        }
        CCPoint finger(view.getMidX(), view.getMidY());
        fingerDown(finger);
        for (float moved = 0; moved < rise; moved += kDragStep)
        {
            step();
            finger.y += kDragStep;
            fingerMove(finger);
        }
        step();
        fingerUp(finger);
        step(kSettleFrames);
    }

    void tapFight(int stage)
    {
        SC_ChuangGuan* campaign = dynamic_cast<SC_ChuangGuan*>(CCDirector::sharedDirector()->getRunningScene());
        ASSERT_NE(nullptr, campaign) << "no campaign on the screen";
        ASSERT_TRUE(waitUntil([&] { return campaign->getFightButton(stage) != nullptr; }, "the stage's row"));
        bringIntoView(campaign, stage);
        const CCRect rect = screentest::screenRectOf(campaign->getFightButton(stage));
        const CCPoint centre(rect.getMidX(), rect.getMidY());
        ASSERT_TRUE(campaign->getScrollView()->getViewRect().containsPoint(centre))
            << "stage " << stage << "'s fight button lies outside the list's view";
        tapAt(centre);
    }

    void take(const Step& action)
    {
        if (action.tap)
        {
            const std::string name = action.tap;
            ASSERT_TRUE(waitUntil([&] { return static_cast<bool>(tap(name)); }, "a tap taken by " + name));
        }
        if (action.stage)
        {
            tapFight(action.stage);
        }
        if (action.scene != kNoScene)
        {
            ASSERT_TRUE(waitForScene(action.scene, action.wholeFight ? kWholeFight : screentest::Limits()));
        }
        if (action.shows)
        {
            ASSERT_TRUE(waitFor(action.shows));
        }
        step(kSettleFrames);
    }

    StoreEvents m_store;
};

TEST_P(AccountListScreenTest, StartButtonAndTapsReachTheListedScreen)
{
    const AccountCase& account = GetParam();
    if (account.password)
    {
        setSetting(RegisterLayer::kAccountPathSetting, RegisterLayer::kEmailAccountPath);
    }
    else
    {
        setSetting(StorePlatform::kLoginTokenSetting, account.account);
    }
    enterLogin();
    if (account.password)
    {
        verifyEmailAccount(account.account, account.password);
    }
    ASSERT_TRUE(tap("btn_enterGame"));
    ASSERT_TRUE(waitForScene(account.firstScene));
    if (account.roleLayer >= 0)
    {
        SC_CreateRole* creation = dynamic_cast<SC_CreateRole*>(CCDirector::sharedDirector()->getRunningScene());
        ASSERT_NE(nullptr, creation);
        EXPECT_EQ(account.roleLayer, creation->getLayerType());
    }
    step(kSettleFrames);
    for (size_t i = 0; i < account.steps.size(); ++i)
    {
        SCOPED_TRACE("step " + std::to_string(i));
        take(account.steps[i]);
    }
    if (account.guide)
    {
        // The story's last talk may come first: the player reads on.
        EXPECT_TRUE(waitUntil(
            [this] {
                if (screentest::talkAwaitingTap())
                {
                    readOn();
                }
                return screentest::shownGuide() != nullptr;
            },
            "the new-player guide"));
    }
    else
    {
        EXPECT_EQ(nullptr, screentest::shownGuide());
    }
    readableScreenshot(writable().pathOf(std::string("account_") + account.name + ".png"));
}

const int kIntroMovie = 2;
const int kIntroStory = 3;
// Each of the three awards of today, picked in turn, before the cards close.
const std::vector<Step> kThreeAwards = {tapThenWidget("select0", nullptr), tapThenWidget("select4", nullptr),
                                        tapThenWidget("select8", "CloseButton"), tapThenScene("CloseButton", SS_Main)};
const std::vector<Step> kOneAward = {tapThenWidget("select4", "CloseButton"), tapThenScene("CloseButton", SS_Main)};

std::vector<Step> joined(std::vector<Step> first, const std::vector<Step>& then)
{
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

INSTANTIATE_TEST_SUITE_P(
    Readme, AccountListScreenTest,
    ::testing::Values(
        AccountCase{"NoPlayerYet", "pptoken0001", nullptr, SS_CreateRole, kIntroMovie, {}, false},
        AccountCase{"NewPlayer", "pptoken0100", nullptr, SS_CreateRole, kIntroMovie, {}, false},
        AccountCase{"InTheStory", "pptoken0101", nullptr, SS_CreateRole, kIntroStory, {}, false},
        AccountCase{"InTheGuide", "pptoken0200", nullptr, SS_Main, -1, {}, true},
        AccountCase{"InTheGuideWithAwards", "pptoken0203", nullptr, SS_DailyReward, -1, kThreeAwards, true},
        AccountCase{"Returning", "pptoken1500", nullptr, SS_Main, -1,
                    {closeAnnouncements(), tapThenScene("bt_chuangguan", SS_ChuangGuan)}, false},
        AccountCase{"Veteran", "veteran@example.com", "hero123", SS_DailyReward, -1,
                    joined(kOneAward, {closeAnnouncements()}), false},
        AccountCase{"Newbie", "newbie@example.com", "newbie123", SS_Main, -1, {}, true},
        AccountCase{"Daily", "daily@example.com", "daily123", SS_DailyReward, -1,
                    joined(kThreeAwards, {closeAnnouncements()}), false},
        AccountCase{"Campaign", "campaign@example.com", "campaign123", SS_Main, -1,
                    {closeAnnouncements(), tapThenScene("btn_chuangguan", SS_ChuangGuan), fightThen(2, nullptr),
                     awaitScene(SS_Fight), awaitScene(SS_ChuangGuan, true)},
                    false},
        AccountCase{"Stamina", "stamina@example.com", "stamina123", SS_Main, -1,
                    {closeAnnouncements(), tapThenScene("btn_chuangguan", SS_ChuangGuan), fightThen(5, "shurBtn")},
                    false},
        AccountCase{"Rewards", "rewards@example.com", "rewards123", SS_Main, -1,
                    {closeAnnouncements(), tapThenScene("btn_chuangguan", SS_ChuangGuan), fightThen(5, nullptr),
                     awaitScene(SS_Fight), awaitScene(SS_ChuangGuan, true),
                     // The fight raises the player's level: the level reached shows before the rewards.
                     tapThenWidget(FightResult::kCloseButton, "txt_hero_num"), tapThenWidget("btn_close", "ButtonClose")},
                    false},
        AccountCase{"Postman", "postman@example.com", "postman123", SS_Main, -1,
                    {closeAnnouncements(), tapThenScene("btn_xiaoxi", SS_XiaoXi), tapThenScene("bt_mainPage", SS_Main),
                     tapThenScene("btn_enchou", SS_EnChou)},
                    false},
        AccountCase{"Team", "team@example.com", "team123", SS_Main, -1,
                    {closeAnnouncements(), tapThenScene("bt_buzheng", SS_ZhenRong), tapThenScene("btn_buzhen", SS_LineUp)},
                    false},
        AccountCase{"Heroes", "heroes@example.com", "heroes123", SS_Main, -1,
                    {closeAnnouncements(), tapThenScene("bt_wujiang", SS_Wujiang)}, false},
        AccountCase{"Equip", "equip@example.com", "equip123", SS_Main, -1,
                    {closeAnnouncements(), tapThenScene("bt_zhuangbei", SS_Zhuangbei)}, false},
        AccountCase{"Chat", "chat@example.com", "chat123", SS_Main, -1,
                    {closeAnnouncements(), tapThenScene("btn_liaotian", SS_Chat)}, false}),
    [](const ::testing::TestParamInfo<AccountCase>& info) { return std::string(info.param.name); });

} // namespace
