/*
 * Stores a movement under its own name and appends that name to the play order, so a movement must
 * be named before it is added.
 */
#include "Editor/Armature/datas/CCAnimationData.h"

#include "Editor/Armature/datas/CCMovementData.h"

NS_CC_EXT_BEGIN

void CCAnimationData::addMovement(CCMovementData* movData)
{
    movementsByName.setObject(movData, movData->name);
    movementNames.push_back(movData->name);
}

CCMovementData* CCAnimationData::getMovement(const char* movementName)
{
    return static_cast<CCMovementData*>(movementsByName.objectForKey(std::string(movementName)));
}

NS_CC_EXT_END
