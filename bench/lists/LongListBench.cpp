// Every list screen against the in-process stand-in with lists of 10 and 100,000 rows (the
// stand-in's long lists): mail, friends, the market's items and packages, chat, the arena
// ladder, the bag and the equipment list. Each screen and size runs in a child process of its
// own, so that its peak memory is its own: the child logs the veteran in, asks for the lists
// the screen shows, enters the screen, and times the entry until the list shows rows (the
// replies' parse included), then drags the list back and forth for a while and times those
// frames. Then it waits for SIGTERM, which the parent sends, and ends as the program does; the
// parent times that end too.
//
// A screen's two sizes run in turns, a pair at a time (10, 100,000, 10, 100,000, ...), so that
// a machine whose load drifts during the run weighs on both sides of each pair alike instead of
// reading as the long list's cost.
//
// Usage: long_list_bench [screen...] runs the screens named, every screen without a name.
// Prints one line per run: `screen pair rows peak_rss_mb entry_ms median_frame_ms`, then per
// screen the medians over the pairs of the 100,000-row figures against the 10-row ones, then
// the time from SIGTERM to exit.

#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "Classes/AppDelegate.h"
#include "EmptyScene.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIWidget.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/lists/gift_bag_data.h"
#include "Game/Record/lists/item_to_buy_data.h"
#include "Game/Scene/SceneMgr.h"
#include "Game/Scene/SceneState.h"
#include "Game/Scene/arena/SC_Rank.h"
#include "Game/Scene/bag/SC_BaoGuo.h"
#include "Game/Scene/equipment/SC_Zhuangbei.h"
#include "Game/Scene/market/SC_ShiJing.h"
#include "Game/Scene/social/SC_EnChou.h"
#include "Game/Scene/social/SC_XiaoXi.h"
#include "Game/Scene/social/sc_chat.h"
#include "LongLists.h"
#include "RoadSigns.h"
#include "StandInServer.h"
#include "StopSignals.h"
#include "UpdateKey.h"
#include "cocoa/CCArray.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "network/Client.h"
#include "platform/linux/CCAllocatorTuning.h"
#include "platform/linux/CCEGLView.h"
#include "platform/linux/CCFileUtilsLinux.h"
#include "platform/linux/CCHeadlessSurface.h"
#include "support/user_default/CCUserDefault.h"

using namespace engine2d;
using engine2d::extension::CCHttpRequest;
using engine2d::extension::UIDragPanel;
using Clock = std::chrono::steady_clock;

namespace {

const int kWidth = 640;
const int kHeight = 960;
const char kVeteran[] = "veteran@example.com";
const char kVeteranPassword[] = "hero123";
const char kVersion[] = "1.0.1";
const int kFewRows = 10;
const int kManyRows = 100000;
// Pairs of runs a screen makes; their medians are the figures reported.
const int kPairs = 3;
// Rows a screen shows, wholly or in part, before its entry counts as done: the market's
// rows are so tall that its view holds two whole rows and part of a third.
const unsigned int kRowsInView = 2;
// Waits in frames: a list of 100,000 rows built whole takes minutes.
const int kWaitFrames = 20000;
const int kScrollFrames = 240;
const float kScrollStep = 40.0f;
// The child's figures, among the game's log lines on its standard output.
const char kResultMark[] = "long_list_bench: ";

struct Screen
{
    const char* name;
    sceneState_t state;
    // The list requests the screen needs before it is entered; the screens that ask for
    // their list on entering need none.
    std::function<void()> request;
    // Whether the requested lists have landed in the records the screen reads on entering.
    std::function<bool()> loaded;
    std::function<SceneBase*()> make;
    std::function<UIDragPanel*(CCScene*)> list;
};

template <class Scene>
UIDragPanel* listOf(CCScene* scene, UIDragPanel* (Scene::*panel)() const)
{
    Scene* shown = dynamic_cast<Scene*>(scene);
    return shown ? (shown->*panel)() : nullptr;
}

SceneBase* market(int tab)
{
    SC_ShiJing* scene = new SC_ShiJing();
    scene->init();
    scene->autorelease();
    scene->setTabIndex(tab);
    return scene;
}

std::function<SceneBase*()> byState(sceneState_t state)
{
    return [state] { return SceneMgr::getInstance()->makeScene(state); };
}

std::vector<Screen> screens()
{
    Client* client = Client::getInstance();
    const auto always = [] { return true; };
    const auto shop = [] { return item_to_buy_data::instance() && item_to_buy_data::instance()->get_num() > 0; };
    const auto packages = [] { return gift_bag_data::instance() && gift_bag_data::instance()->get_num() > 0; };
    const auto props = [] { return !PlayerRecord::GetSingletonPtr()->getConsumableList().empty(); };
    const auto weapons = [] { return PlayerRecord::GetSingletonPtr()->GetWeaponNum() > 0; };
    return {
        {"mail", SS_XiaoXi, [] {}, always, byState(SS_XiaoXi),
         [](CCScene* s) { return listOf<SC_XiaoXi>(s, &SC_XiaoXi::getListPanel); }},
        {"friends", SS_EnChou, [] {}, always, byState(SS_EnChou),
         [](CCScene* s) { return listOf<SC_EnChou>(s, &SC_EnChou::getListPanel); }},
        {"market_items", SS_ShiJing, [client] { client->request_get_item_to_buy_list(); }, shop,
         [] { return market(SJ_DaoJu); },
         [](CCScene* s) { return listOf<SC_ShiJing>(s, &SC_ShiJing::getList); }},
        {"market_gifts", SS_ShiJing, [client] { client->request_get_package_bag_list(); }, packages,
         [] { return market(SJ_LiBao); }, [](CCScene* s) { return listOf<SC_ShiJing>(s, &SC_ShiJing::getList); }},
        {"chat", SS_Chat, [] {}, always, byState(SS_Chat),
         [](CCScene* s) { return listOf<sc_chat>(s, &sc_chat::getDragPanel); }},
        {"arena", SS_PaiWei, [] {}, always, byState(SS_PaiWei),
         [](CCScene* s) { return listOf<SC_Rank>(s, &SC_Rank::ladderList); }},
        {"bag", SS_BaoGuo, [client] { client->request_props_list(); }, props, byState(SS_BaoGuo),
         [](CCScene* s) { return listOf<SC_BaoGuo>(s, &SC_BaoGuo::list); }},
        {"equipment", SS_Zhuangbei, [client] { client->send("/equips", CCHttpRequest::kHttpGet, nullptr); },
         weapons, byState(SS_Zhuangbei), [](CCScene* s) { return listOf<SC_Zhuangbei>(s, &SC_Zhuangbei::list); }},
    };
}

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void frame()
{
    CCDirector::sharedDirector()->mainLoop();
}

// The child's stop signals: a wait gives up when one arrives, so a stuck run can be ended.
const StopSignals* s_stopSignals = nullptr;

bool frameUntil(const std::function<bool()>& ready)
{
    for (int i = 0; i < kWaitFrames && !(s_stopSignals && s_stopSignals->received()); ++i)
    {
        if (ready())
        {
            return true;
        }
        frame();
        usleep(200);
    }
    return ready();
}

// The rows of the list that lie in its view, wholly or in part.
unsigned int rowsInView(UIDragPanel* list)
{
    CCArray* rows = list->getInnerContainer()->getChildren();
    const float top = -list->getInnerContainerPosition().y + list->getSize().height;
    const float bottom = -list->getInnerContainerPosition().y;
    unsigned int shown = 0;
    for (unsigned int i = 0; rows && i < rows->count(); ++i)
    {
        const auto* row = static_cast<engine2d::extension::UIWidget*>(rows->objectAtIndex(i));
        const float height = row->getSize().height;
        const float lowest = row->getPosition().y - row->getAnchorPoint().y * height;
        shown += lowest + height >= bottom && lowest <= top ? 1 : 0;
    }
    return shown;
}

bool logIn()
{
    Client* client = Client::getInstance();
    client->request_server_list();
    if (!frameUntil([client] { return !client->getServers()->empty(); }))
    {
        return false;
    }
    client->setSelectedServer(client->getServers()->front());
    client->request_login(kVeteran, kVeteranPassword);
    return frameUntil([] { return !PlayerRecord::GetSingletonPtr()->getToken().empty(); });
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Drags the list down and up again between its ends, one step a frame.
double scrollFrames(const Screen& screen)
{
    std::vector<double> times;
    float direction = 1.0f;
    for (int i = 0; i < kScrollFrames; ++i)
    {
        UIDragPanel* list = screen.list(CCDirector::sharedDirector()->getRunningScene());
        if (list)
        {
            const float lowest = list->getSize().height - list->getInnerContainerSize().height;
            float y = list->getInnerContainerPosition().y + direction * kScrollStep;
            if (y > 0.0f || y < lowest)
            {
                direction = -direction;
                y = std::max(lowest, std::min(0.0f, y));
            }
            list->setInnerContainerPosition(CCPoint(0, y), false);
        }
        const auto start = Clock::now();
        frame();
        times.push_back(msSince(start));
    }
    return median(times);
}

int runChild(const std::string& screenName, const std::string& writable)
{
    ccKeepFreedMemoryForReuse();
    CCSurfaceConfig config;
    config.widthInPixels = kWidth;
    config.heightInPixels = kHeight;
    config.contentScaleFactor = 1.0f;
    config.pixelFormat = kCCSurfacePixelFormatRGBA8888;
    StopSignals stopSignals;
    s_stopSignals = &stopSignals;
    std::unique_ptr<CCHeadlessSurface> surface(CCHeadlessSurface::create(config));
    if (!surface)
    {
        std::fprintf(stderr, "no headless GLES2 surface\n");
        return 1;
    }
    CCFileUtilsLinux::setResourceRoot(SAMPLE_RESOURCE_ROOT);
    CCFileUtilsLinux::setWritableDirectory(writable);
    CCUserDefault::sharedUserDefault()->setStringForKey("current_config_version", kVersion);
    SceneMgr::setSceneMaker(SS_Login, &SceneMgr::newScene<EmptyScene<SS_Login>>);
    std::unique_ptr<AppDelegate> application(new AppDelegate());
    CCEGLView::sharedOpenGLView()->setFrameSize(kWidth, kHeight);
    application->run();
    if (!frameUntil([] { return screentest::runningSceneState() == SS_Login; }) || !logIn())
    {
        std::fprintf(stderr, "%s: the veteran did not log in\n", screenName.c_str());
        return 1;
    }
    for (const Screen& screen : screens())
    {
        if (screen.name != screenName)
        {
            continue;
        }
        const auto start = Clock::now();
        screen.request();
        frameUntil(screen.loaded);
        SceneMgr::getInstance()->changeSceneToscene(screen.state, screen.make(), false);
        const bool shown = frameUntil([&screen] {
            CCScene* running = CCDirector::sharedDirector()->getRunningScene();
            UIDragPanel* list = screentest::runningSceneState() == screen.state ? screen.list(running) : nullptr;
            return list && rowsInView(list) >= kRowsInView;
        });
        const double entryMs = msSince(start);
        if (!shown)
        {
            std::fprintf(stderr, "%s: no rows after %.0f ms\n", screen.name, entryMs);
        }
        const double frameMs = scrollFrames(screen);
        std::printf("%s%.2f %.2f %d\n", kResultMark, entryMs, frameMs, shown ? 1 : 0);
        std::fflush(stdout);
    }
    while (!stopSignals.received())
    {
        frame();
    }
    application->shutdown();
    CCDirector::sharedDirector()->end();
    CCDirector::sharedDirector()->mainLoop();
    // The rest ends as the program's does, with the process's own exit.
    std::exit(0);
}

struct Result
{
    double peakMb = 0;
    double entryMs = 0;
    double frameMs = 0;
    double stopMs = -1;
    bool shown = false;
};

// One turn of a screen: its short list, then its long one.
struct Pair
{
    Result few;
    Result many;
};

// The median over a screen's pairs of what one pair says.
double medianOf(const std::vector<Pair>& pairs, const std::function<double(const Pair&)>& figure)
{
    std::vector<double> values;
    for (const Pair& pair : pairs)
    {
        values.push_back(figure(pair));
    }
    return median(values);
}

// Each figure is taken within a pair, whose two runs met the same machine, before the median
// over the pairs is.
void printPairMedians(const std::map<std::string, std::vector<Pair>>& results)
{
    std::printf("\n100000 rows against 10, medians of %d pairs: screen peak_rss_mb_more entry_ms_more "
                "median_frame_ratio (median_frame_ms at 10 and 100000)\n",
                kPairs);
    for (const auto& screen : results)
    {
        const std::vector<Pair>& pairs = screen.second;
        const double memory = medianOf(pairs, [](const Pair& p) { return p.many.peakMb - p.few.peakMb; });
        const double entry = medianOf(pairs, [](const Pair& p) { return p.many.entryMs - p.few.entryMs; });
        const double ratio = medianOf(pairs, [](const Pair& p) {
            return p.few.frameMs > 0 ? p.many.frameMs / p.few.frameMs : 0.0;
        });
        const double fewFrame = medianOf(pairs, [](const Pair& p) { return p.few.frameMs; });
        const double manyFrame = medianOf(pairs, [](const Pair& p) { return p.many.frameMs; });
        std::printf("%s %+.1f %+.1f %.2fx (%.2f %.2f)\n", screen.first.c_str(), memory, entry, ratio, fewFrame,
                    manyFrame);
    }
}

// Runs one screen in a child: its figures, its peak memory and how long it took to end.
bool runScreen(const char* self, const std::string& screen, const std::filesystem::path& writable, Result& result)
{
    std::filesystem::remove_all(writable);
    std::filesystem::create_directories(writable);
    int output[2];
    if (pipe(output) != 0)
    {
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    const std::string writablePath = writable.string();
    char* arguments[] = {const_cast<char*>(self), const_cast<char*>("--child"), const_cast<char*>(screen.c_str()),
                         const_cast<char*>(writablePath.c_str()), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, self, &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    if (spawned != 0)
    {
        close(output[0]);
        return false;
    }
    std::string line;
    char c = 0;
    while (line.compare(0, std::strlen(kResultMark), kResultMark) != 0 || line.back() != '\n')
    {
        if (read(output[0], &c, 1) != 1)
        {
            break;
        }
        line = !line.empty() && line.back() == '\n' ? std::string(1, c) : line + c;
    }
    int shown = 0;
    const bool measured = line.size() > std::strlen(kResultMark) &&
                          std::sscanf(line.c_str() + std::strlen(kResultMark), "%lf %lf %d", &result.entryMs,
                                      &result.frameMs, &shown) == 3;
    result.shown = shown != 0;
    const auto stopped = Clock::now();
    kill(child, SIGTERM);
    // The child logs on as it ends: its output is read to the end, so no write of it waits.
    char rest[4096];
    while (read(output[0], rest, sizeof(rest)) > 0)
    {
    }
    int status = 0;
    rusage usage;
    wait4(child, &status, 0, &usage);
    result.stopMs = msSince(stopped);
    close(output[0]);
    result.peakMb = usage.ru_maxrss / 1024.0;
    std::filesystem::remove_all(writable);
    return measured && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs the screens named, or every screen when none is.
int runParent(const char* self, const std::vector<std::string>& chosen)
{
    standin::StandInOptions options;
    options.worldFile = STANDIN_WORLD_FILE;
    options.battleDirectory = STANDIN_BATTLE_DIR;
    options.resourceDirectory = SAMPLE_UPDATE_DIR;
    options.echoLog = false;
    standin::StandInServer server(options);
    std::string error;
    if (!server.start(error))
    {
        std::fprintf(stderr, "the stand-in does not start: %s\n", error.c_str());
        return 1;
    }
    server.setResource("/ver_config", kVersion);
    for (const char* setting : {"GAME_ACCOUNT_HOST", "GAME_SERVER_URL", "GAME_RESOURCE_URL"})
    {
        setenv(setting, server.baseUrl().c_str(), 1);
    }
    setenv("GAME_UPDATE_PUBLIC_KEY", screentest::updatePublicKey().c_str(), 1);
    const std::filesystem::path writable = std::filesystem::temp_directory_path() / "long_list_bench";
    std::map<std::string, std::vector<Pair>> results;
    bool allRan = true;
    std::printf("screen pair rows peak_rss_mb entry_ms median_frame_ms\n");
    for (const Screen& screen : screens())
    {
        if (!chosen.empty() && std::find(chosen.begin(), chosen.end(), screen.name) == chosen.end())
        {
            continue;
        }
        for (int pair = 1; pair <= kPairs; ++pair)
        {
            Pair measured;
            for (Result* result : {&measured.few, &measured.many})
            {
                const int rows = result == &measured.few ? kFewRows : kManyRows;
                server.setListRows(rows);
                const bool ran = runScreen(self, screen.name, writable, *result);
                allRan = allRan && ran && result->shown;
                std::printf("%s %d %d %.1f %.1f %.2f%s\n", screen.name, pair, rows, result->peakMb, result->entryMs,
                            result->frameMs, ran ? (result->shown ? "" : " (no rows shown)") : " (failed)");
                std::fflush(stdout);
            }
            results[screen.name].push_back(measured);
        }
    }
    printPairMedians(results);
    std::printf("\nSIGTERM to exit, ms: screen pair rows ms\n");
    for (const auto& screen : results)
    {
        for (size_t i = 0; i < screen.second.size(); ++i)
        {
            const Pair& pair = screen.second[i];
            std::printf("%s %zu %d %.1f\n%s %zu %d %.1f\n", screen.first.c_str(), i + 1, kFewRows, pair.few.stopMs,
                        screen.first.c_str(), i + 1, kManyRows, pair.many.stopMs);
        }
    }
    // Client singletons of the stand-in's tests are not made here; the server stops itself.
    server.stop();
    return allRan ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0)
    {
        return runChild(argv[2], argv[3]);
    }
    return runParent("/proc/self/exe", std::vector<std::string>(argv + 1, argv + argc));
}
