/*
 * Keeps the process-wide audio state and passes interruptions on to the registered players and one
 * delegate. Players add themselves when their file is loaded and remove themselves on destruction;
 * the session holds plain pointers and owns none of them. The m_interrupted flag makes repeated
 * calls harmless: two begins followed by one end count as a single interruption.
 */
#include "CDAudioSession.h"

#include <AL/alc.h>

#include <algorithm>

#include "CDAudioPlayer.h"
#include "CDOpenALLibrary.h"

// The extern declarations in the header give these constants external linkage; a const pointer at
// namespace scope would otherwise be private to this source.
const char* const AVAudioSessionCategoryAmbient = "AVAudioSessionCategoryAmbient";
const char* const AVAudioSessionCategorySoloAmbient = "AVAudioSessionCategorySoloAmbient";
const char* const AVAudioSessionCategoryPlayback = "AVAudioSessionCategoryPlayback";
const char* const AVAudioSessionCategoryPlayAndRecord = "AVAudioSessionCategoryPlayAndRecord";

CDAudioSession::CDAudioSession()
    : m_category(AVAudioSessionCategorySoloAmbient)
    , m_active(false)
    , m_otherAudioPlaying(false)
    , m_interrupted(false)
    , m_delegate(nullptr)
{
}

CDAudioSession* CDAudioSession::sharedInstance()
{
    static CDAudioSession s_session;
    return &s_session;
}

bool CDAudioSession::setCategory(const std::string& category)
{
    m_category = category;
    return true;
}

bool CDAudioSession::setActive(bool active)
{
    m_active = active;
    return true;
}

std::string CDAudioSession::currentRouteName() const
{
    const ALCchar* name = openAL().alcGetString(nullptr, ALC_DEFAULT_DEVICE_SPECIFIER);
    // A std::string must not be built from a null pointer, hence the check.
    return name ? std::string(name) : std::string();
}

void CDAudioSession::beginInterruption()
{
    if (m_interrupted)
    {
        return;
    }
    m_interrupted = true;
    // Walks a copy, because a delegate that creates a player makes m_players grow, which can
    // invalidate its iterators.
    const std::vector<CDAudioPlayer*> players = m_players;
    for (CDAudioPlayer* player : players)
    {
        player->_beginInterruption();
    }
    if (m_delegate)
    {
        m_delegate->beginInterruption();
    }
}

void CDAudioSession::endInterruption()
{
    if (!m_interrupted)
    {
        return;
    }
    m_interrupted = false;
    if (m_delegate)
    {
        m_delegate->endInterruption();
    }
    // Copied only after the delegate ran, so players it created are included.
    const std::vector<CDAudioPlayer*> players = m_players;
    for (CDAudioPlayer* player : players)
    {
        player->_endInterruption();
    }
}

void CDAudioSession::addPlayer(CDAudioPlayer* player)
{
    m_players.push_back(player);
}

void CDAudioSession::removePlayer(CDAudioPlayer* player)
{
    m_players.erase(std::remove(m_players.begin(), m_players.end(), player), m_players.end());
}
