// The main road of a new player, end to end, through the screen harness only: widgets are
// found by name and tapped through the real touch dispatcher, text goes in through the
// surface's text input, frames step on the fixed clock. Each walk leaves its timeline and
// screenshots under the build tree (road/<walk>/), so a failure shows where the road broke.
//
// The walks: a new player from the update through role creation, the opening story with
// its two stored battles and the hero choice to the hub, the campaign's first fight and
// back, then a second run of the program straight to the hub; the same road driven by
// the stand-in's faults (a login timing out, a login answered 9999, the program restarted
// between the hub and the fight with a push notification arriving during the fight, the
// stand-in stopped during the guide and back before the first fight); and a returning
// player past the guide.

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CCConfiguration.h"
#include "CCDirector.h"
#include "Common/MoviePlayerController.h"
#include "Common/StorePlatform.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UITextField.h"
#include "Common/AnimationHelper.h"
#include "Game/SLayer/FightResult.h"
#include "Game/SLayer/GuideLayer.h"
#include "Game/SLayer/MessageLayer.h"
#include "Game/SLayer/ToastLayer.h"
#include "Game/Layer/rewards/ChuangGuanGift.h"
#include "Game/Layer/rewards/ResultGuideLayer.h"
#include "Game/Layer/rewards/RewardLayouts.h"
#include "Game/Record/CDataManager.h"
#include "Common/Helper.h"
#include "PicturePixel.h"
#include "PngWriter.h"
#include "Game/Scene/login/RegisterLayer.h"
#include "Game/Scene/campaign/SC_ChuangGuan.h"
#include "Game/Scene/login/SC_Login.h"
#include "Game/Scene/hub/SC_Main.h"
#include "Game/Scene/role/SelectRoleLayer.h"
#include "Game/Scene/role/StoryLayer.h"
#include "Game/Scene/SceneState.h"
#include "RequestSignature.h"
#include "RoadRecord.h"
#include "RoadSigns.h"
#include "RootViewController.h"
#include "ScreenHarness.h"
#include "draw_nodes/CCDrawNode.h"
#include "menu_nodes/CCMenuItemSprite.h"
#include "support/user_default/CCUserDefault.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kRoadEmail[] = "road@example.com";
const char kRoadPassword[] = "roadPass7";
// What the account button shows of it: the first twelve bytes and "...".
const char kRoadEmailShown[] = "road@example...";
// A store-platform account the world holds without a player: the first login makes one.
const char kStoreToken[] = "pptoken0001";
const char kStorePassword[] = "580";
// A store-platform player of the stand-in's world past role creation, on the first stage.
const char kSettledToken[] = "pptoken0200";
// A returning store-platform player past the new-player guide.
const char kReturningToken[] = "pptoken1500";
// The stage after the returning player's furthest cleared one.
const int kReturningPlayersNextStage = 3;
const char kRetryButton[] = "btn_YES";
const char kAnnouncementsClose[] = "btn_close";
const char kUpdatedVersion[] = "1.0.1";
const char kUserCentreTitleKey[] = "A848";
const char kRegisteredKey[] = "A409";
const char kTransportFailureKey[] = "AA_9000";
const int kWrongLoginCode = 9010;
const char kWrongLoginKey[] = "AA_9010";
// What a server that no longer holds the login answers.
const char kSessionGoneKey[] = "AA_9991";
// The hero card the player takes, and the campaign's first stage with what it grants.
const char kChosenCard[] = "img_gp";
const int kChosenHero = 28;
const int kFirstStage = 2;
const int kFirstStageGift = 6001;
// The story with both stored battles, and a stored battle, played to their ends.
const screentest::Limits kWholeStory{6000, 400.0};
const screentest::Limits kWholeFight{3000, 200.0};
// The tab bar's buttons the road uses.
const char kHubTab[] = "bt_mainPage";
const char kCampaignTab[] = "bt_chuangguan";
const char kMarketTab[] = "Button_street";
const char kLineUpTab[] = "bt_buzheng";
// The draw the guide points at in the market, and the recruit result's way out.
const char kGuidedDraw[] = "btn_san";
const char kRecruitResultClose[] = "btn_close";
const char kWelfareTab[] = "Button_reward";
// The share of a colour the guide's dark cover (opacity 100 of 255) lets through.
const float kGuideCoverKeeps = 155.0f / 255.0f;
// The gold of the sample pictures' captions, such as the result's stars.
const resgen::Rgba kStarGold = {255, 210, 90, 255};
// The player board's name and stamina.
const char kBoardName[] = "name";
const char kBoardStamina[] = "text_ti";
// The notification type a push sends during the fight: a welfare reward is waiting.
const int kWelfareNotification = 5;
// Requests that go to the account server or the resource server, unsigned by design.
const std::vector<std::string> kNotGameServer = {
    "GET /servers", "GET /chats",   "POST /accounts",  "POST /accounts/change_password", "POST /accounts/verify",
    "GET /alerts",  "GET /notices", "POST /sessions", "GET /ver_config",               "GET /res_config.zip"};
// The game server's lists a login asks for, in order, and the push address after them.
const std::vector<std::string> kLoginRequests = {
    "POST /sessions", "GET /cards",    "GET /card_ghosts", "GET /equips",  "GET /skills",
    "GET /props",     "GET /fragments", "GET /packages",   "GET /stores",  "GET /renowns"};

std::string pathOf(const standin::ReceivedRequest& request)
{
    return request.method + " " + request.target.substr(0, request.target.find('?'));
}

class RoadTest : public screentest::ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        setSetting(MoviePlayerController::kDurationSetting, "0.5");
        const std::string walk = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        m_record.reset(new screentest::RoadRecord(std::string(ROAD_ARTEFACT_DIR) + "/" + walk));
        setSetting(StorePlatform::kLoginTokenSetting, kStoreToken);
    }

    void TearDown() override
    {
        if (HasFailure())
        {
            m_record->step(frames(), runningState(), "the road broke here");
            std::printf("road timeline: %s\n", m_record->timelinePath().c_str());
        }
        ScreenTest::TearDown();
    }

    void frameDrawn() override
    {
        if (scenes().size() != m_scenesSeen)
        {
            m_scenesSeen = scenes().size();
            m_record->scene(frames(), scenes().back());
        }
        m_record->serverLines(frames(), runningState(), server().log());
    }

    void note(const std::string& what) { m_record->step(frames(), runningState(), what); }

    // The message box pops in from a tenth of its size: the player reads it once it stands whole.
    ::testing::AssertionResult waitForWholeMessageBox()
    {
        return waitUntil(
            [this] {
                UIWidget* box = widget("background");
                return box != nullptr && box->getScale() == 1.0f;
            },
            "the message box at its full size");
    }

    // A screenshot of the step, kept with the record: a flat frame, a shown button that looks
    // like its surroundings or a text that shows a string-table key fails.
    screentest::ScreenFrame shoot(const std::string& name)
    {
        const std::string path = m_record->shotPath(name);
        const screentest::ScreenFrame frame = readableScreenshot(path);
        note("screenshot " + path.substr(path.rfind('/') + 1));
        return frame;
    }

    // The program starts, with the program's own receiver of the store platform's answers.
    void startProgram(bool restart = false)
    {
        note(restart ? "the program starts again" : "the program starts");
        if (restart)
        {
            relaunch();
        }
        else
        {
            launch();
        }
        StorePlatform::sharedPlatform()->setDelegate(&m_storeReceiver);
    }

    // --- what the player sees ---

    std::string labelText(const std::string& name)
    {
        UILabel* label = dynamic_cast<UILabel*>(widget(name));
        return label != nullptr ? label->getStringValue() : "<no label " + name + ">";
    }

    std::string buttonTitle(const std::string& name)
    {
        UIButton* button = dynamic_cast<UIButton*>(widget(name));
        return button != nullptr ? button->getTitleText() : "<no button " + name + ">";
    }

    ::testing::AssertionResult waitForText(const std::string& name, const std::string& text)
    {
        return waitUntil([&] { return labelText(name).find(text) != std::string::npos; },
                         "the text \"" + text + "\" in \"" + name + "\"");
    }

    // --- what the stand-in recorded ---

    std::vector<std::string> requestPaths()
    {
        std::vector<std::string> paths;
        for (const standin::ReceivedRequest& request : server().received())
        {
            paths.push_back(pathOf(request));
        }
        return paths;
    }

    ::testing::AssertionResult waitForServerLine(const std::string& fragment)
    {
        return waitUntil([&] { return server().log().contains(fragment); }, "the stand-in's \"" + fragment + "\"");
    }

    const standin::Player* playerOf(const standin::PlayerWorld& world, const std::string& account)
    {
        for (const standin::Player& player : world.players())
        {
            if (player.account() == account)
            {
                return &player;
            }
        }
        return nullptr;
    }

    // Every request to the game server after the first login carried the login's token and
    // a sign the stand-in took (the sign covers the beat), and the stand-in refused nothing.
    void expectSignedAndAccepted()
    {
        bool loggedIn = false;
        for (const standin::ReceivedRequest& request : server().received())
        {
            const std::string path = pathOf(request);
            const bool gameServer = std::find(kNotGameServer.begin(), kNotGameServer.end(), path) == kNotGameServer.end();
            if (loggedIn && gameServer)
            {
                EXPECT_EQ(1u, request.headers.count("sign")) << path << " went unsigned";
                EXPECT_EQ(1u, request.headers.count("token")) << path << " carried no token";
            }
            loggedIn = loggedIn || path == "POST /sessions";
        }
        for (const std::string& line : server().log().lines())
        {
            EXPECT_EQ(std::string::npos, line.find("refused")) << line;
        }
    }

    // The requests came in this order, others between them aside.
    void expectInOrder(const std::vector<std::string>& expected)
    {
        const std::vector<std::string> paths = requestPaths();
        auto from = paths.begin();
        for (const std::string& path : expected)
        {
            from = std::find(from, paths.end(), path);
            ASSERT_NE(paths.end(), from) << path << " is missing or out of order";
            ++from;
        }
    }

    // --- the steps of the road ---

    // From the first frame: the update scene checks the version, downloads the stand-in's
    // package and hands over to the login screen.
    void updateResources()
    {
        ASSERT_TRUE(waitForScene(SS_UpdateResource));
        shoot("update");
        ASSERT_TRUE(waitForScene(SS_Login));
        note("resources updated");
        EXPECT_TRUE(server().log().contains("GET /ver_config -> "));
        EXPECT_TRUE(server().log().contains("GET /res_config.zip -> "));
        EXPECT_EQ(kUpdatedVersion, CCUserDefault::sharedUserDefault()->getStringForKey("current_config_version"));
    }

    // The login screen with the server list: the last server is selected.
    void loginScreen()
    {
        ASSERT_TRUE(waitFor("btn_enterGame"));
        ASSERT_TRUE(waitUntil([this] { return buttonTitle("bnt_SelectZone") == "示例服"; }, "the selected server"));
        step(30);
        shoot("login");
        note("login screen with server \"Stand-in\"");
    }

    RegisterLayer* loginLayer()
    {
        SC_Login* scene = dynamic_cast<SC_Login*>(CCDirector::sharedDirector()->getRunningScene());
        return scene != nullptr ? scene->getLoginLayer() : nullptr;
    }

    // The layer places an edit box at its placeholder's position on the board, in the
    // screen's space: a tap there gives it the keyboard.
    ::testing::AssertionResult typeInto(const std::string& placeholder, const std::string& text)
    {
        UIWidget* holder = widget(placeholder);
        UIWidget* board = widget("btn_background");
        if (holder == nullptr || board == nullptr)
        {
            return ::testing::AssertionFailure() << "no visible placeholder \"" << placeholder << "\" on its board";
        }
        tapAt(holder->getPosition() + board->getPosition());
        step();
        return type(text);
    }

    void registerAccount()
    {
        ASSERT_NE(nullptr, loginLayer());
        // The main screen offers no way to the e-mail account screens in this configuration
        // (its account button opens the store platform's user centre): the walk opens the
        // creation screen itself and does everything else as the player would.
        loginLayer()->showScreen(RegisterLayer::kAccountCreationScreen);
        note("the account creation screen is opened by the test");
        ASSERT_TRUE(waitFor("btn_register"));
        ASSERT_TRUE(typeInto("btn_account", kRoadEmail));
        ASSERT_TRUE(typeInto("InputPassWord", kRoadPassword));
        ASSERT_TRUE(typeInto("ConfirmPassWord", kRoadPassword));
        shoot("account_creation");
        ASSERT_TRUE(tap("btn_register"));
        ASSERT_TRUE(waitForServerLine("POST /accounts -> 102"));
        ASSERT_TRUE(waitForText("info", text(kRegisteredKey)));
        shoot("registered");
        ASSERT_TRUE(tap("btn_confirm"));
        note("account registered");
        EXPECT_EQ(kRoadEmailShown, buttonTitle("btn_registerAccount"));
        EXPECT_EQ(kRoadEmail, CCUserDefault::sharedUserDefault()->getStringForKey("account"));
        bool created = false;
        const standin::PlayerWorld world = server().world();
        for (const standin::Account& account : world.accounts())
        {
            created = created || (account.email() == kRoadEmail &&
                                  account.password_md5() == standin::RequestSignature::md5Hex(kRoadPassword));
        }
        EXPECT_TRUE(created) << "the stand-in holds no account " << kRoadEmail;
    }

    // The start button: the store platform's login answers with its token, the game server
    // opens a session, and a new player goes on to role creation.
    void logInAsNewPlayer()
    {
        ASSERT_TRUE(tap("btn_enterGame"));
        note("start tapped");
        ASSERT_TRUE(waitForScene(SS_CreateRole));
        ASSERT_TRUE(waitForServerLine("GET /users/websocket -> 121"));
        ASSERT_TRUE(waitForServerLine("GET /renowns -> 206"));
        // The intro movie first; the name entry comes down onto the screen when it ends.
        ASSERT_TRUE(waitUntil(
            [this] {
                UIWidget* create = widget("btn_create");
                return create != nullptr && create->getRenderer()->convertToWorldSpace(CCPointZero).y < kHeight;
            },
            "the name entry after the movie"));
        step(10);
        shoot("role_creation");
        note("role creation reached");
    }

    // The last login asked for the player's lists in order, and the stand-in holds one new
    // player for the store account, with no hero yet.
    void expectNewPlayerLogin()
    {
        const std::vector<std::string> paths = requestPaths();
        const auto last = std::find(paths.rbegin(), paths.rend(), std::string("POST /sessions"));
        ASSERT_NE(paths.rend(), last) << "no login was sent";
        std::vector<std::string> login;
        for (auto path = last.base() - 1; path != paths.end(); ++path)
        {
            if (std::find(kLoginRequests.begin(), kLoginRequests.end(), *path) != kLoginRequests.end())
            {
                login.push_back(*path);
            }
        }
        EXPECT_EQ(kLoginRequests, login);
        for (const standin::ReceivedRequest& request : server().received())
        {
            if (pathOf(request) == "POST /sessions")
            {
                EXPECT_EQ(kStoreToken, formValue(request.body, "email"));
                EXPECT_EQ(kStorePassword, formValue(request.body, "password"));
            }
        }
        const standin::PlayerWorld world = server().world();
        const standin::Player* player = playerOf(world, kStoreToken);
        ASSERT_NE(nullptr, player) << "the login made no player";
        EXPECT_EQ(0, player->profile().newbie_step());
        EXPECT_EQ(0, player->cards_size());
        int players = 0;
        for (const standin::Player& each : world.players())
        {
            players += each.account() == kStoreToken ? 1 : 0;
        }
        EXPECT_EQ(1, players);
    }

    // The name entry suggests a name; the player takes it.
    void createRole()
    {
        UITextField* field = dynamic_cast<UITextField*>(widget("txt_name"));
        ASSERT_NE(nullptr, field) << "no name field";
        m_roleName = field->getStringValue();
        ASSERT_FALSE(m_roleName.empty()) << "no name suggested";
        ASSERT_TRUE(tap("btn_create"));
        note("the suggested name \"" + m_roleName + "\" taken");
    }

    // Reading the talks until the next stored battle is on the screen.
    void watchStoredBattle(const std::string& name)
    {
        const size_t fightsBefore = fightsSeen();
        ASSERT_TRUE(waitUntil(
            [&] {
                readOn();
                return fightsSeen() > fightsBefore;
            },
            name, kWholeStory));
        step(90);
        shoot(name);
        ASSERT_TRUE(waitForScene(SS_CreateRole, kWholeFight)) << name << " did not hand back to the story";
        note(name + " played");
    }

    size_t fightsSeen() { return static_cast<size_t>(std::count(scenes().begin(), scenes().end(), SS_Fight)); }

    // The story from the name to the hero choice, with both stored battles.
    void watchStory()
    {
        step(60);
        shoot("story");
        watchStoredBattle("stored_battle_1");
        watchStoredBattle("stored_battle_2");
        ASSERT_TRUE(waitUntil(
            [&] {
                readOn();
                return widget(kChosenCard) != nullptr;
            },
            "the hero choice", kWholeStory));
        note("the story watched");
    }

    // The player touches the hint away, raises a card and confirms it.
    void chooseHero()
    {
        step(30);
        shoot("hero_choice");
        if (ToastLayer::m_instance != nullptr)
        {
            tapAt(CCPoint(20.0f, 20.0f));
            step(2);
        }
        ASSERT_EQ(nullptr, ToastLayer::m_instance) << "the hint stayed";
        ASSERT_TRUE(tap(kChosenCard));
        ASSERT_TRUE(waitUntil([] { return !SelectRoleLayer::is_animationing; }, "the card's arrival"));
        step(2);
        ASSERT_TRUE(tap("btn_ok"));
        note("hero chosen");
    }

    // The last steps of the story lead to the hub, where its last talk is read.
    void reachHubAfterTheStory()
    {
        ASSERT_TRUE(waitUntil(
            [&] {
                readOn();
                return runningState() == SS_Main;
            },
            "the hub", kWholeStory));
        ASSERT_TRUE(waitUntil(
            [&] {
                readOn();
                return StoryLayer::m_instance == nullptr;
            },
            "the end of the story's last talk", kWholeStory));
        step(30);
        shoot("hub");
        EXPECT_EQ(m_roleName, labelText(kBoardName)) << "the player board shows another name";
        note("hub reached");
    }

    // The world holds the player the road made: the name, the chosen hero.
    void expectRoleCreated()
    {
        const standin::PlayerWorld world = server().world();
        const standin::Player* player = playerOf(world, kStoreToken);
        ASSERT_NE(nullptr, player);
        EXPECT_EQ(m_roleName, player->profile().name());
        ASSERT_EQ(1, player->cards_size());
        EXPECT_EQ(kChosenHero, player->cards(0).card_type());
        EXPECT_EQ(1u, requests("POST", "/users/init").size());
    }


    // --- the new-player guide ---

    static bool onScreen(const CCPoint& point) { return point.x > 0 && point.x < kWidth && point.y > 0 && point.y < kHeight; }

    // The guide darkens the screen but for a hole over the control to tap; the player taps
    // the part of the control seen near the middle of the hole.
    ::testing::AssertionResult tapWhereTheGuidePoints(const std::string& widgetName)
    {
        UIWidget* control = widget(widgetName);
        if (control == nullptr)
        {
            return ::testing::AssertionFailure() << "no \"" << widgetName << "\" on the screen";
        }
        return tapWhereTheGuidePoints(screenRect(control), "\"" + widgetName + "\"");
    }

    ::testing::AssertionResult tapWhereTheGuidePoints(const CCRect& control, const std::string& what)
    {
        GuideLayer* guide = screentest::shownGuide();
        if (guide == nullptr)
        {
            return ::testing::AssertionFailure() << "no guide step shows the way to " << what;
        }
        const CCPoint hole = guide->getHole()->getPosition();
        CCPoint point;
        if (!screentest::pointSeenThroughHole(control, hole, point))
        {
            return ::testing::AssertionFailure() << "the guide points at (" << hole.x << ", " << hole.y << "), not at "
                                                 << what;
        }
        tapAt(point);
        note("tapped where the guide points: " + what);
        return ::testing::AssertionSuccess();
    }

    // The guide's first step darkens the whole hub; a tap anywhere brings the next one,
    // which points at the campaign's tab.
    void followTheGuideToTheCampaign()
    {
        ASSERT_TRUE(waitUntil([&] { return screentest::shownGuide() != nullptr; }, "the guide over the hub"));
        ASSERT_FALSE(onScreen(screentest::shownGuide()->getHole()->getPosition())) << "the guide's first step has a hole";
        step(30);
        shoot("guide");
        tapAt(CCPoint(kWidth / 2.0f, kHeight / 2.0f));
        step();
        ASSERT_TRUE(tapWhereTheGuidePoints(kCampaignTab));
        ASSERT_TRUE(waitForScene(SS_ChuangGuan));
        ASSERT_TRUE(waitUntil([&] { return campaign() && campaign()->getFightButton(kFirstStage) != nullptr; },
                              "the first stage's row"));
        step(30);
        shoot("campaign");
        note("campaign opened");
    }

    SC_ChuangGuan* campaign() { return dynamic_cast<SC_ChuangGuan*>(CCDirector::sharedDirector()->getRunningScene()); }

    // Where a guide shows, the tap goes through its hole over the control; else a plain tap.
    ::testing::AssertionResult tapWhereTheGuideLets(const std::string& widgetName)
    {
        return screentest::shownGuide() != nullptr ? tapWhereTheGuidePoints(widgetName) : tap(widgetName);
    }

    // Whether the guide's hole lies over the widget.
    bool guidePointsAt(const char* widgetName)
    {
        GuideLayer* guide = screentest::shownGuide();
        UIWidget* control = widget(widgetName);
        return guide != nullptr && control != nullptr && control->hitTest(guide->getHole()->getPosition());
    }

    // The campaign's reward panel, while it is on screen.
    ChuangGuanGift* stageGift()
    {
        SC_ChuangGuan* scene = campaign();
        CCArray* children = scene ? scene->getChildren() : nullptr;
        for (unsigned int i = 0; children && i < children->count(); ++i)
        {
            if (ChuangGuanGift* gift = dynamic_cast<ChuangGuanGift*>(static_cast<CCNode*>(children->objectAtIndex(i))))
            {
                return gift;
            }
        }
        return nullptr;
    }

    // The card's frame shows in the colour of the reward's star (dimmed by the guide's cover
    // while the guide shows), in the ring the reward's picture leaves free.
    ::testing::AssertionResult showsTheFrameOfItsStar(const screentest::ScreenFrame& frame, int giftType)
    {
        UIWidget* cardFrame = widget(RewardLayouts::kCardFrame);
        if (cardFrame == nullptr)
        {
            return ::testing::AssertionFailure() << "no card frame";
        }
        const char* name = Helper::getFrameNameByStar(CDataManager::Instance()->GetStartById(giftType));
        if (name == nullptr)
        {
            return ::testing::AssertionFailure() << "no frame for gift " << giftType << "'s star";
        }
        // On the ring the frame draws round the picture, halfway up its left side.
        const double kRingShare = 0.04;
        const testkit::RGBA colour = screentest::pictureColourAt(std::string("res/") + name, kRingShare, 0.5);
        const float kept = screentest::shownGuide() != nullptr ? kGuideCoverKeeps : 1.0f;
        const CCRect rect = screenRect(cardFrame);
        return frame.rectHasColour(static_cast<int>(rect.getMinX() + rect.size.width * kRingShare) - 1,
                                   static_cast<int>(rect.getMidY()) - 1, 3, 3,
                                   {static_cast<unsigned char>(colour.r * kept), static_cast<unsigned char>(colour.g * kept),
                                    static_cast<unsigned char>(colour.b * kept), 255},
                                   18);
    }

    // The result's first star: the gold of its picture in its middle, dimmed by the guide's cover while the
    // guide shows.
    ::testing::AssertionResult showsItsFirstStar(const screentest::ScreenFrame& frame)
    {
        UIWidget* star = widget(FightResult::kStarWidgets[0]);
        if (star == nullptr)
        {
            return ::testing::AssertionFailure() << "no first star";
        }
        const resgen::Rgba colour = kStarGold;
        const float kept = screentest::shownGuide() != nullptr ? kGuideCoverKeeps : 1.0f;
        const CCRect rect = screenRect(star);
        return frame.rectHasColour(static_cast<int>(rect.getMidX()) - 2, static_cast<int>(rect.getMidY()) - 2, 4, 4,
                                   {static_cast<unsigned char>(colour.r * kept), static_cast<unsigned char>(colour.g * kept),
                                    static_cast<unsigned char>(colour.b * kept), 255},
                                   18);
    }

    // The guide points at the first stage's fight button (a menu item in its row, not a
    // widget); the stored battle plays to its end, and the result panel's close button is
    // where the guide points next.
    void fightFirstStage(const std::function<void()>& duringFight = nullptr)
    {
        ASSERT_NO_FATAL_FAILURE(tapFirstStageFight());
        ASSERT_NO_FATAL_FAILURE(watchFirstStageFight(duringFight));
    }

    void tapFirstStageFight()
    {
        CCMenuItemSprite* button = campaign()->getFightButton(kFirstStage);
        ASSERT_TRUE(button->isEnabled()) << "the first stage cannot be fought";
        ASSERT_TRUE(waitUntil([&] { return screentest::shownGuide() != nullptr; }, "the guide over the campaign"));
        ASSERT_TRUE(tapWhereTheGuidePoints(screentest::screenRectOf(button), "the first stage's fight button"));
    }

    void watchFirstStageFight(const std::function<void()>& duringFight)
    {
        ASSERT_TRUE(waitForScene(SS_Fight));
        step(90);
        shoot("campaign_fight");
        if (duringFight)
        {
            duringFight();
        }
        ASSERT_TRUE(waitForScene(SS_ChuangGuan, kWholeFight)) << "the fight did not end";
        ASSERT_TRUE(waitFor(FightResult::kCloseButton));
        step(10);
        const screentest::ScreenFrame result = shoot("fight_result");
        EXPECT_TRUE(result.isNotUniform());
        EXPECT_TRUE(showsItsFirstStar(result));
        ASSERT_TRUE(tapWhereTheGuidePoints(FightResult::kCloseButton));
        step(2);
        note("result closed");
    }

    // What the fight changed in the world: one stage cleared, its stamina spent, its gift granted.
    void expectStageCleared(const standin::Player& before)
    {
        // The board shows the stamina left.
        EXPECT_EQ(0u, labelText(kBoardStamina).find(std::to_string(before.profile().strength() - 1) + "/"))
            << labelText(kBoardStamina);
        ASSERT_EQ(1u, requests("POST", "/tasks").size());
        const standin::PlayerWorld world = server().world();
        const standin::Player* after = playerOf(world, before.account());
        ASSERT_NE(nullptr, after);
        EXPECT_EQ(kFirstStage, after->profile().task_type());
        EXPECT_EQ(before.profile().strength() - 1, after->profile().strength());
        EXPECT_EQ(propCount(before, kFirstStageGift) + 1, propCount(*after, kFirstStageGift));
    }

    static int propCount(const standin::Player& player, int propType)
    {
        int count = 0;
        for (const auto& prop : player.props())
        {
            count += prop.prop_type() == propType ? prop.num() : 0;
        }
        return count;
    }

    standin::Player playerNow(const std::string& account)
    {
        const standin::PlayerWorld world = server().world();
        const standin::Player* player = playerOf(world, account);
        return player != nullptr ? *player : standin::Player();
    }

    // The stage's reward follows the result: the card of its prop, and no list of presents
    // that would claim the chapter cleared and send the player to an empty page. A new player first sees the reward presented, and the guide, which
    // the result left pointing at the market's tab, waits hidden until the panel is closed;
    // then the tap on the market's tab reaches the tab and the guide goes on in the market. A
    // player the guide does not lead goes to the hub.
    void goOnFromTheStageReward()
    {
        ASSERT_TRUE(waitUntil([&] { return stageGift() != nullptr; }, "the stage's reward"));
        const bool presented = stageGift()->guideLayer() != nullptr;
        if (presented)
        {
            step(10);
            shoot("stage_reward_presented");
            EXPECT_EQ(nullptr, screentest::shownGuide()) << "the guide's step over the presentation";
            tapAt(CCPoint(320, 480));
            ASSERT_TRUE(waitUntil([&] { return stageGift()->guideLayer()->isFinished(); }, "the reward's presentation"));
        }
        ASSERT_TRUE(waitFor(RewardLayouts::kCardClose));
        step(40);
        const screentest::ScreenFrame card = shoot("stage_reward_card");
        EXPECT_TRUE(showsTheFrameOfItsStar(card, kFirstStageGift));
        EXPECT_EQ(nullptr, screentest::shownGuide()) << "the guide's step over the reward's card";
        ASSERT_TRUE(tapWhereTheGuideLets(RewardLayouts::kCardClose));
        step(2);
        EXPECT_EQ(nullptr, stageGift());
        EXPECT_EQ(nullptr, widget(RewardLayouts::kListClose));
        if (presented)
        {
            ASSERT_NE(nullptr, screentest::shownGuide()) << "the guide's step once the reward's panel is closed";
            ASSERT_TRUE(guidePointsAt(kMarketTab));
            ASSERT_NO_FATAL_FAILURE(drawInTheMarket());
            return;
        }
        // The tab bar takes taps half a second after it is attached to a scene again.
        step(40);
        ASSERT_TRUE(tap(kHubTab));
        ASSERT_TRUE(waitForScene(SS_Main));
        step(30);
        shoot("hub_again");
        note("back at the hub");
    }

    // In the market the guide points at a draw, which is free for a new player: the stand-in
    // draws and the recruit result shows, with the guide over its close button. Closed, the
    // guide points at the line-up's tab and lets nothing else through, so the player leaves
    // the market by the tab bar where it points.
    void drawInTheMarket()
    {
        const size_t drawsBefore = requests("POST", "/explorations").size();
        ASSERT_TRUE(tapWhereTheGuidePoints(kMarketTab));
        ASSERT_TRUE(waitForScene(SS_ShiJing));
        note("market entered");
        ASSERT_TRUE(waitUntil(
            [&] {
                UIWidget* draw = widget(kGuidedDraw);
                return draw != nullptr && draw->isTouchEnabled() && guidePointsAt(kGuidedDraw);
            },
            "the guide over a draw"));
        step(30);
        shoot("market");
        ASSERT_TRUE(tapWhereTheGuidePoints(kGuidedDraw));
        ASSERT_TRUE(waitUntil([&] { return guidePointsAt(kRecruitResultClose); }, "the recruit result", kWholeStory));
        step(30);
        shoot("recruit_result");
        EXPECT_EQ(drawsBefore + 1, requests("POST", "/explorations").size()) << "one draw";
        EXPECT_EQ("<missing>", formValue(requests("POST", "/explorations").back().body, "use_gold")) << "a free draw";
        ASSERT_TRUE(tapWhereTheGuidePoints(kRecruitResultClose));
        ASSERT_TRUE(waitUntil([&] { return guidePointsAt(kLineUpTab); }, "the guide over the line-up's tab"));
        step(40);
        shoot("market_after_the_draw");
        ASSERT_TRUE(tapWhereTheGuidePoints(kLineUpTab));
        ASSERT_TRUE(waitForScene(SS_ZhenRong));
        step(30);
        shoot("line_up");
        note("left the market by the tab bar");
    }

    bool hasHintMark(const std::string& name)
    {
        UIWidget* button = widget(name);
        return button != nullptr && button->getRenderer()->getChildByTag(AnimationHelper::kHintMarkTag) != nullptr;
    }

    // A later run: the login goes straight to the hub.
    void logInToTheHub()
    {
        const size_t scenesBefore = scenes().size();
        ASSERT_TRUE(tap("btn_enterGame"));
        note("start tapped");
        ASSERT_TRUE(waitForScene(SS_Main));
        // A player still in the guide hears the story's last talk over the hub again.
        ASSERT_TRUE(waitUntil(
            [&] {
                readOn();
                return StoryLayer::m_instance == nullptr;
            },
            "the hub without a talk", kWholeStory));
        step(30);
        shoot("hub_after_login");
        EXPECT_EQ(scenes().end(), std::find(scenes().begin() + scenesBefore, scenes().end(), SS_CreateRole))
            << "a known player passed through role creation";
        note("hub reached from the login");
    }

    // The stand-in stops at the hub, while the guide points at the campaign's tab: the
    // campaign's stage list fails, and the pop-up offers to ask again; the guide waits for
    // the fight button it points at. Asking while the stand-in is away fails again; once it
    // is back, asking brings the stages and the guide.
    void campaignWithTheStandInAway()
    {
        ASSERT_TRUE(waitUntil([&] { return screentest::shownGuide() != nullptr; }, "the guide over the hub"));
        server().stop();
        note("the stand-in stops");
        tapAt(CCPoint(kWidth / 2.0f, kHeight / 2.0f));
        step();
        ASSERT_TRUE(tapWhereTheGuidePoints(kCampaignTab));
        ASSERT_TRUE(waitForScene(SS_ChuangGuan));
        for (int attempt = 0; attempt < 2; ++attempt)
        {
            ASSERT_TRUE(waitUntil([] { return MessageLayer::m_instance != nullptr; }, "the offer to ask again"));
            ASSERT_TRUE(waitFor(kRetryButton));
            EXPECT_EQ(nullptr, campaign()->getFightButton(kFirstStage));
            EXPECT_EQ(nullptr, screentest::shownGuide()) << "the guide points at a fight button that is not there";
            ASSERT_TRUE(waitForWholeMessageBox());
            shoot("retry_offer");
            if (attempt == 0)
            {
                ASSERT_TRUE(tap(kRetryButton));
                note("asked again with the stand-in away");
                step();
            }
        }
        std::string error;
        ASSERT_TRUE(server().restart(error)) << error;
        note("the stand-in is back");
        ASSERT_TRUE(tap(kRetryButton));
        ASSERT_TRUE(waitUntil([&] { return campaign()->getFightButton(kFirstStage) != nullptr; },
                              "the first stage's row"));
        step(30);
        shoot("campaign");
        note("campaign opened");
    }

    // The stand-in goes away again as the guide's fight button is tapped: the pop-up over
    // the guide offers the fight again, and asking once it is back starts it.
    void fightWithTheStandInAway()
    {
        server().stop();
        note("the stand-in stops again");
        ASSERT_NO_FATAL_FAILURE(tapFirstStageFight());
        ASSERT_TRUE(waitFor(kRetryButton));
        EXPECT_NE(nullptr, screentest::shownGuide()) << "the fight's step went before the fight";
        ASSERT_TRUE(waitForWholeMessageBox());
        shoot("fight_retry_offer");
        std::string error;
        ASSERT_TRUE(server().restart(error)) << error;
        note("the stand-in is back");
        ASSERT_TRUE(tap(kRetryButton));
        ASSERT_NO_FATAL_FAILURE(watchFirstStageFight(nullptr));
    }

    // The message pop-up shows the text; its confirm button closes it.
    void closePopUp(const std::string& text)
    {
        ASSERT_TRUE(waitForText("txt_msg", text));
        ASSERT_TRUE(waitForWholeMessageBox());
        shoot("pop_up");
        ASSERT_TRUE(tap("btn_confirm"));
        ASSERT_TRUE(waitUntil([] { return MessageLayer::m_instance == nullptr; }, "the pop-up closed"));
        note("pop-up \"" + text + "\" closed");
    }

    std::unique_ptr<screentest::RoadRecord> m_record;
    RootViewController m_storeReceiver;
    std::string m_roleName;
    size_t m_scenesSeen = 0;
};

TEST_F(RoadTest, NewPlayerFromTheUpdateToTheFirstCampaignFightAndBack)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(updateResources());
    ASSERT_NO_FATAL_FAILURE(loginScreen());
    EXPECT_EQ(text(kUserCentreTitleKey), buttonTitle("btn_registerAccount"));
    ASSERT_NO_FATAL_FAILURE(registerAccount());
    ASSERT_NO_FATAL_FAILURE(logInAsNewPlayer());
    ASSERT_NO_FATAL_FAILURE(expectNewPlayerLogin());
    ASSERT_NO_FATAL_FAILURE(createRole());
    ASSERT_NO_FATAL_FAILURE(watchStory());
    ASSERT_NO_FATAL_FAILURE(chooseHero());
    ASSERT_NO_FATAL_FAILURE(reachHubAfterTheStory());
    ASSERT_NO_FATAL_FAILURE(expectRoleCreated());
    const standin::Player before = playerNow(kStoreToken);
    ASSERT_NO_FATAL_FAILURE(followTheGuideToTheCampaign());
    ASSERT_NO_FATAL_FAILURE(fightFirstStage());
    ASSERT_NO_FATAL_FAILURE(expectStageCleared(before));
    ASSERT_NO_FATAL_FAILURE(goOnFromTheStageReward());
    expectSignedAndAccepted();
    expectInOrder({"POST /accounts", "POST /sessions", "GET /users/websocket",
                   "POST /users/set_name", "POST /users/init", "GET /tasks", "POST /tasks"});

    // The second run of the program with the same account goes straight to the hub.
    ASSERT_NO_FATAL_FAILURE(startProgram(true));
    ASSERT_TRUE(waitForScene(SS_Login));
    ASSERT_NO_FATAL_FAILURE(loginScreen());
    ASSERT_NO_FATAL_FAILURE(logInToTheHub());
    EXPECT_EQ(m_roleName, playerNow(kStoreToken).profile().name());
    expectSignedAndAccepted();
}

TEST_F(RoadTest, RestartAfterTheLoginLogsTheStoredAccountInAgain)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(updateResources());
    ASSERT_NO_FATAL_FAILURE(loginScreen());
    ASSERT_NO_FATAL_FAILURE(registerAccount());
    ASSERT_NO_FATAL_FAILURE(logInAsNewPlayer());
    ASSERT_NO_FATAL_FAILURE(startProgram(true));
    ASSERT_TRUE(waitForScene(SS_Login));
    ASSERT_NO_FATAL_FAILURE(loginScreen());
    EXPECT_EQ(kRoadEmailShown, buttonTitle("btn_registerAccount"));
    ASSERT_NO_FATAL_FAILURE(logInAsNewPlayer());
    ASSERT_NO_FATAL_FAILURE(expectNewPlayerLogin());
    EXPECT_EQ(2u, requests("POST", "/sessions").size());
    expectSignedAndAccepted();
    // The stored version is current: the package is not fetched again.
    size_t downloads = 0;
    for (const std::string& line : server().log().lines())
    {
        downloads += line.find("GET /res_config.zip -> ") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(1u, downloads);
}

TEST_F(RoadTest, TimedOutLoginShowsTheNetworkErrorAndThePlayerRetries)
{
    // Requests give up after a second of silence; the stand-in holds the first login until
    // the pop-up is up.
    const std::string settings = writable().pathOf("http.plist");
    std::ofstream(settings) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                               "<key>engine2d.http.read_timeout</key><integer>1</integer></dict></plist>\n";
    ASSERT_TRUE(CCConfiguration::sharedConfiguration()->loadConfigFile(settings.c_str()));
    standin::Fault stall;
    std::string route;
    ASSERT_TRUE(standin::FaultPlan::parse("POST /sessions=stall:30000x1", route, stall));
    server().faults().set(route, stall);
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(updateResources());
    ASSERT_NO_FATAL_FAILURE(loginScreen());
    ASSERT_TRUE(tap("btn_enterGame"));
    note("start tapped; the stand-in holds the login");
    ASSERT_TRUE(waitForText("txt_msg", text(kTransportFailureKey)));
    // The held login is answered late; the player's retry opens the session that counts.
    server().faults().releaseStalls();
    ASSERT_TRUE(waitForServerLine("POST /sessions -> 104"));
    ASSERT_NO_FATAL_FAILURE(closePopUp(text(kTransportFailureKey)));
    EXPECT_EQ(SS_Login, runningState());
    ASSERT_NO_FATAL_FAILURE(logInAsNewPlayer());
    EXPECT_EQ(2u, requests("POST", "/sessions").size());
    expectSignedAndAccepted();
}

TEST_F(RoadTest, ServerErrorShowsItsMessageAndThePlayerRetries)
{
    standin::Fault refusal;
    std::string route;
    ASSERT_TRUE(standin::FaultPlan::parse("POST /sessions=error:" + std::to_string(kWrongLoginCode) + "x1", route,
                                          refusal));
    server().faults().set(route, refusal);
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(updateResources());
    ASSERT_NO_FATAL_FAILURE(loginScreen());
    ASSERT_TRUE(tap("btn_enterGame"));
    note("start tapped; the stand-in answers 9999");
    ASSERT_NO_FATAL_FAILURE(closePopUp(text(kWrongLoginKey)));
    EXPECT_EQ(SS_Login, runningState());
    const standin::PlayerWorld refused = server().world();
    EXPECT_EQ(nullptr, playerOf(refused, kStoreToken)) << "a refused login made a player";
    ASSERT_NO_FATAL_FAILURE(logInAsNewPlayer());
    ASSERT_NO_FATAL_FAILURE(expectNewPlayerLogin());
    EXPECT_EQ(2u, requests("POST", "/sessions").size());
}

TEST_F(RoadTest, RestartBetweenTheHubAndTheFightLosesNothingAndAPushDuringTheFightWaitsAtTheHub)
{
    setSetting(StorePlatform::kLoginTokenSetting, kSettledToken);
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(updateResources());
    ASSERT_NO_FATAL_FAILURE(loginScreen());
    ASSERT_NO_FATAL_FAILURE(logInToTheHub());
    const standin::Player before = playerNow(kSettledToken);
    ASSERT_FALSE(before.profile().id().empty());

    ASSERT_NO_FATAL_FAILURE(startProgram(true));
    ASSERT_TRUE(waitForScene(SS_Login));
    ASSERT_NO_FATAL_FAILURE(loginScreen());
    ASSERT_NO_FATAL_FAILURE(logInToTheHub());
    EXPECT_EQ(before.SerializeAsString(), playerNow(kSettledToken).SerializeAsString()) << "the restart lost something";
    EXPECT_FALSE(hasHintMark(kWelfareTab)) << "a welfare hint before any push";

    ASSERT_NO_FATAL_FAILURE(followTheGuideToTheCampaign());
    ASSERT_NO_FATAL_FAILURE(fightFirstStage([&] {
        server().push().notify(before.profile().id(), {{kWelfareNotification, 0}});
        note("push: a welfare reward waits");
    }));
    ASSERT_NO_FATAL_FAILURE(expectStageCleared(before));
    ASSERT_NO_FATAL_FAILURE(goOnFromTheStageReward());
    EXPECT_TRUE(hasHintMark(kWelfareTab)) << "the push during the fight left no hint at the hub";
    expectSignedAndAccepted();
}

TEST_F(RoadTest, StandInAwayDuringTheGuideIsAskedAgainAndTheRoadGoesOnWhenItIsBack)
{
    setSetting(StorePlatform::kLoginTokenSetting, kSettledToken);
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(updateResources());
    ASSERT_NO_FATAL_FAILURE(loginScreen());
    ASSERT_NO_FATAL_FAILURE(logInToTheHub());
    const standin::Player before = playerNow(kSettledToken);
    ASSERT_NO_FATAL_FAILURE(campaignWithTheStandInAway());
    ASSERT_NO_FATAL_FAILURE(fightWithTheStandInAway());
    ASSERT_NO_FATAL_FAILURE(expectStageCleared(before));
    ASSERT_NO_FATAL_FAILURE(goOnFromTheStageReward());
    expectSignedAndAccepted();
}

// The stand-in starts again while a player in the guide stands at the hub and has forgotten
// the login: the campaign's request is refused as coming from no live login. The message
// says so and leads back to the login screen; the next login goes on at the hub, where the
// guide takes the player to the campaign and its stages.
TEST_F(RoadTest, LostSessionLeadsBackToTheLoginAndTheNextLoginGoesOnWithTheGuide)
{
    setSetting(StorePlatform::kLoginTokenSetting, kSettledToken);
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(updateResources());
    ASSERT_NO_FATAL_FAILURE(loginScreen());
    ASSERT_NO_FATAL_FAILURE(logInToTheHub());
    const standin::Player before = playerNow(kSettledToken);
    ASSERT_TRUE(waitUntil([&] { return screentest::shownGuide() != nullptr; }, "the guide over the hub"));
    server().stop();
    server().dropSessions();
    std::string error;
    ASSERT_TRUE(server().restart(error)) << error;
    note("the stand-in starts again without the login");
    tapAt(CCPoint(kWidth / 2.0f, kHeight / 2.0f));
    step();
    ASSERT_TRUE(tapWhereTheGuidePoints(kCampaignTab));
    ASSERT_NO_FATAL_FAILURE(closePopUp(text(kSessionGoneKey)));
    ASSERT_TRUE(waitForScene(SS_Login));
    ASSERT_NO_FATAL_FAILURE(loginScreen());
    ASSERT_NO_FATAL_FAILURE(logInToTheHub());
    EXPECT_EQ(before.SerializeAsString(), playerNow(kSettledToken).SerializeAsString())
        << "the lost session lost something";
    ASSERT_NO_FATAL_FAILURE(followTheGuideToTheCampaign());
    EXPECT_EQ(2u, requests("POST", "/sessions").size());
}

TEST_F(RoadTest, ReturningPlayerPastTheGuideGoesWhereTheyTap)
{
    setSetting(StorePlatform::kLoginTokenSetting, kReturningToken);
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(updateResources());
    ASSERT_NO_FATAL_FAILURE(loginScreen());
    ASSERT_NO_FATAL_FAILURE(logInToTheHub());
    step(60);
    EXPECT_EQ(nullptr, StoryLayer::m_instance) << "a talk of the story over the hub";
    EXPECT_EQ(nullptr, screentest::shownGuide()) << "the guide over the hub";
    // A returning player is greeted by the announcements, which close at their button.
    ASSERT_TRUE(waitFor(kAnnouncementsClose));
    ASSERT_TRUE(tap(kAnnouncementsClose));
    step(2);
    ASSERT_TRUE(tap(kCampaignTab));
    ASSERT_TRUE(waitForScene(SS_ChuangGuan));
    ASSERT_TRUE(waitUntil([&] { return campaign()->getFightButton(kReturningPlayersNextStage) != nullptr; },
                          "the next stage's row"));
    step(30);
    EXPECT_EQ(nullptr, screentest::shownGuide()) << "the guide over the campaign";
    shoot("campaign");
}

} // namespace
