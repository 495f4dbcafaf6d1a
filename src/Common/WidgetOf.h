#ifndef GAME_COMMON_WIDGETOF_H
#define GAME_COMMON_WIDGETOF_H

#include <string>

#include "Common/LayerBase.h"
#include "Common/MissingResource.h"

// The named widget of a layer's layout taken as the class the code uses; a layout whose
// widget is of another class stops the program, naming the file, as a missing one does.
template <class Widget>
Widget* widgetOf(LayerBase* layer, const char* name)
{
    Widget* found = dynamic_cast<Widget*>(layer->GetUIWidget(name));
    MissingResource::require(found != nullptr, layer->getLayoutFile(),
                             std::string("widget ") + name + " is not of the class the screen reads");
    return found;
}

// The same for a UI layer that read the layout file itself.
template <class Widget>
Widget* widgetOf(engine2d::extension::UILayer* layer, const std::string& file, const char* name)
{
    Widget* found = dynamic_cast<Widget*>(layer->getWidgetByName(name));
    MissingResource::require(found != nullptr, file, std::string("widget ") + name + " of the class the screen reads");
    return found;
}

#endif
