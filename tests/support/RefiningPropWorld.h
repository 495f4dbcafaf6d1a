#ifndef TESTS_SUPPORT_REFININGPROPWORLD_H
#define TESTS_SUPPORT_REFININGPROPWORLD_H

#include <string>

namespace testkit {

// The refining props the veteran holds in the refining-prop world, as the record "p9".
constexpr int kRefiningPropType = 6072;

// The world text with the veteran holding `count` refining props; empty when the text holds
// no veteran prop to add them after.
std::string refiningPropWorld(const std::string& worldText, int count);

// The checked-in world file read whole; empty when it cannot be read.
std::string worldFileText(const std::string& worldFile);

} // namespace testkit

#endif
