/*
 * Draws points, lines, polygons and curves straight from client memory with one shared program.
 * The functions build or pass on a vertex array, and lazyInit, prepareProgram and drawVertices
 * then run in that order, since the later steps need the program and uniform locations that the
 * first one fetches. Current colour, point size and program are shared by all callers through
 * file-level variables, so a colour set by one caller holds until another changes it.
 */
#include "draw_nodes/CCDrawingPrimitives.h"

#include <cmath>
#include <cstddef>
#include <memory>
#include <new>

#include "CCDirector.h"
#include "actions/CCPointArray.h"
#include "actions/ccCardinalSplineAt.h"
#include "ccMacros.h"
#include "shaders/CCGLProgram.h"
#include "shaders/CCShaderCache.h"
#include "shaders/ccGLStateCache.h"

NS_CC_BEGIN

// Point arrays are handed to GL as they are, two floats a vertex.
static_assert(sizeof(CCPoint) == 2 * sizeof(GLfloat), "CCPoint must be a plain pair of floats");

namespace {

const char* const kColorUniform = "u_color";
const char* const kPointSizeUniform = "u_pointSize";
const float kTwoPi = 6.2831855f;
const float kCatmullRomTension = 0.5f;
const float kMaxColorByte = 255.0f;

bool s_bInitialized = false;
CCGLProgram* s_pShader = nullptr;
int s_nColorLocation = -1;
ccColor4F s_tColor = {1.0f, 1.0f, 1.0f, 1.0f};
int s_nPointSizeLocation = -1;
GLfloat s_fPointSize = 1.0f;

void lazyInit()
{
    if (s_bInitialized)
    {
        return;
    }
    s_pShader = CCShaderCache::sharedShaderCache()->programForKey(kCCShader_Position_uColor);
    // Holds a reference of its own, so the program stays alive whatever the cache does; ccDrawFree
    // gives it back.
    s_pShader->retain();
    s_nColorLocation = glGetUniformLocation(s_pShader->getProgram(), kColorUniform);
    CHECK_GL_ERROR_DEBUG();
    s_nPointSizeLocation = glGetUniformLocation(s_pShader->getProgram(), kPointSizeUniform);
    CHECK_GL_ERROR_DEBUG();
    s_bInitialized = true;
}

// Needs lazyInit to have run, since it uses s_pShader unchecked. The address of color.r serves as
// an array of four floats, relying on r, g, b and a lying in that order.
void prepareProgram(ccColor4F color)
{
    s_pShader->use();
    s_pShader->setUniformsForBuiltins();
    s_pShader->setUniformLocationWith4fv(s_nColorLocation, &color.r, 1);
}

void drawVertices(GLenum mode, const void* vertices, size_t count)
{
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_Position);
    // A stride of zero means tightly packed pairs of floats. GL reads the memory during the draw
    // call below, so local arrays and temporary buffers are enough.
    glVertexAttribPointer(kCCVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, vertices);
    glDrawArrays(mode, 0, static_cast<GLsizei>(count));
    g_uNumberOfDraws++;
}

void drawInCurrentColor(GLenum mode, const void* vertices, size_t count)
{
    lazyInit();
    prepareProgram(s_tColor);
    drawVertices(mode, vertices, count);
}

// Zeroed room for the vertices of a curve, or null when memory runs out.
std::unique_ptr<ccVertex2F[]> allocateVertices(size_t count)
{
    return std::unique_ptr<ccVertex2F[]>(new (std::nothrow) ccVertex2F[count]());
}

} // namespace

void ccDrawFree()
{
    CC_SAFE_RELEASE(s_pShader);
    s_pShader = nullptr;
    // Clearing the flag makes lazyInit look up the uniform locations again along with the program
    // they belong to.
    s_bInitialized = false;
}

void ccDrawColor4F(GLfloat r, GLfloat g, GLfloat b, GLfloat a)
{
    s_tColor = ccColor4F{r, g, b, a};
}

void ccDrawColor4B(GLubyte r, GLubyte g, GLubyte b, GLubyte a)
{
    s_tColor = ccColor4F{r / kMaxColorByte, g / kMaxColorByte, b / kMaxColorByte, a / kMaxColorByte};
}

void ccPointSize(GLfloat pointSize)
{
    // Scaled when set: 4 points at a content scale of 2 are kept as 8, and a later change of scale
    // does not alter that.
    s_fPointSize = pointSize * CC_CONTENT_SCALE_FACTOR();
}

void ccDrawPoint(const CCPoint& point)
{
    ccDrawPoints(&point, 1);
}

void ccDrawPoints(const CCPoint* points, unsigned int numberOfPoints)
{
    lazyInit();
    prepareProgram(s_tColor);
    // The only primitive that sends the point size; the others leave that uniform alone.
    s_pShader->setUniformLocationWith1f(s_nPointSizeLocation, s_fPointSize);
    drawVertices(GL_POINTS, points, numberOfPoints);
}

void ccDrawLine(const CCPoint& origin, const CCPoint& destination)
{
    const ccVertex2F vertices[] = {vertex2(origin.x, origin.y), vertex2(destination.x, destination.y)};
    drawInCurrentColor(GL_LINES, vertices, 2);
}

void ccDrawRect(CCPoint origin, CCPoint destination)
{
    ccDrawLine(CCPoint(origin.x, origin.y), CCPoint(destination.x, origin.y));
    ccDrawLine(CCPoint(destination.x, origin.y), CCPoint(destination.x, destination.y));
    ccDrawLine(CCPoint(destination.x, destination.y), CCPoint(origin.x, destination.y));
    ccDrawLine(CCPoint(origin.x, destination.y), CCPoint(origin.x, origin.y));
}

void ccDrawSolidRect(CCPoint origin, CCPoint destination, ccColor4F color)
{
    // The corners go round the rectangle, so the fan splits it along one diagonal into two
    // triangles. Listing them row by row would make the triangles overlap.
    const CCPoint vertices[] = {origin, CCPoint(destination.x, origin.y), destination,
                                CCPoint(origin.x, destination.y)};
    ccDrawSolidPoly(vertices, 4, color);
}

void ccDrawPoly(const CCPoint* vertices, unsigned int numberOfPoints, bool closePolygon)
{
    // The loop adds the edge from the last point back to the first; the strip leaves the shape
    // open.
    drawInCurrentColor(closePolygon ? GL_LINE_LOOP : GL_LINE_STRIP, vertices, numberOfPoints);
}

void ccDrawSolidPoly(const CCPoint* vertices, unsigned int numberOfPoints, ccColor4F color)
{
    lazyInit();
    prepareProgram(color);
    drawVertices(GL_TRIANGLE_FAN, vertices, numberOfPoints);
}

void ccDrawCircle(const CCPoint& center, float radius, float angle, unsigned int segments, bool drawLineToCenter,
                  float scaleX, float scaleY)
{
    if (segments == 0)
    {
        return;
    }
    // One more point than segments, because the strip closes by repeating the first position: 4
    // segments give points at 0, 90, 180, 270 and 360 degrees past the start angle.
    const size_t ringCount = static_cast<size_t>(segments) + 1;
    std::unique_ptr<ccVertex2F[]> vertices = allocateVertices(ringCount + 1);
    if (!vertices)
    {
        return;
    }
    const float step = kTwoPi / segments;
    for (size_t i = 0; i < ringCount; ++i)
    {
        // The angle is in radians and turns the starting point. The scales apply before the centre
        // is added, so they stretch the circle about its own centre.
        const float r = i * step + angle;
        vertices[i] = vertex2(radius * cosf(r) * scaleX + center.x, radius * sinf(r) * scaleY + center.y);
    }
    // Filled in regardless, but drawn only on request, when the strip ends with a line from the
    // ring to the centre.
    vertices[ringCount] = vertex2(center.x, center.y);
    drawInCurrentColor(GL_LINE_STRIP, vertices.get(), drawLineToCenter ? ringCount + 1 : ringCount);
}

void ccDrawQuadBezier(const CCPoint& origin, const CCPoint& control, const CCPoint& destination,
                      unsigned int segments)
{
    if (segments == 0)
    {
        return;
    }
    std::unique_ptr<ccVertex2F[]> vertices = allocateVertices(static_cast<size_t>(segments) + 1);
    if (!vertices)
    {
        return;
    }
    float t = 0.0f;
    for (unsigned int i = 0; i < segments; ++i)
    {
        // The three weights add up to 1; halfway along they are 0.25, 0.5 and 0.25.
        const float a = powf(1 - t, 2);
        const float b = 2.0f * (1 - t) * t;
        const float c = t * t;
        vertices[i] = vertex2(a * origin.x + b * control.x + c * destination.x,
                              a * origin.y + b * control.y + c * destination.y);
        t += 1.0f / segments;
    }
    // t gathers rounding errors as it is stepped, so the end point is stored exactly instead of
    // being computed.
    vertices[segments] = vertex2(destination.x, destination.y);
    drawInCurrentColor(GL_LINE_STRIP, vertices.get(), static_cast<size_t>(segments) + 1);
}

void ccDrawCubicBezier(const CCPoint& origin, const CCPoint& control1, const CCPoint& control2,
                       const CCPoint& destination, unsigned int segments)
{
    if (segments == 0)
    {
        return;
    }
    std::unique_ptr<ccVertex2F[]> vertices = allocateVertices(static_cast<size_t>(segments) + 1);
    if (!vertices)
    {
        return;
    }
    float t = 0.0f;
    for (unsigned int i = 0; i < segments; ++i)
    {
        // Here the weights at the halfway point are 0.125, 0.375, 0.375 and 0.125.
        const float a = powf(1 - t, 3);
        const float b = 3.0f * powf(1 - t, 2) * t;
        const float c = 3.0f * (1 - t) * t * t;
        const float d = t * t * t;
        vertices[i] = vertex2(a * origin.x + b * control1.x + c * control2.x + d * destination.x,
                              a * origin.y + b * control1.y + c * control2.y + d * destination.y);
        t += 1.0f / segments;
    }
    vertices[segments] = vertex2(destination.x, destination.y);
    drawInCurrentColor(GL_LINE_STRIP, vertices.get(), static_cast<size_t>(segments) + 1);
}

void ccDrawCardinalSpline(CCPointArray* config, float tension, unsigned int segments)
{
    if (segments == 0 || !config || config->count() == 0)
    {
        return;
    }
    std::unique_ptr<ccVertex2F[]> vertices = allocateVertices(static_cast<size_t>(segments) + 1);
    if (!vertices)
    {
        return;
    }
    const unsigned int count = config->count();
    // Each control point gets an equal share of the curve's parameter range, 0.25 for four points.
    const float delta = 1.0f / count;
    for (unsigned int i = 0; i <= segments; ++i)
    {
        const float u = static_cast<float>(i) / segments;
        unsigned int p;
        float lt;
        // The last sample would otherwise select span count, one too far, so it is pinned to the
        // end of the last span.
        if (u == 1.0f)
        {
            p = count - 1;
            lt = 1.0f;
        }
        else
        {
            // Splits u into a span and a position within it. With four points, u = 0.375 gives
            // span 1 and lt = 0.5.
            p = static_cast<unsigned int>(u / delta);
            lt = (u - delta * p) / delta;
        }
        // Signed because the first span asks for index -1. The last one asks for count + 1, so
        // getControlPointAtIndex has to accept indices past both ends.
        const int index = static_cast<int>(p);
        const CCPoint position = ccCardinalSplineAt(
            config->getControlPointAtIndex(index - 1), config->getControlPointAtIndex(index),
            config->getControlPointAtIndex(index + 1), config->getControlPointAtIndex(index + 2), tension, lt);
        vertices[i] = vertex2(position.x, position.y);
    }
    drawInCurrentColor(GL_LINE_STRIP, vertices.get(), static_cast<size_t>(segments) + 1);
}

void ccDrawCatmullRom(CCPointArray* points, unsigned int segments)
{
    ccDrawCardinalSpline(points, kCatmullRomTension, segments);
}

NS_CC_END
