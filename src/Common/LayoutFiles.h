#ifndef GAME_COMMON_LAYOUTFILES_H
#define GAME_COMMON_LAYOUTFILES_H

#include <string>

#include "Common/MissingResource.h"

// What a feature's set of layouts needs to be read by name: the file of a layout, its
// widget tree, and a widget of it through the one checked lookup. A feature's layout set
// derives from it and adds its names and declarations.
class LayoutFiles
{
public:
    static std::string pathOf(const char* layout);
    // The layout's widget tree; the program stops when the file cannot be read.
    static engine2d::extension::UIWidget* read(const char* layout);

    template <class Widget>
    static Widget* find(engine2d::extension::UIWidget* root, const char* layout, const char* name)
    {
        return MissingResource::widget<Widget>(root, pathOf(layout), name);
    }
};

#endif
