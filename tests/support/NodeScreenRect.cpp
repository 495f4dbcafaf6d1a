#include "NodeScreenRect.h"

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

} // namespace testkit
