/*
 * Checks CDSoundEngine against a live OpenAL context, covering source groups, playback control,
 * the buffer table, gain, and file loading on the calling thread and in the background. The
 * SoundEngineTest fixture gives its tests a new engine inside an autorelease pool of their own, so
 * groups, buffers and gain start from the defaults. Tests that need sound usually load one tone
 * and play it looping, because a looping source stays in the playing state until something stops,
 * pauses or replaces it. Results are read both from the engine and straight from OpenAL, which
 * shows that a setting reached the source or listener.
 */
#include <gtest/gtest.h>

#include <AL/alc.h>

#include <condition_variable>
#include <mutex>
#include <set>
#include <vector>

#include "AudioFiles.h"
#include "CDBufferLoadRequest.h"
#include "CDNotificationCenter.h"
#include "CDSoundEngine.h"
#include "CDSoundSource.h"
#include "TempDir.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCInteger.h"
#include "cocoa/CCPoolManager.h"

using engine2d::CCArray;

namespace {

const int kToneFrames = 22050;

bool isPlaying(ALuint source)
{
    // A query on an id that names no source fails and leaves state untouched, so this starting
    // value makes such an id count as not playing.
    ALint state = AL_INITIAL;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

class SoundEngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The pool comes before the engine so that autoreleased objects made during a test are
        // collected here and dropped in TearDown.
        engine2d::CCPoolManager::sharedPoolManager()->push();
        engine = new CDSoundEngine();
        engine->init();
        // A fatal failure in SetUp makes GoogleTest skip the test body, but TearDown still runs
        // and releases the engine.
        ASSERT_TRUE(engine->functioning());
        pcm.assign(kToneFrames, 8000);
    }

    void TearDown() override
    {
        // Drained first, so pooled objects go away while the engine and its context still exist.
        // The release then gives up the reference that came from new.
        engine2d::CCPoolManager::sharedPoolManager()->pop();
        engine->release();
    }

    // A loaded 16-bit mono buffer of half a second at 44.1 kHz.
    void loadTone(int soundId)
    {
        // The size is passed in bytes: 22050 samples of 2 bytes make 44100. A fatal assertion here
        // returns from this helper only, and the calling test carries on.
        ASSERT_TRUE(engine->loadBufferFromData(soundId, pcm.data(), AL_FORMAT_MONO16,
                                               static_cast<ALsizei>(pcm.size() * sizeof(short)), 44100));
    }

    // Plays at normal pitch, centred and at full gain. Looping matters because a half-second tone
    // could otherwise end before its state is checked.
    ALuint playLooping(int soundId, int group)
    {
        return engine->playSound(soundId, group, 1.0f, 0.0f, 1.0f, true);
    }

    CDSoundEngine* engine = nullptr;
    std::vector<short> pcm;
};

TEST_F(SoundEngineTest, CreationOpensThirtyTwoSourcesInOneGroup)
{
    EXPECT_EQ(32, engine->sourceTotal());
    EXPECT_EQ(1, engine->sourceGroupTotal());
    EXPECT_EQ(64, engine->bufferTotalCount());
    EXPECT_TRUE(engine->getGainWorks());
    EXPECT_EQ(engine->openALContext(), alcGetCurrentContext());
}

TEST_F(SoundEngineTest, ThirtyThreePlaysInOneGroupTakeTheFirstSourceAgain)
{
    loadTone(0);
    std::vector<ALuint> played;
    // One play more than there are sources. The first 32 must all differ, and the last must come
    // back to the source at index 0.
    for (int i = 0; i < 33; ++i)
    {
        played.push_back(playLooping(0, 0));
    }
    EXPECT_EQ(32u, std::set<ALuint>(played.begin(), played.begin() + 32).size());
    EXPECT_EQ(played[0], played[32]);
    for (ALuint source : played)
    {
        EXPECT_TRUE(isPlaying(source));
    }
}

TEST_F(SoundEngineTest, NonInterruptibleGroupWithEverySourcePlayingHasNoSource)
{
    loadTone(0);
    const int sizes[] = {2, 30};
    engine->defineSourceGroups(sizes, 2);
    // With this set, a group whose sources are all busy refuses a new sound instead of cutting off
    // an old one. Group 0 has two sources, so the third play fails until one is stopped.
    engine->setSourceGroupNonInterruptible(0, true);
    const ALuint first = playLooping(0, 0);
    const ALuint second = playLooping(0, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(CD_NO_SOURCE, playLooping(0, 0));
    engine->stopSound(first);
    EXPECT_EQ(first, playLooping(0, 0));
}

TEST_F(SoundEngineTest, GroupsTakeConsecutiveSourcesAndRotate)
{
    loadTone(0);
    // Sources are dealt out in order: group 0 gets indexes 0 and 1, group 1 gets 2, 3 and 4. The
    // fourth play in group 1 therefore wraps round to index 2.
    const int sizes[] = {2, 3};
    engine->defineSourceGroups(sizes, 2);
    ASSERT_EQ(2, engine->sourceGroupTotal());
    std::vector<ALuint> secondGroup;
    for (int i = 0; i < 4; ++i)
    {
        secondGroup.push_back(playLooping(0, 1));
    }
    EXPECT_EQ(engine->_sourceIdAtIndex(2), secondGroup[0]);
    EXPECT_EQ(engine->_sourceIdAtIndex(3), secondGroup[1]);
    EXPECT_EQ(engine->_sourceIdAtIndex(4), secondGroup[2]);
    EXPECT_EQ(secondGroup[0], secondGroup[3]);
    // With two groups, the valid numbers are 0 and 1. A number on either side of that range gives
    // no source rather than falling back to another group.
    EXPECT_EQ(CD_NO_SOURCE, playLooping(0, 2));
    EXPECT_EQ(CD_NO_SOURCE, playLooping(0, -1));
}

TEST_F(SoundEngineTest, GroupsAskingForMoreThanExistGetWhatRemains)
{
    loadTone(0);
    // The sizes add up to 35, but only 32 sources exist. Group 0 takes indexes 0 to 29 and group 1
    // is cut to the two left, so five plays collapse to two ids in the set.
    const int sizes[] = {30, 5};
    engine->defineSourceGroups(sizes, 2);
    std::set<ALuint> taken;
    for (int i = 0; i < 5; ++i)
    {
        taken.insert(playLooping(0, 1));
    }
    EXPECT_EQ((std::set<ALuint>{engine->_sourceIdAtIndex(30), engine->_sourceIdAtIndex(31)}), taken);
}

TEST_F(SoundEngineTest, GroupsFromAListCountNonNumbersAsEmpty)
{
    loadTone(0);
    CCArray* sizes = CCArray::create();
    sizes->addObject(engine2d::CCInteger::create(1));
    // An array stands where a number belongs. It still makes a group, which keeps the later group
    // numbers in step, but that group has size 0 and uses up no source, so group 2 starts at index
    // 1.
    sizes->addObject(CCArray::create());
    sizes->addObject(engine2d::CCInteger::create(1));
    engine->defineSourceGroups(sizes);
    ASSERT_EQ(3, engine->sourceGroupTotal());
    EXPECT_EQ(engine->_sourceIdAtIndex(0), playLooping(0, 0));
    EXPECT_EQ(CD_NO_SOURCE, playLooping(0, 1));
    EXPECT_EQ(engine->_sourceIdAtIndex(1), playLooping(0, 2));
}

TEST_F(SoundEngineTest, RedefiningGroupsStopsEverySound)
{
    loadTone(0);
    const ALuint playing = playLooping(0, 0);
    const int sizes[] = {16, 16};
    engine->defineSourceGroups(sizes, 2);
    EXPECT_FALSE(isPlaying(playing));
}

TEST_F(SoundEngineTest, EnablingAGroupLetsItPlayAndDisablingSilencesIt)
{
    loadTone(0);
    const ALuint playing = playLooping(0, 0);
    engine->setSourceGroupEnabled(0, false);
    EXPECT_FALSE(engine->sourceGroupEnabled(0));
    EXPECT_FALSE(isPlaying(playing));
    // A disabled group answers CD_MUTE, while CD_NO_SOURCE is for a group that has no source to
    // give.
    EXPECT_EQ(CD_MUTE, playLooping(0, 0));

    engine->setSourceGroupEnabled(0, true);
    EXPECT_TRUE(engine->sourceGroupEnabled(0));
    EXPECT_TRUE(isPlaying(playLooping(0, 0)));
}

TEST_F(SoundEngineTest, NothingPlaysWhenSwitchedOffOrNotLoaded)
{
    // Three ways of having no loaded sound: an empty slot, a negative id, and an id beyond the 64
    // slots. All are reported as CD_MUTE although group 0 has free sources.
    EXPECT_EQ(CD_MUTE, playLooping(0, 0));
    EXPECT_EQ(CD_MUTE, playLooping(-1, 0));
    EXPECT_EQ(CD_MUTE, playLooping(1000, 0));
    loadTone(0);
    const ALuint playing = playLooping(0, 0);
    engine->setEnabled(false);
    EXPECT_FALSE(isPlaying(playing));
    EXPECT_EQ(CD_MUTE, playLooping(0, 0));
    engine->setEnabled(true);
    EXPECT_NE(CD_MUTE, playLooping(0, 0));
}

TEST_F(SoundEngineTest, PlayAppliesPitchGainPanAndLoop)
{
    loadTone(0);
    const ALuint source = engine->playSound(0, 0, 1.5f, -0.5f, 0.25f, true);
    ALfloat pitch = 0.0f;
    ALfloat gain = 0.0f;
    // y and z start at 1 so that the zeros checked below must have been read from the source. Pan
    // is carried by x alone.
    ALfloat x = 0.0f, y = 1.0f, z = 1.0f;
    ALint looping = AL_FALSE;
    alGetSourcef(source, AL_PITCH, &pitch);
    alGetSourcef(source, AL_GAIN, &gain);
    alGetSource3f(source, AL_POSITION, &x, &y, &z);
    alGetSourcei(source, AL_LOOPING, &looping);
    EXPECT_FLOAT_EQ(1.5f, pitch);
    EXPECT_FLOAT_EQ(0.25f, gain);
    EXPECT_FLOAT_EQ(-0.5f, x);
    EXPECT_FLOAT_EQ(0.0f, y);
    EXPECT_FLOAT_EQ(0.0f, z);
    EXPECT_EQ(AL_TRUE, looping);
}

TEST_F(SoundEngineTest, PauseResumeAndStopOneSoundOrAll)
{
    loadTone(0);
    const ALuint a = playLooping(0, 0);
    const ALuint b = playLooping(0, 0);
    engine->pauseSound(a);
    EXPECT_FALSE(isPlaying(a));
    EXPECT_TRUE(isPlaying(b));
    engine->resumeSound(a);
    EXPECT_TRUE(isPlaying(a));
    engine->pauseAllSounds();
    EXPECT_FALSE(isPlaying(a) || isPlaying(b));
    engine->resumeAllSounds();
    EXPECT_TRUE(isPlaying(a) && isPlaying(b));
    engine->stopSound(b);
    // Resuming acts on a paused source only, so a stopped one must stay silent and not start
    // again.
    engine->resumeSound(b);
    EXPECT_FALSE(isPlaying(b)) << "a stopped sound is not resumed";
    engine->stopAllSounds();
    EXPECT_FALSE(isPlaying(a));
}

TEST_F(SoundEngineTest, IdsThatNameNoSourceLeaveNoErrorBehind)
{
    for (ALuint id : {CD_MUTE, CD_NO_SOURCE, 0u})
    {
        engine->stopSound(id);
        engine->pauseSound(id);
        engine->resumeSound(id);
        // alGetError also clears the recorded error, so each id is judged by its own three calls.
        EXPECT_EQ(AL_NO_ERROR, alGetError());
    }
}

// An id to load into a new 64-slot table, and the table size expected afterwards. The table grows
// in steps of 16 until the id fits: 63 needs no growth, 64 gives 80, 80 gives 96, and 100 gives
// 112 because 96 slots end at id 95.
struct GrowthCase
{
    int soundId;
    int total;
};

// Takes the engine and helpers from the fixture and the id and size from the parameter, so each
// case starts with an ungrown table.
class BufferTableGrowth : public SoundEngineTest, public ::testing::WithParamInterface<GrowthCase>
{
};

TEST_P(BufferTableGrowth, GrowsBySteppedAmountToFitTheId)
{
    loadTone(GetParam().soundId);
    EXPECT_EQ(GetParam().total, engine->bufferTotalCount());
    EXPECT_TRUE(engine->validateBufferId(GetParam().soundId));
    EXPECT_TRUE(isPlaying(playLooping(GetParam().soundId, 0)));
}

INSTANTIATE_TEST_SUITE_P(Ids, BufferTableGrowth,
                         ::testing::Values(GrowthCase{63, 64}, GrowthCase{64, 80}, GrowthCase{80, 96},
                                           GrowthCase{100, 112}),
                         [](const ::testing::TestParamInfo<GrowthCase>& info) {
                             return "Id" + std::to_string(info.param.soundId);
                         });

TEST_F(SoundEngineTest, BufferFactsComeFromTheLoadedData)
{
    // 16-bit stereo uses 4 bytes a frame, so 176400 bytes are 44100 frames, or one second at 44100
    // Hz. The 8-bit mono load below uses 1 byte a frame and reads only the first 44100 bytes for
    // the same length.
    std::vector<uint8_t> second(176400, 0);
    ASSERT_TRUE(engine->loadBufferFromData(3, second.data(), AL_FORMAT_STEREO16, 176400, 44100));
    EXPECT_FLOAT_EQ(1.0f, engine->bufferDurationInSeconds(3));
    EXPECT_EQ(176400, engine->bufferSizeInBytes(3));
    EXPECT_EQ(44100, engine->bufferFrequencyInHertz(3));
    ASSERT_TRUE(engine->loadBufferFromData(4, second.data(), AL_FORMAT_MONO8, 44100, 44100));
    EXPECT_FLOAT_EQ(1.0f, engine->bufferDurationInSeconds(4));

    // Slot 5 exists but is empty, and -2 lies outside the table. Both are answered with -1.
    EXPECT_FLOAT_EQ(-1.0f, engine->bufferDurationInSeconds(5));
    EXPECT_EQ(-1, engine->bufferSizeInBytes(5));
    EXPECT_EQ(-1, engine->bufferFrequencyInHertz(-2));
}

TEST_F(SoundEngineTest, LoadingNoDataFailsTheBuffer)
{
    EXPECT_FALSE(engine->loadBufferFromData(2, nullptr, AL_FORMAT_MONO16, 0, 44100));
    EXPECT_FALSE(engine->validateBufferId(2));
    EXPECT_FALSE(engine->loadBufferFromData(-1, pcm.data(), AL_FORMAT_MONO16, 2, 44100));
    loadTone(2);
    EXPECT_TRUE(engine->validateBufferId(2)) << "a failed buffer loads like an empty one";
}

TEST_F(SoundEngineTest, UnloadingStopsAndDetachesItsSources)
{
    loadTone(0);
    const ALuint source = playLooping(0, 0);
    EXPECT_TRUE(engine->unloadBuffer(0));
    EXPECT_FALSE(isPlaying(source));
    // Starts at -1 so that 0, meaning no buffer, has to come from OpenAL. Detaching matters
    // because OpenAL refuses to delete a buffer that a source still uses.
    ALint attached = -1;
    alGetSourcei(source, AL_BUFFER, &attached);
    EXPECT_EQ(0, attached);
    EXPECT_FALSE(engine->validateBufferId(0));
    EXPECT_EQ(CD_MUTE, playLooping(0, 0));
    // 64 is the first id past the end of the table, and unloading does not grow it.
    EXPECT_FALSE(engine->unloadBuffer(64));
    loadTone(0);
    EXPECT_TRUE(engine->validateBufferId(0));
}

TEST_F(SoundEngineTest, ReloadingALoadedBufferReplacesItsData)
{
    loadTone(0);
    std::vector<uint8_t> stereo(400, 0);
    ASSERT_TRUE(engine->loadBufferFromData(0, stereo.data(), AL_FORMAT_STEREO16, 400, 22050));
    EXPECT_EQ(400, engine->bufferSizeInBytes(0));
    EXPECT_EQ(22050, engine->bufferFrequencyInHertz(0));
}

TEST_F(SoundEngineTest, MutingKeepsTheMasterGainForUnmuting)
{
    engine->setMasterGain(0.5f);
    engine->setMute(true);
    ALfloat listener = -1.0f;
    alGetListenerf(AL_GAIN, &listener);
    EXPECT_FLOAT_EQ(0.0f, listener);
    EXPECT_FLOAT_EQ(0.5f, engine->masterGain());
    // A gain set while muted is remembered but not sent to the listener, which stays at 0.
    engine->setMasterGain(0.8f);
    alGetListenerf(AL_GAIN, &listener);
    EXPECT_FLOAT_EQ(0.0f, listener);
    // Muting a second time must not save the silent 0 as the gain to return to; unmuting still
    // gives 0.8.
    engine->setMute(true);
    engine->setMute(false);
    alGetListenerf(AL_GAIN, &listener);
    EXPECT_FLOAT_EQ(0.8f, listener);
    EXPECT_FALSE(engine->mute());
}

TEST_F(SoundEngineTest, PlayWithoutAContextFailsAndReportsTheBadContext)
{
    loadTone(0);
    int posted = 0;
    CDNotificationCenter::defaultCenter()->addObserver(this, kCDN_BadAlContext, [&posted] { ++posted; });
    alcMakeContextCurrent(nullptr);
    EXPECT_EQ(CD_NO_SOURCE, playLooping(0, 0));
    // The context is put back before anything else, since the last play and the engine's teardown
    // rely on it.
    alcMakeContextCurrent(engine->openALContext());
    // The callback refers to the local counter, so it has to be removed before this function
    // returns.
    CDNotificationCenter::defaultCenter()->removeObserver(this);
    EXPECT_EQ(1, posted);
    EXPECT_NE(CD_NO_SOURCE, playLooping(0, 0));
}

TEST_F(SoundEngineTest, LoadingFilesSynchronouslyAndInTheBackground)
{
    testkit::TempDir dir;
    ASSERT_TRUE(audiotest::writeTone(dir.pathOf("a.wav"), audiotest::ToneSpec()));
    audiotest::ToneSpec ogg;
    ogg.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    ASSERT_TRUE(audiotest::writeTone(dir.pathOf("b.ogg"), ogg));
    EXPECT_TRUE(engine->loadBuffer(0, dir.pathOf("a.wav").c_str()));
    EXPECT_FALSE(engine->loadBuffer(1, dir.pathOf("missing.wav").c_str()));

    std::mutex mutex;
    std::condition_variable done;
    bool complete = false;
    // The test thread blocks below, so the callback may arrive on another thread; the flag is
    // changed only under the mutex.
    CDNotificationCenter::defaultCenter()->addObserver(this, kCDN_AsynchLoadComplete, [&] {
        std::lock_guard<std::mutex> lock(mutex);
        complete = true;
        done.notify_one();
    });
    CCArray* requests = CCArray::create();
    requests->addObject(CDBufferLoadRequest::create(2, dir.pathOf("a.wav").c_str()));
    requests->addObject(CDBufferLoadRequest::create(70, dir.pathOf("b.ogg").c_str()));
    engine->loadBuffersAsynchronously(requests);
    // Emptied while loading may still be under way, to show that the engine does not depend on the
    // caller's list once the call has returned.
    requests->removeAllObjects();
    {
        std::unique_lock<std::mutex> lock(mutex);
        // The predicate covers a notification that came before the wait began, and the time limit
        // turns a lost one into a failure instead of a hang.
        ASSERT_TRUE(done.wait_for(lock, std::chrono::seconds(30), [&] { return complete; }));
    }
    CDNotificationCenter::defaultCenter()->removeObserver(this);
    EXPECT_FLOAT_EQ(1.0f, engine->asynchLoadProgress());
    EXPECT_TRUE(engine->validateBufferId(2));
    EXPECT_TRUE(engine->validateBufferId(70));
    // Id 70 does not fit in 64 slots, so the background load also grew the table by one step of
    // 16.
    EXPECT_EQ(80, engine->bufferTotalCount());
}

} // namespace

namespace {

// Runs without the fixture, because the rate is shared by the class and has to be set before an
// engine opens its device. The rate is read while the engine is alive, then set back to 44100 so
// that engines made later in the same process are not affected.
TEST(SoundEngineMixer, LaterEnginesMixAtTheRateSetBeforehand)
{
    CDSoundEngine::setMixerSampleRate(22050.0f);
    CDSoundEngine* engine = new CDSoundEngine();
    engine->init();
    ALCint frequency = 0;
    alcGetIntegerv(alcGetContextsDevice(engine->openALContext()), ALC_FREQUENCY, 1, &frequency);
    engine->release();
    CDSoundEngine::setMixerSampleRate(44100.0f);
    EXPECT_EQ(22050, frequency);
}

} // namespace
