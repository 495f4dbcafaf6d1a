#ifndef TOOLS_RESOURCES_GENERATOR_BUTTONLOOK_H
#define TOOLS_RESOURCES_GENERATOR_BUTTONLOOK_H

#include "Canvas.h"
#include "LayoutWriter.h"
#include "OutputTree.h"

#include <functional>
#include <map>
#include <set>
#include <string>

namespace resgen {

// Gives every button of a layout its pictures: a nine-slice frame per look ("blue",
// "green", "red", "gold") in the normal, pressed and disabled states, or, for a tab
// (an entry with `tabIcon`, the corner count of its figure), a picture of its own with
// the icon above where the title goes. An entry with a `titleKey` gets that key's text
// as its title. Every button but a tab is written as a text button whose title size
// reads and fits, so that a title the screen sets later reads too.
class ButtonLook
{
public:
    typedef std::function<std::string(const std::string&)> TextOf;

    explicit ButtonLook(TextOf textOf);

    // Adds the picture and title options to a Button or TextButton described by its
    // manifest entry; leaves other widgets, and pictures the entry sets itself, alone.
    void dress(const Json::Value& entry, LayoutWriter::Widget& widget);
    // Writes every picture the dressed buttons name.
    void writePictures(const OutputTree& root) const;
    // The face of a button that takes touches, in the colour given, with the caption (if any)
    // in its middle, as a PNG file's bytes: a picture the screens load by name looks like the
    // layouts' own buttons.
    static std::string face(int width, int height, Rgba colour, const std::string& caption);

private:
    struct Tab
    {
        std::string look;
        int corners;
        int width;
        int height;
    };

    void setTitle(const Json::Value& entry, LayoutWriter::Widget& widget) const;

    TextOf m_textOf;
    std::set<std::string> m_looks;
    std::map<std::string, Tab> m_tabs;
};

} // namespace resgen

#endif
