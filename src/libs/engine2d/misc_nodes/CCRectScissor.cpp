#include "misc_nodes/CCRectScissor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base_nodes/CCDrawCulling.h"
#include "kazmath/GL/matrix.h"
#include "kazmath/mat4.h"

NS_CC_BEGIN

namespace {

// The rasteriser snaps vertices to 1/256 of a pixel before it tests pixel centres, so the
// box is worked out on the same grid to agree with it on every edge.
const int64_t kSubpixels = 256;
const int64_t kPixelCentre = kSubpixels / 2;
// Window coordinates beyond this are far off any surface; clamping keeps the sums exact.
const float kFarPixels = 1 << 22;

struct SnappedPoint
{
    int64_t x;
    int64_t y;
};

int64_t snap(float windowCoordinate)
{
    const float clamped = std::max(-kFarPixels, std::min(kFarPixels, windowCoordinate));
    return static_cast<int64_t>(std::llround(static_cast<double>(clamped) * kSubpixels));
}

int64_t ceilDiv(int64_t value, int64_t divisor)
{
    const int64_t quotient = value / divisor;
    return quotient * divisor < value ? quotient + 1 : quotient;
}

// Pixels whose centre lies at or after the low edge and before the high one, as the
// rasteriser fills shared and outer edges of a polygon: first pixel and count.
void coveredPixels(int64_t low, int64_t high, GLint& first, GLint& count)
{
    const int64_t begin = ceilDiv(low - kPixelCentre, kSubpixels);
    const int64_t end = ceilDiv(high - kPixelCentre, kSubpixels);
    first = static_cast<GLint>(begin);
    count = static_cast<GLint>(std::max<int64_t>(0, end - begin));
}

// False when the point lies at or behind the eye, where no flat box follows it.
bool toWindow(const kmMat4& mvp, const GLint viewport[4], float x, float y, SnappedPoint& out)
{
    const float* m = mvp.mat;
    const float clipX = m[0] * x + m[4] * y + m[12];
    const float clipY = m[1] * x + m[5] * y + m[13];
    const float clipW = m[3] * x + m[7] * y + m[15];
    if (!(clipW > 0.0f))
    {
        return false;
    }
    const float halfWidth = static_cast<float>(viewport[2]) * 0.5f;
    const float halfHeight = static_cast<float>(viewport[3]) * 0.5f;
    out.x = snap(clipX / clipW * halfWidth + (static_cast<float>(viewport[0]) + halfWidth));
    out.y = snap(clipY / clipW * halfHeight + (static_cast<float>(viewport[1]) + halfHeight));
    return true;
}

// Corners in turn around the rectangle: its sides run along the window's axes when each
// side keeps one coordinate, whichever way the rectangle was turned by quarter turns.
bool axisAligned(const SnappedPoint (&c)[4])
{
    const bool sidesAlongX = c[0].y == c[1].y && c[1].x == c[2].x && c[2].y == c[3].y && c[3].x == c[0].x;
    const bool sidesAlongY = c[0].x == c[1].x && c[1].y == c[2].y && c[2].x == c[3].x && c[3].y == c[0].y;
    return sidesAlongX || sidesAlongY;
}

void intersect(GLint box[4], const GLint other[4])
{
    const GLint left = std::max(box[0], other[0]);
    const GLint bottom = std::max(box[1], other[1]);
    const GLint right = std::min(box[0] + box[2], other[0] + other[2]);
    const GLint top = std::min(box[1] + box[3], other[1] + other[3]);
    box[0] = left;
    box[1] = bottom;
    box[2] = std::max(0, right - left);
    box[3] = std::max(0, top - bottom);
}

} // namespace

bool CCRectScissor::windowBox(const CCRect& rect, GLint box[4])
{
    if (!(rect.size.width > 0.0f) || !(rect.size.height > 0.0f))
    {
        return false;
    }
    kmMat4 projection;
    kmMat4 modelView;
    kmMat4 mvp;
    kmGLGetMatrix(KM_GL_PROJECTION, &projection);
    kmGLGetMatrix(KM_GL_MODELVIEW, &modelView);
    kmMat4Multiply(&mvp, &projection, &modelView);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);

    const float x0 = rect.origin.x;
    const float y0 = rect.origin.y;
    const float x1 = rect.origin.x + rect.size.width;
    const float y1 = rect.origin.y + rect.size.height;
    SnappedPoint corners[4];
    if (!toWindow(mvp, viewport, x0, y0, corners[0]) || !toWindow(mvp, viewport, x1, y0, corners[1])
        || !toWindow(mvp, viewport, x1, y1, corners[2]) || !toWindow(mvp, viewport, x0, y1, corners[3])
        || !axisAligned(corners))
    {
        return false;
    }
    const int64_t left = std::min(corners[0].x, corners[2].x);
    const int64_t right = std::max(corners[0].x, corners[2].x);
    const int64_t bottom = std::min(corners[0].y, corners[2].y);
    const int64_t top = std::max(corners[0].y, corners[2].y);
    coveredPixels(left, right, box[0], box[2]);
    coveredPixels(bottom, top, box[1], box[3]);
    // Nothing outside the viewport is drawn: keeping the box inside it keeps it small.
    intersect(box, viewport);
    return true;
}

bool CCRectScissor::begin(const CCRect& rect)
{
    GLint box[4];
    if (!windowBox(rect, box))
    {
        return false;
    }
    m_bWasEnabled = glIsEnabled(GL_SCISSOR_TEST);
    glGetIntegerv(GL_SCISSOR_BOX, m_savedBox);
    if (m_bWasEnabled)
    {
        intersect(box, m_savedBox);
    }
    else
    {
        glEnable(GL_SCISSOR_TEST);
    }
    glScissor(box[0], box[1], box[2], box[3]);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    CCDrawCulling::narrowTo(box, viewport);
    return true;
}

void CCRectScissor::end()
{
    CCDrawCulling::restore();
    glScissor(m_savedBox[0], m_savedBox[1], m_savedBox[2], m_savedBox[3]);
    if (!m_bWasEnabled)
    {
        glDisable(GL_SCISSOR_TEST);
    }
}

NS_CC_END
