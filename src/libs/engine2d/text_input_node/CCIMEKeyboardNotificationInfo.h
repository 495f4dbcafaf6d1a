#ifndef ENGINE2D_TEXT_INPUT_NODE_CCIMEKEYBOARDNOTIFICATIONINFO_H
#define ENGINE2D_TEXT_INPUT_NODE_CCIMEKEYBOARDNOTIFICATIONINFO_H

#include "cocoa/CCGeometry.h"

NS_CC_BEGIN

// A keyboard show or hide notice: the keyboard's frame before and after the change, in
// design points, and how long the keyboard animation takes, in seconds.
typedef struct
{
    CCRect begin;
    CCRect end;
    float duration;
} CCIMEKeyboardNotificationInfo;

NS_CC_END

#endif
