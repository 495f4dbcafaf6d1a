/*
 * Runs one movie at a time through a singleton made on first use, which holds a retained player.
 * The player's finish callback leads back to the manager, which posts the finish event and then
 * lets the player go. Pausing and resuming do nothing while no player is held.
 */
#include "Common/VideoPlayerManager.h"

#include "Common/MoviePlayerController.h"
#include "network/GameEvent.h"
#include "network/MessageCenter.h"
#include "platform/CCCommon.h"

VideoPlayerManager* VideoPlayerManager::s_instance = nullptr;

VideoPlayerManager* VideoPlayerManager::getInstance()
{
    if (!s_instance)
    {
        s_instance = new VideoPlayerManager();
    }
    return s_instance;
}

void VideoPlayerManager::purge()
{
    // The destructor stops a running movie without a finish notice.
    delete s_instance;
    s_instance = nullptr;
}

VideoPlayerManager::~VideoPlayerManager()
{
    releasePlayer();
}

void VideoPlayerManager::playUrlVideo(const std::string& path)
{
    getInstance()->playerVideo(path);
}

// A second movie replaces the first, which is stopped and left without a finish notice.
void VideoPlayerManager::playerVideo(const std::string& path)
{
    releasePlayer();
    m_movePlayer = MoviePlayerController::create(path);
    m_movePlayer->retain();
    m_movePlayer->setPlaybackDidFinish([this] { movieFinishedCallback(); });
    m_movePlayer->play();
}

void VideoPlayerManager::movieFinishedCallback()
{
    engine2d::CCLog("movie finished ...");
    MessageCenter::getInstance()->pushMessage(GameEvent::kIntroMovieFinished, nullptr);
    releasePlayer();
}

void VideoPlayerManager::pauseForBackground()
{
    if (m_movePlayer)
    {
        m_movePlayer->pause();
    }
}

void VideoPlayerManager::releasePlayer()
{
    if (m_movePlayer)
    {
        // Cleared before the stop, so that a player reporting its end from stop cannot post the
        // finish event for a movie that was cut short.
        m_movePlayer->setPlaybackDidFinish(nullptr);
        m_movePlayer->stop();
        m_movePlayer->release();
        m_movePlayer = nullptr;
    }
}

void playVideo(const char* path)
{
    // A std::string must not be built from null, so null becomes an empty path.
    VideoPlayerManager::playUrlVideo(path ? path : "");
}

void resumeVideoPlay()
{
    VideoPlayerManager* manager = VideoPlayerManager::getInstance();
    if (manager->movePlayer())
    {
        manager->movePlayer()->play();
    }
}
