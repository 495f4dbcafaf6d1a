#ifndef EXTENSIONS_EDITOR_GUI_UIINPUTMANAGER_H
#define EXTENSIONS_EDITOR_GUI_UIINPUTMANAGER_H

#include "ExtensionMacros.h"
#include "cocoa/CCGeometry.h"

namespace engine2d {
class CCArray;
class CCTouch;
}

NS_CC_EXT_BEGIN

class UIWidget;

// Decides which widget of a tree takes a touch: the deepest, topmost enabled and
// touch-enabled widget under the point, inside every clipping ancestor, with neither itself
// nor any node above it hidden. The widgets that took the touch hear its moves and its end.
class UIInputManager
{
public:
    UIInputManager();
    ~UIInputManager();
    UIInputManager(const UIInputManager&) = delete;
    UIInputManager& operator=(const UIInputManager&) = delete;

    void setRootWidget(UIWidget* root) { m_pRootWidget = root; }
    UIWidget* getRootWidget() const { return m_pRootWidget; }

    // The widget of the tree under the root that a touch at the point would select, or null.
    UIWidget* findTouchTarget(UIWidget* root, const CCPoint& touchPoint) const;
    // The widget a touch beginning at the point would select, or null; selects nothing.
    UIWidget* widgetAt(const CCPoint& touchPoint) const;
    bool checkTouchEvent(UIWidget* root, const CCPoint& touchPoint);

    bool onTouchBegan(CCTouch* touch);
    void onTouchMoved(CCTouch* touch);
    void onTouchEnd(CCTouch* touch);
    void onTouchCancelled(CCTouch* touch);

    CCArray* getSelectedWidgets() const { return m_manageredWidget; }

private:
    bool select(UIWidget* target, const CCPoint& touchPoint);

    CCArray* m_manageredWidget;
    CCPoint touchBeganedPoint;
    CCPoint touchMovedPoint;
    CCPoint touchEndedPoint;
    CCPoint touchCanceledPoint;
    UIWidget* m_pRootWidget;
};

NS_CC_EXT_END

#endif
