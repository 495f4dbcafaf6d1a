#ifndef GAME_SCENE_SC_LILIAN_H
#define GAME_SCENE_SC_LILIAN_H

#include "Common/LayoutDeclaration.h"
#include "Common/SceneBase.h"
#include "Editor/GUI/UIPageView.h"

class LayerBase;
namespace engine2d {
namespace extension {
class UIDragPanel;
}
} // namespace engine2d

// The training hub: a strip of section icons over a paged view of section pictures. An
// icon turns to its page; a turned page enlarges its icon. It sends no request.
class SC_LiLian : public SceneBase
{
public:
    static constexpr int kFirstIconTag = 9;
    static constexpr int kPages = 2;
    static constexpr float kHighlightScale = 1.1f;

    static LayoutDeclaration layoutDeclaration();
    static void Register();

    SC_LiLian();

    bool init() override;
    sceneState_t GetSceneState() override;
    void UpdateScene(float dt) override;
    void MapTouchKey() override;
    void onEnter() override;
    void InitFrame();

    void OnTouchUpIcon(engine2d::CCObject* icon);
    void pageViewEvent(engine2d::CCObject* sender, engine2d::extension::PageViewEventType type);

    engine2d::extension::UIPageView* pageView() const { return m_pages; }
    engine2d::extension::UIDragPanel* iconStrip() const { return m_icons; }
    int highlightedTag() const { return m_highlighted; }

private:
    void buildScreen();

    LayerBase* m_layer;
    engine2d::extension::UIDragPanel* m_icons;
    engine2d::extension::UIPageView* m_pages;
    int m_highlighted;
};

#endif
