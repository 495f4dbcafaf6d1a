#ifndef GAME_SCENE_SCWEIWANG_H
#define GAME_SCENE_SCWEIWANG_H

#include <memory>

#include "Common/LayoutDeclaration.h"
#include "Common/SceneBase.h"
#include "Game/Layer/renown/RenownTypes.h"

class LayerBase;
namespace game {
class Renown;
class m_renowns_index;
} // namespace game
namespace engine2d {
namespace extension {
class UIButton;
class UIImageView;
class UILabel;
class UILabelAtlas;
} // namespace extension
} // namespace engine2d

// The renown scene: the six main renown types as icons with their levels, the total bonus
// of every renown, and the player's line-up. An icon opens the detail of its type, the
// button the list of all renowns. The first renown reply is kept for the scene's life.
class SCWeiwang : public SceneBase
{
public:
    static constexpr int kInfoTouchPriority = -137;
    static constexpr int kPanelZOrder = 99;

    static LayoutDeclaration layoutDeclaration();
    static void Register();

    SCWeiwang();
    ~SCWeiwang() override;

    bool init() override;
    sceneState_t GetSceneState() override;
    void UpdateScene(float dt) override;
    void MapTouchKey() override;
    void onEnter() override;

    void onRecvRenown(void* msg);
    void onBtnAllClick(engine2d::CCObject* sender);
    void onBtnWeiwang1Click(engine2d::CCObject* sender);
    void onBtnWeiwang2Click(engine2d::CCObject* sender);
    void onBtnWeiwang3Click(engine2d::CCObject* sender);
    void onBtnWeiwang4Click(engine2d::CCObject* sender);
    void onBtnWeiwang5Click(engine2d::CCObject* sender);
    void onBtnWeiwang6Click(engine2d::CCObject* sender);
    const game::Renown* getRenownByType(int type) const;

    engine2d::extension::UIImageView* icon(int position) const { return m_icons[position - 1]; }
    engine2d::extension::UILabel* level(int position) const { return m_levels[position - 1]; }
    engine2d::extension::UILabelAtlas* total() const { return txt_zhan; }
    LayerBase* layer() const { return m_layer; }

private:
    void bindIcons();
    void addLineUp();
    void openInfo(int position);

    LayerBase* m_layer;
    engine2d::extension::UIImageView* m_icons[RenownTypes::kMainCount];
    engine2d::extension::UILabel* m_levels[RenownTypes::kMainCount];
    engine2d::extension::UILabelAtlas* txt_zhan;
    engine2d::extension::UIButton* btn_all;
    std::unique_ptr<game::m_renowns_index> m_renowns;
};

#endif
