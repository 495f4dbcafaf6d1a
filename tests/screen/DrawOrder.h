#ifndef TESTS_SCREEN_DRAWORDER_H
#define TESTS_SCREEN_DRAWORDER_H

#include <vector>

namespace engine2d {
class CCNode;
}

namespace screentest {

// The nodes of a scene in the order the last frame drew them, for checks that ask what lies
// over what.
class DrawOrder
{
public:
    // Children below zero, the node, the rest: the frame was just drawn, so each children
    // array is sorted by z.
    static void walk(engine2d::CCNode* node, std::vector<engine2d::CCNode*>& order);
    // Whether the node is the ancestor or lies under it.
    static bool isWithin(engine2d::CCNode* node, engine2d::CCNode* ancestor);
};

} // namespace screentest

#endif
