/*
 * Turns a panel's layout declaration into a layout file. The writer gets one root panel first,
 * then a widget per declared entry, parented to the root by name; the finished bytes go to the
 * resource root, which must already be set up. The tree is therefore always one level deep, and
 * every child shares the rectangle given in the shape.
 */
#include "FuzzDeclaredLayout.h"

#include <cstdint>

#include "FuzzResourceRoot.h"
#include "LayoutWriter.h"

namespace fuzzkit {

namespace {

const int kDesignWidth = 640;
const int kDesignHeight = 960;
const char kRootName[] = "Panel_root";
const char kCodePrefix[] = "UI";

// The code names a panel "Layout" and every other class with a "UI" prefix the files omit.
std::string fileClassOf(const std::string& codeClass)
{
    // Tested before the prefix rule, which would pass "Layout" through unchanged.
    if (codeClass == "Layout")
    {
        return "Panel";
    }
    const std::string prefix = kCodePrefix;
    // A name without the prefix, or shorter than it, comes back as it is.
    return codeClass.compare(0, prefix.size(), prefix) == 0 ? codeClass.substr(prefix.size()) : codeClass;
}

} // namespace

void writeDeclaredLayout(const LayoutDeclaration& declaration, const std::string& path,
                         const DeclaredLayoutShape& shape)
{
    resgen::LayoutWriter writer(kDesignWidth, kDesignHeight);
    resgen::LayoutWriter::Widget root;
    root.name = kRootName;
    root.classname = "Panel";
    root.width = kDesignWidth;
    root.height = shape.rootHeight;
    writer.widget(root);
    for (const LayoutWidget& declared : declaration.widgets)
    {
        resgen::LayoutWriter::Widget widget;
        widget.name = declared.name;
        widget.classname = fileClassOf(declared.widgetClass);
        widget.parent = root.name;
        widget.x = shape.widgetX;
        widget.y = shape.widgetY;
        widget.width = shape.widgetSide;
        widget.height = shape.widgetSide;
        writer.widget(widget);
    }
    const std::string bytes = writer.bytes();
    writeResource(path, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

} // namespace fuzzkit
