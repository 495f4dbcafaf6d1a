/*
 * Gives shared layers empty default hooks for resetting, joining and leaving a host, and lets
 * Prepare switch touch off.
 */
#include "Game/SLayer/shared/ShareLayer.h"

ShareLayer::ShareLayer(const char* layoutFile)
    : LayerBase(layoutFile, true)
{
}

void ShareLayer::Reset() {}

void ShareLayer::DOAddLayer(const engine2d::CCNode*) {}

void ShareLayer::DORemoveLayer(const engine2d::CCNode*) {}

void ShareLayer::Prepare()
{
    setTouchEnabled(false);
}
