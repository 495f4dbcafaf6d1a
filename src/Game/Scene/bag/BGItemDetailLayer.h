#ifndef GAME_SCENE_BGITEMDETAILLAYER_H
#define GAME_SCENE_BGITEMDETAILLAYER_H

#include "Common/LayoutDeclaration.h"
#include "Editor/GUI/UILayer.h"

class Consumable;
class LayerBase;
class SC_BaoGuo;
namespace engine2d {
namespace extension {
class UIButton;
class UIImageView;
class UILabel;
} // namespace extension
} // namespace engine2d

// The bag's prop detail: name, big picture and description of one prop, with a button that
// uses it. Modal: every touch stops here. Keeps the prop's type, never the prop itself.
class BGItemDetailLayer : public engine2d::extension::UILayer
{
public:
    static constexpr int kPageTouchPriority = -180;
    static constexpr int kTouchPriority = -179;
    static constexpr int kNoProp = -1;

    static LayoutDeclaration layoutDeclaration();
    static BGItemDetailLayer* create();

    BGItemDetailLayer();
    ~BGItemDetailLayer() override;

    bool init() override;
    bool ccTouchBegan(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;

    void setItem(const Consumable* prop);
    // The bag that opened the dialog; it learns the type of a prop used from here.
    void setBagScene(SC_BaoGuo* scene) { m_scene = scene; }

    void onBtnOpenClick(engine2d::CCObject* sender);
    void onBtnCloseClick(engine2d::CCObject* sender);

    int propType() const { return m_propType; }

private:
    void bindWidgets();

    LayerBase* m_page;
    engine2d::extension::UILabel* m_name;
    engine2d::extension::UIImageView* m_picture;
    engine2d::extension::UILabel* m_detail;
    engine2d::extension::UIButton* m_open;
    engine2d::extension::UIButton* m_close;
    engine2d::extension::UIButton* m_closeBelow;
    int m_propType;
    SC_BaoGuo* m_scene;
};

#endif
