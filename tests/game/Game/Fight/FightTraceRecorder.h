#ifndef TESTS_GAME_GAME_FIGHT_FIGHTTRACERECORDER_H
#define TESTS_GAME_GAME_FIGHT_FIGHTTRACERECORDER_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Fight/FightTrace.h"
#include "Game/Fight/FightScene.h"
#include "Game/Scene/SceneMgr.h"

namespace fighttrace {

constexpr double kFrame = 1.0 / 60.0;

struct Step
{
    double time;
    FightTrace::Kind kind;
    int position;
    std::string name;
    int number;
};

// Records the trace with the playback's time: frames since the scene came on screen, which
// is the first frame after the push.
class TraceRecorder : public FightTrace::Sink
{
public:
    void record(FightTrace::Kind kind, int position, const std::string& name, int number) override
    {
        steps.push_back({frames * kFrame, kind, position, name, number});
    }
    // The steps of a kind, in order; with a name, only those that carry it.
    std::vector<Step> of(FightTrace::Kind kind, const std::string& name = std::string()) const
    {
        std::vector<Step> found;
        for (const Step& step : steps)
        {
            if (step.kind == kind && (name.empty() || step.name == name))
            {
                found.push_back(step);
            }
        }
        return found;
    }

    int frames = -1;
    std::vector<Step> steps;
};

// Times of a kind of step, in order.
inline std::vector<double> timesOf(const TraceRecorder& trace, FightTrace::Kind kind)
{
    std::vector<double> times;
    for (const Step& step : trace.of(kind))
    {
        times.push_back(step.time);
    }
    return times;
}

// Times of the steps of a kind that carry the name, in order.
inline std::vector<double> timesOf(const TraceRecorder& trace, FightTrace::Kind kind, const std::string& name)
{
    std::vector<double> times;
    for (const Step& step : trace.steps)
    {
        if (step.kind == kind && step.name == name)
        {
            times.push_back(step.time);
        }
    }
    return times;
}

// Every delayed call of the chain starts its action on the frame after it was made, so a
// step may land one frame late for each call that led to it: `hops` frames of tolerance.
inline ::testing::AssertionResult sameTimes(const std::vector<double>& expected, const std::vector<double>& actual,
                                     int hops = 1)
{
    if (expected.size() != actual.size())
    {
        return ::testing::AssertionFailure() << expected.size() << " steps expected, " << actual.size() << " seen";
    }
    for (size_t i = 0; i < expected.size(); ++i)
    {
        if (actual[i] < expected[i] - 1e-6 || actual[i] > expected[i] + hops * kFrame + 1e-6)
        {
            return ::testing::AssertionFailure() << "step " << i << ": expected " << expected[i] << " s, seen "
                                                 << actual[i] << " s";
        }
    }
    return ::testing::AssertionSuccess();
}

// Seen times against times after an origin, with each step's own tolerance: step i of a chain
// may land up to `hops[i]` frames late.
inline ::testing::AssertionResult sameTimes(double origin, const std::vector<double>& expected,
                                            const std::vector<int>& hops, const std::vector<double>& seen)
{
    if (expected.size() != seen.size())
    {
        return ::testing::AssertionFailure() << expected.size() << " steps expected, " << seen.size() << " seen";
    }
    for (size_t i = 0; i < expected.size(); ++i)
    {
        const double late = seen[i] - origin - expected[i];
        if (late < -1e-6 || late > hops[i] * kFrame + 1e-6)
        {
            return ::testing::AssertionFailure() << "step " << i << ": expected " << expected[i] << " s, seen "
                                                 << seen[i] - origin << " s after the origin";
        }
    }
    return ::testing::AssertionSuccess();
}

// A fight scene holding the battle, pushed over the running scene as the game pushes it.
inline FightScene* pushFight(const game::Battle& battle, bool hold = false, bool skip = true)
{
    FightScene* scene = new FightScene();
    EXPECT_TRUE(scene->init());
    scene->autorelease();
    scene->setFightData(&battle, hold, skip, false);
    SceneMgr::getInstance()->PushState(scene);
    return scene;
}

// Draws frames, counting them on the recorder, up to a time after the fight came on screen.
template <class Recorder, class DrawFrame>
void runUntil(Recorder& trace, double seconds, DrawFrame drawFrame)
{
    while (trace.frames * kFrame < seconds - 1e-9)
    {
        ++trace.frames;
        drawFrame();
    }
}

} // namespace fighttrace

#endif
