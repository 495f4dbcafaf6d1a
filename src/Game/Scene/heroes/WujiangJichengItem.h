#ifndef GAME_SCENE_WUJIANGJICHENGITEM_H
#define GAME_SCENE_WUJIANGJICHENGITEM_H

#include "Common/LayoutDeclaration.h"
#include "Editor/GUI/UIWidget.h"

class CTouchHeroHead;
class Hero;

namespace engine2d {
namespace extension {
class UIButton;
class UIImageView;
class UILabel;
} // namespace extension
} // namespace engine2d

// One row of the hero scene's inherit tab: a hero's head, name, level and stars, and the
// button that opens the experience transfer for that hero, refused once the hero stands at
// the growth cap of three times the player's level.
class WujiangJichengItem : public engine2d::extension::UIWidget
{
public:
    static const char* const kLayout;

    static LayoutDeclaration layoutDeclaration();
    static WujiangJichengItem* create();

    WujiangJichengItem();
    ~WujiangJichengItem() override;

    bool init() override;
    virtual void onBtnJichengClick(engine2d::CCObject* sender);

    void setHero(Hero* hero);
    void onBtnHeadClick(engine2d::CCObject* sender);

    Hero* hero() const { return m_hero; }
    engine2d::extension::UIButton* actionButton() const { return m_jicheng; }

private:
    engine2d::extension::UIButton* m_head;
    engine2d::extension::UIImageView* m_headImage;
    engine2d::extension::UILabel* m_name;
    engine2d::extension::UILabel* m_level;
    engine2d::extension::UIImageView* m_star;
    engine2d::extension::UIButton* m_jicheng;
    engine2d::extension::UILabel* m_starLabel;
    CTouchHeroHead* m_headIcon;
    Hero* m_hero;
};

#endif
