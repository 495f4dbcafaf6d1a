/*
 * Forwards every audio call to the one shared SimpleAudioEngine and holds no state of its own, so
 * volumes, loaded sounds and effect ids live in the engine. Most calls go through engine(), while
 * openInBackground() talks to CDAudioManager and end() calls the engine's static shutdown.
 */
#include "Common/SoundKitAudioFacade.h"

#include "CDAudioManager.h"
#include "SimpleAudioEngine.h"

namespace {

// Asked for on each call and not cached, so no pointer kept here can go stale after end().
SoundKit::SimpleAudioEngine* engine()
{
    return SoundKit::SimpleAudioEngine::sharedEngine();
}

} // namespace

void SoundKitAudioFacade::setBackgroundMusicVolume(float volume)
{
    engine()->setBackgroundMusicVolume(volume);
}

void SoundKitAudioFacade::setEffectsVolume(float volume)
{
    engine()->setEffectsVolume(volume);
}

void SoundKitAudioFacade::preloadBackgroundMusic(const char* path)
{
    engine()->preloadBackgroundMusic(path);
}

void SoundKitAudioFacade::playBackgroundMusic(const char* path, bool loop)
{
    engine()->playBackgroundMusic(path, loop);
}

void SoundKitAudioFacade::stopBackgroundMusic(bool releaseData)
{
    engine()->stopBackgroundMusic(releaseData);
}

void SoundKitAudioFacade::pauseBackgroundMusic()
{
    engine()->pauseBackgroundMusic();
}

void SoundKitAudioFacade::resumeBackgroundMusic()
{
    engine()->resumeBackgroundMusic();
}

bool SoundKitAudioFacade::isBackgroundMusicPlaying()
{
    return engine()->isBackgroundMusicPlaying();
}

void SoundKitAudioFacade::preloadEffect(const char* path)
{
    engine()->preloadEffect(path);
}

// The engine's id comes back unchanged; a caller must keep it to name this sound in stopEffect or
// resumeEffect.
unsigned int SoundKitAudioFacade::playEffect(const char* path, bool loop)
{
    return engine()->playEffect(path, loop);
}

void SoundKitAudioFacade::stopEffect(unsigned int soundId)
{
    engine()->stopEffect(soundId);
}

void SoundKitAudioFacade::stopAllEffects()
{
    engine()->stopAllEffects();
}

void SoundKitAudioFacade::resumeEffect(unsigned int soundId)
{
    engine()->resumeEffect(soundId);
}

void SoundKitAudioFacade::resumeAllEffects()
{
    engine()->resumeAllEffects();
}

// Set-up runs asynchronously, so a return from here does not mean that audio is ready.
void SoundKitAudioFacade::openInBackground()
{
    CDAudioManager::initAsynchronously(kAMM_FxPlusMusicIfNoOtherAudio);
}

// Static on the engine, so shutting down does not first ask for the shared instance.
void SoundKitAudioFacade::end()
{
    SoundKit::SimpleAudioEngine::end();
}
