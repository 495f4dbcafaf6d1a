#ifndef GAME_COMMON_LAYOUTDECLARATION_H
#define GAME_COMMON_LAYOUTDECLARATION_H

#include <string>
#include <vector>

// One widget a class finds by name in a layout, and the widget class it takes it as
// ("UIButton", "UILabel", "UIImageView", "Layout" ...).
struct LayoutWidget
{
    std::string name;
    std::string widgetClass;
};

// What one class expects of one layout file: the layout's name as the class passes it to
// `ResManager::GetJsonPath`, and every widget it looks up there. A class keeps its table
// next to its lookups.
struct LayoutDeclaration
{
    std::string owner;
    std::string layout;
    std::vector<LayoutWidget> widgets;
};

#endif
