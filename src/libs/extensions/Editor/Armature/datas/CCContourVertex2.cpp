/*
 * Stores the two coordinates of a contour vertex as given.
 */
#include "Editor/Armature/datas/CCContourVertex2.h"

NS_CC_EXT_BEGIN

CCContourVertex2::CCContourVertex2(float xx, float yy)
    : x(xx)
    , y(yy)
{
}

NS_CC_EXT_END
