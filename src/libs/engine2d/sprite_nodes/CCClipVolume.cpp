/*
 * Tests a quad against the clip volume under the matrices current at the call.
 */
#include "sprite_nodes/CCClipVolume.h"

#include "base_nodes/CCDrawCulling.h"

NS_CC_BEGIN

bool ccQuadOutsideClipVolume(const ccV3F_C4B_T2F_Quad& quad)
{
    kmMat4 transform;
    CCDrawCulling::currentTransform(transform);
    return CCDrawCulling::quadOutside(transform, quad);
}

NS_CC_END
