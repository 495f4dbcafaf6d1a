// Frame times along the main road, replayed headless against the in-process stand-in: a
// new player's update from the stand-in's package, the login, the role creation with the
// intro movie, the name, the opening story with both stored battles and the hero choice,
// the hub, the guide's way to the campaign, the first stage's fight and its result, and the
// guide's way from the stage's reward into the market and to its first draw. There the items
// tab is opened on a shop of a hundred items (the stand-in's world with them added). Prints
// the median and worst frame of each scene, those of the items tab, and the time from the
// first frame to the hub. Frames run back to back on the real clock; the player acts at once
// (every talk line is read as soon as it is out).
// Beside them, from frames recorded now and then on each scene: the pixels its triangles
// fill, off-screen passes included, over the screen's pixels (overdraw, the clears not
// counted), and a floor: the same triangles, textures and blending drawn by a plain GL loop
// in the same run, timed as a frame. The game's clock leaves the replays' time out.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "FrameRecorder.h"
#include "FrameReplayer.h"
#include "UpdateKey.h"
#include "Classes/AppDelegate.h"
#include "Common/MoviePlayerController.h"
#include "Common/StorePlatform.h"
#include "Editor/GUI/UIWidget.h"
#include "Game/SLayer/GuideLayer.h"
#include "Game/SLayer/ToastLayer.h"
#include "Game/Layer/rewards/ChuangGuanGift.h"
#include "Game/Layer/rewards/ResultGuideLayer.h"
#include "Game/Layer/rewards/RewardLayouts.h"
#include "Game/SLayer/FightResult.h"
#include "Game/Scene/campaign/SC_ChuangGuan.h"
#include "Game/Scene/market/SC_ShiJing.h"
#include "Game/Scene/SceneState.h"
#include "Game/Scene/role/SelectRoleLayer.h"
#include "Game/Scene/role/StoryLayer.h"
#include "RoadSigns.h"
#include "RootViewController.h"
#include "ShownWidget.h"
#include "StandInServer.h"
#include "base_nodes/CCDrawCulling.h"
#include "draw_nodes/CCDrawNode.h"
#include "menu_nodes/CCMenuItemSprite.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "platform/CCTime.h"
#include "platform/linux/CCAllocatorTuning.h"
#include "platform/linux/CCEGLView.h"
#include "platform/linux/CCFileUtilsLinux.h"
#include "platform/linux/CCHeadlessSurface.h"
#include "textures/CCTextureCache.h"

using namespace engine2d;
using Clock = std::chrono::steady_clock;

namespace {

const int kWidth = 640;
const int kHeight = 960;
// A store-platform account of the stand-in's world without a player: the login makes one.
const char kNewPlayerToken[] = "pptoken0001";
const char kMovieSeconds[] = "0.5";
const int kFirstStage = 2;
const int kFrameLimit = 200000;
// Frames drawn on the market's items tab, the first of them building its rows.
const size_t kItemsTabFrames = 300;
const int kShopItems = 100;
const int kFirstProp = 6000;
const int kPropTypes = 116;
// The guide's step after the recruit result points at the line-up's tab.
const CCPoint kLineUpTabHole(160.0f, 50.0f);
// Every so many frames of a scene one is recorded, timed like the others (the recording's
// own work counts against it), and replayed a few times for the floor. The first recorded
// frame of a scene comes a few frames after its start. The update scene lasts a few frames
// (eight or nine), hardly two of them alike: each of them is recorded, so that its floor
// comes from the very frame its median does.
const size_t kRecordEvery = 50;
const size_t kFirstRecordedFrame = 4;
const int kReplaysPerRecord = 3;
// The tab bar takes taps half a second after it is attached; the player waits a little more.
const int kTabBarWaitFrames = 40;
// A touch that lands on no control.
const CCPoint kAnywhere(320.0f, 600.0f);

void tap(const CCPoint& point)
{
    static int id = 0;
    screentest::touchScreen(true, point, id);
    screentest::touchScreen(false, point, id++);
}

engine2d::extension::UIWidget* shownWidget(const char* name)
{
    CCScene* running = CCDirector::sharedDirector()->getRunningScene();
    return running ? screentest::findShownWidget(running, name) : nullptr;
}

bool tapWidget(const char* name)
{
    engine2d::extension::UIWidget* widget = shownWidget(name);
    const CCPoint centre = widget ? screentest::worldCentre(widget) : CCPoint(-1, -1);
    if (centre.x < 0 || centre.y < 0 || centre.x > kWidth || centre.y > kHeight)
    {
        return false;
    }
    tap(centre);
    return true;
}

// Reads on: a talk of the story takes a tap anywhere once its line is out.
void readOn()
{
    if (screentest::talkAwaitingTap())
    {
        tap(CCPoint(kWidth / 2, kHeight / 2));
    }
}

// Follows the guide: anywhere when it darkens the whole screen, else the control under its
// hole (the first stage's fight button is a menu item, tapped where it shows in the hole).
void followGuide(GuideLayer* guide)
{
    const CCPoint hole = guide->getHole()->getPosition();
    if (hole.x > kWidth || hole.y > kHeight)
    {
        tap(CCPoint(kWidth / 2, kHeight / 2));
        return;
    }
    SC_ChuangGuan* campaign = dynamic_cast<SC_ChuangGuan*>(CCDirector::sharedDirector()->getRunningScene());
    CCMenuItemSprite* fight = campaign ? campaign->getFightButton(kFirstStage) : nullptr;
    CCPoint point;
    if (fight && screentest::pointSeenThroughHole(screentest::screenRectOf(fight), hole, point))
    {
        tap(point);
        return;
    }
    tap(hole);
}

// What the scene state reads before the first scene runs.
const int kNoScene = -1;

const char* sceneName(int state)
{
    switch (state)
    {
    case SS_UpdateResource:
        return "update";
    case SS_Login:
        return "login";
    case SS_Main:
        return "hub";
    case SS_CreateRole:
        return "role";
    case SS_Fight:
        return "fight";
    case SS_ChuangGuan:
        return "campaign";
    case SS_ShiJing:
        return "market";
    default:
        return "other";
    }
}

struct Road
{
    std::map<int, std::vector<double>> frameMs;
    std::map<int, size_t> framesDrawn;
    // The replays of each recorded frame, by its place in frameMs.
    std::map<int, std::map<size_t, std::vector<double>>> replaysMs;
    std::map<int, std::vector<double>> overdraw;
    std::unique_ptr<roadbench::FrameReplayer> replayer;
    // On the game's clock: the replays on the way are left out.
    double startToHubMs = -1;
    // The program's first frame enters the first scene and has the driver compile its pixel
    // code for the first time: part of the start, timed apart from the scenes' frames.
    double firstFrameMs = -1;
    // The market's frames from the one that builds the items tab on.
    std::vector<double> itemsTabMs;
    bool itemsTabOpen = false;
    // Laying out the tab's rows, which the tap does before the next frame.
    double itemsTabBuildMs = 0;
};

bool recordsFrame(int state, size_t frameOfScene)
{
    return state == SS_UpdateResource
        || (frameOfScene >= kFirstRecordedFrame && (frameOfScene - kFirstRecordedFrame) % kRecordEvery == 0);
}

// The replays are the bench's time, not the game's: the game's clock leaves them out, so
// that a scene runs the frames it runs without them.
std::chrono::microseconds s_replayTime(0);

bool gameClock(cc_timeval* now)
{
    const auto real = std::chrono::system_clock::now().time_since_epoch() - s_replayTime;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(real);
    now->tv_sec = static_cast<long>(seconds.count());
    now->tv_usec = static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(real - seconds).count());
    return true;
}

// With ROAD_BENCH_DRAWS set, each recorded frame's larger draws are listed on the error
// stream with the texture cache's names, to see where a scene's pixels go; a draw into
// texture 0 lands on the screen, any other into that texture off screen.
const double kListedDrawShare = 0.02;

void listDraws(const roadbench::RecordedFrame& frame, int state)
{
    if (!std::getenv("ROAD_BENCH_DRAWS"))
    {
        return;
    }
    double offScreenPixels = 0;
    for (const roadbench::RecordedDraw& draw : frame.draws())
    {
        offScreenPixels += draw.target.texture ? draw.filledPixels : 0;
    }
    std::fprintf(stderr, "-- %s frame: %zu draws, overdraw %.2f (%.2f of it off screen)\n", sceneName(state),
                 frame.draws().size(), frame.filledPixels() / (kWidth * kHeight), offScreenPixels / (kWidth * kHeight));
    for (const roadbench::RecordedDraw& draw : frame.draws())
    {
        const double share = draw.filledPixels / (kWidth * kHeight);
        if (share >= kListedDrawShare)
        {
            std::fprintf(stderr,
                         "   texture %u blend %d (%#x %#x) colour %d stencil %d into %u: %.2f screens, %d vertices\n",
                         draw.state.texture, draw.state.blend, draw.state.sourceFactor, draw.state.destinationFactor,
                         draw.state.writesColor, draw.state.stencil.test, draw.target.texture, share, draw.count);
        }
    }
    CCTextureCache::sharedTextureCache()->dumpCachedTextureInfo();
}

std::vector<double> sorted(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values;
}

double median(const std::vector<double>& values)
{
    return sorted(values)[values.size() / 2];
}

// The recorded frame's floor, measured at once, while the textures it names still exist.
void measureFloor(Road& road, const roadbench::RecordedFrame& frame, int state)
{
    const auto begin = Clock::now();
    if (!road.replayer)
    {
        road.replayer.reset(new roadbench::FrameReplayer());
    }
    // The driver compiles its pixel code for each new state on first use: that is not drawing.
    road.replayer->replayMs(frame);
    std::vector<double> replays;
    for (int i = 0; i < kReplaysPerRecord; ++i)
    {
        replays.push_back(road.replayer->replayMs(frame));
    }
    road.replaysMs[state][road.frameMs[state].size() - 1] = replays;
    road.overdraw[state].push_back(frame.filledPixels() / (kWidth * kHeight));
    listDraws(frame, state);
    s_replayTime += std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - begin);
}

// With ROAD_BENCH_SLOW_MS set, every frame longer than that is listed on the error stream
// with its scene, its number within the scene and its start on the monotonic clock, so a
// profile taken with that clock (perf record -k mono) can be cut to the slow frames.
// The main thread's own CPU time is listed beside it: on a busy machine the wall time of a
// frame is mostly waiting.
const char* const kSlowFrameLimit = std::getenv("ROAD_BENCH_SLOW_MS");
const double kSlowFrameMs = kSlowFrameLimit ? std::atof(kSlowFrameLimit) : 0;

double threadCpuMs()
{
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

void listSlowFrame(Clock::time_point begin, double ms, double cpuMs, int state, size_t frameOfScene)
{
    if (ms < kSlowFrameMs)
    {
        return;
    }
    const double startSeconds = std::chrono::duration<double>(begin.time_since_epoch()).count();
    std::fprintf(stderr, "slow frame: %s #%zu, %.2f ms (main thread's CPU %.2f ms), from %.6f\n", sceneName(state),
                 frameOfScene, ms, cpuMs, startSeconds);
}

// One frame on the real clock, filed under the scene it drew: the frame that replaces a
// scene draws the new one, which its own start (exit of the old, entry of the new) belongs to.
void drawFrame(Road& road)
{
    const int runningBefore = screentest::runningSceneState();
    const bool first = runningBefore == kNoScene;
    const size_t frameOfScene = first ? 0 : road.framesDrawn[runningBefore]++;
    const bool recorded = !first && recordsFrame(runningBefore, frameOfScene);
    roadbench::RecordedFrame frame;
    if (recorded)
    {
        roadbench::FrameRecorder::begin(&frame);
    }
    const auto begin = Clock::now();
    const double cpuBegin = kSlowFrameLimit ? threadCpuMs() : 0;
    CCDirector::sharedDirector()->mainLoop();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
    roadbench::FrameRecorder::end();
    if (first)
    {
        road.firstFrameMs = ms;
        return;
    }
    const int state = screentest::runningSceneState();
    road.frameMs[state].push_back(ms);
    if (kSlowFrameLimit)
    {
        listSlowFrame(begin, ms, threadCpuMs() - cpuBegin, state, frameOfScene);
    }
    if (road.itemsTabOpen && state == SS_ShiJing)
    {
        road.itemsTabMs.push_back(ms);
    }
    if (recorded)
    {
        measureFloor(road, frame, state);
    }
}

// What the player has done so far.
struct Player
{
    bool startTapped = false;
    bool nameTaken = false;
    bool cardTapped = false;
    bool heroConfirmed = false;
    bool fought = false;
    bool rewardSeen = false;
    bool rewardClosed = false;
    int waitFrames = 0;
    bool drawn = false;
    // Frames until the player follows the guide again: a reply may be on its way.
    int guideCooldown = 0;
};

const int kGuideCooldownFrames = 30;

void followGuideOnce(Player& player, GuideLayer* guide)
{
    if (player.guideCooldown > 0)
    {
        --player.guideCooldown;
        return;
    }
    followGuide(guide);
    player.guideCooldown = kGuideCooldownFrames;
}

// The campaign's reward panel, while it is on screen.
ChuangGuanGift* stageGift()
{
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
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

// A new player's reward is presented after a first touch anywhere.
bool awaitsFirstTouch(ChuangGuanGift* gift)
{
    ResultGuideLayer* presentation = gift->guideLayer();
    return presentation && !presentation->isPlaying() && !presentation->isFinished();
}

// Closes whichever of the reward's views shows.
void closeRewardView()
{
    for (const char* close : {RewardLayouts::kCardClose, RewardLayouts::kSheetClose, RewardLayouts::kFragmentClose,
                              RewardLayouts::kListClose})
    {
        if (tapWidget(close))
        {
            return;
        }
    }
}

// One move of the player on the frame just drawn, by the scene that shows.
void act(Player& player, int state, size_t framesOfScene)
{
    GuideLayer* guide = screentest::shownGuide();
    switch (state)
    {
    case SS_Login:
        if (!player.startTapped && framesOfScene > 60)
        {
            player.startTapped = tapWidget("btn_enterGame");
        }
        break;
    case SS_CreateRole:
        readOn();
        if (!player.nameTaken)
        {
            player.nameTaken = tapWidget("btn_create");
        }
        else if (!player.cardTapped && shownWidget("img_gp"))
        {
            if (ToastLayer::m_instance)
            {
                tap(CCPoint(20, 20));
            }
            player.cardTapped = tapWidget("img_gp");
        }
        else if (player.cardTapped && !player.heroConfirmed && !SelectRoleLayer::is_animationing)
        {
            player.heroConfirmed = tapWidget("btn_ok");
        }
        break;
    case SS_Main:
        readOn();
        if (guide && !StoryLayer::m_instance)
        {
            followGuideOnce(player, guide);
        }
        break;
    case SS_ChuangGuan:
    {
        ChuangGuanGift* gift = stageGift();
        player.fought = player.fought || shownWidget(FightResult::kCloseButton) != nullptr;
        player.rewardSeen = player.rewardSeen || gift != nullptr;
        player.rewardClosed = player.rewardSeen && gift == nullptr;
        // A guide lets only the control it points at through, and that touch may start the
        // reward's presentation; without a guide a touch anywhere does.
        if (guide)
        {
            followGuideOnce(player, guide);
        }
        else if (gift && awaitsFirstTouch(gift))
        {
            tap(kAnywhere);
        }
        else if (gift)
        {
            closeRewardView();
        }
        else if (player.rewardClosed && ++player.waitFrames % kTabBarWaitFrames == 0)
        {
            tapWidget("bt_mainPage");
        }
        break;
    }
    case SS_ShiJing:
        // The guide leads to a draw and through its result, then on to the line-up's tab:
        // the walk ends in the market, where the guide leaves no control but that tab.
        if (guide && !player.drawn)
        {
            player.drawn = guide->getHole()->getPosition().equals(kLineUpTabHole);
            if (!player.drawn)
            {
                followGuideOnce(player, guide);
            }
        }
        break;
    default:
        break;
    }
}

// The items tab opened as its tab button would, past the guide that covers the button.
void openItemsTab(Road& road)
{
    SC_ShiJing* market = dynamic_cast<SC_ShiJing*>(CCDirector::sharedDirector()->getRunningScene());
    engine2d::extension::UIWidget* tab = market ? market->getPage()->GetUIWidget("btn_DaoJu") : nullptr;
    if (tab)
    {
        const auto begin = Clock::now();
        market->OnTouchPage(tab);
        road.itemsTabBuildMs = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
        road.itemsTabOpen = true;
    }
}

bool walk(Road& road)
{
    RootViewController storeReceiver;
    std::unique_ptr<CCApplication> application(new AppDelegate());
    CCEGLView::sharedOpenGLView()->setFrameSize(kWidth, kHeight);
    const auto start = Clock::now();
    application->run();
    StorePlatform::sharedPlatform()->setDelegate(&storeReceiver);
    Player player;
    for (int frame = 0; frame < kFrameLimit && road.itemsTabMs.size() < kItemsTabFrames; ++frame)
    {
        drawFrame(road);
        const int state = screentest::runningSceneState();
        if (state == SS_Main && road.startToHubMs < 0)
        {
            road.startToHubMs =
                std::chrono::duration<double, std::milli>(Clock::now() - start - s_replayTime).count();
        }
        act(player, state, road.framesDrawn[state]);
        if (player.drawn && !road.itemsTabOpen)
        {
            openItemsTab(road);
        }
    }
    // The program's own end is the process's: the figures are printed first.
    application.release();
    return road.itemsTabMs.size() >= kItemsTabFrames;
}

double mean(const std::vector<double>& values)
{
    double sum = 0;
    for (double value : values)
    {
        sum += value;
    }
    return sum / values.size();
}

// A scene of a few frames has no steady frame for its median to stand for: its frames are
// listed in their order, so that each can be told apart, each recorded one with its floor.
const size_t kListedSceneFrames = 10;

// The replays of a recorded frame; null for a frame that was not recorded.
const std::vector<double>* recordedReplays(const Road& road, int state, size_t frame)
{
    const auto scene = road.replaysMs.find(state);
    if (scene == road.replaysMs.end())
    {
        return nullptr;
    }
    const auto replays = scene->second.find(frame);
    return replays != scene->second.end() ? &replays->second : nullptr;
}

void listShortScenes(const Road& road)
{
    for (const auto& entry : road.frameMs)
    {
        if (entry.second.size() > kListedSceneFrames)
        {
            continue;
        }
        std::printf("%s frames in order, ms (floor):", sceneName(entry.first));
        for (size_t i = 0; i < entry.second.size(); ++i)
        {
            std::printf(" %.2f", entry.second[i]);
            if (const std::vector<double>* replays = recordedReplays(road, entry.first, i))
            {
                std::printf(" (%.2f)", median(*replays));
            }
        }
        std::printf("\n");
    }
}

// The place in frameMs of the frame whose time is the median.
size_t medianFrame(const std::vector<double>& timesInOrder)
{
    std::vector<size_t> places(timesInOrder.size());
    for (size_t i = 0; i < places.size(); ++i)
    {
        places[i] = i;
    }
    const auto middle = places.begin() + places.size() / 2;
    std::nth_element(places.begin(), middle, places.end(),
                     [&timesInOrder](size_t a, size_t b) { return timesInOrder[a] < timesInOrder[b]; });
    return *middle;
}

// The floor a scene's median is set against: the median of its recorded frames' replays
// when those frames stand for the others; for a scene whose every frame is recorded, whose
// frames differ too much for one to stand for another, the median frame's own floor.
double sceneFloor(const Road& road, int state, const std::vector<double>& timesInOrder)
{
    const std::map<size_t, std::vector<double>>& recorded = road.replaysMs.at(state);
    if (recorded.size() == timesInOrder.size())
    {
        return median(recorded.at(medianFrame(timesInOrder)));
    }
    std::vector<double> all;
    for (const auto& frame : recorded)
    {
        all.insert(all.end(), frame.second.begin(), frame.second.end());
    }
    return median(all);
}

// A scene too short to have a recorded frame prints its frame times alone.
void report(const Road& road)
{
    std::printf("%-8s %8s %10s %10s %9s %9s %13s\n", "scene", "frames", "median ms", "worst ms", "overdraw",
                "floor ms", "median/floor");
    for (const auto& entry : road.frameMs)
    {
        const std::vector<double> times = sorted(entry.second);
        std::printf("%-8s %8zu %10.2f %10.2f", sceneName(entry.first), times.size(), median(times), times.back());
        if (road.replaysMs.count(entry.first))
        {
            const double floorMs = sceneFloor(road, entry.first, entry.second);
            std::printf(" %9.2f %9.2f %13.2f", mean(road.overdraw.at(entry.first)), floorMs, median(times) / floorMs);
        }
        std::printf("\n");
    }
    listShortScenes(road);
    if (!road.itemsTabMs.empty())
    {
        const std::vector<double> items = sorted(road.itemsTabMs);
        std::printf("market items tab, %d rows: built in %.2f ms; %zu frames, first %.2f ms, median %.2f ms, worst %.2f ms\n",
                    kShopItems, road.itemsTabBuildMs, items.size(), road.itemsTabMs.front(), median(items),
                    items.back());
    }
    std::printf("first frame: %.2f ms; start to hub: %.0f ms\n", road.firstFrameMs, road.startToHubMs);
}

// The stand-in's world with a hundred more items in the shop.
std::string worldWithALargeShop()
{
    std::ifstream file(STANDIN_WORLD_FILE);
    std::ostringstream world;
    world << file.rdbuf();
    for (int i = 0; i < kShopItems; ++i)
    {
        world << "shop { gift_type: " << kFirstProp + i % kPropTypes << " price: 20 discount: 15 off: "
              << (i % 2 == 0 ? 80 : 0) << " }\n";
    }
    return world.str();
}

} // namespace

int main()
{
    ccKeepFreedMemoryForReuse();
    CCSurfaceConfig config;
    config.widthInPixels = kWidth;
    config.heightInPixels = kHeight;
    config.contentScaleFactor = 1.0f;
    config.pixelFormat = kCCSurfacePixelFormatRGBA8888;
    std::unique_ptr<CCHeadlessSurface> surface(CCHeadlessSurface::create(config));
    if (!surface)
    {
        std::fprintf(stderr, "no headless GLES2 surface\n");
        return 1;
    }
    standin::StandInOptions options;
    options.worldText = worldWithALargeShop();
    options.battleDirectory = STANDIN_BATTLE_DIR;
    options.resourceDirectory = SAMPLE_UPDATE_DIR;
    options.signingKey = screentest::updateSigningKey();
    options.echoLog = false;
    standin::StandInServer server(options);
    std::string error;
    if (!server.start(error))
    {
        std::fprintf(stderr, "the stand-in does not start: %s\n", error.c_str());
        return 1;
    }
    for (const char* setting : {"GAME_ACCOUNT_HOST", "GAME_SERVER_URL", "GAME_RESOURCE_URL"})
    {
        setenv(setting, server.baseUrl().c_str(), 1);
    }
    setenv(StorePlatform::kLoginTokenSetting, kNewPlayerToken, 1);
    setenv("GAME_UPDATE_PUBLIC_KEY", screentest::updatePublicKey().c_str(), 1);
    setenv(MoviePlayerController::kDurationSetting, kMovieSeconds, 1);
    const std::filesystem::path writable = std::filesystem::temp_directory_path() / "road_bench";
    std::filesystem::remove_all(writable);
    std::filesystem::create_directories(writable);
    CCFileUtilsLinux::setResourceRoot(SAMPLE_RESOURCE_ROOT);
    CCFileUtilsLinux::setWritableDirectory(writable.string());
    roadbench::FrameRecorder::install();
    CCTime::setTimeSource(gameClock);
    // ROAD_BENCH_CULLING=0 draws every subtree, out of view or covered, as frames were drawn
    // before culling: the same road's figures to set beside it.
    const char* culling = std::getenv("ROAD_BENCH_CULLING");
    CCDrawCulling::setEnabled(!(culling && std::string(culling) == "0"));
    Road road;
    const bool reached = walk(road);
    report(road);
    std::fflush(stdout);
    std::filesystem::remove_all(writable);
    if (!reached)
    {
        std::fprintf(stderr, "the road did not reach the market's items tab after the draw within %d frames\n",
                     kFrameLimit);
    }
    // The game's singletons and worker threads end with the process.
    std::_Exit(reached ? 0 : 1);
}
