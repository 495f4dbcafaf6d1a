/*
 * Writes a node's position, scales and skews as an affine matrix and reads them back from one.
 * Making a node relative to its parent goes through both directions, with the parent's matrix
 * inverted in between. Concatenation and subtraction skip matrices and work field by field.
 */
#include "Editor/Armature/utils/CCTransformHelp.h"

#include <cmath>

#include "Editor/Armature/datas/CCBaseData.h"

NS_CC_EXT_BEGIN

namespace {

const float kHalfTurn = 1.5707964f;

void writeMatrix(const CCBaseData& node, CCAffineTransform& matrix)
{
    matrix.a = static_cast<float>(node.scaleX * std::cos(static_cast<double>(node.skewY)));
    matrix.b = static_cast<float>(node.scaleX * std::sin(static_cast<double>(node.skewY)));
    matrix.c = static_cast<float>(node.scaleY * std::sin(static_cast<double>(node.skewX)));
    matrix.d = static_cast<float>(node.scaleY * std::cos(static_cast<double>(node.skewX)));
    matrix.tx = node.x;
    matrix.ty = node.y;
}

} // namespace

void CCTransformHelp::nodeToMatrix(CCBaseData& node, CCAffineTransform& matrix)
{
    writeMatrix(node, matrix);
}

// The matrix columns are the transformed unit axes: their lengths give the scales, their angles
// the skews. Lengths are never negative, so a scaleX of -1 with no skew returns as scale 1 and a
// skewY of half a turn.
void CCTransformHelp::matrixToNode(const CCAffineTransform& matrix, CCBaseData& node)
{
    const CCPoint origin(matrix.tx, matrix.ty);
    const CCPoint yAxis = CCPointApplyAffineTransform(CCPoint(0.0f, 1.0f), matrix) - origin;
    const CCPoint xAxis = CCPointApplyAffineTransform(CCPoint(1.0f, 0.0f), matrix) - origin;

    node.skewX = kHalfTurn - std::atan2(yAxis.y, yAxis.x);
    node.skewY = std::atan2(xAxis.y, xAxis.x);
    node.scaleX = std::sqrt(xAxis.x * xAxis.x + xAxis.y * xAxis.y);
    node.scaleY = std::sqrt(yAxis.x * yAxis.x + yAxis.y * yAxis.y);
    node.x = matrix.tx;
    node.y = matrix.ty;
}

void CCTransformHelp::transformFromParent(CCBaseData& node, const CCBaseData& parentNode)
{
    CCAffineTransform nodeMatrix;
    CCAffineTransform parentMatrix;
    writeMatrix(node, nodeMatrix);
    writeMatrix(parentNode, parentMatrix);
    // The parent needs an inverse, so neither of its scales may be zero. Unskewed, a node at x 120
    // under a parent at x 100 with scale 2 ends at x 10.
    matrixToNode(CCAffineTransformConcat(nodeMatrix, CCAffineTransformInvert(parentMatrix)), node);
}

void CCTransformHelp::nodeConcat(CCBaseData& target, CCBaseData& source)
{
    target.x += source.x;
    target.y += source.y;
    target.skewX += source.skewX;
    target.skewY += source.skewY;
    target.scaleX += source.scaleX;
    target.scaleY += source.scaleY;
}

void CCTransformHelp::nodeSub(CCBaseData& target, CCBaseData& source)
{
    target.x -= source.x;
    target.y -= source.y;
    target.skewX -= source.skewX;
    target.skewY -= source.skewY;
    target.scaleX -= source.scaleX;
    target.scaleY -= source.scaleY;
}

NS_CC_EXT_END
