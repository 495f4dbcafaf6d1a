#ifndef GAME_GAME_SCENE_WJREWARDRULEITEM_H
#define GAME_GAME_SCENE_WJREWARDRULEITEM_H

#include "Common/CreateNode.h"
#include "Common/LayoutDeclaration.h"
#include "Editor/GUI/UIWidget.h"

namespace engine2d {
namespace extension {
class UILabel;
}
} // namespace engine2d

// One row of the siege reward rules: a place in digits with the yuanbao and coins it earns.
class WJRewardRuleItem : public engine2d::extension::UIWidget
{
public:
    static LayoutDeclaration layoutDeclaration();
    static WJRewardRuleItem* create();

    bool init() override;
    void setUIData(int place, int yuanbao, int coin);

    engine2d::extension::UILabel* yuanbaoLabel() const { return m_txtYuanbao; }
    engine2d::extension::UILabel* coinLabel() const { return m_txtJinbi; }

private:
    friend WJRewardRuleItem* createNode<WJRewardRuleItem>();

    WJRewardRuleItem();

    engine2d::extension::UILabel* m_txtYuanbao;
    engine2d::extension::UILabel* m_txtJinbi;
};

#endif
