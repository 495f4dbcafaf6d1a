/*
 * Lists a node tree in drawing order by recursion, and tests ancestry by climbing parent links.
 */
#include "DrawOrder.h"

#include "base_nodes/CCNode.h"
#include "cocoa/CCArray.h"

using namespace engine2d;

namespace screentest {

void DrawOrder::walk(CCNode* node, std::vector<CCNode*>& order)
{
    CCArray* children = node->getChildren();
    const unsigned int count = children != nullptr ? children->count() : 0;
    unsigned int i = 0;
    // Stops at the first child with z of zero or more, and the second loop resumes there: children
    // at -1, 0 and 2 give child, node, child, child.
    for (; i < count && static_cast<CCNode*>(children->objectAtIndex(i))->getZOrder() < 0; ++i)
    {
        walk(static_cast<CCNode*>(children->objectAtIndex(i)), order);
    }
    order.push_back(node);
    for (; i < count; ++i)
    {
        walk(static_cast<CCNode*>(children->objectAtIndex(i)), order);
    }
}

bool DrawOrder::isWithin(CCNode* node, CCNode* ancestor)
{
    for (; node != nullptr; node = node->getParent())
    {
        if (node == ancestor)
        {
            return true;
        }
    }
    return false;
}

} // namespace screentest
