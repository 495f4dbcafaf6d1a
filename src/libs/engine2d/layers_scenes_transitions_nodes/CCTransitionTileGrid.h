#ifndef ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONTILEGRID_H
#define ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONTILEGRID_H

#include "cocoa/CCGeometry.h"

NS_CC_BEGIN

// Twelve tiles high and as many across as keep them square on the window.
CCSize transitionTileGrid();

NS_CC_END

#endif
