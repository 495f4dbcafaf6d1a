// The action manager and the frame-animation classes as scripts see them.

#include <string>
#include <vector>

#include "ActionScriptTest.h"
#include "DirectorWindow.h"
#include "HeadlessGL.h"
#include "SpriteTestKit.h"
#include "TempDir.h"
#include "cocoa/CCSet.h"
#include "platform/linux/CCDirectorCaller.h"
#include "platform/linux/CCFileUtilsLinux.h"
#include "sprite_nodes/CCAnimationCache.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "textures/CCTexture2D.h"

using namespace engine2d;
using testkit::LuaCase;
using testkit::fails;
using testkit::returns;

namespace {

// Used by the two rows on the invalid tag, which leave open the message after the prefix; the
// animation table spells its messages out.
const char* const kAssertFailed = "ASSERT FAILED ON LUA EXECUTE: ";

// Run anew for each test, so manager refers to the manager of the director that the test is using.
// Both it and array() are globals, which lets the table rows use them without any set-up of their
// own.
const char* const kHelpers = R"(
manager = CCDirector:sharedDirector():getActionManager()
function array(...)
    local a = CCArray:create()
    for _, v in ipairs({...}) do a:addObject(v) end
    return a
end
)";

// Shared by the action manager tests and the animation tests. It loads the Lua helpers after the
// base set-up and gives C++ code a way to reach objects that a script has left in globals.
class ScriptBindingFixture : public testkit::ActionScriptTest
{
protected:
    void SetUp() override
    {
        ActionScriptTest::SetUp();
        ASSERT_EQ(0, stack()->executeString(kHelpers));
    }

    // The cast is unchecked, so T must be the type that the script stored under the name. The
    // pointer is borrowed: a caller that needs it beyond the next frames has to retain it, as the
    // pausing test does with its first set.
    template <typename T>
    T* global(const char* name)
    {
        lua_getglobal(L(), name);
        T* object = static_cast<T*>(tolua_tousertype(L(), -1, nullptr));
        lua_pop(L(), 1);
        return object;
    }
};

// ---- Action manager -----------------------------------------------------------------------

class ActionManagerCaseTest : public ScriptBindingFixture, public ::testing::WithParamInterface<LuaCase>
{
};

// Rows that fit in a single chunk run here; the tests that need frames to pass in between are
// written out below.
TEST_P(ActionManagerCaseTest, RunsAsTheTableSays)
{
    expectCase(GetParam());
}

// 4294967295 and -1 are the same 32 bits, so both stand for the invalid tag, and finding or
// removing by it is refused. A valid tag that no action carries just gives nil. In the last row
// the action on the scene is added paused, and removeAllActions still has to clear it, as the
// third 0 shows.
const LuaCase kManagerCases[] = {
    returns("the_node_and_the_director_share_one_manager", "return rawequal(node:getActionManager(), manager), manager",
            {"true", "CCActionManager"}),
    returns("unused_tag_is_nil", "node:runAction(CCDelayTime:create(1)) return manager:getActionByTag(5, node)", {"nil"}),
    fails("all_ones_tag_is_the_invalid_tag", "manager:getActionByTag(4294967295, node)", kAssertFailed),
    fails("removing_the_invalid_tag", "manager:removeActionByTag(-1, node)", kAssertFailed),
    returns("add_find_and_remove_by_tag",
            "local a = CCDelayTime:create(1) a:setTag(3) manager:addAction(a, node, false) "
            "local found = rawequal(manager:getActionByTag(3, node), a) local n = manager:numberOfRunningActionsInTarget(node) "
            "manager:removeActionByTag(3, node) return found, n, manager:numberOfRunningActionsInTarget(node)",
            {"true", "1", "0"}),
    returns("remove_one_and_all",
            "local a, b = CCDelayTime:create(1), CCDelayTime:create(1) manager:addAction(a, node, false) "
            "manager:addAction(b, scene, true) manager:removeAction(a) local n = manager:numberOfRunningActionsInTarget(node) "
            "manager:addAction(CCDelayTime:create(1), node, false) manager:removeAllActionsFromTarget(node) "
            "local m = manager:numberOfRunningActionsInTarget(node) manager:removeAllActions() "
            "return n, m, manager:numberOfRunningActionsInTarget(scene)",
            {"0", "0", "0"}),
};
INSTANTIATE_TEST_SUITE_P(Manager, ActionManagerCaseTest, ::testing::ValuesIn(kManagerCases), testkit::luaCaseName);

using ActionManagerBindingTest = ScriptBindingFixture;

TEST_F(ActionManagerBindingTest, PausedTargetsWaitUntilResumed)
{
    // The move needs six frames plus the one that starts it, so the ten frames below would finish
    // it if the pause had no effect.
    ASSERT_EQ(std::vector<std::string>{}, runChunk("node:runAction(CCMoveBy:create(0.1, CCPoint(6, 0))) manager:pauseTarget(node)"));
    for (int i = 0; i < 10; ++i)
        frame();
    EXPECT_FLOAT_EQ(0.0f, node->getPositionX());
    // After this the full 6 units are still to come, and ten frames are again enough to cover
    // them, so the time spent paused neither uses up nor shortens the move.
    runChunk("manager:resumeTarget(node)");
    for (int i = 0; i < 10; ++i)
        frame();
    EXPECT_FLOAT_EQ(6.0f, node->getPositionX());
}

TEST_F(ActionManagerBindingTest, PausingAllTwiceGivesAnEmptySetTheSecondTime)
{
    // The returned set holds the targets that this call paused. By the second call nothing is left
    // running, so its set is empty, not a repeat of the first.
    ASSERT_EQ(std::vector<std::string>{}, runChunk(
        "node:runAction(CCMoveBy:create(0.1, CCPoint(6, 0))) first = manager:pauseAllRunningActions() "
        "second = manager:pauseAllRunningActions()"));
    ASSERT_EQ(std::vector<std::string>{}, linesContaining("[LUA ERROR]"));
    CCSet* first = global<CCSet>("first");
    CCSet* second = global<CCSet>("second");
    // The pointers are checked before anything uses them, because a failed chunk would leave these
    // globals unset.
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    // Kept past the frames' pool drains for the resume below.
    first->retain();
    EXPECT_TRUE(first->containsObject(node));
    EXPECT_EQ(0, second->count());
    for (int i = 0; i < 10; ++i)
        frame();
    EXPECT_FLOAT_EQ(0.0f, node->getPositionX());
    // The script still refers to the same set through its global, which works only because of the
    // retain above.
    runChunk("manager:resumeTargets(first)");
    for (int i = 0; i < 10; ++i)
        frame();
    EXPECT_FLOAT_EQ(6.0f, node->getPositionX());
    // Balances the retain, once the resumed frames have passed and the set is no longer needed.
    first->release();
}

// ---- Animations -----------------------------------------------------------------------------

const int kSide = 64;

// Three sprite frames over a white texture, known to scripts as "f1" to "f3", in the arrays
// "frames12" and "frames123", and the texture as "texture".
class AnimationBindingTest : public ScriptBindingFixture
{
protected:
    // The order matters: the GL context has to be there before the director is shown on it and the
    // texture is made, and the frames must exist before the arrays that hold them.
    void SetUp() override
    {
        ScriptBindingFixture::SetUp();
        REQUIRE_HEADLESS_GL(gl);
        testkit::showDirectorOn(kSide, kSide);
        CCTexture2D* texture = spritekit::createWhiteTexture();
        // The last argument is the bound type under which scripts see the object, and so decides
        // which methods they can call on it.
        setGlobalObject("texture", texture, "CCTexture2D");
        // The globals count from 1 and the C++ array from 0, so f1 is frames[0] and f3 is
        // frames[2].
        for (int i = 1; i <= 3; ++i)
        {
            frames[i - 1] = CCSpriteFrame::createWithTexture(texture, CCRect(0, 0, 1, 1));
            // The frame from create is autoreleased, so without this reference the pointer kept
            // here could outlive its object once a stepped frame drains the pool.
            frames[i - 1]->retain();
            setGlobalObject(("f" + std::to_string(i)).c_str(), frames[i - 1], "CCSpriteFrame");
        }
        // The argument list has no count, so the closing nullptr is what ends it.
        arrays[0] = CCArray::create(frames[0], frames[1], nullptr);
        arrays[1] = CCArray::create(frames[0], frames[1], frames[2], nullptr);
        setGlobalObject("frames12", arrays[0], "CCArray");
        setGlobalObject("frames123", arrays[1], "CCArray");
        for (CCArray* array : arrays)
            array->retain();
    }

    // Runs even when SetUp stopped early, so each step must cope with members that were not
    // filled. The base tear-down comes before the director is destroyed.
    void TearDown() override
    {
        // Entries that SetUp did not reach are still null, and the macro skips those.
        for (CCArray* array : arrays)
            CC_SAFE_RELEASE(array);
        for (CCSpriteFrame* spriteFrame : frames)
            CC_SAFE_RELEASE(spriteFrame);
        // The cache is shared by the whole process, so an animation stored as 'walk' in one test
        // could otherwise turn up in the row that expects no such name.
        CCAnimationCache::purgeSharedAnimationCache();
        ScriptBindingFixture::TearDown();
        if (gl.ready())
            CCDirectorCaller::destroy();
    }

    // As a member it is built before SetUp and destroyed after TearDown, so the context outlasts
    // the release of the frames and their texture.
    testkit::HeadlessGL gl{kSide, kSide};
    // Starts as null pointers, which TearDown relies on when SetUp has not run to its end.
    CCSpriteFrame* frames[3] = {};
    CCArray* arrays[2] = {};
};

class AnimationCaseTest : public AnimationBindingTest, public ::testing::WithParamInterface<LuaCase>
{
};

TEST_P(AnimationCaseTest, RunsAsTheTableSays)
{
    expectCase(GetParam());
}

// The delay is held as a float, so three units of 0.1 come out within 1e-6 of 0.3 but not equal to
// Lua's double, and the row checks both. Duration is units times delay: one frame of 2 units at
// 0.5 lasts 1 second. Loops set to -1 read back as 4294967295, being unsigned. frames12 holds
// sprite frames where create expects animation frames, so it is refused. Rows that release an
// object collect their results in a table first, because it cannot be asked afterwards.
const LuaCase kAnimationCases[] = {
    returns("empty_animation",
            "local a = CCAnimation:create() "
            "return a:getFrames():count(), a:getDelayPerUnit(), a:getLoops(), a:getDuration(), a:getTotalDelayUnits()",
            {"0", "0", "1", "0", "0"}),
    returns("three_sprite_frames_without_delay",
            "local a = CCAnimation:createWithSpriteFrames(frames123) "
            "return a:getFrames():count(), a:getTotalDelayUnits(), a:getDuration(), a:getLoops()",
            {"3", "3", "0", "1"}),
    returns("three_sprite_frames_with_delay",
            "local a = CCAnimation:createWithSpriteFrames(frames123, 0.1) "
            "return a:getTotalDelayUnits(), math.abs(a:getDuration() - 0.3) < 1e-6, a:getDuration() ~= 0.3",
            {"3", "true", "true"}),
    returns("frames_are_copied_from_the_given_array",
            "local given = CCAnimationFrame:new() given:initWithSpriteFrame(f1, 2, nil) "
            "local a = CCAnimation:create(array(given), 0.5, 4) given:setDelayUnits(9) given:setSpriteFrame(f2) "
            "local kept = tolua.cast(a:getFrames():objectAtIndex(0), 'CCAnimationFrame') "
            "local result = {kept:getDelayUnits(), rawequal(kept, given), rawequal(kept:getSpriteFrame(), f2), "
            "a:getTotalDelayUnits(), a:getDuration(), a:getLoops()} given:release() return unpack(result)",
            {"2", "false", "false", "2", "1", "4"}),
    fails("animation_frames_of_another_type", "CCAnimation:create(frames12, 0.1, 1)",
          "ASSERT FAILED ON LUA EXECUTE: element type is wrong!"),
    fails("sprite_frames_of_another_type", "CCAnimation:createWithSpriteFrames(array(CCString:create('x')))",
          "ASSERT FAILED ON LUA EXECUTE: element type is wrong!"),
    fails("sprite_frames_argument_error", "CCAnimation:createWithSpriteFrames(1)",
          "error in function 'createWithSpriteFrames'."),
    returns("adding_frames",
            "local a = CCAnimation:create() a:addSpriteFrame(f1) a:addSpriteFrameWithTexture(texture, CCRect(0, 0, 1, 1)) "
            "a:setDelayPerUnit(0.5) return a:getFrames():count(), a:getTotalDelayUnits(), a:getDuration()",
            {"2", "2", "1"}),
    returns("accessors",
            "local a = CCAnimation:create() a:setRestoreOriginalFrame(true) a:setLoops(-1) a:setFrames(array()) "
            "return a:getRestoreOriginalFrame(), a:getLoops(), a:getFrames():count()",
            {"true", "4294967295", "0"}),
    returns("copy_belongs_to_the_script",
            "local a = CCAnimation:createWithSpriteFrames(frames12, 0.25) local c = a:copy() "
            "local result = {c:retainCount(), c:getDuration(), rawequal(a, c)} c:release() "
            "return unpack(result)",
            {"1", "0.5", "false"}),
    returns("animation_frame_forms",
            "local f = CCAnimationFrame:new() local l = CCAnimationFrame:new_local() local c = CCAnimationFrame() "
            "local info = CCDictionary:create() f:initWithSpriteFrame(f3, 1.5, info) local u = f:getUserInfo() "
            "f:setUserInfo(nil) local noInfo, noFrame = f:getUserInfo(), c:getSpriteFrame() "
            "local delays = l:getDelayUnits() + f:getDelayUnits() f:delete() return delays, rawequal(u, info), noInfo, noFrame",
            {"1.5", "true", "nil", "nil"}),
    returns("unknown_name_is_nil", "return CCAnimationCache:sharedAnimationCache():animationByName('walk')", {"nil"}),
    returns("named_animations",
            "local cache = CCAnimationCache:sharedAnimationCache() local a = CCAnimation:create() "
            "cache:addAnimation(a, 'walk') local found = rawequal(cache:animationByName('walk'), a) "
            "cache:removeAnimationByName('walk') return found, cache:animationByName('walk')",
            {"true", "nil"}),
    returns("purged_cache_is_empty",
            "CCAnimationCache:sharedAnimationCache():addAnimation(CCAnimation:create(), 'run') "
            "CCAnimationCache:purgeSharedAnimationCache() return CCAnimationCache:sharedAnimationCache():animationByName('run')",
            {"nil"}),
    fails("unreadable_animation_file", "CCAnimationCache:sharedAnimationCache():addAnimationsWithFile('no-such-file.plist')",
          "ASSERT FAILED ON LUA EXECUTE: CCAnimationCache: File could not be found"),
    fails("nil_self_of_get_frames", "CCAnimation.getFrames(nil)", "invalid 'self' in function 'getFrames'"),
};
INSTANTIATE_TEST_SUITE_P(Animations, AnimationCaseTest, ::testing::ValuesIn(kAnimationCases), testkit::luaCaseName);

TEST_F(AnimationBindingTest, AnimationsFromADictionaryAndAFileName)
{
    testkit::TempDir dir;
    // A script reads images only from the game's folders.
    CCFileUtilsLinux::setResourceRoot(dir.path());
    const std::string image = dir.pathOf("frame.png");
    // Fatal, so that a missing picture shows up here and not as a puzzling script result.
    ASSERT_TRUE(spritekit::writePatternPng(image));
    // The path is pasted between single quotes in Lua, so it must contain neither a quote nor a
    // backslash. An empty dictionary adds no animations, hence the nil for 'x'.
    EXPECT_EQ((std::vector<std::string>{"1", "nil"}),
              runChunk("local a = CCAnimation:create() a:addSpriteFrameWithFileName('" + image + "') "
                       "local cache = CCAnimationCache:sharedAnimationCache() "
                       "cache:addAnimationsWithDictionary(CCDictionary:create()) "
                       "return a:getFrames():count(), cache:animationByName('x')"));
    EXPECT_EQ(std::vector<std::string>{}, linesContaining("[LUA ERROR]"));
    CCFileUtilsLinux::setResourceRoot("");
}

TEST_F(AnimationBindingTest, AnimateShowsTheFramesOfASprite)
{
    CCSprite* sprite = CCSprite::createWithSpriteFrame(frames[0]);
    node->addChild(sprite);
    // Exposed as a CCNode, which is all the script needs in order to call runAction on it.
    setGlobalObject("sprite", sprite, "CCNode");
    ASSERT_EQ(std::vector<std::string>{}, runChunk(
        "animation = CCAnimation:createWithSpriteFrames(frames123, 0.1) "
        "animate = CCAnimate:create(animation) sprite:runAction(animate)"));
    ASSERT_EQ(std::vector<std::string>{}, linesContaining("[LUA ERROR]"));
    // Seven of the eight frames pass time, about 0.117 seconds. That lies between 0.1 and 0.2, the
    // span of the second sprite frame.
    for (int i = 0; i < 8; ++i)
        frame();
    EXPECT_TRUE(sprite->isFrameDisplayed(frames[1]));
    // Asked while the action is still running, since only the manager keeps the animate action
    // alive between chunks.
    EXPECT_EQ((std::vector<std::string>{"true", "CCActionInterval"}),
              runChunk("return rawequal(animate:getAnimation(), animation), animate:reverse()"));
    // Brings the time to 27/60, or 0.45 seconds, well past the 0.3 that the three frames last.
    for (int i = 0; i < 20; ++i)
        frame();
    EXPECT_EQ(0u, sprite->numberOfRunningActions());
    // The sprite stays on the last frame, as the animation was not told to restore the original
    // one.
    EXPECT_TRUE(sprite->isFrameDisplayed(frames[2]));
    // A new action is made here because the one above has ended. Its animation is replaced, and
    // the getter must give back the very object that was set.
    EXPECT_EQ(std::vector<std::string>{"true"},
              runChunk("local a = CCAnimate:create(CCAnimation:create()) local other = CCAnimation:create() "
                       "a:setAnimation(other) return rawequal(a:getAnimation(), other)"));
}

} // namespace
