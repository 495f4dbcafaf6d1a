#ifndef TESTS_SUPPORT_TOUCHCOUNTINGLAYER_H
#define TESTS_SUPPORT_TOUCHCOUNTINGLAYER_H

#include "layers_scenes_transitions_nodes/CCLayer.h"

namespace testkit {

// A layer below what a test checks: it claims, one by one, every touch that reaches it at its
// priority and counts them, so a test sees what the layers above let through.
class TouchCountingLayer : public engine2d::CCLayer
{
public:
    static TouchCountingLayer* create(int priority = 0)
    {
        TouchCountingLayer* layer = new TouchCountingLayer();
        layer->init();
        layer->autorelease();
        layer->setTouchMode(engine2d::kCCTouchesOneByOne);
        layer->setTouchPriority(priority);
        layer->setTouchEnabled(true);
        return layer;
    }

    bool ccTouchBegan(engine2d::CCTouch*, engine2d::CCEvent*) override
    {
        ++touches;
        return true;
    }

    int touches = 0;
};

} // namespace testkit

#endif
