#ifndef GAME_LAYER_WEIWANGLISTITEM_H
#define GAME_LAYER_WEIWANGLISTITEM_H

#include "Editor/GUI/UIWidget.h"
#include "game.pb.h"

namespace engine2d {
namespace extension {
class UIImageView;
class UILabel;
} // namespace extension
} // namespace engine2d

// One cell of the renown list's grid: the icon of a renown type in its frame with the
// level under it. A cell holds its own copy of the renown; an empty cell takes no touch.
class WeiwangListItem : public engine2d::extension::UIWidget
{
public:
    static constexpr float kSize = 140.0f;
    static constexpr int kInfoTouchPriority = -229;

    static WeiwangListItem* create();

    WeiwangListItem();
    ~WeiwangListItem() override;

    bool init() override;
    void setData(const game::Renown& renown);
    void onWeiwangClick(engine2d::CCObject* sender);

    const game::Renown& renown() const { return m_renown; }
    engine2d::extension::UIImageView* icon() const { return m_icon; }

private:
    engine2d::extension::UIImageView* m_icon;
    engine2d::extension::UIImageView* m_frame;
    engine2d::extension::UILabel* m_level;
    game::Renown m_renown;
};

#endif
