// The fight playback with its animations, at fixed steps of 1/60 s: each stored battle from
// the push to the pop, with drawing on the software GL and without (the fight scene hidden,
// so only the scheduler, the actions and the scene flow run), in frames per second; and the
// frames of an 8-against-8 group big skill without drawing, whose 99th-percentile time is
// the logic's share of a frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "BenchSurface.h"
#include "CCDirector.h"
#include "Common/ResManager.h"
#include "Common/SceneBase.h"
#include "Common/StringManager.h"
#include "FixedStepClock.h"
#include "Game/Fight/FightAnimations.h"
#include "Game/Fight/FightTrace.h"
#include "Game/Record/CDataManager.h"
#include "Game/Fight/FightScene.h"
#include "Game/Scene/SceneMgr.h"
#include "Game/Scene/role/StoredBattle.h"
#include "QuietApplication.h"
#include "cocoa/CCPoolManager.h"
#include "game.pb.h"
#include "network/DataContainer.h"
#include "platform/linux/CCEGLView.h"
#include "platform/linux/CCFileUtilsLinux.h"

using namespace engine2d;

namespace {

// A playback that has not popped by then is stuck.
constexpr int kMostFrames = 60 * 120;
constexpr int kGroupSkill = 1027;
constexpr int kSideSize = 8;

class BenchRootScene : public SceneBase
{
public:
    sceneState_t GetSceneState() override { return SS_Main; }
    void UpdateScene(float) override {}
    void MapTouchKey() override {}
};

// Knows when the fight popped and when its big skill started and ended.
class PlaybackWatch : public FightTrace::Sink
{
public:
    void record(FightTrace::Kind kind, int, const std::string& name, int) override
    {
        popped = popped || kind == FightTrace::kPop;
        inBigSkill = (inBigSkill || (kind == FightTrace::kSkill && name == "big")) && kind != FightTrace::kSkillEnd;
    }
    bool popped = false;
    bool inBigSkill = false;
};

// The shell a fight needs, for the length of one benchmark function.
class FightBench
{
public:
    explicit FightBench(benchmark::State& state) : m_ready(bench::sharedBenchSurface() != nullptr)
    {
        if (!m_ready)
        {
            state.SkipWithError("no headless GLES2 context");
            return;
        }
        CCEGLView* view = CCEGLView::sharedOpenGLView();
        view->setFrameSize(bench::kSurfaceWidth, bench::kSurfaceHeight);
        CCDirector::sharedDirector()->setOpenGLView(view);
        view->setDesignResolutionSize(640.0f, 960.0f, kResolutionExactFit);
        CCFileUtilsLinux::setResourceRoot(SAMPLE_RESOURCE_ROOT);
        StringManager::GetSingletonPtr()->Read("res/CH_string.res");
        CDataManager::Create();
        DataContainer::getInstance()->setIsMusicBg(false);
        FightAnimationHooks::setCurrent(&m_animations);
        FightTrace::setSink(&m_watch);
        BenchRootScene* root = new BenchRootScene();
        root->init();
        root->autorelease();
        SceneMgr::getInstance()->changeSceneToscene(SS_Main, root, false);
        frame();
    }
    ~FightBench()
    {
        if (!m_ready)
        {
            return;
        }
        FightTrace::setSink(nullptr);
        FightAnimationHooks::setCurrent(nullptr);
        delete SceneMgr::m_ptr;
        SceneMgr::m_ptr = nullptr;
        CDataManager::Destory();
    }
    bool ready() const { return m_ready; }

    void frame()
    {
        m_clock.step();
        CCDirector::sharedDirector()->mainLoop();
    }
    // The fight just pushed, hidden when nothing is to be drawn.
    void startWatching(bool drawn)
    {
        m_watch = PlaybackWatch();
        frame();
        if (!drawn)
        {
            SceneMgr::getInstance()->getCurrentScene()->setVisible(false);
        }
    }
    // Frames to the pop; each frame's time goes to the list while a big skill plays.
    int playToThePop(std::vector<double>* bigSkillFrames = nullptr)
    {
        int frames = 0;
        while (!m_watch.popped && frames < kMostFrames)
        {
            const bool timed = bigSkillFrames && m_watch.inBigSkill;
            const auto start = std::chrono::steady_clock::now();
            frame();
            if (timed)
            {
                bigSkillFrames->push_back(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            }
            ++frames;
        }
        // The pop takes effect on the next frame.
        frame();
        return frames;
    }

private:
    bool m_ready;
    testkit::FixedStepClock m_clock;
    // The director asks the application for its interval while it draws.
    testkit::QuietApplication m_application;
    FightAnimations m_animations;
    PlaybackWatch m_watch;
};

void storedBattlePlayback(benchmark::State& state)
{
    FightBench fight(state);
    if (!fight.ready())
    {
        return;
    }
    const char* battle = state.range(0) == 1 ? StoredBattle::kFirstBattle : StoredBattle::kSecondBattle;
    const bool drawn = state.range(1) != 0;
    long long frames = 0;
    for (auto _ : state)
    {
        if (!StoredBattle::play(battle, false))
        {
            state.SkipWithError("the stored battle did not load");
            return;
        }
        fight.startWatching(drawn);
        frames += fight.playToThePop();
    }
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["frames_per_playback"] =
        static_cast<double>(frames) / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}

game::Battle eightAgainstEight()
{
    game::Battle battle;
    battle.set_rank(2);
    game::BattleReport* report = battle.mutable_report();
    for (int i = 0; i < kSideSize; ++i)
    {
        for (game::BattleTeam* team : {report->mutable_attack(), report->mutable_defense()})
        {
            game::BattleSoldier* soldier = team->add_soldiers();
            const bool enemy = team == report->mutable_defense();
            soldier->set_position(2 * i + (enemy ? 1 : 0));
            soldier->set_card_type(enemy ? 8001 + i % 5 : 12);
            soldier->set_blood(90000);
            soldier->set_force(300);
        }
    }
    game::BattleEvent* event = report->add_rounds()->add_events();
    event->set_position(0);
    event->set_skill_type(kGroupSkill);
    for (int i = 0; i < kSideSize; ++i)
    {
        game::BattleFight* fight = event->add_fights();
        fight->set_position(2 * i + 1);
        fight->set_blood(90000);
        fight->set_damage(1000 + i);
    }
    return battle;
}

void groupBigSkillFrames(benchmark::State& state)
{
    FightBench fight(state);
    if (!fight.ready())
    {
        return;
    }
    const game::Battle battle = eightAgainstEight();
    std::vector<double> frameTimes;
    for (auto _ : state)
    {
        FightScene* scene = new FightScene();
        scene->init();
        scene->autorelease();
        scene->setFightData(&battle, false, false, false);
        SceneMgr::getInstance()->PushState(scene);
        fight.startWatching(false);
        fight.playToThePop(&frameTimes);
    }
    if (frameTimes.empty())
    {
        state.SkipWithError("the big skill was never seen");
        return;
    }
    std::sort(frameTimes.begin(), frameTimes.end());
    const size_t p99 = std::min(frameTimes.size() - 1, frameTimes.size() * 99 / 100);
    state.counters["p99_frame_ms"] = frameTimes[p99];
    state.counters["median_frame_ms"] = frameTimes[frameTimes.size() / 2];
    state.counters["big_skill_frames"] = static_cast<double>(frameTimes.size());
}

} // namespace

// Arguments: stored battle (1 or 2), drawn (1) or not (0).
BENCHMARK(storedBattlePlayback)
    ->Args({1, 1})
    ->Args({1, 0})
    ->Args({2, 1})
    ->Args({2, 0})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(groupBigSkillFrames)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
