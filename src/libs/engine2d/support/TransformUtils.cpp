/*
 * Expands a 2D affine transform into a 4x4 matrix that leaves z unchanged, with the translation in
 * elements 12 and 13.
 */
#include "support/TransformUtils.h"

NS_CC_BEGIN

namespace {
const int kMatrixElementCount = 16;
}

void CGAffineToGL(const CCAffineTransform* t, float* m)
{
    for (int i = 0; i < kMatrixElementCount; ++i)
    {
        m[i] = 0.f;
    }
    m[0] = t->a;
    m[1] = t->b;
    m[4] = t->c;
    m[5] = t->d;
    m[10] = 1.f;
    m[12] = t->tx;
    m[13] = t->ty;
    m[15] = 1.f;
}

NS_CC_END
