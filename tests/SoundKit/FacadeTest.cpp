/*
 * Tests the two sound facades, SoundKit::SimpleAudioEngine and the global SimpleAudioEngine, which
 * share one CDAudioManager, and the buffer manager for sound files. Effects are judged by asking
 * OpenAL about the source whose id playEffect returned, music by the manager's background channel.
 * The facades are built on first use, and the fixture's teardown ends them with the manager. Tests
 * without the fixture clean up after themselves.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>

#include "AssertCatcher.h"
#include "AudioTestFixture.h"
#include "CDAudioManager.h"
#include "CDAudioPlayer.h"
#include "CDBufferManager.h"
#include "CDSoundEngine.h"
#include "CDSoundSource.h"
#include "SimpleAudioEngine.h"
#include "facade/SimpleAudioEngine.h"

namespace {

using Facade = SoundKit::SimpleAudioEngine;

bool sourcePlaying(ALuint source)
{
    // Stays AL_INITIAL when the id names no source, so such an id counts as not playing.
    ALint state = AL_INITIAL;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

// Two sources that report the same buffer name play from one loaded copy of the file.
ALint attachedBuffer(ALuint source)
{
    ALint buffer = 0;
    alGetSourcei(source, AL_BUFFER, &buffer);
    return buffer;
}

class FacadeTest : public AudioTestFixture
{
protected:
    Facade* facade() { return Facade::sharedEngine(); }
    CDLongAudioSource* music() { return CDAudioManager::sharedManager()->backgroundMusic(); }
};

struct VolumeCase
{
    const char* name;
    float given;
    float stored;
};

class FacadeVolumes : public FacadeTest, public ::testing::WithParamInterface<VolumeCase>
{
};

TEST_P(FacadeVolumes, AreClampedToTheUnitRange)
{
    // Music and effects get the same input: 1.7 is stored as 1.0, -0.5 as 0.0, and 0.3 stays as it
    // is.
    facade()->setBackgroundMusicVolume(GetParam().given);
    facade()->setEffectsVolume(GetParam().given);
    EXPECT_FLOAT_EQ(GetParam().stored, facade()->getBackgroundMusicVolume());
    EXPECT_FLOAT_EQ(GetParam().stored, facade()->getEffectsVolume());
}

INSTANTIATE_TEST_SUITE_P(Values, FacadeVolumes,
                         ::testing::Values(VolumeCase{"AboveOne", 1.7f, 1.0f}, VolumeCase{"One", 1.0f, 1.0f},
                                           VolumeCase{"Between", 0.3f, 0.3f}, VolumeCase{"Zero", 0.0f, 0.0f},
                                           VolumeCase{"BelowZero", -0.5f, 0.0f}),
                         [](const ::testing::TestParamInfo<VolumeCase>& info) { return info.param.name; });

TEST_F(FacadeTest, EffectsPlayByFileNameFromTheResourceRoot)
{
    resources.makeDir("sfx");
    writeTone("sfx/click.wav", 0.2);
    // Looping, because the 0.2 s tone could otherwise end between the checks. The assertions after
    // it rule out the two results that stand for no source, so the rest works on a real one.
    const unsigned int id = facade()->playEffect("sfx/click.wav", true);
    ASSERT_NE(CD_MUTE, id);
    ASSERT_NE(CD_NO_SOURCE, id);
    EXPECT_TRUE(sourcePlaying(id));
    facade()->pauseEffect(id);
    EXPECT_FALSE(sourcePlaying(id));
    facade()->resumeEffect(id);
    EXPECT_TRUE(sourcePlaying(id));
    facade()->stopEffect(id);
    EXPECT_FALSE(sourcePlaying(id));
}

TEST_F(FacadeTest, AnOggEffectPlays)
{
    writeTone("boom.ogg", 0.2);
    EXPECT_TRUE(sourcePlaying(facade()->playEffect("boom.ogg", true)));
}

TEST_F(FacadeTest, AMissingEffectPlaysNothingAndIsTriedAgainNextTime)
{
    // The id the facade returns when nothing plays. The failure is not remembered: once the file
    // exists, the same name plays.
    EXPECT_EQ(0xFEEDBABu, facade()->playEffect("later.wav"));
    writeTone("later.wav", 0.2);
    const unsigned int id = facade()->playEffect("later.wav", true);
    EXPECT_NE(0xFEEDBABu, id);
    EXPECT_TRUE(sourcePlaying(id));
}

TEST_F(FacadeTest, StopPauseAndResumeAcceptIdsThatNameNoSource)
{
    // The first id is what playEffect returns for a missing file, so callers may hand it back
    // without looking at it.
    for (unsigned int id : {0xFEEDBABu, 0xFEEDFACu})
    {
        facade()->stopEffect(id);
        facade()->pauseEffect(id);
        facade()->resumeEffect(id);
    }
    // OpenAL keeps an error until it is read, so one query after the loop is enough.
    EXPECT_EQ(AL_NO_ERROR, alGetError());
}

TEST_F(FacadeTest, OneFileLoadsOnceAndPlaysOnTwoSourcesAtOnce)
{
    writeTone("hit.wav", 0.2);
    const unsigned int first = facade()->playEffect("hit.wav", true);
    const unsigned int second = facade()->playEffect("hit.wav", true);
    // Each play takes a source of its own, so the two can sound together and be paused as a group.
    EXPECT_NE(first, second);
    EXPECT_TRUE(sourcePlaying(first));
    EXPECT_TRUE(sourcePlaying(second));
    EXPECT_EQ(attachedBuffer(first), attachedBuffer(second));

    facade()->pauseAllEffects();
    EXPECT_FALSE(sourcePlaying(first) || sourcePlaying(second));
    facade()->resumeAllEffects();
    EXPECT_TRUE(sourcePlaying(first) && sourcePlaying(second));
    facade()->stopAllEffects();
    EXPECT_FALSE(sourcePlaying(first) || sourcePlaying(second));
}

TEST_F(FacadeTest, UnloadingAnEffectStopsItAndAPlayLoadsItAgain)
{
    writeTone("hit.wav", 0.2);
    facade()->preloadEffect("hit.wav");
    const unsigned int playing = facade()->playEffect("hit.wav", true);
    facade()->unloadEffect("hit.wav");
    // OpenAL does not delete a buffer that is still attached to a source, so unloading has to stop
    // the effect first.
    EXPECT_FALSE(sourcePlaying(playing));
    EXPECT_TRUE(sourcePlaying(facade()->playEffect("hit.wav", true)));
}

TEST_F(FacadeTest, MusicThroughTheFacade)
{
    writeTone("theme.ogg", 2.0);
    facade()->preloadBackgroundMusic("theme.ogg");
    // Preloading opens the file but starts nothing.
    EXPECT_FALSE(facade()->isBackgroundMusicPlaying());
    facade()->playBackgroundMusic("theme.ogg", true);
    EXPECT_TRUE(facade()->isBackgroundMusicPlaying());
    EXPECT_TRUE(facade()->willPlayBackgroundMusic());
    facade()->pauseBackgroundMusic();
    EXPECT_FALSE(facade()->isBackgroundMusicPlaying());
    facade()->resumeBackgroundMusic();
    EXPECT_TRUE(facade()->isBackgroundMusicPlaying());
    facade()->rewindBackgroundMusic();
    EXPECT_LT(music()->audioSourcePlayer()->currentTime(), 0.1);
    // The argument is true here and false further down; the music has to stop in both cases.
    facade()->stopBackgroundMusic(true);
    EXPECT_FALSE(facade()->isBackgroundMusicPlaying());
    facade()->playBackgroundMusic("theme.ogg");
    EXPECT_EQ(0, music()->numberOfLoops()) << "the engine facade plays once unless asked to loop";
    facade()->stopBackgroundMusic(false);
    EXPECT_FALSE(facade()->isBackgroundMusicPlaying());
}

TEST_F(FacadeTest, ThePlatformFacadeLoopsMusicUnlessToldOtherwise)
{
    ::SimpleAudioEngine::sharedEngine()->playBackgroundMusic(writeTone("theme.ogg", 1.0));
    // -1 is endless looping. The second call names the same file, so the loop count has to change
    // although the music is already loaded.
    EXPECT_EQ(-1, music()->numberOfLoops());
    ::SimpleAudioEngine::sharedEngine()->playBackgroundMusic(resources.pathOf("theme.ogg"), false);
    EXPECT_EQ(0, music()->numberOfLoops());
}

TEST_F(FacadeTest, MuteAndEnablePassToTheManagerOnChange)
{
    ::SimpleAudioEngine* platform = ::SimpleAudioEngine::sharedEngine();
    EXPECT_FALSE(platform->mute());
    EXPECT_TRUE(platform->enabled());
    platform->setMute(true);
    EXPECT_TRUE(CDAudioManager::sharedManager()->mute());
    // Changes the manager without the platform facade, which still remembers true. The next
    // setMute(true) therefore looks like no change and stops in the facade.
    CDAudioManager::sharedManager()->setMute(false);
    platform->setMute(true);
    EXPECT_FALSE(CDAudioManager::sharedManager()->mute()) << "an unchanged value is not passed on";
    platform->setEnabled(false);
    EXPECT_FALSE(CDAudioManager::sharedManager()->enabled());
    writeTone("hit.wav", 0.2);
    // A disabled manager gives the same id as a missing file.
    EXPECT_EQ(0xFEEDBABu, facade()->playEffect("hit.wav"));
}

TEST_F(FacadeTest, AHandleForAFileHoldsASourceOfGroupZero)
{
    writeTone("hit.wav", 0.2);
    CDSoundSource* handle = ::SimpleAudioEngine::sharedEngine()->soundSourceForFile(resources.pathOf("hit.wav"));
    ASSERT_NE(nullptr, handle);
    EXPECT_TRUE(handle->play());
    // A file that cannot be loaded gives no handle at all, so callers have to check for null.
    EXPECT_EQ(nullptr, ::SimpleAudioEngine::sharedEngine()->soundSourceForFile(resources.pathOf("none.wav")));
}

TEST_F(FacadeTest, ASecondPlatformFacadeIsRefused)
{
    ::SimpleAudioEngine::sharedEngine();
    EXPECT_ENGINE_ASSERT(::SimpleAudioEngine::alloc(), "Attempted to allocate a second instance of a singleton.");
}

TEST_F(FacadeTest, EndTearsEverythingDownAndALaterCallBuildsItAnew)
{
    writeTone("hit.wav", 0.2);
    // Differs from the full gain of 1.0, so the last check can tell a new engine from one that
    // kept its settings.
    facade()->setEffectsVolume(0.5f);
    CDAudioManager* before = CDAudioManager::sharedManager();
    EXPECT_NE(CD_MUTE, facade()->playEffect("hit.wav"));
    Facade::end();
    EXPECT_EQ(kAMStateUninitialised, CDAudioManager::sharedManagerState());
    EXPECT_NE(CD_MUTE, facade()->playEffect("hit.wav"));
    EXPECT_EQ(kAMStateInitialised, CDAudioManager::sharedManagerState());
    // The two addresses are not compared with each other, because the new manager may be placed
    // where the old one was.
    EXPECT_TRUE(CDAudioManager::sharedManager() != nullptr && before != nullptr);
    EXPECT_FLOAT_EQ(1.0f, facade()->getEffectsVolume()) << "a new engine starts at full gain";
}

TEST(FacadeTypeInfo, IsTheHashOfTheMangledClassName)
{
    uint32_t hash = 0;
    for (const char* c = "N8SoundKit17SimpleAudioEngineE"; *c; ++c)
    {
        // Multiplies first and then mixes in the character in upper case, so the case of the name
        // does not matter. From 0, the first step gives 78, the code of 'N'; later products wrap
        // around at 32 bits.
        hash = (hash * 16777619u) ^ static_cast<uint32_t>(std::toupper(static_cast<unsigned char>(*c)));
    }
    // The detour through int32_t keeps the sign: a hash with its top bit set is expected as a
    // negative number even where long has 64 bits.
    EXPECT_EQ(static_cast<long>(static_cast<int32_t>(hash)), Facade::sharedEngine()->getClassTypeInfo());
    // There is no fixture here, so the facade created by the line above is ended by hand.
    Facade::end();
}

TEST(BufferManager, LoadsOnceFailsWithoutKeepingAnIdAndReusesReleasedIds)
{
    testkit::TempDir dir;
    ASSERT_TRUE(audiotest::writeTone(dir.pathOf("a.wav"), audiotest::ToneSpec()));
    ASSERT_TRUE(audiotest::writeTone(dir.pathOf("b.wav"), audiotest::ToneSpec()));
    ASSERT_TRUE(audiotest::writeTone(dir.pathOf("c.wav"), audiotest::ToneSpec()));
    CDSoundEngine* engine = new CDSoundEngine();
    engine->init();
    CDBufferManager* buffers = new CDBufferManager();
    buffers->initWithEngine(engine);

    // With false the call only looks the file up, so a file that is not loaded gives -1.
    EXPECT_EQ(-1, buffers->bufferForFile(dir.pathOf("a.wav"), false));
    EXPECT_EQ(0, buffers->bufferForFile(dir.pathOf("a.wav"), true));
    // The second request finds the loaded file and returns the same id.
    EXPECT_EQ(0, buffers->bufferForFile(dir.pathOf("a.wav"), true));
    EXPECT_EQ(-1, buffers->bufferForFile(dir.pathOf("missing.wav"), true));
    EXPECT_EQ(1, buffers->bufferForFile(dir.pathOf("b.wav"), true)) << "the failed load gave its id back";

    // Releasing a file that was never loaded must not free an id; c.wav therefore gets the next
    // new one, 2.
    buffers->releaseBufferForFile(dir.pathOf("never.wav"));
    EXPECT_EQ(2, buffers->bufferForFile(dir.pathOf("c.wav"), true));
    buffers->releaseBufferForFile(dir.pathOf("a.wav"));
    // Releasing also empties the buffer in the engine, so id 0 is no longer valid there.
    EXPECT_FALSE(engine->validateBufferId(0));
    EXPECT_EQ(-1, buffers->bufferForFile(dir.pathOf("a.wav"), false));
    EXPECT_EQ(0, buffers->bufferForFile(dir.pathOf("a.wav"), true)) << "a released id comes back first";

    // The buffer manager works on the engine, so it is released before it.
    buffers->release();
    engine->release();
}

} // namespace
