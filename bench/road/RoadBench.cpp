// Frame times along the main road, replayed headless against the in-process stand-in: the
// update from the stand-in's package, the login screen, the store-platform login of a
// player past role creation, and the hub. Prints the median and worst frame of each scene
// and the time from the first frame to the hub. Frames run back to back on the real clock.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "Classes/AppDelegate.h"
#include "Common/SceneBase.h"
#include "Common/StorePlatform.h"
#include "Game/Scene/SCUpdateResource.h"
#include "Game/Scene/SceneState.h"
#include "RootViewController.h"
#include "StandInServer.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "platform/linux/CCAllocatorTuning.h"
#include "platform/linux/CCEGLView.h"
#include "platform/linux/CCFileUtilsLinux.h"
#include "platform/linux/CCHeadlessSurface.h"

using namespace engine2d;
using Clock = std::chrono::steady_clock;

namespace {

const int kWidth = 640;
const int kHeight = 960;
// A store-platform player of the stand-in's world past role creation, with no daily award.
const char kSettledPlayerToken[] = "pptoken0200";
// The start button's centre in the sample login layout.
const CCPoint kStartButton(320, 164);
const int kFrameLimit = 20000;
// Frames drawn on the hub after it comes up.
const int kHubFrames = 300;

int runningState()
{
    CCScene* running = CCDirector::sharedDirector()->getRunningScene();
    if (SceneBase* scene = dynamic_cast<SceneBase*>(running))
    {
        return scene->GetSceneState();
    }
    if (SCUpdateResource* scene = dynamic_cast<SCUpdateResource*>(running))
    {
        return scene->GetSceneState();
    }
    return -1;
}

void tap(const CCPoint& point)
{
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    int id = 0;
    float x = point.x;
    float y = kHeight - point.y;
    view->handleTouchesBegin(1, &id, &x, &y);
    view->handleTouchesEnd(1, &id, &x, &y);
}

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
    default:
        return "other";
    }
}

struct Road
{
    std::map<int, std::vector<double>> frameMs;
    double startToHubMs = -1;
};

// One frame on the real clock, filed under the scene it drew.
double drawFrame(Road& road)
{
    const int state = runningState();
    const auto begin = Clock::now();
    CCDirector::sharedDirector()->mainLoop();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
    road.frameMs[state].push_back(ms);
    return ms;
}

bool walk(Road& road)
{
    RootViewController storeReceiver;
    std::unique_ptr<CCApplication> application(new AppDelegate());
    CCEGLView::sharedOpenGLView()->setFrameSize(kWidth, kHeight);
    const auto start = Clock::now();
    application->run();
    StorePlatform::sharedPlatform()->setDelegate(&storeReceiver);
    bool tapped = false;
    int hubFrames = 0;
    for (int frame = 0; frame < kFrameLimit && hubFrames < kHubFrames; ++frame)
    {
        drawFrame(road);
        const int state = runningState();
        if (state == SS_Login && !tapped && road.frameMs[SS_Login].size() > 60)
        {
            tap(kStartButton);
            tapped = true;
        }
        if (state == SS_Main && road.startToHubMs < 0)
        {
            road.startToHubMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
        hubFrames += state == SS_Main ? 1 : 0;
    }
    // The program's own end is the process's: the figures are printed first.
    application.release();
    return road.startToHubMs >= 0;
}

void report(const Road& road)
{
    std::printf("%-8s %8s %10s %10s\n", "scene", "frames", "median ms", "worst ms");
    for (const auto& entry : road.frameMs)
    {
        std::vector<double> times = entry.second;
        std::sort(times.begin(), times.end());
        std::printf("%-8s %8zu %10.2f %10.2f\n", sceneName(entry.first), times.size(), times[times.size() / 2],
                    times.back());
    }
    std::printf("start to hub: %.0f ms\n", road.startToHubMs);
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
    for (const char* setting : {"GAME_ACCOUNT_HOST", "GAME_SERVER_URL", "GAME_RESOURCE_URL"})
    {
        setenv(setting, server.baseUrl().c_str(), 1);
    }
    setenv(StorePlatform::kLoginTokenSetting, kSettledPlayerToken, 1);
    const std::filesystem::path writable = std::filesystem::temp_directory_path() / "road_bench";
    std::filesystem::remove_all(writable);
    std::filesystem::create_directories(writable);
    CCFileUtilsLinux::setResourceRoot(SAMPLE_RESOURCE_ROOT);
    CCFileUtilsLinux::setWritableDirectory(writable.string());
    Road road;
    const bool reached = walk(road);
    report(road);
    std::fflush(stdout);
    std::filesystem::remove_all(writable);
    if (!reached)
    {
        std::fprintf(stderr, "the road did not reach the hub within %d frames\n", kFrameLimit);
    }
    // The game's singletons and worker threads end with the process.
    std::_Exit(reached ? 0 : 1);
}
