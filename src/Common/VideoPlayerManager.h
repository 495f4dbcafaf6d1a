#ifndef COMMON_VIDEOPLAYERMANAGER_H
#define COMMON_VIDEOPLAYERMANAGER_H

#include <string>

class MoviePlayerController;

// Plays the intro movie full screen and raises event 199 when it ends. It holds the one
// movie player while a movie plays (on this platform the application's side of playback
// lives here, beside the forwarding calls).
class VideoPlayerManager
{
public:
    static VideoPlayerManager* getInstance();
    static void purge();

    static void playUrlVideo(const std::string& path);
    void playerVideo(const std::string& path);
    void movieFinishedCallback();
    // The system pauses a playing movie when the application leaves the foreground.
    void pauseForBackground();
    MoviePlayerController* movePlayer() const { return m_movePlayer; }

private:
    VideoPlayerManager() = default;
    ~VideoPlayerManager();
    void releasePlayer();

    static VideoPlayerManager* s_instance;
    MoviePlayerController* m_movePlayer = nullptr;
};

void playVideo(const char* path);
// Lets an open movie go on after the application returns to the foreground.
void resumeVideoPlay();

#endif
