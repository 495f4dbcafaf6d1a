#ifndef ENGINE2D_CCTYPES_H
#define ENGINE2D_CCTYPES_H

#include <GLES2/gl2.h>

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

// An RGB colour, one byte per channel.
typedef struct _ccColor3B
{
    GLubyte r;
    GLubyte g;
    GLubyte b;
} ccColor3B;

inline ccColor3B ccc3(const GLubyte r, const GLubyte g, const GLubyte b)
{
    ccColor3B c = { r, g, b };
    return c;
}

NS_CC_END

#endif
