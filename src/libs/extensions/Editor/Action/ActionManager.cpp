/*
 * Reads the "actionlist" array of a layout into ActionObject timelines and files them in one
 * dictionary, held by a manager created on first use.
 */
#include "Editor/Action/ActionManager.h"

#include <cstring>
#include <memory>

#include "Editor/Action/ActionObject.h"
#include "Editor/Json/CSJsonDictionary.h"
#include "Editor/Json/DictionaryHelper.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCDictionary.h"
#include "platform/CCCommon.h"

NS_CC_EXT_BEGIN

namespace {

ActionManager* sharedManager = nullptr;

const char* fileNameOf(const char* path)
{
    if (path == nullptr)
    {
        return "";
    }
    // Turns "ui/menu.json" into "menu.json"; a path without a slash is used whole.
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

} // namespace

ActionManager* ActionManager::shareManager()
{
    if (sharedManager == nullptr)
    {
        sharedManager = new ActionManager();
    }
    return sharedManager;
}

void ActionManager::purgeActionManager()
{
    // Also nulls the pointer, so the next shareManager() call starts with a new, empty manager.
    CC_SAFE_RELEASE_NULL(sharedManager);
}

ActionManager::ActionManager() : m_pActionDic(CCDictionary::create())
{
    m_pActionDic->retain();
}

ActionManager::~ActionManager()
{
    m_pActionDic->removeAllObjects();
    m_pActionDic->release();
}

void ActionManager::initWithDictionary(const char* jsonName, cs::CSJsonDictionary* dic, CCObject* root)
{
    const char* fileName = fileNameOf(jsonName);
    CCLog("filename == %s", fileName);
    DictionaryHelper* helper = DictionaryHelper::shareHelper();
    CCArray* timelines = CCArray::create();
    const int count = helper->getArrayCount_json(dic, "actionlist");
    for (int i = 0; i < count; ++i)
    {
        // The helper hands over ownership of the element, which is freed at the end of each pass.
        std::unique_ptr<cs::CSJsonDictionary> timelineData(helper->getDictionaryFromArray_json(dic, "actionlist", i));
        ActionObject* timeline = new ActionObject();
        timeline->initWithDictionary(timelineData.get(), root);
        timelines->addObject(timeline);
        // The array has retained the timeline, so the reference from new is given up.
        timeline->release();
    }
    m_pActionDic->setObject(timelines, fileName);
}

CCArray* ActionManager::getActionObjects(const char* fileName)
{
    // The name is not cut here: pass "menu.json", not "ui/menu.json".
    return dynamic_cast<CCArray*>(m_pActionDic->objectForKey(fileName ? fileName : ""));
}

NS_CC_EXT_END
