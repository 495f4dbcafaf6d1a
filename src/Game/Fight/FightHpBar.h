#ifndef GAME_FIGHT_FIGHTHPBAR_H
#define GAME_FIGHT_FIGHTHPBAR_H

#include "Editor/GUI/UILayer.h"

namespace engine2d {
class CCClippingNode;
class CCSprite;
}

// The force and hit-point bars of the horse duel: two fills that slide out of a clipped
// window, each call moving a fill further from where the last one left it.
class FightHpBar : public engine2d::extension::UILayer
{
public:
    // A fill slides this far between full and empty.
    static constexpr float kTravel = 350.0f;
    static constexpr float kForceTime = 0.5f;
    static constexpr float kStepTime = 0.3f;
    static constexpr float kShakeWait = 0.5f;
    static constexpr float kShakeDistance = 100.0f;
    static constexpr float kShakeOut = 0.2f;
    static constexpr float kShakeBack = 0.1f;

    static FightHpBar* create();

    FightHpBar();

    bool init() override;

    void setForcePercent(float p);
    void setForceNHpPercent(float a, float b);
    void playShake(bool right);

    engine2d::CCSprite* getForceFill() const { return m_force; }
    engine2d::CCSprite* getHpFill() const { return m_hp; }
    engine2d::CCClippingNode* getClipper() const { return m_clipper; }

private:
    engine2d::CCClippingNode* m_clipper;
    engine2d::CCSprite* m_hp;
    engine2d::CCSprite* m_force;
};

#endif
