#ifndef GAME_GAME_LAYER_REWARDSHEET_H
#define GAME_GAME_LAYER_REWARDSHEET_H

namespace engine2d {
namespace extension {
class UIWidget;
} // namespace extension
} // namespace engine2d

class Equipment;

// Fills the sheet of a granted skill or equipment item ("ItemDetail.json"): its big picture,
// the card back and border of its star, the attribute it raises and by how much, and its
// description. Both reward panels show a sheet the same way.
class RewardSheet
{
public:
    static void fill(engine2d::extension::UIWidget* root, const Equipment& item, int giftType);

private:
    static void hideExtras(engine2d::extension::UIWidget* root);
    static void showPictures(engine2d::extension::UIWidget* root, const Equipment& item, int giftType);
    static void showValue(engine2d::extension::UIWidget* root, int giftType);
    static void showTexts(engine2d::extension::UIWidget* root, int giftType);
};

#endif
