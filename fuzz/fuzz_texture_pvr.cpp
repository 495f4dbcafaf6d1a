// PVR texture files, plain or in a gzip or CCZ container, loaded from disk and uploaded
// to a headless GL context, so GL reads every level the loader hands it.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzGLContext.h"
#include "FuzzResourceRoot.h"
#include "textures/CCTexturePVR.h"

using namespace engine2d;

namespace {

const uint8_t kGzipMagic[] = {0x1F, 0x8B};
const uint8_t kCCZMagic[] = {'C', 'C', 'Z', '!'};
const int kSurfaceSide = 16;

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

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzkit::openHeadlessContext(kSurfaceSide);
    fuzzkit::useTemporaryResourceRoot("fuzz_texture_pvr");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string name = "input" + extensionFor(data, size);
    fuzzkit::writeResource(name, data, size);
    CCTexturePVR* texture = new CCTexturePVR();
    if (texture->initWithContentsOfFile(fuzzkit::resourcePath(name).c_str()))
    {
        texture->release();
    }
    return 0;
}
