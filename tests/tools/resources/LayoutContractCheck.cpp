#include "LayoutContractCheck.h"

#include <json/reader.h>
#include <json/value.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "Common/ResManager.h"

namespace layoutcontract {

namespace {

// The widget class the layout reader makes of each class name; a node of any other name
// gives no widget, and its subtree is dropped with it.
const std::map<std::string, std::string>& widgetClasses()
{
    static const std::map<std::string, std::string> classes = {
        {"Button", "UIButton"},         {"CheckBox", "UICheckBox"},    {"Label", "UILabel"},
        {"LabelAtlas", "UILabelAtlas"}, {"LoadingBar", "UILoadingBar"}, {"ScrollView", "UIScrollView"},
        {"TextArea", "UILabel"},        {"TextButton", "UIButton"},    {"TextField", "UITextField"},
        {"ImageView", "UIImageView"},   {"Panel", "Layout"},           {"Slider", "UISlider"},
        {"PageView", "UIPageView"},     {"LabelBMFont", "UILabelBMFont"}, {"DragPanel", "UIDragPanel"}};
    return classes;
}

// Widget name -> widget class of every widget the reader would build; the first widget
// of a name wins, as a search by name from the root finds it first.
void collect(const Json::Value& node, std::map<std::string, std::string>& found)
{
    const auto made = widgetClasses().find(node.get("classname", "").asString());
    if (made == widgetClasses().end())
    {
        return;
    }
    const std::string name = node["options"].get("name", "default").asString();
    found.emplace(name, made->second);
    for (const Json::Value& child : node["children"])
    {
        collect(child, found);
    }
}

bool readLayout(const std::string& path, Json::Value* root)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const std::string body = text.str();
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    return reader->parse(body.data(), body.data() + body.size(), root, &errors);
}

void checkOne(const LayoutDeclaration& declaration, const std::string& resourceRoot, std::vector<std::string>& problems)
{
    const std::string relative = ResManager::GetSingletonPtr()->GetJsonPath(declaration.layout.c_str());
    const std::string where = "layout " + declaration.layout + " (" + relative + ", declared by " + declaration.owner + ")";
    Json::Value layout;
    if (!readLayout(resourceRoot + "/" + relative, &layout))
    {
        problems.push_back(where + ": missing or not JSON");
        return;
    }
    std::map<std::string, std::string> found;
    collect(layout["widgetTree"], found);
    for (const LayoutWidget& widget : declaration.widgets)
    {
        const auto it = found.find(widget.name);
        if (it == found.end())
        {
            problems.push_back(where + ": no widget named \"" + widget.name + "\"");
        }
        else if (it->second != widget.widgetClass)
        {
            problems.push_back(where + ": widget \"" + widget.name + "\" is a " + it->second + ", not a "
                               + widget.widgetClass);
        }
    }
}

} // namespace

std::vector<std::string> check(const std::vector<LayoutDeclaration>& declarations, const std::string& resourceRoot)
{
    std::vector<std::string> problems;
    for (const LayoutDeclaration& declaration : declarations)
    {
        checkOne(declaration, resourceRoot, problems);
    }
    return problems;
}

} // namespace layoutcontract
