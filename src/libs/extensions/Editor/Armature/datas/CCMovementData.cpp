/*
 * Files each bone's track under the track's own name, so the name must be set before the track is
 * added.
 */
#include "Editor/Armature/datas/CCMovementData.h"

#include "Editor/Armature/datas/CCMovementBoneData.h"

NS_CC_EXT_BEGIN

CCMovementData::CCMovementData()
    : duration(0)
    , scale(1.0f)
    , transitionFrames(0)
    , tweenFrames(0)
    , loop(true)
    , easingId(0)
{
}

void CCMovementData::addMovementBoneData(CCMovementBoneData* movBoneData)
{
    boneTracks.setObject(movBoneData, movBoneData->name);
}

// The result is null for a bone that has no track in this movement.
CCMovementBoneData* CCMovementData::getMovementBoneData(const char* boneName)
{
    return static_cast<CCMovementBoneData*>(boneTracks.objectForKey(std::string(boneName)));
}

NS_CC_EXT_END
