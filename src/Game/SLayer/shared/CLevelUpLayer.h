#ifndef GAME_SLAYER_CLEVELUPLAYER_H
#define GAME_SLAYER_CLEVELUPLAYER_H

#include "Common/LayoutDeclaration.h"
#include "Game/SLayer/shared/ShareLayer.h"

// The shared level-up notice (shared layer 106): a title, four lines and two buttons that
// both close it. It is built hidden.
class CLevelUpLayer : public ShareLayer
{
public:
    static LayoutDeclaration layoutDeclaration();

    CLevelUpLayer();

    void InitFrame();
    // True shows the notice and makes it and its buttons touchable; false hides it.
    void HideLayer(bool show);
    void OnTouchClose(engine2d::CCObject* sender);
};

#endif
