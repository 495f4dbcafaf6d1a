/*
 * Resolves picture names to paths through ResManager and wraps them in autoreleased sprites,
 * substituting a blank sprite when loading fails.
 */
#include "Game/Fight/FightSprites.h"

#include "CCDirector.h"
#include "Common/ResManager.h"
#include "sprite_nodes/CCSprite.h"

using namespace engine2d;

namespace {

CCSprite* orEmpty(const std::string& path)
{
    CCSprite* sprite = CCSprite::create(path.c_str());
    // A failed load gives null, which addChild would reject; the textureless sprite keeps callers'
    // node code working.
    return sprite ? sprite : CCSprite::create();
}

} // namespace

CCSprite* FightSprites::picture(const std::string& name)
{
    if (name.empty())
    {
        // No name means no path lookup or load attempt.
        return CCSprite::create();
    }
    return orEmpty(ResManager::GetSingletonPtr()->GetImagePath(name.c_str()));
}

CCSprite* FightSprites::animationPicture(const char* name)
{
    return orEmpty(ResManager::GetSingletonPtr()->GetAnimationPath(name));
}

CCSize FightSprites::winSize()
{
    return CCDirector::sharedDirector()->getWinSize();
}
