#ifndef TESTS_GAME_GAME_SLAYER_TOUCHCOUNTER_H
#define TESTS_GAME_GAME_SLAYER_TOUCHCOUNTER_H

#include "layers_scenes_transitions_nodes/CCLayer.h"

namespace slayerkit {

// A layer at the default touch priority that claims every touch it is offered, standing
// for the screen below a dialog.
class TouchCounter : public engine2d::CCLayer
{
public:
    static TouchCounter* create()
    {
        TouchCounter* counter = new TouchCounter();
        counter->init();
        counter->autorelease();
        counter->setTouchMode(engine2d::kCCTouchesOneByOne);
        counter->setTouchEnabled(true);
        return counter;
    }

    bool ccTouchBegan(engine2d::CCTouch*, engine2d::CCEvent*) override
    {
        ++began;
        return true;
    }

    int began = 0;
};

} // namespace slayerkit

#endif
