/*
 * Finds widgets by name in a tree of nodes, tells whether they are shown and gives their place in
 * world space. The searches walk the plain node tree and cross into a widget tree wherever a node
 * is a UILayer with a root widget. A widget that findShownWidget returns has passed widgetShown,
 * so it has the renderer that worldCentre and screenRect use unchecked.
 */
#include "ShownWidget.h"

#include <vector>

#include "Editor/GUI/UILayer.h"
#include "Editor/GUI/UIShownOnScreen.h"
#include "Editor/GUI/UIRootWidget.h"
#include "Editor/GUI/UIWidget.h"
#include "base_nodes/CCNode.h"
#include "cocoa/CCArray.h"

using namespace engine2d;
using engine2d::extension::UILayer;
using engine2d::extension::UIWidget;

namespace screentest {

bool nodeShown(CCNode* node)
{
    return engine2d::extension::nodeShownWithAncestors(node);
}

bool widgetShown(UIWidget* widget)
{
    // The null test must come first, since isRunning is called on the renderer.
    return widget->getRenderer() != nullptr && widget->getRenderer()->isRunning()
        && engine2d::extension::widgetShownWithAncestors(widget);
}

UIWidget* findShownWidget(CCNode* node, const std::string& name)
{
    CCArray* children = node->getChildren();
    if (children != nullptr)
    {
        // Last child first, so among equal names the later child's subtree wins. The cast to int
        // lets an empty array start at -1 and skip the loop.
        for (int index = static_cast<int>(children->count()) - 1; index >= 0; --index)
        {
            UIWidget* found = findShownWidget(static_cast<CCNode*>(children->objectAtIndex(index)), name);
            if (found != nullptr)
            {
                return found;
            }
        }
    }
    UILayer* layer = dynamic_cast<UILayer*>(node);
    if (layer == nullptr || layer->getRootWidget() == nullptr)
    {
        return nullptr;
    }
    UIWidget* widget = layer->getRootWidget()->getChildByName(name.c_str());
    // A hidden match gives null, so the caller's loop goes on to the remaining siblings.
    return widget != nullptr && widgetShown(widget) ? widget : nullptr;
}

CCPoint worldCentre(UIWidget* widget)
{
    const CCSize& size = widget->getSize();
    const CCPoint& anchor = widget->getAnchorPoint();
    // Offset from the anchor to the middle: a 200 x 100 widget anchored at (0, 0) gives (100, 50),
    // one anchored at (0.5, 0.5) gives (0, 0).
    const CCPoint local((0.5f - anchor.x) * size.width, (0.5f - anchor.y) * size.height);
    return widget->getRenderer()->convertToWorldSpace(local);
}

CCRect screenRect(UIWidget* widget)
{
    const CCSize& size = widget->getSize();
    const CCPoint& anchor = widget->getAnchorPoint();
    const CCPoint lowerLeft =
        widget->getRenderer()->convertToWorldSpace(CCPoint(-anchor.x * size.width, -anchor.y * size.height));
    const CCPoint upperRight = widget->getRenderer()->convertToWorldSpace(
        CCPoint((1.0f - anchor.x) * size.width, (1.0f - anchor.y) * size.height));
    return CCRect(lowerLeft.x, lowerLeft.y, upperRight.x - lowerLeft.x, upperRight.y - lowerLeft.y);
}

// Visits hidden widgets too; child nodes' layers come before the node's own.
void forEachLayoutWidget(CCNode* node, const std::function<void(UIWidget*)>& visit)
{
    CCArray* children = node->getChildren();
    for (unsigned int i = 0; children != nullptr && i < children->count(); ++i)
    {
        forEachLayoutWidget(static_cast<CCNode*>(children->objectAtIndex(i)), visit);
    }
    UILayer* layer = dynamic_cast<UILayer*>(node);
    if (layer == nullptr || layer->getRootWidget() == nullptr)
    {
        return;
    }
    std::vector<UIWidget*> widgets{layer->getRootWidget()};
    while (!widgets.empty())
    {
        UIWidget* widget = widgets.back();
        widgets.pop_back();
        visit(widget);
        // Read after the visit, so the widget must outlive it, and children the visit adds are
        // visited as well.
        CCArray* widgetChildren = widget->getChildren();
        for (unsigned int i = 0; widgetChildren != nullptr && i < widgetChildren->count(); ++i)
        {
            widgets.push_back(static_cast<UIWidget*>(widgetChildren->objectAtIndex(i)));
        }
    }
}

} // namespace screentest
