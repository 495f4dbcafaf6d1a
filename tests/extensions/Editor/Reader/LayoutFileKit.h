#ifndef TESTS_EXTENSIONS_EDITOR_READER_LAYOUTFILEKIT_H
#define TESTS_EXTENSIONS_EDITOR_READER_LAYOUTFILEKIT_H

#include <json/value.h>

#include <string>

#include "../GUI/WidgetTestKit.h"
#include "Editor/GUI/UIWidget.h"
#include "LayoutWriter.h"

namespace layoutkit {

// Options written inline as JSON text.
Json::Value json(const char* text);

// "x", "y", "width" and "height" among the options are kept.
resgen::LayoutWriter::Widget node(const std::string& name, const std::string& classname, const std::string& parent,
                                  const Json::Value& options = Json::Value(Json::objectValue));

// Layout files written into the test's directory under "ui/", read back through the UI
// helper; their images sit beside them. Ends the reader, the dictionary helper and the
// action manager with the screen.
class LayoutFileTest : public widgetkit::WidgetScreenTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the file "ui/<name>" and reads it; the root is autoreleased.
    engine2d::extension::UIWidget* read(const std::string& name, const std::string& bytes);
    std::string writeLayout(const std::string& name, const std::string& bytes);
};

} // namespace layoutkit

#endif
