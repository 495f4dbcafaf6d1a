#ifndef TESTS_SUPPORT_NODESCREENRECT_H
#define TESTS_SUPPORT_NODESCREENRECT_H

#include "cocoa/CCGeometry.h"

namespace engine2d {
class CCNode;
}

namespace testkit {

// Where the node's content lies on the screen, in design points (its parents neither turn
// nor mirror it).
engine2d::CCRect nodeScreenRect(engine2d::CCNode* node);

// Whether the second node reads right after the first on its line: it starts past the first's
// right edge, at most the gap further on, and their middles are on one height.
bool readsRightAfter(engine2d::CCNode* first, engine2d::CCNode* second, float mostGap);

} // namespace testkit

#endif
