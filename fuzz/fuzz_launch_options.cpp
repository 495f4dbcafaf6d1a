// A command line, its arguments cut at the input's zero bytes: whatever is given, a run
// starts only with a surface, a scale, a frame count and a screenshot name the program can
// use, and a refusal always says why.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "LaunchOptions.h"

namespace {

bool endsWithPictureName(std::string name)
{
    for (char& c : name)
    {
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    for (const std::string ending : {".png", ".jpg", ".jpeg"})
    {
        if (name.size() > ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
        {
            return true;
        }
    }
    return false;
}

bool usable(const LaunchOptions& options)
{
    return options.widthInPixels >= 1 && options.widthInPixels <= LaunchOptions::kMaxSurfaceSide
        && options.heightInPixels >= 1 && options.heightInPixels <= LaunchOptions::kMaxSurfaceSide
        && options.screenScale > 0.0f && options.screenScale <= LaunchOptions::kMaxScreenScale
        && options.frameLimit <= LaunchOptions::kMaxFrames
        && (options.screenshotPath.empty() || endsWithPictureName(options.screenshotPath));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> arguments = fuzzkit::splitAtZeros(data, size);
    arguments.insert(arguments.begin(), "game");
    std::vector<char*> argv;
    for (std::string& argument : arguments)
    {
        argv.push_back(&argument[0]);
    }
    argv.push_back(nullptr);
    LaunchOptions options;
    const LaunchOptions::Outcome outcome = options.parse(static_cast<int>(arguments.size()), argv.data());
    if ((outcome == LaunchOptions::kRun && !usable(options))
        || (outcome == LaunchOptions::kUsageError && options.error().empty()))
    {
        std::abort();
    }
    return 0;
}
