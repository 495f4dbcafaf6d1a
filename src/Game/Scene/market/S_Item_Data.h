#ifndef GAME_SCENE_S_ITEM_DATA_H
#define GAME_SCENE_S_ITEM_DATA_H

namespace engine2d {
namespace extension {
class UIButton;
class UIImageView;
class UILabel;
} // namespace extension
} // namespace engine2d

// One row of the market's items tab, built on its background picture; the background is
// what goes into the list, and it keeps the rest.
class S_Item_Data
{
public:
    // The offer mark of a discounted item.
    static constexpr int kOff = 80;

    S_Item_Data();

    // Both prices show for a discounted offer, struck through; otherwise only the list price.
    void SetPrice(int listPrice, int chargedPrice, int off);

    engine2d::extension::UIImageView* background;
    engine2d::extension::UILabel* description;
    engine2d::extension::UIImageView* frame;
    engine2d::extension::UIImageView* icon;
    engine2d::extension::UIButton* buyButton;
    engine2d::extension::UILabel* name;
    engine2d::extension::UILabel* priceCaption;
    engine2d::extension::UIImageView* ingots[2];
    engine2d::extension::UILabel* prices[2];
    engine2d::extension::UIImageView* strike;
    engine2d::extension::UIImageView* badge;
};

#endif
