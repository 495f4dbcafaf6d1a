/*
 * Starts an entry as CS_DISPLAY_MAX until a subclass constructor sets its type.
 */
#include "Editor/Armature/datas/CCDisplayData.h"

NS_CC_EXT_BEGIN

CCDisplayData::CCDisplayData()
    : displayType(CS_DISPLAY_MAX)
{
}

NS_CC_EXT_END
