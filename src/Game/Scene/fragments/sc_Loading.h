#ifndef GAME_SCENE_SC_LOADING_H
#define GAME_SCENE_SC_LOADING_H

#include "Editor/GUI/UILayer.h"

// The full-screen touch blocker under the fragment fight's outcome panels: it claims every
// touch that reaches it, so nothing below answers while a panel is up.
class sc_Loading : public engine2d::extension::UILayer
{
public:
    static constexpr int kTouchPriority = -130;

    static sc_Loading* create();

    void onEnter() override;
    bool ccTouchBegan(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;
};

#endif
