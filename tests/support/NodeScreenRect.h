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

} // namespace testkit

#endif
