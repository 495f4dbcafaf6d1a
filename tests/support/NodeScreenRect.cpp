/*
 * Measures nodes in world space, so that nodes under different parents can be compared, and judges
 * from two such rectangles whether one node follows the other on a line.
 */
#include "NodeScreenRect.h"

#include <algorithm>
#include <cmath>

#include "base_nodes/CCNode.h"

using namespace engine2d;

namespace testkit {

CCRect nodeScreenRect(CCNode* node)
{
    const CCSize& size = node->getContentSize();
    const CCPoint lowerLeft = node->convertToWorldSpace(CCPointZero);
    const CCPoint upperRight = node->convertToWorldSpace(CCPoint(size.width, size.height));
    return CCRect(lowerLeft.x, lowerLeft.y, upperRight.x - lowerLeft.x, upperRight.y - lowerLeft.y);
}

bool readsRightAfter(CCNode* first, CCNode* second, float mostGap)
{
    const CCRect before = nodeScreenRect(first);
    const CCRect after = nodeScreenRect(second);
    const float gap = after.getMinX() - before.getMaxX();
    // Half the smaller height is the tolerance: heights 20 and 12 let the middles differ by 6.
    const float lineSlack = std::min(before.size.height, after.size.height) / 2;
    return gap >= 0 && gap <= mostGap && std::fabs(after.getMidY() - before.getMidY()) <= lineSlack;
}

} // namespace testkit
