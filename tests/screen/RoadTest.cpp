// The main road of a new player, end to end, through the screen harness only: widgets are
// found by name and tapped through the real touch dispatcher, text goes in through the
// surface's text input, frames step on the fixed clock. Each walk leaves its timeline and
// screenshots under the build tree (road/<walk>/), so a failure shows where the road broke.
//
// Where the road stops: the role-creation scene's name entry, after the intro movie (the
// story with its stored battles, the hero choice, the hub and the campaign are still to
// be walked).

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "CCConfiguration.h"
#include "CCDirector.h"
#include "Common/MoviePlayerController.h"
#include "Common/StorePlatform.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UILabel.h"
#include "Game/SLayer/MessageLayer.h"
#include "Game/Scene/RegisterLayer.h"
#include "Game/Scene/SC_Login.h"
#include "Game/Scene/SceneState.h"
#include "RequestSignature.h"
#include "RoadRecord.h"
#include "RootViewController.h"
#include "ScreenHarness.h"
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
const char kUpdatedVersion[] = "1.0.1";
const char kUserCentreTitle[] = "[A848]用户中心";
const char kRegisteredText[] = "[A409]注册成功";
const char kTransportFailureText[] = "[AA_9000]";
const int kWrongLoginCode = 9010;
const char kWrongLoginText[] = "[AA_9010]";
// The game server's lists a login asks for, in order, and the push address after them.
const std::vector<std::string> kLoginRequests = {
    "POST /sessions", "GET /cards",    "GET /card_ghosts", "GET /equips",  "GET /skills",
    "GET /props",     "GET /fragments", "GET /packages",   "GET /stores",  "GET /renowns"};

std::string pathOf(const standin::ReceivedRequest& request)
{
    return request.method + " " + request.target.substr(0, request.target.find('?'));
}

std::string formValue(const std::string& body, const std::string& name)
{
    const std::string key = name + "=";
    size_t start = 0;
    while (start <= body.size())
    {
        const size_t end = std::min(body.find('&', start), body.size());
        if (body.compare(start, key.size(), key) == 0)
        {
            return body.substr(start + key.size(), end - start - key.size());
        }
        start = end + 1;
    }
    return "<missing>";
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
        m_record->serverLines(frames(), runningState(), server().log().lines());
    }

    void note(const std::string& what) { m_record->step(frames(), runningState(), what); }

    // A screenshot of the step, kept with the record; a flat frame fails.
    void shoot(const std::string& name)
    {
        const std::string path = m_record->shotPath(name);
        EXPECT_TRUE(screenshot(path).isNotUniform()) << name;
        note("screenshot " + path.substr(path.rfind('/') + 1));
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

    size_t countOf(const std::string& path)
    {
        const std::vector<std::string> paths = requestPaths();
        return static_cast<size_t>(std::count(paths.begin(), paths.end(), path));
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

    // Every request to the game server after the login carried the login's token and a sign
    // the stand-in took (the sign covers the beat), and the stand-in refused nothing.
    void expectSignedAndAccepted()
    {
        for (const standin::ReceivedRequest& request : server().received())
        {
            const std::string path = pathOf(request);
            const bool gameList = path == "GET /users/websocket" ||
                                  (path != "POST /sessions" &&
                                   std::find(kLoginRequests.begin(), kLoginRequests.end(), path) != kLoginRequests.end());
            if (gameList)
            {
                EXPECT_EQ(1u, request.headers.count("sign")) << path << " went unsigned";
                EXPECT_EQ(1u, request.headers.count("token")) << path << " carried no token";
            }
        }
        for (const std::string& line : server().log().lines())
        {
            EXPECT_EQ(std::string::npos, line.find("refused")) << line;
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
        ASSERT_TRUE(waitUntil([this] { return buttonTitle("bnt_SelectZone") == "Stand-in"; }, "the selected server"));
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
        ASSERT_TRUE(waitForText("info", kRegisteredText));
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

    // The message pop-up shows the text; its confirm button closes it.
    void closePopUp(const std::string& text)
    {
        ASSERT_TRUE(waitForText("txt_msg", text));
        shoot("pop_up");
        ASSERT_TRUE(tap("btn_confirm"));
        ASSERT_TRUE(waitUntil([] { return MessageLayer::m_instance == nullptr; }, "the pop-up closed"));
        note("pop-up \"" + text + "\" closed");
    }

    std::unique_ptr<screentest::RoadRecord> m_record;
    RootViewController m_storeReceiver;
    size_t m_scenesSeen = 0;
};

TEST_F(RoadTest, NewPlayerFromTheUpdateToRoleCreation)
{
    startProgram();
    updateResources();
    loginScreen();
    EXPECT_EQ(kUserCentreTitle, buttonTitle("btn_registerAccount"));
    registerAccount();
    logInAsNewPlayer();
    expectNewPlayerLogin();
    expectSignedAndAccepted();
}

TEST_F(RoadTest, RestartAfterTheLoginLogsTheStoredAccountInAgain)
{
    startProgram();
    updateResources();
    loginScreen();
    registerAccount();
    logInAsNewPlayer();
    startProgram(true);
    ASSERT_TRUE(waitForScene(SS_Login));
    loginScreen();
    EXPECT_EQ(kRoadEmailShown, buttonTitle("btn_registerAccount"));
    logInAsNewPlayer();
    expectNewPlayerLogin();
    EXPECT_EQ(2u, countOf("POST /sessions"));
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
    startProgram();
    updateResources();
    loginScreen();
    ASSERT_TRUE(tap("btn_enterGame"));
    note("start tapped; the stand-in holds the login");
    ASSERT_TRUE(waitForText("txt_msg", kTransportFailureText));
    // The held login is answered late; the player's retry opens the session that counts.
    server().faults().releaseStalls();
    ASSERT_TRUE(waitForServerLine("POST /sessions -> 104"));
    closePopUp(kTransportFailureText);
    EXPECT_EQ(SS_Login, runningState());
    logInAsNewPlayer();
    EXPECT_EQ(2u, countOf("POST /sessions"));
    expectSignedAndAccepted();
}

TEST_F(RoadTest, ServerErrorShowsItsMessageAndThePlayerRetries)
{
    standin::Fault refusal;
    std::string route;
    ASSERT_TRUE(standin::FaultPlan::parse("POST /sessions=error:" + std::to_string(kWrongLoginCode) + "x1", route,
                                          refusal));
    server().faults().set(route, refusal);
    startProgram();
    updateResources();
    loginScreen();
    ASSERT_TRUE(tap("btn_enterGame"));
    note("start tapped; the stand-in answers 9999");
    closePopUp(kWrongLoginText);
    EXPECT_EQ(SS_Login, runningState());
    const standin::PlayerWorld refused = server().world();
    EXPECT_EQ(nullptr, playerOf(refused, kStoreToken)) << "a refused login made a player";
    logInAsNewPlayer();
    expectNewPlayerLogin();
    EXPECT_EQ(2u, countOf("POST /sessions"));
}

} // namespace
