#ifndef GAME_GAME_SCENE_SC_SKILL_H
#define GAME_GAME_SCENE_SC_SKILL_H

#include "Common/SceneBase.h"

class Hero;
class Skill;
class Skill_updata_Layer;

// The skill upgrade screen: one layer over the screen that pushed it, which pops it again.
// The scene manager never builds it; the item detail panel makes it for the skill it shows.
class SC_Skill : public SceneBase
{
public:
    // The constructor autoreleases the scene; the caller pushes it.
    explicit SC_Skill(const Skill* skill);
    ~SC_Skill() override;

    // Hands makeFor to the item detail panel's launcher, which opens the upgrade through it.
    static void registerWithItemPanel();
    // The screen for a skill and the hero holding it (null for none); null without a skill or
    // when the layer cannot be made.
    static SceneBase* makeFor(const Skill* skill, const Hero* hero);

    bool init() override;
    void onEnter() override;
    sceneState_t GetSceneState() override;
    void UpdateScene(float dt) override;
    void MapTouchKey() override;

    // Call before the player can press OK: a skill without its own id then goes up as the
    // hero's innate skill.
    void setHero(const Hero* hero);
    Skill_updata_Layer* getLayer() const { return m_layer; }

private:
    Skill_updata_Layer* m_layer;
};

#endif
