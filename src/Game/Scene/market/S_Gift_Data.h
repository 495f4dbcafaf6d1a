#ifndef GAME_SCENE_S_GIFT_DATA_H
#define GAME_SCENE_S_GIFT_DATA_H

namespace engine2d {
namespace extension {
class UIButton;
class UIImageView;
class UILabel;
} // namespace extension
} // namespace engine2d

// One row of the market's gift packages tab, built on its background; the list price is
// struck through with a red line drawn on the background.
class S_Gift_Data
{
public:
    S_Gift_Data();

    engine2d::extension::UIImageView* background;
    engine2d::extension::UIImageView* frame;
    engine2d::extension::UIImageView* icon;
    engine2d::extension::UIImageView* tagImage;
    engine2d::extension::UILabel* description;
    engine2d::extension::UILabel* hiddenNote;
    engine2d::extension::UILabel* name;
    engine2d::extension::UILabel* priceCaption;
    engine2d::extension::UIButton* buyButton;
    engine2d::extension::UIImageView* ingots[2];
    engine2d::extension::UILabel* prices[2];
};

#endif
