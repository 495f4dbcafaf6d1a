#ifndef GAME_COMMON_WIDGETOF_H
#define GAME_COMMON_WIDGETOF_H

#include <string>

#include "Common/LayerBase.h"
#include "Common/MissingResource.h"
#include "Editor/GUI/UIRootWidget.h"

// The named widget of a layer's layout taken as the class the code uses, through the one
// checked lookup: a layout whose widget is missing or of another class stops the program,
// naming the file.
template <class Widget>
Widget* widgetOf(LayerBase* layer, const char* name)
{
    const std::string& file = layer->getLayoutFile();
    if (file.empty())
    {
        return MissingResource::widget<Widget>(layer->getRootWidget(), "a layer without a layout file", name);
    }
    MissingResource::require(layer->getRootLayout() != nullptr, file, "the layout could not be read");
    return MissingResource::widget<Widget>(layer->getRootWidget(), file, name);
}

// The same for a UI layer that read the layout file itself.
template <class Widget>
Widget* widgetOf(engine2d::extension::UILayer* layer, const std::string& file, const char* name)
{
    return MissingResource::widget<Widget>(layer->getRootWidget(), file, name);
}

#endif
