// Sprite sheets from resource files: a property list read from the fuzzed bytes, its
// frames added with one small texture made once on a headless GL context, then every
// frame looked up again by its name.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzGLContext.h"
#include "FuzzResourceRoot.h"
#include "cocoa/CCDictionary.h"
#include "cocoa/CCPoolManager.h"
#include "platform/CCFileUtils.h"
#include "sprite_nodes/CCSpriteFrameCache.h"
#include "textures/CCTexture2D.h"

using namespace engine2d;

namespace {

const unsigned int kTextureSide = 4;

CCTexture2D* s_texture = nullptr;

CCTexture2D* makeTexture()
{
    // The context lives as long as the process, like the texture made on it.
    fuzzkit::openHeadlessContext(kTextureSide);
    static unsigned char pixels[kTextureSide * kTextureSide * 4] = {};
    CCTexture2D* texture = new CCTexture2D();
    texture->initWithData(pixels, kCCTexture2DPixelFormat_RGBA8888, kTextureSide, kTextureSide,
                          CCSize(kTextureSide, kTextureSide));
    return texture;
}

void lookUpEveryFrame(CCDictionary* sheet)
{
    CCDictionary* frames = dynamic_cast<CCDictionary*>(sheet->objectForKey("frames"));
    if (!frames)
    {
        return;
    }
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    for (CCDictElement* element = frames->m_pElementTable; element;
         element = static_cast<CCDictElement*>(element->hh.next))
    {
        cache->spriteFrameByName(element->getStrKey());
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzkit::useTemporaryResourceRoot("fuzz_sheet");
    s_texture = makeTexture();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzkit::writeResource("sheet.plist", data, size);
    CCPoolManager::sharedPoolManager()->push();
    CCDictionary* sheet = CCDictionary::createWithContentsOfFile("sheet.plist");
    if (sheet)
    {
        CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithDictionary(sheet, s_texture);
        lookUpEveryFrame(sheet);
        CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFramesFromDictionary(sheet);
    }
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    CCPoolManager::sharedPoolManager()->pop();
    return 0;
}
