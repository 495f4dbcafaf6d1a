/*
 * Declares the AudioFacade implementation that hands its calls to the shared SoundKit engine. It
 * adds no fields, so all instances drive the same engine and a volume set through one applies to
 * the others.
 */
#ifndef GAME_COMMON_SOUNDKITAUDIOFACADE_H
#define GAME_COMMON_SOUNDKITAUDIOFACADE_H

#include "Common/AudioFacade.h"

// The audio engine's own facade, SoundKit::SimpleAudioEngine.
class SoundKitAudioFacade : public AudioFacade
{
public:
    void setBackgroundMusicVolume(float volume) override;
    void setEffectsVolume(float volume) override;
    void preloadBackgroundMusic(const char* path) override;
    void playBackgroundMusic(const char* path, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() override;
    void preloadEffect(const char* path) override;
    // The returned id is the engine's own and is the handle for stopEffect and resumeEffect.
    unsigned int playEffect(const char* path, bool loop) override;
    void stopEffect(unsigned int soundId) override;
    void stopAllEffects() override;
    void resumeEffect(unsigned int soundId) override;
    void resumeAllEffects() override;
    void openInBackground() override;
    void end() override;
};

#endif
