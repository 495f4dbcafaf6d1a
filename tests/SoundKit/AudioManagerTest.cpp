/*
 * Checks music, effects, muting, interruptions and application state changes of the shared audio
 * manager. The tests write tones into the fixture's resource root, start them through the manager,
 * pump scheduler frames so that the streams advance, and then look at the player, the OpenAL
 * source or the audio session. The first manager() call creates the singleton, so a test that
 * depends on a mode or on other audio sets it before that call. The fixture's teardown ends the
 * manager, and the next test starts without one.
 */
#include <gtest/gtest.h>

#include <AL/alc.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "AssertCatcher.h"
#include "AudioTestFixture.h"
#include "CDAudioManager.h"
#include "CDAudioPlayer.h"
#include "CDNotificationCenter.h"
#include "CDSoundEngine.h"

namespace {

// Counts the calls instead of setting a flag, so that a completion reported twice shows up.
class CompletionListener : public engine2d::CCObject
{
public:
    void musicEnded() { ++calls; }
    int calls = 0;
};

class AudioManagerTest : public AudioTestFixture
{
protected:
    CDAudioManager* manager() { return CDAudioManager::sharedManager(); }
    CDLongAudioSource* music() { return manager()->backgroundMusic(); }
    // Asked for anew each time, because another file can bring another player. It is null after a
    // file that could not be opened.
    CDAudioPlayer* player() { return music()->audioSourcePlayer(); }

    // A short effect in buffer 0, played looping so that it is still playing when checked.
    ALuint playLoopingEffect()
    {
        // 2205 samples at 22050 Hz last 0.1 s, so without looping the source could stop before the
        // check. The size passed on is in bytes: 4410.
        std::vector<short> pcm(2205, 8000);
        CDSoundEngine* engine = manager()->soundEngine();
        engine->loadBufferFromData(0, pcm.data(), AL_FORMAT_MONO16, static_cast<ALsizei>(pcm.size() * 2), 22050);
        return engine->playSound(0, 0, 1.0f, 0.0f, 1.0f, true);
    }

    static bool sourcePlaying(ALuint source)
    {
        // The state comes from OpenAL and not from the engine's own records. If the query fails,
        // AL_INITIAL remains and the source counts as not playing.
        ALint state = AL_INITIAL;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }
};

TEST_F(AudioManagerTest, CreationAnnouncesItselfAndEndForgetsIt)
{
    int announced = 0;
    // Registered before the first manager() call, since that call creates the manager and
    // announces it. The callback refers to a local variable, so it has to be removed before the
    // test returns.
    CDNotificationCenter::defaultCenter()->addObserver(this, kCDN_AudioManagerInitialised, [&] { ++announced; });
    EXPECT_EQ(kAMStateUninitialised, CDAudioManager::sharedManagerState());
    CDAudioManager* first = manager();
    EXPECT_EQ(first, manager());
    EXPECT_EQ(kAMStateInitialised, CDAudioManager::sharedManagerState());
    EXPECT_TRUE(first->soundEngine()->functioning());
    EXPECT_TRUE(music()->backgroundMusic());
    EXPECT_FALSE(first->audioSourceForChannel(kASC_Right)->backgroundMusic());
    // 2 lies past the left and right channels; the answer is null.
    EXPECT_EQ(nullptr, first->audioSourceForChannel(static_cast<tAudioSourceChannel>(2)));
    EXPECT_FALSE(first->isDeviceMuted());
    CDAudioManager::end();
    EXPECT_EQ(kAMStateUninitialised, CDAudioManager::sharedManagerState());
    CDNotificationCenter::defaultCenter()->removeObserver(this);
    // Compared after end(), so neither the second manager() call nor the teardown of the manager
    // may have announced anything.
    EXPECT_EQ(1, announced);
}

TEST_F(AudioManagerTest, ASecondInstanceIsRefused)
{
    // Creates the first instance; without it alloc() would have nothing to refuse.
    manager();
    EXPECT_ENGINE_ASSERT(CDAudioManager::alloc(), "Attempted to allocate a second instance of a singleton.");
}

TEST_F(AudioManagerTest, CreationInTheBackgroundAnnouncesItselfWhenDone)
{
    std::mutex mutex;
    std::condition_variable announced;
    // Guarded by the mutex. Because the wait tests this flag, an announcement that comes before
    // the wait begins is not lost, and a spurious wakeup does not end the wait.
    bool ready = false;
    CDNotificationCenter::defaultCenter()->addObserver(this, kCDN_AudioManagerInitialised, [&] {
        std::lock_guard<std::mutex> lock(mutex);
        ready = true;
        announced.notify_one();
    });
    CDAudioManager::initAsynchronously(kAMM_FxPlusMusic);
    {
        // The inner scope gives the lock back before the notification center is used again.
        std::unique_lock<std::mutex> lock(mutex);
        ASSERT_TRUE(announced.wait_for(lock, std::chrono::seconds(30), [&] { return ready; }));
    }
    CDNotificationCenter::defaultCenter()->removeObserver(this);
    EXPECT_EQ(kAMStateInitialised, CDAudioManager::sharedManagerState());
    EXPECT_TRUE(manager()->willPlayBackgroundMusic());
}

TEST_F(AudioManagerTest, AProgramEndingWhileTheDeviceOpensWaitsForItAndExitsCleanly)
{
    // The statement runs in a child process, because it ends the program while the initialisation
    // may still be going on. A crash or a signal on the way out fails the test, as only exit code
    // 0 is accepted.
    EXPECT_EXIT(
        {
            CDAudioManager::initAsynchronously(kAMM_FxPlusMusic);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// The mode is a plain int so that a row can also hold a number outside the enumeration, such as
// the 9 of the last row.
struct ModeCase
{
    const char* name;
    int mode;
    bool otherAudio;
    const char* category;
    bool willPlay;
};

class AudioManagerModes : public AudioManagerTest, public ::testing::WithParamInterface<ModeCase>
{
};

TEST_P(AudioManagerModes, ChooseCategoryAndWhetherMusicPlays)
{
    const ModeCase& c = GetParam();
    // Both settings come before manager(), which creates the manager from them.
    CDAudioSession::sharedInstance()->setOtherAudioPlaying(c.otherAudio);
    CDAudioManager::configure(static_cast<tAudioManagerMode>(c.mode));
    EXPECT_EQ(c.willPlay, manager()->willPlayBackgroundMusic());
    EXPECT_EQ(c.category, CDAudioSession::sharedInstance()->category());
}

// Mode 2 has two rows because its result depends on other audio: alone it plays music under
// SoloAmbient, next to other audio it falls back to Ambient without music. Mode 9 with other audio
// has to give the same result as mode 2 with other audio.
const ModeCase kModeCases[] = {
    {"FxOnly", 0, false, "AVAudioSessionCategoryAmbient", false},
    {"FxPlusMusic", 1, true, "AVAudioSessionCategorySoloAmbient", true},
    {"IfNoOtherAudioAlone", 2, false, "AVAudioSessionCategorySoloAmbient", true},
    {"IfNoOtherAudioWithOther", 2, true, "AVAudioSessionCategoryAmbient", false},
    {"MediaPlayback", 3, true, "AVAudioSessionCategoryPlayback", true},
    {"PlayAndRecord", 4, false, "AVAudioSessionCategoryPlayAndRecord", true},
    {"UnknownActsAsIfNoOtherAudio", 9, true, "AVAudioSessionCategoryAmbient", false},
};

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Modes, AudioManagerModes, ::testing::ValuesIn(kModeCases),
                         [](const ::testing::TestParamInfo<ModeCase>& info) { return info.param.name; });

TEST_F(AudioManagerTest, MusicPlaysPausesResumesAndStops)
{
    const std::string path = writeTone("music.ogg", 2.0);
    manager()->playBackgroundMusic(path, true);
    ASSERT_NE(nullptr, player());
    EXPECT_TRUE(manager()->isBackgroundMusicPlaying());
    // -1 stands for endless looping, 0 for playing once.
    EXPECT_EQ(-1, player()->numberOfLoops());
    // A growing position shows that the scheduler frames feed the stream, which the playing flag
    // alone would not prove.
    EXPECT_TRUE(pumpUntil([&] { return player()->currentTime() > 0.05; })) << "the stream advances";

    manager()->pauseBackgroundMusic();
    EXPECT_FALSE(manager()->isBackgroundMusicPlaying());
    EXPECT_TRUE(music()->paused());
    manager()->resumeBackgroundMusic();
    EXPECT_TRUE(manager()->isBackgroundMusicPlaying());

    manager()->stopBackgroundMusic();
    EXPECT_FALSE(manager()->isBackgroundMusicPlaying());
    // Resuming works only from a pause, so this call has to change nothing.
    manager()->resumeBackgroundMusic();
    EXPECT_FALSE(manager()->isBackgroundMusicPlaying()) << "stopped music is not resumed";
}

TEST_F(AudioManagerTest, PlayingTheSameMusicAgainRestartsItFromTheBeginning)
{
    const std::string path = writeTone("music.ogg", 2.0);
    manager()->playBackgroundMusic(path, false);
    CDAudioPlayer* first = player();
    // The position must first pass 0.2 s; a later reading below 0.1 s can then only come from a
    // restart. The file lasts 2 s, so it does not reach its end by itself in between.
    ASSERT_TRUE(pumpUntil([&] { return player()->currentTime() > 0.2; }));
    manager()->playBackgroundMusic(path, false);
    EXPECT_EQ(first, player()) << "the file is not opened again";
    EXPECT_LT(player()->currentTime(), 0.1);
    EXPECT_TRUE(manager()->isBackgroundMusicPlaying());
    EXPECT_EQ(0, player()->numberOfLoops());
}

TEST_F(AudioManagerTest, AnotherFileReplacesThePlayer)
{
    manager()->playBackgroundMusic(writeTone("a.ogg", 1.0), true);
    manager()->playBackgroundMusic(writeTone("b.wav", 1.0), true);
    // The path is compared and not the player's address, since a new player may be given the
    // address of the old one.
    EXPECT_EQ(resources.pathOf("b.wav"), music()->audioSourceFilePath());
    EXPECT_TRUE(manager()->isBackgroundMusicPlaying());
}

TEST_F(AudioManagerTest, MusicFoundByRelativeNameInTheResourceRoot)
{
    resources.makeDir("music");
    // The absolute path returned here is dropped on purpose: the next line passes the relative
    // name, so the manager has to search for the file.
    writeTone("music/theme.ogg", 0.5);
    manager()->playBackgroundMusic("music/theme.ogg", true);
    EXPECT_TRUE(manager()->isBackgroundMusicPlaying());
}

TEST_F(AudioManagerTest, MusicThatCannotBeOpenedLeavesAChannelThatDoesNothing)
{
    manager()->playBackgroundMusic(resources.pathOf("missing.ogg"), true);
    // The channel counts as loaded even though it has no player. Pause, resume and rewind below
    // therefore have to cope with a null player.
    EXPECT_EQ(CDLongAudioSource::kLAS_Loaded, music()->state());
    EXPECT_EQ(nullptr, player());
    EXPECT_FALSE(manager()->isBackgroundMusicPlaying());
    manager()->pauseBackgroundMusic();
    manager()->resumeBackgroundMusic();
    manager()->rewindBackgroundMusic();
    EXPECT_FALSE(manager()->isBackgroundMusicPlaying());
}

TEST_F(AudioManagerTest, MusicEndsOnceAndTellsTheListener)
{
    CompletionListener listener;
    manager()->setBackgroundMusicCompletionListener(&listener, callfunc_selector(CompletionListener::musicEnded));
    manager()->playBackgroundMusic(writeTone("short.ogg", 0.15), false);
    ASSERT_TRUE(pumpUntil([&] { return listener.calls > 0; }));
    EXPECT_FALSE(manager()->isBackgroundMusicPlaying());
    EXPECT_LT(player()->currentTime(), 0.01) << "a finished player is back at the start";
    // Further frames after the end give a second completion the chance to be counted.
    pumpFor(0.1);
    EXPECT_EQ(1, listener.calls);
}

TEST_F(AudioManagerTest, LoopingMusicPlaysOnPastItsEnd)
{
    CompletionListener listener;
    manager()->setBackgroundMusicCompletionListener(&listener, callfunc_selector(CompletionListener::musicEnded));
    manager()->playBackgroundMusic(writeTone("short.wav", 0.1), true);
    // Four times the length of the 0.1 s file, so the music has to pass its end several times
    // without telling the listener.
    pumpFor(0.4);
    EXPECT_TRUE(manager()->isBackgroundMusicPlaying());
    EXPECT_EQ(0, listener.calls);
}

TEST_F(AudioManagerTest, LoopingAnEmptyFileEndsInsteadOfSpinning)
{
    CompletionListener listener;
    manager()->setBackgroundMusicCompletionListener(&listener, callfunc_selector(CompletionListener::musicEnded));
    audiotest::ToneSpec empty;
    // A loop that went back to the start at each end would never get a sample out of this file.
    // The music has to finish and call the listener although looping was asked for.
    empty.frames = 0;
    manager()->playBackgroundMusic(writeTone("empty.wav", empty), true);
    ASSERT_NE(nullptr, player());
    EXPECT_TRUE(pumpUntil([&] { return listener.calls > 0; }));
    EXPECT_FALSE(manager()->isBackgroundMusicPlaying());
}

TEST_F(AudioManagerTest, VolumeReachesThePlayer)
{
    manager()->playBackgroundMusic(writeTone("music.ogg", 1.0), true);
    // Set after the file is loaded, so the value has to reach a player that already exists.
    music()->setVolume(0.4f);
    EXPECT_FLOAT_EQ(0.4f, music()->volume());
    EXPECT_FLOAT_EQ(0.4f, player()->volume());
}

TEST_F(AudioManagerTest, MutingSilencesMusicAndEffectsAndUnmutingRestoresBoth)
{
    manager()->playBackgroundMusic(writeTone("music.ogg", 1.0), true);
    music()->setVolume(0.4f);
    // The two levels differ, so a value restored to the wrong place would be noticed. Effects are
    // silenced through the gain of the OpenAL listener, music through the volume of its player.
    manager()->soundEngine()->setMasterGain(0.7f);
    manager()->setMute(true);
    // Starts at a value that is no valid gain, so a query that fails cannot pass for silence.
    ALfloat listener = -1.0f;
    alGetListenerf(AL_GAIN, &listener);
    EXPECT_FLOAT_EQ(0.0f, listener);
    EXPECT_FLOAT_EQ(0.0f, player()->volume());
    EXPECT_TRUE(manager()->mute());

    manager()->setMute(false);
    alGetListenerf(AL_GAIN, &listener);
    EXPECT_FLOAT_EQ(0.7f, listener);
    EXPECT_FLOAT_EQ(0.4f, player()->volume());
}

TEST_F(AudioManagerTest, MutedManagerLoadsMusicWithoutPlayingIt)
{
    // Muted before the file is loaded, so the new player has to take over a state set before it
    // existed.
    manager()->setMute(true);
    manager()->playBackgroundMusic(writeTone("music.ogg", 1.0), true);
    ASSERT_NE(nullptr, player());
    EXPECT_FALSE(manager()->isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(0.0f, player()->volume()) << "a file loaded while muted stays silent";
}

TEST_F(AudioManagerTest, WithOtherAudioPlayingMusicIsLoadedButSilentWhileEffectsPlay)
{
    // This relies on kAMM_FxPlusMusicIfNoOtherAudio, the mode the teardown sets for the next test:
    // with other audio around it gives up music but not effects.
    CDAudioSession::sharedInstance()->setOtherAudioPlaying(true);
    manager()->playBackgroundMusic(writeTone("music.ogg", 1.0), true);
    EXPECT_NE(nullptr, player());
    EXPECT_FALSE(manager()->isBackgroundMusicPlaying());
    EXPECT_TRUE(sourcePlaying(playLoopingEffect()));
}

TEST_F(AudioManagerTest, DisablingStopsMusicAndEffects)
{
    manager()->playBackgroundMusic(writeTone("music.ogg", 1.0), true);
    const ALuint effect = playLoopingEffect();
    manager()->setEnabled(false);
    EXPECT_FALSE(manager()->isBackgroundMusicPlaying());
    EXPECT_FALSE(sourcePlaying(effect));
    // A disabled engine answers with CD_MUTE in place of a source id.
    EXPECT_EQ(CD_MUTE, manager()->soundEngine()->playSound(0, 0, 1.0f, 0.0f, 1.0f, false));
    music()->play();
    EXPECT_FALSE(manager()->isBackgroundMusicPlaying()) << "a disabled channel does not play";
    manager()->setEnabled(true);
    // Enabling only allows playing again; the test starts the music itself.
    music()->play();
    EXPECT_TRUE(manager()->isBackgroundMusicPlaying());
}

TEST_F(AudioManagerTest, AnInterruptionPausesAndItsEndResumesMusicAndEffects)
{
    manager()->playBackgroundMusic(writeTone("music.ogg", 2.0), true);
    CDAudioSession* session = CDAudioSession::sharedInstance();
    // Activated by hand first, so that the isActive() checks below see the interruption switch the
    // session off and its end switch it on again.
    ASSERT_TRUE(manager()->audioSessionSetActive(true));

    session->beginInterruption();
    EXPECT_FALSE(manager()->isBackgroundMusicPlaying());
    // No context is current during an interruption, so OpenAL calls have nothing to work on until
    // it ends.
    EXPECT_EQ(nullptr, alcGetCurrentContext());
    EXPECT_FALSE(session->isActive());

    session->endInterruption();
    EXPECT_EQ(manager()->soundEngine()->openALContext(), alcGetCurrentContext());
    EXPECT_TRUE(session->isActive());
    EXPECT_TRUE(manager()->isBackgroundMusicPlaying());
    // A new effect proves that the restored context is usable and not merely current.
    EXPECT_TRUE(sourcePlaying(playLoopingEffect()));
}

TEST_F(AudioManagerTest, AnInterruptionLeavesPausedMusicPaused)
{
    manager()->playBackgroundMusic(writeTone("music.ogg", 1.0), true);
    // This pause comes from the caller and not from the interruption, so the end of the
    // interruption must not undo it.
    manager()->pauseBackgroundMusic();
    CDAudioSession::sharedInstance()->beginInterruption();
    CDAudioSession::sharedInstance()->endInterruption();
    EXPECT_FALSE(manager()->isBackgroundMusicPlaying());
}

TEST_F(AudioManagerTest, AnEffectPlayedDuringAnInterruptionBringsTheContextBack)
{
    manager();
    // Fills buffer 0 while the context is still current, since the calls during the interruption
    // play from it.
    playLoopingEffect();
    CDAudioSession::sharedInstance()->beginInterruption();
    // The first attempt plays nothing, but it makes the context current again as a side effect.
    // That is why the same call two lines further down gets a playing source.
    EXPECT_EQ(CD_NO_SOURCE, manager()->soundEngine()->playSound(0, 0, 1.0f, 0.0f, 1.0f, false));
    EXPECT_EQ(manager()->soundEngine()->openALContext(), alcGetCurrentContext());
    EXPECT_TRUE(sourcePlaying(manager()->soundEngine()->playSound(0, 0, 1.0f, 0.0f, 1.0f, true)));
    // Closes the interruption so that the shared session does not carry it into the next test.
    CDAudioSession::sharedInstance()->endInterruption();
}

TEST_F(AudioManagerTest, ResignStopAndPlayResumesWhatWasPlaying)
{
    manager()->playBackgroundMusic(writeTone("music.ogg", 2.0), true);
    // The second argument makes the manager observe the application notifications. Without it the
    // posts below would not reach it.
    manager()->setResignBehavior(kAMRBStopPlay, true);
    CDNotificationCenter::defaultCenter()->postNotification(UIApplicationWillResignActiveNotification);
    EXPECT_FALSE(manager()->isBackgroundMusicPlaying());
    EXPECT_TRUE(music()->systemPaused());
    // Nothing was playing on the right channel, so it is not marked as paused by the system.
    EXPECT_FALSE(manager()->audioSourceForChannel(kASC_Right)->systemPaused());
    // While the application is inactive the category drops to Ambient; becoming active brings back
    // SoloAmbient.
    EXPECT_EQ(std::string("AVAudioSessionCategoryAmbient"), CDAudioSession::sharedInstance()->category());

    CDNotificationCenter::defaultCenter()->postNotification(UIApplicationDidBecomeActiveNotification);
    EXPECT_TRUE(manager()->isBackgroundMusicPlaying());
    EXPECT_FALSE(music()->systemPaused());
    EXPECT_EQ(std::string("AVAudioSessionCategorySoloAmbient"), CDAudioSession::sharedInstance()->category());

    CDNotificationCenter::defaultCenter()->postNotification(UIApplicationWillTerminateNotification);
    EXPECT_FALSE(manager()->isBackgroundMusicPlaying());
}

TEST_F(AudioManagerTest, ResignWithoutABehaviourLeavesMusicAlone)
{
    manager()->playBackgroundMusic(writeTone("music.ogg", 2.0), true);
    CDNotificationCenter::defaultCenter()->postNotification(UIApplicationWillResignActiveNotification);
    EXPECT_TRUE(manager()->isBackgroundMusicPlaying()) << "nothing observes until asked to";
    // Called directly, past the notification center: with no behaviour set even the handler leaves
    // the music playing.
    manager()->applicationWillResignActive();
    EXPECT_TRUE(manager()->isBackgroundMusicPlaying());
    // With false nothing is observed, so the test goes on calling the handlers by hand. kAMRBStop
    // also differs from kAMRBStopPlay in that becoming active does not start the music again.
    manager()->setResignBehavior(kAMRBStop, false);
    manager()->applicationWillResignActive();
    EXPECT_FALSE(manager()->isBackgroundMusicPlaying());
    manager()->applicationDidBecomeActive();
    EXPECT_FALSE(manager()->isBackgroundMusicPlaying());
}

} // namespace
