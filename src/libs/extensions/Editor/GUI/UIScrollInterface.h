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
    // handleState: 0 began, 1 moved, 2 ended, as a descendant reports them.
    virtual void interceptTouchEvent(int handleState, UIWidget* sender, const CCPoint& touchPoint) = 0;
};

NS_CC_EXT_END

#endif
