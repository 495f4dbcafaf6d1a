#ifndef SOUNDKIT_CDAUDIOINTERRUPTTARGETGROUP_H
#define SOUNDKIT_CDAUDIOINTERRUPTTARGETGROUP_H

#include <vector>

#include "CDAudioInterruptProtocol.h"
#include "cocoa/CCObject.h"

// Passes mute and enable switches on to a set of audio targets.
class CDAudioInterruptTargetGroup : public engine2d::CCObject, public CDAudioInterruptProtocol
{
public:
    static CDAudioInterruptTargetGroup* create();
    CDAudioInterruptTargetGroup();
    ~CDAudioInterruptTargetGroup() override;
    bool init();

    // The target must be an engine object; the group retains it and gives it the group's
    // current switches first.
    void addAudioInterruptTarget(CDAudioInterruptProtocol* interruptibleTarget);
    void removeAudioInterruptTarget(CDAudioInterruptProtocol* interruptibleTarget);

    bool mute() override { return mute_; }
    void setMute(bool newMuteValue) override;
    bool enabled() override { return enabled_; }
    void setEnabled(bool newEnabledValue) override;

private:
    std::vector<CDAudioInterruptProtocol*> children_;
    bool enabled_;
    bool mute_;
};

#endif
