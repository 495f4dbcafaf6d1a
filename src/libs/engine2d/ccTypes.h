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

// A point in space, as written into vertex buffers.
typedef struct _ccVertex3F
{
    GLfloat x;
    GLfloat y;
    GLfloat z;
} ccVertex3F;

inline ccVertex3F vertex3(const float x, const float y, const float z)
{
    ccVertex3F vertex = { x, y, z };
    return vertex;
}

// The four corners of one tile of a tiled grid.
typedef struct _ccQuad3
{
    ccVertex3F bl;
    ccVertex3F br;
    ccVertex3F tl;
    ccVertex3F tr;
} ccQuad3;

// Texture coordinates: v = 0 is the texture's top row.
typedef struct _ccTex2F
{
    GLfloat u;
    GLfloat v;
} ccTex2F;

inline ccTex2F tex2(const float u, const float v)
{
    ccTex2F texCoord = { u, v };
    return texCoord;
}

// One vertex of a textured, coloured quad: 24 bytes, the layout of the GL vertex buffer.
typedef struct _ccV3F_C4B_T2F
{
    ccVertex3F vertices;
    ccColor4B colors;
    ccTex2F texCoords;
} ccV3F_C4B_T2F;

// A textured, coloured quad: 96 bytes, four corners in the order the index list expects.
typedef struct _ccV3F_C4B_T2F_Quad
{
    ccV3F_C4B_T2F tl;
    ccV3F_C4B_T2F bl;
    ccV3F_C4B_T2F tr;
    ccV3F_C4B_T2F br;
} ccV3F_C4B_T2F_Quad;

// A two-dimensional vertex with a byte colour, laid out exactly as in the draw node's GL buffer.
typedef struct _ccV2F_C4B_T2F
{
    ccVertex2F vertices;
    ccColor4B colors;
    ccTex2F texCoords;
} ccV2F_C4B_T2F;

// A two-dimensional vertex with a float colour.
typedef struct _ccV2F_C4F_T2F
{
    ccVertex2F vertices;
    ccColor4F colors;
    ccTex2F texCoords;
} ccV2F_C4F_T2F;

typedef struct _ccV2F_C4B_T2F_Quad
{
    ccV2F_C4B_T2F bl;
    ccV2F_C4B_T2F br;
    ccV2F_C4B_T2F tl;
    ccV2F_C4B_T2F tr;
} ccV2F_C4B_T2F_Quad;

typedef struct _ccV2F_C4F_T2F_Quad
{
    ccV2F_C4F_T2F bl;
    ccV2F_C4F_T2F br;
    ccV2F_C4F_T2F tl;
    ccV2F_C4F_T2F tr;
} ccV2F_C4F_T2F_Quad;

// A point drawn as a sprite of the given size.
typedef struct _ccPointSprite
{
    ccVertex2F pos;
    ccColor4B color;
    GLfloat size;
} ccPointSprite;

// Unlike the other quads this one runs top row first.
typedef struct _ccQuad2
{
    ccVertex2F tl;
    ccVertex2F tr;
    ccVertex2F bl;
    ccVertex2F br;
} ccQuad2;

typedef struct _ccT2F_Quad
{
    ccTex2F bl;
    ccTex2F br;
    ccTex2F tl;
    ccTex2F tr;
} ccT2F_Quad;

// Where one animation frame sits in its texture, how long it shows and its size.
typedef struct _ccAnimationFrameData
{
    ccT2F_Quad texCoords;
    float delay;
    CCSize size;
} ccAnimationFrameData;

static_assert(sizeof(ccV3F_C4B_T2F) == 24, "vertex records are uploaded byte for byte");
static_assert(sizeof(ccV3F_C4B_T2F_Quad) == 96, "quads are uploaded byte for byte");

// Horizontal placement of text lines inside a label.
typedef enum
{
    kCCTextAlignmentLeft = 0,
    kCCTextAlignmentCenter = 1,
    kCCTextAlignmentRight = 2,
} CCTextAlignment;

// Vertical placement of a text block inside a label.
typedef enum
{
    kCCVerticalTextAlignmentTop = 0,
    kCCVerticalTextAlignmentCenter = 1,
    kCCVerticalTextAlignmentBottom = 2,
} CCVerticalTextAlignment;

NS_CC_END

#endif
