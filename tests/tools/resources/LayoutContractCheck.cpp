/*
 * Builds each declared layout with the engine's GUI reader and collects the problems as text,
 * going on after a problem instead of stopping. For a layout that loads, checkTree compares the
 * declared names and classes with the built tree, then checkButtonsAreDrawn walks the whole tree
 * for buttons with nothing to show. Both append to one shared list, so an empty result means that
 * no check found a problem. The singletons are purged after the last layout.
 */
#include "LayoutContractCheck.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "Common/ResManager.h"
#include "Editor/Action/ActionManager.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIHelper.h"
#include "Editor/GUI/UIWidget.h"
#include "Editor/Reader/CCSGUIReader.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCPoolManager.h"

using engine2d::CCArray;
using engine2d::CCPoolManager;
using engine2d::extension::ActionManager;
using engine2d::extension::UIButton;
using engine2d::extension::CCSGUIReader;
using engine2d::extension::UIHelper;
using engine2d::extension::UIWidget;

namespace layoutcontract {

namespace {

// The widget's class as the game's code names it ("UIButton", "Layout" ...).
std::string classOf(UIWidget* widget)
{
    // typeid on the dereferenced pointer gives the class of the object itself, not UIWidget; the
    // name comes back in the compiler's mangled form.
    const char* mangled = typeid(*widget).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : mangled;
    // __cxa_demangle allocates its result with malloc, and name already holds a copy; free accepts
    // the null of a failed call.
    std::free(demangled);
    const size_t colons = name.rfind("::");
    // Keeps what follows the last "::", so "engine2d::extension::UIButton" becomes "UIButton"; a
    // name without a namespace stays whole.
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

void checkTree(UIWidget* root, const LayoutDeclaration& declaration, const std::string& where,
               std::vector<std::string>& problems)
{
    for (const LayoutWidget& widget : declaration.widgets)
    {
        // The first widget of a name wins, as the screens' search by name finds it first.
        UIWidget* found = UIHelper::instance()->seekWidgetByName(root, widget.name.c_str());
        if (found == nullptr)
        {
            problems.push_back(where + ": no widget named \"" + widget.name + "\"");
            continue;
        }
        const std::string made = classOf(found);
        // Compares exact class names, so a widget of a class derived from the declared one is
        // reported too.
        if (made != widget.widgetClass)
        {
            problems.push_back(where + ": widget \"" + widget.name + "\" is a " + made + ", not a " + widget.widgetClass);
        }
    }
}

// A button a player cannot see or read is one they cannot find: each needs a picture or
// a title. The search goes through every widget, declared or not.
void checkButtonsAreDrawn(UIWidget* widget, const std::string& where, std::vector<std::string>& problems)
{
    UIButton* button = dynamic_cast<UIButton*>(widget);
    if (button != nullptr)
    {
        const bool hasPicture = button->getNormalTextureSize().width > 0;
        const char* title = button->getTitleText();
        if (!hasPicture && (title == nullptr || title[0] == '\0'))
        {
            problems.push_back(where + ": button \"" + widget->getName() + "\" has neither a picture nor a title");
        }
    }
    CCArray* children = widget->getChildren();
    // A null child array counts as no children.
    for (unsigned int i = 0; children != nullptr && i < children->count(); ++i)
    {
        checkButtonsAreDrawn(static_cast<UIWidget*>(children->objectAtIndex(i)), where, problems);
    }
}

void checkOne(const LayoutDeclaration& declaration, const std::string& resourceRoot, std::vector<std::string>& problems)
{
    const std::string relative = ResManager::GetSingletonPtr()->GetJsonPath(declaration.layout.c_str());
    const std::string where = "layout " + declaration.layout + " (" + relative + ", declared by " + declaration.owner + ")";
    const std::string path = resourceRoot + "/" + relative;
    // The pool takes the objects autoreleased while this layout is built and checked, so they are
    // let go before the next one loads. The pop must stay behind the last use of root.
    CCPoolManager::sharedPoolManager()->push();
    UIWidget* root = CCSGUIReader::shareReader()->widgetFromJsonFile(path.c_str());
    if (root == nullptr)
    {
        problems.push_back(where + ": missing or not JSON");
    }
    else
    {
        checkTree(root, declaration, where, problems);
        checkButtonsAreDrawn(root, where, problems);
        // Scrolling containers stay scheduled for their per-frame update until they leave.
        root->disableUpdate();
    }
    CCPoolManager::sharedPoolManager()->pop();
}

} // namespace

std::vector<std::string> check(const std::vector<LayoutDeclaration>& declarations, const std::string& resourceRoot)
{
    std::vector<std::string> problems;
    for (const LayoutDeclaration& declaration : declarations)
    {
        checkOne(declaration, resourceRoot, problems);
    }
    ActionManager::purgeActionManager();
    UIHelper::purgeUIHelper();
    return problems;
}

} // namespace layoutcontract
