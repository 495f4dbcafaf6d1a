#ifndef GAME_SCENE_HEROLISTYUANSHENITEM_H
#define GAME_SCENE_HEROLISTYUANSHENITEM_H

#include <string>

#include "Common/LayoutDeclaration.h"
#include "Editor/GUI/UIWidget.h"

class Ghost;
class Hero;

namespace engine2d {
namespace extension {
class UIButton;
class UIImageView;
class UILabel;
} // namespace extension
} // namespace engine2d

// One row of the hero scene's soul tab: a stack of souls with its hero's framed head, name,
// count and stars, and either the recruit button (no hero of that type held, souls enough),
// the awaken button (the hero held, souls enough for its next stage) or a tip counting the
// souls still missing. The soul last pressed is remembered by its unique id, so a stack the
// record deleted meanwhile (spent by an awakening) reads as none.
class HeroListYuanshenItem : public engine2d::extension::UIWidget
{
public:
    static const char* const kLayout;

    static LayoutDeclaration layoutDeclaration();
    static HeroListYuanshenItem* create();

    HeroListYuanshenItem();
    ~HeroListYuanshenItem() override;

    bool init() override;
    void setGhost(Ghost* ghost);

    // The soul whose awaken or recruit button was pressed last, as the record holds it now;
    // null when none was pressed or the record no longer holds it.
    static Ghost* getSelectedGhost();
    static void setSelectedGhost(const std::string& uniqueId);

    void onBtnHeadClick(engine2d::CCObject* sender);
    void onBtnJuexingClick(engine2d::CCObject* sender);
    void onBtnZhaomuClick(engine2d::CCObject* sender);

    Ghost* ghost() const { return m_ghost; }
    engine2d::extension::UIButton* juexingButton() const { return m_juexing; }
    engine2d::extension::UIButton* zhaomuButton() const { return m_zhaomu; }
    engine2d::extension::UILabel* tipLabel() const { return m_tip; }

private:
    void showButton(engine2d::extension::UIButton* button, bool shown);
    void showMissing(const char* key, int missing);
    void offerRecruit(int grade);
    void offerAwakening(const Hero& hero);

    engine2d::extension::UIButton* m_head;
    engine2d::extension::UIImageView* m_headImage;
    engine2d::extension::UILabel* m_name;
    engine2d::extension::UILabel* m_count;
    engine2d::extension::UIImageView* m_star;
    engine2d::extension::UIButton* m_juexing;
    engine2d::extension::UIButton* m_zhaomu;
    engine2d::extension::UILabel* m_tip;
    engine2d::extension::UILabel* m_starLabel;
    Ghost* m_ghost;

    static std::string m_selected_ghost;
};

#endif
