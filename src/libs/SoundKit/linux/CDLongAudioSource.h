/*
 * Declares one music channel that wraps a CDAudioPlayer. Control reaches it from three sides:
 * callers load a path and then start, pause or stop it; the interrupt protocol switches mute and
 * enabled; and the player reports its end and its interruptions through the CDAudioPlayerDelegate
 * overrides. The inline getters answer from fields held here and do not ask the player.
 */
#ifndef SOUNDKIT_CDLONGAUDIOSOURCE_H
#define SOUNDKIT_CDLONGAUDIOSOURCE_H

#include <string>

#include "CDAudioInterruptProtocol.h"
#include "CDAudioPlayer.h"
#include "cocoa/CCObject.h"

class CDLongAudioSource;

// Optional calls from a long-audio source; both do nothing unless overridden.
class CDLongAudioSourceDelegate
{
public:
    virtual ~CDLongAudioSourceDelegate() {}
    virtual void cdAudioSourceDidFinishPlaying(CDLongAudioSource* audioSource);
    virtual void cdAudioSourceFileDidChange(CDLongAudioSource* audioSource);
};

// One channel of long audio (music): a file player with its own volume, mute and enable
// switches and loop count.
class CDLongAudioSource : public engine2d::CCObject,
                          public CDAudioInterruptProtocol,
                          public CDAudioPlayerDelegate
{
public:
    // state() returns these values as a plain int, so compare its result with them.
    enum State
    {
        kLAS_Init = 0,
        kLAS_Loaded = 1
    };

    CDLongAudioSource();
    ~CDLongAudioSource() override;
    bool init();

    void load(const std::string& filePath);
    void play();
    void stop();
    void pause();
    void rewind();
    void resume();
    bool isPlaying();

    float volume() const { return volume_; }
    void setVolume(float newVolume);
    bool mute() override { return mute_; }
    void setMute(bool muteValue) override;
    bool enabled() override { return enabled_; }
    void setEnabled(bool enabledValue) override;
    int numberOfLoops() const { return numberOfLoops_; }
    void setNumberOfLoops(int numberOfLoops);
    bool paused() const { return paused_; }
    bool backgroundMusic() const { return backgroundMusic_; }
    // Sets the flag and nothing else; a player that is already running is not touched by the call.
    void setBackgroundMusic(bool backgroundMusic) { backgroundMusic_ = backgroundMusic; }
    CDLongAudioSourceDelegate* delegate() const { return delegate_; }
    // The pointer is stored as it is, with no retain, so the delegate must outlive the source or
    // be replaced before it goes.
    void setDelegate(CDLongAudioSourceDelegate* delegate) { delegate_ = delegate; }
    CDAudioPlayer* audioSourcePlayer() const { return audioSourcePlayer_; }
    const std::string& audioSourceFilePath() const { return audioSourceFilePath_; }
    int state() const { return state_; }

    bool systemPaused() const { return systemPaused_; }
    // Just a record, like the pause location below: setting it neither pauses nor resumes, so the
    // caller has to do that itself.
    void setSystemPaused(bool systemPaused) { systemPaused_ = systemPaused; }
    double systemPauseLocation() const { return systemPauseLocation_; }
    void setSystemPauseLocation(double location) { systemPauseLocation_ = location; }

    void audioPlayerDidFinishPlaying(CDAudioPlayer* player, bool successfully) override;
    void audioPlayerBeginInterruption(CDAudioPlayer* player) override;
    void audioPlayerEndInterruption(CDAudioPlayer* player) override;

private:
    void _releasePlayer();

    int state_;
    float volume_;
    bool mute_;
    bool enabled_;
    bool paused_;
    CDAudioPlayer* audioSourcePlayer_;
    std::string audioSourceFilePath_;
    CDLongAudioSourceDelegate* delegate_;
    int numberOfLoops_;
    bool systemPaused_;
    bool backgroundMusic_;
    double systemPauseLocation_;
};

#endif
