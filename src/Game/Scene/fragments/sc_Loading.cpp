#include "Game/Scene/fragments/sc_Loading.h"

using namespace engine2d;

sc_Loading* sc_Loading::create()
{
    sc_Loading* layer = new sc_Loading();
    if (!layer->init())
    {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

void sc_Loading::onEnter()
{
    setTouchPriority(kTouchPriority);
    UILayer::onEnter();
}

bool sc_Loading::ccTouchBegan(CCTouch* touch, CCEvent* event)
{
    UILayer::ccTouchBegan(touch, event);
    return true;
}
