/*
 * Checks by pixels what a grid attached to a node puts on the screen. The drawing tests build a
 * scene under the fixture's node, attach a grid by hand or start a flip action on the target,
 * clear and visit the tree, and then read pixels mostly along the middle row. The actions are
 * stepped by calling update directly, so no scheduler or clock takes part. The last test draws
 * nothing and checks only how a sprite batch treats a null texture.
 */
#include <gtest/gtest.h>

#include "CCDirector.h"
#include "GridTestKit.h"
#include "LogCapture.h"
#include "SpriteTestKit.h"
#include "actions/CCFlipX3D.h"
#include "actions/CCStopGrid.h"
#include "effects/CCGrid3D.h"
#include "layers_scenes_transitions_nodes/CCLayerColor.h"
#include "platform/CCGLDispatch.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteBatchNode.h"
#include "textures/CCTexture2D.h"

using namespace engine2d;
using gridtest::GridGLTest;
using gridtest::kSide;

namespace {

const testkit::RGBA kRed = {255, 0, 0, 255};
const testkit::RGBA kGreen = {0, 255, 0, 255};
const testkit::RGBA kBlack = {0, 0, 0, 255};

// Red on the left half of the window, green on the right.
void addHalves(CCNode* parent)
{
    // Each half is 32 x 64 points and the seam lies at x = 32; the samples in the tests keep a
    // pixel or more away from it.
    CCLayerColor* left = CCLayerColor::create(ccc4(255, 0, 0, 255), kSide / 2, kSide);
    CCLayerColor* right = CCLayerColor::create(ccc4(0, 255, 0, 255), kSide / 2, kSide);
    right->setPosition(CCPoint(kSide / 2, 0));
    parent->addChild(left);
    parent->addChild(right);
}

void drawFrame(CCNode* root)
{
    // Opaque black equals kBlack with its alpha of 255, so a pixel the scene leaves uncovered can
    // be compared exactly. The clear also wipes the earlier frame in tests that draw twice.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    root->visit();
}

struct Sample
{
    int x;
    testkit::RGBA colour;
};

void expectRow(testkit::HeadlessGL& gl, const std::vector<Sample>& samples)
{
    for (const Sample& s : samples)
    {
        EXPECT_EQ(s.colour, gl.pixel(s.x, kSide / 2)) << "at x = " << s.x;
    }
}

} // namespace

class GridRenderTest : public GridGLTest
{
};

TEST_F(GridRenderTest, AnIdentityGridShowsTheNodeAsItIsDrawnPlainly)
{
    addHalves(node);
    CCGrid3D* grid = CCGrid3D::create(CCSize(4, 4));
    ASSERT_NE(nullptr, grid);
    node->setGrid(grid);
    grid->setActive(true);

    for (ccDirectorProjection projection : {kCCDirectorProjection2D, kCCDirectorProjection3D})
    {
        SCOPED_TRACE(projection == kCCDirectorProjection2D ? "2D" : "3D");
        CCDirector::sharedDirector()->setProjection(projection);
        drawFrame(node);
        expectRow(gl, {{2, kRed}, {29, kRed}, {34, kGreen}, {61, kGreen}});
        // Two points near opposite corners show that the picture fills the height as well, which
        // the middle row alone can't tell.
        EXPECT_EQ(kRed, gl.pixel(2, 2));
        EXPECT_EQ(kGreen, gl.pixel(61, 61));
        EXPECT_EQ(projection, CCDirector::sharedDirector()->getProjection());
    }
}

TEST_F(GridRenderTest, FlipX3DSqueezesThePictureAtHalfTimeAndMirrorsItAtTheEnd)
{
    addHalves(node);
    CCFlipX3D* flip = CCFlipX3D::create(1.0f);
    flip->startWithTarget(node);

    // update takes progress from 0 to 1. At 0.5 the picture is about 26.5 pixels wide and still
    // centred on 32, so red stays left of the seam.
    flip->update(0.5f);
    drawFrame(node);
    // The picture spans from 64 - 64 cos(pi/4) = 18.7 to 45.3.
    expectRow(gl, {{10, kBlack}, {22, kRed}, {30, kRed}, {34, kGreen}, {42, kGreen}, {54, kBlack}});

    // The mesh spans the whole window again, but with left and right exchanged.
    flip->update(1.0f);
    drawFrame(node);
    expectRow(gl, {{2, kGreen}, {30, kGreen}, {34, kRed}, {62, kRed}});
}

TEST_F(GridRenderTest, AStoppedGridLetsTheNodeDrawPlainlyAgain)
{
    addHalves(node);
    CCFlipX3D* flip = CCFlipX3D::create(1.0f);
    flip->startWithTarget(node);
    // Leaving the flip fully mirrored makes the stop visible: with the grid still active, x = 2
    // would be green.
    flip->update(1.0f);
    // No update follows, so starting the action has to be enough to switch the grid off.
    CCStopGrid::create()->startWithTarget(node);

    drawFrame(node);
    expectRow(gl, {{2, kRed}, {62, kGreen}});
}

TEST_F(GridRenderTest, ASpriteBatchNodeDrawsThroughItsGrid)
{
    CCTexture2D* white = spritekit::createWhiteTexture();
    CCSpriteBatchNode* batch = CCSpriteBatchNode::createWithTexture(white, 4);
    // A one-point piece of white, scaled to 32 x 64 from its lower left corner and tinted red,
    // makes a plain red block.
    CCSprite* left = CCSprite::createWithTexture(white, CCRect(0, 0, 1, 1));
    left->setAnchorPoint(CCPointZero);
    left->setScaleX(kSide / 2);
    left->setScaleY(kSide);
    left->setColor(ccc3(255, 0, 0));
    batch->addChild(left);
    // Under a moved parent: the batch re-applies its ancestors inside the capture.
    CCNode* parent = CCNode::create();
    // The block should land on 8..40. With the offset lost, x = 4 would be red; with it applied
    // twice, the block would begin at 16 and x = 10 would be black.
    parent->setPosition(CCPoint(8, 0));
    parent->addChild(batch);
    node->addChild(parent);

    CCFlipX3D* flip = CCFlipX3D::create(1.0f);
    flip->startWithTarget(batch);
    flip->update(0.0f);
    drawFrame(node);
    expectRow(gl, {{4, kBlack}, {10, kRed}, {38, kRed}, {44, kBlack}});

    // Mirrored about the window's middle: 8..40 becomes 24..56.
    flip->update(1.0f);
    drawFrame(node);
    expectRow(gl, {{20, kBlack}, {26, kRed}, {54, kRed}, {58, kBlack}});
}

class SpriteBatchTextureTest : public GridGLTest
{
};

TEST_F(SpriteBatchTextureTest, ANullTextureIsRefusedAndTheOldOneKept)
{
    CCTexture2D* white = spritekit::createWhiteTexture();
    CCSpriteBatchNode* batch = CCSpriteBatchNode::createWithTexture(white, 4);
    testkit::LogCapture log;
    batch->setTexture(nullptr);
    EXPECT_EQ(white, batch->getTexture());
    EXPECT_TRUE(log.contains(
        "Engine2d: CCSpriteBatchNode: setTexture: a null texture is refused; the old one stays."));

    CCSprite* sprite = CCSprite::createWithTexture(white, CCRect(0, 0, 1, 1));
    // The count shows that the batch still takes a sprite using the old texture after the refusal.
    batch->addChild(sprite);
    EXPECT_EQ(1u, batch->getChildrenCount());
}
