#ifndef TESTS_SCREEN_FIGURETITLE_H
#define TESTS_SCREEN_FIGURETITLE_H

// Whether a bare figure on a panel tells what it counts: a shown label with the figure's
// title stands on the figure's row, just left of it.

#include <string>

namespace engine2d {
namespace extension {
class UILayer;
}
} // namespace engine2d

namespace screentest {

// Empty when the layer shows the label `title` beside its figure label `figure`; otherwise
// what is wrong, naming both.
std::string figureTitleFault(engine2d::extension::UILayer* layer, const std::string& figure,
                             const std::string& title);

} // namespace screentest

#endif
