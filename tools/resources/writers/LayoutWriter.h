#ifndef TOOLS_RESOURCES_WRITERS_LAYOUTWRITER_H
#define TOOLS_RESOURCES_WRITERS_LAYOUTWRITER_H

#include <json/value.h>

#include <string>
#include <vector>

namespace resgen {

// Writes UI layout files: the editor version, the sprite sheets, the design size and the
// widget tree. Widgets are given flat, each naming its parent; the first one without a
// parent is the root, and a parent must be given before its children.
class LayoutWriter
{
public:
    static const char* const kVersion;

    struct Widget
    {
        std::string name;
        std::string classname; // as the layout file names it: "Panel", "Button", "Label" ...
        std::string parent;    // empty for the root
        float x = 0;
        float y = 0;
        float width = 0;
        float height = 0;
        // Further keys of the widget's class, merged into its options as they stand.
        Json::Value options = Json::Value(Json::objectValue);
    };

    LayoutWriter(int designWidth, int designHeight);

    // The editor version written (kVersion unless given); versions before "0.2.5.0"
    // reference textures by plain names instead of "...Data" objects.
    LayoutWriter& version(const std::string& version);
    LayoutWriter& texture(const std::string& sheet);
    // The UI action timelines, written as the file's "animation" object ("actionlist" ...).
    LayoutWriter& animation(const Json::Value& animation);
    // Throws std::invalid_argument for a second root, an unknown parent or a name used twice.
    LayoutWriter& widget(const Widget& widget);

    std::string bytes() const;

private:
    Json::Value node(size_t index) const;

    std::string m_version;
    int m_designWidth;
    int m_designHeight;
    Json::Value m_animation;
    std::vector<std::string> m_textures;
    std::vector<Widget> m_widgets;
};

} // namespace resgen

#endif
