#ifndef GAME_LAYER_WEIWANGINFOLAYER_H
#define GAME_LAYER_WEIWANGINFOLAYER_H

#include "Common/LayoutDeclaration.h"
#include "Editor/GUI/UILayer.h"

namespace game {
class Renown;
class m_renowns_index;
} // namespace game
namespace engine2d {
namespace extension {
class UIButton;
class UIImageView;
class UILabel;
} // namespace extension
} // namespace engine2d

// The modal detail of one renown type: its name, icon, level and bonus, the bonus of the
// next level and what it needs, and its category. The renown is read while setData runs.
class WeiwangInfoLayer : public engine2d::extension::UILayer
{
public:
    static constexpr int kTouchPriority = -139;
    static constexpr int kZOrder = 99;

    static LayoutDeclaration layoutDeclaration();
    static WeiwangInfoLayer* create();
    // The detail of the main type at an icon position (1 to 6) over the running scene: the
    // list's renown of that type, or the table's record as one the player does not have.
    static void showMainType(const game::m_renowns_index* renowns, int position, int touchPriority);

    WeiwangInfoLayer();
    ~WeiwangInfoLayer() override;

    bool init() override;
    bool ccTouchBegan(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;

    // owned: false for a type the player does not have yet, shown with the table's record.
    void setData(const game::Renown& renown, bool owned);
    void show();
    void onBtnCloseClick(engine2d::CCObject* sender);

    bool owned() const { return m_owned; }

private:
    void bindWidgets();
    void showValues(const game::Renown& renown, const char* suffix);
    void showLastLevel(int type);
    void showCondition(const game::Renown& renown);

    engine2d::extension::UILabel* txt_name;
    engine2d::extension::UIImageView* img_weiwang;
    engine2d::extension::UILabel* txt_level;
    engine2d::extension::UILabel* txt_add;
    engine2d::extension::UILabel* txt_confition;
    engine2d::extension::UILabel* txt_level_up;
    engine2d::extension::UIButton* btn_close;
    engine2d::extension::UILabel* txt_4;
    engine2d::extension::UILabel* txt_2;
    engine2d::extension::UILabel* txt_3;
    engine2d::extension::UIImageView* img_add_leveup;
    engine2d::extension::UILabel* txt_time;
    engine2d::extension::UILabel* text_Role;
    const game::Renown* m_renown;
    bool m_owned;
};

#endif
