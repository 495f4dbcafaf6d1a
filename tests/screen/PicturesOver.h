#ifndef TESTS_SCREEN_PICTURESOVER_H
#define TESTS_SCREEN_PICTURESOVER_H

// What hides part of a control or a figure from the player: the pictures the last frame drew
// over it.

#include <vector>

#include "cocoa/CCGeometry.h"

namespace engine2d {
class CCNode;
}

namespace screentest {

// The shown pictures (sprites and armatures; texts aside) drawn after the node and outside
// it, whose bounds on the screen hold the point. The frame must just have been drawn.
std::vector<engine2d::CCNode*> picturesOver(engine2d::CCNode* scene, engine2d::CCNode* node,
                                            const engine2d::CCPoint& point);

} // namespace screentest

#endif
