/*
 * Compares the matrices and points that a CCNode produces with numbers worked out in advance. One
 * test runs a table of geometries through nodeToParentTransform; the others cover the inverse and
 * world conversions, the cached matrix, the getters for paired axes and the kazmath modelview
 * stack. Setters come first and a transform call follows, since the matrix is computed on demand
 * from the stored values. The fixture purges the engine after each test, so nothing carries over.
 */
#include <gtest/gtest.h>

#include "ExpectTransform.h"
#include "AssertCatcher.h"
#include "EngineReset.h"
#include "base_nodes/CCNode.h"
#include "kazmath/GL/matrix.h"

using namespace engine2d;

namespace {

// An absolute margin, needed because sine and cosine of 90 degrees in floating point do not come
// out as exact zeros and ones.
const float kTolerance = 1e-4f;

struct TransformCase
{
    const char* name;
    CCPoint position;
    // A fraction of size, not points: anchor 0.5 on a width of 100 lies at x 50, so position 10
    // gives tx = 10 - 50 = -40.
    CCPoint anchor;
    CCSize size;
    float scaleX, scaleY;
    // Degrees, positive clockwise: a turn of 90 sends the x axis to negative y, hence b = -2 in
    // the row with scale 2.
    float rotationX, rotationY;
    float skewX, skewY;
    bool ignoreAnchor;
    // Order is a, b, c, d, tx, ty, with x' = a*x + c*y + tx and y' = b*x + d*y + ty. In the
    // quarter turn about the anchor, the anchor (10, 20) maps to (20, -10), and the translation
    // (-20, 10) brings it back to the position (0, 0).
    CCAffineTransform expected;
};

class NodeTransformTest : public ::testing::Test
{
protected:
    void TearDown() override { testkit::purgeEngine(); }
};

TEST_F(NodeTransformTest, NodeToParentTable)
{
    // Expected values worked out by hand from the node's geometry.
    const TransformCase cases[] = {
        {"identity", CCPoint(0, 0), CCPoint(0, 0), CCSize(0, 0), 1, 1, 0, 0, 0, 0, false, {1, 0, 0, 1, 0, 0}},
        {"anchor shifts the origin", CCPoint(10, 20), CCPoint(0.5f, 0.5f), CCSize(100, 50), 1, 1, 0, 0, 0, 0, false,
         {1, 0, 0, 1, -40, -5}},
        {"ignored anchor keeps the position", CCPoint(10, 20), CCPoint(0.5f, 0.5f), CCSize(100, 50), 1, 1, 0, 0, 0, 0,
         true, {1, 0, 0, 1, 10, 20}},
        {"scale and a quarter turn", CCPoint(0, 0), CCPoint(0, 0), CCSize(0, 0), 2, 3, 90, 90, 0, 0, false,
         {0, -2, 3, 0, 0, 0}},
        {"quarter turn about the anchor", CCPoint(0, 0), CCPoint(0.5f, 0.5f), CCSize(20, 40), 1, 1, 90, 90, 0, 0,
         false, {0, -1, 1, 0, -20, 10}},
        {"scale about the anchor", CCPoint(100, 100), CCPoint(0.5f, 0.5f), CCSize(10, 10), 2, 2, 0, 0, 0, 0, false,
         {2, 0, 0, 2, 90, 90}},
        {"skew x by 45 degrees", CCPoint(5, 6), CCPoint(0, 0), CCSize(0, 0), 1, 1, 0, 0, 45, 0, false,
         {1, 0, 1, 1, 5, 6}},
        {"skew y about the anchor", CCPoint(5, 6), CCPoint(0.5f, 0), CCSize(20, 10), 1, 1, 0, 0, 0, 45, false,
         {1, 1, 0, 1, -5, -4}},
    };
    for (const TransformCase& c : cases)
    {
        // Adds the row's name to a failure message, which would otherwise look alike for every
        // row.
        SCOPED_TRACE(c.name);
        CCNode* node = CCNode::create();
        node->setContentSize(c.size);
        node->setAnchorPoint(c.anchor);
        node->setPosition(c.position);
        node->setScaleX(c.scaleX);
        node->setScaleY(c.scaleY);
        node->setRotationX(c.rotationX);
        node->setRotationY(c.rotationY);
        node->setSkewX(c.skewX);
        node->setSkewY(c.skewY);
        node->ignoreAnchorPointForPosition(c.ignoreAnchor);
        testkit::expectTransformNear(c.expected, node->nodeToParentTransform(), kTolerance);
    }
}

TEST_F(NodeTransformTest, InverseAndWorldConversions)
{
    CCNode* parent = CCNode::create();
    CCNode* child = CCNode::create();
    parent->addChild(child);
    // The parent has no content size, so its anchor adds no shift and the numbers below depend on
    // position and scale alone.
    parent->setPosition(100, 50);
    parent->setScale(2);
    child->setPosition(10, 5);
    child->setContentSize(CCSize(20, 20));
    child->setAnchorPoint(CCPoint(0.5f, 0.5f));

    const CCPoint world = child->convertToWorldSpace(CCPoint(0, 0));
    // Child origin at (10 - 10, 5 - 10) in the parent, then doubled and moved by (100, 50).
    EXPECT_NEAR(100.0f, world.x, kTolerance);
    EXPECT_NEAR(40.0f, world.y, kTolerance);
    const CCPoint back = child->convertToNodeSpace(world);
    EXPECT_NEAR(0.0f, back.x, kTolerance);
    EXPECT_NEAR(0.0f, back.y, kTolerance);
    // The AR variants measure from the anchor, which sits at the child's position (10, 5) in the
    // parent: 100 + 2 * 10 = 120 and 50 + 2 * 5 = 60.
    const CCPoint centre = child->convertToWorldSpaceAR(CCPoint(0, 0));
    EXPECT_NEAR(120.0f, centre.x, kTolerance);
    EXPECT_NEAR(60.0f, centre.y, kTolerance);
    const CCPoint ar = child->convertToNodeSpaceAR(centre);
    EXPECT_NEAR(0.0f, ar.x, kTolerance);
    EXPECT_NEAR(0.0f, ar.y, kTolerance);

    // Maps parent space into the child. The child's origin is at (0, -5), so the parent's point
    // (10, 5) becomes (10, 10), the child's anchor in points.
    const CCAffineTransform inverse = child->parentToNodeTransform();
    const CCPoint local = CCPointApplyAffineTransform(CCPoint(10, 5), inverse);
    EXPECT_NEAR(10.0f, local.x, kTolerance);
    EXPECT_NEAR(10.0f, local.y, kTolerance);

    // Measured in the parent's space, so the parent's scale of 2 is left out and the width stays
    // 20.
    const CCRect box = child->boundingBox();
    EXPECT_NEAR(0.0f, box.origin.x, kTolerance);
    EXPECT_NEAR(-5.0f, box.origin.y, kTolerance);
    EXPECT_NEAR(20.0f, box.size.width, kTolerance);
}

TEST_F(NodeTransformTest, CachesAreRecomputedOnlyWhenMarked)
{
    CCNode* node = CCNode::create();
    node->setPosition(3, 4);
    EXPECT_NEAR(3.0f, node->nodeToParentTransform().tx, kTolerance);
    node->setAdditionalTransform(CCAffineTransformMake(1, 0, 0, 1, 100, 0));
    EXPECT_NEAR(103.0f, node->nodeToParentTransform().tx, kTolerance);
    // Applied once: a later recomputation leaves it out unless it is set again.
    node->setPosition(3, 4);
    EXPECT_NEAR(3.0f, node->nodeToParentTransform().tx, kTolerance);
    // The same anchor point again does not mark the cache dirty.
    node->setAdditionalTransform(CCAffineTransformMake(1, 0, 0, 1, 100, 0));
    // This call folds the extra offset into the cached matrix; a recomputation after it would give
    // tx 3 instead of 103, which is how the last check tells the two apart.
    node->nodeToParentTransform();
    node->setAnchorPoint(CCPointZero);
    EXPECT_NEAR(103.0f, node->nodeToParentTransform().tx, kTolerance);
}

TEST_F(NodeTransformTest, RotationAndScaleGettersNeedBothAxesEqual)
{
    CCNode* node = CCNode::create();
    node->setRotation(10);
    EXPECT_FLOAT_EQ(10.0f, node->getRotation());
    // Changes one axis and leaves the other at 10, so there is no single rotation to return.
    node->setRotationX(20);
    EXPECT_ENGINE_ASSERT(node->getRotation(), "CCNode#rotation. RotationX != RotationY. Don't know which one to return");
    node->setScale(2, 3);
    EXPECT_ENGINE_ASSERT(node->getScale(), "CCNode#scale. ScaleX != ScaleY. Don't know which one to return");
    node->setScale(4);
    EXPECT_FLOAT_EQ(4.0f, node->getScale());
}

TEST_F(NodeTransformTest, VisitMultipliesTheModelViewByTheTransform)
{
    CCNode* node = CCNode::create();
    node->setPosition(7, 9);
    node->setVertexZ(2);
    kmGLMatrixMode(KM_GL_MODELVIEW);
    kmGLLoadIdentity();
    // The pushed copy takes the node's matrix, and the later pop brings back the identity for the
    // visit check.
    kmGLPushMatrix();
    node->transform();
    kmMat4 m;
    kmGLGetMatrix(KM_GL_MODELVIEW, &m);
    kmGLPopMatrix();
    // The matrix is stored by column, so elements 12, 13 and 14 are the x, y and z translation; z
    // comes from the vertex z.
    EXPECT_FLOAT_EQ(7.0f, m.mat[12]);
    EXPECT_FLOAT_EQ(9.0f, m.mat[13]);
    EXPECT_FLOAT_EQ(2.0f, m.mat[14]);
    EXPECT_FLOAT_EQ(1.0f, m.mat[0]);
    EXPECT_FLOAT_EQ(1.0f, m.mat[10]);

    // visit leaves the stack as it found it.
    node->visit();
    kmGLGetMatrix(KM_GL_MODELVIEW, &m);
    // A visit that failed to pop its matrix would leave 7 here.
    EXPECT_FLOAT_EQ(0.0f, m.mat[12]);
}

} // namespace
