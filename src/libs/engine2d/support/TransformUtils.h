#ifndef ENGINE2D_SUPPORT_TRANSFORMUTILS_H
#define ENGINE2D_SUPPORT_TRANSFORMUTILS_H

#include "cocoa/CCAffineTransform.h"

NS_CC_BEGIN

// Writes t as the 16 floats of a column-major 4x4 matrix, as GL reads it.
void CGAffineToGL(const CCAffineTransform* t, float* m);

NS_CC_END

#endif
