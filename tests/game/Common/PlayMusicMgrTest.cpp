/*
 * Checks which requests the music manager makes of the audio engine, and in what order. A
 * recording facade replaces the engine and writes each request as a line of text, which the tests
 * compare with the expected list. The music and effect switches live in DataContainer, so tests
 * set them there before asking for a sound. The manager is a singleton that remembers the last
 * music type, and several tests rely on that memory between two calls.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CDAudioManager.h"
#include "Common/PlayMusicMgr.h"
#include "RecordingAudioFacade.h"
#include "GameShellFixture.h"
#include "LogCapture.h"
#include "network/DataContainer.h"

namespace {

using Calls = std::vector<std::string>;

class PlayMusicMgrTest : public GameShellFixture
{
protected:
    void SetUp() override
    {
        GameShellFixture::SetUp();
        // The recorder must be in place before the manager is first fetched, because the manager
        // sets its volumes when it is made.
        PlayMusicMgr::setAudioFacade(&audio);
    }

    PlayMusicMgr* music() { return PlayMusicMgr::GetSingletonPtr(); }

    // What was asked of the audio engine from here on.
    Calls callsOf(void (*action)(PlayMusicMgr*))
    {
        // Requests from the preparation are dropped, so the result holds only those of the action.
        // The action is a plain function pointer, so a lambda passed here cannot capture anything.
        audio.calls.clear();
        action(music());
        return audio.calls;
    }

    RecordingAudioFacade audio;
};

TEST_F(PlayMusicMgrTest, SetsBothVolumesAndReleasesTheEngineWhenDestroyed)
{
    music();
    EXPECT_FLOAT_EQ(0.3f, audio.musicVolume);
    EXPECT_FLOAT_EQ(1.0f, audio.effectsVolume);
    PlayMusicMgr::destroy();
    EXPECT_EQ(Calls{"end"}, audio.calls);
}

TEST_F(PlayMusicMgrTest, ADeviceOpenedAheadIsReleasedThoughNoMusicWasPlayed)
{
    PlayMusicMgr::openAudioAhead();
    EXPECT_TRUE(audio.calls.empty()) << "a facade without a device opens nothing";
    // Without the recorder, opening ahead reaches the real device, whose state CDAudioManager
    // reports. The manager itself is never fetched in this test, yet destroy must still release
    // the device.
    PlayMusicMgr::setAudioFacade(nullptr);
    PlayMusicMgr::openAudioAhead();
    EXPECT_NE(kAMStateUninitialised, CDAudioManager::sharedManagerState());
    PlayMusicMgr::destroy();
    EXPECT_EQ(kAMStateUninitialised, CDAudioManager::sharedManagerState());
}

TEST_F(PlayMusicMgrTest, MusicOffLoadsOnlyAndALaterReplayStartsTheRememberedTypeLooped)
{
    // With music off the file is only preloaded, but the type is remembered, so the replay starts
    // type 1 and not the default.
    DataContainer::getInstance()->setIsMusicBg(false);
    EXPECT_EQ(Calls{"preload res/music/battle1.mp3"}, callsOf([](PlayMusicMgr* m) { m->PlayMusicByType(1); }));
    EXPECT_EQ((Calls{"resume", "play res/music/battle1.mp3 loop"}),
              callsOf([](PlayMusicMgr* m) { m->RePlayMusic(); }));
}

TEST_F(PlayMusicMgrTest, ReplayBeforeAnyMusicStartsTheHubMusic)
{
    EXPECT_EQ((Calls{"resume", "play res/music/back.mp3 loop"}), callsOf([](PlayMusicMgr* m) { m->RePlayMusic(); }));
}

TEST_F(PlayMusicMgrTest, ReplayOfPausedMusicOnlyResumesIt)
{
    music()->PlayMusicByType(0);
    music()->PauseMusic();
    // No play request follows: the paused music goes on instead of starting over.
    EXPECT_EQ(Calls{"resume"}, callsOf([](PlayMusicMgr* m) { m->RePlayMusic(); }));
}

TEST_F(PlayMusicMgrTest, AskingForThePlayingTypeRestartsIt)
{
    music()->PlayMusicByType(0);
    // There is no shortcut for the type already playing; it is stopped, released, loaded and
    // started afresh.
    EXPECT_EQ((Calls{"stop release", "preload res/music/back.mp3", "play res/music/back.mp3 loop"}),
              callsOf([](PlayMusicMgr* m) { m->PlayMusicByType(0); }));
}

TEST_F(PlayMusicMgrTest, EffectsOffAnswerZeroAndPlayNothing)
{
    DataContainer::getInstance()->setIsEffect(false);
    audio.calls.clear();
    // Zero means that no sound was started, though the effect is still preloaded.
    EXPECT_EQ(0u, music()->PlayEffectByType(3, false));
    EXPECT_EQ(Calls{"preload effect res/music/testButton.mp3"}, audio.calls);
}

TEST_F(PlayMusicMgrTest, EffectsOnAnswerTheEnginesSoundId)
{
    audio.calls.clear();
    EXPECT_EQ(7u, music()->PlayEffectByType(3, true));
    EXPECT_EQ((Calls{"preload effect res/music/testButton.mp3", "play effect res/music/testButton.mp3 loop"}),
              audio.calls);
}

TEST_F(PlayMusicMgrTest, StopAndReplayOfZeroMeanEveryEffect)
{
    // Zero addresses all effects, and any other value is the id of one sound. As zero is also the
    // answer for an effect that did not play, a caller should check a kept id before passing it
    // on.
    EXPECT_EQ(Calls{"stop all effects"}, callsOf([](PlayMusicMgr* m) { m->StopEffect(0); }));
    EXPECT_EQ(Calls{"stop effect 9"}, callsOf([](PlayMusicMgr* m) { m->StopEffect(9); }));
    EXPECT_EQ(Calls{"resume all effects"}, callsOf([](PlayMusicMgr* m) { m->ReplayEffect(0); }));
    EXPECT_EQ(Calls{"resume effect 9"}, callsOf([](PlayMusicMgr* m) { m->ReplayEffect(9); }));
}

TEST_F(PlayMusicMgrTest, UnknownTypeIsLoggedAndIgnored)
{
    // Music off lets type 1 be remembered without being played, so the replay at the end has to
    // start it.
    DataContainer::getInstance()->setIsMusicBg(false);
    music()->PlayMusicByType(1);
    testkit::LogCapture log;
    audio.calls.clear();

    music()->PlayMusicByType(4);
    EXPECT_EQ(0u, music()->PlayEffectByType(4, false));

    EXPECT_TRUE(audio.calls.empty());
    EXPECT_EQ((Calls{"Engine2d: PlayMusicMgr: sound type 4 is not known, ignored",
                     "Engine2d: PlayMusicMgr: sound type 4 is not known, ignored"}),
              log.lines());
    // The refused type 4 must not overwrite the remembered type 1.
    EXPECT_EQ((Calls{"resume", "play res/music/battle1.mp3 loop"}),
              callsOf([](PlayMusicMgr* m) { m->RePlayMusic(); }));
}

} // namespace
