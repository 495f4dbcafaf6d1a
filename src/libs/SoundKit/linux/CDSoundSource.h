#ifndef SOUNDKIT_CDSOUNDSOURCE_H
#define SOUNDKIT_CDSOUNDSOURCE_H

#include <AL/al.h>

#include "CDAudioInterruptProtocol.h"
#include "cocoa/CCObject.h"

class CDSoundEngine;

// A handle on one source of the sound engine, locked in its group for the handle's life so
// that effects never take it.
class CDSoundSource : public engine2d::CCObject, public CDAudioInterruptProtocol
{
public:
    CDSoundSource();
    ~CDSoundSource() override;
    bool init(ALuint theSourceId, int index, CDSoundEngine* engine);

    bool play();
    bool stop();
    bool pause();
    bool rewind();
    bool isPlaying();

    float pitch();
    void setPitch(float pitchValue);
    // The x coordinate of the source; y and z stay 0.
    float pan();
    void setPan(float panValue);
    float gain();
    void setGain(float gainValue);
    bool looping();
    void setLooping(bool loopingValue);
    int soundId() const { return _soundId; }
    // Attaches the engine's buffer of that id.
    void setSoundId(int soundId);
    float durationInSeconds();

    bool mute() override { return mute_; }
    void setMute(bool muteValue) override;
    bool enabled() override { return enabled_; }
    void setEnabled(bool enabledValue) override;
    ALenum lastError() const { return lastError_; }

    ALuint sourceId() const { return _sourceId; }
    int sourceIndex() const { return _sourceIndex; }
    void _setSoundIdValue(int soundId) { _soundId = soundId; }

private:
    float _getFloat(ALenum parameter);
    void _setFloat(ALenum parameter, float value);
    bool _noError();

    ALuint _sourceId;
    int _sourceIndex;
    int _soundId;
    CDSoundEngine* _engine;
    bool enabled_;
    bool mute_;
    float _preMuteGain;
    ALenum lastError_;
};

#endif
