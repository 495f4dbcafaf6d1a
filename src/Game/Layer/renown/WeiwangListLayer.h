#ifndef GAME_LAYER_WEIWANGLISTLAYER_H
#define GAME_LAYER_WEIWANGLISTLAYER_H

#include "Common/LayoutDeclaration.h"
#include "Editor/GUI/UILayer.h"
#include "Game/Layer/renown/RenownTypes.h"

namespace game {
class Renown;
class m_renowns_index;
} // namespace game
namespace engine2d {
namespace extension {
class UIButton;
class UIImageView;
class UILabel;
class UIScrollView;
} // namespace extension
} // namespace engine2d

// The modal list of every renown: the six main types as icons with their levels, the
// other eighteen in a grid of cells. It shows the list it was given; its caller keeps the
// list alive while the layer is up.
class WeiwangListLayer : public engine2d::extension::UILayer
{
public:
    static constexpr int kTouchPriority = -129;
    static constexpr int kZOrder = 99;
    static constexpr int kFirstGridType = 7;
    static constexpr int kLastGridType = 24;

    static LayoutDeclaration layoutDeclaration();
    static WeiwangListLayer* create();
    // The renown page of another player's heroes opens these panels from now on.
    static void installRenownPanels();

    WeiwangListLayer();
    ~WeiwangListLayer() override;

    bool init() override;
    bool ccTouchBegan(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;

    void setData(const game::m_renowns_index* renowns);
    void show();
    const game::Renown* getRenownByType(int type) const;

    void onBtnCloseClick(engine2d::CCObject* sender);
    void onBtnWeiwang1Click(engine2d::CCObject* sender);
    void onBtnWeiwang2Click(engine2d::CCObject* sender);
    void onBtnWeiwang3Click(engine2d::CCObject* sender);
    void onBtnWeiwang4Click(engine2d::CCObject* sender);
    void onBtnWeiwang5Click(engine2d::CCObject* sender);
    void onBtnWeiwang6Click(engine2d::CCObject* sender);

    engine2d::extension::UIImageView* icon(int position) const { return img_weiwang[position - 1]; }
    engine2d::extension::UILabel* level(int position) const { return txt_level[position - 1]; }
    engine2d::extension::UIScrollView* grid() const { return lst_weiwang; }

private:
    void bindIcons();
    void fillGrid();
    void openInfo(int position);

    engine2d::extension::UIButton* btn_close;
    engine2d::extension::UIImageView* img_weiwang[RenownTypes::kMainCount];
    engine2d::extension::UILabel* txt_level[RenownTypes::kMainCount];
    engine2d::extension::UIScrollView* lst_weiwang;
    const game::m_renowns_index* m_renowns;
};

#endif
