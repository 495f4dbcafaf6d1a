#ifndef SOUNDKIT_CDAUDIOPLAYER_H
#define SOUNDKIT_CDAUDIOPLAYER_H

#include <AL/al.h>
#include <sndfile.h>

#include <deque>
#include <string>
#include <vector>

#include "cocoa/CCObject.h"

class CDAudioPlayer;

class CDAudioPlayerDelegate
{
public:
    virtual ~CDAudioPlayerDelegate() {}
    virtual void audioPlayerDidFinishPlaying(CDAudioPlayer* player, bool successfully) = 0;
    virtual void audioPlayerBeginInterruption(CDAudioPlayer* player) = 0;
    virtual void audioPlayerEndInterruption(CDAudioPlayer* player) = 0;
};

// Plays one audio file by streaming it through an OpenAL source of the current context: a
// few buffers are decoded ahead and refilled once a frame by the director's scheduler while
// the player plays. Stopping keeps the position; the end of the last loop rewinds it.
class CDAudioPlayer : public engine2d::CCObject
{
public:
    // An autoreleased player, or null when the file cannot be opened as audio.
    static CDAudioPlayer* createWithContentsOfFile(const std::string& path);
    CDAudioPlayer();
    ~CDAudioPlayer() override;
    bool initWithContentsOfFile(const std::string& path);

    // Creates the OpenAL source and buffers; false without a current context.
    bool prepareToPlay();
    bool play();
    void pause();
    void stop();
    bool isPlaying() const { return m_playing; }

    float volume() const { return m_volume; }
    void setVolume(float volume);
    // -1 loops forever, n plays the file n + 1 times.
    int numberOfLoops() const { return m_numberOfLoops; }
    void setNumberOfLoops(int loops);
    double currentTime();
    void setCurrentTime(double seconds);
    double duration() const;

    CDAudioPlayerDelegate* delegate() const { return m_delegate; }
    void setDelegate(CDAudioPlayerDelegate* delegate) { m_delegate = delegate; }

    // Refills the stream and notices its end.
    void update(float dt) override;

    // The session's interruption reaches only a player that is playing: it pauses, and when
    // the interruption ends its delegate decides whether it plays again.
    void _beginInterruption();
    void _endInterruption();

private:
    void _schedule();
    void _unschedule();
    bool _fillBuffer(ALuint buffer);
    void _fillFreeBuffers();
    void _reclaimProcessedBuffers();
    void _flushQueue();
    void _seekToFrame(sf_count_t frame);
    void _finish();
    sf_count_t _currentFrame();

    SNDFILE* m_file;
    SF_INFO m_info;
    ALuint m_source;
    std::vector<ALuint> m_buffers;
    std::vector<ALuint> m_freeBuffers;
    // First file frame of every buffer in the queue, oldest first.
    std::deque<sf_count_t> m_queuedStarts;
    std::vector<short> m_pcm;
    sf_count_t m_readFrame;
    bool m_endOfData;
    bool m_playing;
    bool m_interrupted;
    float m_volume;
    int m_numberOfLoops;
    int m_loopsLeft;
    CDAudioPlayerDelegate* m_delegate;
};

#endif
