#ifndef GAME_COMMON_MISSINGRESOURCE_H
#define GAME_COMMON_MISSINGRESOURCE_H

#include <string>

#include "Editor/GUI/UIWidget.h"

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
    // The widget of that name and class under root, the root included; stops naming the
    // layout when it has none. Every lookup of a widget by name comes here (widgetOf for a
    // layer's own layout), so that a layout and the code that reads it cannot disagree
    // unnoticed.
    template <class Widget>
    static Widget* widget(engine2d::extension::UIWidget* root, const std::string& layout, const char* name)
    {
        Widget* found = dynamic_cast<Widget*>(seekWidget(root, name));
        require(found != nullptr, layout, std::string("no widget of the expected class named ") + name);
        return found;
    }

private:
    static engine2d::extension::UIWidget* seekWidget(engine2d::extension::UIWidget* root, const char* name);
};

#endif
