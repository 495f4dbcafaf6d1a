/*
 * Creates, runs and tears down the single audio manager. Creation sets the session category, then
 * builds the sound engine and the two channels; background music calls go to channel 0, while the
 * switches fan out to the engine and both channels. File-level statics hold the instance, its
 * state and the configured mode, with s_classLock around creation and teardown. Application and
 * session events arrive through notifications and delegate calls, and may stop channels, change
 * the category, or detach and reattach the OpenAL context.
 */
#include "CDAudioManager.h"

#include <AL/alc.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "CDAsynchInitialiser.h"
#include "CDAudioOutput.h"
#include "CDNotificationCenter.h"
#include "CDSoundEngine.h"
#include "ccMacros.h"
#include "cocoa/CCArray.h"
#include "CDOpenALLibrary.h"

const char* const UIApplicationWillResignActiveNotification = "UIApplicationWillResignActiveNotification";
const char* const UIApplicationDidBecomeActiveNotification = "UIApplicationDidBecomeActiveNotification";
const char* const UIApplicationWillTerminateNotification = "UIApplicationWillTerminateNotification";

namespace {

const int kSessionActivationRetries = 10;
const std::chrono::milliseconds kSessionActivationRetryDelay(500);

CDAudioManager* s_sharedManager = nullptr;
tAudioManagerState s_sharedManagerState = kAMStateUninitialised;
tAudioManagerMode s_configuredMode = kAMM_FxPlusMusicIfNoOtherAudio;
bool s_configured = false;
// Recursive because sharedManager holds it while calling alloc, which locks it again.
std::recursive_mutex s_classLock;

// The thread of initAsynchronously. A program may end while the device is still being
// opened: the thread is waited for then, since a running std::thread ends the process.
struct AsynchInitialiserThread
{
    std::thread thread;

    ~AsynchInitialiserThread() { join(); }

    void join()
    {
        // A thread can't join itself, so a call made on the initialiser thread passes through. So
        // does one made when no thread was started or it has already been joined.
        if (thread.joinable() && thread.get_id() != std::this_thread::get_id())
        {
            thread.join();
        }
    }
};

AsynchInitialiserThread s_asynchInitialiser;

void joinAsynchInitialiser()
{
    s_asynchInitialiser.join();
}

} // namespace

// Creates the manager on the first call. The lock is held until init is done and the notification
// posted, so another thread asking meanwhile waits for the finished object instead of making a
// second one.
CDAudioManager* CDAudioManager::sharedManager()
{
    std::lock_guard<std::recursive_mutex> lock(s_classLock);
    if (!s_sharedManager)
    {
        const tAudioManagerMode mode = s_configured ? s_configuredMode : kAMM_FxPlusMusicIfNoOtherAudio;
        // alloc stores the pointer before init runs, so a nested sharedManager call on this thread
        // would get the same, still unfinished object.
        alloc()->init(mode);
        s_sharedManagerState = kAMStateInitialised;
        CDNotificationCenter::defaultCenter()->postNotification(kCDN_AudioManagerInitialised);
    }
    return s_sharedManager;
}

tAudioManagerState CDAudioManager::sharedManagerState()
{
    return s_sharedManagerState;
}

// Only records the mode for the next creation; an existing manager changes through setMode.
void CDAudioManager::configure(tAudioManagerMode mode)
{
    s_configuredMode = mode;
    s_configured = true;
}

void CDAudioManager::initAsynchronously(tAudioManagerMode mode)
{
    std::lock_guard<std::recursive_mutex> lock(s_classLock);
    // A manager that exists or is being created makes this call do nothing, and its mode is
    // ignored too. After end() the state is back to uninitialised and a new start is possible.
    if (s_sharedManagerState != kAMStateUninitialised)
    {
        return;
    }
    // Set before the thread starts, so a second call already returns above.
    s_sharedManagerState = kAMStateInitialising;
    configure(mode);
    // The choice of back end is an environment setting: made here, before the other thread
    // exists, since changing the environment races with every reader of it.
    CDAudioOutput::chooseNullDeviceWhenAbsent();
    // Assigning to a std::thread that is still joinable ends the process, so an earlier thread is
    // joined first.
    joinAsynchInitialiser();
    s_asynchInitialiser.thread = std::thread([] { CDAsynchInitialiser().main(); });
}

void CDAudioManager::end()
{
    // Joined before the lock is taken: the initialiser thread needs that lock inside
    // sharedManager, and waiting for it with the lock held would hang.
    joinAsynchInitialiser();
    std::lock_guard<std::recursive_mutex> lock(s_classLock);
    CDAudioManager* manager = s_sharedManager;
    // The statics are cleared before the release, so no dying object is left on record while the
    // destructor runs.
    s_sharedManager = nullptr;
    s_sharedManagerState = kAMStateUninitialised;
    CC_SAFE_RELEASE(manager);
}

CDAudioManager* CDAudioManager::alloc()
{
    std::lock_guard<std::recursive_mutex> lock(s_classLock);
    CCAssert(s_sharedManager == nullptr, "Attempted to allocate a second instance of a singleton.");
    // The reference from new belongs to the shared pointer; end() gives it up.
    s_sharedManager = new CDAudioManager();
    return s_sharedManager;
}

// Sets plain defaults only. The engine and channels are null until init, and most calls use them
// unchecked.
CDAudioManager::CDAudioManager()
    : _audioSessionActive(false)
    , _mode(kAMM_FxPlusMusicIfNoOtherAudio)
    , willPlayBackgroundMusic_(false)
    , _interrupted(false)
    , backgroundMusicCompletionSelector(nullptr)
    , _isObservingAppEvents(false)
    , _mute(false)
    , _resigned(false)
    , enabled_(true)
    , soundEngine_(nullptr)
    , audioSourceChannels(nullptr)
    , backgroundMusic_(nullptr)
    , backgroundMusicCompletionListener(nullptr)
    , _resignBehavior(kAMRBDoNothing)
{
}

bool CDAudioManager::init(tAudioManagerMode mode)
{
    CDAudioSession::sharedInstance()->setDelegate(this);
    setMode(mode);
    soundEngine_ = new CDSoundEngine();
    soundEngine_->init();

    audioSourceChannels = new engine2d::CCArray();
    audioSourceChannels->initWithCapacity(2);
    // Adds the channels in enum order, so that a tAudioSourceChannel value doubles as the array
    // index.
    for (int channel = kASC_Left; channel <= kASC_Right; ++channel)
    {
        CDLongAudioSource* source = new CDLongAudioSource();
        source->init();
        source->setBackgroundMusic(channel == kASC_Left);
        audioSourceChannels->addObject(source);
        // The array keeps its own reference, so the one from new is dropped here.
        source->release();
    }
    backgroundMusic_ = audioSourceForChannel(kASC_Left);
    backgroundMusic_->setDelegate(this);

    // The callback holds a bare this, which is why the destructor removes the observer.
    CDNotificationCenter::defaultCenter()->addObserver(this, kCDN_BadAlContext, [this] { badAlContextHandler(); });
    return true;
}

CDAudioManager::~CDAudioManager()
{
    // Comes first, while backgroundMusic_ still points at a live channel.
    stopBackgroundMusic();
    CDNotificationCenter::defaultCenter()->removeObserver(this);
    // The channels' players own OpenAL objects of the engine's context: they go first.
    backgroundMusic_ = nullptr;
    CC_SAFE_RELEASE(audioSourceChannels);
    CC_SAFE_RELEASE(soundEngine_);
    audioSessionSetActive(false);
    // Another object may have become the delegate since init; that one is left in place.
    if (CDAudioSession::sharedInstance()->delegate() == this)
    {
        CDAudioSession::sharedInstance()->setDelegate(nullptr);
    }
}

// Turns the mode into a session category and a permission to play music, then hands the category
// to the session. It neither starts nor stops a source.
void CDAudioManager::setMode(tAudioManagerMode mode)
{
    _mode = mode;
    switch (mode)
    {
    case kAMM_FxOnly:
        _audioSessionCategory = AVAudioSessionCategoryAmbient;
        willPlayBackgroundMusic_ = false;
        break;
    case kAMM_FxPlusMusic:
        _audioSessionCategory = AVAudioSessionCategorySoloAmbient;
        willPlayBackgroundMusic_ = true;
        break;
    case kAMM_MediaPlayback:
        _audioSessionCategory = AVAudioSessionCategoryPlayback;
        willPlayBackgroundMusic_ = true;
        break;
    case kAMM_PlayAndRecord:
        _audioSessionCategory = AVAudioSessionCategoryPlayAndRecord;
        willPlayBackgroundMusic_ = true;
        break;
    // kAMM_FxPlusMusicIfNoOtherAudio lands here. The choice is made at the moment of the call, so
    // the same mode can allow music one time and refuse it the next.
    default:
        if (isOtherAudioPlaying())
        {
            _audioSessionCategory = AVAudioSessionCategoryAmbient;
            willPlayBackgroundMusic_ = false;
        }
        else
        {
            _audioSessionCategory = AVAudioSessionCategorySoloAmbient;
            willPlayBackgroundMusic_ = true;
        }
        break;
    }
    audioSessionSetCategory(_audioSessionCategory);
}

// Gives null for a channel outside the array or before init: with two channels, 0 and 1 are found
// and 2 is not. The caller gets a borrowed pointer.
CDLongAudioSource* CDAudioManager::audioSourceForChannel(tAudioSourceChannel channel)
{
    if (!audioSourceChannels || channel < 0 || static_cast<unsigned int>(channel) >= audioSourceChannels->count())
    {
        return nullptr;
    }
    return static_cast<CDLongAudioSource*>(audioSourceChannels->objectAtIndex(channel));
}

// Returns the channel even if loading its file fails; null means only that the channel does not
// exist.
CDLongAudioSource* CDAudioManager::audioSourceLoad(const std::string& filePath, tAudioSourceChannel channel)
{
    CDLongAudioSource* source = audioSourceForChannel(channel);
    if (source)
    {
        source->load(filePath);
    }
    return source;
}

void CDAudioManager::preloadBackgroundMusic(const std::string& filePath)
{
    backgroundMusic_->load(filePath);
}

void CDAudioManager::playBackgroundMusic(const std::string& filePath, bool loop)
{
    backgroundMusic_->load(filePath);
    // -1 repeats without end, 0 plays once through.
    backgroundMusic_->setNumberOfLoops(loop ? -1 : 0);
    // The file and loop count are set even when music is muted or not allowed; only the start is
    // held back.
    if (willPlayBackgroundMusic_ && !_mute)
    {
        backgroundMusic_->play();
    }
}

void CDAudioManager::stopBackgroundMusic()
{
    if (backgroundMusic_)
    {
        backgroundMusic_->stop();
    }
}

void CDAudioManager::pauseBackgroundMusic()
{
    backgroundMusic_->pause();
}

void CDAudioManager::resumeBackgroundMusic()
{
    // Requires a paused track, so a stopped or never started one does not begin here.
    if (willPlayBackgroundMusic_ && !_mute && backgroundMusic_->paused())
    {
        backgroundMusic_->resume();
    }
}

void CDAudioManager::rewindBackgroundMusic()
{
    backgroundMusic_->rewind();
}

bool CDAudioManager::isBackgroundMusicPlaying()
{
    return backgroundMusic_->isPlaying();
}

void CDAudioManager::setBackgroundMusicCompletionListener(engine2d::CCObject* listener,
                                                          engine2d::SEL_CallFunc selector)
{
    // Stored without a retain: the listener must outlive its registration, or be cleared first by
    // passing null.
    backgroundMusicCompletionListener = listener;
    backgroundMusicCompletionSelector = selector;
}

// init makes the manager the delegate of channel 0 alone, so the source need not be examined
// before the listener is told.
void CDAudioManager::cdAudioSourceDidFinishPlaying(CDLongAudioSource* audioSource)
{
    CC_UNUSED_PARAM(audioSource);
    if (backgroundMusicCompletionListener && backgroundMusicCompletionSelector)
    {
        (backgroundMusicCompletionListener->*backgroundMusicCompletionSelector)();
    }
}

void CDAudioManager::setMute(bool muteValue)
{
    if (muteValue == _mute)
    {
        return;
    }
    _mute = muteValue;
    soundEngine_->setMute(muteValue);
    for (unsigned int i = 0; i < audioSourceChannels->count(); ++i)
    {
        static_cast<CDLongAudioSource*>(audioSourceChannels->objectAtIndex(i))->setMute(muteValue);
    }
}

void CDAudioManager::setEnabled(bool enabledValue)
{
    if (enabledValue == enabled_)
    {
        return;
    }
    enabled_ = enabledValue;
    soundEngine_->setEnabled(enabledValue);
    for (unsigned int i = 0; i < audioSourceChannels->count(); ++i)
    {
        static_cast<CDLongAudioSource*>(audioSourceChannels->objectAtIndex(i))->setEnabled(enabledValue);
    }
}

bool CDAudioManager::isOtherAudioPlaying()
{
    return CDAudioSession::sharedInstance()->isOtherAudioPlaying();
}

// An empty output route name counts as muted.
bool CDAudioManager::isDeviceMuted()
{
    return CDAudioSession::sharedInstance()->currentRouteName().empty();
}

bool CDAudioManager::audioSessionSetActive(bool active)
{
    if (!CDAudioSession::sharedInstance()->setActive(active))
    {
        return false;
    }
    // Follows successful changes only; after a refusal the field keeps its previous value.
    _audioSessionActive = active;
    return true;
}

bool CDAudioManager::audioSessionSetCategory(const std::string& category)
{
    return CDAudioSession::sharedInstance()->setCategory(category);
}

// ---- resign handling

void CDAudioManager::setResignBehavior(tAudioManagerResignBehavior resignBehavior, bool autoHandle)
{
    // The observers are registered once. Later calls change the behaviour alone, and passing false
    // for autoHandle does not remove them.
    if (autoHandle && !_isObservingAppEvents)
    {
        CDNotificationCenter* center = CDNotificationCenter::defaultCenter();
        center->addObserver(this, UIApplicationWillResignActiveNotification, [this] { applicationWillResignActive(); });
        center->addObserver(this, UIApplicationDidBecomeActiveNotification, [this] { applicationDidBecomeActive(); });
        center->addObserver(this, UIApplicationWillTerminateNotification, [this] { applicationWillTerminate(); });
        _isObservingAppEvents = true;
    }
    _resignBehavior = resignBehavior;
}

void CDAudioManager::applicationWillResignActive()
{
    _resigned = true;
    // Happens under every resign behaviour, kAMRBDoNothing included; setMode puts the mode's
    // category back on return.
    audioSessionSetCategory(AVAudioSessionCategoryAmbient);
    if (_resignBehavior != kAMRBStop && _resignBehavior != kAMRBStopPlay)
    {
        return;
    }
    for (unsigned int i = 0; i < audioSourceChannels->count(); ++i)
    {
        CDLongAudioSource* channel = static_cast<CDLongAudioSource*>(audioSourceChannels->objectAtIndex(i));
        if (_resignBehavior == kAMRBStopPlay)
        {
            // State and position are taken while the channel still plays, before stop() below. A
            // channel at 12.5 seconds is marked with that location; a silent one is marked false,
            // so it stays silent on return.
            const bool playing = channel->isPlaying();
            channel->setSystemPaused(playing);
            if (playing)
            {
                channel->setSystemPauseLocation(channel->audioSourcePlayer()->currentTime());
            }
        }
        channel->stop();
    }
}

void CDAudioManager::applicationDidBecomeActive()
{
    // Becoming active without an earlier resign changes nothing.
    if (!_resigned)
    {
        return;
    }
    _resigned = false;
    // Runs the mode's choice again, so music may now be refused if another program has started
    // playing. The test below relies on that fresh result.
    setMode(_mode);
    if (_resignBehavior != kAMRBStopPlay || !willPlayBackgroundMusic_)
    {
        return;
    }
    for (unsigned int i = 0; i < audioSourceChannels->count(); ++i)
    {
        CDLongAudioSource* channel = static_cast<CDLongAudioSource*>(audioSourceChannels->objectAtIndex(i));
        if (channel->systemPaused())
        {
            // The mark is cleared only after resume(), so resume() still sees the channel as
            // paused by the system.
            channel->resume();
            channel->setSystemPaused(false);
        }
    }
}

void CDAudioManager::applicationWillTerminate()
{
    stopBackgroundMusic();
}

// ---- interruptions

void CDAudioManager::beginInterruption()
{
    audioSessionInterrupted();
}

void CDAudioManager::endInterruption()
{
    audioSessionResumed();
}

void CDAudioManager::audioSessionInterrupted()
{
    // A repeated interruption is ignored, so one resume is enough to end it.
    if (_interrupted)
    {
        return;
    }
    _interrupted = true;
    audioSessionSetActive(false);
    if (openAL().alcGetCurrentContext())
    {
        openAL().alcMakeContextCurrent(nullptr);
        openAL().alGetError();
    }
}

void CDAudioManager::audioSessionResumed()
{
    if (!_interrupted)
    {
        return;
    }
    _interrupted = false;
    bool active = audioSessionSetActive(true);
    // With the first try above this makes up to 11 attempts. The 10 waits of 500 ms can hold the
    // calling thread for about 5 seconds.
    for (int attempt = 0; !active && attempt < kSessionActivationRetries; ++attempt)
    {
        std::this_thread::sleep_for(kSessionActivationRetryDelay);
        active = audioSessionSetActive(true);
    }
    // Runs whether or not the session became active, and leaves a context that is already current
    // alone.
    if (!openAL().alcGetCurrentContext())
    {
        openAL().alcMakeContextCurrent(soundEngine_->openALContext());
        // Reading the error clears it, so a stale one is not blamed on a later call.
        openAL().alGetError();
    }
}

void CDAudioManager::badAlContextHandler()
{
    // Ends an interruption still marked as open when the engine has no current context. Outside an
    // interruption the notification has no effect here.
    if (_interrupted && !openAL().alcGetCurrentContext())
    {
        audioSessionResumed();
    }
}
