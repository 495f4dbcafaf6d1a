/*
 * Turns a small sound type number into a file path and plays it through a replaceable audio
 * facade. Music and effects take the same route: the number is checked against one table,
 * ResManager builds the path, the file is preloaded, and the player's setting in DataContainer
 * decides whether it is played. The facade pointer and the last music type live at file level
 * rather than in the manager, so the device can be opened or closed before a manager exists.
 */
#include "Common/PlayMusicMgr.h"

#include <string>

#include "Common/ResManager.h"
#include "Common/SoundKitAudioFacade.h"
#include "network/DataContainer.h"
#include "platform/CCCommon.h"

namespace {

const float kMusicVolume = 0.3f;
const float kEffectsVolume = 1.0f;
const unsigned int kFirstMusicType = 0;

// Music and effects share one table, indexed by type.
const char* const kSoundFiles[] = {"back.mp3", "battle1.mp3", "battle1.mp3", "testButton.mp3"};
const unsigned int kSoundTypes = sizeof(kSoundFiles) / sizeof(kSoundFiles[0]);
const char* const kUnknownType = "PlayMusicMgr: sound type %u is not known, ignored";

SoundKitAudioFacade s_soundKit;
AudioFacade* s_audio = &s_soundKit;

// The music type asked for last, for RePlayMusic.
unsigned int s_lastMusicType = kFirstMusicType;

bool isKnownType(unsigned int type)
{
    if (type < kSoundTypes)
    {
        return true;
    }
    engine2d::CCLog(kUnknownType, type);
    return false;
}

// Returning a string copies the path out of ResManager's shared buffers. The table is indexed
// without a check, so callers pass the type through isKnownType first.
std::string soundPath(unsigned int type)
{
    return ResManager::GetSingletonPtr()->GetSoudnPath(kSoundFiles[type]);
}

} // namespace

PlayMusicMgr* PlayMusicMgr::m_ptr = nullptr;

PlayMusicMgr* PlayMusicMgr::GetSingletonPtr()
{
    if (!m_ptr)
    {
        m_ptr = new PlayMusicMgr();
    }
    return m_ptr;
}

void PlayMusicMgr::destroy()
{
    delete m_ptr;
    m_ptr = nullptr;
    // This variable outlives the deleted manager, so without the reset a new manager's RePlayMusic
    // could start the old type.
    s_lastMusicType = kFirstMusicType;
    // The device may have been opened ahead without the manager ever being made.
    s_audio->end();
}

void PlayMusicMgr::openAudioAhead()
{
    s_audio->openInBackground();
}

AudioFacade* PlayMusicMgr::getAudioFacade()
{
    return s_audio;
}

void PlayMusicMgr::setAudioFacade(AudioFacade* facade)
{
    s_audio = facade ? facade : &s_soundKit;
}

PlayMusicMgr::PlayMusicMgr()
    : m_musicVolume(kMusicVolume)
    , m_effectsVolume(kEffectsVolume)
{
    // The volumes go to the facade in use at this moment; one set later does not receive them.
    s_audio->setBackgroundMusicVolume(m_musicVolume);
    s_audio->setEffectsVolume(m_effectsVolume);
}

PlayMusicMgr::~PlayMusicMgr() = default;

void PlayMusicMgr::PlayMusicByType(unsigned int type)
{
    if (!isKnownType(type))
    {
        return;
    }
    // Recorded before the music setting is read, so a type requested while music is off is the one
    // RePlayMusic starts later.
    s_lastMusicType = type;
    if (s_audio->isBackgroundMusicPlaying())
    {
        s_audio->stopBackgroundMusic(true);
    }
    const std::string path = soundPath(type);
    s_audio->preloadBackgroundMusic(path.c_str());
    if (DataContainer::getInstance()->getIsMusicBg())
    {
        s_audio->playBackgroundMusic(path.c_str(), true);
    }
}

void PlayMusicMgr::PauseMusic()
{
    s_audio->pauseBackgroundMusic();
}

void PlayMusicMgr::RePlayMusic()
{
    s_audio->resumeBackgroundMusic();
    // The playing state is asked only after the resume, so paused music carries on and the last
    // type is started only when nothing came back.
    if (s_audio->isBackgroundMusicPlaying())
    {
        return;
    }
    s_audio->playBackgroundMusic(soundPath(s_lastMusicType).c_str(), true);
}

void PlayMusicMgr::playClick()
{
    GetSingletonPtr()->PlayEffectByType(kClickEffect, false);
}

unsigned int PlayMusicMgr::PlayEffectByType(unsigned int type, bool loop)
{
    if (!isKnownType(type))
    {
        return 0;
    }
    const std::string path = soundPath(type);
    s_audio->preloadEffect(path.c_str());
    if (!DataContainer::getInstance()->getIsEffect())
    {
        return 0;
    }
    return s_audio->playEffect(path.c_str(), loop);
}

void PlayMusicMgr::StopEffect(unsigned int soundId)
{
    if (soundId == 0)
    {
        s_audio->stopAllEffects();
    }
    else
    {
        s_audio->stopEffect(soundId);
    }
}

void PlayMusicMgr::ReplayEffect(unsigned int soundId)
{
    if (soundId == 0)
    {
        s_audio->resumeAllEffects();
    }
    else
    {
        s_audio->resumeEffect(soundId);
    }
}
