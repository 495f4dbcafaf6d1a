/*
 * Collects layout settings, texture names and widgets through chained calls, then builds the JSON
 * document when bytes() is asked for. The widgets stay in a flat list in the order given; widget()
 * refuses entries that would break the tree, and node() later relies on that to nest them from
 * index 0.
 */
#include "LayoutWriter.h"

#include "JsonText.h"

#include <stdexcept>

namespace resgen {

const char* const LayoutWriter::kVersion = "1.0.0.0";

LayoutWriter::LayoutWriter(int designWidth, int designHeight)
    : m_version(kVersion)
    , m_designWidth(designWidth)
    , m_designHeight(designHeight)
    , m_animation(Json::objectValue)
{
    m_animation["actionlist"] = Json::Value(Json::arrayValue);
}

LayoutWriter& LayoutWriter::version(const std::string& version)
{
    m_version = version;
    return *this;
}

LayoutWriter& LayoutWriter::animation(const Json::Value& animation)
{
    m_animation = animation;
    return *this;
}

LayoutWriter& LayoutWriter::texture(const std::string& sheet)
{
    m_textures.push_back(sheet);
    return *this;
}

LayoutWriter& LayoutWriter::widget(const Widget& widget)
{
    // An empty parent counts as found here, so the root reaches the separate one-root test below.
    bool parentFound = widget.parent.empty();
    for (const Widget& existing : m_widgets)
    {
        if (existing.name == widget.name)
        {
            throw std::invalid_argument("widget name used twice: " + widget.name);
        }
        parentFound = parentFound || existing.name == widget.parent;
    }
    // Only the first widget may leave its parent empty, which keeps the root at index 0, where
    // bytes() starts.
    if (widget.parent.empty() && !m_widgets.empty())
    {
        throw std::invalid_argument("a layout has one root; " + widget.name + " names no parent");
    }
    if (!parentFound)
    {
        throw std::invalid_argument("unknown parent " + widget.parent + " of " + widget.name);
    }
    m_widgets.push_back(widget);
    return *this;
}

std::string LayoutWriter::bytes() const
{
    Json::Value root(Json::objectValue);
    root["version"] = m_version;
    root["designWidth"] = m_designWidth;
    root["designHeight"] = m_designHeight;
    root["textures"] = Json::Value(Json::arrayValue);
    for (const std::string& sheet : m_textures)
    {
        root["textures"].append(sheet);
    }
    root["widgetTree"] = m_widgets.empty() ? Json::Value(Json::objectValue) : node(0);
    root["animation"] = m_animation;
    return JsonText::of(root);
}

Json::Value LayoutWriter::node(size_t index) const
{
    const Widget& widget = m_widgets[index];
    // Starts from the caller's options, so the keys set next replace the caller's on a clash,
    // while visible and touchAble get a default only when the caller gave none.
    Json::Value options = widget.options;
    options["name"] = widget.name;
    options["x"] = widget.x;
    options["y"] = widget.y;
    options["width"] = widget.width;
    options["height"] = widget.height;
    options["visible"] = options.get("visible", true);
    options["touchAble"] = options.get("touchAble", widget.classname == "Button" || widget.classname == "TextButton"
                                                        || widget.classname == "CheckBox");
    Json::Value out(Json::objectValue);
    out["classname"] = widget.classname;
    out["options"] = options;
    out["children"] = Json::Value(Json::arrayValue);
    // A parent precedes its children in the list, so the scan can start after the widget itself
    // and the recursion ends.
    for (size_t i = index + 1; i < m_widgets.size(); ++i)
    {
        if (m_widgets[i].parent == widget.name)
        {
            out["children"].append(node(i));
        }
    }
    return out;
}

} // namespace resgen
