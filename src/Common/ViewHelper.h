#ifndef GAME_COMMON_VIEWHELPER_H
#define GAME_COMMON_VIEWHELPER_H

namespace engine2d {
class CCNode;
namespace extension {
class UILabel;
class UIWidget;
} // namespace extension
} // namespace engine2d

// Keeps nodes where the 640 x 960 layouts put them on screens taller than the design
// height, and draws the dark outline around label texts.
class ViewHelper
{
public:
    // How a node follows the extra height of a taller screen.
    enum ViewAttachType
    {
        // Moves by the whole extra height: keeps its distance from the top edge.
        kAttachTop = 0,
        // Moves by half of it: keeps its distance from the centre.
        kAttachCentre = 1,
    };

    static constexpr float kDesignHeight = 960.0f;

    // The window's height in design points beyond the design height; may be negative.
    static float extraHeight();

    static void attachTo(engine2d::CCNode* node, int type);
    static void attachTo(engine2d::extension::UIWidget* widget, int type);
    // Stretches the widget by the extra height, keeping its top edge where it was.
    static void resetSize(engine2d::extension::UIWidget* widget);
    // Outlines the text of a label drawn by a TTF label; any earlier outline goes.
    static void addTextBorder(engine2d::extension::UILabel* label);
    static void addTextBorder(engine2d::CCNode* node);

private:
    static float offsetFor(int type);
};

#endif
