#ifndef GAME_LAYER_PART_SKILL_ITEM_LAYER_H
#define GAME_LAYER_PART_SKILL_ITEM_LAYER_H

#include <memory>

#include "Common/LayerBase.h"
#include "Common/LayoutDeclaration.h"

class CTouchSkill;
class Skill;
class pskill_vitem;

namespace engine2d {
namespace extension {
class Layout;
class UIButton;
class UIImageView;
class UILabel;
} // namespace extension
} // namespace engine2d

// One row of the passive-skill fragment list of the training scene: the skill's icon in the
// frame of its star, its name, the fragments it needs and how many different ones are held,
// and an action button whose release goes to the owner with the button (tagged with the
// row's tag) as sender. Once every fragment is held the button shows the assemble picture.
//
// The row lies in the page's layout as a renderer, not as a child node, and keeps one
// reference to itself from construction: the owner's list holds that reference and
// releases it.
class part_skill_item_layer : public LayerBase
{
public:
    static constexpr int kTouchPriority = -130;

    static LayoutDeclaration layoutDeclaration();

    part_skill_item_layer(engine2d::extension::Layout* page, engine2d::CCObject* owner,
                          engine2d::SEL_CallFuncO onAction, float x, float y, int tag);
    ~part_skill_item_layer() override;

    // Shows the group; the icon of an earlier group goes first.
    void update_with_item(const pskill_vitem& group);

    engine2d::extension::UIButton* actionButton() const { return m_action; }
    engine2d::extension::UIImageView* skillFrame() const { return m_frame; }
    CTouchSkill* skillIcon() const { return m_icon; }

private:
    void showIcon(int skillId);
    void showFrame(int skillId);
    void showTexts(const pskill_vitem& group);

    engine2d::extension::Layout* m_panel;
    engine2d::extension::UIButton* m_action;
    engine2d::extension::UIImageView* m_frame;
    engine2d::extension::UILabel* m_name;
    engine2d::extension::UILabel* m_need;
    engine2d::extension::UILabel* m_own;
    CTouchSkill* m_icon;
    std::unique_ptr<Skill> m_skill;
};

#endif
