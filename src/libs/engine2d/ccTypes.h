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

// An RGBA colour, one byte per channel.
typedef struct _ccColor4B
{
    GLubyte r;
    GLubyte g;
    GLubyte b;
    GLubyte a;
} ccColor4B;

inline ccColor4B ccc4(const GLubyte r, const GLubyte g, const GLubyte b, const GLubyte a)
{
    ccColor4B c = { r, g, b, a };
    return c;
}

// An RGBA colour with channels from 0.0 to 1.0, as vertex colours are uploaded.
typedef struct _ccColor4F
{
    GLfloat r;
    GLfloat g;
    GLfloat b;
    GLfloat a;
} ccColor4F;

// The GL source and destination blend factors a node draws with.
typedef struct _ccBlendFunc
{
    GLenum src;
    GLenum dst;
} ccBlendFunc;

NS_CC_END

#endif
