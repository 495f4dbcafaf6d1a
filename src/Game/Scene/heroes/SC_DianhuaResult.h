#ifndef GAME_SCENE_SC_DIANHUARESULT_H
#define GAME_SCENE_SC_DIANHUARESULT_H

#include <string>

#include "Common/LayoutDeclaration.h"
#include "Common/SceneBase.h"

class Hero;
class LayerBase;

namespace engine2d {
class CCSprite;
namespace extension {
class UILabel;
} // namespace extension
} // namespace engine2d

// The refinement's proposal: the hero's values beside the proposed ones with the signed
// changes. Keep asks the server to apply them and, on its answer, moves them into the base
// values and the potential spent; discard pops back to the refinement with nothing changed.
class SC_DianhuaResult : public SceneBase
{
public:
    static const char* const kLayout;

    SC_DianhuaResult();

    static void Register();
    static LayoutDeclaration layoutDeclaration();

    bool init() override;
    void onEnter() override;
    sceneState_t GetSceneState() override;
    void UpdateScene(float dt) override;
    void MapTouchKey() override;

    // The creator gives the changes first, then the hero.
    void setChanges(int life, int attack, int defence, int power);
    void setHero(Hero* hero);
    void onBtnOKClick(engine2d::CCObject* sender);
    void onBtnCancelClick(engine2d::CCObject* sender);
    void onRecvDianhuaApply(void* reply);

    LayerBase* layer() const { return m_layer; }

private:
    engine2d::extension::UILabel* label(const char* name);
    Hero* hero() const;
    void showChange(const char* name, int change);
    bool popOnce();

    LayerBase* m_layer;
    engine2d::CCSprite* m_background;
    // The hero is kept by its unique id: a hero list reply replaces the record's heroes.
    std::string m_heroId;
    int m_life;
    int m_attack;
    int m_defence;
    int m_power;
};

#endif
