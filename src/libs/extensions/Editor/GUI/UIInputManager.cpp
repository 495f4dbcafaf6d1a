/*
 * Turns a touch position into a widget and relays the rest of the touch to it. A beginning touch
 * goes through widgetAt and findTouchTarget to select, which puts the widget into
 * m_manageredWidget. Moves are sent to the widgets in that array, and an end or a cancel empties
 * it before they are told. The array retains its widgets, while the root is a plain pointer that
 * its owner must keep alive.
 */
#include "Editor/GUI/UIInputManager.h"

#include "Editor/GUI/UIShownOnScreen.h"
#include "Editor/GUI/UIWidget.h"
#include "base_nodes/CCNode.h"
#include "cocoa/CCArray.h"
#include "touch_dispatcher/CCTouch.h"

NS_CC_EXT_BEGIN

UIInputManager::UIInputManager() : m_manageredWidget(CCArray::create()), m_pRootWidget(nullptr)
{
    m_manageredWidget->retain();
}

UIInputManager::~UIInputManager()
{
    m_manageredWidget->removeAllObjects();
    m_manageredWidget->release();
}

UIWidget* UIInputManager::findTouchTarget(UIWidget* root, const CCPoint& touchPoint) const
{
    // What the player cannot see takes no touch, and neither does anything under it: a tab
    // hidden behind another must not answer taps meant for the one shown.
    if (!root->getRenderer()->isVisible())
    {
        return nullptr;
    }
    CCArray* children = root->getChildren();
    // Backwards, so that of overlapping siblings the later one, drawn on top, wins. Three children
    // are read at 2, 1, 0; testing i before subtracting keeps the unsigned index from wrapping
    // when there are none.
    for (unsigned int i = children->count(); i > 0; --i)
    {
        if (UIWidget* target = findTouchTarget(static_cast<UIWidget*>(children->objectAtIndex(i - 1)), touchPoint))
        {
            return target;
        }
    }
    // Tested after the children, so a child wins over its parent. These conditions concern this
    // widget alone: a disabled parent, or a point outside it, does not stop a child from being
    // found.
    if (root->isEnabled() && root->isTouchEnabled() && root->hitTest(touchPoint)
        && root->clippingParentAreaContainPoint(touchPoint))
    {
        return root;
    }
    return nullptr;
}

// Searches the given tree without the check of nodes above it that widgetAt makes, and adds to
// whatever is already selected.
bool UIInputManager::checkTouchEvent(UIWidget* root, const CCPoint& touchPoint)
{
    return select(findTouchTarget(root, touchPoint), touchPoint);
}

bool UIInputManager::select(UIWidget* target, const CCPoint& touchPoint)
{
    if (target == nullptr)
    {
        return false;
    }
    // Added first, so the array holds a reference to the widget while its handler runs.
    m_manageredWidget->addObject(target);
    target->onTouchBegan(touchPoint);
    return true;
}

UIWidget* UIInputManager::widgetAt(const CCPoint& touchPoint) const
{
    // A hidden layer, or one under a hidden node, hides its whole tree.
    if (m_pRootWidget == nullptr || !nodeShownWithAncestors(m_pRootWidget->getRenderer()->getParent()))
    {
        return nullptr;
    }
    return findTouchTarget(m_pRootWidget, touchPoint);
}

bool UIInputManager::onTouchBegan(CCTouch* touch)
{
    touchBeganedPoint = touch->getLocation();
    select(widgetAt(touchBeganedPoint), touchBeganedPoint);
    // Counts the array instead of using select's result, so a widget selected earlier through
    // checkTouchEvent also claims the touch.
    return m_manageredWidget->count() > 0;
}

void UIInputManager::onTouchMoved(CCTouch* touch)
{
    touchMovedPoint = touch->getLocation();
    // A listener may remove widgets; the copy keeps them alive for this pass.
    CCArray* selected = CCArray::createWithCapacity(m_manageredWidget->count());
    selected->addObjectsFromArray(m_manageredWidget);
    for (unsigned int i = 0; i < selected->count(); ++i)
    {
        static_cast<UIWidget*>(selected->objectAtIndex(i))->onTouchMoved(touchMovedPoint);
    }
}

void UIInputManager::onTouchEnd(CCTouch* touch)
{
    touchEndedPoint = touch->getLocation();
    CCArray* selected = CCArray::createWithCapacity(m_manageredWidget->count());
    selected->addObjectsFromArray(m_manageredWidget);
    // Emptied before the handlers run, so they already see no selection; the copy keeps the
    // widgets alive until the loop is done.
    m_manageredWidget->removeAllObjects();
    for (unsigned int i = 0; i < selected->count(); ++i)
    {
        static_cast<UIWidget*>(selected->objectAtIndex(i))->onTouchEnded(touchEndedPoint);
    }
}

void UIInputManager::onTouchCancelled(CCTouch* touch)
{
    touchCanceledPoint = touch->getLocation();
    CCArray* selected = CCArray::createWithCapacity(m_manageredWidget->count());
    selected->addObjectsFromArray(m_manageredWidget);
    m_manageredWidget->removeAllObjects();
    for (unsigned int i = 0; i < selected->count(); ++i)
    {
        static_cast<UIWidget*>(selected->objectAtIndex(i))->onTouchCancelled(touchCanceledPoint);
    }
}

NS_CC_EXT_END
