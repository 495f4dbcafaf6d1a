/*
 * Sizes a tile grid from the window's proportions.
 */
#include "layers_scenes_transitions_nodes/CCTransitionTileGrid.h"

#include "CCDirector.h"

NS_CC_BEGIN

namespace {
const int kTileRows = 12;
}

CCSize transitionTileGrid()
{
    const CCSize s = CCDirector::sharedDirector()->getWinSize();
    // The fraction is dropped: 1024 by 768 gives 16 columns, and 1136 by 640 gives 21 from 21.3.
    const int columns = static_cast<int>(kTileRows * s.width / s.height);
    return CCSize(static_cast<float>(columns), static_cast<float>(kTileRows));
}

NS_CC_END
