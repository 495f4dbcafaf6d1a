/*
 * Checks animations as data: building them from sprite frames, copying them, and loading them by
 * name through the animation cache. The fixture registers three sprite frames by name; load() then
 * writes a property list into a temporary resource folder, feeds it to the cache and looks up one
 * animation. Both list formats are covered, and several tests compare the captured log with the
 * exact lines expected for bad input. The cache is shared between tests, so TearDown() has to
 * purge it.
 */
#include <gtest/gtest.h>

#include <string>

#include "AssertCatcher.h"
#include "LogCapture.h"
#include "SpriteTestKit.h"
#include "TempDir.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCDictionary.h"
#include "cocoa/CCString.h"
#include "platform/CCFileUtils.h"
#include "platform/linux/CCFileUtilsLinux.h"
#include "sprite_nodes/CCAnimation.h"
#include "sprite_nodes/CCAnimationCache.h"
#include "sprite_nodes/CCAnimationFrame.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "sprite_nodes/CCSpriteFrameCache.h"

using namespace engine2d;

namespace {

// Takes the animation's name first and the frame's name second; two tests below expect this line.
const char* const kMissingFrameLine =
    "Engine2d: CCAnimationCache: Animation '%s' refers to frame '%s' which is not currently in the "
    "CCSpriteFrameCache. This frame will not be added to the animation.";

std::string format(const char* pattern, const char* a, const char* b = "")
{
    return CCString::createWithFormat(pattern, a, b)->getCString();
}

// The body is a run of key and value elements; the outer dictionary is added here.
std::string plist(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + body + "</dict></plist>\n";
}

// Sprite frames named "a.png", "b.png", "c.png": the 1 x 1 point cells at x = 0, 1, 2 of the pattern.
class AnimationTest : public spritekit::GLTest
{
protected:
    void SetUp() override
    {
        spritekit::GLTest::SetUp();
        if (IsSkipped())
        {
            return;
        }
        // Must be set before load(), which names its file without a folder and relies on this root
        // to find it.
        CCFileUtilsLinux::setResourceRoot(resources.path());
        texture = spritekit::createPatternTexture();
        const char* names[] = {"a.png", "b.png", "c.png"};
        for (int i = 0; i < 3; ++i)
        {
            frames[i] = CCSpriteFrame::createWithTexture(texture, CCRect(i, 0, 1, 1));
            CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(frames[i], names[i]);
        }
    }

    void TearDown() override
    {
        // The cache outlives the fixture, so an animation stored here could still be found by name
        // in the next test. The resource root is reset below for a like reason: its folder belongs
        // to this fixture.
        CCAnimationCache::purgeSharedAnimationCache();
        spritekit::GLTest::TearDown();
        CCFileUtils::purgeFileUtils();
        CCFileUtilsLinux::setResourceRoot("");
    }

    // Overwrites the same file on each call, so a test may load several lists in turn, but the
    // cache keeps what earlier calls stored. The result is null if no animation has that name.
    CCAnimation* load(const std::string& body, const char* name)
    {
        resources.writeFile("animations.plist", plist(body));
        CCAnimationCache::sharedAnimationCache()->addAnimationsWithFile("animations.plist");
        return CCAnimationCache::sharedAnimationCache()->animationByName(name);
    }

    // The index must be below the frame count. The cast relies on the array holding
    // CCAnimationFrame objects and nothing else.
    static CCAnimationFrame* frameAt(CCAnimation* animation, unsigned int index)
    {
        return static_cast<CCAnimationFrame*>(animation->getFrames()->objectAtIndex(index));
    }

    testkit::TempDir resources;
    CCTexture2D* texture = nullptr;
    // Plain pointers that the fixture neither retains nor releases.
    CCSpriteFrame* frames[3] = {};
};

TEST_F(AnimationTest, SpriteFramesLastOneUnitEach)
{
    CCArray* spriteFrames = CCArray::create();
    for (int i = 0; i < 5; ++i)
    {
        spriteFrames->addObject(frames[i % 3]);
    }
    CCAnimation* animation = CCAnimation::createWithSpriteFrames(spriteFrames, 0.1f);
    EXPECT_FLOAT_EQ(5, animation->getTotalDelayUnits());
    EXPECT_FLOAT_EQ(0.5f, animation->getDuration());
    EXPECT_EQ(1u, animation->getLoops());
    EXPECT_EQ(5u, animation->getFrames()->count());
    // Entry 4 was filled from frames[4 % 3]. Comparing pointers shows that the animation keeps the
    // sprite frame it was given, and that one sprite frame may appear more than once.
    EXPECT_EQ(frames[1], frameAt(animation, 4)->getSpriteFrame());

    CCAnimation* empty = CCAnimation::create();
    EXPECT_EQ(0u, empty->getFrames()->count());
    EXPECT_EQ(1u, empty->getLoops());
}

TEST_F(AnimationTest, ACopySharesNoFrameWithItsOriginal)
{
    CCAnimation* animation = CCAnimation::create();
    animation->addSpriteFrame(frames[0]);
    animation->addSpriteFrameWithTexture(texture, CCRect(3, 3, 2, 2));
    animation->setDelayPerUnit(0.2f);
    animation->setLoops(3);
    animation->setRestoreOriginalFrame(true);

    CCAnimation* copy = static_cast<CCAnimation*>(animation->copy());
    EXPECT_FLOAT_EQ(0.2f, copy->getDelayPerUnit());
    EXPECT_EQ(3u, copy->getLoops());
    EXPECT_TRUE(copy->getRestoreOriginalFrame());
    EXPECT_FLOAT_EQ(2, copy->getTotalDelayUnits());
    // Ends the test if the counts differ, because the loop would otherwise index past the end.
    ASSERT_EQ(2u, copy->getFrames()->count());
    for (unsigned int i = 0; i < 2; ++i)
    {
        // The objects must differ while their contents agree, so that changing a frame of the copy
        // cannot reach the original.
        EXPECT_NE(frameAt(animation, i), frameAt(copy, i));
        EXPECT_NE(frameAt(animation, i)->getSpriteFrame(), frameAt(copy, i)->getSpriteFrame());
        EXPECT_TRUE(frameAt(animation, i)->getSpriteFrame()->getRect().equals(frameAt(copy, i)->getSpriteFrame()->getRect()));
        EXPECT_FLOAT_EQ(frameAt(animation, i)->getDelayUnits(), frameAt(copy, i)->getDelayUnits());
    }
    copy->release();
}

TEST_F(AnimationTest, TheCacheKeepsTheLastAnimationStoredUnderAName)
{
    CCAnimationCache* cache = CCAnimationCache::sharedAnimationCache();
    CCAnimation* first = CCAnimation::create();
    CCAnimation* second = CCAnimation::create();
    cache->addAnimation(first, "walk");
    cache->addAnimation(second, "walk");
    EXPECT_EQ(second, cache->animationByName("walk"));

    // A null name is accepted and leaves the stored entry alone.
    cache->removeAnimationByName(nullptr);
    EXPECT_EQ(second, cache->animationByName("walk"));
    cache->removeAnimationByName("walk");
    EXPECT_EQ(nullptr, cache->animationByName("walk"));
}

TEST_F(AnimationTest, VersionOneLeavesOutMissingFramesAndSaysSo)
{
    // Has to exist before the load to catch its messages. The whole list is compared, so an extra
    // or reordered line fails the test too.
    testkit::LogCapture log;
    CCAnimation* walk = load("<key>animations</key><dict><key>walk</key><dict>"
                             "<key>frames</key><array><string>a.png</string><string>x.png</string>"
                             "<string>c.png</string></array><key>delay</key><real>0.25</real></dict></dict>",
                             "walk");
    EXPECT_EQ((std::vector<std::string>{
                  format(kMissingFrameLine, "walk", "x.png"),
                  "Engine2d: CCAnimationCache: An animation in your dictionary refers to a frame which is "
                  "not in the CCSpriteFrameCache. Some or all of the frames for the animation 'walk' may be missing."}),
              log.lines());
    ASSERT_NE(nullptr, walk);
    ASSERT_EQ(2u, walk->getFrames()->count());
    EXPECT_TRUE(frames[2]->getRect().equals(frameAt(walk, 1)->getSpriteFrame()->getRect()));
    EXPECT_FLOAT_EQ(2, walk->getTotalDelayUnits());
    EXPECT_FLOAT_EQ(0.25f, walk->getDelayPerUnit());
    EXPECT_EQ(1u, walk->getLoops());
    EXPECT_FALSE(walk->getRestoreOriginalFrame());
}

// An animation is not stored if its frame names are all unknown, as with 'gone', or if it has no
// frames key, as with 'bare'. The first failure does not keep the second entry from being
// examined.
TEST_F(AnimationTest, VersionOneWithoutAnyFrameAddsNothing)
{
    testkit::LogCapture log;
    EXPECT_EQ(nullptr, load("<key>animations</key><dict><key>gone</key><dict><key>frames</key><array>"
                            "<string>x.png</string><string>y.png</string></array></dict>"
                            "<key>bare</key><dict></dict></dict>",
                            "gone"));
    EXPECT_EQ((std::vector<std::string>{
                  format(kMissingFrameLine, "gone", "x.png"), format(kMissingFrameLine, "gone", "y.png"),
                  "Engine2d: CCAnimationCache: None of the frames for animation 'gone' were found in the "
                  "CCSpriteFrameCache. Animation is not being added to the Animation Cache.",
                  "Engine2d: CCAnimationCache: Animation 'bare' found in dictionary without any frames - "
                  "cannot add to animation cache."}),
              log.lines());
}

TEST_F(AnimationTest, VersionTwoReadsUnitsLoopsRestoreAndNotifications)
{
    const std::string properties =
        "<key>properties</key><dict><key>format</key><integer>2</integer></dict>";
    // The loops key is left out and must default to 1. The unregistered x.png is dropped, so the
    // total is just the 2 units of b.png.
    CCAnimation* hit = load(properties + "<key>animations</key><dict><key>hit</key><dict>"
                                         "<key>delayPerUnit</key><real>0.5</real>"
                                         "<key>restoreOriginalFrame</key><true/>"
                                         "<key>frames</key><array>"
                                         "<dict><key>spriteframe</key><string>b.png</string>"
                                         "<key>delayUnits</key><real>2</real>"
                                         "<key>notification</key><dict><key>sound</key><string>hit</string></dict></dict>"
                                         "<dict><key>spriteframe</key><string>x.png</string></dict>"
                                         "</array></dict></dict>",
                            "hit");
    ASSERT_NE(nullptr, hit);
    EXPECT_EQ(1u, hit->getLoops());
    EXPECT_TRUE(hit->getRestoreOriginalFrame());
    EXPECT_FLOAT_EQ(0.5f, hit->getDelayPerUnit());
    ASSERT_EQ(1u, hit->getFrames()->count());
    EXPECT_FLOAT_EQ(2, hit->getTotalDelayUnits());
    // The notification dictionary of a frame comes back as its user info.
    ASSERT_NE(nullptr, frameAt(hit, 0)->getUserInfo());
    EXPECT_STREQ("hit", frameAt(hit, 0)->getUserInfo()->valueForKey("sound")->getCString());

    // Unlike version one, an animation whose frames are all missing is still stored, with an empty
    // frame list. The explicit 0 for loops must survive and not turn into the default 1.
    CCAnimation* none = load(properties + "<key>animations</key><dict><key>none</key><dict>"
                                          "<key>loops</key><integer>0</integer><key>frames</key><array>"
                                          "<dict><key>spriteframe</key><string>x.png</string></dict>"
                                          "</array></dict></dict>",
                             "none");
    ASSERT_NE(nullptr, none);
    EXPECT_EQ(0u, none->getFrames()->count());
    EXPECT_EQ(0u, none->getLoops());
}

// The first list has properties but no format, the second has no animations key. Each leaves one
// log line and stores nothing, so the lookup gives null both times.
TEST_F(AnimationTest, FilesOfNoKnownFormatAddNothing)
{
    testkit::LogCapture log;
    EXPECT_EQ(nullptr, load("<key>properties</key><dict></dict><key>animations</key><dict><key>walk</key><dict>"
                            "<key>frames</key><array><string>a.png</string></array></dict></dict>",
                            "walk"));
    EXPECT_EQ(nullptr, load("<key>walk</key><dict></dict>", "walk"));
    EXPECT_EQ((std::vector<std::string>{
                  "Engine2d: Assert failed: Invalid animation format",
                  "Engine2d: CCAnimationCache: No animations were found in provided dictionary."}),
              log.lines());
}

TEST_F(AnimationTest, ASpriteShowsAFrameOfACachedAnimation)
{
    CCArray* spriteFrames = CCArray::create();
    spriteFrames->addObject(frames[0]);
    spriteFrames->addObject(frames[2]);
    CCAnimationCache::sharedAnimationCache()->addAnimation(CCAnimation::createWithSpriteFrames(spriteFrames), "walk");

    CCSprite* sprite = CCSprite::createWithSpriteFrame(frames[0]);
    // Index 1 counts within the animation, so it means frames[2], which is not the frame the
    // sprite began with.
    sprite->setDisplayFrameWithAnimationName("walk", 1);
    EXPECT_TRUE(sprite->isFrameDisplayed(frames[2]));

    EXPECT_ENGINE_ASSERT(sprite->setDisplayFrameWithAnimationName("run", 0),
                         "CCSprite#setDisplayFrameWithAnimationName: Frame not found");
    // The animation has two frames, so 2 is the first index past its end.
    EXPECT_ENGINE_ASSERT(sprite->setDisplayFrameWithAnimationName("walk", 2), "CCSprite#setDisplayFrame. Invalid frame");
}

} // namespace
