/*
 * Cuts two overlapping frames from a 4x4 opaque white texture. Creating it needs a current GL
 * context, and callers keep an autorelease pool around the call.
 */
#include "FuzzSpriteFrames.h"

#include "sprite_nodes/CCSpriteFrame.h"
#include "sprite_nodes/CCSpriteFrameCache.h"
#include "textures/CCTexture2D.h"

using namespace engine2d;

namespace fuzzkit {

void addWhiteSpriteFrames()
{
    const int side = 4;
    unsigned char pixels[side * side * 4];
    for (unsigned char& byte : pixels)
    {
        byte = 255;
    }
    CCTexture2D* texture = new CCTexture2D();
    texture->initWithData(pixels, kCCTexture2DPixelFormat_RGBA8888, side, side, CCSize(side, side));
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    cache->addSpriteFrame(CCSpriteFrame::createWithTexture(texture, CCRect(0, 0, 2, 2)), "f.png");
    cache->addSpriteFrame(CCSpriteFrame::createWithTexture(texture, CCRect(1, 1, 3, 2)), "g.png");
    // Drops only the creator's reference; the cached frames keep the texture alive.
    texture->release();
}

} // namespace fuzzkit
