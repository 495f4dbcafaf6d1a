// Animation property lists from resource files: the fuzzed bytes are read as a property
// list and given to the animation cache, with two sprite frames ("a.png", "b.png") in the
// frame cache; every animation that lands in the cache is then played by an Animate on a
// sprite in a few steps, and put back.

#include <cstddef>
#include <cstdint>

#include "FuzzGLContext.h"
#include "FuzzResourceRoot.h"
#include "actions/CCAnimate.h"
#include "cocoa/CCDictionary.h"
#include "cocoa/CCPoolManager.h"
#include "sprite_nodes/CCAnimation.h"
#include "sprite_nodes/CCAnimationCache.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "sprite_nodes/CCSpriteFrameCache.h"
#include "textures/CCTexture2D.h"

using namespace engine2d;

namespace {

const unsigned int kTextureSide = 4;
// Progress through the action, from its start to its end, not seconds.
const float kSteps[] = {0.0f, 0.3f, 0.7f, 1.0f};

// Made once and kept for the whole run, so it outlasts the cache purge after each input.
CCTexture2D* s_texture = nullptr;

CCTexture2D* makeTexture()
{
    // The context has to be current before the texture is uploaded.
    fuzzkit::openHeadlessContext(kTextureSide);
    static unsigned char pixels[kTextureSide * kTextureSide * 4] = {};
    CCTexture2D* texture = new CCTexture2D();
    texture->initWithData(pixels, kCCTexture2DPixelFormat_RGBA8888, kTextureSide, kTextureSide,
                          CCSize(kTextureSide, kTextureSide));
    return texture;
}

// Runs for every input, because the purge at the end of the previous one emptied the frame cache.
void addFrames()
{
    CCSpriteFrameCache* frames = CCSpriteFrameCache::sharedSpriteFrameCache();
    frames->addSpriteFrame(CCSpriteFrame::createWithTexture(s_texture, CCRect(0, 0, 2, 2)), "a.png");
    frames->addSpriteFrame(CCSpriteFrame::createWithTexture(s_texture, CCRect(2, 2, 2, 2)), "b.png");
}

// Takes the names to play from the file's own "animations" dictionary and looks each up in the
// cache, so addAnimationsWithDictionary has to run first. The cast gives null when the entry is
// missing or is another type, and nothing is played.
void playEveryAnimation(CCDictionary* file)
{
    CCDictionary* animations = dynamic_cast<CCDictionary*>(file->objectForKey("animations"));
    if (!animations)
    {
        return;
    }
    CCSprite* sprite = CCSprite::createWithTexture(s_texture);
    for (CCDictElement* element = animations->m_pElementTable; element;
         element = static_cast<CCDictElement*>(element->hh.next))
    {
        CCAnimation* animation = CCAnimationCache::sharedAnimationCache()->animationByName(element->getStrKey());
        // A name in the file need not have become an animation; those that didn't are skipped.
        if (!animation)
        {
            continue;
        }
        CCAnimate* animate = CCAnimate::create(animation);
        CCAnimate* reversed = static_cast<CCAnimate*>(animate->reverse());
        // Forward and reversed share one sprite, so each is stopped before the other starts.
        for (CCAnimate* action : {animate, reversed})
        {
            action->startWithTarget(sprite);
            for (float t : kSteps)
            {
                action->update(t);
            }
            action->stop();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzkit::useTemporaryResourceRoot("fuzz_animation");
    s_texture = makeTexture();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzkit::writeResource("animations.plist", data, size);
    // Opened before any engine object is made, so that autoreleased frames, dictionaries and
    // actions belong to this input's pool.
    CCPoolManager::sharedPoolManager()->push();
    addFrames();
    CCDictionary* file = CCDictionary::createWithContentsOfFile("animations.plist");
    if (file)
    {
        CCAnimationCache::sharedAnimationCache()->addAnimationsWithDictionary(file);
        playEveryAnimation(file);
    }
    // Both caches are dropped so that no animation or frame carries over to the next input;
    // popping the pool then releases the references it still holds.
    CCAnimationCache::purgeSharedAnimationCache();
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    CCPoolManager::sharedPoolManager()->pop();
    return 0;
}
