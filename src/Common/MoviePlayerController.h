#ifndef COMMON_MOVIEPLAYERCONTROLLER_H
#define COMMON_MOVIEPLAYERCONTROLLER_H

#include <functional>
#include <string>

#include "cocoa/CCObject.h"

namespace engine2d {
class CCNode;
}

// Stands in for the full-screen movie player: it "plays" a file for a configured time on
// the director's clock, or ends on the next frame when movies are skipped, and then posts
// its finish notification. While it plays, a title card covers the running scene: the
// file's own lines of text (a stand-in movie is a text file), or its name. Like the system's player it pauses when the application goes
// to the background and goes on when told to play again.
class MoviePlayerController : public engine2d::CCObject
{
public:
    // Seconds a movie plays (default 3).
    static const char kDurationSetting[];
    // "1": every movie ends at once.
    static const char kSkipSetting[];
    static constexpr float kDefaultDuration = 3.0f;

    static MoviePlayerController* create(const std::string& path);
    ~MoviePlayerController() override;

    void setPlaybackDidFinish(const std::function<void()>& callback) { m_finished = callback; }
    void play();
    void pause();
    void stop();

    void update(float dt) override;

private:
    explicit MoviePlayerController(const std::string& path);
    void showCard();
    void hideCard();

    std::string m_path;
    float m_duration;
    float m_elapsed;
    bool m_playing;
    bool m_scheduled;
    std::function<void()> m_finished;
    engine2d::CCNode* m_card;
};

#endif
