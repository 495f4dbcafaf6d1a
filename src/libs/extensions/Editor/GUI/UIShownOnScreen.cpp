/*
 * Both checks climb parent links and stop at the first hidden one.
 */
#include "Editor/GUI/UIShownOnScreen.h"

#include "Editor/GUI/UIWidget.h"
#include "base_nodes/CCNode.h"

NS_CC_EXT_BEGIN

bool nodeShownWithAncestors(CCNode* node)
{
    for (; node != nullptr; node = node->getParent())
    {
        if (!node->isVisible())
        {
            return false;
        }
    }
    return true;
}

bool widgetShownWithAncestors(UIWidget* widget)
{
    for (UIWidget* up = widget; up != nullptr; up = up->getParent())
    {
        if (!up->isVisible())
        {
            return false;
        }
    }
    // Widgets and nodes have separate parent chains, so both must be visible; a widget without a
    // renderer counts as not shown.
    return widget->getRenderer() != nullptr && nodeShownWithAncestors(widget->getRenderer());
}

NS_CC_EXT_END
