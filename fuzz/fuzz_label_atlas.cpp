// Character-map label descriptions from resource files: the fuzzed bytes are the
// description property list, whose image may be the small char map the harness writes once;
// when a label is made, it shows a few texts of every byte range.

#include <cstddef>
#include <cstdint>

#include "FuzzGLContext.h"
#include "FuzzResourceRoot.h"
#include "cocoa/CCPoolManager.h"
#include "label_nodes/CCLabelAtlas.h"
#include "textures/CCTextureCache.h"

using namespace engine2d;

namespace {

const int kContextSide = 4;

// A 2 x 2 RGBA PNG.
const uint8_t kCharMapPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d,
    0x24, 0x00, 0x00, 0x00, 0x0e, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0x0f, 0x05, 0x0c,
    0x30, 0x06, 0x00, 0x8f, 0x82, 0x0f, 0xf1, 0x3c, 0xa5, 0x56, 0x51, 0x00, 0x00, 0x00, 0x00, 0x49,
    0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82,
};

const char* const kTexts[] = {"", "0123456789", "\x01\x7f\x80\xff", "/:;", "0"};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzkit::useTemporaryResourceRoot("fuzz_label_atlas");
    fuzzkit::openHeadlessContext(kContextSide);
    fuzzkit::writeResource("map.png", kCharMapPng, sizeof(kCharMapPng));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzkit::writeResource("map.plist", data, size);
    CCPoolManager::sharedPoolManager()->push();
    CCLabelAtlas* label = CCLabelAtlas::create("12", "map.plist");
    if (label)
    {
        for (const char* text : kTexts)
        {
            label->setString(text);
        }
    }
    CCPoolManager::sharedPoolManager()->pop();
    CCTextureCache::purgeSharedTextureCache();
    return 0;
}
