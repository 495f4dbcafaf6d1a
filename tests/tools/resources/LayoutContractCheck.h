#ifndef TESTS_TOOLS_RESOURCES_LAYOUTCONTRACTCHECK_H
#define TESTS_TOOLS_RESOURCES_LAYOUTCONTRACTCHECK_H

#include <string>
#include <vector>

#include "Common/LayoutDeclaration.h"

namespace layoutcontract {

// Holds each declared layout under the resource root to its declaration: the layout is
// read by the game's layout reader (so a GL context must be current) and each declared
// widget is looked up by name in the tree it makes. Every problem is one line naming the
// layout, the widget and the declaring class; none when all hold.
std::vector<std::string> check(const std::vector<LayoutDeclaration>& declarations, const std::string& resourceRoot);

} // namespace layoutcontract

#endif
