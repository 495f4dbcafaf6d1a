/*
 * A thin layer over the global ::SimpleAudioEngine, reached through platform(); the leading colons
 * matter, because inside SoundKit the bare name means the class defined here. File names pass
 * through fullPath and volumes through clampVolume before they are handed on, while the other
 * calls are forwarded as they are. The only state kept here is the shared instance, which end()
 * deletes together with the platform side.
 */
#include "SimpleAudioEngine.h"

#include <string>
#include <typeinfo>

#include "facade/SimpleAudioEngine.h"
#include "platform/CCFileUtils.h"
#include "platform/ScriptFileAccess.h"

namespace SoundKit {

namespace {

// Null before the first sharedEngine() and again after end().
SimpleAudioEngine* s_engine = nullptr;

std::string fullPath(const char* fileName)
{
    // A null name is turned into an empty path here, so the file utilities are never given a null
    // pointer.
    if (!fileName)
    {
        return std::string();
    }
    const std::string path = engine2d::CCFileUtils::sharedFileUtils()->fullPathForFilename(fileName);
    // An empty name plays nothing: a script's sound comes from the game's folders only.
    return engine2d::ScriptFileAccess::mayRead(path) ? path : std::string();
}

float clampVolume(float volume)
{
    if (volume >= 1.0f)
    {
        return 1.0f;
    }
    if (volume < 0.0f)
    {
        return 0.0f;
    }
    return volume;
}

::SimpleAudioEngine* platform()
{
    return ::SimpleAudioEngine::sharedEngine();
}

} // namespace

SimpleAudioEngine* SimpleAudioEngine::sharedEngine()
{
    if (!s_engine)
    {
        s_engine = new SimpleAudioEngine();
    }
    return s_engine;
}

// Pointers obtained from sharedEngine() earlier are invalid afterwards. Calling it with no
// instance is harmless here, since deleting null does nothing.
void SimpleAudioEngine::end()
{
    ::SimpleAudioEngine::end();
    delete s_engine;
    // Lets the next sharedEngine() build a new instance instead of returning the deleted one.
    s_engine = nullptr;
}

long SimpleAudioEngine::getClassTypeInfo()
{
    // Hashed from the type name once, on the first call, and the same for all instances.
    static const long id = engine2d::getHashCodeByString(typeid(SimpleAudioEngine).name());
    return id;
}

void SimpleAudioEngine::preloadBackgroundMusic(const char* pszFilePath)
{
    platform()->preloadBackgroundMusic(fullPath(pszFilePath));
}

void SimpleAudioEngine::playBackgroundMusic(const char* pszFilePath, bool bLoop)
{
    platform()->playBackgroundMusic(fullPath(pszFilePath), bLoop);
}

void SimpleAudioEngine::stopBackgroundMusic(bool bReleaseData)
{
    (void)bReleaseData;
    platform()->stopBackgroundMusic();
}

void SimpleAudioEngine::pauseBackgroundMusic() { platform()->pauseBackgroundMusic(); }
void SimpleAudioEngine::resumeBackgroundMusic() { platform()->resumeBackgroundMusic(); }
void SimpleAudioEngine::rewindBackgroundMusic() { platform()->rewindBackgroundMusic(); }
bool SimpleAudioEngine::willPlayBackgroundMusic() { return platform()->willPlayBackgroundMusic(); }
bool SimpleAudioEngine::isBackgroundMusicPlaying() { return platform()->isBackgroundMusicPlaying(); }
float SimpleAudioEngine::getBackgroundMusicVolume() { return platform()->backgroundMusicVolume(); }

void SimpleAudioEngine::setBackgroundMusicVolume(float volume)
{
    platform()->setBackgroundMusicVolume(clampVolume(volume));
}

float SimpleAudioEngine::getEffectsVolume() { return platform()->effectsVolume(); }

void SimpleAudioEngine::setEffectsVolume(float volume)
{
    platform()->setEffectsVolume(clampVolume(volume));
}

unsigned int SimpleAudioEngine::playEffect(const char* pszFilePath, bool bLoop)
{
    return platform()->playEffect(fullPath(pszFilePath), bLoop);
}

// The id is the one playEffect returned; it is passed on unchecked.
void SimpleAudioEngine::stopEffect(unsigned int nSoundId) { platform()->stopEffect(nSoundId); }
void SimpleAudioEngine::pauseEffect(unsigned int nSoundId) { platform()->pauseEffect(nSoundId); }
void SimpleAudioEngine::resumeEffect(unsigned int nSoundId) { platform()->resumeEffect(nSoundId); }
void SimpleAudioEngine::pauseAllEffects() { platform()->pauseAllEffects(); }
void SimpleAudioEngine::resumeAllEffects() { platform()->resumeAllEffects(); }
void SimpleAudioEngine::stopAllEffects() { platform()->stopAllEffects(); }

void SimpleAudioEngine::preloadEffect(const char* pszFilePath)
{
    platform()->preloadEffect(fullPath(pszFilePath));
}

void SimpleAudioEngine::unloadEffect(const char* pszFilePath)
{
    // The name is resolved just as in preloadEffect and playEffect, so that the platform is given
    // the path under which the effect was loaded.
    platform()->unloadEffect(fullPath(pszFilePath));
}

} // namespace SoundKit
