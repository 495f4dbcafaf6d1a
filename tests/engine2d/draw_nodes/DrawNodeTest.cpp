/*
 * Checks the triangles a draw node builds for segments and polygons, first vertex by vertex
 * through a subclass that opens the buffer, then as pixels read back from a headless GL surface.
 * Shape calls append vertices to a buffer in client memory; visit() uploads that buffer if it has
 * changed and draws it in a single call. The fixture starts GL and the director before a test and
 * purges the engine afterwards, while the GL context still exists.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "CCDirector.h"
#include "DirectorWindow.h"
#include "EngineReset.h"
#include "GLCallRecorder.h"
#include "HeadlessGL.h"
#include "LogCapture.h"
#include "draw_nodes/CCDrawNode.h"
#include "platform/CCGLDispatch.h"
#include "platform/linux/CCDirectorCaller.h"
#include "shaders/CCGLProgram.h"
#include "shaders/CCShaderCache.h"

using namespace engine2d;

namespace {

const int kSide = 64;
const float kTolerance = 1e-4f;
const ccColor4F kRed = {1, 0, 0, 1};
const ccColor4F kGreen = {0, 1, 0, 1};
// The zero alpha alone makes a border count as absent. The green stays in, so a border wrongly
// built from this colour would not match the red fill in the vertex checks.
const ccColor4F kInvisible = {0, 1, 0, 0};
const testkit::RGBA kRedPixel = {255, 0, 0, 255};
const testkit::RGBA kGreenPixel = {0, 255, 0, 255};
const testkit::RGBA kBlackPixel = {0, 0, 0, 255};

// Opens the buffer of a draw node for inspection.
class ProbeDrawNode : public CCDrawNode
{
public:
    // The autorelease pool owns the node, so tests keep a plain pointer and do not release it.
    static ProbeDrawNode* create()
    {
        ProbeDrawNode* node = new ProbeDrawNode();
        node->init();
        node->autorelease();
        return node;
    }
    using CCDrawNode::ensureCapacity;
    uint32_t capacity() const { return m_uBufferCapacity; }
    int32_t count() const { return m_nBufferCount; }
    // There is no bounds check: i has to be below count(), which is why the geometry tests assert
    // the count before they look at vertices.
    const ccV2F_C4B_T2F& vertex(int i) const { return m_pBuffer[i]; }
    const ccV2F_C4B_T2F* buffer() const { return m_pBuffer; }
    const ccBlendFunc& blendFunc() const { return m_sBlendFunc; }
};

void expectVertexAt(float x, float y, const ccV2F_C4B_T2F& v)
{
    EXPECT_NEAR(x, v.vertices.x, kTolerance);
    EXPECT_NEAR(y, v.vertices.y, kTolerance);
}

void expectTexCoord(float u, float v, const ccV2F_C4B_T2F& vertex)
{
    EXPECT_NEAR(u, vertex.texCoords.u, kTolerance);
    EXPECT_NEAR(v, vertex.texCoords.v, kTolerance);
}

void expectColor(const ccColor4B& expected, const ccV2F_C4B_T2F& v)
{
    EXPECT_EQ(expected.r, v.colors.r);
    EXPECT_EQ(expected.g, v.colors.g);
    EXPECT_EQ(expected.b, v.colors.b);
    EXPECT_EQ(expected.a, v.colors.a);
}

// A draw node on a 64 x 64 headless surface shown one pixel a point.
class DrawNodeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_HEADLESS_GL(gl);
        testkit::showDirectorOn(kSide, kSide);
    }

    void TearDown() override
    {
        // GoogleTest runs TearDown even when SetUp stopped early, so without a ready context there
        // is nothing to purge.
        if (gl.ready())
        {
            testkit::purgeEngine();
            CCDirectorCaller::destroy();
        }
    }

    // With an opaque black background the blend adds nothing to the colour from behind, so a pixel
    // shows just what the node contributed, and its alpha ends at 255.
    void drawOverBlack(CCNode* node)
    {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        node->visit();
    }

    testkit::HeadlessGL gl{kSide, kSide};
};

TEST_F(DrawNodeTest, NewNodeHasRoomFor512VerticesAndPremultipliedBlending)
{
    ProbeDrawNode* node = ProbeDrawNode::create();

    EXPECT_EQ(512u, node->capacity());
    EXPECT_EQ(0, node->count());
    EXPECT_EQ(static_cast<GLenum>(GL_ONE), node->blendFunc().src);
    EXPECT_EQ(static_cast<GLenum>(GL_ONE_MINUS_SRC_ALPHA), node->blendFunc().dst);
    EXPECT_EQ(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionLengthTexureColor),
              node->getShaderProgram());
}

TEST_F(DrawNodeTest, BufferAtLeastDoublesWhenItGrows)
{
    ProbeDrawNode* node = ProbeDrawNode::create();
    // A segment takes 18 vertices, so 28 of them make 504 and still fit in 512. The 29th needs
    // 522, and the buffer doubles to 1024.
    for (int i = 0; i < 28; ++i)
    {
        node->drawSegment(CCPoint(0, 0), CCPoint(1, 1), 1, kRed);
    }
    EXPECT_EQ(504, node->count());
    EXPECT_EQ(512u, node->capacity());

    node->drawSegment(CCPoint(0, 0), CCPoint(1, 1), 1, kRed);
    EXPECT_EQ(522, node->count());
    EXPECT_EQ(1024u, node->capacity());

    // A shape larger than the buffer grows it by its own size.
    CCPoint many[200];
    // Steps of 0.0314 radians spread the 200 points over almost one full turn, which gives a
    // convex outline.
    for (int i = 0; i < 200; ++i)
    {
        many[i] = CCPoint(cosf(i * 0.0314f), sinf(i * 0.0314f));
    }
    node->drawPolygon(many, 200, kRed, 0, kInvisible);
    // A polygon of n points has n - 2 fill triangles and two for each edge, so 3 * (3n - 2) = 9n -
    // 6 vertices. For 200 points that is 1794, more than the present capacity of 1024, so the
    // buffer grows by 1794 instead of doubling.
    EXPECT_EQ(522 + 9 * 200 - 6, node->count());
    EXPECT_EQ(1024u + 1794u, node->capacity());
}

TEST_F(DrawNodeTest, SegmentReachesOneRadiusBeyondBothEnds)
{
    ProbeDrawNode* node = ProbeDrawNode::create();
    node->drawSegment(CCPoint(0, 0), CCPoint(10, 0), 2, ccColor4F{1, 0.5f, 0, 1});

    ASSERT_EQ(18, node->count());
    // Eight corners form three quads in a row: the cap past (10, 0), the body and the cap past (0,
    // 0). They make six triangles, so corners recur among the 18 vertices, and the indices here
    // pick one use of each corner.
    expectVertexAt(12, -2, node->vertex(0)); // c0
    expectVertexAt(12, 2, node->vertex(1));  // c1
    expectVertexAt(10, -2, node->vertex(2)); // c2
    expectVertexAt(10, 2, node->vertex(3));  // c3
    expectVertexAt(0, -2, node->vertex(7));  // c4
    expectVertexAt(0, 2, node->vertex(11));  // c5
    expectVertexAt(-2, -2, node->vertex(12)); // c6
    expectVertexAt(-2, 2, node->vertex(16)); // c7
    // n = (0, 1), t = (-1, 0): corners beyond the ends carry vectors of length sqrt 2.
    expectTexCoord(1, -1, node->vertex(0));
    expectTexCoord(1, 1, node->vertex(1));
    expectTexCoord(0, -1, node->vertex(2));
    expectTexCoord(-1, -1, node->vertex(12));
    expectTexCoord(-1, 1, node->vertex(16));
    for (int i = 0; i < 18; ++i)
    {
        // Channels are cut to bytes, not rounded: 0.5 * 255 = 127.5 becomes 127.
        expectColor(ccc4(255, 127, 0, 255), node->vertex(i));
    }
}

struct PolygonCase
{
    const char* name;
    float borderWidth;
    ccColor4F borderColor;
    bool outlined;
};

TEST_F(DrawNodeTest, PolygonGetsABorderOnlyWhenItIsVisible)
{
    CCPoint triangle[] = {CCPoint(0, 0), CCPoint(0, 10), CCPoint(10, 0)};
    const PolygonCase cases[] = {
        {"border", 2, kGreen, true},
        {"width zero", 0, kGreen, false},
        {"clear border colour", 2, kInvisible, false},
    };
    for (const PolygonCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ProbeDrawNode* node = ProbeDrawNode::create();
        node->drawPolygon(triangle, 3, kRed, c.borderWidth, c.borderColor);

        // The count is 9 * 3 - 6 = 21 in every case. Without a visible border the edge triangles
        // are still there, but they take the fill colour and form a rim half a unit wide.
        ASSERT_EQ(21, node->count());
        const ccColor4B red = ccc4(255, 0, 0, 255);
        const ccColor4B edge = c.outlined ? ccc4(0, 255, 0, 255) : red;
        for (int i = 0; i < 3; ++i)
        {
            expectColor(red, node->vertex(i));
            expectTexCoord(0, 0, node->vertex(i));
        }
        for (int i = 3; i < 21; ++i)
        {
            expectColor(edge, node->vertex(i));
        }
        // The fill is inset by half a unit when there is no border; the first point's
        // extrusion is (-1, -1) / (0 + 1) for these clockwise points.
        const float inset = c.outlined ? 0.0f : 0.5f;
        expectVertexAt(inset, inset, node->vertex(0));
        // First edge (0, 0) -> (0, 10): inner side inside the triangle, normal (-1, 0) outside.
        const float width = c.outlined ? c.borderWidth : 0.5f;
        // Both sides of the edge lie along the extrusion (-1, -1) from the first point. A width of
        // 2 puts the inner one at (2, 2) and the outer one at (-2, -2); without a border they are
        // at (0.5, 0.5) and (-0.5, -0.5).
        expectVertexAt(width, width, node->vertex(3));
        expectTexCoord(c.outlined ? 1.0f : 0.0f, 0, node->vertex(3));
        expectVertexAt(-width, -width, node->vertex(7));
        expectTexCoord(-1, 0, node->vertex(7));
    }
}

TEST_F(DrawNodeTest, SquareBorderRunsAtItsWidthFromEveryEdge)
{
    CCPoint square[] = {CCPoint(0, 0), CCPoint(0, 10), CCPoint(10, 10), CCPoint(10, 0)};
    ProbeDrawNode* node = ProbeDrawNode::create();
    node->drawPolygon(square, 4, kRed, 3, kGreen);

    ASSERT_EQ(30, node->count());
    // Edge triangles start after the two fill triangles; the outer corner of each edge's
    // start point lies w * sqrt 2 out along the diagonal.
    for (int edge = 0; edge < 4; ++edge)
    {
        // Six fill vertices come first and then six for each edge; the fifth of those is the outer
        // corner at the edge's start.
        const ccV2F_C4B_T2F& outer = node->vertex(6 + edge * 6 + 4);
        const CCPoint& corner = square[edge];
        EXPECT_NEAR(3 * std::sqrt(2.0f), std::hypot(outer.vertices.x - corner.x, outer.vertices.y - corner.y),
                    kTolerance);
        // The square's centre is (5, 5) and its half side 5, so this is the distance beyond the
        // sides. Corner (0, 0) should give (-3, -3): 8 - 5 = 3 here and 3 * sqrt 2 above. Only a
        // point on the diagonal meets both.
        EXPECT_NEAR(3, std::max(std::fabs(outer.vertices.x - 5), std::fabs(outer.vertices.y - 5)) - 5, kTolerance);
    }
}

TEST_F(DrawNodeTest, PolygonOfFewerThanThreePointsAddsNothing)
{
    CCPoint two[] = {CCPoint(0, 0), CCPoint(5, 5)};
    ProbeDrawNode* node = ProbeDrawNode::create();
    for (unsigned int count = 0; count < 3; ++count)
    {
        // The count has to be refused outright, because 9n - 6 would still yield 3 vertices for
        // one point and 12 for two.
        node->drawPolygon(two, count, kRed, 1, kGreen);
    }
    node->drawPolygon(nullptr, 5, kRed, 1, kGreen);

    EXPECT_EQ(0, node->count());
    EXPECT_EQ(512u, node->capacity());
}

TEST_F(DrawNodeTest, GrowthThatCannotBeHadKeepsTheBufferAndDropsTheShape)
{
    ProbeDrawNode* node = ProbeDrawNode::create();
    node->drawSegment(CCPoint(0, 0), CCPoint(4, 0), 1, kRed);
    const ccV2F_C4B_T2F* before = node->buffer();
    testkit::LogCapture log;

    // Eighteen vertices are already in use, and 18 + 4294967295 wraps to 17 in 32 bits. A check
    // made on the wrapped sum would find room in the 512 and accept the request.
    EXPECT_FALSE(node->ensureCapacity(UINT_MAX));

    EXPECT_TRUE(log.contains("Engine2d: CCDrawNode: no room for 4294967295 vertices; the shape is dropped"));
    EXPECT_EQ(before, node->buffer());
    EXPECT_EQ(512u, node->capacity());
    EXPECT_EQ(18, node->count());
    // The old contents survive as well: the segment's end at 4 plus its radius of 1 gives x = 5.
    // The next shape is then appended as usual.
    expectVertexAt(5, -1, node->vertex(0));
    node->drawSegment(CCPoint(0, 0), CCPoint(4, 0), 1, kRed);
    EXPECT_EQ(36, node->count());
}

TEST_F(DrawNodeTest, OneDrawCallAFrameUploadingOnlyAfterAChange)
{
    ProbeDrawNode* node = ProbeDrawNode::create();
    node->drawSegment(CCPoint(10, 10), CCPoint(20, 10), 2, kRed);
    testkit::GLCallRecorder recorder;
    // The counter is global and keeps running, so only the difference over the two visits means
    // anything.
    const unsigned int drawsBefore = g_uNumberOfDraws;

    node->visit();
    node->visit();
    EXPECT_EQ(1u, recorder.count("BufferData"));
    EXPECT_EQ(2u, recorder.count("DrawArrays", GL_TRIANGLES));
    EXPECT_EQ(2u, g_uNumberOfDraws - drawsBefore);
    // Argument 2 of DrawArrays is the vertex count, after the mode and the first index.
    EXPECT_EQ(18.0, recorder.callsNamed("DrawArrays").back().args[2]);

    recorder.clear();
    // Clearing counts as a change, so the next visit uploads again and issues a draw of zero
    // vertices, while the capacity is kept.
    node->clear();
    node->visit();
    EXPECT_EQ(1u, recorder.count("BufferData"));
    ASSERT_EQ(1u, recorder.count("DrawArrays"));
    EXPECT_EQ(0.0, recorder.callsNamed("DrawArrays").back().args[2]);
    EXPECT_EQ(512u, node->capacity());
}

TEST_F(DrawNodeTest, FilledPolygonCoversItsInsideAndItsBorder)
{
    CCPoint square[] = {CCPoint(16, 16), CCPoint(16, 48), CCPoint(48, 48), CCPoint(48, 16)};
    CCDrawNode* node = CCDrawNode::create();
    // The border reaches 4 units to each side of the outline. Green therefore runs from 12 to 20
    // and from 44 to 52 on both axes, red fills what is between, and the outer corners stay
    // square, as (13, 14) shows.
    node->drawPolygon(square, 4, kRed, 4, kGreen);
    drawOverBlack(node);

    EXPECT_EQ(kRedPixel, gl.pixel(32, 32));
    EXPECT_EQ(kRedPixel, gl.pixel(24, 40));
    EXPECT_EQ(kGreenPixel, gl.pixel(32, 50));
    EXPECT_EQ(kGreenPixel, gl.pixel(13, 14));
    EXPECT_EQ(kBlackPixel, gl.pixel(32, 53));
    EXPECT_EQ(kBlackPixel, gl.pixel(8, 8));
}

TEST_F(DrawNodeTest, SegmentIsThickWithRoundEnds)
{
    CCDrawNode* node = CCDrawNode::create();
    node->drawSegment(CCPoint(16, 32), CCPoint(48, 32), 8, kRed);
    drawOverBlack(node);

    EXPECT_EQ(kRedPixel, gl.pixel(32, 32));
    EXPECT_EQ(kRedPixel, gl.pixel(32, 38));
    EXPECT_EQ(kBlackPixel, gl.pixel(32, 42));
    // Half a radius past an end on the axis is inside the round cap ...
    EXPECT_EQ(kRedPixel, gl.pixel(53, 32));
    // ... while the corner of the square the cap is cut from is not.
    EXPECT_EQ(kBlackPixel, gl.pixel(54, 38));
    EXPECT_EQ(kBlackPixel, gl.pixel(9, 25));
    EXPECT_EQ(kBlackPixel, gl.pixel(58, 32));
}

TEST_F(DrawNodeTest, HalfTransparentColourIsPremultiplied)
{
    CCDrawNode* node = CCDrawNode::create();
    CCPoint square[] = {CCPoint(8, 8), CCPoint(8, 56), CCPoint(56, 56), CCPoint(56, 8)};
    node->drawPolygon(square, 4, ccColor4F{1, 1, 1, 0.5f}, 0, kInvisible);
    drawOverBlack(node);

    // 127 / 255 of white over black; unpremultiplied white would add up to full white.
    EXPECT_EQ((testkit::RGBA{127, 127, 127, 255}), gl.pixel(30, 20));
}

} // namespace
