#ifndef ENGINE2D_COCOA_CCAFFINETRANSFORM_H
#define ENGINE2D_COCOA_CCAFFINETRANSFORM_H

#include "cocoa/CCGeometry.h"

NS_CC_BEGIN

// Maps (x, y) to (a*x + c*y + tx, b*x + d*y + ty).
struct CCAffineTransform
{
    float a, b, c, d;
    float tx, ty;
};

// Inline: every moved node makes one of these each frame.
inline CCAffineTransform __CCAffineTransformMake(float a, float b, float c, float d, float tx, float ty)
{
    return CCAffineTransform{ a, b, c, d, tx, ty };
}
#define CCAffineTransformMake __CCAffineTransformMake

CCPoint __CCPointApplyAffineTransform(const CCPoint& point, const CCAffineTransform& t);
#define CCPointApplyAffineTransform __CCPointApplyAffineTransform

// Sizes are extents, so the translation does not apply to them.
CCSize __CCSizeApplyAffineTransform(const CCSize& size, const CCAffineTransform& t);
#define CCSizeApplyAffineTransform __CCSizeApplyAffineTransform

CCAffineTransform CCAffineTransformMakeIdentity();
// The axis-aligned bounding box of the rectangle's four transformed corners.
CCRect CCRectApplyAffineTransform(const CCRect& rect, const CCAffineTransform& anAffineTransform);

// Each of these applies its operation before t: the result maps a point through the
// new operation first, then through t.
CCAffineTransform CCAffineTransformTranslate(const CCAffineTransform& t, float tx, float ty);
CCAffineTransform CCAffineTransformRotate(const CCAffineTransform& t, float anAngle);
CCAffineTransform CCAffineTransformScale(const CCAffineTransform& t, float sx, float sy);

// The transform that applies t1 first, then t2.
CCAffineTransform CCAffineTransformConcat(const CCAffineTransform& t1, const CCAffineTransform& t2);
// Exact comparison of all six components.
bool CCAffineTransformEqualToTransform(const CCAffineTransform& t1, const CCAffineTransform& t2);
// A singular transform has no inverse: its components then follow float division by zero.
CCAffineTransform CCAffineTransformInvert(const CCAffineTransform& t);

extern const CCAffineTransform CCAffineTransformIdentity;

NS_CC_END

#endif
