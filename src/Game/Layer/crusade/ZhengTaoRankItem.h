#ifndef GAME_GAME_LAYER_ZHENGTAORANKITEM_H
#define GAME_GAME_LAYER_ZHENGTAORANKITEM_H

#include <string>

#include "Editor/GUI/UIWidget.h"

namespace game {
class CrusadeUser;
}
namespace engine2d {
namespace extension {
class UIButton;
}
}

// One player of the crusade ranking panel: place (or the last-hit mark), name, level and
// damage, and a button that asks for that player's team.
class ZhengTaoRankItem : public engine2d::extension::UIWidget
{
public:
    static ZhengTaoRankItem* create();

    bool init() override;
    void setData(const game::CrusadeUser& user, int rank, bool lastHit);
    void onBtnTeamClick(engine2d::CCObject* sender);

    const std::string& userId() const { return m_userId; }
    engine2d::extension::UIButton* teamButton() const { return m_team; }

private:
    engine2d::extension::UIWidget* m_root = nullptr;
    engine2d::extension::UIButton* m_team = nullptr;
    std::string m_userId;
    std::string m_userName;
};

#endif
