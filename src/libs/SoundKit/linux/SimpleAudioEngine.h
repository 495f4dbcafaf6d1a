#ifndef SOUNDKIT_SIMPLEAUDIOENGINE_H
#define SOUNDKIT_SIMPLEAUDIOENGINE_H

#include "ccTypeInfo.h"

namespace SoundKit {

// What game code and scripts call to play background music and sound effects by file
// name: names become full paths through the file utilities, and every call goes on to the
// platform facade (created by the first call that needs it).
class SimpleAudioEngine : public engine2d::TypeInfo
{
public:
    static SimpleAudioEngine* sharedEngine();
    // Tears down the audio manager and the sound engine; a later call builds them anew.
    static void end();

    long getClassTypeInfo() override;

    void preloadBackgroundMusic(const char* pszFilePath);
    void playBackgroundMusic(const char* pszFilePath, bool bLoop = false);
    // The flag is accepted for callers that pass it; stopping never releases the music.
    void stopBackgroundMusic(bool bReleaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool willPlayBackgroundMusic();
    bool isBackgroundMusicPlaying();
    float getBackgroundMusicVolume();
    // Clamped to 0 to 1.
    void setBackgroundMusicVolume(float volume);
    float getEffectsVolume();
    // Clamped to 0 to 1.
    void setEffectsVolume(float volume);

    // The sound id: the OpenAL source playing the effect, or a value naming no source.
    unsigned int playEffect(const char* pszFilePath, bool bLoop = false);
    void stopEffect(unsigned int nSoundId);
    void pauseEffect(unsigned int nSoundId);
    void resumeEffect(unsigned int nSoundId);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void preloadEffect(const char* pszFilePath);
    void unloadEffect(const char* pszFilePath);

private:
    SimpleAudioEngine() {}
    virtual ~SimpleAudioEngine() {}
};

} // namespace SoundKit

#endif
