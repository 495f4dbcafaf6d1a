#ifndef SOUNDKIT_CDAUDIOSESSION_H
#define SOUNDKIT_CDAUDIOSESSION_H

#include <string>
#include <vector>

class CDAudioPlayer;

// Told when the session is interrupted and when the interruption ends.
class CDAudioSessionDelegate
{
public:
    virtual ~CDAudioSessionDelegate() {}
    virtual void beginInterruption() = 0;
    virtual void endInterruption() = 0;
};

extern const char* const AVAudioSessionCategoryAmbient;
extern const char* const AVAudioSessionCategorySoloAmbient;
extern const char* const AVAudioSessionCategoryPlayback;
extern const char* const AVAudioSessionCategoryPlayAndRecord;

// The process's audio session. Linux has no system arbiter of audio, so interruptions are
// explicit calls (the window losing focus, tests) and whether other audio plays is a setting.
// An interruption pauses every music player first and then tells the delegate; its end tells
// the delegate first, so the OpenAL context is back before the players resume.
class CDAudioSession
{
public:
    static CDAudioSession* sharedInstance();

    bool setCategory(const std::string& category);
    const std::string& category() const { return m_category; }
    // Nothing on Linux holds the output against us, so activation always succeeds.
    bool setActive(bool active);
    bool isActive() const { return m_active; }

    bool isOtherAudioPlaying() const { return m_otherAudioPlaying; }
    void setOtherAudioPlaying(bool playing) { m_otherAudioPlaying = playing; }
    // The name of the output device; empty when there is none.
    std::string currentRouteName() const;

    CDAudioSessionDelegate* delegate() const { return m_delegate; }
    void setDelegate(CDAudioSessionDelegate* delegate) { m_delegate = delegate; }

    void beginInterruption();
    void endInterruption();
    bool isInterrupted() const { return m_interrupted; }

    void addPlayer(CDAudioPlayer* player);
    void removePlayer(CDAudioPlayer* player);

private:
    CDAudioSession();

    std::string m_category;
    bool m_active;
    bool m_otherAudioPlaying;
    bool m_interrupted;
    CDAudioSessionDelegate* m_delegate;
    std::vector<CDAudioPlayer*> m_players;
};

#endif
