/*
 * Compares a rectangular clipping container with a stencil clip of the same rectangle, and checks
 * that it restores the scissor state and lets rows outside it go undrawn. Trees are built from a
 * clip factory plus a placement, so one case description yields both the reference tree and the
 * tested one. The tree is visited directly into a cleared off-screen surface, and the pixels are
 * compared byte for byte. GL call and draw counters then show which path was taken, which equal
 * pixels alone could not tell. Culling is a global switch that the fixture turns back on after
 * each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "CCDirector.h"
#include "DirectorWindow.h"
#include "EngineReset.h"
#include "Editor/GUI/RectClippingNode.h"
#include "GLCallRecorder.h"
#include "HeadlessGL.h"
#include "base_nodes/CCDrawCulling.h"
#include "draw_nodes/CCDrawNode.h"
#include "layers_scenes_transitions_nodes/CCLayerColor.h"
#include "misc_nodes/CCClippingNode.h"
#include "platform/CCGLDispatch.h"
#include "platform/linux/CCDirectorCaller.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const int kSide = 96;
const ccColor4F kGreen = {0.0f, 1.0f, 0.0f, 1.0f};

// A clip of the given size, either the container's own or a plain clipping node whose
// stencil is the same rectangle drawn as a polygon: what the container drew before.
using ClipMaker = std::function<CCNode*(float width, float height)>;

CCNode* containerClip(float width, float height)
{
    RectClippingNode* clip = RectClippingNode::create();
    clip->setClippingSize(CCSize(width, height));
    clip->setClippingEnabled(true);
    return clip;
}

// The polygon has a border width of 0, so the stencil covers exactly width x height from the
// node's origin, the same area as the container's clipping size.
CCNode* stencilClip(float width, float height)
{
    CCDrawNode* stencil = CCDrawNode::create();
    CCPoint corners[] = {CCPoint(0, 0), CCPoint(width, 0), CCPoint(width, height), CCPoint(0, height)};
    stencil->drawPolygon(corners, 4, kGreen, 0.0f, kGreen);
    return CCClippingNode::create(stencil);
}

// Red reaching well past any clip, so the clip alone decides which pixels turn red.
CCLayerColor* redContent()
{
    // With kSide at 96 this is a 384 pixel square running from -192 to 192 around the clip's
    // origin, so it also fills clips that are mirrored or turned.
    CCLayerColor* layer = CCLayerColor::create(ccc4(255, 0, 0, 255), 4 * kSide, 4 * kSide);
    layer->setPosition(CCPoint(-2 * kSide, -2 * kSide));
    return layer;
}

struct Placement
{
    CCPoint position;
    CCSize size;
    float scaleX;
    float scaleY;
    float rotation;
};

CCNode* placedClip(const ClipMaker& make, const Placement& p)
{
    CCNode* clip = make(p.size.width, p.size.height);
    clip->setPosition(p.position);
    clip->setScaleX(p.scaleX);
    clip->setScaleY(p.scaleY);
    clip->setRotation(p.rotation);
    return clip;
}

// One tree to draw with both kinds of clip. The inner placement is read only when nested is true;
// other cases fill it with kNone.
struct ClipCase
{
    const char* name;
    float parentScale;
    Placement outer;
    bool nested;
    Placement inner;
    // Clips that must still go through the stencil: those turned by other than quarter turns.
    size_t stencilClips;
};

const Placement kNone = {CCPoint(0, 0), CCSize(0, 0), 1, 1, 0};

// Builds root, outer clip, optional inner clip and red content, in that order. The content hangs
// under the innermost clip, so a pixel turns red only where the clips above it agree.
CCNode* buildTree(const ClipMaker& make, const ClipCase& c)
{
    CCNode* root = CCNode::create();
    root->setScale(c.parentScale);
    CCNode* outer = placedClip(make, c.outer);
    root->addChild(outer);
    if (c.nested)
    {
        CCNode* inner = placedClip(make, c.inner);
        inner->addChild(redContent());
        outer->addChild(inner);
    }
    else
    {
        outer->addChild(redContent());
    }
    return root;
}

class RectClippingNodeTest : public ::testing::Test
{
protected:
    // The GL context has to be ready before the director is shown on it, as the engine draws into
    // that surface.
    void SetUp() override
    {
        REQUIRE_HEADLESS_GL(gl);
        testkit::showDirectorOn(kSide, kSide);
    }

    void TearDown() override
    {
        // Culling is restored here as well as in the test that switches it off, so a test that
        // ends early cannot change the ones after it.
        CCDrawCulling::setEnabled(true);
        // Without a usable context SetUp stops before the director is set up, and there is no
        // engine to purge.
        if (gl.ready())
        {
            testkit::purgeEngine();
            CCDirectorCaller::destroy();
        }
    }

    std::vector<unsigned char> drawn(CCNode* root)
    {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        // glClear obeys the scissor test, so this clears the whole surface only if earlier drawing
        // left that test off. The stencil is cleared too, so that no mask carries over between the
        // two trees.
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        root->visit();
        std::vector<unsigned char> pixels(static_cast<size_t>(kSide * kSide * 4));
        glReadPixels(0, 0, kSide, kSide, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    testkit::HeadlessGL gl{kSide, kSide};
};

// Counts pixels whose red byte is exactly 255, stepping over four bytes at a time. It serves to
// prove that something was drawn and to give readable numbers when a comparison fails.
size_t redPixels(const std::vector<unsigned char>& pixels)
{
    size_t red = 0;
    for (size_t i = 0; i < pixels.size(); i += 4)
    {
        red += pixels[i] == 255 ? 1 : 0;
    }
    return red;
}

TEST_F(RectClippingNodeTest, KeepsTheSamePixelsAsItsStencilRectangleWouldAndUsesTheStencilOnlyWhenTurned)
{
    const ClipCase cases[] = {
        {"whole points", 1.0f, {CCPoint(20, 16), CCSize(40, 30), 1, 1, 0}, false, kNone, 0},
        {"fractional place and size", 1.0f, {CCPoint(20.3f, 16.7f), CCSize(40.25f, 30.5f), 1, 1, 0}, false, kNone,
         0},
        {"scaled unevenly", 1.0f, {CCPoint(10, 12), CCSize(40, 30), 1.5f, 0.75f, 0}, false, kNone, 0},
        {"under a scaled parent", 0.6f, {CCPoint(33, 21), CCSize(70, 55), 1, 1, 0}, false, kNone, 0},
        {"a quarter turn", 1.0f, {CCPoint(60, 20), CCSize(40, 30), 1, 1, 90}, false, kNone, 0},
        {"a half turn, mirrored", 1.0f, {CCPoint(70, 60), CCSize(40, 30), -1, 1, 180}, false, kNone, 0},
        {"partly off the surface", 1.0f, {CCPoint(-10, 70), CCSize(50, 50), 1, 1, 0}, false, kNone, 0},
        {"turned", 1.0f, {CCPoint(40, 10), CCSize(40, 30), 1, 1, 30}, false, kNone, 1},
        {"nested, overlapping", 1.0f, {CCPoint(10, 10), CCSize(50, 50), 1, 1, 0}, true,
         {CCPoint(30.5f, 25), CCSize(50, 20), 1, 1, 0}, 0},
        {"nested in a turned clip", 1.0f, {CCPoint(45, 5), CCSize(50, 50), 1, 1, 25}, true,
         {CCPoint(-20, 10), CCSize(60, 20), 1, 1, -25}, 1},
    };
    for (const ClipCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<unsigned char> expected = drawn(buildTree(stencilClip, c));
        // The recorder starts after the reference has been drawn, so the stencil calls of that
        // tree are not counted against the container.
        testkit::GLCallRecorder recorder;
        const std::vector<unsigned char> actual = drawn(buildTree(containerClip, c));

        // Two blank surfaces would also be equal, so the reference must show some red first.
        EXPECT_GT(redPixels(expected), 0u);
        EXPECT_TRUE(expected == actual) << redPixels(expected) << " red pixels through the stencil, "
                                        << redPixels(actual) << " through the container";
        // What counts is the final angle on the surface. In the last case the inner clip's -25
        // degrees cancel the outer's 25, so it lies straight again and only the outer one needs
        // the stencil.
        EXPECT_EQ(c.stencilClips, recorder.count("Enable", GL_STENCIL_TEST));
    }
}

// The outer box differs from the clip's rectangle in all four numbers, so any value left behind by
// the clip shows up. The second visit covers the other starting state, with the scissor test off.
TEST_F(RectClippingNodeTest, PutsBackTheScissorBoxInForceAroundIt)
{
    glEnable(GL_SCISSOR_TEST);
    glScissor(5, 6, 70, 80);
    CCNode* clip = containerClip(40, 30);
    clip->addChild(redContent());
    clip->visit();

    GLint box[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_EQ(5, box[0]);
    EXPECT_EQ(6, box[1]);
    EXPECT_EQ(70, box[2]);
    EXPECT_EQ(80, box[3]);

    glDisable(GL_SCISSOR_TEST);
    clip->visit();
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

// A column of rows, each a colour strip, running from far below the clip to far above it
// inside an unclipped container, as a list holds them.
CCNode* listOfRows()
{
    // Clipping is never enabled on this container, so it only groups the rows; the clip comes from
    // the node it is added to.
    RectClippingNode* container = RectClippingNode::create();
    for (int row = 0; row < 30; ++row)
    {
        CCNode* strip = CCNode::create();
        // Rows start every 9.5 units and are 8 high, from y -120 for row 0 to 155.5 for row 29.
        // The fractional step puts row edges between whole pixels, where a careless cull would
        // show.
        strip->setPosition(CCPoint(-4.0f, -120.0f + 9.5f * static_cast<float>(row)));
        // The shade runs from 40 to 40 + 7 * 29 = 243, which fits a byte and gives each row its
        // own colour. A missing or misplaced row therefore changes the pixels.
        const GLubyte shade = static_cast<GLubyte>(40 + 7 * row);
        strip->addChild(CCLayerColor::create(ccc4(shade, 255 - shade, 90, 200), 60, 8));
        container->addChild(strip);
    }
    return container;
}

TEST_F(RectClippingNodeTest, RowsOutsideTheClipAreNotDrawnAndNoPixelChanges)
{
    struct ListCase
    {
        const char* name;
        Placement clip;
        // Rows the scissor box leaves out are passed over; a turned clip clips with the
        // stencil and passes over only what lies off the surface.
        bool scissored;
    };
    const ListCase cases[] = {
        {"whole points", {CCPoint(20, 16), CCSize(40, 30), 1, 1, 0}, true},
        {"fractional place", {CCPoint(20.3f, 16.7f), CCSize(40.25f, 30.5f), 1, 1, 0}, true},
        {"scaled", {CCPoint(10, 12), CCSize(40, 30), 1.5f, 0.75f, 0}, true},
        {"a quarter turn", {CCPoint(60, 20), CCSize(40, 30), 1, 1, 90}, true},
        {"turned", {CCPoint(40, 10), CCSize(40, 30), 1, 1, 30}, false},
    };
    for (const ListCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CCNode* root = CCNode::create();
        CCNode* clip = placedClip(containerClip, c.clip);
        clip->addChild(listOfRows());
        root->addChild(clip);

        // The same tree is drawn twice, first without culling as the reference. The draw counter
        // is a running total, so the work of each pass is taken as a difference.
        CCDrawCulling::setEnabled(false);
        unsigned int drawsBefore = g_uNumberOfDraws;
        const std::vector<unsigned char> unculled = drawn(root);
        const unsigned int unculledDraws = g_uNumberOfDraws - drawsBefore;
        CCDrawCulling::setEnabled(true);
        drawsBefore = g_uNumberOfDraws;
        const std::vector<unsigned char> culled = drawn(root);
        const unsigned int culledDraws = g_uNumberOfDraws - drawsBefore;

        EXPECT_TRUE(unculled == culled);
        EXPECT_LT(culledDraws, unculledDraws);
        if (c.scissored)
        {
            // Of the 30 rows, only rows 12 to 15 reach into a clip 30 units high, since they cover
            // y -6 to 30.5. The limit of 8 leaves slack for rows near the edge but fails if most
            // of the list is drawn.
            EXPECT_LE(culledDraws, 8u);
        }
    }
}

} // namespace
