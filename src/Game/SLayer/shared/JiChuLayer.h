#ifndef GAME_SLAYER_JICHULAYER_H
#define GAME_SLAYER_JICHULAYER_H

#include "Common/LayoutDeclaration.h"
#include "Editor/GUI/UILayer.h"

class LayerBase;

namespace engine2d {
class CCSprite;
namespace extension {
class UILabel;
} // namespace extension
} // namespace engine2d

// The basic-information panel the player board opens: the player's numbers, the experience
// within the level and, every second, the countdowns to the next and to the last point of
// stamina and of combat, under an animated VIP badge. Owned by the scene it is added to.
class JiChuLayer : public engine2d::extension::UILayer
{
public:
    static LayoutDeclaration layoutDeclaration();

    // Seconds until the count is full (0 when it is), the running timer being the next
    // point; held within int since the numbers come from the server.
    static int FullIn(int count, int timer, int cap);
    // Seconds until the next point: the timer, or while it stands still the smaller of the
    // time to full and one point's time.
    static int NextIn(int timer, int full);

    JiChuLayer();

    void onEnter() override;
    void onExit() override;

    void updataTime(float elapsed);
    void PlayerAction();
    void closeDetailLayer(engine2d::CCObject* sender);

    engine2d::CCSprite* getVipBadge() const { return m_vipBadge; }
    LayerBase* getInfoLayer() const { return m_infoLayer; }

private:
    void showNumber(const char* name, const char* text);
    void showTime(engine2d::extension::UILabel* target, int seconds);
    void showValue(engine2d::extension::UILabel* target, int value);
    void addVipDigits();

    LayerBase* m_infoLayer;
    engine2d::extension::UILabel* m_nextStaminaLabel;
    engine2d::extension::UILabel* m_fullStaminaLabel;
    engine2d::extension::UILabel* m_nextCombatLabel;
    engine2d::extension::UILabel* m_fullCombatLabel;
    engine2d::extension::UILabel* m_staminaValueLabel;
    engine2d::extension::UILabel* m_combatValueLabel;
    engine2d::CCSprite* m_vipBadge;
};

#endif
