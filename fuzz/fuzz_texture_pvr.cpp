// PVR texture files, plain or in a gzip or CCZ container, loaded from disk and uploaded
// to a headless GL context, so GL reads every level the loader hands it.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "CCConfiguration.h"
#include "platform/CCCommon.h"
#include "platform/linux/CCHeadlessSurface.h"
#include "textures/CCTexturePVR.h"

using namespace engine2d;

namespace {

const uint8_t kGzipMagic[] = {0x1F, 0x8B};
const uint8_t kCCZMagic[] = {'C', 'C', 'Z', '!'};
const int kSurfaceSide = 16;
// A CCZ header names the inflated size, and the whole buffer is taken before inflating,
// so ten bytes can ask for four gigabytes. The engine accepts such claims; the harness
// skips them.
const size_t kCCZLengthOffset = 12;
const uint32_t kMaxFuzzedInflatedBytes = 16u << 20;

bool startsWith(const uint8_t* data, size_t size, const uint8_t* magic, size_t magicSize)
{
    return size >= magicSize && memcmp(data, magic, magicSize) == 0;
}

// The loader picks the container from the file name, so the name follows the bytes.
std::string extensionFor(const uint8_t* data, size_t size)
{
    if (startsWith(data, size, kGzipMagic, sizeof(kGzipMagic)))
    {
        return ".pvr.gz";
    }
    if (startsWith(data, size, kCCZMagic, sizeof(kCCZMagic)))
    {
        return ".pvr.ccz";
    }
    return ".pvr";
}

uint32_t readBigEndian32(const uint8_t* bytes)
{
    return static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16
         | static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
}

bool claimsHugeInflation(const uint8_t* data, size_t size)
{
    return startsWith(data, size, kCCZMagic, sizeof(kCCZMagic)) && size >= kCCZLengthOffset + 4
        && readBigEndian32(data + kCCZLengthOffset) > kMaxFuzzedInflatedBytes;
}

std::string scratchDirectory()
{
    const char* tmp = getenv("TMPDIR");
    return tmp && *tmp ? tmp : "/tmp";
}

bool writeScratch(const std::string& path, const uint8_t* data, size_t size)
{
    FILE* file = fopen(path.c_str(), "wb");
    if (!file)
    {
        return false;
    }
    const bool written = fwrite(data, 1, size, file) == size;
    return fclose(file) == 0 && written;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    CCSurfaceConfig config;
    config.widthInPixels = kSurfaceSide;
    config.heightInPixels = kSurfaceSide;
    config.contentScaleFactor = 1.0f;
    config.pixelFormat = kCCSurfacePixelFormatRGBA8888;
    if (!CCHeadlessSurface::create(config))
    {
        fprintf(stderr, "fuzz_texture_pvr: no headless GL context\n");
        abort();
    }
    // Probed once so the loader sees what the device offers (NPOT, BGRA).
    CCConfiguration::sharedConfiguration()->gatherGPUInfo();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (claimsHugeInflation(data, size))
    {
        return -1;
    }
    static const std::string base = scratchDirectory() + "/fuzz_texture_pvr." + std::to_string(getpid());
    const std::string path = base + extensionFor(data, size);
    if (!writeScratch(path, data, size))
    {
        return -1;
    }
    CCTexturePVR* texture = new CCTexturePVR();
    if (texture->initWithContentsOfFile(path.c_str()))
    {
        texture->release();
    }
    remove(path.c_str());
    return 0;
}
