#ifndef GAME_GAME_SLAYER_GONGGAOLAYER_H
#define GAME_GAME_SLAYER_GONGGAOLAYER_H

#include "Common/LayoutDeclaration.h"
#include "Editor/GUI/UILayer.h"

class LayerBase;

namespace game {
class m_alerts_index;
}

namespace engine2d {
namespace extension {
class UIButton;
class UIScrollView;
} // namespace extension
} // namespace engine2d

// The announcements dialog: asks the account host for the current announcements each time
// it opens and lists them as cards, top down.
class GongGaoLayer : public engine2d::extension::UILayer
{
public:
    static constexpr int kTouchPriority = -130;
    static constexpr int kZOrder = 100;
    static constexpr float kListWidth = 540;
    static constexpr float kCardGap = 10;

    static LayoutDeclaration layoutDeclaration();
    // Made, initialised and autoreleased; null when it cannot be initialised.
    static GongGaoLayer* create();

    GongGaoLayer();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine2d::CCTouch* pTouch, engine2d::CCEvent* pEvent) override;

    // Onto the running scene, centred on a taller screen.
    void show();
    void onRecvAlerts(void* data);
    void setData(const game::m_alerts_index& alerts);
    void onBtnCloseClick(engine2d::CCObject* sender);

    engine2d::extension::UIScrollView* getList() const { return m_list; }
    LayerBase* getPanel() const { return m_panel; }

private:
    LayerBase* m_panel;
    engine2d::extension::UIScrollView* m_list;
    engine2d::extension::UIButton* m_close;
};

#endif
