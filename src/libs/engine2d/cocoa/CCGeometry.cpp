/*
 * Implements the float arithmetic behind points, sizes and rectangles. Points double as vectors:
 * normalize feeds the angle between two vectors, and forAngle feeds rotation about a pivot through
 * the complex product in rotate. Rectangles derive their edges from origin and size on each call,
 * and the containment and overlap tests are built on those edges. Only the setters modify an
 * existing object.
 */
#include "cocoa/CCGeometry.h"

#include <cfloat>
#include <cmath>

#include "ccMacros.h"

NS_CC_BEGIN

namespace {

// Differences are taken in float, as the values are stored, and compared in double.
bool withinFloatEpsilon(float a, float b)
{
    // The tolerance is absolute, so between values of 1 and above it amounts to exact equality:
    // neighbouring floats there are at least FLT_EPSILON apart.
    return std::fabs(static_cast<double>(a - b)) < FLT_EPSILON;
}

} // namespace

const CCPoint CCPointZero;
const CCSize CCSizeZero;
const CCRect CCRectZero;

CCPoint::CCPoint(const CCSize& size) : x(size.width), y(size.height) {}

CCPoint CCPoint::operator/(float divisor) const
{
    CCAssert(divisor != 0, "CCPoint division by 0.");
    return CCPoint(x / divisor, y / divisor);
}

void CCPoint::setPoint(float newX, float newY)
{
    x = newX;
    y = newY;
}

bool CCPoint::fuzzyEquals(const CCPoint& target, float variance) const
{
    return x - variance <= target.x && target.x <= x + variance
        && y - variance <= target.y && target.y <= y + variance;
}

float CCPoint::getLength() const
{
    return sqrtf(x * x + y * y);
}

CCPoint CCPoint::normalize() const
{
    float length = getLength();
    // The zero vector has no direction, and dividing by its length would trip the assertion in
    // operator/.
    if (length == 0)
    {
        return CCPoint(1, 0);
    }
    return *this / length;
}

float CCPoint::dot(const CCPoint& other) const
{
    return x * other.x + y * other.y;
}

float CCPoint::cross(const CCPoint& other) const
{
    return x * other.y - y * other.x;
}

CCPoint CCPoint::getPerp() const
{
    return CCPoint(-y, x);
}

CCPoint CCPoint::rotate(const CCPoint& other) const
{
    // With other = (0, 1), a quarter turn, (1, 0) becomes (0, 1).
    return CCPoint(x * other.x - y * other.y, x * other.y + y * other.x);
}

float CCPoint::getAngle() const
{
    return atan2f(y, x);
}

float CCPoint::getAngle(const CCPoint& other) const
{
    CCPoint a = normalize();
    CCPoint b = other.normalize();
    // For unit vectors cross is the sine and dot the cosine, so the sign survives: from (1, 0) to
    // (0, 1) they are 1 and 0, which gives +pi/2.
    float angle = atan2f(a.cross(b), a.dot(b));
    if (std::fabs(angle) < FLT_EPSILON)
    {
        return 0.f;
    }
    return angle;
}

CCPoint CCPoint::lerp(const CCPoint& other, float alpha) const
{
    // Alpha is not clamped: 0 gives this point, 1 gives other, and values outside that range
    // extrapolate along the line.
    return *this * (1.f - alpha) + other * alpha;
}

CCPoint CCPoint::rotateByAngle(const CCPoint& pivot, float angle) const
{
    // Turns the offset from the pivot, then moves it back. forAngle has unit length, so the
    // distance to the pivot is kept: (2, 1) about (1, 1) by pi/2 has offset (1, 0), which turns to
    // (0, 1) and lands at about (1, 2).
    return pivot + (*this - pivot).rotate(CCPoint::forAngle(angle));
}

CCPoint CCPoint::forAngle(float angle)
{
    return CCPoint(cosf(angle), sinf(angle));
}

CCSize::CCSize(const CCPoint& point) : width(point.x), height(point.y) {}

CCSize CCSize::operator+(const CCSize& right) const
{
    return CCSize(width + right.width, height + right.height);
}

void CCSize::setSize(float newWidth, float newHeight)
{
    width = newWidth;
    height = newHeight;
}

bool CCSize::equals(const CCSize& target) const
{
    return withinFloatEpsilon(width, target.width) && withinFloatEpsilon(height, target.height);
}

void CCRect::setRect(float x, float y, float width, float height)
{
    origin.setPoint(x, y);
    size.setSize(width, height);
}

float CCRect::getMinX() const
{
    return origin.x;
}

float CCRect::getMidX() const
{
    return static_cast<float>(origin.x + size.width / 2.0);
}

float CCRect::getMaxX() const
{
    return origin.x + size.width;
}

float CCRect::getMinY() const
{
    return origin.y;
}

float CCRect::getMidY() const
{
    return static_cast<float>(origin.y + size.height / 2.0);
}

float CCRect::getMaxY() const
{
    return origin.y + size.height;
}

bool CCRect::equals(const CCRect& rect) const
{
    return origin.equals(rect.origin) && size.equals(rect.size);
}

bool CCRect::containsPoint(const CCPoint& point) const
{
    return point.x >= getMinX() && point.x <= getMaxX()
        && point.y >= getMinY() && point.y <= getMaxY();
}

bool CCRect::intersectsRect(const CCRect& rect) const
{
    return !(getMaxX() < rect.getMinX() || rect.getMaxX() < getMinX()
             || getMaxY() < rect.getMinY() || rect.getMaxY() < getMinY());
}

NS_CC_END
