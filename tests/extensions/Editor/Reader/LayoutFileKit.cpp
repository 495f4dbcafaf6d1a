/*
 * Builds layout files for the reader tests and reads them back through the UI helper. json() turns
 * inline text into options, node() folds them into a widget record for a LayoutWriter, and the
 * fixture stores the writer's bytes under "ui/", a folder that SetUp makes before any layout is
 * written.
 */
#include "LayoutFileKit.h"

#include <json/reader.h>

#include <memory>

#include "Editor/Action/ActionManager.h"
#include "Editor/GUI/UIHelper.h"
#include "Editor/Json/DictionaryHelper.h"

using namespace engine2d::extension;

namespace layoutkit {

Json::Value json(const char* text)
{
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value value;
    std::string errors;
    const std::string body(text);
    // EXPECT does not leave the function, so bad text fails the test but still returns a value to
    // the caller.
    EXPECT_TRUE(reader->parse(body.data(), body.data() + body.size(), &value, &errors)) << errors;
    return value;
}

resgen::LayoutWriter::Widget node(const std::string& name, const std::string& classname, const std::string& parent,
                                  const Json::Value& options)
{
    resgen::LayoutWriter::Widget widget;
    widget.name = name;
    widget.classname = classname;
    widget.parent = parent;
    widget.options = options;
    // The writer writes these four from its own fields.
    widget.x = options.get("x", 0).asFloat();
    widget.y = options.get("y", 0).asFloat();
    widget.width = options.get("width", 0).asFloat();
    widget.height = options.get("height", 0).asFloat();
    return widget;
}

void LayoutFileTest::SetUp()
{
    widgetkit::WidgetScreenTest::SetUp();
    dir.makeDir("ui");
}

void LayoutFileTest::TearDown()
{
    // The shared objects go first, while the base fixture has not yet torn down its screen.
    ActionManager::purgeActionManager();
    DictionaryHelper::purgeDictionaryHelper();
    widgetkit::WidgetScreenTest::TearDown();
}

std::string LayoutFileTest::writeLayout(const std::string& name, const std::string& bytes)
{
    return dir.writeFile("ui/" + name, bytes);
}

UIWidget* LayoutFileTest::read(const std::string& name, const std::string& bytes)
{
    return UIHelper::instance()->createWidgetFromJsonFile(writeLayout(name, bytes).c_str());
}

} // namespace layoutkit
