#ifndef ENGINE2D_SPRITE_NODES_CCCLIPVOLUME_H
#define ENGINE2D_SPRITE_NODES_CCCLIPVOLUME_H

#include "ccTypes.h"

NS_CC_BEGIN

// True when the quad, drawn with the current projection and model-view matrices, lies
// wholly beyond one side of the clip volume: the GL would clip it all away.
bool ccQuadOutsideClipVolume(const ccV3F_C4B_T2F_Quad& quad);

NS_CC_END

#endif
