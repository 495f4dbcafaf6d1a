#ifndef GAME_COMMON_AUDIOFACADE_H
#define GAME_COMMON_AUDIOFACADE_H

// What the game's music manager asks of the audio engine's facade, so that it can be heard
// without a sound device: production goes to SoundKitAudioFacade.
class AudioFacade
{
public:
    virtual ~AudioFacade() = default;

    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual void preloadBackgroundMusic(const char* path) = 0;
    virtual void playBackgroundMusic(const char* path, bool loop) = 0;
    virtual void stopBackgroundMusic(bool releaseData) = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() = 0;
    virtual void preloadEffect(const char* path) = 0;
    virtual unsigned int playEffect(const char* path, bool loop) = 0;
    virtual void stopEffect(unsigned int soundId) = 0;
    virtual void stopAllEffects() = 0;
    virtual void resumeEffect(unsigned int soundId) = 0;
    virtual void resumeAllEffects() = 0;
    // Starts opening the sound device on another thread, so that the first sound does not
    // hold up a frame; a facade without a device has nothing to open.
    virtual void openInBackground() {}
    // Releases the audio engine, whether or not it was used.
    virtual void end() = 0;
};

#endif
