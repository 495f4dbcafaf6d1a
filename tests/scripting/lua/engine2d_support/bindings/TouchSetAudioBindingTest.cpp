// Touches, sets, boxed integers and the audio facade as scripts see them. Audio plays on
// OpenAL Soft's null back end, which the test environment selects.

#include "ScriptSceneTest.h"

#include <AL/al.h>
#include <sndfile.h>

#include <vector>

#include "CDAudioManager.h"
#include "CDAudioSession.h"
#include "CDLongAudioSource.h"
#include "SimpleAudioEngine.h"
#include "TempDir.h"
#include "cocoa/CCSet.h"
#include "platform/CCFileUtils.h"
#include "platform/linux/CCFileUtilsLinux.h"
#include "touch_dispatcher/CCTouch.h"

using namespace engine2d;
using testkit::Args;
using testkit::LuaCase;
using testkit::fails;
using testkit::returns;

namespace {

// ---- Touches ------------------------------------------------------------------------------

class TouchBindingTest : public testkit::ScriptSurfaceTest
{
};

// The first setTouchInfo puts (10, 20) in place and the second, made from script, pushes it into
// the previous location. View coordinates count y downwards and the converted ones upwards, so
// with a height of 240 the y of 50 becomes 190 and 20 becomes 220. The delta is taken between
// converted points: 30 - 10 = 20 across and 190 - 220 = -30 up.
TEST_F(TouchBindingTest, NewInfoMovesTheLastLocationToThePrevious)
{
    CCTouch* touch = new CCTouch();
    touch->setTouchInfo(1, 10.0f, 20.0f);
    setGlobalObject("touch", touch, "CCTouch");
    // Converted values pass through r, which rounds to the nearest whole number, so small float
    // errors from the conversion don't reach the text comparison. The view coordinates are
    // compared unrounded because they come back exactly as stored.
    const Args seen = runChunk(
        "touch:setTouchInfo(4, 30, 50) local p, v = touch:getPreviousLocationInView(), touch:getLocationInView() "
        "local d, l, q = touch:getDelta(), touch:getLocation(), touch:getPreviousLocation() "
        "local function r(x) return math.floor(x + 0.5) end "
        "return p.x, p.y, v.x, v.y, touch:getID(), r(d.x), r(d.y), r(l.x), r(l.y), r(q.x), r(q.y), tolua.type(d)");
    EXPECT_EQ((Args{"10", "20", "30", "50", "4", "20", "-30", "30", "190", "10", "220", "CCPoint"}), seen);
    // The reference that new gave the test is returned here, after the chunk has finished with the
    // touch.
    touch->release();
}

// ---- Sets ---------------------------------------------------------------------------------

class SetBindingTest : public testkit::ScriptSceneTest, public ::testing::WithParamInterface<LuaCase>
{
protected:
    // The base fixture has to come up first, because setGlobalObject needs a running Lua state to
    // put the set in.
    void SetUp() override
    {
        testkit::ScriptSceneTest::SetUp();
        set = new CCSet();
        setGlobalObject("set", set, "CCSet");
    }

    void TearDown() override
    {
        // The fixture holds the one reference from new and gives it back while the scene and the
        // script engine are still up.
        set->release();
        testkit::ScriptSceneTest::TearDown();
    }

    CCSet* set = nullptr;
};

TEST_P(SetBindingTest, RunsAsTheTableSays)
{
    expectCase(GetParam());
}

// Cases that release an object collect their answers in r first, so nothing is read from it after
// the release. Retain counts start at 2 where the script retains what create returned: adding to
// the set makes 3 and removing brings it back to 2. A set's copy comes with a count of 1 that the
// script must release itself, and removing from the copy leaves 1 member there and 2 in the
// original.
const LuaCase kSetCases[] = {
    returns("empty_set", "return set:count(), set:anyObject()", {"0", "nil"}),
    returns("copy_is_independent",
            "local a, b = CCArray:create(), CCArray:create() set:addObject(a) set:addObject(b) local c = set:copy() "
            "local n, both = c:count(), c:containsObject(a) and c:containsObject(b) c:removeObject(a) "
            "local r = {n, tostring(both), set:count(), c:count(), tostring(set:containsObject(a)), tolua.type(c), "
            "c:retainCount()} c:release() return unpack(r)",
            {"2", "true", "2", "1", "true", "CCSet", "1"}),
    returns("removing_a_stranger_releases_nothing",
            "local o = CCArray:create() o:retain() local before = o:retainCount() set:removeObject(o) "
            "local after = o:retainCount() set:addObject(o) local held = o:retainCount() set:removeObject(o) "
            "local r = {before, after, held, o:retainCount()} o:release() return unpack(r)",
            {"2", "2", "3", "2"}),
    returns("remove_all_releases_and_empties",
            "local o = CCArray:create() o:retain() set:addObject(o) set:addObject(CCArray:create()) "
            "set:removeAllObjects() local r = {set:count(), tostring(set:anyObject()), o:retainCount()} o:release() "
            "return unpack(r)",
            {"0", "nil", "2"}),
    returns("any_object_is_the_member_itself",
            "local o = CCArray:create() set:addObject(o) local any = set:anyObject() set:removeAllObjects() "
            "return rawequal(any, o)",
            {"true"}),
    fails("contains_needs_an_object", "set:containsObject(1)", "error in function 'containsObject'."),
    fails("count_on_nil", "CCSet.count(nil)", "invalid 'self' in function 'count'"),
    returns("event_class_is_only_a_name", "return type(CCEvent), rawget(CCEvent, 'new')", {"table", "nil"}),
};
// The last argument turns a row into its test name, so row names must be unique in the table and
// keep to letters, digits and underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(Sets, SetBindingTest, ::testing::ValuesIn(kSetCases), testkit::luaCaseName);

// ---- Boxed integers -----------------------------------------------------------------------

class IntegerBindingTest : public testkit::ScriptSceneTest, public ::testing::WithParamInterface<LuaCase>
{
};

TEST_P(IntegerBindingTest, RunsAsTheTableSays)
{
    expectCase(GetParam());
}

// The cut is toward zero, so -2.5 gives -2 where rounding down would give -3. An integer from new
// has a count of 1 and the script releases it by hand, while one made by calling the class table
// is left to Lua's collector. Its value is read into v before the collection, so the result
// doesn't depend on the object still being there.
const LuaCase kIntegerCases[] = {
    returns("truncated_toward_zero", "return CCInteger:create(3.7):getValue(), CCInteger:create(-2.5):getValue()",
            {"3", "-2"}),
    returns("new_is_not_autoreleased",
            "local i = CCInteger:new(5) local v, n = i:getValue(), i:retainCount() i:release() return v, n",
            {"5", "1"}),
    returns("class_table_call_is_collected",
            "local i = CCInteger(9) local v = i:getValue() i = nil collectgarbage() "
            "return v, CCInteger:new_local(-1):getValue()",
            {"9", "-1"}),
    fails("create_without_a_value", "CCInteger:create()", "error in function 'create'."),
};
INSTANTIATE_TEST_SUITE_P(Integers, IntegerBindingTest, ::testing::ValuesIn(kIntegerCases), testkit::luaCaseName);

// ---- Audio --------------------------------------------------------------------------------

const int kSampleRate = 22050;

// Writes a mono 16-bit WAV, where one frame is one short, so the sample buffer has as many
// elements as frames. A failed open ends this helper through ASSERT_NE but not its caller, which
// carries on into SetUp's next step. The close is needed before anyone reads the file, since it
// completes the header and flushes the data.
void writeSilence(const std::string& path, int frames)
{
    SF_INFO info = {};
    info.samplerate = kSampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(nullptr, file) << path;
    const std::vector<short> samples(frames, 0);
    sf_writef_short(file, samples.data(), frames);
    sf_close(file);
}

// The start value of -1 is neither AL_FALSE nor AL_TRUE, so a query that fails and leaves it
// untouched can't satisfy either expectation.
ALint loopingOf(ALuint source)
{
    ALint looping = -1;
    alGetSourcei(source, AL_LOOPING, &looping);
    return looping;
}

class AudioBindingTest : public testkit::ScriptSceneTest
{
protected:
    // The resource root points at the temporary directory, which lets scripts name the sounds
    // without a path. The click has 22050 / 10 = 2205 frames, a tenth of a second, and the music
    // lasts one second.
    void SetUp() override
    {
        testkit::ScriptSceneTest::SetUp();
        CCFileUtilsLinux::setResourceRoot(resources.path());
        writeSilence(resources.pathOf("click.wav"), kSampleRate / 10);
        writeSilence(resources.pathOf("music.wav"), kSampleRate);
    }

    // The audio objects are shared by the whole process, so what one test plays or configures
    // would carry over to the next. The facade ends before the manager, and the mode and the
    // other-audio flag are then put back. The root also has to leave the temporary directory
    // before the fixture that owns it is destroyed.
    void TearDown() override
    {
        SoundKit::SimpleAudioEngine::end();
        CDAudioManager::end();
        CDAudioManager::configure(kAMM_FxPlusMusicIfNoOtherAudio);
        CDAudioSession::sharedInstance()->setOtherAudioPlaying(false);
        CCFileUtils::purgeFileUtils();
        CCFileUtilsLinux::setResourceRoot("");
        testkit::ScriptSceneTest::TearDown();
    }

    // Reads a Lua global as a number by returning it from a small chunk. A missing result makes
    // at(0) throw and text that isn't a number makes stoul throw, so either one fails the test.
    unsigned int number(const char* name)
    {
        return static_cast<unsigned int>(std::stoul(runChunk(std::string("return ") + name).at(0)));
    }

    testkit::TempDir resources;
};

// The chunk leaves once and looped as globals, since locals would be gone before number reads them
// in later chunks. The effect ids are used directly as OpenAL source names, which lets the test
// ask OpenAL itself about looping.
TEST_F(AudioBindingTest, EffectsLoopOnlyWhenAsked)
{
    EXPECT_EQ((Args{"SimpleAudioEngine", "true"}),
              runChunk("local a = SimpleAudioEngine:sharedEngine() once = a:playEffect('click.wav') "
                       "looped = a:playEffect('click.wav', true) "
                       "return a, rawequal(a, SimpleAudioEngine:sharedEngine())"));
    EXPECT_EQ(AL_FALSE, loopingOf(number("once")));
    EXPECT_EQ(AL_TRUE, loopingOf(number("looped")));
    EXPECT_NE(number("once"), number("looped"));
    // These calls have no result to compare, so the check is that the chunk runs without an error.
    // They come last because they stop the sources whose loop flags were read above.
    EXPECT_EQ(0, engine()->executeString("local a = SimpleAudioEngine:sharedEngine() a:pauseEffect(once) "
                                         "a:resumeEffect(once) a:stopEffect(looped) a:pauseAllEffects() "
                                         "a:resumeAllEffects() a:stopAllEffects() a:unloadEffect('click.wav')"));
}

// A loop count of 0 means the music plays once, and -1 means it repeats without end. The first
// track is stopped before the same file is started again with the loop flag.
TEST_F(AudioBindingTest, MusicLoopsOnlyWhenAsked)
{
    EXPECT_EQ(0, engine()->executeString("SimpleAudioEngine:sharedEngine():playBackgroundMusic('music.wav')"));
    EXPECT_EQ(0, CDAudioManager::sharedManager()->backgroundMusic()->numberOfLoops());
    EXPECT_EQ((Args{"true"}), runChunk("local a = SimpleAudioEngine:sharedEngine() a:stopBackgroundMusic() "
                                       "a:playBackgroundMusic('music.wav', true) return a:willPlayBackgroundMusic()"));
    EXPECT_EQ(-1, CDAudioManager::sharedManager()->backgroundMusic()->numberOfLoops());
}

// The upper results are saved in e and m before the second pair of calls overwrites the volumes.
// 1.5 is cut to 1 and -0.5 is raised to 0, separately for effects and music.
TEST_F(AudioBindingTest, VolumesAreClampedToTheUnitRange)
{
    EXPECT_EQ((Args{"1", "1", "0", "0"}),
              runChunk("local a = SimpleAudioEngine:sharedEngine() a:setEffectsVolume(1.5) "
                       "a:setBackgroundMusicVolume(1.5) local e, m = a:getEffectsVolume(), a:getBackgroundMusicVolume() "
                       "a:setEffectsVolume(-0.5) a:setBackgroundMusicVolume(-0.5) "
                       "return e, m, a:getEffectsVolume(), a:getBackgroundMusicVolume()"));
}

// The number 1 stands where a boolean is expected, and the binding refuses it instead of treating
// it as true. The second call uses a dot and passes nil as self, which is reported with its own
// message. A size of 1 also shows that the error is logged once.
TEST_F(AudioBindingTest, WrongArgumentsAreScriptErrors)
{
    runChunk("SimpleAudioEngine:sharedEngine():playEffect('click.wav', 1)");
    EXPECT_EQ(1u, linesContaining("error in function 'playEffect'.").size());
    runChunk("SimpleAudioEngine.getEffectsVolume(nil)");
    EXPECT_EQ(1u, linesContaining("invalid 'self' in function 'getEffectsVolume'").size());
}

} // namespace
