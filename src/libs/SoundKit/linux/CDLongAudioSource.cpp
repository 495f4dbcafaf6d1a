/*
 * Wraps one streaming player for a long sound such as background music and keeps the settings that
 * outlive it. load() replaces the player, then applies the stored volume, mute and loop count to
 * it; the other calls work without a player and just update the stored state. As the player's
 * delegate, the source passes on the end of playback and decides whether to resume after an
 * interruption.
 */
#include "CDLongAudioSource.h"

#include "CDAudioManager.h"
#include "CDUtilities.h"

void CDLongAudioSourceDelegate::cdAudioSourceDidFinishPlaying(CDLongAudioSource* audioSource)
{
    CC_UNUSED_PARAM(audioSource);
}

void CDLongAudioSourceDelegate::cdAudioSourceFileDidChange(CDLongAudioSource* audioSource)
{
    CC_UNUSED_PARAM(audioSource);
}

CDLongAudioSource::CDLongAudioSource()
    : state_(kLAS_Init)
    , volume_(1.0f)
    , mute_(false)
    , enabled_(true)
    , paused_(false)
    , audioSourcePlayer_(nullptr)
    , delegate_(nullptr)
    , numberOfLoops_(0)
    , systemPaused_(false)
    , backgroundMusic_(false)
    , systemPauseLocation_(0.0)
{
}

bool CDLongAudioSource::init()
{
    return true;
}

CDLongAudioSource::~CDLongAudioSource()
{
    _releasePlayer();
}

void CDLongAudioSource::_releasePlayer()
{
    if (audioSourcePlayer_)
    {
        // A playing player is also held by the scheduler; it must fall silent with its source.
        audioSourcePlayer_->stop();
        // Someone else may still hold the player, so it must not keep a pointer to this source.
        audioSourcePlayer_->setDelegate(nullptr);
        audioSourcePlayer_->release();
        audioSourcePlayer_ = nullptr;
    }
}

// Loading the current file again reuses its player, paused and set back to the start. Another path
// releases the old player before the new one is opened, so if that fails there is no player left.
void CDLongAudioSource::load(const std::string& filePath)
{
    if (state_ == kLAS_Loaded && filePath == audioSourceFilePath_)
    {
        pause();
        rewind();
    }
    else
    {
        _releasePlayer();
        audioSourceFilePath_ = filePath;
        const std::string path = CDUtilities::fullPathFromRelativePath(filePath);
        CDAudioPlayer* player = CDAudioPlayer::createWithContentsOfFile(path);
        if (player)
        {
            audioSourcePlayer_ = player;
            // The player arrives autoreleased; this retain keeps it until _releasePlayer().
            audioSourcePlayer_->retain();
            audioSourcePlayer_->prepareToPlay();
            audioSourcePlayer_->setDelegate(this);
            if (delegate_)
            {
                delegate_->cdAudioSourceFileDidChange(this);
            }
        }
    }
    if (audioSourcePlayer_)
    {
        // A new player starts at full volume without loops, so the stored settings have to be
        // applied each time.
        audioSourcePlayer_->setVolume(mute_ ? 0.0f : volume_);
        audioSourcePlayer_->setNumberOfLoops(numberOfLoops_);
    }
    state_ = kLAS_Loaded;
}

void CDLongAudioSource::play()
{
    if (!enabled_)
    {
        return;
    }
    systemPaused_ = false;
    paused_ = false;
    if (audioSourcePlayer_)
    {
        audioSourcePlayer_->play();
    }
}

void CDLongAudioSource::stop()
{
    paused_ = false;
    if (audioSourcePlayer_)
    {
        audioSourcePlayer_->stop();
    }
}

void CDLongAudioSource::pause()
{
    paused_ = true;
    if (audioSourcePlayer_)
    {
        audioSourcePlayer_->pause();
    }
}

// Moves the position only: a playing player goes on from the start, a paused one stays silent.
void CDLongAudioSource::rewind()
{
    paused_ = false;
    if (audioSourcePlayer_)
    {
        audioSourcePlayer_->setCurrentTime(0.0);
    }
}

void CDLongAudioSource::resume()
{
    paused_ = false;
    if (audioSourcePlayer_)
    {
        audioSourcePlayer_->play();
    }
}

bool CDLongAudioSource::isPlaying()
{
    return state_ != kLAS_Init && audioSourcePlayer_ && audioSourcePlayer_->isPlaying();
}

void CDLongAudioSource::setVolume(float newVolume)
{
    volume_ = newVolume;
    // While muted, the new volume is only stored, and setMute(false) applies it. Muting at 1.0,
    // setting 0.6 and unmuting gives 0.6.
    if (state_ != kLAS_Init && audioSourcePlayer_ && !mute_)
    {
        audioSourcePlayer_->setVolume(newVolume);
    }
}

void CDLongAudioSource::setMute(bool muteValue)
{
    if (muteValue == mute_)
    {
        return;
    }
    mute_ = muteValue;
    if (audioSourcePlayer_)
    {
        audioSourcePlayer_->setVolume(mute_ ? 0.0f : volume_);
    }
}

void CDLongAudioSource::setEnabled(bool enabledValue)
{
    if (enabledValue == enabled_)
    {
        return;
    }
    enabled_ = enabledValue;
    if (!enabled_)
    {
        // Pausing first matters, because rewinding a playing player would start it again from the
        // beginning.
        pause();
        rewind();
    }
}

void CDLongAudioSource::setNumberOfLoops(int numberOfLoops)
{
    if (audioSourcePlayer_)
    {
        audioSourcePlayer_->setNumberOfLoops(numberOfLoops);
    }
    // Stored even without a player, so that the next load() can apply it.
    numberOfLoops_ = numberOfLoops;
}

void CDLongAudioSource::audioPlayerDidFinishPlaying(CDAudioPlayer* player, bool successfully)
{
    CC_UNUSED_PARAM(player);
    CC_UNUSED_PARAM(successfully);
    if (delegate_)
    {
        delegate_->cdAudioSourceDidFinishPlaying(this);
    }
}

// Nothing to do: the player has already paused itself before this call.
void CDLongAudioSource::audioPlayerBeginInterruption(CDAudioPlayer* player)
{
    CC_UNUSED_PARAM(player);
}

// Background music stays paused if the initialised manager does not want it to play. Other sources
// resume in any case, and so does background music while the manager is not initialised.
void CDLongAudioSource::audioPlayerEndInterruption(CDAudioPlayer* player)
{
    const bool managerExists = CDAudioManager::sharedManagerState() == kAMStateInitialised;
    if (backgroundMusic_ && managerExists && !CDAudioManager::sharedManager()->willPlayBackgroundMusic())
    {
        return;
    }
    player->play();
}
