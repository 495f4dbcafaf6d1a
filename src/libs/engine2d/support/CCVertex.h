#ifndef ENGINE2D_SUPPORT_CCVERTEX_H
#define ENGINE2D_SUPPORT_CCVERTEX_H

#include "ccTypes.h"

NS_CC_BEGIN

// Strokes points[offset .. offset + nuPoints - 1] into a triangle strip of stroke width:
// two vertices per point, written at vertices[2 * i] and vertices[2 * i + 1] for each
// point index i (the buffer holds 2 * (offset + nuPoints) vertices).
void ccVertexLineToPolygon(CCPoint* points, float stroke, ccVertex2F* vertices,
                           unsigned int offset, unsigned int nuPoints);

// Whether lines AB and CD cross; T is the crossing's parameter along AB.
bool ccVertexLineIntersect(float Ax, float Ay, float Bx, float By,
                           float Cx, float Cy, float Dx, float Dy, float* T);

NS_CC_END

#endif
