#ifndef GAME_GAME_SCENE_WJOVERLAYER_H
#define GAME_GAME_SCENE_WJOVERLAYER_H

#include "Common/CreateNode.h"
#include "Editor/GUI/UILayer.h"

namespace engine2d {
namespace extension {
class UIButton;
class UILabel;
} // namespace extension
} // namespace engine2d

// The end of a siege after a lost fight, over the result panel: the levels won and the stars
// gathered. Closing it clears the siege and shows the start page.
class WJOverLayer : public engine2d::extension::UILayer
{
public:
    static constexpr int kTouchPriority = -180;

    static WJOverLayer* create();

    bool init() override;
    bool ccTouchBegan(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;

    void onBtnCloseClick(engine2d::CCObject* sender);
    void onBtnOKClick(engine2d::CCObject* sender);

    engine2d::extension::UILabel* levelsLabel() const { return m_txt1; }
    engine2d::extension::UILabel* starsLabel() const { return m_txtGou; }

private:
    friend WJOverLayer* createNode<WJOverLayer>();

    WJOverLayer();

    void bindWidgets(engine2d::extension::UIWidget* root);
    void endSiege();

    engine2d::extension::UILabel* m_txt1;
    engine2d::extension::UILabel* m_txtGou;
    engine2d::extension::UILabel* m_txtTip;
    engine2d::extension::UIButton* m_btnClose;
    engine2d::extension::UIButton* m_btnOk;
};

#endif
