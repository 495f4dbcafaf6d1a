#ifndef TESTS_SCREEN_HIDDENCONTROLS_H
#define TESTS_SCREEN_HIDDENCONTROLS_H

// Whether a control the player cannot see would still take a tap: what a screen hides (a
// tab behind another, a button for later) must not answer taps meant for what it shows.

#include <string>
#include <vector>

namespace engine2d {
class CCNode;
}

namespace screentest {

// For every widget under the node that is hidden (itself or any node above it) while the
// touch routing of its layer would hand it a tap at its middle or at a point of its inner
// quarters: its name and that point.
std::vector<std::string> hiddenControlsTakingTaps(engine2d::CCNode* scene);

} // namespace screentest

#endif
