#ifndef GAME_COMMON_LAYOUTCONTRACT_H
#define GAME_COMMON_LAYOUTCONTRACT_H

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
// `ResManager::GetJsonPath`, and every widget it looks up there.
struct LayoutDeclaration
{
    std::string owner;
    std::string layout;
    std::vector<LayoutWidget> widgets;
};

// Collects the declarations of every class that builds itself from a layout, so that one
// check can hold the sample resources to what the classes look up. A class keeps its
// table next to its lookups and adds it to `declarations`.
class LayoutContract
{
public:
    static const std::vector<LayoutDeclaration>& declarations();
};

#endif
