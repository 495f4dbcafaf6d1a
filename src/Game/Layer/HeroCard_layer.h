#ifndef GAME_LAYER_HEROCARD_LAYER_H
#define GAME_LAYER_HEROCARD_LAYER_H

#include "Common/LayoutDeclaration.h"
#include "Editor/GUI/UILayer.h"

class Hero;

namespace engine2d {
class CCClippingNode;
class CCSprite;
namespace extension {
class UIImageView;
class UILabel;
class UILoadingBar;
} // namespace extension
} // namespace engine2d

// One hero drawn as a card: the frame and back of its star, its portrait clipped to the
// card and placed by the hero-position table, its country, name, level, values,
// experience and bonds. The card does not own its hero: the caller keeps the hero alive
// while the card may redraw it. Made with createNode.
class HeroCard_layer : public engine2d::extension::UILayer
{
public:
    static constexpr int kFateLabels = 6;

    static LayoutDeclaration layoutDeclaration();

    HeroCard_layer();

    bool init() override;

    void setHero(const Hero* hero);
    // 1 after a redraw; 0 when the hero is the one last drawn, and nothing changes.
    int UpdateContent();

    engine2d::CCSprite* getPortrait() const { return m_portrait; }
    engine2d::CCClippingNode* getClipper() const { return m_clipper; }

private:
    void bindWidgets();
    void makeClippedPortrait();
    void showFrame(int star);
    void showPortrait(const Hero& hero);
    void showCountry(int country);
    void showValues(const Hero& hero);
    void showFates(const Hero& hero);

    engine2d::extension::UIImageView* m_background;
    engine2d::extension::UIImageView* m_border;
    engine2d::extension::UIImageView* m_country;
    engine2d::extension::UIImageView* m_heroImage;
    engine2d::extension::UILabel* m_exp;
    engine2d::extension::UILabel* m_life;
    engine2d::extension::UILabel* m_power;
    engine2d::extension::UILabel* m_attack;
    engine2d::extension::UILabel* m_defence;
    engine2d::extension::UILabel* m_level;
    engine2d::extension::UILabel* m_name;
    engine2d::extension::UILoadingBar* m_expBar;
    engine2d::extension::UILabel* m_fates[kFateLabels];
    engine2d::CCClippingNode* m_clipper;
    engine2d::CCSprite* m_portrait;
    const Hero* m_hero;
    const Hero* m_shownHero;
};

#endif
