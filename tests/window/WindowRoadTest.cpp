// The new player's road in a real window: the program of this build on a virtual X display
// of its own, with the stand-in, driven only by pointer and key events sent to the X server,
// as a player's hand would. Controls are found where the program's widget map says they
// stand; each step is proved by the stand-in's log or by the map and the screen. The walk,
// its map and screenshots stay under the build tree (window/road/), so a failure shows where
// the road broke.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Game/Scene/SceneState.h"
#include "LoggedProcess.h"
#include "VirtualDisplay.h"
#include "WidgetMap.h"

using namespace windowtest;

namespace {

const char kWindowTitle[] = "engine2d";
// A store-platform account of the stand-in's world with no player yet.
const char kNewPlayer[] = "pptoken0001";
// The name typed on the raised panel: the field takes seven characters.
const char kTypedName[] = "winroad";
// A player past the guide with two chat items (e-mail account), and the line sent.
const char kChatAccount[] = "chat@example.com";
const char kChatPassword[] = "chat123";
// The chat takes twenty characters.
const char kChatLine[] = "hello window";
// A returning player with a bag of props, mail and friends; the stand-in makes each list this
// long, several views of rows.
const char kVeteranAccount[] = "veteran@example.com";
const char kVeteranPassword[] = "hero123";
const char kListRows[] = "12";
// Lists far longer than a hand walks to their ends: each must still open at once and follow a
// drag.
const char kLongListRows[] = "100000";
// The drags a walk to a list's end may take before it counts as stuck.
const int kMostDrags = 24;
// Pointer moves in one drag, as a hand's drag reaches the program.
const int kDragMoves = 12;
// A list is at rest once the map stays the same over this many looks after the program has
// handled a drag: the list may glide on after the button is let go.
const int kLooksAtRest = 12;
// The campaign after a fight has settled once it stays free of pop-ups and talks this many looks.
const int kLooksCampaignSettled = 60;
// A burst of typing far past what the chat's field takes, as a held-down key or a stuck
// keyboard gives.
const size_t kBurstKeys = 10000;
const std::chrono::seconds kStepLimit(90);
// The story reads on through two stored fights; a campaign fight plays to its end.
const std::chrono::seconds kStoryLimit(300);
// How often a wait looks again at the map and the logs: the program rewrites its map
// after every frame that changed it.
const std::chrono::milliseconds kLookAgain(25);
// The campaign's stages are numbered from 2; the stand-in's log line of a fight fought.
const int kFirstStageNumber = 2;
const char kFightLine[] = "POST /tasks -> 601";
// Fights past the skill upgrade before the walk counts level five as never coming.
const int kMostFightsToLevelFive = 8;
// The fight result's 关闭.
const char kResultClose[] = "bt_close";
// A drag of the campaign's list begins on a row left of its 战斗, in surface pixels.
const int kBesideTheStageButtons = 100;
// The header's 充值, the recharge screen's product list and its rows' 购买.
const char kRechargeButton[] = "addYanBaoBtn";
const char kRechargeList[] = "ChongZhi_Drag";
const char kBuyButton[] = "btn_buy";
// A drag given no control's name begins in the middle of its row, where the row shows no button.
const char kNoControl[] = "";
// The stand-in's log line of a recharge credited.
const char kCreditLine[] = "POST /recharges -> 1606";
// The credit's message and the reward list's 确定.
const char kMessageSure[] = "btn_confirm";
const char kRewardListSure[] = "bt_sure";

std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A step's words as a file name: marks that shells and viewers trip over become '_'.
std::string fileNameOf(std::string words)
{
    for (char& c : words)
    {
        if (c == ' ' || c == ':' || c == '\'' || c == '(' || c == ')' || c == '/')
        {
            c = '_';
        }
    }
    return words;
}

std::string firstWordAfter(const std::string& text, const std::string& key)
{
    const size_t at = text.find(key);
    if (at == std::string::npos)
    {
        return "";
    }
    const size_t start = at + key.size();
    return text.substr(start, text.find_first_of(" \n", start) - start);
}

// One step of the new-player guide: the player taps where the guide points, and the step
// is over when the guide shows the next one.
struct GuideStep
{
    int step;
    // The control the hole lies over; empty for a control the map knows by no name of its
    // own; null for a step whose hole is off the screen (a tap anywhere ends it).
    const char* control;
    const char* what;
    // A stand-in log line the tap leads to, or null.
    const char* serverLine;
    // What the player goes through before the guide shows the step.
    enum Before
    {
        kNothing,
        // A new player's stage reward is presented.
        kRewardPresented,
        // ... and its views closed.
        kRewardPresentedAndClosed,
        // The stage reward's views that followed the step before are closed.
        kLaterRewardsClosed,
    };
    Before before = kNothing;
    // The tap raises a question the player answers with its OK.
    bool confirmed = false;
    // For a step without a hole, whose tap also reaches the screen below: a shown widget that
    // takes no tap, where the player's tap ends the step and opens nothing; null for the
    // middle of the screen.
    const char* tapOn = nullptr;
};

class WindowRoadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = std::string(WINDOW_ARTEFACT_DIR) + "/" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir + "/writable");
        m_walk.open(m_dir + "/walk.txt");
        m_display.reset(new VirtualDisplay(m_dir + "/xvfb.log"));
        ASSERT_TRUE(m_display->ready()) << "no virtual X display; see " << m_dir << "/xvfb.log";
        ASSERT_NO_FATAL_FAILURE(startStandIn({}));
    }

    // Every case starts one; a case that needs other lists starts it again before the game.
    void startStandIn(const std::vector<std::string>& options)
    {
        m_standIn.reset();
        std::filesystem::remove(m_dir + "/standin.ports");
        std::vector<std::string> arguments = {"--ports-file", m_dir + "/standin.ports"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        m_standIn.reset(new LoggedProcess(STANDIN_EXECUTABLE, arguments, {}, standInLog()));
        ASSERT_TRUE(await([&] { return readFile(m_dir + "/standin.ports").find("base ") != std::string::npos; },
                          "the stand-in listening"));
        m_base = firstWordAfter(readFile(m_dir + "/standin.ports"), "base ");
    }

    void TearDown() override
    {
        if (HasFailure())
        {
            note("the road broke here");
            shoot("broke");
            std::cout << "window road: " << m_dir << "/walk.txt" << std::endl;
        }
        m_game.reset();
        m_standIn.reset();
        m_display.reset();
    }

    std::string standInLog() const { return m_dir + "/standin.log"; }
    std::string mapPath() const { return m_dir + "/widgets.txt"; }

    void startGame(const std::string& token)
    {
        // This run's requests are looked for from here on in the stand-in's log.
        m_runLogStart = readFile(standInLog()).size();
        const std::string key = readFile(std::string(UPDATE_KEY_DIR) + "/update_public_key.hex");
        m_game.reset(new LoggedProcess(
            GAME_EXECUTABLE, {"--resources", std::string(SAMPLE_RESOURCE_DIR) + "/root", "--writable", m_dir + "/writable"},
            {"DISPLAY=" + m_display->name(), "GAME_ACCOUNT_HOST=" + m_base, "GAME_SERVER_URL=" + m_base,
             "GAME_RESOURCE_URL=" + m_base, "GAME_UPDATE_PUBLIC_KEY=" + key.substr(0, key.find('\n')),
             "GAME_PP_LOGIN_TOKEN=" + token, "GAME_MOVIE_SECONDS=0.5", "GAME_WIDGET_MAP=" + mapPath(),
             "ALSOFT_DRIVERS=null", "LP_NUM_THREADS=0", "MESA_SHADER_CACHE_DISABLE=true",
             // The program's leak check belongs to its own window test; here it would only
             // lengthen the end of the run.
             "ASAN_OPTIONS=detect_leaks=0", m_emailAccounts ? "GAME_ACCOUNT_LOGIN=email" : "GAME_ACCOUNT_LOGIN="},
            m_dir + "/game.log"));
        ASSERT_TRUE(await([&] { return m_display->findWindow(kWindowTitle, m_window); }, "the program's window"));
        m_display->focus(kWindowTitle);
        note("the program shows its window at " + std::to_string(m_window.x) + "," + std::to_string(m_window.y) +
             " " + std::to_string(m_window.width) + "x" + std::to_string(m_window.height));
    }

    // --- waiting, looking, tapping ---

    ::testing::AssertionResult await(const std::function<bool()>& ready, const std::string& what,
                                     std::chrono::seconds limit = kStepLimit)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!ready())
        {
            if (m_game && !m_game->running())
            {
                return ::testing::AssertionFailure() << "the program ended while waiting for " << what
                                                     << "; see " << m_dir << "/game.log";
            }
            if (std::chrono::steady_clock::now() > deadline)
            {
                return ::testing::AssertionFailure()
                       << "waited " << limit.count() << " s for " << what << "; the screen shows " << map().summary();
            }
            std::this_thread::sleep_for(kLookAgain);
        }
        note("seen: " + what);
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult awaitServerLine(const std::string& line, std::chrono::seconds limit = kStepLimit)
    {
        return await([&] { return readFile(standInLog()).find(line, m_runLogStart) != std::string::npos; },
                     "the stand-in's \"" + line + "\"", limit);
    }

    ::testing::AssertionResult awaitMap(const std::function<bool(const WidgetMap&)>& holds, const std::string& what,
                                        std::chrono::seconds limit = kStepLimit)
    {
        return await([&] { return holds(map()); }, what, limit);
    }

    ::testing::AssertionResult awaitWidget(const std::string& name)
    {
        return awaitMap(
            [&](const WidgetMap& shown) {
                const MapWidget* widget = shown.widget(name);
                return widget != nullptr && shown.onSurface(*widget);
            },
            "\"" + name + "\" on the screen");
    }

    // The widget on the screen, standing still: a pop-up grows into place, and a tap on a
    // button still moving may miss it.
    ::testing::AssertionResult awaitWidgetAtRest(const std::string& name)
    {
        return awaitStill(
            [&] {
                const WidgetMap shown = map();
                const MapWidget* widget = shown.widget(name);
                return widget != nullptr && shown.onSurface(*widget) ? rectText(*widget) : std::string();
            },
            "\"" + name + "\" at rest on the screen");
    }

    // What `look` sees is something and stays the same over kLooksAtRest looks in a row: a
    // pop-up growing into place or a list gliding on changes it from frame to frame.
    ::testing::AssertionResult awaitStill(const std::function<std::string()>& look, const std::string& what)
    {
        std::string last;
        int sameLooks = 0;
        return await(
            [&] {
                const std::string now = look();
                sameLooks = !now.empty() && now == last ? sameLooks + 1 : 0;
                last = now;
                return sameLooks >= kLooksAtRest;
            },
            what);
    }

    WidgetMap map() const { return WidgetMap::read(mapPath()); }

    // A point of the drawing surface, in its pixels, tapped on the X screen.
    void tapSurface(int x, int y)
    {
        const WidgetMap shown = map();
        const int screenX = m_window.x + x * m_window.width / shown.surfaceWidth;
        const int screenY = m_window.y + y * m_window.height / shown.surfaceHeight;
        m_display->tap(screenX, screenY);
    }

    ::testing::AssertionResult tap(const std::string& name)
    {
        // A tap while the loading overlay is up would reach nothing.
        const ::testing::AssertionResult free = awaitMap([](const WidgetMap& now) { return !now.loading; }, "no loading overlay");
        if (!free)
        {
            return free;
        }
        const WidgetMap shown = map();
        const MapWidget* widget = shown.widget(name);
        if (widget == nullptr || !shown.onSurface(*widget))
        {
            return ::testing::AssertionFailure() << "no \"" << name << "\" on the screen: " << shown.summary();
        }
        tapSurface(widget->middleX(), widget->middleY());
        note("tapped \"" + name + "\" (" + widget->text + ")");
        return ::testing::AssertionSuccess();
    }

    void tapMiddle()
    {
        const WidgetMap shown = map();
        tapSurface(shown.surfaceWidth / 2, shown.surfaceHeight / 2);
    }

    // The window's pixels from the X screen, kept with the walk; false for a flat frame.
    ::testing::AssertionResult shoot(const std::string& name)
    {
        const ScreenShot shot = m_display->shoot(m_window);
        shot.write(m_dir + "/" + std::to_string(++m_shots) + "_" + fileNameOf(name) + ".ppm");
        note("screenshot " + name);
        if (!shot.drawnIn(0, 0, shot.width, shot.height))
        {
            return ::testing::AssertionFailure() << "the window shows one flat colour at " << name;
        }
        return ::testing::AssertionSuccess();
    }

    // Whether something is drawn on the screen where the widget stands.
    ::testing::AssertionResult drawnOnScreen(const std::string& name)
    {
        const WidgetMap shown = map();
        const MapWidget* widget = shown.widget(name);
        if (widget == nullptr)
        {
            return ::testing::AssertionFailure() << "no \"" << name << "\" on the screen";
        }
        const ScreenShot shot = m_display->shoot(m_window);
        const int x = widget->x * m_window.width / shown.surfaceWidth;
        const int y = widget->y * m_window.height / shown.surfaceHeight;
        const int w = widget->width * m_window.width / shown.surfaceWidth;
        const int h = widget->height * m_window.height / shown.surfaceHeight;
        if (!shot.drawnIn(x, y, w, h))
        {
            return ::testing::AssertionFailure() << "nothing drawn where \"" << name << "\" stands";
        }
        return ::testing::AssertionSuccess();
    }

    void note(const std::string& what)
    {
        const auto seconds = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                                   m_started)
                                 .count() /
                             1000.0;
        m_walk << seconds << " s: " << what << std::endl;
    }

    // --- the road ---

    // The update hands over to the login screen, which asks for the server list and shows
    // the selected server's name on its button.
    void reachTheLoginScreen()
    {
        ASSERT_TRUE(awaitServerLine("GET /ver_config"));
        ASSERT_TRUE(awaitMap([](const WidgetMap& shown) { return shown.scene == SS_Login; }, "the login screen"));
        ASSERT_TRUE(awaitServerLine("GET /servers -> "));
        ASSERT_TRUE(awaitMap(
            [](const WidgetMap& shown) {
                const MapWidget* server = shown.widget("bnt_SelectZone");
                return server != nullptr && !server->text.empty() && shown.widget("btn_enterGame") != nullptr;
            },
            "the selected server on the login screen"));
        ASSERT_TRUE(shoot("login"));
    }

    void passTheUpdateAndLogIn()
    {
        ASSERT_NO_FATAL_FAILURE(reachTheLoginScreen());
        ASSERT_TRUE(tap("btn_enterGame"));
        ASSERT_TRUE(awaitServerLine("POST /sessions -> "));
        ASSERT_TRUE(awaitMap([](const WidgetMap& shown) { return shown.scene == SS_CreateRole; }, "role creation"));
        // The name panel comes down onto the screen when the intro movie ends.
        ASSERT_TRUE(awaitWidget("btn_create"));
    }

    // The player taps the name field: the panel rises for typing. The suggested name is
    // rubbed out and another typed; 创建 is tapped on the raised panel while typing.
    void typeTheNameOnTheRaisedPanel()
    {
        const int loweredY = map().widget("btn_create")->y;
        ASSERT_TRUE(shoot("name"));
        ASSERT_TRUE(tap("txt_name"));
        ASSERT_TRUE(awaitMap(
            [&](const WidgetMap& shown) {
                const MapWidget* create = shown.widget("btn_create");
                return create != nullptr && create->y < loweredY && shown.keyboardShown;
            },
            "the name panel raised for typing"));
        for (int i = 0; i < 8; ++i)
        {
            m_display->press("BackSpace");
        }
        m_display->type(kTypedName);
        ASSERT_TRUE(awaitMap(
            [](const WidgetMap& shown) {
                const MapWidget* field = shown.widget("txt_name");
                return field != nullptr && field->text == kTypedName;
            },
            "the typed name in the field"));
        ASSERT_TRUE(shoot("name_typed_on_the_raised_panel"));
        ASSERT_TRUE(drawnOnScreen("btn_create"));
        ASSERT_LT(map().widget("btn_create")->y, loweredY) << "the panel came down before 创建 was tapped";
        ASSERT_TRUE(tap("btn_create"));
        ASSERT_TRUE(awaitServerLine("POST /users/set_name -> ")) << "创建 tapped on the raised panel sent no name";
        ASSERT_EQ(std::string::npos, readFile(standInLog()).find("POST /users/set_name -> 9999", m_runLogStart))
            << "the stand-in refused the typed name";
    }

    // Talks wait for a tap to read on; two stored fights play by themselves on the way.
    void readTheStoryAndChooseAHero()
    {
        ASSERT_TRUE(await(
            [&] {
                const WidgetMap shown = map();
                if (shown.talkWaits)
                {
                    readOn(shown);
                }
                const MapWidget* card = shown.widget("img_gp");
                return card != nullptr && shown.onSurface(*card);
            },
            "the hero choice", kStoryLimit));
        ASSERT_TRUE(shoot("hero_choice"));
        // The hint over the cards goes with a tap beside them.
        tapSurface(4, 4);
        ASSERT_TRUE(tap("img_gp"));
        ASSERT_TRUE(awaitWidget("btn_ok"));
        ASSERT_TRUE(awaitMap([](const WidgetMap& shown) { return shown.widget("pnl_detail") != nullptr; },
                             "the chosen hero's detail"));
        ASSERT_TRUE(tap("btn_ok"));
        ASSERT_TRUE(awaitServerLine("POST /users/init -> "));
    }

    static bool holeOnSurface(const WidgetMap& shown)
    {
        return shown.guideShown && shown.guideX > 0 && shown.guideX < shown.surfaceWidth && shown.guideY > 0 &&
               shown.guideY < shown.surfaceHeight;
    }

    void readOn(const WidgetMap& shown)
    {
        const std::string line = shown.talkSpeaker + ": " + shown.talkText;
        if (line != m_lastTalk)
        {
            m_lastTalk = line;
            note("talk " + line);
        }
        tapSurface(shown.surfaceWidth / 2, shown.surfaceHeight / 2);
    }

    // The guide's first step has no hole: a tap anywhere goes on to the hub's first step.
    void reachTheGuideOnTheHub()
    {
        ASSERT_TRUE(await(
            [&] {
                const WidgetMap shown = map();
                if (shown.talkWaits)
                {
                    readOn(shown);
                }
                else if (shown.guideShown && !holeOnSurface(shown))
                {
                    note(std::string("guide: \"") + shown.guideText + "\"; a tap anywhere");
                    tapMiddle();
                }
                return shown.scene == SS_Main && !shown.talkWaits && holeOnSurface(shown);
            },
            "the guide pointing over the hub", kStoryLimit));
        ASSERT_TRUE(shoot("hub_with_the_guide"));
    }

    static std::string rectText(const MapWidget& widget)
    {
        return "(" + std::to_string(widget.x) + ", " + std::to_string(widget.y) + ") " + std::to_string(widget.width) +
               "x" + std::to_string(widget.height);
    }

    // The named controls the guide's hole lies over, for the walk's record; panels that fill
    // much of the screen say nothing of where the hole points.
    static std::string underTheHole(const WidgetMap& shown)
    {
        std::string names;
        for (const MapWidget& widget : shown.widgets)
        {
            const bool panel = widget.width * widget.height * 4 > shown.surfaceWidth * shown.surfaceHeight;
            if (!panel && widget.contains(shown.guideX, shown.guideY))
            {
                names += " " + widget.name + " " + rectText(widget);
            }
        }
        return names.empty() ? " nothing" : names;
    }

    // The step is shown and its control takes a tap.
    static bool showsStep(const WidgetMap& shown, int step)
    {
        return shown.guideShown && shown.guideStep == step && !shown.loading && !shown.tabsShut;
    }

    // The guide shows the step with its hole over the step's control, the story's lines read
    // on the way.
    ::testing::AssertionResult awaitGuideStep(const GuideStep& step)
    {
        ::testing::AssertionResult shown = await(
            [&] {
                const WidgetMap now = map();
                if (now.talkWaits)
                {
                    readOn(now);
                }
                return showsStep(now, step.step) &&
                       (step.control == nullptr   ? !holeOnSurface(now)
                        : *step.control == '\0' ? holeOnSurface(now)
                                                 : now.guidePointsAt(step.control));
            },
            "the guide's step " + std::to_string(step.step) + " (" + step.what + ")", kStoryLimit);
        if (shown)
        {
            return shown;
        }
        const WidgetMap now = map();
        const MapWidget* control = step.control != nullptr ? now.widget(step.control) : nullptr;
        return shown << "; step " << step.step << " wants " << (step.control ? step.control : "no control") << ", "
                     << (control != nullptr ? "on the map at " + rectText(*control) : std::string("not on the map"))
                     << "; under the hole:" << underTheHole(now);
    }

    // A new player's stage reward is presented over the screen before its card shows: a tap
    // plays it.
    void sitOutThePresentation()
    {
        ASSERT_TRUE(awaitMap([](const WidgetMap& now) { return now.presentation == "waiting" && !now.loading; },
                             "the stage reward's presentation", kStoryLimit));
        ASSERT_TRUE(shoot("stage_reward_presentation_waiting"));
        ASSERT_FALSE(map().guideShown) << "the guide covers the stage reward's presentation";
        tapMiddle();
        note("tapped the stage reward's presentation");
        ASSERT_TRUE(awaitMap([](const WidgetMap& now) { return now.presentation != "waiting"; },
                             "the stage reward's presentation playing"));
        ASSERT_TRUE(shoot("stage_reward_presentation_playing"));
        ASSERT_TRUE(awaitMap([](const WidgetMap& now) { return now.presentation.empty(); },
                             "the stage reward's presentation over"));
    }

    // The card's 确定 ends the panel: the stage grants nothing else, so no list of presents
    // follows. The guide waits until then.
    void closeTheStageReward()
    {
        ASSERT_TRUE(awaitWidgetAtRest("bt_Right"));
        ASSERT_TRUE(shoot("stage_reward_card"));
        ASSERT_FALSE(map().guideShown) << "the guide covers the stage reward's card";
        ASSERT_TRUE(tap("bt_Right"));
        ASSERT_TRUE(awaitMap([](const WidgetMap& now) { return now.widget("bt_Right") == nullptr; },
                             "the stage reward's card closed"));
        ASSERT_EQ(nullptr, map().widget("btClose")) << "a list of presents after the card";
    }

    // Each step of the guide is done by a tap where the guide points; the step is over when
    // the guide shows the one after it.
    void followTheGuide(const std::vector<GuideStep>& steps)
    {
        for (const GuideStep& step : steps)
        {
            if (step.before == GuideStep::kLaterRewardsClosed)
            {
                ASSERT_NO_FATAL_FAILURE(closeTheLaterRewards());
            }
            else if (step.before != GuideStep::kNothing)
            {
                ASSERT_NO_FATAL_FAILURE(sitOutThePresentation());
            }
            if (step.before == GuideStep::kRewardPresentedAndClosed)
            {
                ASSERT_NO_FATAL_FAILURE(closeTheStageReward());
            }
            ASSERT_TRUE(awaitGuideStep(step));
            const WidgetMap shown = map();
            note("guide step " + std::to_string(step.step) + ": \"" + shown.guideText + "\"; " + step.what +
                 "; under the hole:" + underTheHole(shown));
            ASSERT_TRUE(shoot("step_" + std::to_string(step.step)));
            const size_t logBefore = readFile(standInLog()).size();
            const MapWidget* restingPlace = step.tapOn != nullptr ? shown.widget(step.tapOn) : nullptr;
            if (holeOnSurface(shown))
            {
                tapSurface(shown.guideX, shown.guideY);
            }
            else if (restingPlace != nullptr)
            {
                tapSurface(restingPlace->middleX(), restingPlace->middleY());
            }
            else
            {
                tapMiddle();
            }
            ASSERT_TRUE(awaitMap([&](const WidgetMap& now) { return !now.guideShown || now.guideStep != step.step; },
                                 "step " + std::to_string(step.step) + " (" + step.what + ") over"));
            if (step.confirmed)
            {
                ASSERT_NO_FATAL_FAILURE(acceptTheAlert());
            }
            if (step.serverLine != nullptr)
            {
                ASSERT_TRUE(await(
                    [&] { return readFile(standInLog()).find(step.serverLine, logBefore) != std::string::npos; },
                    "the stand-in's \"" + std::string(step.serverLine) + "\" after step " +
                        std::to_string(step.step) + " (" + step.what + ")",
                    kStoryLimit));
            }
        }
    }

    // The question a tap raised is answered with its OK, the first of its buttons.
    void acceptTheAlert()
    {
        ASSERT_TRUE(awaitMap([](const WidgetMap& now) { return !now.alertButtons.empty(); }, "the question"));
        ASSERT_TRUE(shoot("question"));
        const WidgetMap shown = map();
        tapSurface(shown.alertButtons.front().middleX(), shown.alertButtons.front().middleY());
        note("tapped the question's OK");
        ASSERT_TRUE(awaitMap([](const WidgetMap& now) { return now.alertButtons.empty(); }, "the question answered"));
    }

    // The campaign's list shows its rows between the chapter bar and the tab bar.
    static bool campaignView(const WidgetMap& shown, int& top, int& bottom)
    {
        const MapWidget* chapters = shown.widget("dp_selectLvl");
        const MapWidget* tabs = shown.widget("bt_mainPage");
        if (chapters == nullptr || tabs == nullptr)
        {
            return false;
        }
        top = chapters->y + chapters->height;
        bottom = tabs->y;
        return true;
    }

    // The newest stage's 战斗: the enabled stage button with the highest stage number, in view
    // or not.
    static const MapMenuItem* newestStage(const WidgetMap& shown)
    {
        const MapMenuItem* newest = nullptr;
        for (const MapMenuItem& item : shown.menuItems)
        {
            if (item.enabled && item.tag >= kFirstStageNumber && (!newest || item.tag > newest->tag))
            {
                newest = &item;
            }
        }
        return newest;
    }

    static bool wholeInCampaignView(const WidgetMap& shown, const MapWidget& place)
    {
        int top = 0;
        int bottom = 0;
        return campaignView(shown, top, bottom) && place.y >= top && place.y + place.height <= bottom;
    }

    size_t fightsAtTheStandIn() const
    {
        const std::string log = readFile(standInLog());
        size_t fights = 0;
        for (size_t at = log.find(kFightLine, m_runLogStart); at != std::string::npos;
             at = log.find(kFightLine, at + 1))
        {
            ++fights;
        }
        return fights;
    }

    // The campaign's newest stage once the list stands still.
    ::testing::AssertionResult awaitNewestStageAtRest(MapMenuItem& stage)
    {
        return awaitStill(
            [&] {
                const WidgetMap now = map();
                const MapMenuItem* newest =
                    now.scene == SS_ChuangGuan && !now.loading && !now.tabsShut ? newestStage(now) : nullptr;
                if (newest == nullptr)
                {
                    return std::string();
                }
                stage = *newest;
                return std::to_string(newest->tag) + rectText(newest->place);
            },
            "the campaign's newest stage at rest");
    }

    // The newest stage is brought into view by dragging the list up, beside the rows' buttons,
    // and fought; the stand-in plays the fight.
    void fightTheNewestStage()
    {
        MapMenuItem stage;
        ASSERT_TRUE(awaitNewestStageAtRest(stage));
        for (int drag = 0; drag < kMostDrags && !wholeInCampaignView(map(), stage.place); ++drag)
        {
            const WidgetMap shown = map();
            int top = 0;
            int bottom = 0;
            ASSERT_TRUE(campaignView(shown, top, bottom));
            const int x = kBesideTheStageButtons;
            m_display->drag(screenX(shown, x), screenY(shown, bottom - 20), screenX(shown, x),
                            screenY(shown, (top + bottom) / 2), kDragMoves);
            note("dragged the campaign's list up towards stage " + std::to_string(stage.tag));
            ASSERT_TRUE(awaitMap([&](const WidgetMap& now) { return now.finishedTouches > shown.finishedTouches; },
                                 "the drag of the campaign's list handled"));
            ASSERT_TRUE(awaitNewestStageAtRest(stage));
        }
        ASSERT_TRUE(wholeInCampaignView(map(), stage.place)) << "stage " << stage.tag << " never came into view";
        const size_t fightsBefore = fightsAtTheStandIn();
        tapSurface(stage.place.middleX(), stage.place.middleY());
        note("tapped 战斗 of stage " + std::to_string(stage.tag));
        ASSERT_TRUE(await([&] { return fightsAtTheStandIn() > fightsBefore; },
                          "the stand-in's fight of stage " + std::to_string(stage.tag)));
    }

    // What a fight's end shows is gone through as a player does: the result closed, a level
    // reached acknowledged, the stage's rewards taken, a chapter's story read; the campaign has
    // settled when its stages show with nothing over them for a while, or the guide shows the
    // step.
    ::testing::AssertionResult settleOnTheCampaign(int guideStep, bool afterAFight, bool& stepShown)
    {
        // Pop-ups grow into place: a button is tapped once it has stood still for a while.
        std::string lastPlace;
        int sameLooks = 0;
        unsigned long touchesAfterTap = 0;
        // Every fight ends in its result: the campaign seen before that is the one it began on.
        bool resultClosed = !afterAFight;
        const std::string campaignAtRest = "the campaign";
        return await(
            [&] {
                const WidgetMap now = map();
                stepShown = showsStep(now, guideStep) && holeOnSurface(now);
                if (stepShown)
                {
                    return true;
                }
                if (now.talkWaits || now.loading || now.finishedTouches < touchesAfterTap)
                {
                    sameLooks = 0;
                    if (now.talkWaits)
                    {
                        readOn(now);
                    }
                    return false;
                }
                if (now.presentation == "waiting")
                {
                    sameLooks = 0;
                    tapMiddle();
                    touchesAfterTap = now.finishedTouches + 1;
                    note("tapped the stage reward's presentation");
                    return false;
                }
                const MapWidget* button = fightsEndButton(now);
                if (button == nullptr)
                {
                    // A chapter's story or the level reached may come a moment after the last
                    // view closed: the campaign counts as settled once it has stayed so a while.
                    const bool campaign = resultClosed && now.scene == SS_ChuangGuan && now.presentation.empty() &&
                                          !now.stageReward && !now.guideShown && !now.loading &&
                                          newestStage(now) != nullptr;
                    sameLooks = campaign && lastPlace == campaignAtRest ? sameLooks + 1 : 0;
                    lastPlace = campaign ? campaignAtRest : "";
                    return sameLooks >= kLooksCampaignSettled;
                }
                const std::string place = button->name + rectText(*button);
                sameLooks = place == lastPlace ? sameLooks + 1 : 0;
                lastPlace = place;
                if (sameLooks >= kLooksAtRest)
                {
                    shoot(button->name);
                    tapSurface(button->middleX(), button->middleY());
                    touchesAfterTap = now.finishedTouches + 1;
                    sameLooks = 0;
                    resultClosed = resultClosed || button->name == kResultClose;
                    note("tapped \"" + button->name + "\" (" + button->text + ")");
                }
                return false;
            },
            afterAFight ? "the fight's end gone through" : "the campaign at rest", kStoryLimit);
    }

    // The button that closes what a fight's end shows on top: the result's 关闭, the level
    // reached's 关闭, the stage reward's views' 确定 or 关闭 (a card, a fragment's card, a
    // skill's or an item's sheet) and their list's 关闭.
    static const MapWidget* fightsEndButton(const WidgetMap& shown)
    {
        const char* const levelReached = "txt_hero_num";
        for (const char* name : {"btClose", "bt_Right", "share_btn", "btn_right", kResultClose})
        {
            const MapWidget* button = shown.widget(name);
            if (button != nullptr && shown.onSurface(*button))
            {
                return button;
            }
        }
        const MapWidget* close = shown.widget("btn_close");
        return close != nullptr && shown.widget(levelReached) != nullptr && shown.onSurface(*close) ? close : nullptr;
    }

    // After the skill upgrade the guide waits for level five: the player fights the campaign's
    // newest stage, fight after fight, until the guide shows the step that level brings.
    void fightOnToLevelFive(int guideStep)
    {
        bool stepShown = false;
        ASSERT_TRUE(settleOnTheCampaign(guideStep, false, stepShown));
        for (int fight = 1; fight <= kMostFightsToLevelFive && !stepShown; ++fight)
        {
            ASSERT_NO_FATAL_FAILURE(fightTheNewestStage());
            ASSERT_TRUE(settleOnTheCampaign(guideStep, true, stepShown));
            if (stepShown)
            {
                note("level five after " + std::to_string(fight) + " fights past the skill upgrade");
                return;
            }
        }
        FAIL() << "no guide step " << guideStep << " after " << kMostFightsToLevelFive << " fights";
    }

    // The program ends as a player closes it: at once, with status 0.
    void stopGame()
    {
        ASSERT_EQ(0, m_game->stop()) << "the program did not end cleanly; see " << m_dir << "/game.log";
        m_game.reset();
        std::filesystem::remove(mapPath());
        note("the program stopped");
    }

    // The edit box (by its order on the screen) takes the keyboard with a tap; the text is
    // typed on the keyboard.
    ::testing::AssertionResult typeIntoBox(size_t index, const std::string& text)
    {
        const WidgetMap shown = map();
        if (shown.editBoxes.size() <= index)
        {
            return ::testing::AssertionFailure() << "no edit box " << index << " on the screen";
        }
        tapSurface(shown.editBoxes[index].middleX(), shown.editBoxes[index].middleY());
        note("tapped edit box " + std::to_string(index));
        // Keys pressed before the tap has opened the keyboard would reach no field.
        const ::testing::AssertionResult keyboard =
            awaitMap([](const WidgetMap& now) { return now.keyboardShown; }, "the keyboard shown");
        if (!keyboard)
        {
            return keyboard;
        }
        m_display->type(text);
        return awaitMap(
            [&](const WidgetMap& now) { return now.editBoxes.size() > index && now.editBoxes[index].text == text; },
            "\"" + text + "\" typed into edit box " + std::to_string(index));
    }

    // With the game's e-mail accounts, the start button opens the account screen: both
    // boxes are typed, and 登录 is tapped while the password is typed.
    void logInByEmail(const std::string& email, const std::string& password)
    {
        ASSERT_NO_FATAL_FAILURE(reachTheLoginScreen());
        ASSERT_TRUE(tap("btn_enterGame"));
        ASSERT_TRUE(awaitWidget("bnt_denglu"));
        ASSERT_TRUE(typeIntoBox(0, email));
        ASSERT_TRUE(typeIntoBox(1, password));
        ASSERT_TRUE(shoot("account_typed"));
        ASSERT_TRUE(tap("bnt_denglu"));
        ASSERT_TRUE(awaitServerLine("POST /accounts/verify -> ")) << "登录 tapped while typing sent nothing";
        // The account is kept and shown on the login screen, whose start button logs in.
        ASSERT_TRUE(awaitMap(
            [&](const WidgetMap& shown) {
                const MapWidget* account = shown.widget("btn_registerAccount");
                return account != nullptr && account->text.find(email.substr(0, email.find('@'))) == 0 &&
                       shown.widget("btn_enterGame");
            },
            "the account on the login screen"));
        ASSERT_TRUE(tap("btn_enterGame"));
        ASSERT_TRUE(awaitServerLine("POST /sessions -> "));
        ASSERT_TRUE(awaitMap([](const WidgetMap& shown) { return shown.scene == SS_Main || shown.scene == SS_DailyReward; },
                             "the hub or the day's reward"));
    }

    // A player's first entry of the day draws a card of the day's reward before the hub.
    void takeTheDaysReward()
    {
        if (map().scene != SS_DailyReward)
        {
            return;
        }
        ASSERT_TRUE(awaitWidget("select0"));
        ASSERT_TRUE(tap("select0"));
        ASSERT_TRUE(awaitWidget("CloseButton"));
        ASSERT_TRUE(shoot("the_days_reward"));
        ASSERT_TRUE(tap("CloseButton"));
        ASSERT_TRUE(awaitMap([](const WidgetMap& shown) { return shown.scene == SS_Main; }, "the hub"));
    }

    // The veteran logs in by e-mail and reaches a quiet hub: the day's reward taken and the
    // announcements, when they show, closed.
    void enterTheQuietHubAsTheVeteran()
    {
        ASSERT_NO_FATAL_FAILURE(startGame(""));
        ASSERT_NO_FATAL_FAILURE(logInByEmail(kVeteranAccount, kVeteranPassword));
        ASSERT_NO_FATAL_FAILURE(takeTheDaysReward());
        if (map().widget("btn_close") != nullptr)
        {
            ASSERT_TRUE(tap("btn_close"));
        }
    }

    // The hub's chat, its input opened by 发言; a line typed into the edit box is sent by
    // tapping 发送 while typing.
    void chat(const std::string& line)
    {
        ASSERT_TRUE(awaitWidget("btn_liaotian"));
        if (map().widget("btn_close") != nullptr)
        {
            ASSERT_TRUE(tap("btn_close"));
        }
        ASSERT_TRUE(tap("btn_liaotian"));
        ASSERT_TRUE(awaitMap([](const WidgetMap& shown) { return shown.scene == SS_Chat; }, "the chat"));
        ASSERT_TRUE(awaitServerLine("GET /chats"));
        ASSERT_TRUE(awaitWidget("chat_btn"));
        ASSERT_TRUE(tap("chat_btn"));
        ASSERT_NO_FATAL_FAILURE(buyAChatItemWhenOffered());
        ASSERT_TRUE(awaitWidget("send_btn"));
        ASSERT_TRUE(typeIntoBox(0, line));
        ASSERT_TRUE(shoot("chat_typed"));
        ASSERT_TRUE(tap("send_btn"));
        ASSERT_TRUE(awaitServerLine("POST /chats -> ")) << "发送 tapped while typing sent nothing";
        ASSERT_TRUE(awaitMap(
            [](const WidgetMap& shown) { return shown.widget("send_btn") == nullptr && !shown.keyboardShown; },
            "the chat's input closed and the typing ended"));
        ASSERT_TRUE(shoot("chat_sent"));
    }

    // A player without a chat item is offered one to buy with 发言: it is bought, and 发言
    // then opens the input.
    void buyAChatItemWhenOffered()
    {
        ASSERT_TRUE(awaitMap([](const WidgetMap& now) { return now.widget("send_btn") || now.widget("ok_btn"); },
                             "the chat's input or the chat item's offer"));
        if (map().widget("send_btn") != nullptr)
        {
            return;
        }
        ASSERT_TRUE(awaitWidgetAtRest("ok_btn"));
        ASSERT_TRUE(shoot("chat_item_offered"));
        ASSERT_TRUE(tap("ok_btn"));
        ASSERT_TRUE(awaitServerLine("POST /stores -> 1601")) << "the chat item was not bought";
        ASSERT_TRUE(awaitWidgetAtRest("btn_confirm"));
        ASSERT_TRUE(tap("btn_confirm"));
        ASSERT_TRUE(awaitMap([](const WidgetMap& now) { return now.widget("btn_confirm") == nullptr; },
                             "the purchase's message closed"));
        ASSERT_TRUE(tap("chat_btn"));
    }

    // --- lists ---

    // A point of the drawing surface on the X screen.
    int screenX(const WidgetMap& shown, int x) const { return m_window.x + x * m_window.width / shown.surfaceWidth; }
    int screenY(const WidgetMap& shown, int y) const { return m_window.y + y * m_window.height / shown.surfaceHeight; }

    static std::vector<MapWidget> rowsIn(const WidgetMap& shown, const MapWidget& list)
    {
        std::vector<MapWidget> rows;
        for (const MapWidget& row : shown.widgetsNamed("list_row"))
        {
            if (row.y + row.height > list.y && row.y < list.y + list.height)
            {
                rows.push_back(row);
            }
        }
        return rows;
    }

    // A row's picture may run a few pixels past its list's edge (its frame's shadow): a row
    // counts as in view when at most a tenth of it is cut.
    static bool wholeIn(const MapWidget& inner, const MapWidget& outer)
    {
        const int slack = inner.height / 10;
        return inner.y + slack >= outer.y && inner.y + inner.height <= outer.y + outer.height + slack;
    }

    // Where a drag towards the list's end begins: on the lowest row wholly in view, on its
    // button where it has one, as a player's thumb lands.
    static bool dragStart(const WidgetMap& shown, const MapWidget& list, const std::string& button, int& x, int& y)
    {
        const std::vector<MapWidget> rows = rowsIn(shown, list);
        for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        {
            if (!wholeIn(*row, list))
            {
                continue;
            }
            x = row->middleX();
            y = row->middleY();
            for (const MapWidget& control : shown.widgetsNamed(button))
            {
                if (row->contains(control.middleX(), control.middleY()))
                {
                    x = control.middleX();
                    y = control.middleY();
                }
            }
            return true;
        }
        return false;
    }

    // The map once the list has come to rest after a drag: it stays as it was.
    ::testing::AssertionResult awaitListAtRest(std::string& rows)
    {
        return awaitStill(
            [&] {
                rows = readFile(mapPath());
                return rows;
            },
            "the list at rest");
    }

    static std::string rowLines(const std::string& mapText)
    {
        std::string rows;
        std::istringstream lines(mapText);
        for (std::string line; std::getline(lines, line);)
        {
            if (line.find("\tlist_row\t") != std::string::npos)
            {
                rows += line + "\n";
            }
        }
        return rows;
    }

    // One drag up by half the list's height, beginning on the lowest row wholly in view (on its
    // button where it has one).
    ::testing::AssertionResult dragUp(const std::string& listName, const std::string& button)
    {
        const WidgetMap shown = map();
        const MapWidget* list = shown.widget(listName);
        int x = 0;
        int y = 0;
        if (list == nullptr || !dragStart(shown, *list, button, x, y))
        {
            return ::testing::AssertionFailure() << "no row of \"" << listName << "\" in view: " << shown.summary();
        }
        m_display->drag(screenX(shown, x), screenY(shown, y), screenX(shown, x),
                        screenY(shown, std::max(list->y + 1, y - list->height / 2)), kDragMoves);
        note("dragged \"" + listName + "\" up from (" + std::to_string(x) + ", " + std::to_string(y) + ")");
        // The list's rest is looked for only once the program has handled the whole drag: a
        // busy program reads the pointer's moves later than the map's looks would wait.
        return awaitMap([&](const WidgetMap& now) { return now.finishedTouches > shown.finishedTouches; },
                        "the drag of \"" + listName + "\" handled");
    }

    // Drags the list from its first row towards its end, each drag beginning on a row's
    // button, until a drag moves it no more; then its last row lies wholly in view.
    ::testing::AssertionResult dragToTheLastRow(const std::string& listName, const std::string& button)
    {
        std::string before;
        const ::testing::AssertionResult rest = awaitListAtRest(before);
        if (!rest)
        {
            return rest;
        }
        for (int drag = 0; drag < kMostDrags; ++drag)
        {
            const ::testing::AssertionResult dragged = dragUp(listName, button);
            if (!dragged)
            {
                return dragged;
            }
            std::string after;
            const ::testing::AssertionResult still = awaitListAtRest(after);
            if (!still)
            {
                return still;
            }
            if (rowLines(after) == rowLines(before))
            {
                const WidgetMap end = map();
                const std::vector<MapWidget> rows = rowsIn(end, *end.widget(listName));
                if (rows.empty() || !wholeIn(rows.back(), *end.widget(listName)))
                {
                    return ::testing::AssertionFailure()
                           << "the drags leave \"" << listName << "\" with its lowest row cut by its edge";
                }
                note("\"" + listName + "\" at its last row after " + std::to_string(drag) + " moving drags");
                return ::testing::AssertionSuccess();
            }
            before = after;
        }
        return ::testing::AssertionFailure() << "\"" << listName << "\" still moves after " << kMostDrags << " drags";
    }

    // The last shown widget of the name that lies within the lowest row in view.
    static const MapWidget* inLowestRow(const WidgetMap& shown, const MapWidget& list, const std::string& name)
    {
        const std::vector<MapWidget> rows = rowsIn(shown, list);
        const MapWidget* found = nullptr;
        for (const MapWidget& control : shown.widgets)
        {
            if (!rows.empty() && control.name == name && rows.back().contains(control.middleX(), control.middleY()))
            {
                found = &control;
            }
        }
        return found;
    }

    void enterFromTheHub(const std::string& button, int state)
    {
        ASSERT_TRUE(awaitMap([](const WidgetMap& shown) { return shown.scene == SS_Main; }, "the hub"));
        ASSERT_TRUE(awaitWidget(button));
        ASSERT_TRUE(tap(button));
        ASSERT_TRUE(awaitMap([&](const WidgetMap& shown) { return shown.scene == state && !shown.loading; },
                             "the screen of " + button));
        ASSERT_TRUE(awaitMap([](const WidgetMap& shown) { return !shown.widgetsNamed("list_row").empty(); },
                             "its list's rows"));
    }

    // The social screen's list dragged to its last row; the bottom bar's 主页 leads back.
    void dragTheListOf(const std::string& hubButton, int state, const std::string& shot)
    {
        ASSERT_NO_FATAL_FAILURE(enterFromTheHub(hubButton, state));
        ASSERT_TRUE(dragToTheLastRow("XiaoXi_Drag", "btn_row"));
        ASSERT_TRUE(shoot(shot));
        ASSERT_TRUE(tap("bt_mainPage"));
    }

    // The list screen opened from the hub follows one drag that begins on a row's button; the
    // bottom bar's 主页 leads back.
    void openAndDragOnce(const std::string& hubButton, int state, const std::string& button, const std::string& shot)
    {
        ASSERT_NO_FATAL_FAILURE(enterFromTheHub(hubButton, state));
        std::string before;
        ASSERT_TRUE(awaitListAtRest(before));
        ASSERT_TRUE(dragUp("XiaoXi_Drag", button));
        ASSERT_TRUE(await([&] { return rowLines(readFile(mapPath())) != rowLines(before); },
                          "the rows of " + hubButton + "'s list moved"));
        ASSERT_TRUE(shoot(shot));
        ASSERT_TRUE(tap("bt_mainPage"));
    }

    // --- recharge ---

    // The list's highest row in view, where there is one.
    static bool firstRowOf(const WidgetMap& shown, const std::string& listName, MapWidget& first)
    {
        const MapWidget* list = shown.widget(listName);
        if (list == nullptr)
        {
            return false;
        }
        const std::vector<MapWidget> rows = rowsIn(shown, *list);
        const auto highest = std::min_element(rows.begin(), rows.end(),
                                              [](const MapWidget& a, const MapWidget& b) { return a.y < b.y; });
        if (highest == rows.end())
        {
            return false;
        }
        first = *highest;
        return true;
    }

    // Whether the list's first product stands below a block above it (the first-recharge
    // gifts) or at the list's top.
    static bool firstProductBelowABlock(const WidgetMap& shown)
    {
        MapWidget first;
        return firstRowOf(shown, kRechargeList, first) && first.y > shown.widget(kRechargeList)->y + first.height;
    }

    // A tap that closes what stands on top, once it has grown into place, and the wait until
    // it has gone.
    void closeWith(const std::string& button, const std::string& shot)
    {
        ASSERT_TRUE(awaitWidgetAtRest(button));
        ASSERT_TRUE(shoot(shot));
        ASSERT_TRUE(tap(button));
        ASSERT_TRUE(awaitMap([&](const WidgetMap& now) { return now.widget(button) == nullptr; }, button + " closed"));
    }

    // The header's 充值 opens the list with the first-recharge block over the products; 购买
    // on the first product goes through the store platform's payment page, whose closing
    // queues the order the stand-in credits. The credit's message and the reward list are
    // closed by their 确定, as a player does.
    void makeTheFirstRecharge()
    {
        ASSERT_TRUE(awaitWidget(kRechargeButton));
        ASSERT_TRUE(tap(kRechargeButton));
        ASSERT_TRUE(awaitMap(&firstProductBelowABlock, "the first-recharge block over the products"));
        std::string atRest;
        ASSERT_TRUE(awaitListAtRest(atRest));
        ASSERT_TRUE(shoot("recharge_before_the_first"));
        const WidgetMap shown = map();
        MapWidget first;
        ASSERT_TRUE(firstRowOf(shown, kRechargeList, first));
        const auto buy = std::find_if(shown.widgets.begin(), shown.widgets.end(), [&](const MapWidget& w) {
            return w.name == kBuyButton && first.contains(w.middleX(), w.middleY());
        });
        ASSERT_NE(shown.widgets.end(), buy) << "the first product has no 购买";
        tapSurface(buy->middleX(), buy->middleY());
        note("tapped the first product's 购买");
        ASSERT_TRUE(awaitServerLine(kCreditLine));
        ASSERT_NO_FATAL_FAILURE(closeWith(kMessageSure, "recharge_credited"));
        ASSERT_NO_FATAL_FAILURE(closeWith(kRewardListSure, "recharge_rewards"));
        ASSERT_TRUE(awaitMap(
            [](const WidgetMap& now) {
                MapWidget first;
                return firstRowOf(now, kRechargeList, first) && !firstProductBelowABlock(now);
            },
            "the products at the list's top, the first-recharge block gone"));
    }

    // The same player on another device (a writable folder of its own) against a stand-in
    // whose lists are far longer: bag, mail and friends each open and follow a drag.
    void openTheLongListsOnAnotherDevice()
    {
        ASSERT_NO_FATAL_FAILURE(startStandIn({"--list-rows", kLongListRows}));
        std::filesystem::remove_all(m_dir + "/writable");
        std::filesystem::create_directories(m_dir + "/writable");
        ASSERT_NO_FATAL_FAILURE(enterTheQuietHubAsTheVeteran());
        ASSERT_NO_FATAL_FAILURE(openAndDragOnce("bt_baoguo", SS_BaoGuo, "btn_use", "long_bag_dragged"));
        ASSERT_NO_FATAL_FAILURE(openAndDragOnce("btn_xiaoxi", SS_XiaoXi, "btn_row", "long_mail_dragged"));
        ASSERT_NO_FATAL_FAILURE(openAndDragOnce("btn_enchou", SS_EnChou, "btn_row", "long_friends_dragged"));
        ASSERT_NO_FATAL_FAILURE(stopGame());
    }

    // The chat's input opened again and a burst typed into it; the program is stopped with
    // the burst's keys still arriving.
    void typeABurstAndStop()
    {
        ASSERT_TRUE(tap("chat_btn"));
        ASSERT_TRUE(awaitWidget("send_btn"));
        const WidgetMap shown = map();
        ASSERT_FALSE(shown.editBoxes.empty());
        tapSurface(shown.editBoxes[0].middleX(), shown.editBoxes[0].middleY());
        ASSERT_TRUE(awaitMap([](const WidgetMap& now) { return now.keyboardShown; }, "the keyboard shown"));
        m_display->typeBurst('w', kBurstKeys);
        note("typed a burst of " + std::to_string(kBurstKeys) + " keys");
        const auto stopping = std::chrono::steady_clock::now();
        const int status = m_game->stop();
        note("the program ended " +
             std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                                  stopping)
                                .count()) +
             " ms after SIGTERM");
        m_game.reset();
        const std::string log = readFile(m_dir + "/game.log");
        const size_t dropped = log.find("waiting key events dropped");
        note(dropped == std::string::npos ? "no waiting key was dropped"
                                          : log.substr(log.rfind('\n', dropped) + 1,
                                                       log.find('\n', dropped) - log.rfind('\n', dropped) - 1));
        ASSERT_EQ(0, status) << "see " << m_dir << "/game.log";
        ASSERT_NE(std::string::npos, log.find("stopped by SIGTERM"));
    }

    std::unique_ptr<VirtualDisplay> m_display;
    std::unique_ptr<LoggedProcess> m_standIn;
    std::unique_ptr<LoggedProcess> m_game;
    ScreenRect m_window;
    std::string m_dir;
    std::string m_base;
    std::ofstream m_walk;
    std::string m_lastTalk;
    int m_shots = 0;
    bool m_emailAccounts = false;
    size_t m_runLogStart = 0;
    // A step started by closing one of the stage's rewards waits while more of them show: each
    // later card is closed by its 确定, with no guide over it.
    void closeTheLaterRewards()
    {
        int closed = 0;
        for (std::string name = laterRewardsSure(map()); !name.empty(); name = laterRewardsSure(map()))
        {
            ASSERT_TRUE(awaitWidgetAtRest(name));
            ASSERT_TRUE(shoot("later_stage_reward_" + std::to_string(++closed)));
            ASSERT_FALSE(map().guideShown) << "the guide covers a stage reward's card";
            ASSERT_TRUE(tap(name));
            ASSERT_TRUE(awaitMap([&](const WidgetMap& now) { return now.widget(name) == nullptr; },
                                 "the stage reward's card closed"));
        }
        ASSERT_LT(0, closed) << "no stage reward after the presented one";
    }

    // The name of the 确定 of a stage reward's card, fragment card or sheet on the screen, or
    // empty.
    static std::string laterRewardsSure(const WidgetMap& shown)
    {
        for (const char* name : {"bt_Right", "share_btn", "btn_right"})
        {
            const MapWidget* button = shown.widget(name);
            if (button != nullptr && shown.onSurface(*button))
            {
                return name;
            }
        }
        return "";
    }

    const std::chrono::steady_clock::time_point m_started = std::chrono::steady_clock::now();
};

// The guide's steps as far as the walk goes, in the guide's order: each is tapped where the
// guide points (its hole), over the control named, and is over when the guide moves on.
const std::vector<GuideStep> kGuideSteps = {
    {1, "bt_chuangguan", "the hub's 闯关 tab", nullptr},
    {2, "", "涿郡's 战斗 (the fight plays)", "POST /tasks -> "},
    {3, "bt_close", "the result's 关闭", nullptr},
    {4, "Button_street", "the 市井 tab", nullptr, GuideStep::kRewardPresentedAndClosed},
    {5, "btn_san", "the market's free draw", "POST /explorations"},
    {6, "btn_close", "the recruit result's 关闭", nullptr},
    {7, "bt_buzheng", "the 布阵 tab", nullptr},
    {8, "HeroList1", "the line-up's free slot", nullptr},
    {9, "", "the drawn hero in the picker", nullptr},
    {10, "btn_LingJiang", "上阵", "POST /teams/update_cards"},
    {11, "bt_chuangguan", "the 闯关 tab again", nullptr},
    {12, "", "青州's 战斗 (the fight plays)", "POST /tasks -> "},
    {13, "bt_close", "the result's 关闭", nullptr},
    {14, "ButtonClose", "the reward card's close", nullptr, GuideStep::kRewardPresented},
    {15, "bt_buzheng", "the 布阵 tab", nullptr, GuideStep::kLaterRewardsClosed},
    {16, "image_wuqi", "the weapon slot", nullptr},
    {17, "", "the won weapon in the picker", nullptr},
    {18, "btn_LingJiang", "确定 on the picker", "POST /teams/update_equips"},
    {19, "bt_mainPage", "the 主页 tab", nullptr},
    {20, "bt_baoguo", "the hub's 背包", nullptr},
    {21, "btn_use", "the gift package's 打开", "POST /gifts"},
    {22, "btn_ok", "确定 on the gift's contents", nullptr},
    {23, "bt_mainPage", "the 主页 tab", nullptr},
    {24, "bt_zhuangbei", "the hub's 装备", nullptr},
    {25, "zb_row_0", "the weapon's 强化", nullptr},
    {26, "btn_right", "强化 on the weapon's detail", nullptr},
    {27, "btn_right", "强化 again, paying", "POST /equips/"},
    {28, "btn_close", "the equipment screen's 关闭", nullptr},
    {29, "bt_lilian", "the 历练 tab", nullptr},
    {30, "action_img", "the fragment's 夺宝", nullptr},
    {31, "fight_0_btn", "the first opponent's 抢夺 (the fight plays)", nullptr},
    {32, "bt_close", "the result's 关闭", nullptr},
    {33, "skillclsoeBtn", "the won fragment's 关闭", nullptr},
    {34, "action_img", "夺宝 again", nullptr},
    {35, "changing_btn", "换一批", nullptr},
    {36, "fight_0_btn", "抢夺 again (the fight plays)", nullptr},
    {37, "bt_close", "the result's 关闭", nullptr},
    {38, "skillclsoeBtn", "the won fragment's 关闭", nullptr},
    {39, "action_img", "the full set's 合成", "POST /skills"},
    {40, "btn_right", "the new skill's 关闭", nullptr},
    {41, "bt_mainPage", "the 主页 tab", nullptr},
    {42, "bt_koujue", "the hub's 武学", nullptr},
    {43, "", "the first skill's 选择", nullptr},
    {44, "", "the skill to feed, on the right", nullptr},
    {45, "btn_Sure", "确定 on the upgrade", "POST /skills/"},
    {46, "bt_chuangguan", "the 闯关 tab", nullptr},
};

// The steps the player's fifth level brings, to the guide's last.
const std::vector<GuideStep> kGuideStepsFromLevelFive = {
    {49, "bt_mainPage", "the 主页 tab", nullptr},
    {50, "bt_wuxue", "the hub's 祭坛", nullptr},
    {51, "btn_Ming", "献祭 under 生命", nullptr},
    {52, "", "the hero soul on the right", nullptr},
    {53, "btn_Sure", "确定 on the offering, then OK", "POST /teams/upgrade", GuideStep::kNothing, true},
    {54, "bt_mainPage", "the 主页 tab", nullptr},
    {55, "bt_zhengba", "the hub's 争霸", "GET /ranks"},
    {56, nullptr, "the arena, a tap on its tip", nullptr, GuideStep::kNothing, false, "txt_tip"},
};

TEST_F(WindowRoadTest, NewPlayerTypesTheNameOnTheRaisedPanelAndFollowsTheGuide)
{
    ASSERT_NO_FATAL_FAILURE(startGame(kNewPlayer));
    ASSERT_NO_FATAL_FAILURE(passTheUpdateAndLogIn());
    ASSERT_NO_FATAL_FAILURE(typeTheNameOnTheRaisedPanel());
    ASSERT_NO_FATAL_FAILURE(readTheStoryAndChooseAHero());
    ASSERT_NO_FATAL_FAILURE(followTheGuide(kGuideSteps));
    ASSERT_NO_FATAL_FAILURE(fightOnToLevelFive(kGuideStepsFromLevelFive.front().step));
    ASSERT_NO_FATAL_FAILURE(followTheGuide(kGuideStepsFromLevelFive));
    ASSERT_TRUE(awaitMap([](const WidgetMap& now) { return !now.guideShown; }, "the guide over"));
    ASSERT_TRUE(shoot("guide_over"));
    ASSERT_TRUE(tap("bt_mainPage"));
    ASSERT_NO_FATAL_FAILURE(chat(kChatLine));
    ASSERT_NO_FATAL_FAILURE(stopGame());
}

// The guide keeps a new player from the chat: a player past it, with chat items, logs in
// by e-mail and chats.
TEST_F(WindowRoadTest, PlayerPastTheGuideTypesTheLoginAndChatsWhileTyping)
{
    m_emailAccounts = true;
    ASSERT_NO_FATAL_FAILURE(startGame(""));
    ASSERT_NO_FATAL_FAILURE(logInByEmail(kChatAccount, kChatPassword));
    ASSERT_NO_FATAL_FAILURE(takeTheDaysReward());
    ASSERT_NO_FATAL_FAILURE(chat(kChatLine));
    ASSERT_NO_FATAL_FAILURE(typeABurstAndStop());
}

// A returning player's lists in the window: the bag, mail and friends each dragged to their
// last rows by drags that begin on a row's button, and the bag's last prop used; then, with a
// hundred thousand rows in each, every list opens and follows a drag.
TEST_F(WindowRoadTest, ReturningPlayerDragsEachListToItsLastRow)
{
    ASSERT_NO_FATAL_FAILURE(startStandIn({"--list-rows", kListRows}));
    m_emailAccounts = true;
    ASSERT_NO_FATAL_FAILURE(enterTheQuietHubAsTheVeteran());
    ASSERT_NO_FATAL_FAILURE(enterFromTheHub("bt_baoguo", SS_BaoGuo));
    ASSERT_TRUE(shoot("bag"));
    ASSERT_TRUE(dragToTheLastRow("XiaoXi_Drag", "btn_use"));
    ASSERT_TRUE(shoot("bag_at_its_last_prop"));
    const WidgetMap bag = map();
    const MapWidget* use = inLowestRow(bag, *bag.widget("XiaoXi_Drag"), "btn_use");
    ASSERT_NE(nullptr, use) << "the last prop has no use button";
    const size_t logBefore = readFile(standInLog()).size();
    tapSurface(use->middleX(), use->middleY());
    ASSERT_TRUE(await(
        [&] {
            const std::string log = readFile(standInLog());
            return log.find("POST /props/", logBefore) != std::string::npos ||
                   log.find("POST /treasures", logBefore) != std::string::npos ||
                   log.find("POST /gifts", logBefore) != std::string::npos;
        },
        "the last prop's use at the stand-in"));
    ASSERT_TRUE(shoot("bag_last_prop_used"));
    // The stand-in's long bag is made up: the player holds none of its last prop, and the
    // refusal says so.
    ASSERT_TRUE(awaitWidget("btn_confirm"));
    ASSERT_TRUE(tap("btn_confirm"));
    ASSERT_TRUE(tap("bt_mainPage"));
    ASSERT_NO_FATAL_FAILURE(dragTheListOf("btn_xiaoxi", SS_XiaoXi, "mail_at_its_last_row"));
    ASSERT_NO_FATAL_FAILURE(dragTheListOf("btn_enchou", SS_EnChou, "friends_at_their_last_row"));
    ASSERT_NO_FATAL_FAILURE(stopGame());
    ASSERT_NO_FATAL_FAILURE(openTheLongListsOnAnotherDevice());
}

// A returning player's first recharge in the window: 购买 on the first product, the payment,
// the credit's message and the reward list closed; the list, now without the first-recharge
// block, still runs past its view and follows drags that begin on a 购买 to its last product.
TEST_F(WindowRoadTest, ReturningPlayerDragsTheRechargeListAfterTheFirstRecharge)
{
    m_emailAccounts = true;
    ASSERT_NO_FATAL_FAILURE(enterTheQuietHubAsTheVeteran());
    ASSERT_NO_FATAL_FAILURE(makeTheFirstRecharge());
    // Players' thumbs land on the rows beside their 购买, where only the list can take them.
    ASSERT_TRUE(dragToTheLastRow(kRechargeList, kNoControl));
    ASSERT_TRUE(shoot("recharge_at_its_last_product"));
    ASSERT_NO_FATAL_FAILURE(stopGame());
}

} // namespace
