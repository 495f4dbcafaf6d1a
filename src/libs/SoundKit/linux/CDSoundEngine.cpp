/*
 * Plays short sounds through OpenAL, using a pool of sources split into groups and a growing table
 * of buffers indexed by sound id. init opens the device and context, creates both sets and puts
 * the sources into one group. loadBuffer decodes a file into a table slot; playSound then picks a
 * source from a group, attaches the buffer and starts it, while soundSourceForSound reserves a
 * source for a CDSoundSource. Loader threads work on the engine too, so loading and unloading hold
 * _mutexBufferLoad. Without a working device functioning_ stays false, and loading and playing are
 * refused.
 */
#include "CDSoundEngine.h"

#include <cmath>

#include "CDAsynchBufferLoader.h"
#include "CDAudioOutput.h"
#include "CDNotificationCenter.h"
#include "CDOpenALSupport.h"
#include "CDSoundSource.h"
#include "CDUtilities.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCInteger.h"
#include "CDOpenALLibrary.h"

namespace {

// Shared by the whole process and read when a context is created, so a new rate reaches just the
// engines initialised after it is set.
float s_mixerSampleRate = 0.0f;
bool s_mixerRateSet = false;

const float kGainTestValue = 0.7f;

ALuint generateBufferName(bool* ok)
{
    ALuint name = 0;
    // alGetError returns the recorded error and clears it. Calling it first drops older errors, so
    // that the check below speaks for alGenBuffers alone.
    openAL().alGetError();
    openAL().alGenBuffers(1, &name);
    *ok = openAL().alGetError() == AL_NO_ERROR;
    return name;
}

// One divided by the bytes per frame: a stereo 16-bit frame has 4 bytes, giving 0.25. An unknown
// format gives 0, and with it a duration of 0.
float bytesToSecondsFactor(ALenum format)
{
    switch (format)
    {
    case AL_FORMAT_MONO8: return 1.0f;
    case AL_FORMAT_MONO16: return 0.5f;
    case AL_FORMAT_STEREO8: return 0.5f;
    case AL_FORMAT_STEREO16: return 0.25f;
    default: return 0.0f;
    }
}

ALint sourceState(ALuint sourceId)
{
    ALint state = AL_INITIAL;
    openAL().alGetSourcei(sourceId, AL_SOURCE_STATE, &state);
    return state;
}

// These three share one signature so that _applyToAllSources can take them as its operation.
void stopSource(ALuint sourceId) { openAL().alSourceStop(sourceId); }
void pauseSource(ALuint sourceId) { openAL().alSourcePause(sourceId); }
void resumeSourceIfPaused(ALuint sourceId)
{
    // alSourcePlay would restart a source that is playing and start one that was stopped, so the
    // state is checked first.
    if (sourceState(sourceId) == AL_PAUSED)
    {
        openAL().alSourcePlay(sourceId);
    }
}

} // namespace

void CDSoundEngine::setMixerSampleRate(float sampleRate)
{
    s_mixerRateSet = true;
    s_mixerSampleRate = sampleRate;
}

CDSoundEngine::CDSoundEngine()
    : getGainWorks_(false)
    , sourceTotal_(0)
    , device(nullptr)
    , context(nullptr)
    , bufferTotal(0)
    , lastErrorCode_(AL_NO_ERROR)
    , _sourceGroupTotal(0)
    , asynchLoadProgress_(0.0f)
    , functioning_(false)
    , _preMuteGain(1.0f)
    , mute_(false)
    , enabled_(true)
{
}

bool CDSoundEngine::init()
{
    asynchLoadProgress_ = 0.0f;
    bufferTotal = CD_BUFFERS_START;
    // Both tables need their full size before _initOpenAL, which writes into them by index.
    _buffers.assign(bufferTotal, bufferInfo());
    _sources.assign(CD_SOURCE_LIMIT, sourceInfo());
    if (_initOpenAL())
    {
        // One group with the whole pool, so group 0 can be used before defineSourceGroups is
        // called.
        const int everySource = sourceTotal_;
        _setUpSourceGroups(&everySource, 1);
        functioning_ = true;
        _preMuteGain = masterGain();
        mute_ = false;
        enabled_ = true;
        _testGetGain();
    }
    else
    {
        functioning_ = false;
    }
    // True without a device as well: the program goes on in silence, and functioning_ holds the
    // real outcome.
    return true;
}

bool CDSoundEngine::_initOpenAL()
{
    if (!s_mixerRateSet)
    {
        setMixerSampleRate(CD_SAMPLE_RATE_DEFAULT);
    }
    CDAudioOutput::chooseNullDeviceWhenAbsent();
    device = openAL().alcOpenDevice(nullptr);
    if (!device)
    {
        return false;
    }
    // OpenAL Soft takes the output rate as a context attribute.
    const ALCint attributes[] = {ALC_FREQUENCY, static_cast<ALCint>(s_mixerSampleRate), 0};
    context = openAL().alcCreateContext(device, attributes);
    if (!context)
    {
        // The device is closed and set to null here so that the destructor does not close it
        // again.
        openAL().alcCloseDevice(device);
        device = nullptr;
        return false;
    }
    openAL().alcMakeContextCurrent(context);
    // Buffers and sources can be created just while a context is current, so this follows
    // alcMakeContextCurrent.
    _generateBuffers(0, bufferTotal - 1);
    _generateSources();
    return true;
}

// endIndex is included. The slots are overwritten without deleting the names they hold, so the
// range must cover fresh slots only.
void CDSoundEngine::_generateBuffers(int startIndex, int endIndex)
{
    for (int i = startIndex; i <= endIndex; ++i)
    {
        bool ok = false;
        bufferInfo& buffer = _buffers[i];
        buffer = bufferInfo();
        buffer.bufferId = generateBufferName(&ok);
        buffer.bufferData = nullptr;
        buffer.bufferState = ok ? CD_BS_EMPTY : CD_BS_FAILED;
    }
}

void CDSoundEngine::_generateSources()
{
    sourceTotal_ = 0;
    for (int i = 0; i < CD_SOURCE_LIMIT; ++i)
    {
        _sources[i] = sourceInfo();
        openAL().alGetError();
        openAL().alGenSources(1, &_sources[i].sourceId);
        // The implementation may offer fewer sources than CD_SOURCE_LIMIT. The loop stops at the
        // first failure, so the usable ones are exactly the indices from 0 to sourceTotal_ - 1,
        // while the table keeps its full length.
        if (openAL().alGetError() != AL_NO_ERROR)
        {
            break;
        }
        openAL().alSourcei(_sources[i].sourceId, AL_BUFFER, 0);
        if (openAL().alGetError() != AL_NO_ERROR)
        {
            // The name exists though the source cannot be used: give it back.
            openAL().alDeleteSources(1, &_sources[i].sourceId);
            _sources[i].sourceId = 0;
            break;
        }
        _sources[i].usable = true;
        ++sourceTotal_;
    }
}

void CDSoundEngine::_testGetGain()
{
    if (sourceTotal_ == 0)
    {
        return;
    }
    const ALuint source = _sources[0].sourceId;
    // Writing 0 first means that a later reading of 0.7 must come from the second write and not
    // from an old value.
    openAL().alSourcef(source, AL_GAIN, 0.0f);
    openAL().alSourcef(source, AL_GAIN, kGainTestValue);
    ALfloat read = 0.0f;
    openAL().alGetSourcef(source, AL_GAIN, &read);
    // An exact comparison suits here, as the same float is expected back unchanged. The test gain
    // stays on the source, but playSound and soundSourceForSound set their own.
    getGainWorks_ = read == kGainTestValue;
    openAL().alGetError();
}

CDSoundEngine::~CDSoundEngine()
{
    // The loader threads hold a pointer to this engine, so they are joined before anything they
    // could use is taken down.
    for (auto& loader : _asynchLoaders)
    {
        loader.first.join();
        loader.second->release();
    }
    if (functioning_)
    {
        stopAllSounds();
    }
    _freeSourceGroups();
    if (context)
    {
        // Another context may be current by now, and the deletions below act on the current one.
        openAL().alcMakeContextCurrent(context);
        for (sourceInfo& source : _sources)
        {
            if (source.usable)
            {
                // OpenAL will not delete a buffer that is attached to a source, so the sources let
                // go of theirs and are deleted before the buffers.
                openAL().alSourcei(source.sourceId, AL_BUFFER, 0);
                openAL().alDeleteSources(1, &source.sourceId);
            }
        }
        for (bufferInfo& buffer : _buffers)
        {
            openAL().alDeleteBuffers(1, &buffer.bufferId);
        }
        openAL().alGetError();
        // A context should not be current when it is destroyed.
        openAL().alcMakeContextCurrent(nullptr);
        openAL().alcDestroyContext(context);
    }
    if (device)
    {
        openAL().alcCloseDevice(device);
    }
}

// ---- source groups

void CDSoundEngine::_freeSourceGroups()
{
    _sourceGroups.clear();
    _sourceGroupTotal = 0;
}

void CDSoundEngine::_setUpSourceGroups(const int* definitions, int total)
{
    // Running sounds are stopped before the old groups go, since the sources may end up in
    // different groups.
    if (!_sourceGroups.empty())
    {
        stopAllSounds();
        _freeSourceGroups();
    }
    _sourceGroups.resize(total > 0 ? total : 0);
    int nextSource = 0;
    for (int g = 0; g < total; ++g)
    {
        sourceGroup& group = _sourceGroups[g];
        group.startIndex = 0;
        group.currentIndex = 0;
        group.disabled = false;
        group.nonInterruptible = false;
        // Groups asking for more sources than exist get only those that remain.
        const int wanted = definitions[g] > 0 ? definitions[g] : 0;
        // With 10 sources, requests for 8 and 4 get 8 and 2, and a third group gets none. A
        // group's share is never more than what remains, so the difference cannot fall below 0.
        const int given = std::min(wanted, sourceTotal_ - nextSource);
        group.totalSources = given;
        for (int i = 0; i < given; ++i)
        {
            // A status holds the source index shifted left by one, with bit 0 as the lock: source
            // 5 is stored as 10, and as 11 while locked.
            group.sourceStatuses.push_back((nextSource + i) << 1);
        }
        nextSource += given;
    }
    _sourceGroupTotal = static_cast<int>(_sourceGroups.size());
}

void CDSoundEngine::defineSourceGroups(const int* sourceGroupDefinitions, int total)
{
    if (!sourceGroupDefinitions || total < 0)
    {
        return;
    }
    _setUpSourceGroups(sourceGroupDefinitions, total);
}

void CDSoundEngine::defineSourceGroups(engine2d::CCArray* sourceGroupDefinitions)
{
    if (!sourceGroupDefinitions)
    {
        return;
    }
    std::vector<int> sizes;
    for (unsigned int i = 0; i < sourceGroupDefinitions->count(); ++i)
    {
        engine2d::CCInteger* number = dynamic_cast<engine2d::CCInteger*>(sourceGroupDefinitions->objectAtIndex(i));
        // An entry that is not a CCInteger becomes an empty group instead of being skipped, so the
        // ids of later groups do not shift.
        sizes.push_back(number ? number->getValue() : 0);
    }
    _setUpSourceGroups(sizes.data(), static_cast<int>(sizes.size()));
}

bool CDSoundEngine::_validSourceGroup(int sourceGroupId) const
{
    return sourceGroupId >= 0 && sourceGroupId < _sourceGroupTotal;
}

void CDSoundEngine::setSourceGroupNonInterruptible(int sourceGroupId, bool isNonInterruptible)
{
    if (_validSourceGroup(sourceGroupId))
    {
        _sourceGroups[sourceGroupId].nonInterruptible = isNonInterruptible;
    }
}

void CDSoundEngine::setSourceGroupEnabled(int sourceGroupId, bool enabled)
{
    if (!_validSourceGroup(sourceGroupId))
    {
        return;
    }
    // The flag goes up before the sources are stopped, so that playSound already refuses the
    // group.
    _sourceGroups[sourceGroupId].disabled = !enabled;
    if (!enabled)
    {
        stopSourceGroup(sourceGroupId);
    }
}

bool CDSoundEngine::sourceGroupEnabled(int sourceGroupId)
{
    return _validSourceGroup(sourceGroupId) && !_sourceGroups[sourceGroupId].disabled;
}

void CDSoundEngine::stopSourceGroup(int sourceGroupId)
{
    if (!functioning_ || !_validSourceGroup(sourceGroupId))
    {
        return;
    }
    for (int status : _sourceGroups[sourceGroupId].sourceStatuses)
    {
        // Locked members are stopped as well; the shift drops the lock bit and leaves the index.
        openAL().alSourceStop(_sources[status >> 1].sourceId);
    }
    openAL().alGetError();
}

bool CDSoundEngine::_isSourcePlaying(ALuint sourceId) const
{
    return sourceState(sourceId) == AL_PLAYING;
}

// Searches the group in a ring, beginning after the member taken last, and returns an index into
// _sources. With three members, startIndex 2 and member 2 locked, it wraps to member 0, takes it
// and leaves startIndex at 1.
int CDSoundEngine::_getSourceIndexForSourceGroup(int sourceGroupId)
{
    if (!_validSourceGroup(sourceGroupId))
    {
        return static_cast<int>(CD_NO_SOURCE);
    }
    sourceGroup& group = _sourceGroups[sourceGroupId];
    if (group.totalSources == 0)
    {
        return static_cast<int>(CD_NO_SOURCE);
    }
    const int start = group.startIndex;
    int member = start;
    do
    {
        const int status = group.sourceStatuses[member];
        const int sourceIndex = status >> 1;
        const bool locked = (status & 1) != 0;
        // An interruptible group gives up a source even while it is playing, so its older sound is
        // cut off. A non-interruptible group passes over playing members.
        const bool take = !locked && (!group.nonInterruptible || !_isSourcePlaying(_sources[sourceIndex].sourceId));
        const int next = (member + 1) % group.totalSources;
        if (take)
        {
            group.currentIndex = member;
            group.startIndex = next;
            return sourceIndex;
        }
        member = next;
    } while (member != start);
    // A full circle without a match: the members are locked or, in a non-interruptible group,
    // busy.
    return static_cast<int>(CD_NO_SOURCE);
}

void CDSoundEngine::_lockSource(int sourceIndex, bool lock)
{
    for (sourceGroup& group : _sourceGroups)
    {
        for (int& status : group.sourceStatuses)
        {
            if ((status >> 1) == sourceIndex)
            {
                // Changes bit 0 and keeps the index: 10 becomes 11 when locked and 10 again when
                // unlocked.
                status = lock ? (status | 1) : (status & ~1);
            }
        }
    }
}

ALuint CDSoundEngine::_sourceIdAtIndex(int sourceIndex) const
{
    // The index is not checked, so it must be one that _getSourceIndexForSourceGroup returned as a
    // real source.
    return _sources[sourceIndex].sourceId;
}

// ---- buffers

bool CDSoundEngine::loadBuffer(int soundId, const char* filePath)
{
    if (!filePath)
    {
        return false;
    }
    const std::string path = CDUtilities::fullPathFromRelativePath(filePath);
    CDAudioData pcm;
    // Decoding happens before the buffer mutex is taken, so a slow file does not hold up other
    // users of the table.
    if (!CDGetOpenALAudioData(path, &pcm))
    {
        // Null data makes loadBufferFromData mark the slot as failed, so a sound loaded there
        // earlier does not go on answering for this id.
        return loadBufferFromData(soundId, nullptr, 0, 0, 0);
    }
    return loadBufferFromData(soundId, pcm.data.data(), pcm.format, static_cast<ALsizei>(pcm.data.size()),
                              pcm.frequency);
}

void CDSoundEngine::_resizeBuffers(int increment)
{
    const int newTotal = bufferTotal + increment;
    // Growing may move the table, so references to its elements must not be kept across this call.
    // bufferTotal rises last, once the new slots have their names.
    _buffers.resize(newTotal);
    _generateBuffers(bufferTotal, newTotal - 1);
    bufferTotal = newTotal;
}

bool CDSoundEngine::loadBufferFromData(int soundId, const void* soundData, ALenum format, ALsizei size, ALsizei freq)
{
    // The mutex is recursive because unloadBuffer and validateBufferId take it too, and
    // unloadBuffer is called from here with it held.
    std::lock_guard<std::recursive_mutex> lock(_mutexBufferLoad);
    if (!functioning_ || soundId < 0)
    {
        return false;
    }
    if (soundId >= bufferTotal)
    {
        const int missing = soundId - bufferTotal + 1;
        // Rounds up to whole increments. If the increment were 50, with 100 slots and id 120, 21
        // slots would be missing and (21 + 49) / 50 * 50 = 50 would be added.
        const int increment = ((missing + CD_BUFFERS_INCREMENT - 1) / CD_BUFFERS_INCREMENT) * CD_BUFFERS_INCREMENT;
        _resizeBuffers(increment);
    }
    // Taken after the table has grown, as the resize could have left an earlier reference
    // dangling.
    bufferInfo& buffer = _buffers[soundId];
    if (!soundData)
    {
        buffer.bufferState = CD_BS_FAILED;
        return false;
    }
    // A loaded or failed slot is first emptied, which detaches its sources and gives it a new
    // name; an attached buffer cannot be refilled.
    if (buffer.bufferState != CD_BS_EMPTY && !unloadBuffer(soundId))
    {
        return false;
    }
    openAL().alGetError();
    openAL().alBufferData(buffer.bufferId, format, soundData, size, freq);
    lastErrorCode_ = openAL().alGetError();
    if (lastErrorCode_ != AL_NO_ERROR)
    {
        buffer.bufferState = CD_BS_FAILED;
        return false;
    }
    buffer.format = format;
    buffer.sizeInBytes = size;
    buffer.frequencyInHertz = freq;
    buffer.bufferState = CD_BS_LOADED;
    return true;
}

void CDSoundEngine::loadBuffersAsynchronously(engine2d::CCArray* loadRequests)
{
    std::lock_guard<std::mutex> lock(_mutexAsynchLoad);
    asynchLoadProgress_ = 0.0f;
    // The loader reads its own copy, so the caller may change its list meanwhile.
    engine2d::CCArray* requests = engine2d::CCArray::create();
    if (loadRequests)
    {
        requests->addObjectsFromArray(loadRequests);
    }
    CDAsynchBufferLoader* loader = new CDAsynchBufferLoader(requests, this);
    // The pair keeps the thread and the loader's first reference until the destructor joins the
    // one and releases the other.
    _asynchLoaders.emplace_back(std::thread(&CDAsynchBufferLoader::main, loader), loader);
}

void CDSoundEngine::_detachBufferFromSources(ALuint bufferName)
{
    for (sourceInfo& source : _sources)
    {
        if (source.usable && source.attachedBufferId == bufferName)
        {
            openAL().alGetError();
            // The source is stopped first because OpenAL refuses to change the buffer of a playing
            // source.
            openAL().alSourceStop(source.sourceId);
            openAL().alSourcei(source.sourceId, AL_BUFFER, 0);
            if (openAL().alGetError() == AL_NO_ERROR)
            {
                // Cleared just on success, so the table goes on showing a buffer that could not be
                // detached.
                source.attachedBufferId = 0;
            }
        }
    }
}

bool CDSoundEngine::unloadBuffer(int soundId)
{
    std::lock_guard<std::recursive_mutex> lock(_mutexBufferLoad);
    if (soundId < 0 || soundId >= bufferTotal)
    {
        return false;
    }
    bufferInfo& buffer = _buffers[soundId];
    // Has to come before the deletion, which OpenAL rejects while a source still holds the buffer.
    _detachBufferFromSources(buffer.bufferId);
    openAL().alGetError();
    openAL().alDeleteBuffers(1, &buffer.bufferId);
    lastErrorCode_ = openAL().alGetError();
    if (lastErrorCode_ != AL_NO_ERROR)
    {
        buffer.bufferState = CD_BS_FAILED;
        return false;
    }
    bool ok = false;
    // The slot gets a new name at once, so it can be loaded again. Size and format keep their old
    // values, but the state is no longer CD_BS_LOADED and the queries go through validateBufferId.
    buffer.bufferId = generateBufferName(&ok);
    buffer.bufferState = ok ? CD_BS_EMPTY : CD_BS_FAILED;
    return ok;
}

bool CDSoundEngine::validateBufferId(int soundId)
{
    std::lock_guard<std::recursive_mutex> lock(_mutexBufferLoad);
    return soundId >= 0 && soundId < bufferTotal && _buffers[soundId].bufferState == CD_BS_LOADED;
}

float CDSoundEngine::bufferDurationInSeconds(int soundId)
{
    if (!validateBufferId(soundId))
    {
        // -1 stands for a sound that is not loaded, as it does in the two queries below.
        return -1.0f;
    }
    const bufferInfo& buffer = _buffers[soundId];
    // For 176400 bytes of stereo 16-bit sound at 44100 Hz this is 0.25 * 176400 / 44100 = 1
    // second.
    return bytesToSecondsFactor(buffer.format) * buffer.sizeInBytes / buffer.frequencyInHertz;
}

ALsizei CDSoundEngine::bufferSizeInBytes(int soundId)
{
    return validateBufferId(soundId) ? _buffers[soundId].sizeInBytes : -1;
}

ALsizei CDSoundEngine::bufferFrequencyInHertz(int soundId)
{
    return validateBufferId(soundId) ? _buffers[soundId].frequencyInHertz : -1;
}

// ---- playing

ALuint CDSoundEngine::playSound(int soundId, int sourceGroupId, float pitch, float pan, float gain, bool loop)
{
    // CD_MUTE means the request was turned down before a source was looked for. An unknown group
    // passes this test and comes back as CD_NO_SOURCE from the search below, as does a group with
    // nothing free.
    if (!enabled_ || !functioning_ || !validateBufferId(soundId)
        || (_validSourceGroup(sourceGroupId) && _sourceGroups[sourceGroupId].disabled))
    {
        return CD_MUTE;
    }
    const int sourceIndex = _getSourceIndexForSourceGroup(sourceGroupId);
    if (sourceIndex == static_cast<int>(CD_NO_SOURCE))
    {
        return CD_NO_SOURCE;
    }
    const ALuint source = _sources[sourceIndex].sourceId;
    ALuint buffer = 0;
    {
        // A loader thread may be growing the table, so the name is read under the lock; the lock
        // is not held while the sound is started.
        std::lock_guard<std::recursive_mutex> lock(_mutexBufferLoad);
        buffer = _buffers[soundId].bufferId;
    }
    openAL().alGetError();
    // An interruptible group may hand over a source that is still playing, and its buffer cannot
    // be changed until it stops.
    if (_isSourcePlaying(source))
    {
        openAL().alSourceStop(source);
    }
    openAL().alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    openAL().alSourcef(source, AL_PITCH, pitch);
    openAL().alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    openAL().alSourcef(source, AL_GAIN, gain);
    // Pan is the sideways position of the source. OpenAL places mono buffers in space but not
    // stereo ones, so it has no effect on stereo sounds.
    openAL().alSource3f(source, AL_POSITION, pan, 0.0f, 0.0f);
    // Drops errors from the settings above, so that the result depends on alSourcePlay alone.
    openAL().alGetError();
    openAL().alSourcePlay(source);
    lastErrorCode_ = openAL().alGetError();
    if (lastErrorCode_ != AL_NO_ERROR)
    {
        if (!openAL().alcGetCurrentContext())
        {
            // The handlers run on this thread, before playSound returns.
            CDNotificationCenter::defaultCenter()->postNotification(kCDN_BadAlContext);
        }
        return CD_NO_SOURCE;
    }
    std::lock_guard<std::recursive_mutex> lock(_mutexBufferLoad);
    // _detachBufferFromSources looks for this value to find the sources that must let go of a
    // buffer before it is deleted.
    _sources[sourceIndex].attachedBufferId = buffer;
    return source;
}

void CDSoundEngine::stopSound(ALuint sourceId)
{
    if (functioning_)
    {
        openAL().alSourceStop(sourceId);
        // Clears the error that a name which is not a source would leave behind for the next
        // check.
        openAL().alGetError();
    }
}

void CDSoundEngine::pauseSound(ALuint sourceId)
{
    if (functioning_)
    {
        openAL().alSourcePause(sourceId);
        openAL().alGetError();
    }
}

void CDSoundEngine::resumeSound(ALuint sourceId)
{
    if (functioning_)
    {
        resumeSourceIfPaused(sourceId);
        openAL().alGetError();
    }
}

void CDSoundEngine::_applyToAllSources(void (*operation)(ALuint))
{
    if (!functioning_)
    {
        return;
    }
    for (const sourceInfo& source : _sources)
    {
        // The table is longer than the pool when OpenAL gave fewer sources, and the entries past
        // the end have no valid name. Locked sources are included.
        if (source.usable)
        {
            operation(source.sourceId);
        }
    }
    openAL().alGetError();
}

void CDSoundEngine::stopAllSounds() { _applyToAllSources(stopSource); }
void CDSoundEngine::pauseAllSounds() { _applyToAllSources(pauseSource); }
void CDSoundEngine::resumeAllSounds() { _applyToAllSources(resumeSourceIfPaused); }

CDSoundSource* CDSoundEngine::soundSourceForSound(int soundId, int sourceGroupId)
{
    if (!functioning_)
    {
        return nullptr;
    }
    const int sourceIndex = _getSourceIndexForSourceGroup(sourceGroupId);
    if (sourceIndex == static_cast<int>(CD_NO_SOURCE))
    {
        return nullptr;
    }
    CDSoundSource* soundSource = new CDSoundSource();
    soundSource->init(_sources[sourceIndex].sourceId, sourceIndex, this);
    // From here on playSound and further calls of this method pass over the source, because the
    // search skips locked members.
    _lockSource(sourceIndex, true);
    if (!_soundSourceAttachToBuffer(soundSource, soundId))
    {
        soundSource->release();
        return nullptr;
    }
    // A pooled source keeps the settings of its last use, so they are put back to neutral.
    soundSource->setPitch(1.0f);
    soundSource->setPan(0.0f);
    soundSource->setGain(1.0f);
    soundSource->setLooping(false);
    // The caller has to retain the result to keep it beyond the current autorelease pool.
    soundSource->autorelease();
    return soundSource;
}

bool CDSoundEngine::_soundSourceAttachToBuffer(CDSoundSource* soundSource, int soundId)
{
    if (!validateBufferId(soundId))
    {
        return false;
    }
    const int sourceIndex = soundSource->sourceIndex();
    const ALuint source = _sources[sourceIndex].sourceId;
    openAL().alGetError();
    if (_isSourcePlaying(source))
    {
        openAL().alSourceStop(source);
    }
    // Held from reading the name until the attachment is recorded, so that unloadBuffer on another
    // thread cannot delete the buffer in between.
    std::lock_guard<std::recursive_mutex> lock(_mutexBufferLoad);
    const ALuint buffer = _buffers[soundId].bufferId;
    openAL().alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    lastErrorCode_ = openAL().alGetError();
    if (lastErrorCode_ != AL_NO_ERROR)
    {
        return false;
    }
    _sources[sourceIndex].attachedBufferId = buffer;
    // Reached just on success, so after a failed attach the object still has its former sound id.
    soundSource->_setSoundIdValue(soundId);
    return true;
}

// ---- gain and switches

float CDSoundEngine::masterGain()
{
    // While muted the listener's real gain is 0, so the remembered value is returned.
    if (mute_)
    {
        return _preMuteGain;
    }
    ALfloat gain = 1.0f;
    openAL().alGetListenerf(AL_GAIN, &gain);
    return gain;
}

void CDSoundEngine::setMasterGain(float newGainValue)
{
    if (mute_)
    {
        // A change made while muted waits for the unmute: mute at 0.8, set 0.5, and the sound
        // comes back at 0.5.
        _preMuteGain = newGainValue;
    }
    else
    {
        openAL().alListenerf(AL_GAIN, newGainValue);
    }
}

bool CDSoundEngine::mute()
{
    return mute_;
}

void CDSoundEngine::setMute(bool newMuteValue)
{
    if (newMuteValue == mute_)
    {
        return;
    }
    if (newMuteValue)
    {
        // Read before the listener is set to 0 and before mute_ is raised; later, the real gain
        // would be lost.
        _preMuteGain = masterGain();
        openAL().alListenerf(AL_GAIN, 0.0f);
        mute_ = true;
    }
    else
    {
        // Lowered first, as setMasterGain would otherwise just store the value and leave the
        // listener silent.
        mute_ = false;
        setMasterGain(_preMuteGain);
    }
}

bool CDSoundEngine::enabled()
{
    return enabled_;
}

void CDSoundEngine::setEnabled(bool newEnabledValue)
{
    if (newEnabledValue == enabled_)
    {
        return;
    }
    enabled_ = newEnabledValue;
    if (!enabled_)
    {
        // Sounds are stopped, not paused, so enabling the engine again does not bring them back.
        stopAllSounds();
    }
}
