/*
 * Offers music and effects through one shared object, with files named by path. sharedEngine()
 * both creates the object and initializes it, so callers begin there. playEffect() returns the
 * handle that stopEffect(), pauseEffect() and resumeEffect() expect, while unloadEffect() goes by
 * path.
 */
#ifndef SOUNDKIT_FACADE_SIMPLEAUDIOENGINE_H
#define SOUNDKIT_FACADE_SIMPLEAUDIOENGINE_H

#include <AL/al.h>

#include <string>

#include "CDAudioInterruptProtocol.h"
#include "cocoa/CCObject.h"

class CDAudioManager;
class CDBufferManager;
class CDSoundEngine;
class CDSoundSource;

// The platform side of the audio facade: music through the audio manager, effects by file
// path through a buffer manager and the sound engine, every effect in source group 0.
class SimpleAudioEngine : public engine2d::CCObject, public CDAudioInterruptProtocol
{
public:
    static SimpleAudioEngine* sharedEngine();
    // A second instance is an assertion failure.
    static SimpleAudioEngine* alloc();
    // Gives up the shared reference, so a pointer kept from sharedEngine() must not be used
    // afterwards.
    static void end();

    ~SimpleAudioEngine() override;
    bool init();

    void preloadBackgroundMusic(const std::string& filePath);
    // Loops.
    void playBackgroundMusic(const std::string& filePath);
    void playBackgroundMusic(const std::string& filePath, bool loop);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool isBackgroundMusicPlaying();
    bool willPlayBackgroundMusic();

    float backgroundMusicVolume();
    void setBackgroundMusicVolume(float volume);
    float effectsVolume();
    void setEffectsVolume(float volume);

    ALuint playEffect(const std::string& filePath, bool loop);
    ALuint playEffect(const std::string& filePath, bool loop, float pitch, float pan, float gain);
    void stopEffect(ALuint soundId);
    void pauseEffect(ALuint soundId);
    void resumeEffect(ALuint soundId);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void preloadEffect(const std::string& filePath);
    void unloadEffect(const std::string& filePath);
    // Null when the file yields no buffer.
    CDSoundSource* soundSourceForFile(const std::string& filePath);

    bool mute() override { return mute_; }
    void setMute(bool muteValue) override;
    bool enabled() override { return enabled_; }
    void setEnabled(bool enabledValue) override;

private:
    // Private, so outside code has to go through alloc() and its check for a second instance.
    SimpleAudioEngine();

    // The flags remember the last value set, which lets the setters skip a repeated value.
    bool mute_;
    bool enabled_;
};

#endif
