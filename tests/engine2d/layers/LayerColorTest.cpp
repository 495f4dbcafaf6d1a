/*
 * Checks plain and gradient colour layers in two ways: by the corner positions and colours they
 * store, and by the pixels they leave on a small headless surface. Probe opens the stored corners,
 * and probe() builds such a layer ready for use. drawOverBlack() gives the pixel tests a known
 * background. The engine's running draw counter tells a layer that was skipped from one that was
 * drawn but can hardly be seen.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AssertCatcher.h"
#include "CCDirector.h"
#include "EngineReset.h"
#include "HeadlessGL.h"
#include "base_nodes/CCNodeRGBA.h"
#include "layers_scenes_transitions_nodes/CCLayerColor.h"
#include "layers_scenes_transitions_nodes/CCLayerGradient.h"
#include "platform/CCGLDispatch.h"
#include "platform/linux/CCDirectorCaller.h"
#include "platform/linux/CCEGLView.h"

using namespace engine2d;

namespace {

const int kSide = 64;
// One step of a colour byte is 1 / 255, about 0.0039, so a corner that is off by a single step
// still fails.
const float kColourTolerance = 1e-4f;

// Opens the protected corner data of a layer class for inspection.
template <class Layer>
class Probe : public Layer
{
public:
    // The base class depends on the template parameter, so its members are found only through
    // this->.
    const ccVertex2F& vertex(int corner) const { return this->m_pSquareVertices[corner]; }
    const ccColor4F& colour(int corner) const { return this->m_pSquareColors[corner]; }
};

// The order in which the layers store their corners, and so the index into both arrays. The loops
// run from kBottomLeft to kTopRight and rely on these being first and last.
enum { kBottomLeft, kBottomRight, kTopLeft, kTopRight };

// The layers draw on a headless surface of 64 x 64 pixels shown one pixel a point.
class LayerColorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_HEADLESS_GL(gl);
        CCEGLView* view = CCEGLView::sharedOpenGLView();
        view->setFrameSize(kSide, kSide);
        CCDirector::sharedDirector()->setOpenGLView(view);
        view->setDesignResolutionSize(kSide, kSide, kResolutionExactFit);
    }

    void TearDown() override
    {
        // TearDown() runs even when SetUp() stopped early for lack of a GL surface, and then there
        // is no engine state to take down.
        if (gl.ready())
        {
            testkit::purgeEngine();
            CCDirectorCaller::destroy();
        }
    }

    template <class Layer>
    Probe<Layer>* probe()
    {
        // The create() functions return the plain layer type, so their steps are done by hand
        // here. The layer is autoreleased: a test that needs it for longer must retain it or add
        // it to a parent.
        Probe<Layer>* layer = new Probe<Layer>();
        layer->init();
        layer->autorelease();
        return layer;
    }

    // Clears to opaque black and draws the node alone.
    void drawOverBlack(CCNode* node)
    {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        node->visit();
    }

    testkit::HeadlessGL gl{kSide, kSide};
};

void expectColour(float r, float g, float b, float a, const ccColor4F& actual)
{
    EXPECT_NEAR(r, actual.r, kColourTolerance);
    EXPECT_NEAR(g, actual.g, kColourTolerance);
    EXPECT_NEAR(b, actual.b, kColourTolerance);
    EXPECT_NEAR(a, actual.a, kColourTolerance);
}

void expectPixel(int r, int g, int b, const testkit::RGBA& actual, int tolerance)
{
    EXPECT_NEAR(r, actual.r, tolerance);
    EXPECT_NEAR(g, actual.g, tolerance);
    EXPECT_NEAR(b, actual.b, tolerance);
}

TEST_F(LayerColorTest, PlainLayerIsTransparentBlackOverTheWindow)
{
    Probe<CCLayerColor>* layer = probe<CCLayerColor>();

    EXPECT_TRUE(CCSize(kSide, kSide).equals(layer->getContentSize()));
    EXPECT_EQ(static_cast<GLenum>(GL_SRC_ALPHA), layer->getBlendFunc().src);
    EXPECT_EQ(static_cast<GLenum>(GL_ONE_MINUS_SRC_ALPHA), layer->getBlendFunc().dst);
    expectColour(0, 0, 0, 0, layer->colour(kTopRight));
    const float expected[4][2] = {{0, 0}, {kSide, 0}, {0, kSide}, {kSide, kSide}};
    for (int corner = kBottomLeft; corner <= kTopRight; ++corner)
    {
        EXPECT_EQ(expected[corner][0], layer->vertex(corner).x);
        EXPECT_EQ(expected[corner][1], layer->vertex(corner).y);
    }
}

TEST_F(LayerColorTest, SizeChangesMoveTheCorners)
{
    Probe<CCLayerColor>* layer = probe<CCLayerColor>();
    layer->changeWidthAndHeight(320, 480);
    // Changes the width alone; the height of 480 from the call before must survive, as the top
    // corners show.
    layer->changeWidth(100);

    EXPECT_EQ(100, layer->vertex(kBottomRight).x);
    EXPECT_EQ(0, layer->vertex(kBottomRight).y);
    EXPECT_EQ(480, layer->vertex(kTopLeft).y);
    EXPECT_EQ(100, layer->vertex(kTopRight).x);
    EXPECT_EQ(480, layer->vertex(kTopRight).y);

    layer->changeHeight(10);
    EXPECT_TRUE(CCSize(100, 10).equals(layer->getContentSize()));
}

TEST_F(LayerColorTest, ColourAndOpacityRewriteEveryCorner)
{
    Probe<CCLayerColor>* layer = probe<CCLayerColor>();
    layer->setColor(ccc3(255, 51, 0));
    layer->setOpacity(128);
    for (int corner = kBottomLeft; corner <= kTopRight; ++corner)
    {
        // Bytes become shares of one: 51 / 255 = 0.2 for green, and 128 / 255 for the alpha.
        expectColour(1.0f, 0.2f, 0.0f, 128 / 255.0f, layer->colour(corner));
    }
}

TEST_F(LayerColorTest, OpacityCascadedFromTheParentShows)
{
    CCNodeRGBA* parent = CCNodeRGBA::create();
    parent->setCascadeOpacityEnabled(true);
    Probe<CCLayerColor>* layer = probe<CCLayerColor>();
    // The layer itself is opaque, so the 128 expected below can only come from the parent: 255 x
    // 128 / 255 = 128.
    layer->setOpacity(255);
    parent->addChild(layer);

    parent->setOpacity(128);

    expectColour(0, 0, 0, 128 / 255.0f, layer->colour(kBottomLeft));
}

TEST_F(LayerColorTest, OnlyALayerThatCannotChangeAPixelIsLeftUndrawn)
{
    const ccBlendFunc byAlpha = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    const ccBlendFunc added = {GL_ONE, GL_ONE};
    // Opacity zero alone is no reason to skip a layer: with GL_ONE, GL_ONE the alpha is not used,
    // and the full red of 255 is added. At opacity 1 the red is 255 x 1 / 255 = 1, which still has
    // to be drawn.
    struct
    {
        const char* name;
        GLubyte opacity;
        ccBlendFunc blend;
        bool drawn;
        int red;
    } cases[] = {
        {"transparent, blended by its alpha", 0, byAlpha, false, 0},
        {"faint, blended by its alpha", 1, byAlpha, true, 1},
        {"transparent, added", 0, added, true, 255},
    };
    for (const auto& c : cases)
    {
        CCLayerColor* layer = CCLayerColor::create(ccc4(255, 0, 0, c.opacity));
        layer->setBlendFunc(c.blend);
        const unsigned int drawsBefore = g_uNumberOfDraws;
        drawOverBlack(layer);
        // The pixel check allows a difference of 1 and could not tell the faint layer from none,
        // so the draw counter decides. It is a running total, hence the value taken before.
        EXPECT_EQ(drawsBefore + (c.drawn ? 1 : 0), g_uNumberOfDraws) << c.name;
        expectPixel(c.red, 0, 0, gl.pixel(kSide / 2, kSide / 2), 1);
    }
}

TEST_F(LayerColorTest, HalfRedOverBlackReadsHalfRed)
{
    CCLayerColor* layer = CCLayerColor::create(ccc4(255, 0, 0, 128));
    const unsigned int drawsBefore = g_uNumberOfDraws;
    drawOverBlack(layer);

    EXPECT_EQ(drawsBefore + 1, g_uNumberOfDraws);
    // Both ends of the diagonal and the middle, to show that the layer fills the whole surface
    // evenly.
    for (const int xy : {0, kSide / 2, kSide - 1})
    {
        expectPixel(128, 0, 0, gl.pixel(xy, xy), 1);
    }
}

TEST_F(LayerColorTest, DrawingWithoutAProgramIsAnAssertion)
{
    CCLayerColor* layer = CCLayerColor::create();
    layer->setShaderProgram(nullptr);
    EXPECT_ENGINE_ASSERT(layer->draw(), "No shader program set for this node");
}

struct GradientCase
{
    const char* name;
    CCPoint vector;
    bool compressed;
    // The start colour's share in each corner: bottom-left, bottom-right, top-left, top-right.
    float t[4];
};

// Red to blue; every channel of a corner is end + (start - end) * t.
const GradientCase kGradients[] = {
    {"DownCompressed", CCPoint(0, -1), true, {0.0f, 0.0f, 1.0f, 1.0f}},
    {"DownSpread", CCPoint(0, -1), false, {0.14645f, 0.14645f, 0.85355f, 0.85355f}},
    {"RightCompressed", CCPoint(1, 0), true, {1.0f, 0.0f, 1.0f, 0.0f}},
    {"DiagonalSpread", CCPoint(1, 1), false, {1.0f, 0.5f, 0.5f, 0.0f}},
    {"NoDirection", CCPoint(0, 0), true, {1.0f, 1.0f, 1.0f, 1.0f}},
};

TEST_F(LayerColorTest, GradientCornersFollowTheDirection)
{
    for (const GradientCase& c : kGradients)
    {
        SCOPED_TRACE(c.name);
        Probe<CCLayerGradient>* layer = probe<CCLayerGradient>();
        layer->setStartColor(ccc3(255, 0, 0));
        layer->setEndColor(ccc3(0, 0, 255));
        // The expected alpha is 1 in every corner, so the end has to be opaque as well; otherwise
        // the alpha would change along with the colour.
        layer->setEndOpacity(255);
        layer->setVector(c.vector);
        // Compressed, the full range of colours fits between the edges. Spread, a vertical
        // gradient reaches only (1 - 0.7071) / 2 = 0.14645 and (1 + 0.7071) / 2 = 0.85355 at the
        // edges, while a diagonal one still gets to 0 and 1 in opposite corners. A zero vector
        // leaves the start colour everywhere.
        layer->setCompressedInterpolation(c.compressed);
        for (int corner = kBottomLeft; corner <= kTopRight; ++corner)
        {
            // From pure red to pure blue, the red is t itself and the blue is the rest: t =
            // 0.85355 gives blue 0.14645.
            expectColour(c.t[corner], 0.0f, 1.0f - c.t[corner], 1.0f, layer->colour(corner));
        }
    }
}

TEST_F(LayerColorTest, GradientOpacitiesScaleWithTheLayerOpacity)
{
    Probe<CCLayerGradient>* layer = probe<CCLayerGradient>();
    layer->setStartOpacity(255);
    layer->setEndOpacity(0);
    layer->setOpacity(128);

    // The start lies at the top by default, so the top corners have 255 scaled by 128 / 255, and
    // the bottom ones stay at zero.
    EXPECT_NEAR(128 / 255.0f, layer->colour(kTopLeft).a, kColourTolerance);
    EXPECT_NEAR(128 / 255.0f, layer->colour(kTopRight).a, kColourTolerance);
    EXPECT_NEAR(0.0f, layer->colour(kBottomLeft).a, kColourTolerance);
}

TEST_F(LayerColorTest, GradientMadeFromTwoColoursRunsTopToBottom)
{
    CCLayerGradient* layer = CCLayerGradient::create(ccc4(10, 20, 30, 40), ccc4(50, 60, 70, 80));
    EXPECT_EQ(10, layer->getStartColor().r);
    EXPECT_EQ(50, layer->getEndColor().r);
    EXPECT_EQ(40, layer->getStartOpacity());
    EXPECT_EQ(80, layer->getEndOpacity());
    // The alphas of the two colours became the start and end opacities; the layer's own opacity
    // stays full, so they are not scaled down any further.
    EXPECT_EQ(255, layer->getOpacity());
    EXPECT_TRUE(CCPoint(0, -1).equals(layer->getVector()));
    EXPECT_TRUE(layer->isCompressedInterpolation());
}

TEST_F(LayerColorTest, GradientPixelsAtBothEndsAndTheMiddle)
{
    // The top row's centre is at 63.5 / 64 = 0.992 of the height. Compressed, that gives 0.992 x
    // 255 = 253; spread, 0.14645 + 0.7071 x 0.992 = 0.848, and so 216. The middle row is at 32.5 /
    // 64, which makes it 129 and not 127.5.
    struct Rows
    {
        bool compressed;
        int topRed;
        int middleRed;
        int bottomRed;
    };
    // Pixel centres sit half a pixel inside the quad, so the ends fall just short of the
    // corner colours.
    const Rows cases[] = {
        {true, 253, 129, 2},
        {false, 216, 129, 39},
    };
    for (const Rows& c : cases)
    {
        SCOPED_TRACE(c.compressed ? "compressed" : "spread");
        CCLayerGradient* layer = CCLayerGradient::create(ccc4(255, 0, 0, 255), ccc4(0, 0, 255, 255));
        layer->setCompressedInterpolation(c.compressed);
        drawOverBlack(layer);

        // Rows count from the bottom, so kSide - 1 is the top one. Red and blue always share 255
        // between them.
        expectPixel(c.topRed, 0, 255 - c.topRed, gl.pixel(kSide / 2, kSide - 1), 2);
        expectPixel(c.middleRed, 0, 255 - c.middleRed, gl.pixel(kSide / 2, kSide / 2), 2);
        expectPixel(c.bottomRed, 0, 255 - c.bottomRed, gl.pixel(kSide / 2, 0), 2);
    }
}

} // namespace
