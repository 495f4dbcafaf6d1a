#ifndef ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONTAGS_H
#define ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONTAGS_H

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

// The cover layer a fading transition adds over both scenes, found again by this tag.
const int kSceneFadeTag = static_cast<int>(0xFADEFADE);
// Covers are drawn after the two scenes the transition visits itself.
const int kTransitionCoverZOrder = 2;

NS_CC_END

#endif
