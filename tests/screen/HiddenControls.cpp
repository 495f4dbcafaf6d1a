/*
 * Walks a scene's node tree depth first and, at each running layer that takes touches, walks its
 * widget tree as well. Hidden widgets are tested by asking the layer's input manager which widget
 * it picks at a few points, so one that another widget covers there is not reported. Both walks
 * append to one list, children before their parent.
 */
#include "HiddenControls.h"

#include <sstream>

#include "Editor/GUI/UIInputManager.h"
#include "Editor/GUI/UILayer.h"
#include "Editor/GUI/UIRootWidget.h"
#include "Editor/GUI/UIWidget.h"
#include "ShownWidget.h"
#include "base_nodes/CCNode.h"
#include "cocoa/CCArray.h"

using namespace engine2d;
using engine2d::extension::UIInputManager;
using engine2d::extension::UILayer;
using engine2d::extension::UIWidget;

namespace screentest {

namespace {

// Where a finger may land on a widget, as shares of its width and height.
const float kProbeShares[][2] = {{0.5f, 0.5f}, {0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}};

void checkWidget(UILayer* layer, UIWidget* widget, std::vector<std::string>& found)
{
    CCArray* children = widget->getChildren();
    for (unsigned int i = 0; children != nullptr && i < children->count(); ++i)
    {
        checkWidget(layer, static_cast<UIWidget*>(children->objectAtIndex(i)), found);
    }
    // Ends the check for this widget alone: its children were already visited above.
    if (!widget->isEnabled() || !widget->isTouchEnabled() || nodeShown(widget->getRenderer()))
    {
        return;
    }
    const CCRect rect = screenRect(widget);
    for (const float* share : kProbeShares)
    {
        // For a rect at (100, 50) sized 80 by 40, shares {0.25, 0.75} give (120, 80).
        const CCPoint point(rect.origin.x + share[0] * rect.size.width, rect.origin.y + share[1] * rect.size.height);
        if (layer->getInputManager()->widgetAt(point) == widget)
        {
            std::ostringstream line;
            line << "\"" << widget->getName() << "\" at (" << point.x << ", " << point.y << ")";
            found.push_back(line.str());
            // One hit is enough, so a widget is listed once per visit, with the first point that
            // reached it.
            return;
        }
    }
}

void checkNode(CCNode* node, std::vector<std::string>& found)
{
    CCArray* children = node->getChildren();
    for (unsigned int i = 0; children != nullptr && i < children->count(); ++i)
    {
        checkNode(static_cast<CCNode*>(children->objectAtIndex(i)), found);
    }
    UILayer* layer = dynamic_cast<UILayer*>(node);
    // The layer's own visibility is not tested, since a hidden layer still taking touches is a
    // case to catch.
    if (layer != nullptr && layer->getRootWidget() != nullptr && layer->isRunning() && layer->isTouchEnabled())
    {
        checkWidget(layer, layer->getRootWidget(), found);
    }
}

} // namespace

std::vector<std::string> hiddenControlsTakingTaps(CCNode* scene)
{
    std::vector<std::string> found;
    if (scene != nullptr)
    {
        checkNode(scene, found);
    }
    return found;
}

} // namespace screentest
