#ifndef EXTENSIONS_EDITOR_GUI_UISCROLLINTERFACE_H
#define EXTENSIONS_EDITOR_GUI_UISCROLLINTERFACE_H

#include "ExtensionMacros.h"
#include "cocoa/CCGeometry.h"

NS_CC_EXT_BEGIN

class UIWidget;

// What every scrolling container offers: its own touch steps, and the hand-over of a
// touch that began on one of its descendants once that touch has travelled far enough.
class UIScrollInterface
{
public:
    virtual ~UIScrollInterface() {}

    virtual void handlePressLogic(const CCPoint& touchPoint) = 0;
    virtual void handleMoveLogic(const CCPoint& touchPoint) = 0;
    virtual void handleReleaseLogic(const CCPoint& touchPoint) = 0;
    // handleState: 0 began, 1 moved, 2 ended, as a descendant reports them. A moved touch
    // takes the focus from the descendant once it has travelled beyond the container's
    // cancel offset.
    virtual void interceptTouchEvent(int handleState, UIWidget* sender, const CCPoint& touchPoint);

protected:
    // How far a touch has travelled from its start, measured along the container's scrolling.
    virtual float childTouchTravel(const CCPoint& start, const CCPoint& touchPoint) const = 0;
    virtual float childFocusCancelOffset() const = 0;
};

NS_CC_EXT_END

#endif
