/*
 * Extends the pose copy with key-frame settings when the source has them.
 */
#include "Editor/Armature/datas/CCFrameData.h"

NS_CC_EXT_BEGIN

CCFrameData::CCFrameData()
    : startFrame(0)
    , duration(1)
    , easingId(0)
    , isTweened(true)
    , displayIndex(0)
    , blendType(0)
{
}

void CCFrameData::copy(const CCBaseData* node)
{
    CCBaseData::copy(node);
    // A plain CCBaseData source fails the cast, and the frame's own settings stay as they were.
    const CCFrameData* frameData = dynamic_cast<const CCFrameData*>(node);
    if (frameData)
    {
        duration = frameData->duration;
        displayIndex = frameData->displayIndex;
        easingId = frameData->easingId;
        blendType = frameData->blendType;
        isTweened = frameData->isTweened;
    }
}

NS_CC_EXT_END
