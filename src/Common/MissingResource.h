#ifndef GAME_COMMON_MISSINGRESOURCE_H
#define GAME_COMMON_MISSINGRESOURCE_H

#include <string>

namespace engine2d {
namespace extension {
class UIWidget;
}
}

// A screen that finds a resource file missing or damaged (a layout without a widget the
// screen binds, an image that will not load) cannot be drawn, and the code that asked
// holds no way on. The program says which file and what of it is wanting, and ends with
// status 1 rather than an abort.
class MissingResource
{
public:
    [[noreturn]] static void stop(const std::string& file, const std::string& what);
    // Stops unless the resource is there.
    static void require(bool present, const std::string& file, const std::string& what);
    // The widget tree of a layout file a screen cannot do without; stops when it cannot be read.
    static engine2d::extension::UIWidget* readLayout(const std::string& file);
};

#endif
