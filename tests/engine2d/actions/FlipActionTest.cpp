/*
 * Runs the flip actions directly on a target and reads the sprite's flags back. The tests go
 * through runOnce, which starts an action and takes its single step, so no action manager is
 * involved. They cover a sprite flipped and then flipped back by the reversed action, a copy that
 * carries the flag, and a plain node that has no flag to set.
 */
#include <gtest/gtest.h>

#include "SpriteTestKit.h"
#include "actions/CCFlipX.h"
#include "actions/CCFlipY.h"
#include "base_nodes/CCNode.h"
#include "sprite_nodes/CCSprite.h"

using namespace engine2d;

namespace {

class FlipActionTest : public spritekit::GLTest
{
protected:
    // Starts the action on the target and takes its one step.
    static void runOnce(CCFiniteTimeAction* pAction, CCNode* pTarget)
    {
        pAction->startWithTarget(pTarget);
        pAction->step(0.0f);
    }
};

TEST_F(FlipActionTest, FlipsASpriteAndReversesToTheOtherFlag)
{
    CCSprite* sprite = CCSprite::createWithTexture(spritekit::createPatternTexture());
    ASSERT_NE(nullptr, sprite);

    CCFlipX* flipX = CCFlipX::create(true);
    runOnce(flipX, sprite);
    EXPECT_TRUE(sprite->isFlipX());
    EXPECT_TRUE(flipX->isDone());
    runOnce(flipX->reverse(), sprite);
    EXPECT_FALSE(sprite->isFlipX());

    CCFlipY* flipY = CCFlipY::create(true);
    runOnce(flipY, sprite);
    EXPECT_TRUE(sprite->isFlipY());
    runOnce(flipY->reverse(), sprite);
    EXPECT_FALSE(sprite->isFlipY());
    // The y flips must leave the x flag as the reversed flipX left it.
    EXPECT_FALSE(sprite->isFlipX());
}

TEST_F(FlipActionTest, CopyKeepsTheFlag)
{
    CCSprite* sprite = CCSprite::createWithTexture(spritekit::createPatternTexture());
    CCFlipY* original = CCFlipY::create(true);
    CCFlipY* copy = static_cast<CCFlipY*>(original->copy());
    runOnce(copy, sprite);
    EXPECT_TRUE(sprite->isFlipY());
    // copy() hands its caller a reference, which has to be given back here.
    copy->release();
}

TEST_F(FlipActionTest, LeavesATargetThatIsNotASpriteAlone)
{
    CCNode* node = CCNode::create();
    runOnce(CCFlipX::create(true), node);
    runOnce(CCFlipY::create(true), node);
    EXPECT_TRUE(node->isVisible());
}

} // namespace
