#ifndef GAME_SCENE_SC_JUEXING_H
#define GAME_SCENE_SC_JUEXING_H

#include "Common/LayoutDeclaration.h"
#include "Common/SceneBase.h"

class Ghost;
class Hero;
class LayerBase;

namespace engine2d {
class CCSprite;
namespace extension {
class UILabel;
class UIWidget;
} // namespace extension
} // namespace engine2d

// Awakening: raises an owned hero's stage by spending souls of that hero; each stage grants
// potential. Only ever pushed, by the soul row of the hero scene, which sets the hero and
// then the soul stack; cancel pops back to the hero scene's soul tab.
class SC_Juexing : public SceneBase
{
public:
    static const char* const kLayout;

    SC_Juexing();

    static LayoutDeclaration layoutDeclaration();

    bool init() override;
    void onEnter() override;
    sceneState_t GetSceneState() override;
    void UpdateScene(float dt) override;
    void MapTouchKey() override;

    void setHero(Hero* hero);
    void setGhost(Ghost* ghost);
    void setJuexingBtnState();
    void onBtnOKClick(engine2d::CCObject* sender);
    void onBtnCancelClick(engine2d::CCObject* sender);
    void onRecvJuexing(void* reply);

    Hero* hero() const { return m_hero; }
    Ghost* ghost() const { return m_ghost; }
    LayerBase* layer() const { return m_layer; }

private:
    engine2d::extension::UILabel* label(const char* name);
    // The souls the next awakening of the scene's hero costs; false at the last stage or for
    // a star outside the table.
    bool nextCost(int& souls) const;
    void showSouls(int count);
    void showFormatted(const char* name, const char* key, int value);

    LayerBase* m_layer;
    engine2d::CCSprite* m_background;
    Hero* m_hero;
    Ghost* m_ghost;
};

#endif
