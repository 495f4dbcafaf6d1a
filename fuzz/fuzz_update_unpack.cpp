// Update packages as the resource server could send them: the bytes are unpacked into a
// storage folder three levels below a fresh directory, and anything that appears beside the
// storage folder at any level means an entry escaped it. The bounds are small, so archives
// that claim or inflate past them are reached within a short input, and the bytes written
// may never pass them.

#include <cstddef>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Common/PackageUnpacker.h"
#include "FuzzResourceRoot.h"
#include "platform/CCCommon.h"

namespace fs = std::filesystem;

namespace {

const char kPackage[] = "outer/inner/game_update_package.zip";
const char* const kLevels[] = {"outer", "inner", "store"};
const PackageUnpacker::Limits kLimits = {16 * 1024, 64 * 1024};

// Every file below the folder, and all of them together, stay within the bounds.
void checkWithinLimits(const fs::path& storage)
{
    std::uintmax_t total = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(storage))
    {
        if (entry.is_regular_file())
        {
            const std::uintmax_t size = entry.file_size();
            total += size;
            if (size > static_cast<std::uintmax_t>(kLimits.maxEntryBytes))
            {
                std::abort();
            }
        }
    }
    if (total > static_cast<std::uintmax_t>(kLimits.maxTotalBytes))
    {
        std::abort();
    }
}

// Each level holds exactly what the target put there.
void checkNothingEscaped(const fs::path& root)
{
    fs::path level = root;
    for (const char* name : kLevels)
    {
        for (const fs::directory_entry& entry : fs::directory_iterator(level))
        {
            const std::string found = entry.path().filename().string();
            if (found != name && found != "game_update_package.zip")
            {
                std::abort();
            }
        }
        level /= name;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = false;
    if (!ready)
    {
        fuzzkit::useTemporaryResourceRoot("fuzz_update_unpack");
        // Every refused entry logs a line; printing them would be most of the work.
        engine2d::CCLogSetSink([](const char*) {});
        ready = true;
    }
    const fs::path root = fs::path(fuzzkit::resourcePath(""));
    const fs::path storage = root / "outer" / "inner" / "store";
    std::error_code error;
    fs::remove_all(root / "outer", error);
    fs::create_directories(storage, error);
    fuzzkit::writeResource(kPackage, data, size);
    const std::atomic<bool> cancelled(false);
    PackageUnpacker::unpack(fuzzkit::resourcePath(kPackage), storage.string() + "/", kLimits, cancelled);
    checkNothingEscaped(root);
    checkWithinLimits(storage);
    return 0;
}
