/*
 * Wraps one OpenAL source, named by its id, and keeps beside it the enabled flag, the mute flag
 * and the gain to restore after muting. The calls that control playback or set a property first
 * clear the OpenAL error flag, then store the outcome in lastError_. Buffers belong to the engine,
 * so attaching a sound and asking its duration go through it. init must run before those two, as
 * they use _engine unchecked.
 */
#include "CDSoundSource.h"

#include <AL/alc.h>

#include "CDConfig.h"
#include "CDNotificationCenter.h"
#include "CDSoundEngine.h"
#include "CDOpenALLibrary.h"

CDSoundSource::CDSoundSource()
    : _sourceId(0)
    , _sourceIndex(0)
    , _soundId(-1)
    , _engine(nullptr)
    , enabled_(true)
    , mute_(false)
    , _preMuteGain(1.0f)
    , lastError_(AL_NO_ERROR)
{
}

bool CDSoundSource::init(ALuint theSourceId, int index, CDSoundEngine* engine)
{
    _sourceId = theSourceId;
    _sourceIndex = index;
    _engine = engine;
    // The reference keeps the engine alive as long as this handle; the destructor gives it back.
    CC_SAFE_RETAIN(_engine);
    enabled_ = true;
    mute_ = false;
    // Read after mute_ is cleared, since gain() answers from _preMuteGain while muted.
    _preMuteGain = gain();
    return true;
}

CDSoundSource::~CDSoundSource()
{
    // Null when init never ran; then there is no source to unlock. The unlock comes before the
    // release, which may delete the engine.
    if (_engine)
    {
        _engine->_lockSource(_sourceIndex, false);
        _engine->release();
    }
}

bool CDSoundSource::_noError()
{
    // alGetError also resets the flag, so the value is stored before it is compared.
    lastError_ = openAL().alGetError();
    return lastError_ == AL_NO_ERROR;
}

bool CDSoundSource::play()
{
    if (!enabled_)
    {
        return false;
    }
    // Discards an error left by earlier calls, which would otherwise be taken for a failure of
    // this one.
    openAL().alGetError();
    openAL().alSourcePlay(_sourceId);
    if (_noError())
    {
        return true;
    }
    // Of the possible failures, only a missing current context is announced to observers; others
    // just return false.
    if (!openAL().alcGetCurrentContext())
    {
        CDNotificationCenter::defaultCenter()->postNotification(kCDN_BadAlContext);
    }
    return false;
}

bool CDSoundSource::stop()
{
    openAL().alGetError();
    openAL().alSourceStop(_sourceId);
    return _noError();
}

bool CDSoundSource::pause()
{
    openAL().alGetError();
    openAL().alSourcePause(_sourceId);
    return _noError();
}

bool CDSoundSource::rewind()
{
    openAL().alGetError();
    openAL().alSourceRewind(_sourceId);
    return _noError();
}

bool CDSoundSource::isPlaying()
{
    // Keeps this value if the query fails, so the source then counts as not playing.
    ALint state = AL_INITIAL;
    openAL().alGetSourcei(_sourceId, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

float CDSoundSource::_getFloat(ALenum parameter)
{
    ALfloat value = 0.0f;
    openAL().alGetSourcef(_sourceId, parameter, &value);
    return value;
}

void CDSoundSource::_setFloat(ALenum parameter, float value)
{
    openAL().alGetError();
    openAL().alSourcef(_sourceId, parameter, value);
    lastError_ = openAL().alGetError();
}

float CDSoundSource::pitch() { return _getFloat(AL_PITCH); }
void CDSoundSource::setPitch(float pitchValue) { _setFloat(AL_PITCH, pitchValue); }

float CDSoundSource::pan()
{
    ALfloat x = 0.0f;
    ALfloat y = 0.0f;
    ALfloat z = 0.0f;
    openAL().alGetSource3f(_sourceId, AL_POSITION, &x, &y, &z);
    return x;
}

void CDSoundSource::setPan(float panValue)
{
    openAL().alGetError();
    openAL().alSource3f(_sourceId, AL_POSITION, panValue, 0.0f, 0.0f);
    lastError_ = openAL().alGetError();
}

float CDSoundSource::gain()
{
    // A muted source has an OpenAL gain of 0, so callers get the remembered gain instead.
    return mute_ ? _preMuteGain : _getFloat(AL_GAIN);
}

void CDSoundSource::setGain(float gainValue)
{
    // While muted the new gain is only remembered: after muting at 0.8, setGain(0.5) leaves the
    // source silent and unmuting brings it back at 0.5.
    if (mute_)
    {
        _preMuteGain = gainValue;
    }
    else
    {
        _setFloat(AL_GAIN, gainValue);
    }
}

bool CDSoundSource::looping()
{
    ALint value = AL_FALSE;
    openAL().alGetSourcei(_sourceId, AL_LOOPING, &value);
    return value == AL_TRUE;
}

void CDSoundSource::setLooping(bool loopingValue)
{
    openAL().alGetError();
    openAL().alSourcei(_sourceId, AL_LOOPING, loopingValue ? AL_TRUE : AL_FALSE);
    lastError_ = openAL().alGetError();
}

void CDSoundSource::setSoundId(int soundId)
{
    _engine->_soundSourceAttachToBuffer(this, soundId);
}

float CDSoundSource::durationInSeconds()
{
    // _soundId is -1 until a sound id has been set.
    return _engine->bufferDurationInSeconds(_soundId);
}

void CDSoundSource::setMute(bool muteValue)
{
    // Without this return, unmuting a source that is not muted would overwrite its current gain
    // with an old _preMuteGain.
    if (muteValue == mute_)
    {
        return;
    }
    if (muteValue)
    {
        _preMuteGain = gain();
        _setFloat(AL_GAIN, 0.0f);
        mute_ = true;
    }
    else
    {
        // Cleared first, or setGain would store the value again instead of sending it to the
        // source.
        mute_ = false;
        setGain(_preMuteGain);
    }
}

void CDSoundSource::setEnabled(bool enabledValue)
{
    // Disabling stops the source and makes play() return false; enabling again does not restart
    // it.
    if (!enabledValue)
    {
        stop();
    }
    enabled_ = enabledValue;
}
