/*
 * init() prepares the list that addDisplayData() appends to, so it has to run first.
 */
#include "Editor/Armature/datas/CCBoneData.h"

#include "Editor/Armature/datas/CCDisplayData.h"

NS_CC_EXT_BEGIN

CCBoneData::CCBoneData()
{
}

bool CCBoneData::init()
{
    return displays.init();
}

void CCBoneData::addDisplayData(CCDisplayData* displayData)
{
    displays.addObject(displayData);
}

NS_CC_EXT_END
