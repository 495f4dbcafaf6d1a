// Replays the seeds of the fuzz programs through their entry points in the sanitized test
// build, so that a seed which crashes or leaks fails the test command:
//   seed_replay SEED_ROOT SHARD SHARDS
// runs every SHARDS-th program from the SHARD-th (0-based) over SEED_ROOT/<program>/*.
// Each program runs in a child process of its own, as it would under the fuzzer: their
// set-ups point singletons at their own files and must not meet.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "SeedReplay.h"

namespace fs = std::filesystem;

namespace {

const int kUsageError = 2;

std::vector<fs::path> seedFiles(const fs::path& folder)
{
    std::vector<fs::path> files;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
    {
        if (entry.is_regular_file())
        {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<uint8_t> contents(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The child's work: the empty input first, as the fuzzer starts, then each seed in name order.
[[noreturn]] void replay(const fuzzreplay::ReplayTarget& target, const fs::path& seedRoot, int argc, char** argv)
{
    if (target.initialize)
    {
        target.initialize(&argc, &argv);
    }
    // As under the fuzzer, the empty input still points somewhere.
    static const uint8_t kNothing = 0;
    target.testOneInput(&kNothing, 0);
    const std::vector<fs::path> seeds = seedFiles(seedRoot / target.name);
    for (const fs::path& seed : seeds)
    {
        std::fprintf(stderr, "%s: %s\n", target.name, seed.filename().c_str());
        const std::vector<uint8_t> bytes = contents(seed);
        target.testOneInput(bytes.data(), bytes.size());
    }
    std::printf("%s: %zu seeds replayed", target.name, seeds.size());
    std::fflush(stdout);
    std::exit(EXIT_SUCCESS);
}

bool replayInChild(const fuzzreplay::ReplayTarget& target, const fs::path& seedRoot, int argc, char** argv)
{
    std::fflush(stdout);
    std::fflush(stderr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0)
    {
        replay(target, seedRoot, argc, argv);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
    {
        std::printf("%s: could not run\n", target.name);
        return false;
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS)
    {
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        std::printf(" in %.1f s\n", took.count());
        return true;
    }
    std::printf("%s: FAILED (%s %d)\n", target.name, WIFSIGNALED(status) ? "signal" : "exit status",
                WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status));
    return false;
}

// The programs write their files below TMPDIR; one folder per run keeps them together and
// goes away with them.
fs::path makeScratchFolder()
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/seed_replay_XXXXXX";
    if (!mkdtemp(&pattern[0]))
    {
        std::perror("seed_replay: scratch folder");
        std::exit(kUsageError);
    }
    setenv("TMPDIR", pattern.c_str(), 1);
    return pattern;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: %s SEED_ROOT SHARD SHARDS\n", argv[0]);
        return kUsageError;
    }
    const fs::path seedRoot = argv[1];
    const size_t shard = std::strtoul(argv[2], nullptr, 10);
    const size_t shards = std::strtoul(argv[3], nullptr, 10);
    if (shards == 0 || shard >= shards)
    {
        std::fprintf(stderr, "seed_replay: shard %zu of %zu\n", shard, shards);
        return kUsageError;
    }
    const fs::path scratch = makeScratchFolder();
    bool passed = true;
    for (size_t i = shard; i < fuzzreplay::kReplayTargetCount; i += shards)
    {
        passed = replayInChild(fuzzreplay::kReplayTargets[i], seedRoot, 1, argv) && passed;
    }
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    return passed ? EXIT_SUCCESS : EXIT_FAILURE;
}
