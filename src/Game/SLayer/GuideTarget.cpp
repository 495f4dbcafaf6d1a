/*
 * Walks a scene graph depth first to find the control that a circle on the screen points at. Menu
 * items and widgets go through the same contest: each candidate's world rectangle is scored
 * against the circle's centre and bounding square, and the best so far is kept. The caller then
 * tests touch points against the winner. The result holds plain pointers without retaining them,
 * so it is meant to be used at once.
 */
#include "Game/SLayer/GuideTarget.h"

#include <algorithm>
#include <cmath>

#include "Editor/GUI/UILayer.h"
#include "Editor/GUI/UIRootWidget.h"
#include "Editor/GUI/UIWidget.h"
#include "base_nodes/CCNode.h"
#include "cocoa/CCArray.h"
#include "menu_nodes/CCMenu.h"
#include "menu_nodes/CCMenuItem.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

CCRect worldRect(CCNode* space, const CCRect& local)
{
    // Two opposite corners are converted and then sorted with min and fabs, so a mirrored node
    // still yields a positive width and height.
    const CCPoint lowerLeft = space->convertToWorldSpace(local.origin);
    const CCPoint upperRight = space->convertToWorldSpace(CCPoint(local.getMaxX(), local.getMaxY()));
    return CCRect(std::min(lowerLeft.x, upperRight.x), std::min(lowerLeft.y, upperRight.y),
                  std::fabs(upperRight.x - lowerLeft.x), std::fabs(upperRight.y - lowerLeft.y));
}

CCRect widgetRect(UIWidget* widget)
{
    // The renderer's space has its origin at the anchor: a 100 by 40 widget anchored at (0.5, 0.5)
    // starts at (-50, -20).
    const CCSize& size = widget->getSize();
    const CCPoint& anchor = widget->getAnchorPoint();
    return worldRect(widget->getRenderer(),
                     CCRect(-anchor.x * size.width, -anchor.y * size.height, size.width, size.height));
}

float overlap(const CCRect& a, const CCRect& b)
{
    const float width = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
    const float height = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
    // Both sides must be positive; two negative ones would otherwise multiply into a false area.
    return width > 0 && height > 0 ? width * height : 0.0f;
}

bool menuTakesTouches(CCNode* parent)
{
    // The cast also yields null for a null parent, so a detached item is refused before its parent
    // is used for conversion.
    CCMenu* menu = dynamic_cast<CCMenu*>(parent);
    return menu != nullptr && menu->isEnabled() && menu->isTouchEnabled();
}

} // namespace

GuideTarget::GuideTarget(const CCPoint& centre, float radius)
    : m_centre(centre)
    , m_hole(centre.x - radius, centre.y - radius, 2 * radius, 2 * radius)
    , m_item(nullptr)
    , m_widget(nullptr)
    , m_underCentre(false)
    , m_score(0.0f)
{
}

GuideTarget GuideTarget::find(CCNode* scene, CCNode* guide, const CCPoint& centre, float radius)
{
    GuideTarget target(centre, radius);
    if (scene != nullptr)
    {
        target.visitNode(scene, guide);
    }
    return target;
}

bool GuideTarget::contains(const CCPoint& point) const
{
    if (m_widget != nullptr)
    {
        // The second test refuses points where a clipping parent, such as a scrolled list, hides
        // the widget.
        return m_widget->hitTest(point) && m_widget->clippingParentAreaContainPoint(point);
    }
    return m_item != nullptr && m_rect.containsPoint(point);
}

void GuideTarget::visitNode(CCNode* node, CCNode* guide)
{
    if (node == guide || !node->isVisible())
    {
        return;
    }
    CCMenuItem* item = dynamic_cast<CCMenuItem*>(node);
    if (item != nullptr && item->isEnabled() && menuTakesTouches(item->getParent()))
    {
        consider(worldRect(item->getParent(), item->rect()), item, nullptr);
    }
    UILayer* layer = dynamic_cast<UILayer*>(node);
    if (layer != nullptr && layer->isTouchEnabled() && layer->getRootWidget() != nullptr)
    {
        // A layer's widgets form a tree of their own, which the walk over node children below does
        // not follow.
        visitWidget(layer->getRootWidget());
    }
    CCArray* children = node->getChildren();
    for (unsigned int i = 0; children != nullptr && i < children->count(); ++i)
    {
        visitNode(static_cast<CCNode*>(children->objectAtIndex(i)), guide);
    }
}

void GuideTarget::visitWidget(UIWidget* widget)
{
    if (!widget->isVisible() || widget->getRenderer() == nullptr)
    {
        return;
    }
    // A disabled or untouchable widget is only passed over as a candidate; its children are still
    // searched, unlike those of a hidden one.
    if (widget->isEnabled() && widget->isTouchEnabled())
    {
        consider(widgetRect(widget), nullptr, widget);
    }
    CCArray* children = widget->getChildren();
    for (unsigned int i = 0; children != nullptr && i < children->count(); ++i)
    {
        visitWidget(static_cast<UIWidget*>(children->objectAtIndex(i)));
    }
}

// Under the middle the smaller control is the more precise one (a button on its panel);
// elsewhere the control the hole shows most of. Later controls are drawn on top and win ties.
void GuideTarget::consider(const CCRect& rect, CCMenuItem* item, UIWidget* widget)
{
    const bool underCentre = rect.containsPoint(m_centre);
    // Area is negated so that a higher score wins in both cases: under the centre, an 80 by 40
    // button (-3200) beats its 400 by 300 panel (-120000).
    const float score = underCentre ? -rect.size.width * rect.size.height : overlap(rect, m_hole);
    if (!underCentre && (m_underCentre || score <= 0.0f))
    {
        return;
    }
    // After the return above, differing flags can only mean that the first control under the
    // centre replaces one merely overlapping, whatever their scores.
    const bool better = underCentre != m_underCentre || (m_item == nullptr && m_widget == nullptr) || score >= m_score;
    if (!better)
    {
        return;
    }
    m_rect = rect;
    m_item = item;
    m_widget = widget;
    m_underCentre = underCentre;
    m_score = score;
}
