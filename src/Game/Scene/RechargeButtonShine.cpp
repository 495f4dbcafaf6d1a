/*
 * Plays a frame animation of light over a button's node and supplies offsets for sparkles. Each
 * sweep replaces the one before it, found by its tag.
 */
#include "Game/Scene/RechargeButtonShine.h"

#include "Common/AnimationHelper.h"
#include "Common/Helper.h"
#include "actions/CCAnimate.h"
#include "base_nodes/CCNode.h"
#include "sprite_nodes/CCAnimation.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrameCache.h"

using namespace engine2d;

namespace {

const int kShineTag = 15;
const int kSparklePosition[RechargeButtonShine::kSparklePlaces][2] = {{50, -30}, {62, 27}, {-52, 31}};

} // namespace

void RechargeButtonShine::sweep(CCNode* renderer)
{
    // The frames must be in the cache before the sprite below is created from one by name.
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("res/anim/shaoguang2.plist");
    // Without this, repeated calls would stack sprites on the node.
    renderer->removeChildByTag(kShineTag, true);
    CCAnimation* animation = AnimationHelper::cachedFrameAnimation("sc_sg00%02d.png", 2, 17, 0.1f);
    CCSprite* light = CCSprite::createWithSpriteFrameName("sc_sg0002.png");
    if (!animation || !light)
    {
        return;
    }
    light->setPosition(Helper::centreOf(renderer));
    light->runAction(CCAnimate::create(animation));
    renderer->addChild(light, 0, kShineTag);
}

CCPoint RechargeButtonShine::sparklePlace(int index)
{
    // The index wraps, so kSparklePlaces + 1 gives (62, 27) just as 1 does. It must not be
    // negative, as % keeps the sign.
    const int* place = kSparklePosition[index % kSparklePlaces];
    return CCPoint(static_cast<float>(place[0]), static_cast<float>(place[1]));
}
