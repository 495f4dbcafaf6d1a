#ifndef ENGINE2D_CCTYPES_H
#define ENGINE2D_CCTYPES_H

#include "cocoa/CCGeometry.h"

NS_CC_BEGIN

// A vertex as written into GL buffers.
typedef struct _ccVertex2F
{
    float x;
    float y;
} ccVertex2F;

inline ccVertex2F vertex2(const float x, const float y)
{
    ccVertex2F vertex = { x, y };
    return vertex;
}

NS_CC_END

#endif
