#ifndef GAME_GAME_SLAYER_ZHIDIANRESLT_H
#define GAME_GAME_SLAYER_ZHIDIANRESLT_H

#include "Common/LayerBase.h"
#include "Common/LayoutDeclaration.h"

class Hero;

namespace engine2d {
namespace extension {
class CCArmature;
} // namespace extension
} // namespace engine2d

// The result of experience a scripted feature gave one hero: the gain is applied to the
// hero in the player record (levelling up and raising its potential when it reaches the
// next level), and the panel shows the hero with its old and new level, experience,
// values and fates. Autoreleased when made; the OK and close buttons remove it.
class ZhiDianReslt : public LayerBase
{
public:
    static constexpr int kTouchPriority = -129;

    static LayoutDeclaration layoutDeclaration();

    ZhiDianReslt();

    void onEnter() override;

    // Applies the gain to the player's first hero of the design id and shows it; false, with
    // nothing changed, when the player has no such hero.
    bool SetHero(int heroId, int gain);

    void onOk(engine2d::CCObject* sender);

    engine2d::extension::CCArmature* starAnimation() const { return m_starAnimation; }

private:
    void showPicture(Hero* hero);
    void playStarAnimation(int star);
    void showLevels(Hero* hero, int oldLevel, int gain);
    void showValues(Hero* hero, int oldLevel, int gain);
    void showFates(Hero* hero);
    void setLabel(const char* name, const char* text, const char* font, int size);

    engine2d::extension::CCArmature* m_starAnimation;
};

#endif
