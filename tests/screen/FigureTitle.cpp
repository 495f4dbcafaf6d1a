/*
 * Finds the figure's shown widget by name, then walks the layer's whole widget tree for a label
 * with the title's exact text, comparing screen rectangles, so the two need not share a parent.
 */
#include "FigureTitle.h"

#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UILayer.h"
#include "Editor/GUI/UIRootWidget.h"
#include "Editor/GUI/UIWidget.h"
#include "ShownWidget.h"
#include "cocoa/CCArray.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace screentest {

namespace {

// A title further from its figure than this reads as belonging to something else.
constexpr float kMostGap = 40.0f;

bool besideOnTheLeft(const CCRect& title, const CCRect& figure)
{
    // The figure's middle height must fall strictly inside the title's span, so labels of
    // different heights still match.
    const bool sameRow = title.getMinY() < figure.getMidY() && figure.getMidY() < title.getMaxY();
    const float gap = figure.getMinX() - title.getMaxX();
    // With the figure starting at x 200, a title ending at 170 leaves 30 and passes; one ending at
    // 150 leaves 50 and fails. Overlap of up to one unit is tolerated.
    return sameRow && gap >= -1.0f && gap <= kMostGap;
}

bool hasTitleBeside(UIWidget* node, const std::string& title, const CCRect& figure)
{
    UILabel* label = dynamic_cast<UILabel*>(node);
    if (label && title == label->getStringValue() && widgetShown(node) && besideOnTheLeft(screenRect(node), figure))
    {
        return true;
    }
    CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
    {
        if (hasTitleBeside(static_cast<UIWidget*>(children->objectAtIndex(i)), title, figure))
        {
            return true;
        }
    }
    return false;
}

} // namespace

std::string figureTitleFault(UILayer* layer, const std::string& figure, const std::string& title)
{
    // A null layer gives the same answer as a figure that isn't shown.
    UIWidget* shown = layer ? findShownWidget(layer, figure) : nullptr;
    if (shown == nullptr)
    {
        return "no shown figure " + figure;
    }
    if (!hasTitleBeside(layer->getRootWidget(), title, screenRect(shown)))
    {
        return "no \"" + title + "\" beside " + figure + " (" + static_cast<UILabel*>(shown)->getStringValue() + ")";
    }
    return "";
}

} // namespace screentest
