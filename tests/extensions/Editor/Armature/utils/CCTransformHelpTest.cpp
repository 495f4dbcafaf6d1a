/*
 * Checks the conversions between a node's position, skews and scales and an affine matrix, and the
 * node arithmetic built on them. Inputs come from one small builder and results go through one
 * comparison with a shared tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Editor/Armature/datas/CCBaseData.h"
#include "Editor/Armature/utils/CCTransformHelp.h"
#include "ExpectTransform.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const float kTolerance = 1e-5f;

// Fields other than these six, such as zOrder, keep the defaults of CCBaseData.
CCBaseData node(float x, float y, float skewX, float skewY, float scaleX, float scaleY)
{
    CCBaseData data;
    data.x = x;
    data.y = y;
    data.skewX = skewX;
    data.skewY = skewY;
    data.scaleX = scaleX;
    data.scaleY = scaleY;
    return data;
}

// Leaves zOrder out, so a test that cares about it has to check it separately.
void expectNodeNear(const CCBaseData& expected, const CCBaseData& actual)
{
    EXPECT_NEAR(expected.x, actual.x, kTolerance);
    EXPECT_NEAR(expected.y, actual.y, kTolerance);
    EXPECT_NEAR(expected.skewX, actual.skewX, kTolerance);
    EXPECT_NEAR(expected.skewY, actual.skewY, kTolerance);
    EXPECT_NEAR(expected.scaleX, actual.scaleX, kTolerance);
    EXPECT_NEAR(expected.scaleY, actual.scaleY, kTolerance);
}

// A node turns without shearing when skewX is the negative of skewY, which here gives the matrix
// (cos, sin, -sin, cos).
TEST(TransformHelp, OppositeSkewsMakeARotation)
{
    const float angle = 0.4f;
    CCBaseData rotated = node(0.0f, 0.0f, -angle, angle, 1.0f, 1.0f);
    CCAffineTransform matrix;
    CCTransformHelp::nodeToMatrix(rotated, matrix);
    testkit::expectTransformNear(
        __CCAffineTransformMake(std::cos(angle), std::sin(angle), -std::sin(angle), std::cos(angle), 0.0f, 0.0f), matrix,
        kTolerance);
}

// Each axis has its own skew and scale, so swapping the axes in just one of the two directions
// would show.
TEST(TransformHelp, MatrixToNodeUndoesNodeToMatrix)
{
    CCBaseData original = node(3.0f, -2.0f, 0.3f, -1.2f, 2.0f, 0.5f);
    CCAffineTransform matrix;
    CCTransformHelp::nodeToMatrix(original, matrix);
    CCBaseData back;
    CCTransformHelp::matrixToNode(matrix, back);
    expectNodeNear(original, back);
}

TEST(TransformHelp, FromParentGivesTheNodeInTheParentsSpace)
{
    CCBaseData child = node(5.0f, 1.0f, 0.2f, 0.3f, 1.5f, 2.0f);
    // The call below writes its result into child, so the values to compare with must be copied
    // first. A default node as parent acts as the identity.
    const CCBaseData untouched = child;
    CCTransformHelp::transformFromParent(child, CCBaseData());
    expectNodeNear(untouched, child);

    // A parent at (10, 0) turned a quarter left: a child at (10, 5) sits 5 along its x axis.
    const float quarter = static_cast<float>(M_PI / 2);
    // The offset from the parent is (0, 5); turning it back by a quarter gives (5, 0). The equal
    // skews cancel to 0.
    CCBaseData placed = node(10.0f, 5.0f, -quarter, quarter, 1.0f, 1.0f);
    CCTransformHelp::transformFromParent(placed, node(10.0f, 0.0f, -quarter, quarter, 1.0f, 1.0f));
    expectNodeNear(node(5.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f), placed);
}

// Scales are added, not multiplied: 1 + 1 gives 2, and subtracting the node from itself gives 0,
// not 1. The second call also passes one object as both arguments.
TEST(TransformHelp, ConcatAndSubTreatScalesLikeTheOtherValues)
{
    CCBaseData target = node(1.0f, 2.0f, 0.1f, 0.2f, 1.0f, 1.0f);
    target.zOrder = 4;
    CCBaseData other = node(1.0f, 2.0f, 0.1f, 0.2f, 1.0f, 1.0f);
    CCTransformHelp::nodeConcat(target, other);
    expectNodeNear(node(2.0f, 4.0f, 0.2f, 0.4f, 2.0f, 2.0f), target);
    CCTransformHelp::nodeSub(target, target);
    expectNodeNear(node(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f), target);
    // Subtracting the node from itself would have left 0 here if zOrder took part.
    EXPECT_EQ(4, target.zOrder);
}

} // namespace
