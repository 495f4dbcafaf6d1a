// Runs every benchmark, then prints each claim as a ratio of two figures from the same run:
// the engine's cost over a floor doing the same work without it. A ratio holds still when the
// machine is busier or quieter, so a regression in the engine shows as a ratio, not as noise.
// Figures assume the allocator keeps freed memory (see ccKeepFreedMemoryForReuse).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/linux/CCAllocatorTuning.h"

namespace {

struct Claim
{
    const char* label;
    const char* engine;
    const char* floor;
};

const Claim kClaims[] = {
    {"sprite batch / raw GL, 1,000 sprites", "drawMovingBatch/1000", "drawMovingQuadsWithRawGL/1000"},
    {"sprite batch / raw GL, 10,000 sprites", "drawMovingBatch/10000", "drawMovingQuadsWithRawGL/10000"},
    {"10,000 actions / flat loop, 1 per target", "stepRunningActions/actionsPerTarget:1", "stepFlatActionLoop"},
    {"10,000 actions / flat loop, 10 per target", "stepRunningActions/actionsPerTarget:10", "stepFlatActionLoop"},
    {"node:setPosition / stock-bound setPosition", "boundNodeSetPosition", "stockBoundSetPosition"},
    {"executeSchedule / bare protected call", "executeScheduleIntoLua", "bareProtectedCall/calls:1"},
    {"frame of 200 handlers / 200 bare calls", "stepScriptFrame", "bareProtectedCall/calls:200"},
    {"100 x 100 tile map scrolled / raw GL", "drawScrollingTileMap", "drawScrollingTileQuadsWithRawGL"},
    {"10 touches / bare protected call", "executeLayerTouchesEventTenTouches", "bareProtectedCall/calls:1"},
    {"10 touches / their table and a call", "executeLayerTouchesEventTenTouches", "touchValuesTableAndCall"},
    {"10 touches' table and a call / bare call", "touchValuesTableAndCall", "bareProtectedCall/calls:1"},
    {"event with 3 args / bare protected call", "executeEventWithThreeArgs", "bareProtectedCall/calls:1"},
    {"changing progress text outlined / plain", "outlineChangingText/outlined:1", "outlineChangingText/outlined:0"},
    {"5,000 particles / raw GL loop", "stepAndDrawAlone", "stepAndDrawParticlesWithRawGL"},
    {"5,000 particles batched / raw GL loop", "stepAndDrawBatched", "stepAndDrawParticlesWithRawGL"},
};

// Shows every run as the console does and keeps each benchmark's real and CPU time per
// iteration, the median when the run was repeated. The CPU time is the calling thread's: on a
// busy machine it holds steadier than the real time, but it misses the GL driver's workers.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        benchmark::ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.error_occurred || (run.run_type == Run::RT_Aggregate && !median))
            {
                continue;
            }
            std::string key = run.run_name.function_name;
            if (!run.run_name.args.empty())
            {
                key += "/" + run.run_name.args;
            }
            if (median || !m_fromMedian[key])
            {
                const double iterations = static_cast<double>(run.iterations);
                m_seconds[key] = Figure{run.real_accumulated_time / iterations, run.cpu_accumulated_time / iterations};
                m_fromMedian[key] = median;
            }
        }
    }

    void printRatios() const
    {
        std::printf("%-45s %10s %10s\n", "engine / floor", "real time", "CPU time");
        for (const Claim& claim : kClaims)
        {
            auto engine = m_seconds.find(claim.engine);
            auto floor = m_seconds.find(claim.floor);
            if (engine != m_seconds.end() && floor != m_seconds.end() && floor->second.real > 0
                && floor->second.cpu > 0)
            {
                std::printf("%-45s %10.2f %10.2f\n", claim.label, engine->second.real / floor->second.real,
                            engine->second.cpu / floor->second.cpu);
            }
        }
    }

private:
    struct Figure
    {
        double real;
        double cpu;
    };
    std::map<std::string, Figure> m_seconds;
    std::map<std::string, bool> m_fromMedian;
};

} // namespace

int main(int argc, char** argv)
{
    engine2d::ccKeepFreedMemoryForReuse();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
    {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
