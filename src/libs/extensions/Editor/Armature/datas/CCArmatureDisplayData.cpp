/*
 * Marks the entry as an armature, replacing the base constructor's CS_DISPLAY_MAX.
 */
#include "Editor/Armature/datas/CCArmatureDisplayData.h"

NS_CC_EXT_BEGIN

CCArmatureDisplayData::CCArmatureDisplayData()
{
    displayType = CS_DISPLAY_ARMATURE;
}

NS_CC_EXT_END
