#ifndef ENGINE2D_COCOA_CCGEOMETRY_H
#define ENGINE2D_COCOA_CCGEOMETRY_H

#include <cfloat>
#include <cmath>

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

class CCSize;

// A position in points; doubles as a 2-D vector.
class CCPoint
{
public:
    float x;
    float y;

    constexpr CCPoint() : x(0), y(0) {}
    constexpr CCPoint(float x, float y) : x(x), y(y) {}
    explicit CCPoint(const CCSize& size);

    // Inline: actions and sprites do this arithmetic for every node every frame.
    CCPoint operator+(const CCPoint& right) const { return CCPoint(x + right.x, y + right.y); }
    CCPoint operator-(const CCPoint& right) const { return CCPoint(x - right.x, y - right.y); }
    CCPoint operator-() const { return CCPoint(-x, -y); }
    CCPoint operator*(float factor) const { return CCPoint(x * factor, y * factor); }
    // A divisor of exactly 0 is an assertion failure.
    CCPoint operator/(float divisor) const;

    void setPoint(float x, float y);
    // Both components within the float epsilon; differences taken in float, as the values
    // are stored, and compared in double. Inline: each transform a node makes asks it.
    bool equals(const CCPoint& target) const
    {
        return std::fabs(static_cast<double>(x - target.x)) < FLT_EPSILON
            && std::fabs(static_cast<double>(y - target.y)) < FLT_EPSILON;
    }
    // Both components of target within [value - variance, value + variance].
    bool fuzzyEquals(const CCPoint& target, float variance) const;

    float getLength() const;
    // The unit vector in this direction; (1, 0) for the zero vector.
    CCPoint normalize() const;
    float dot(const CCPoint& other) const;
    float cross(const CCPoint& other) const;
    CCPoint getPerp() const;
    // Complex multiplication: rotates this by other's angle and scales by its length.
    CCPoint rotate(const CCPoint& other) const;
    float getAngle() const;
    // The signed angle from this vector to other, in (-pi, pi].
    float getAngle(const CCPoint& other) const;
    CCPoint lerp(const CCPoint& other, float alpha) const;
    CCPoint rotateByAngle(const CCPoint& pivot, float angle) const;

    static CCPoint forAngle(float angle);
};

class CCSize
{
public:
    float width;
    float height;

    constexpr CCSize() : width(0), height(0) {}
    constexpr CCSize(float width, float height) : width(width), height(height) {}
    explicit CCSize(const CCPoint& point);

    CCSize operator+(const CCSize& right) const;

    void setSize(float width, float height);
    bool equals(const CCSize& target) const;
};

// An axis-aligned rectangle; every edge belongs to it.
class CCRect
{
public:
    CCPoint origin;
    CCSize size;

    constexpr CCRect() {}
    constexpr CCRect(float x, float y, float width, float height)
        : origin(x, y), size(width, height) {}

    void setRect(float x, float y, float width, float height);
    float getMinX() const;
    float getMidX() const;
    float getMaxX() const;
    float getMinY() const;
    float getMidY() const;
    float getMaxY() const;
    bool equals(const CCRect& rect) const;
    bool containsPoint(const CCPoint& point) const;
    // Rectangles that only share an edge or a corner intersect.
    bool intersectsRect(const CCRect& rect) const;
};

extern const CCPoint CCPointZero;
extern const CCSize CCSizeZero;
extern const CCRect CCRectZero;

NS_CC_END

#define CCPointMake(x, y) ::engine2d::CCPoint((float)(x), (float)(y))
#define CCSizeMake(width, height) ::engine2d::CCSize((float)(width), (float)(height))
#define CCRectMake(x, y, width, height) \
    ::engine2d::CCRect((float)(x), (float)(y), (float)(width), (float)(height))

#endif
