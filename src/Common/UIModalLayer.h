#ifndef GAME_COMMON_UIMODALLAYER_H
#define GAME_COMMON_UIMODALLAYER_H

#include "Editor/GUI/UILayer.h"

// A UI layer that claims every touch, so nothing below it reacts while it is shown.
class UIModalLayer : public engine2d::extension::UILayer
{
public:
    static UIModalLayer* create();

    bool init() override;
    bool ccTouchBegan(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;
};

#endif
