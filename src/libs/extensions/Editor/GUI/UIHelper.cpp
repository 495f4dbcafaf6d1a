/*
 * Keeps one helper, created on first use, that remembers which sprite frame files were requested
 * and finds widgets in a tree. The searches by name, tag and action tag share one recursive walk
 * and differ only in the test they pass, while the search by relative name looks at direct
 * children alone. Purging drops the helper and the JSON reader together, and the next instance()
 * begins with an empty file list.
 */
#include "Editor/GUI/UIHelper.h"

#include <cstring>
#include <functional>

#include "CCDirector.h"
#include "Editor/GUI/RelativeLayoutParameter.h"
#include "Editor/GUI/UIWidget.h"
#include "Editor/Reader/CCSGUIReader.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCString.h"
#include "sprite_nodes/CCSpriteFrameCache.h"

NS_CC_EXT_BEGIN

namespace {

UIHelper* sharedHelper = nullptr;

// The root is tested first, then each child's whole subtree in order, so a parent wins over its
// descendants when both match. Children are cast unchecked and must all be widgets.
UIWidget* seekDepthFirst(UIWidget* root, const std::function<bool(UIWidget*)>& matches)
{
    if (root == nullptr)
    {
        return nullptr;
    }
    if (matches(root))
    {
        return root;
    }
    CCArray* children = root->getChildren();
    for (unsigned int i = 0; i < children->count(); ++i)
    {
        if (UIWidget* found = seekDepthFirst(static_cast<UIWidget*>(children->objectAtIndex(i)), matches))
        {
            return found;
        }
    }
    return nullptr;
}

} // namespace

UIHelper* UIHelper::instance()
{
    if (sharedHelper == nullptr)
    {
        sharedHelper = new UIHelper();
    }
    return sharedHelper;
}

void UIHelper::purgeUIHelper()
{
    if (sharedHelper == nullptr)
    {
        return;
    }
    CCSGUIReader::purgeCCSGUIReader();
    delete sharedHelper;
    sharedHelper = nullptr;
}

UIWidget* UIHelper::createWidgetFromJsonFile(const char* fileName)
{
    return CCSGUIReader::shareReader()->widgetFromJsonFile(fileName);
}

UIHelper::UIHelper() : m_textureFiles(CCArray::create())
{
    const CCSize window = CCDirector::sharedDirector()->getWinSize();
    m_fFileDesignWidth = window.width;
    m_fFileDesignHeight = window.height;
    // The array comes from create() autoreleased, and this reference keeps it alive until the
    // destructor releases it.
    m_textureFiles->retain();
}

UIHelper::~UIHelper()
{
    m_textureFiles->release();
}

void UIHelper::addSpriteFrame(const char* fileName)
{
    if (fileName == nullptr || fileName[0] == '\0')
    {
        return;
    }
    // Names are compared as spelled, so one file given under two different paths is loaded twice.
    for (unsigned int i = 0; i < m_textureFiles->count(); ++i)
    {
        if (std::strcmp(static_cast<CCString*>(m_textureFiles->objectAtIndex(i))->getCString(), fileName) == 0)
        {
            return;
        }
    }
    // The name is recorded before loading, so a file that yields no frames is not tried again.
    m_textureFiles->addObject(CCString::create(fileName));
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(fileName);
}

UIWidget* UIHelper::seekWidgetByName(UIWidget* root, const char* name)
{
    if (name == nullptr)
    {
        return nullptr;
    }
    return seekDepthFirst(root, [name](UIWidget* widget) { return std::strcmp(widget->getName(), name) == 0; });
}

UIWidget* UIHelper::seekWidgetByTag(UIWidget* root, int tag)
{
    return seekDepthFirst(root, [tag](UIWidget* widget) { return widget->getTag() == tag; });
}

UIWidget* UIHelper::seekActionWidgetByActionTag(UIWidget* root, int actionTag)
{
    return seekDepthFirst(root, [actionTag](UIWidget* widget) { return widget->getActionTag() == actionTag; });
}

UIWidget* UIHelper::seekWidgetByRelativeName(UIWidget* root, const char* name)
{
    if (root == nullptr || name == nullptr)
    {
        return nullptr;
    }
    CCArray* children = root->getChildren();
    for (unsigned int i = 0; i < children->count(); ++i)
    {
        UIWidget* child = static_cast<UIWidget*>(children->objectAtIndex(i));
        // The cast gives null for a child with no layout parameter or one of another kind, and
        // that child is passed over.
        RelativeLayoutParameter* parameter = dynamic_cast<RelativeLayoutParameter*>(child->getLayoutParameter());
        if (parameter != nullptr && std::strcmp(parameter->getRelativeName(), name) == 0)
        {
            return child;
        }
    }
    return nullptr;
}

NS_CC_EXT_END
