/*
 * Declares the one object through which a program reaches sound effects, long audio and the audio
 * session. Callers get it from sharedManager(), may choose the mode beforehand with configure() or
 * initAsynchronously(), and let it go with end(). The constructor is private, so an instance comes
 * from alloc() and needs init() before its channels and engine can be used. It also acts as
 * delegate for its music channel and for the session.
 */
#ifndef SOUNDKIT_CDAUDIOMANAGER_H
#define SOUNDKIT_CDAUDIOMANAGER_H

#include <string>

#include "CDAudioInterruptProtocol.h"
#include "CDAudioSession.h"
#include "CDLongAudioSource.h"
#include "actions/CCCallFunc.h"
#include "cocoa/CCObject.h"

class CDSoundEngine;

namespace engine2d {
class CCArray;
}

// How the game shares the audio output with other programs.
enum tAudioManagerMode : int
{
    // Music files can still be loaded, but playBackgroundMusic does not start them.
    kAMM_FxOnly = 0,
    kAMM_FxPlusMusic = 1,
    // Settled on each setMode call: the settings of kAMM_FxOnly if other audio is playing,
    // otherwise those of kAMM_FxPlusMusic.
    kAMM_FxPlusMusicIfNoOtherAudio = 2,
    kAMM_MediaPlayback = 3,
    kAMM_PlayAndRecord = 4
};

// Only initAsynchronously passes through the middle state; a direct sharedManager() call goes
// straight to initialised, and end() returns to uninitialised.
enum tAudioManagerState
{
    kAMStateUninitialised = 0,
    kAMStateInitialising = 1,
    kAMStateInitialised = 2
};

enum tAudioManagerResignBehavior : int
{
    kAMRBDoNothing = 0,
    // Remembers which channels were playing and where, and resumes those if the mode still allows
    // music.
    kAMRBStopPlay = 1,
    // Stops the channels without marking them, so nothing restarts on return.
    kAMRBStop = 2
};

// The values are indices into audioSourceChannels.
enum tAudioSourceChannel : int
{
    kASC_Left = 0,
    kASC_Right = 1
};

extern const char* const UIApplicationWillResignActiveNotification;
extern const char* const UIApplicationDidBecomeActiveNotification;
extern const char* const UIApplicationWillTerminateNotification;

// The process-wide owner of audio: the session category by mode, the sound engine for
// effects, two long-audio channels (channel 0 is the background music), the mute and enable
// switches, session interruptions and a lost OpenAL context.
class CDAudioManager : public engine2d::CCObject,
                       public CDAudioInterruptProtocol,
                       public CDLongAudioSourceDelegate,
                       public CDAudioSessionDelegate
{
public:
    // Can block while another thread is creating the manager.
    static CDAudioManager* sharedManager();
    static tAudioManagerState sharedManagerState();
    // The mode the first creation uses.
    static void configure(tAudioManagerMode mode);
    // Creates the manager on a background thread.
    static void initAsynchronously(tAudioManagerMode mode);
    static void end();
    // A second instance is an assertion failure.
    static CDAudioManager* alloc();

    ~CDAudioManager() override;
    bool init(tAudioManagerMode mode);
    void setMode(tAudioManagerMode mode);

    // Null until init has run, and owned by the manager, as is the background music below.
    CDSoundEngine* soundEngine() const { return soundEngine_; }
    CDLongAudioSource* backgroundMusic() const { return backgroundMusic_; }
    bool willPlayBackgroundMusic() const { return willPlayBackgroundMusic_; }

    CDLongAudioSource* audioSourceForChannel(tAudioSourceChannel channel);
    CDLongAudioSource* audioSourceLoad(const std::string& filePath, tAudioSourceChannel channel);

    void preloadBackgroundMusic(const std::string& filePath);
    void playBackgroundMusic(const std::string& filePath, bool loop);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool isBackgroundMusicPlaying();
    void setBackgroundMusicCompletionListener(engine2d::CCObject* listener, engine2d::SEL_CallFunc selector);

    bool mute() override { return _mute; }
    void setMute(bool muteValue) override;
    bool enabled() override { return enabled_; }
    void setEnabled(bool enabledValue) override;

    bool isOtherAudioPlaying();
    bool isDeviceMuted();
    bool audioSessionSetActive(bool active);
    bool audioSessionSetCategory(const std::string& category);

    void setResignBehavior(tAudioManagerResignBehavior resignBehavior, bool autoHandle);
    void applicationWillResignActive();
    void applicationDidBecomeActive();
    void applicationWillTerminate();

    void beginInterruption() override;
    void endInterruption() override;
    void audioSessionInterrupted();
    void audioSessionResumed();
    void badAlContextHandler();

    void cdAudioSourceDidFinishPlaying(CDLongAudioSource* audioSource) override;

private:
    CDAudioManager();

    bool _audioSessionActive;
    // The mode as asked for, not the outcome, so that returning to the foreground can decide anew.
    tAudioManagerMode _mode;
    std::string _audioSessionCategory;
    // Derived by setMode; both starting and resuming background music depend on it.
    bool willPlayBackgroundMusic_;
    bool _interrupted;
    engine2d::SEL_CallFunc backgroundMusicCompletionSelector;
    bool _isObservingAppEvents;
    bool _mute;
    // Set on resigning and cleared on return, so each return is handled once.
    bool _resigned;
    bool enabled_;
    CDSoundEngine* soundEngine_;
    engine2d::CCArray* audioSourceChannels;
    // Borrowed from audioSourceChannels, which holds the reference.
    CDLongAudioSource* backgroundMusic_;
    engine2d::CCObject* backgroundMusicCompletionListener;
    tAudioManagerResignBehavior _resignBehavior;
};

#endif
