/*
 * Decodes a sound file into 16-bit samples and feeds them to an OpenAL source through a small ring
 * of buffers. Each buffer is either in m_freeBuffers or queued on the source, and m_queuedStarts
 * mirrors the queue so the audible position can be told from the read position. play() prepares
 * the source on demand, fills the queue and registers for update(), which recycles played buffers
 * until the data ends and _finish() rewinds. A player must be initialised successfully before its
 * other playback methods are used.
 */
#include "CDAudioPlayer.h"

#include <AL/alc.h>

#include "CCDirector.h"
#include "CCScheduler.h"
#include "CDAudioSession.h"
#include "CDOpenALLibrary.h"
#include "CDSoundFileLibrary.h"

namespace {

// Four buffers of 4096 frames hold 16384 frames, about 0.37 seconds at 44100 Hz; a longer gap
// between updates lets the stream run dry.
const int kStreamBuffers = 4;
const sf_count_t kFramesPerBuffer = 4096;
// _fillBuffer() picks between a mono and a stereo format only, so files with more channels are
// refused at load.
const int kMaxChannels = 2;

} // namespace

CDAudioPlayer* CDAudioPlayer::createWithContentsOfFile(const std::string& path)
{
    CDAudioPlayer* player = new CDAudioPlayer();
    if (player->initWithContentsOfFile(path))
    {
        player->autorelease();
        return player;
    }
    player->release();
    return nullptr;
}

CDAudioPlayer::CDAudioPlayer()
    : m_file(nullptr)
    , m_info()
    , m_source(0)
    , m_readFrame(0)
    , m_endOfData(false)
    , m_playing(false)
    , m_interrupted(false)
    , m_volume(1.0f)
    , m_numberOfLoops(0)
    , m_loopsLeft(0)
    , m_delegate(nullptr)
{
}

bool CDAudioPlayer::initWithContentsOfFile(const std::string& path)
{
    m_info = SF_INFO();
    m_file = soundFile().sf_open(path.c_str(), SFM_READ, &m_info);
    // The sample rate must be positive because currentTime() and duration() divide by it. A file
    // that opened but is refused here is closed by the destructor.
    if (!m_file || m_info.channels < 1 || m_info.channels > kMaxChannels || m_info.samplerate <= 0)
    {
        return false;
    }
    m_pcm.resize(static_cast<size_t>(kFramesPerBuffer) * m_info.channels);
    CDAudioSession::sharedInstance()->addPlayer(this);
    return true;
}

// Also runs after a failed init, when the player was never registered; removing it from the
// session then changes nothing.
CDAudioPlayer::~CDAudioPlayer()
{
    CDAudioSession::sharedInstance()->removePlayer(this);
    if (m_source)
    {
        openAL().alSourceStop(m_source);
        // Detaches the buffers first, since OpenAL refuses to delete a buffer that is still
        // attached to a source.
        openAL().alSourcei(m_source, AL_BUFFER, 0);
        openAL().alDeleteSources(1, &m_source);
        openAL().alDeleteBuffers(static_cast<ALsizei>(m_buffers.size()), m_buffers.data());
        openAL().alGetError();
    }
    if (m_file)
    {
        soundFile().sf_close(m_file);
    }
}

// Does its work once; later calls return at once. If the source or the buffers cannot be created,
// everything is undone and m_source goes back to 0, so a later call can try again.
bool CDAudioPlayer::prepareToPlay()
{
    if (m_source)
    {
        return true;
    }
    if (!openAL().alcGetCurrentContext())
    {
        return false;
    }
    // Clears any older error, so that the checks below see only those of the calls they follow.
    openAL().alGetError();
    openAL().alGenSources(1, &m_source);
    if (openAL().alGetError() != AL_NO_ERROR)
    {
        m_source = 0;
        return false;
    }
    m_buffers.assign(kStreamBuffers, 0);
    openAL().alGenBuffers(kStreamBuffers, m_buffers.data());
    if (openAL().alGetError() != AL_NO_ERROR)
    {
        openAL().alDeleteSources(1, &m_source);
        m_source = 0;
        m_buffers.clear();
        return false;
    }
    m_freeBuffers = m_buffers;
    openAL().alSourcef(m_source, AL_GAIN, m_volume);
    m_loopsLeft = m_numberOfLoops;
    return true;
}

void CDAudioPlayer::_schedule()
{
    // Replaces any registration the scheduler may have dropped on its own (a director purge).
    engine2d::CCScheduler* scheduler = engine2d::CCDirector::sharedDirector()->getScheduler();
    scheduler->unscheduleUpdateForTarget(this);
    scheduler->scheduleUpdateForTarget(this, 0, false);
}

void CDAudioPlayer::_unschedule()
{
    engine2d::CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(this);
}

// Decodes up to 4096 frames, wrapping to the file's start while loops remain, and queues them.
// With 6000 frames and one loop, the first buffer starts at 0, the second at 4096 (1904 frames,
// then 2192 from the start), and the third at 2192 with the last 3808 frames. Returns false only
// when no frame was read.
bool CDAudioPlayer::_fillBuffer(ALuint buffer)
{
    const sf_count_t start = m_readFrame;
    sf_count_t got = 0;
    // Counts frames read since the file's start, including those read by earlier calls, so that an
    // empty pass can be told from a normal end.
    sf_count_t sinceRewind = m_readFrame;
    while (got < kFramesPerBuffer && !m_endOfData)
    {
        const sf_count_t read = soundFile().sf_readf_short(m_file, m_pcm.data() + got * m_info.channels, kFramesPerBuffer - got);
        if (read > 0)
        {
            got += read;
            m_readFrame += read;
            sinceRewind += read;
            continue;
        }
        // A loop that yields nothing (an empty or unreadable file) would spin forever.
        if (m_loopsLeft == 0 || sinceRewind == 0)
        {
            m_endOfData = true;
            break;
        }
        // A negative count is left as it is, which makes the loop endless.
        if (m_loopsLeft > 0)
        {
            --m_loopsLeft;
        }
        soundFile().sf_seek(m_file, 0, SEEK_SET);
        m_readFrame = 0;
        sinceRewind = 0;
    }
    if (got == 0)
    {
        return false;
    }
    const ALenum format = m_info.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    // OpenAL copies the samples here, so m_pcm can be reused for the next buffer.
    openAL().alBufferData(buffer, format, m_pcm.data(), static_cast<ALsizei>(got * m_info.channels * sizeof(short)),
                 m_info.samplerate);
    openAL().alSourceQueueBuffers(m_source, 1, &buffer);
    m_queuedStarts.push_back(start);
    return true;
}

void CDAudioPlayer::_fillFreeBuffers()
{
    while (!m_freeBuffers.empty() && !m_endOfData)
    {
        // The buffer leaves the free list only after it was queued, so a failed fill does not lose
        // it.
        if (!_fillBuffer(m_freeBuffers.back()))
        {
            break;
        }
        m_freeBuffers.pop_back();
    }
}

void CDAudioPlayer::_reclaimProcessedBuffers()
{
    ALint processed = 0;
    openAL().alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0 && !m_queuedStarts.empty())
    {
        ALuint buffer = 0;
        // Buffers are unqueued oldest first, so dropping the front start keeps m_queuedStarts in
        // step with the queue.
        openAL().alSourceUnqueueBuffers(m_source, 1, &buffer);
        m_freeBuffers.push_back(buffer);
        m_queuedStarts.pop_front();
    }
}

void CDAudioPlayer::_flushQueue()
{
    if (!m_source)
    {
        return;
    }
    openAL().alSourceStop(m_source);
    // A stopped source counts every queued buffer as processed.
    _reclaimProcessedBuffers();
    openAL().alSourcei(m_source, AL_BUFFER, 0);
    m_queuedStarts.clear();
    m_freeBuffers = m_buffers;
    openAL().alGetError();
}

// A frame outside the file, or a failed seek, leads back to frame 0. Clearing m_endOfData lets the
// stream be filled again after it had ended.
void CDAudioPlayer::_seekToFrame(sf_count_t frame)
{
    if (frame < 0 || (m_info.frames > 0 && frame > m_info.frames))
    {
        frame = 0;
    }
    const sf_count_t reached = soundFile().sf_seek(m_file, frame, SEEK_SET);
    m_readFrame = reached < 0 ? 0 : reached;
    if (reached < 0)
    {
        soundFile().sf_seek(m_file, 0, SEEK_SET);
    }
    m_endOfData = false;
}

// The frame being heard, not the one being decoded. The sample offset counts from the oldest
// queued buffer: with that one starting at 8192 and an offset of 500, the result is 8692. With
// nothing queued, the read position is the answer.
sf_count_t CDAudioPlayer::_currentFrame()
{
    if (!m_source || m_queuedStarts.empty())
    {
        return m_readFrame;
    }
    ALint offset = 0;
    openAL().alGetSourcei(m_source, AL_SAMPLE_OFFSET, &offset);
    return m_queuedStarts.front() + offset;
}

bool CDAudioPlayer::play()
{
    if (!prepareToPlay())
    {
        return false;
    }
    if (m_playing)
    {
        return true;
    }
    _fillFreeBuffers();
    openAL().alGetError();
    openAL().alSourcePlay(m_source);
    if (openAL().alGetError() != AL_NO_ERROR)
    {
        return false;
    }
    m_playing = true;
    _schedule();
    return true;
}

// Leaves the queue untouched, so play() carries on from the same sample.
void CDAudioPlayer::pause()
{
    if (m_source)
    {
        openAL().alSourcePause(m_source);
        openAL().alGetError();
    }
    m_playing = false;
    _unschedule();
}

void CDAudioPlayer::stop()
{
    m_playing = false;
    _unschedule();
    // Must be read before the flush: once the queue is empty, _currentFrame() gives the decoder's
    // position, which runs ahead of what was heard.
    const sf_count_t position = _currentFrame();
    _flushQueue();
    _seekToFrame(position);
}

void CDAudioPlayer::setVolume(float volume)
{
    m_volume = volume;
    if (m_source)
    {
        openAL().alSourcef(m_source, AL_GAIN, volume);
        openAL().alGetError();
    }
}

void CDAudioPlayer::setNumberOfLoops(int loops)
{
    // Also restarts the count of a player that is already playing.
    m_numberOfLoops = loops;
    m_loopsLeft = loops;
}

double CDAudioPlayer::currentTime()
{
    return static_cast<double>(_currentFrame()) / m_info.samplerate;
}

// Queued buffers hold sound from the old position, so they are thrown away before the seek. A
// playing player is refilled and restarted here and keeps its scheduler registration; a paused or
// stopped one only moves.
void CDAudioPlayer::setCurrentTime(double seconds)
{
    const bool wasPlaying = m_playing;
    if (wasPlaying)
    {
        m_playing = false;
    }
    _flushQueue();
    _seekToFrame(static_cast<sf_count_t>(seconds * m_info.samplerate));
    // Back at the start, the file gets its full number of loops again.
    if (m_readFrame == 0)
    {
        m_loopsLeft = m_numberOfLoops;
    }
    if (wasPlaying)
    {
        _fillFreeBuffers();
        openAL().alSourcePlay(m_source);
        openAL().alGetError();
        m_playing = true;
    }
}

double CDAudioPlayer::duration() const
{
    return static_cast<double>(m_info.frames) / m_info.samplerate;
}

void CDAudioPlayer::update(float dt)
{
    CC_UNUSED_PARAM(dt);
    if (!m_playing || !m_source)
    {
        return;
    }
    // Reclaiming comes first because only free buffers can be refilled.
    _reclaimProcessedBuffers();
    _fillFreeBuffers();
    ALint state = AL_STOPPED;
    openAL().alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING)
    {
        return;
    }
    if (!m_queuedStarts.empty())
    {
        // Frames came too late and the stream ran dry: carry on.
        openAL().alSourcePlay(m_source);
        openAL().alGetError();
        return;
    }
    _finish();
}

void CDAudioPlayer::_finish()
{
    // All state is reset and the update registration dropped before the delegate is told, so a
    // delegate that calls play() starts afresh and its new registration stays.
    m_playing = false;
    _flushQueue();
    _seekToFrame(0);
    m_loopsLeft = m_numberOfLoops;
    // The delegate may release the player; keep it alive to the end of this call.
    retain();
    _unschedule();
    if (m_delegate)
    {
        m_delegate->audioPlayerDidFinishPlaying(this, true);
    }
    release();
}

void CDAudioPlayer::_beginInterruption()
{
    if (!m_playing)
    {
        return;
    }
    pause();
    m_interrupted = true;
    if (m_delegate)
    {
        m_delegate->audioPlayerBeginInterruption(this);
    }
}

void CDAudioPlayer::_endInterruption()
{
    if (!m_interrupted)
    {
        return;
    }
    // Cleared before the delegate is called. Nothing restarts here; the delegate has to call
    // play() itself.
    m_interrupted = false;
    if (m_delegate)
    {
        m_delegate->audioPlayerEndInterruption(this);
    }
}
