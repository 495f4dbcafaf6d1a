#ifndef GAME_SCENE_S_ITEMINFO_H
#define GAME_SCENE_S_ITEMINFO_H

namespace engine2d {
namespace extension {
class UIImageView;
class UILabel;
} // namespace extension
} // namespace engine2d

// The item's detail in the market's confirmation panel: its picture on a card, and its
// description on a panel beside it. The picture is what goes into the panel's list.
class S_ItemInfo
{
public:
    S_ItemInfo();

    engine2d::extension::UIImageView* picture;
    engine2d::extension::UIImageView* icon;
    engine2d::extension::UIImageView* panel;
    engine2d::extension::UILabel* text;
};

#endif
