#ifndef GAME_SLAYER_MENULAYER_H
#define GAME_SLAYER_MENULAYER_H

#include "Common/LayoutDeclaration.h"
#include "Editor/GUI/UILayer.h"

class LayerBase;

namespace engine2d {
namespace extension {
class UIButton;
class UILabel;
class UIWidget;
} // namespace extension
} // namespace engine2d

// A titled dialog with a close button over a column of widgets the caller supplies. It
// takes every touch that its widgets leave, so nothing below reacts while it is open. The
// caller constructs it, runs init, autoreleases it, calls initWithItems and adds it to the
// running scene.
class MenuLayer : public engine2d::extension::UILayer
{
public:
    static LayoutDeclaration layoutDeclaration();

    MenuLayer();

    bool init() override;
    // The widgets end with a null pointer.
    void initWithItems(const char* title, ...);
    void onBtnCloseClick(engine2d::CCObject* sender);

    bool ccTouchBegan(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;

private:
    LayerBase* m_layer;
    engine2d::extension::UIButton* m_close;
    engine2d::extension::UILabel* m_title;
};

#endif
