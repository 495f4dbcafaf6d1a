// Bitmap-font files from resource files: the fuzzed bytes are a ".fnt" file whose page may
// name the small image the harness writes once; when the font loads, a label lays out a
// fixed text with it, wrapped at a narrow width in both wrapping modes and aligned right.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzGLContext.h"
#include "FuzzResourceRoot.h"
#include "cocoa/CCPoolManager.h"
#include "label_nodes/CCBMFontConfiguration.h"
#include "label_nodes/CCLabelBMFont.h"
#include "textures/CCTextureCache.h"

using namespace engine2d;

namespace {

const int kContextSide = 4;
const float kWrapWidth = 20.0f;

// A 2 x 2 RGBA PNG, enough for any glyph rectangle to point into.
const uint8_t kPagePng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d,
    0x24, 0x00, 0x00, 0x00, 0x0e, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0x0f, 0x05, 0x0c,
    0x30, 0x06, 0x00, 0x8f, 0x82, 0x0f, 0xf1, 0x3c, 0xa5, 0x56, 0x51, 0x00, 0x00, 0x00, 0x00, 0x49,
    0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82,
};

void layOutLabel()
{
    CCLabelBMFont* label = CCLabelBMFont::create("AB A\nBBBBBBBB AAB", "font.fnt", kWrapWidth, kCCTextAlignmentRight);
    if (!label)
    {
        return;
    }
    label->setLineBreakWithoutSpace(true);
    label->setString("ABAB\n\nA B");
    label->setAlignment(kCCTextAlignmentCenter);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzkit::useTemporaryResourceRoot("fuzz_bmfont");
    fuzzkit::openHeadlessContext(kContextSide);
    fuzzkit::writeResource("page.png", kPagePng, sizeof(kPagePng));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzkit::writeResource("font.fnt", data, size);
    CCPoolManager::sharedPoolManager()->push();
    CCBMFontConfiguration* configuration = FNTConfigLoadFile("font.fnt");
    if (configuration)
    {
        for (unsigned int id : *configuration->getCharacterSet())
        {
            configuration->fontDefForCharacter(id);
        }
        layOutLabel();
    }
    FNTConfigRemoveCache();
    CCPoolManager::sharedPoolManager()->pop();
    return 0;
}
