/*
 * Builds an empty layer in two steps: create hands it out autoreleased only once init has
 * succeeded, and otherwise deletes it and returns null.
 */
#include "Game/Scene/WJStepStandIn.h"

#include "platform/CCCommon.h"

using namespace engine2d;

WJStepStandIn* WJStepStandIn::create(int layerType)
{
    WJStepStandIn* layer = new WJStepStandIn(layerType);
    if (!layer->init())
    {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

WJStepStandIn::WJStepStandIn(int layerType) : m_layerType(layerType) {}

bool WJStepStandIn::init()
{
    if (!UILayer::init())
    {
        return false;
    }
    CCLog("siege step layer %d stands in", m_layerType);
    return true;
}
