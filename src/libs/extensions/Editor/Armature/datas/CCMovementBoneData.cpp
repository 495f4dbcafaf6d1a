/*
 * Keeps a bone's key frames in the order they are added, which is the order CCTween searches them
 * in. init() must run before the first addFrameData().
 */
#include "Editor/Armature/datas/CCMovementBoneData.h"

#include "Editor/Armature/datas/CCFrameData.h"

NS_CC_EXT_BEGIN

CCMovementBoneData::CCMovementBoneData()
    : delay(0.0f)
    , scale(1.0f)
    , duration(0.0f)
{
}

bool CCMovementBoneData::init()
{
    return frameList.init();
}

void CCMovementBoneData::addFrameData(CCFrameData* frameData)
{
    frameList.addObject(frameData);
}

CCFrameData* CCMovementBoneData::getFrameData(int index)
{
    // On an empty track even index 0 gives null.
    if (index < 0 || static_cast<unsigned int>(index) >= frameList.count())
    {
        return nullptr;
    }
    return static_cast<CCFrameData*>(frameList.objectAtIndex(static_cast<unsigned int>(index)));
}

NS_CC_EXT_END
