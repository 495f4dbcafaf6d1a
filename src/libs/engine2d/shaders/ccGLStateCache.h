#ifndef ENGINE2D_SHADERS_CCGLSTATECACHE_H
#define ENGINE2D_SHADERS_CCGLSTATECACHE_H

#include "platform/CCGLDispatch.h"

NS_CC_BEGIN

// Flags for ccGLEnableVertexAttribs; each names one of the fixed attribute locations.
enum
{
    kCCVertexAttribFlag_None = 0,
    kCCVertexAttribFlag_Position = 1 << 0,
    kCCVertexAttribFlag_Color = 1 << 1,
    kCCVertexAttribFlag_TexCoords = 1 << 2,
    kCCVertexAttribFlag_PosColorTex = kCCVertexAttribFlag_Position | kCCVertexAttribFlag_Color
                                      | kCCVertexAttribFlag_TexCoords,
};

// The server state a node asks for before drawing; nothing is switched by it.
typedef enum
{
    CC_GL_ALL = 0,
} ccGLServerState;

// Texture units the cache remembers a bound texture for.
static const unsigned int kCCMaxActiveTexture = 16;

// Each function issues its GL call only when the requested state differs from the
// state last requested through it.
void ccGLInvalidateStateCache(void);
void ccGLUseProgram(GLuint program);
void ccGLDeleteProgram(GLuint program);
void ccGLBlendFunc(GLenum sfactor, GLenum dfactor);
void ccSetProjectionMatrixDirty(void);
void ccGLEnableVertexAttribs(unsigned int flags);
void ccGLBindTexture2D(GLuint textureId);
void ccGLBindTexture2DN(GLuint textureUnit, GLuint textureId);
void ccGLDeleteTexture(GLuint textureId);
void ccGLDeleteTextureN(GLuint textureUnit, GLuint textureId);
void ccGLBindVAO(GLuint vaoId);
void ccGLEnable(ccGLServerState flags);

NS_CC_END

#endif
