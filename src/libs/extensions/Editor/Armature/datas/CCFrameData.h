#ifndef EXTENSIONS_EDITOR_ARMATURE_DATAS_CCFRAMEDATA_H
#define EXTENSIONS_EDITOR_ARMATURE_DATAS_CCFRAMEDATA_H

#include <string>

#include "Editor/Armature/datas/CCBaseData.h"

NS_CC_EXT_BEGIN

// One key frame of one bone in one movement.
class CCFrameData : public CCBaseData
{
public:
    CCFrameData();

    // A frame source also gives its timing, easing, display and blend; never its start
    // frame or its names, which belong to the frame's place in its track.
    void copy(const CCBaseData* node) override;

    int startFrame;
    int duration;
    int easingId;
    bool isTweened;
    int displayIndex;
    int blendType;
    std::string eventName;
    std::string movementName;
    std::string soundName;
    std::string soundEffectName;
};

NS_CC_EXT_END

#endif
