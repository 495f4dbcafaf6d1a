#ifndef ENGINE2D_SUPPORT_CCPOINTEXTENSION_H
#define ENGINE2D_SUPPORT_CCPOINTEXTENSION_H

#include "cocoa/CCGeometry.h"

#define ccp(x, y) CCPointMake(x, y)

NS_CC_BEGIN

CCPoint ccpNeg(const CCPoint& v);
CCPoint ccpAdd(const CCPoint& v1, const CCPoint& v2);
CCPoint ccpSub(const CCPoint& v1, const CCPoint& v2);
CCPoint ccpMult(const CCPoint& v, float s);
CCPoint ccpMidpoint(const CCPoint& v1, const CCPoint& v2);
float ccpDot(const CCPoint& v1, const CCPoint& v2);
// Rotated a quarter turn counter-clockwise: (-y, x).
CCPoint ccpPerp(const CCPoint& v);

float ccpLength(const CCPoint& v);
float ccpDistance(const CCPoint& v1, const CCPoint& v2);
// (1, 0) for the zero vector.
CCPoint ccpNormalize(const CCPoint& v);
CCPoint ccpForAngle(float a);
float ccpToAngle(const CCPoint& v);
CCPoint ccpLerp(const CCPoint& a, const CCPoint& b, float alpha);

// The bounds may come in either order.
float clampf(float value, float min_inclusive, float max_inclusive);
CCPoint ccpClamp(const CCPoint& p, const CCPoint& min_inclusive, const CCPoint& max_inclusive);
CCPoint ccpFromSize(const CCSize& s);
bool ccpFuzzyEqual(const CCPoint& a, const CCPoint& b, float variance);
CCPoint ccpCompMult(const CCPoint& a, const CCPoint& b);

// The signed angle from a to b, in (-pi, pi].
float ccpAngleSigned(const CCPoint& a, const CCPoint& b);
// The unsigned angle between a and b, in [0, pi].
float ccpAngle(const CCPoint& a, const CCPoint& b);
CCPoint ccpRotateByAngle(const CCPoint& v, const CCPoint& pivot, float angle);

// Where lines AB and CD cross: S is the parameter along AB, T along CD. False when a
// line is a single point or the lines are parallel and distinct. Lines that coincide
// give true with S and T undivided (both 0).
bool ccpLineIntersect(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D,
                      float* S, float* T);
// True when the segments AB and CD share at least one point.
bool ccpSegmentIntersect(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D);
// The crossing of lines AB and CD; (0, 0) when they do not cross.
CCPoint ccpIntersectPoint(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D);

NS_CC_END

#endif
