#ifndef GAME_FIGHT_FIGHTITEM_H
#define GAME_FIGHT_FIGHTITEM_H

#include <deque>
#include <string>
#include <vector>

#include "Common/LayoutDeclaration.h"
#include "Editor/GUI/UIWidget.h"

namespace game {
class BattleSoldier;
}

namespace engine2d {
namespace extension {
class UIImageView;
class UILabel;
}
}

// A hero tile of the fight playback: portrait, name, hit points, the death stamp and the
// floating damage numbers. The own and the enemy tile differ in their layout file and in a
// few looks; everything else is here.
class FightItem : public engine2d::extension::UIWidget
{
public:
    static constexpr float kNumberX = 110.0f;
    static constexpr float kNumberRise = 30.0f;
    static constexpr float kNumberRiseTime = 0.5f;
    static constexpr float kNumberScaleTime = 0.1f;
    static constexpr float kNumberHold = 0.5f;
    static constexpr int kGlyphWidth = 24;
    static constexpr int kGlyphHeight = 39;

    // The widgets every tile layout holds.
    static LayoutDeclaration tileDeclaration(const char* owner, const char* layout);

    FightItem();

    bool init() override;

    engine2d::extension::UIWidget* getHeadImg();
    void setHeroData(const game::BattleSoldier* soldier);
    void setHeroDead();
    void addDamageData(int blood, int damage);
    void runDamageAnimation(float delay, int unused, int damage);
    void onDamage(engine2d::CCObject* number);
    void onDamageOver(engine2d::CCObject* number);

    virtual int getHeroType();
    virtual void setHeroType(int type);
    virtual int getHeroPosition();
    virtual void setHeroPosition(int position);
    virtual int getHeroHp();
    virtual void setHeroHp(int hp);
    virtual int getHeroForce();
    virtual void setHeroForce(int force);
    virtual std::vector<int> getHeroSkill();
    virtual void setHeroSkill(const std::vector<int>& skills);

    bool isDead() const { return m_dead; }
    size_t queuedHits() const { return m_bloods.size(); }
    engine2d::extension::UILabel* getHpLabel() const { return m_hpLabel; }
    engine2d::extension::UIImageView* getDeadStamp() const { return m_deadStamp; }

protected:
    virtual const char* layoutFile() const = 0;
    virtual float numberScale() const = 0;
    virtual std::string hpText(int hp) const;
    virtual void showNameAndPortrait(int cardType);
    void showHeroNameAndPortrait(int cardType);
    // Where a damage number starts, in the space of what holds it: under its portrait's middle
    // by its rise, so that it ends over its own figure whichever side that stands on, and moved
    // sideways just enough that, grown and with its minus mark, it stays inside the window.
    // Without a portrait it keeps the fixed offset from the life label.
    engine2d::CCPoint numberStart(engine2d::extension::UIWidget* holder, engine2d::extension::UIWidget* number,
                                  engine2d::extension::UIWidget* minus) const;

    engine2d::extension::UILabel* m_nameLabel;
    engine2d::extension::UIImageView* m_head;

private:
    engine2d::extension::UILabel* m_hpLabel;
    engine2d::extension::UIImageView* m_deadStamp;
    engine2d::extension::UIImageView* m_flash;
    bool m_dead;
    std::deque<int> m_bloods;
    std::deque<int> m_damages;
    int m_heroType;
    int m_position;
    int m_hp;
    int m_force;
    std::vector<int> m_skills;
};

#endif
