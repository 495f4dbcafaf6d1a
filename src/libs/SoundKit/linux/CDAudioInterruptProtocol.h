#ifndef SOUNDKIT_CDAUDIOINTERRUPTPROTOCOL_H
#define SOUNDKIT_CDAUDIOINTERRUPTPROTOCOL_H

// What answers the mute and enable switches: the sound engine, a sound source, a long-audio
// source, the audio manager and interrupt groups.
class CDAudioInterruptProtocol
{
public:
    virtual ~CDAudioInterruptProtocol() {}
    virtual bool mute() = 0;
    virtual void setMute(bool newMuteValue) = 0;
    virtual bool enabled() = 0;
    virtual void setEnabled(bool newEnabledValue) = 0;
};

#endif
