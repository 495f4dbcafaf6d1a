/*
 * Checks the free drawing functions for points, lines, polygons, circles and curves by the GL
 * calls they make, and one of them by its pixels. DrawCapture swaps four entries of the GL
 * dispatch table for functions that note what passes through and then call the real ones: the
 * pointer and uniform hooks store the latest values, and the draw hook joins them into one record.
 * The records are file-level state, because plain GL function pointers carry no context. The last
 * tests use a call recorder instead, to see when the shader program is fetched.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "DirectorWindow.h"
#include "EngineReset.h"
#include "GLCallRecorder.h"
#include "HeadlessGL.h"
#include "actions/CCPointArray.h"
#include "actions/ccCardinalSplineAt.h"
#include "draw_nodes/CCDrawingPrimitives.h"
#include "platform/CCGLDispatch.h"
#include "platform/linux/CCDirectorCaller.h"
#include "shaders/CCGLProgram.h"
#include "shaders/CCShaderCache.h"

using namespace engine2d;

namespace {

const int kSide = 64;
const float kVertexTolerance = 1e-4f;

// One draw call as GL saw it: the mode, the vertices copied from client memory at the
// moment of the call, and the colour and point size uniforms in force.
struct CapturedDraw
{
    GLenum mode;
    std::vector<CCPoint> vertices;
    std::vector<GLfloat> color;
    GLfloat pointSize;
};

// Every program of a test context is fresh and the primitives share one, so the last
// vec4 and float uploaded are the colour and point size the next draw uses.
std::vector<CapturedDraw> s_draws;
// This is the caller's own pointer, not a copy, so it is read only inside the draw hook, while the
// primitive that supplied the array is still running.
const GLvoid* s_positions = nullptr;
std::vector<GLfloat> s_color;
GLfloat s_pointSize = 0.0f;
// A copy of the whole dispatch table from before the hooks went in. The hooks forward through it,
// and the destructor restores the table from it.
CCGLDispatch s_passOn;

void captureVertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                                const void* pointer)
{
    // Positions arrive on attribute 0; pointers for other attributes are passed on without being
    // kept.
    if (index == 0)
    {
        s_positions = pointer;
    }
    s_passOn.VertexAttribPointer(index, size, type, normalized, stride, pointer);
}

void captureUniform4fv(GLint location, GLsizei count, const GLfloat* value)
{
    // Takes the first vec4 whatever the count, which suits a single colour uniform.
    s_color.assign(value, value + 4);
    s_passOn.Uniform4fv(location, count, value);
}

void captureUniform1f(GLint location, GLfloat value)
{
    s_pointSize = value;
    s_passOn.Uniform1f(location, value);
}

void captureDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    // Type and stride are not looked at, so this holds only for arrays packed like CCPoint.
    const CCPoint* points = static_cast<const CCPoint*>(s_positions);
    s_draws.push_back(CapturedDraw{mode, std::vector<CCPoint>(points + first, points + first + count), s_color,
                                   s_pointSize});
    s_passOn.DrawArrays(mode, first, count);
}

// While it lives, the primitives' draw calls are captured and still drawn.
class DrawCapture
{
public:
    DrawCapture()
    {
        s_draws.clear();
        // The copy has to come before the hooks are installed, or they would forward to themselves
        // without end. For the same reason two captures must not be alive at once. The last colour
        // and point size are not cleared and carry over from an earlier capture.
        s_passOn = ccGLDispatch();
        ccGLDispatch().VertexAttribPointer = &captureVertexAttribPointer;
        ccGLDispatch().Uniform4fv = &captureUniform4fv;
        ccGLDispatch().Uniform1f = &captureUniform1f;
        ccGLDispatch().DrawArrays = &captureDrawArrays;
    }
    ~DrawCapture()
    {
        // The destructor also empties the records, so draws() has to be read while the capture is
        // alive.
        ccGLDispatch() = s_passOn;
        s_draws.clear();
    }
    const std::vector<CapturedDraw>& draws() const { return s_draws; }
};

void expectPointNear(float x, float y, const CCPoint& actual)
{
    EXPECT_NEAR(x, actual.x, kVertexTolerance);
    EXPECT_NEAR(y, actual.y, kVertexTolerance);
}

// The primitives draw on a 64 x 64 headless surface shown one pixel a point.
class DrawingPrimitivesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_HEADLESS_GL(gl);
        testkit::showDirectorOn(kSide, kSide);
        // The tests call the primitives directly and never clear the surface themselves, so the
        // black background is laid down here.
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    void TearDown() override
    {
        if (gl.ready())
        {
            // The colour and point size outlive every test; put back what the run starts with.
            CCDirector::sharedDirector()->setContentScaleFactor(1.0f);
            // Under a scale factor of 2, ccPointSize(3) comes out as 6, so the factor has to be
            // back at 1 before the size is reset.
            ccDrawColor4F(1.0f, 1.0f, 1.0f, 1.0f);
            ccPointSize(1.0f);
            testkit::purgeEngine();
            CCDirectorCaller::destroy();
        }
    }

    testkit::HeadlessGL gl{kSide, kSide};
};

struct PrimitiveCase
{
    const char* name;
    std::function<void()> draw;
    // An empty list means the primitive must not draw at all.
    std::vector<std::pair<GLenum, size_t>> expected; // mode and vertex count of each draw
};

TEST_F(DrawingPrimitivesTest, EachPrimitiveIssuesItsModeAndVertexCount)
{
    // Static storage lets the lambdas use the points without capturing them.
    static const CCPoint kPoints[] = {CCPoint(1, 1), CCPoint(9, 1), CCPoint(9, 9), CCPoint(1, 9), CCPoint(0, 5)};
    CCPointArray* spline = CCPointArray::create(3);
    spline->addControlPoint(CCPoint(0, 0));
    spline->addControlPoint(CCPoint(10, 10));
    spline->addControlPoint(CCPoint(20, 0));
    CCPointArray* empty = CCPointArray::create(0);
    const ccColor4F blue = {0, 0, 1, 1};

    // A curve of n segments has n + 1 vertices, because both ends are sampled: 8 segments give 9.
    // A circle follows the same rule by repeating its first point, so 10 segments give 11, and the
    // line to the centre adds a twelfth. The plain rectangle is four separate lines, hence four
    // draws.
    const std::vector<PrimitiveCase> cases = {
        {"point", [] { ccDrawPoint(CCPoint(3, 3)); }, {{GL_POINTS, 1}}},
        {"points", [] { ccDrawPoints(kPoints, 5); }, {{GL_POINTS, 5}}},
        {"line", [] { ccDrawLine(CCPoint(0, 0), CCPoint(5, 5)); }, {{GL_LINES, 2}}},
        {"rect", [] { ccDrawRect(CCPoint(1, 1), CCPoint(9, 9)); },
         {{GL_LINES, 2}, {GL_LINES, 2}, {GL_LINES, 2}, {GL_LINES, 2}}},
        {"solid rect", [&] { ccDrawSolidRect(CCPoint(1, 1), CCPoint(9, 9), blue); }, {{GL_TRIANGLE_FAN, 4}}},
        {"closed poly", [] { ccDrawPoly(kPoints, 5, true); }, {{GL_LINE_LOOP, 5}}},
        {"open poly", [] { ccDrawPoly(kPoints, 5, false); }, {{GL_LINE_STRIP, 5}}},
        {"solid poly", [&] { ccDrawSolidPoly(kPoints, 5, blue); }, {{GL_TRIANGLE_FAN, 5}}},
        {"circle", [] { ccDrawCircle(CCPoint(5, 5), 4, 0, 10, false, 1, 1); }, {{GL_LINE_STRIP, 11}}},
        {"circle to centre", [] { ccDrawCircle(CCPoint(5, 5), 4, 0, 10, true, 1, 1); }, {{GL_LINE_STRIP, 12}}},
        {"quad bezier", [] { ccDrawQuadBezier(CCPoint(0, 0), CCPoint(5, 9), CCPoint(9, 0), 8); },
         {{GL_LINE_STRIP, 9}}},
        {"cubic bezier", [] { ccDrawCubicBezier(CCPoint(0, 0), CCPoint(2, 9), CCPoint(7, 9), CCPoint(9, 0), 6); },
         {{GL_LINE_STRIP, 7}}},
        {"cardinal spline", [&] { ccDrawCardinalSpline(spline, 0.2f, 12); }, {{GL_LINE_STRIP, 13}}},
        {"catmull-rom", [&] { ccDrawCatmullRom(spline, 5); }, {{GL_LINE_STRIP, 6}}},
        // Nothing to sample: a step of 2 pi / 0 or an index from 0 / 0 would be drawn otherwise.
        {"circle of zero segments", [] { ccDrawCircle(CCPoint(5, 5), 4, 0, 0, true, 1, 1); }, {}},
        {"quad bezier of zero segments", [] { ccDrawQuadBezier(CCPoint(0, 0), CCPoint(5, 9), CCPoint(9, 0), 0); },
         {}},
        {"cubic bezier of zero segments",
         [] { ccDrawCubicBezier(CCPoint(0, 0), CCPoint(2, 9), CCPoint(7, 9), CCPoint(9, 0), 0); }, {}},
        {"spline of zero segments", [&] { ccDrawCardinalSpline(spline, 0.5f, 0); }, {}},
        {"spline over no points", [&] { ccDrawCatmullRom(empty, 10); }, {}},
    };

    for (const PrimitiveCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new capture for each case empties the records, so the indices below start at this
        // case's first draw.
        DrawCapture capture;
        const unsigned int drawsBefore = g_uNumberOfDraws;
        c.draw();
        // This has to be an assertion, since the loop indexes the captured draws by the expected
        // count.
        ASSERT_EQ(c.expected.size(), capture.draws().size());
        for (size_t i = 0; i < c.expected.size(); ++i)
        {
            EXPECT_EQ(c.expected[i].first, capture.draws()[i].mode);
            EXPECT_EQ(c.expected[i].second, capture.draws()[i].vertices.size());
        }
        // The engine's own draw counter must agree with GL: a rectangle adds 4, a shape without
        // segments adds 0.
        EXPECT_EQ(c.expected.size(), g_uNumberOfDraws - drawsBefore);
    }
}

TEST_F(DrawingPrimitivesTest, CircleWalksFromItsAngleAndEndsAtTheCentreOnRequest)
{
    DrawCapture capture;
    ccDrawCircle(CCPoint(10, 20), 3, 0, 4, true, 1, 1);
    ccDrawCircle(CCPoint(0, 0), 1, 0, 4, false, 2, 0.5f);

    ASSERT_EQ(2u, capture.draws().size());
    const std::vector<CCPoint>& circle = capture.draws()[0].vertices;
    // Four segments mean steps of a quarter turn from angle 0: right, top, left and bottom of (10,
    // 20) at radius 3, then the start again and last the centre.
    const float expected[6][2] = {{13, 20}, {10, 23}, {7, 20}, {10, 17}, {13, 20}, {10, 20}};
    for (int i = 0; i < 6; ++i)
    {
        expectPointNear(expected[i][0], expected[i][1], circle[i]);
    }
    const std::vector<CCPoint>& ellipse = capture.draws()[1].vertices;
    // The two scales stretch the axes separately: a radius of 1 becomes 2 along x and 0.5 along y.
    expectPointNear(2, 0, ellipse[0]);
    expectPointNear(0, 0.5f, ellipse[1]);
}

TEST_F(DrawingPrimitivesTest, CurvesSampleFromOriginToExactDestination)
{
    DrawCapture capture;
    // A single segment samples only the two ends, so the far-off control point (50, 50) must leave
    // no trace.
    ccDrawQuadBezier(CCPoint(1, 2), CCPoint(50, 50), CCPoint(7, 3), 1);
    ccDrawQuadBezier(CCPoint(0, 0), CCPoint(4, 8), CCPoint(8, 0), 2);
    ccDrawCubicBezier(CCPoint(0, 0), CCPoint(0, 8), CCPoint(8, 8), CCPoint(8, 0), 2);

    ASSERT_EQ(3u, capture.draws().size());
    const std::vector<CCPoint>& straight = capture.draws()[0].vertices;
    expectPointNear(1, 2, straight[0]);
    expectPointNear(7, 3, straight[1]);
    // At t = 0.5 the quadratic curve is a quarter of each end plus half the control point.
    expectPointNear(4, 4, capture.draws()[1].vertices[1]);
    // The cubic below gets x = 8 * 3/8 + 8 * 1/8 = 4 and y = 8 * 3/8 + 8 * 3/8 = 6.
    expectPointNear(8, 0, capture.draws()[1].vertices[2]);
    // At t = 0.5 the cubic curve is an eighth of each end plus three eighths of each control.
    expectPointNear(4, 6, capture.draws()[2].vertices[1]);
}

TEST_F(DrawingPrimitivesTest, CardinalSplineClampsTheNeighboursOfItsEnds)
{
    const CCPoint p0(0, 0);
    const CCPoint p1(12, 30);
    const CCPoint p2(40, 6);
    CCPointArray* points = CCPointArray::create(3);
    points->addControlPoint(p0);
    points->addControlPoint(p1);
    points->addControlPoint(p2);

    DrawCapture capture;
    // The range of u is divided by the number of points, not by the gaps between them. Three
    // points give parts a third wide, so with six steps every odd sample falls in the middle of
    // one. The third part runs from P2 to P2, which is why u = 5/6 has P2 as three of its four
    // points.
    ccDrawCardinalSpline(points, 0.3f, 6);

    ASSERT_EQ(1u, capture.draws().size());
    const std::vector<CCPoint>& v = capture.draws()[0].vertices;
    ASSERT_EQ(7u, v.size());
    expectPointNear(p0.x, p0.y, v[0]);
    // u = 1/6 lies halfway through the first segment, whose point before is P0 again.
    const CCPoint firstHalf = ccCardinalSplineAt(p0, p0, p1, p2, 0.3f, 0.5f);
    expectPointNear(firstHalf.x, firstHalf.y, v[1]);
    // u = 5/6 lies halfway through the last segment, whose point after is P2 again.
    const CCPoint lastHalf = ccCardinalSplineAt(p1, p2, p2, p2, 0.3f, 0.5f);
    expectPointNear(lastHalf.x, lastHalf.y, v[5]);
    // The final sample must hit the last point exactly, so no tolerance is allowed.
    EXPECT_EQ(p2.x, v[6].x);
    EXPECT_EQ(p2.y, v[6].y);
}

TEST_F(DrawingPrimitivesTest, ColourAndPointSizePersistAndSolidShapesKeepTheirOwn)
{
    DrawCapture capture;
    ccDrawLine(CCPoint(0, 0), CCPoint(1, 1));
    ccDrawColor4B(255, 0, 0, 128);
    ccDrawLine(CCPoint(0, 0), CCPoint(1, 1));
    // A solid shape brings its own colour for one draw; the line after it must come out in the
    // half-transparent red set before.
    ccDrawSolidRect(CCPoint(0, 0), CCPoint(1, 1), ccColor4F{0, 0, 1, 1});
    ccDrawLine(CCPoint(0, 0), CCPoint(1, 1));
    CCDirector::sharedDirector()->setContentScaleFactor(2.0f);
    ccPointSize(3.0f);
    // The size reaching GL is in pixels: 3 points times a scale factor of 2 gives 6.
    ccDrawPoint(CCPoint(4, 4));

    ASSERT_EQ(5u, capture.draws().size());
    EXPECT_EQ((std::vector<GLfloat>{1, 1, 1, 1}), capture.draws()[0].color);
    EXPECT_EQ((std::vector<GLfloat>{1, 0, 0, 128 / 255.0f}), capture.draws()[1].color);
    EXPECT_FLOAT_EQ(0.5019608f, capture.draws()[1].color[3]);
    EXPECT_EQ((std::vector<GLfloat>{0, 0, 1, 1}), capture.draws()[2].color);
    EXPECT_EQ(capture.draws()[1].color, capture.draws()[3].color);
    EXPECT_EQ(6.0f, capture.draws()[4].pointSize);
}

TEST_F(DrawingPrimitivesTest, SolidRectFillsItsPixelsInItsColour)
{
    ccDrawSolidRect(CCPoint(8, 8), CCPoint(24, 40), ccColor4F{1, 0, 0, 1});

    EXPECT_EQ((testkit::RGBA{255, 0, 0, 255}), gl.pixel(16, 20));
    // The rectangle covers x from 8 to 24 and y from 8 to 40. The centre of pixel (23, 39) is at
    // (23.5, 39.5), just inside, while column 24 has its centre at 24.5 and stays black.
    EXPECT_EQ((testkit::RGBA{255, 0, 0, 255}), gl.pixel(23, 39));
    EXPECT_EQ((testkit::RGBA{0, 0, 0, 255}), gl.pixel(24, 20));
    EXPECT_EQ((testkit::RGBA{0, 0, 0, 255}), gl.pixel(16, 41));
}

TEST_F(DrawingPrimitivesTest, ProgramIsFetchedOnceUntilFreed)
{
    // Draws once before the recorder exists, so that the first fetch of the program is not
    // counted.
    ccDrawLine(CCPoint(0, 0), CCPoint(1, 1));

    testkit::GLCallRecorder recorder;
    ccDrawLine(CCPoint(0, 0), CCPoint(1, 1));
    ccDrawPoint(CCPoint(0, 0));
    EXPECT_EQ(0u, recorder.count("GetUniformLocation"));

    ccDrawFree();
    ccDrawLine(CCPoint(0, 0), CCPoint(1, 1));
    // Fetching the program again looks up two locations, one for the colour and one for the point
    // size.
    EXPECT_EQ(2u, recorder.count("GetUniformLocation"));
}

TEST_F(DrawingPrimitivesTest, DirectorPurgeLetsGoOfTheProgram)
{
    // Makes the primitives take hold of a program that the purge then removes together with its
    // cache.
    ccDrawLine(CCPoint(0, 0), CCPoint(1, 1));
    testkit::purgeEngine();

    testkit::GLCallRecorder recorder;
    ccDrawLine(CCPoint(0, 0), CCPoint(1, 1));
    // Asks the present shader cache for its program; the draw after the purge must have used that
    // one and not the program held before.
    const GLuint current = CCShaderCache::sharedShaderCache()->programForKey(kCCShader_Position_uColor)->getProgram();
    ASSERT_FALSE(recorder.callsNamed("UseProgram").empty());
    EXPECT_EQ(current, recorder.callsNamed("UseProgram").back().args[0]);
}

} // namespace
