/*
 * Blocks touches by claiming each one, whether or not a widget took it.
 */
#include "Game/Scene/fragments/sc_Loading.h"

#include "Common/CreateNode.h"

using namespace engine2d;

sc_Loading* sc_Loading::create()
{
    return createNode<sc_Loading>();
}

void sc_Loading::onEnter()
{
    // Set first, since the base onEnter registers for touches.
    setTouchPriority(kTouchPriority);
    UILayer::onEnter();
}

bool sc_Loading::ccTouchBegan(CCTouch* touch, CCEvent* event)
{
    UILayer::ccTouchBegan(touch, event);
    return true;
}
