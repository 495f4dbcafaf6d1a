/*
 * Marks the entry as a sprite, replacing the base constructor's CS_DISPLAY_MAX.
 */
#include "Editor/Armature/datas/CCSpriteDisplayData.h"

NS_CC_EXT_BEGIN

CCSpriteDisplayData::CCSpriteDisplayData()
{
    displayType = CS_DISPLAY_SPRITE;
}

NS_CC_EXT_END
