#ifndef GAME_SCENE_SHIJINGWIDGETS_H
#define GAME_SCENE_SHIJINGWIDGETS_H

#include "ccTypes.h"
#include "cocoa/CCGeometry.h"

namespace engine2d {
class CCObject;
namespace extension {
class UIButton;
class UIImageView;
class UILabel;
class UIWidget;
} // namespace extension
} // namespace engine2d

// The pieces the market's shop rows and confirmation panel are made of, each added to its
// parent at a point relative to the parent's centre.
class ShiJingWidgets
{
public:
    // Prices and captions.
    static constexpr int kPriceSize = 25;
    static constexpr int kCaptionSize = 24;
    static constexpr int kBodySize = 20;
    static const engine2d::ccColor3B kBlack;

    static engine2d::extension::UIImageView* image(engine2d::extension::UIWidget* parent, const char* name,
                                                   const engine2d::CCPoint& at);
    static engine2d::extension::UIImageView* nineSlice(engine2d::extension::UIWidget* parent, const char* name,
                                                       const engine2d::CCSize& size, const engine2d::CCPoint& at);
    // A label wrapped in its text area; alignment as the engine's text alignments.
    static engine2d::extension::UILabel* label(engine2d::extension::UIWidget* parent, const engine2d::CCSize& area,
                                               const engine2d::CCPoint& at, int horizontal, int vertical);
    // A label of the body font at the given size, showing the text.
    static void write(engine2d::extension::UILabel* label, const char* text, int size);
    // The row's buy button: "F29" on the tab's plain and pressed pictures.
    static engine2d::extension::UIButton* buyButton(engine2d::extension::UIWidget* parent, const engine2d::CCPoint& at);
    // The caption before the prices: "F28".
    static engine2d::extension::UILabel* priceCaption(engine2d::extension::UIWidget* parent,
                                                      const engine2d::CCPoint& at);
    // A price in the body font.
    static void showPrice(engine2d::extension::UILabel* label, int price);
};

#endif
