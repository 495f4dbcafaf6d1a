/*
 * Plays music and sound effects by handing each call to one of three file-wide objects: the audio
 * manager for music, the sound engine for effects, and the buffer manager, which turns a file path
 * into a sound id for the engine. sharedEngine() creates the engine and runs init(), which fills
 * those pointers, so it has to come before the playing calls, which use them without a null test.
 * end() clears the pointers again. The lock covers creation and teardown alone; the other calls
 * run without it.
 */
#include "facade/SimpleAudioEngine.h"

#include <mutex>

#include "CDAudioManager.h"
#include "CDBufferManager.h"
#include "CDSoundEngine.h"
#include "CDSoundSource.h"
#include "ccMacros.h"

namespace {

const int kEffectSourceGroup = 0;
const float kDefaultPitch = 1.0f;
const float kDefaultPan = 0.0f;
const float kDefaultGain = 1.0f;

// Of these four, the engine and the buffer manager are created here with new and released in
// end(). The audio manager and the sound engine are borrowed, so their pointers are just dropped.
SimpleAudioEngine* s_sharedEngine = nullptr;
CDAudioManager* s_audioManager = nullptr;
CDSoundEngine* s_soundEngine = nullptr;
CDBufferManager* s_bufferManager = nullptr;
// Recursive because sharedEngine() holds it while calling alloc(), which locks it again on the
// same thread.
std::recursive_mutex s_classLock;

} // namespace

SimpleAudioEngine* SimpleAudioEngine::sharedEngine()
{
    std::lock_guard<std::recursive_mutex> lock(s_classLock);
    if (!s_sharedEngine)
    {
        // alloc() stores the new object in s_sharedEngine itself, so the result of this line can
        // be ignored.
        alloc()->init();
    }
    return s_sharedEngine;
}

SimpleAudioEngine* SimpleAudioEngine::alloc()
{
    std::lock_guard<std::recursive_mutex> lock(s_classLock);
    CCAssert(s_sharedEngine == nullptr, "Attempted to allocate a second instance of a singleton.");
    s_sharedEngine = new SimpleAudioEngine();
    return s_sharedEngine;
}

void SimpleAudioEngine::end()
{
    std::lock_guard<std::recursive_mutex> lock(s_classLock);
    s_audioManager = nullptr;
    CDAudioManager::end();
    CC_SAFE_RELEASE_NULL(s_bufferManager);
    s_soundEngine = nullptr;
    // The shared pointer is cleared before the release, so it never refers to an engine already
    // given up, and the next sharedEngine() call builds a new one.
    SimpleAudioEngine* engine = s_sharedEngine;
    s_sharedEngine = nullptr;
    CC_SAFE_RELEASE(engine);
}

SimpleAudioEngine::SimpleAudioEngine()
    : mute_(false)
    , enabled_(true)
{
}

SimpleAudioEngine::~SimpleAudioEngine()
{
}

bool SimpleAudioEngine::init()
{
    s_audioManager = CDAudioManager::sharedManager();
    // The order matters: the sound engine comes from the manager, and the buffer manager is then
    // bound to that sound engine.
    s_soundEngine = s_audioManager->soundEngine();
    s_bufferManager = new CDBufferManager();
    s_bufferManager->initWithEngine(s_soundEngine);
    mute_ = false;
    enabled_ = true;
    return true;
}

void SimpleAudioEngine::preloadBackgroundMusic(const std::string& filePath)
{
    s_audioManager->preloadBackgroundMusic(filePath);
}

void SimpleAudioEngine::playBackgroundMusic(const std::string& filePath)
{
    s_audioManager->playBackgroundMusic(filePath, true);
}

void SimpleAudioEngine::playBackgroundMusic(const std::string& filePath, bool loop)
{
    s_audioManager->playBackgroundMusic(filePath, loop);
}

void SimpleAudioEngine::stopBackgroundMusic() { s_audioManager->stopBackgroundMusic(); }
void SimpleAudioEngine::pauseBackgroundMusic() { s_audioManager->pauseBackgroundMusic(); }
void SimpleAudioEngine::resumeBackgroundMusic() { s_audioManager->resumeBackgroundMusic(); }
void SimpleAudioEngine::rewindBackgroundMusic() { s_audioManager->rewindBackgroundMusic(); }
bool SimpleAudioEngine::isBackgroundMusicPlaying() { return s_audioManager->isBackgroundMusicPlaying(); }
bool SimpleAudioEngine::willPlayBackgroundMusic() { return s_audioManager->willPlayBackgroundMusic(); }

float SimpleAudioEngine::backgroundMusicVolume()
{
    return s_audioManager->backgroundMusic()->volume();
}

void SimpleAudioEngine::setBackgroundMusicVolume(float volume)
{
    s_audioManager->backgroundMusic()->setVolume(volume);
}

float SimpleAudioEngine::effectsVolume()
{
    return s_soundEngine->masterGain();
}

void SimpleAudioEngine::setEffectsVolume(float volume)
{
    s_soundEngine->setMasterGain(volume);
}

ALuint SimpleAudioEngine::playEffect(const std::string& filePath, bool loop)
{
    return playEffect(filePath, loop, kDefaultPitch, kDefaultPan, kDefaultGain);
}

ALuint SimpleAudioEngine::playEffect(const std::string& filePath, bool loop, float pitch, float pan, float gain)
{
    const int soundId = s_bufferManager->bufferForFile(filePath, true);
    // An id of -1 means there is no buffer to play, so the caller gets CD_MUTE and the sound
    // engine is not called.
    if (soundId == -1)
    {
        return CD_MUTE;
    }
    return s_soundEngine->playSound(soundId, kEffectSourceGroup, pitch, pan, gain, loop);
}

// The effect calls take the ALuint that playEffect() returned, not the int id that the buffer
// manager gives for a file.
void SimpleAudioEngine::stopEffect(ALuint soundId) { s_soundEngine->stopSound(soundId); }
void SimpleAudioEngine::pauseEffect(ALuint soundId) { s_soundEngine->pauseSound(soundId); }
void SimpleAudioEngine::resumeEffect(ALuint soundId) { s_soundEngine->resumeSound(soundId); }
void SimpleAudioEngine::pauseAllEffects() { s_soundEngine->pauseAllSounds(); }
void SimpleAudioEngine::resumeAllEffects() { s_soundEngine->resumeAllSounds(); }
void SimpleAudioEngine::stopAllEffects() { s_soundEngine->stopAllSounds(); }

void SimpleAudioEngine::preloadEffect(const std::string& filePath)
{
    // The id is dropped because playEffect() looks the path up again; a load that fails here gives
    // the caller no sign.
    s_bufferManager->bufferForFile(filePath, true);
}

void SimpleAudioEngine::unloadEffect(const std::string& filePath)
{
    s_bufferManager->releaseBufferForFile(filePath);
}

CDSoundSource* SimpleAudioEngine::soundSourceForFile(const std::string& filePath)
{
    const int soundId = s_bufferManager->bufferForFile(filePath, true);
    if (soundId == -1)
    {
        return nullptr;
    }
    return s_soundEngine->soundSourceForSound(soundId, kEffectSourceGroup);
}

void SimpleAudioEngine::setMute(bool muteValue)
{
    // The manager hears of changes only. Since init() leaves mute_ false, a first setMute(false)
    // returns here.
    if (muteValue == mute_)
    {
        return;
    }
    mute_ = muteValue;
    s_audioManager->setMute(muteValue);
}

void SimpleAudioEngine::setEnabled(bool enabledValue)
{
    // Works like setMute(), but from a start value of true: a first setEnabled(true) does nothing.
    if (enabledValue == enabled_)
    {
        return;
    }
    enabled_ = enabledValue;
    s_audioManager->setEnabled(enabledValue);
}
