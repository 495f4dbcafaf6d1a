/*
 * Marks the entry as a particle, replacing the base constructor's CS_DISPLAY_MAX.
 */
#include "Editor/Armature/datas/CCParticleDisplayData.h"

NS_CC_EXT_BEGIN

CCParticleDisplayData::CCParticleDisplayData()
{
    displayType = CS_DISPLAY_PARTICLE;
}

NS_CC_EXT_END
