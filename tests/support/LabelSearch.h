#ifndef TESTS_SUPPORT_LABELSEARCH_H
#define TESTS_SUPPORT_LABELSEARCH_H

#include <string>

namespace engine2d {
class CCNode;
}

namespace testkit {

// Whether a text label anywhere under the node, the node included, reads the text.
bool showsText(engine2d::CCNode* node, const std::string& text);

} // namespace testkit

#endif
