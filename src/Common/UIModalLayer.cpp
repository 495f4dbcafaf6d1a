/*
 * Builds a UI layer at a fixed touch priority that passes each new touch to its own widgets and
 * then claims it.
 */
#include "Common/UIModalLayer.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// Above the screens' own layers, below the guide and the pop-ups.
const int kTouchPriority = -180;

} // namespace

UIModalLayer* UIModalLayer::create()
{
    UIModalLayer* layer = new UIModalLayer();
    if (layer->init())
    {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool UIModalLayer::init()
{
    if (!UILayer::init())
    {
        return false;
    }
    setTouchPriority(kTouchPriority);
    return true;
}

bool UIModalLayer::ccTouchBegan(CCTouch* touch, CCEvent* event)
{
    // The base result is ignored on purpose: widgets still react, but a touch that hits none of
    // them is claimed too.
    UILayer::ccTouchBegan(touch, event);
    return true;
}
