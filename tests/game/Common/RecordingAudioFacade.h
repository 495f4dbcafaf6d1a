/*
 * Stands in for the audio facade in tests: the public fields are what a test reads or presets, and
 * the two private flags carry the music state from one call to the next.
 */
#ifndef TESTS_GAME_COMMON_RECORDINGAUDIOFACADE_H
#define TESTS_GAME_COMMON_RECORDINGAUDIOFACADE_H

#include <string>
#include <vector>

#include "Common/AudioFacade.h"

// Records every call as a line ("play res/music/back.mp3 loop") and keeps whether music
// plays, as the audio engine would report it.
class RecordingAudioFacade : public AudioFacade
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
    unsigned int playEffect(const char* path, bool loop) override;
    void stopEffect(unsigned int soundId) override;
    void stopAllEffects() override;
    void resumeEffect(unsigned int soundId) override;
    void resumeAllEffects() override;
    void end() override;

    std::vector<std::string> calls;
    // Negative until the setter runs, which tells a volume never set from one set to 0.
    float musicVolume = -1.0f;
    float effectsVolume = -1.0f;
    unsigned int nextSoundId = 7;

private:
    bool m_playing = false;
    // True from a pause of playing music until the next music call that changes the state.
    bool m_paused = false;
};

#endif
