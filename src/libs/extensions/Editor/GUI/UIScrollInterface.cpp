/*
 * Routes a descendant's reported touch to the container's own press, move and release handlers,
 * holding moves back until their travel exceeds the cancel offset and ignoring unknown states.
 */
#include "Editor/GUI/UIScrollInterface.h"

#include "Editor/GUI/UIWidget.h"

NS_CC_EXT_BEGIN

void UIScrollInterface::interceptTouchEvent(int handleState, UIWidget* sender, const CCPoint& touchPoint)
{
    switch (handleState)
    {
    case 0:
        handlePressLogic(touchPoint);
        break;
    case 1:
        if (childTouchTravel(sender->getTouchStartPos(), touchPoint) > childFocusCancelOffset())
        {
            sender->setFocused(false);
            handleMoveLogic(touchPoint);
        }
        break;
    case 2:
        handleReleaseLogic(touchPoint);
        break;
    default:
        break;
    }
}

NS_CC_EXT_END
