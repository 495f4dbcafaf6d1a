#include "Editor/GUI/UIInputManager.h"

#include "Editor/GUI/UIWidget.h"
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

bool UIInputManager::checkTouchEvent(UIWidget* root, const CCPoint& touchPoint)
{
    CCArray* children = root->getChildren();
    for (unsigned int i = children->count(); i > 0; --i)
    {
        if (checkTouchEvent(static_cast<UIWidget*>(children->objectAtIndex(i - 1)), touchPoint))
        {
            return true;
        }
    }
    if (root->isEnabled() && root->isTouchEnabled() && root->hitTest(touchPoint)
        && root->clippingParentAreaContainPoint(touchPoint))
    {
        m_manageredWidget->addObject(root);
        root->onTouchBegan(touchPoint);
        return true;
    }
    return false;
}

bool UIInputManager::onTouchBegan(CCTouch* touch)
{
    touchBeganedPoint = touch->getLocation();
    if (m_pRootWidget != nullptr)
    {
        checkTouchEvent(m_pRootWidget, touchBeganedPoint);
    }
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
