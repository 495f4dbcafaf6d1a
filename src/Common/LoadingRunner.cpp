/*
 * Loads the runner's sprite sheet into the shared frame cache, collects its numbered frames and
 * returns a sprite that repeats them endlessly.
 */
#include "Common/LoadingRunner.h"

#include <cstdio>

#include "Common/ResManager.h"
#include "actions/CCAnimate.h"
#include "actions/CCRepeatForever.h"
#include "cocoa/CCArray.h"
#include "sprite_nodes/CCAnimation.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "sprite_nodes/CCSpriteFrameCache.h"

USING_NS_CC;

namespace {

const char kRunnerSheet[] = "run.plist";
const char kRunnerFrameFormat[] = "run%d.png";
constexpr int kRunnerFrames = 12;

} // namespace

const char LoadingRunner::kFirstFrame[] = "run1.png";

CCSprite* LoadingRunner::create(float frameTime)
{
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    cache->addSpriteFramesWithFile(ResManager::GetSingletonPtr()->GetAnimationPath(kRunnerSheet));
    // Checked before anything is built, because the sprite is created from this frame; it also
    // ensures that the animation has at least one frame.
    if (cache->spriteFrameByName(kFirstFrame) == nullptr)
    {
        return nullptr;
    }
    CCArray* frames = CCArray::createWithCapacity(kRunnerFrames);
    char name[32];
    for (int i = 1; i <= kRunnerFrames; ++i)
    {
        std::snprintf(name, sizeof(name), kRunnerFrameFormat, i);
        // A missing later frame is left out, which shortens the cycle: twelve frames at 0.1 s take
        // 1.2 s, eleven take 1.1 s.
        if (CCSpriteFrame* frame = cache->spriteFrameByName(name))
        {
            frames->addObject(frame);
        }
    }
    CCSprite* runner = CCSprite::createWithSpriteFrameName(kFirstFrame);
    runner->runAction(CCRepeatForever::create(CCAnimate::create(CCAnimation::createWithSpriteFrames(frames, frameTime))));
    return runner;
}
