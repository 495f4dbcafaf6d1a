#ifndef GAME_GAME_SCENE_WJRANKITEM_H
#define GAME_GAME_SCENE_WJRANKITEM_H

#include <string>

#include "Common/CreateNode.h"
#include "Common/LayoutDeclaration.h"
#include "Editor/GUI/UIWidget.h"

namespace engine2d {
namespace extension {
class UIButton;
class UILabel;
} // namespace extension
} // namespace engine2d

namespace game {
class SiegeUser;
}

// One row of the siege ladder: a listed player's place in digits, name, level, levels
// reached, days and stars, with a button that asks for that player's heroes.
class WJRankItem : public engine2d::extension::UIWidget
{
public:
    static LayoutDeclaration layoutDeclaration();
    static WJRankItem* create();

    bool init() override;
    void setUserData(const game::SiegeUser* user);
    void onBtnTeamClick(engine2d::CCObject* sender);

    const std::string& userId() const { return m_userId; }
    engine2d::extension::UILabel* nameLabel() const { return m_txtName; }
    engine2d::extension::UILabel* roundLabel() const { return m_txtLevelGuan; }
    engine2d::extension::UILabel* starLabel() const { return m_gouyuNum; }

private:
    friend WJRankItem* createNode<WJRankItem>();

    WJRankItem();

    engine2d::extension::UILabel* m_txtName;
    engine2d::extension::UILabel* m_txtLevelGuan;
    engine2d::extension::UILabel* m_txtDays;
    engine2d::extension::UILabel* m_txtLevel;
    engine2d::extension::UIButton* m_btnView;
    engine2d::extension::UILabel* m_gouyuNum;
    std::string m_userId;
    std::string m_userName;
};

#endif
