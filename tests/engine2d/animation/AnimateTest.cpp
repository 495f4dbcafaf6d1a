/*
 * Checks how CCAnimate turns time into frame changes on a sprite. The fixture's sprite logs the
 * frames it is told to show, and since animation() puts frame i at x = i, a test can compare the
 * log with a list of frame numbers. play() starts the action and feeds it chosen times, which
 * keeps the real clock out. The log is not cleared in between, so a second play() adds to it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AssertCatcher.h"
#include "SpriteTestKit.h"
#include "actions/CCAnimate.h"
#include "cocoa/CCArray.h"
#include "sprite_nodes/CCAnimation.h"
#include "sprite_nodes/CCAnimationFrame.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrame.h"

using namespace engine2d;

namespace {

// Remembers, by the x of the frame's rectangle, every frame it is asked to show.
class FrameLog : public CCSprite
{
public:
    void setDisplayFrame(CCSpriteFrame* frame) override
    {
        shown.push_back(static_cast<int>(frame->getRect().origin.x));
        CCSprite::setDisplayFrame(frame);
    }

    std::vector<int> shown;
};

class AnimateTest : public spritekit::GLTest
{
protected:
    void SetUp() override
    {
        spritekit::GLTest::SetUp();
        // A skip raised in the base SetUp() does not end this method, so it has to return by
        // itself.
        if (IsSkipped())
        {
            return;
        }
        texture = spritekit::createPatternTexture();
        sprite = new FrameLog();
        // No animation frame uses this rectangle, so the restore test can tell the original
        // picture from a played one.
        sprite->initWithTexture(texture, CCRect(7, 7, 1, 1));
    }

    void TearDown() override
    {
        // The macro copes with the null pointer that a skipped SetUp() leaves behind.
        CC_SAFE_RELEASE(sprite);
        spritekit::GLTest::TearDown();
    }

    // Frame i shows the cell at x = i and lasts the given units; one unit is 0.25 s.
    CCAnimation* animation(const std::vector<float>& units, unsigned int loops = 1)
    {
        CCArray* animationFrames = CCArray::create();
        for (size_t i = 0; i < units.size(); ++i)
        {
            CCAnimationFrame* frame = new CCAnimationFrame();
            frame->initWithSpriteFrame(CCSpriteFrame::createWithTexture(texture, CCRect(i, 0, 1, 1)), units[i], nullptr);
            animationFrames->addObject(frame);
            // The array holds its own reference, so the one from new is given up here.
            frame->release();
        }
        return CCAnimation::create(animationFrames, 0.25f, loops);
    }

    // The times are fractions of the whole run, loops included, not seconds.
    void play(CCAnimate* animate, const std::vector<float>& times)
    {
        animate->startWithTarget(sprite);
        for (float t : times)
        {
            animate->update(t);
        }
    }

    CCTexture2D* texture = nullptr;
    FrameLog* sprite = nullptr;
};

TEST_F(AnimateTest, FramesAppearAtTheirShareOfTheLoop)
{
    // Units 1, 2 and 1 give the frames their turns at 0, 0.25 and 0.75 of the run.
    CCAnimate* animate = CCAnimate::create(animation({1, 2, 1}));
    EXPECT_FLOAT_EQ(1.0f, animate->getDuration());
    play(animate, {0.0f});
    EXPECT_EQ((std::vector<int>{0}), sprite->shown);
    // Starting again shows frame 0 afresh, hence the two zeros. 0.24 and 0.74 fall just before a
    // turn and log nothing.
    play(animate, {0.0f, 0.24f, 0.25f, 0.74f, 0.75f});
    EXPECT_EQ((std::vector<int>{0, 0, 1, 2}), sprite->shown);
}

TEST_F(AnimateTest, ALateStepShowsEveryFrameItPassedAndEndsOnTheLast)
{
    CCAnimate* animate = CCAnimate::create(animation({1, 2, 1}));
    animate->startWithTarget(sprite);
    animate->step(0.0f);
    // Overshoots the 1 s run in a single step; frames 1 and 2 must still both appear, in order.
    animate->step(2.0f);
    EXPECT_TRUE(animate->isDone());
    EXPECT_EQ((std::vector<int>{0, 1, 2}), sprite->shown);
    EXPECT_EQ(2, static_cast<int>(sprite->getTextureRect().origin.x));
}

TEST_F(AnimateTest, EachLoopStartsAgainFromTheFirstFrame)
{
    CCAnimate* animate = CCAnimate::create(animation({1, 1, 1}, 2));
    EXPECT_FLOAT_EQ(1.5f, animate->getDuration());
    // Each loop takes half of the run. So 0.4 is 0.8 of the first loop and brings frames 1 and 2,
    // and 0.55 is 0.1 of the second and brings frame 0 again.
    play(animate, {0.1f, 0.4f, 0.55f, 1.0f});
    EXPECT_EQ((std::vector<int>{0, 1, 2, 0, 1, 2}), sprite->shown);
}

TEST_F(AnimateTest, StoppingPutsTheOriginalFrameBackWhenAsked)
{
    CCAnimation* restoring = animation({1, 1});
    restoring->setRestoreOriginalFrame(true);
    CCAnimate* animate = CCAnimate::create(restoring);
    play(animate, {0.0f, 1.0f});
    EXPECT_EQ(1, static_cast<int>(sprite->getTextureRect().origin.x));
    animate->stop();
    EXPECT_TRUE(sprite->getTextureRect().equals(CCRect(7, 7, 1, 1)));

    CCAnimate* keeping = CCAnimate::create(animation({1, 1}));
    play(keeping, {0.0f, 1.0f});
    keeping->stop();
    EXPECT_EQ(1, static_cast<int>(sprite->getTextureRect().origin.x));
}

TEST_F(AnimateTest, TheReversePlaysTheFramesBackwardsWithTheirOwnUnits)
{
    CCAnimation* forward = animation({1, 2, 1}, 3);
    forward->setRestoreOriginalFrame(true);
    CCAnimate* reversed = static_cast<CCAnimate*>(CCAnimate::create(forward)->reverse());
    CCAnimation* backward = reversed->getAnimation();
    EXPECT_EQ(3u, backward->getLoops());
    EXPECT_TRUE(backward->getRestoreOriginalFrame());
    EXPECT_FLOAT_EQ(0.25f, backward->getDelayPerUnit());

    // With three loops, one loop is a third of the run, so its turns at 0.25 and 0.75 are divided
    // by 3.
    play(reversed, {0.0f, 0.25f / 3, 0.75f / 3});
    EXPECT_EQ((std::vector<int>{2, 1, 0}), sprite->shown);
    EXPECT_FLOAT_EQ(2, static_cast<CCAnimationFrame*>(backward->getFrames()->objectAtIndex(1))->getDelayUnits());
}

TEST_F(AnimateTest, ACopyPlaysLikeTheOriginal)
{
    CCAnimate* animate = CCAnimate::create(animation({1, 2, 1}));
    CCAnimate* copy = static_cast<CCAnimate*>(animate->copy());
    EXPECT_NE(animate->getAnimation(), copy->getAnimation());
    play(copy, {0.0f, 0.5f, 1.0f});
    EXPECT_EQ((std::vector<int>{0, 1, 2}), sprite->shown);
    copy->release();
}

TEST_F(AnimateTest, AnAnimationIsRequired)
{
    EXPECT_ENGINE_ASSERT(CCAnimate::create(nullptr), "Animate: argument Animation must be non-NULL");
}

} // namespace
