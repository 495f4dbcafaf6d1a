#include "Common/MoviePlayerController.h"

#include <cstdlib>
#include <cstring>

#include "CCDirector.h"
#include "CCScheduler.h"
#include "platform/CCCommon.h"

const char MoviePlayerController::kDurationSetting[] = "GAME_MOVIE_SECONDS";
const char MoviePlayerController::kSkipSetting[] = "GAME_MOVIE_SKIP";

namespace {

float configuredDuration()
{
    const char* skip = std::getenv(MoviePlayerController::kSkipSetting);
    if (skip && std::strcmp(skip, "1") == 0)
    {
        return 0.0f;
    }
    const char* seconds = std::getenv(MoviePlayerController::kDurationSetting);
    if (!seconds || !*seconds)
    {
        return MoviePlayerController::kDefaultDuration;
    }
    char* end = nullptr;
    const float value = std::strtof(seconds, &end);
    return (*end == '\0' && value >= 0.0f) ? value : MoviePlayerController::kDefaultDuration;
}

} // namespace

MoviePlayerController* MoviePlayerController::create(const std::string& path)
{
    MoviePlayerController* player = new MoviePlayerController(path);
    player->autorelease();
    return player;
}

MoviePlayerController::MoviePlayerController(const std::string& path)
    : m_path(path)
    , m_duration(configuredDuration())
    , m_elapsed(0.0f)
    , m_playing(false)
    , m_scheduled(false)
{
}

MoviePlayerController::~MoviePlayerController() = default;

void MoviePlayerController::play()
{
    if (m_playing)
    {
        return;
    }
    engine2d::CCLog("movie player: playing %s for %g s", m_path.c_str(), static_cast<double>(m_duration - m_elapsed));
    m_playing = true;
    if (!m_scheduled)
    {
        engine2d::CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(this, 0, false);
        m_scheduled = true;
    }
}

void MoviePlayerController::pause()
{
    m_playing = false;
}

void MoviePlayerController::stop()
{
    m_playing = false;
    if (m_scheduled)
    {
        engine2d::CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(this);
        m_scheduled = false;
    }
}

// The finish notification may release the player: it is the last thing done here.
void MoviePlayerController::update(float dt)
{
    if (!m_playing)
    {
        return;
    }
    m_elapsed += dt;
    if (m_elapsed < m_duration)
    {
        return;
    }
    m_elapsed = m_duration;
    stop();
    std::function<void()> finished = m_finished;
    if (finished)
    {
        finished();
    }
}
