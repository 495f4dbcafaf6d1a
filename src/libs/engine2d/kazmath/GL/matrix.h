#ifndef ENGINE2D_KAZMATH_GL_MATRIX_H
#define ENGINE2D_KAZMATH_GL_MATRIX_H

#include "kazmath/mat4.h"

// The GL-style matrix stacks: one each for model-view, projection and texture, with
// one current stack. The stacks are set up on first use (each holding one identity,
// model-view current) and grow as needed; kmGLFreeAll releases them.

typedef unsigned int kmGLEnum;

#define KM_GL_MODELVIEW 0x1700
#define KM_GL_PROJECTION 0x1701
#define KM_GL_TEXTURE 0x1702

// Selects the current stack; another mode is an assertion failure.
void kmGLMatrixMode(kmGLEnum mode);
// Pushes a copy of the current top.
void kmGLPushMatrix(void);
// Removes the current top. Asserts when the stacks are not set up, and when the top
// is the stack's last matrix.
void kmGLPopMatrix(void);
void kmGLLoadIdentity(void);
void kmGLLoadMatrix(const kmMat4* pIn);
// top = top x pIn.
void kmGLMultMatrix(const kmMat4* pIn);
// These three need the stacks set up already and assert otherwise. The angle is in
// degrees, counter-clockwise about the axis (x, y, z).
void kmGLTranslatef(float x, float y, float z);
void kmGLRotatef(float angle, float x, float y, float z);
void kmGLScalef(float x, float y, float z);
// Copies the top of the named stack; another mode leaves pOut unchanged.
void kmGLGetMatrix(kmGLEnum mode, kmMat4* pOut);
void kmGLFreeAll(void);

#endif
