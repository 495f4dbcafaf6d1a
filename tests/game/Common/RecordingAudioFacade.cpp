/*
 * Turns each playback request into one line of text in calls and, for music, moves two flags
 * between playing, paused and stopped. A test can then compare the exact order of requests and ask
 * whether music plays without an audio device. The two volume setters keep the last value and add
 * no line, and neither does the playing query.
 */
#include "RecordingAudioFacade.h"

namespace {

// Puts the suffix at the end, after the path, as in "play a.mp3 loop".
std::string withLoop(const std::string& line, bool loop)
{
    return loop ? line + " loop" : line;
}

} // namespace

void RecordingAudioFacade::setBackgroundMusicVolume(float volume)
{
    musicVolume = volume;
}

void RecordingAudioFacade::setEffectsVolume(float volume)
{
    effectsVolume = volume;
}

void RecordingAudioFacade::preloadBackgroundMusic(const char* path)
{
    calls.push_back(std::string("preload ") + path);
}

void RecordingAudioFacade::playBackgroundMusic(const char* path, bool loop)
{
    calls.push_back(withLoop(std::string("play ") + path, loop));
    m_playing = true;
    m_paused = false;
}

void RecordingAudioFacade::stopBackgroundMusic(bool releaseData)
{
    calls.push_back(releaseData ? "stop release" : "stop");
    m_playing = false;
    m_paused = false;
}

void RecordingAudioFacade::pauseBackgroundMusic()
{
    calls.push_back("pause");
    // Must read m_playing before the next line clears it; pausing silence leaves nothing for a
    // resume to start.
    m_paused = m_playing;
    m_playing = false;
}

void RecordingAudioFacade::resumeBackgroundMusic()
{
    calls.push_back("resume");
    // After a stop both flags are false, so a resume is recorded but music stays off.
    m_playing = m_playing || m_paused;
    m_paused = false;
}

bool RecordingAudioFacade::isBackgroundMusicPlaying()
{
    return m_playing;
}

void RecordingAudioFacade::preloadEffect(const char* path)
{
    calls.push_back(std::string("preload effect ") + path);
}

unsigned int RecordingAudioFacade::playEffect(const char* path, bool loop)
{
    calls.push_back(withLoop(std::string("play effect ") + path, loop));
    // The id does not advance: two effects in a row both get 7 unless the test changes
    // nextSoundId.
    return nextSoundId;
}

void RecordingAudioFacade::stopEffect(unsigned int soundId)
{
    calls.push_back("stop effect " + std::to_string(soundId));
}

void RecordingAudioFacade::stopAllEffects()
{
    calls.push_back("stop all effects");
}

void RecordingAudioFacade::resumeEffect(unsigned int soundId)
{
    calls.push_back("resume effect " + std::to_string(soundId));
}

void RecordingAudioFacade::resumeAllEffects()
{
    calls.push_back("resume all effects");
}

void RecordingAudioFacade::end()
{
    calls.push_back("end");
}
