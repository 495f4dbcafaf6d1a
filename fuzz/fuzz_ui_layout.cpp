// UI layout files as they may arrive with an update: the reader asks for the pictures the
// bytes name to be decoded ahead, builds whatever widget tree they describe, files their
// timelines, and the tree is drawn, its timelines played a few steps and stepped to a time,
// and let go. Texture references may name the cached frames "f.png" and "g.png"; file
// references find nothing.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzLog.h"
#include "CCDirector.h"
#include "CCScheduler.h"
#include "Editor/Action/ActionManager.h"
#include "Editor/Action/ActionNode.h"
#include "Editor/Action/ActionObject.h"
#include "Editor/GUI/UIHelper.h"
#include "Editor/GUI/UIWidget.h"
#include "Editor/Reader/CCSGUIReader.h"
#include "FuzzGLContext.h"
#include "FuzzResourceRoot.h"
#include "FuzzSpriteFrames.h"
#include "base_nodes/CCNode.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCPoolManager.h"
#include "platform/CCCommon.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const int kSurfaceSide = 16;
const char* const kLayoutName = "layout.json";
const float kSteps[] = {1.0f / 60, 1.0f / 60, 0.25f, 1.0f / 60};
const float kTimelineTime = 0.35f;

void playTimelines(CCArray* timelines)
{
    for (unsigned int i = 0; timelines && i < timelines->count(); ++i)
    {
        CCArray* tracks = static_cast<ActionObject*>(timelines->objectAtIndex(i))->getActionNodeList();
        for (unsigned int j = 0; j < tracks->count(); ++j)
        {
            ActionNode* track = static_cast<ActionNode*>(tracks->objectAtIndex(j));
            track->updateActionToTimeLine(kTimelineTime);
            track->playAction(j % 2 == 0);
        }
    }
}

void stopTimelines(CCArray* timelines)
{
    for (unsigned int i = 0; timelines && i < timelines->count(); ++i)
    {
        CCArray* tracks = static_cast<ActionObject*>(timelines->objectAtIndex(i))->getActionNodeList();
        for (unsigned int j = 0; j < tracks->count(); ++j)
        {
            static_cast<ActionNode*>(tracks->objectAtIndex(j))->stopAction();
        }
    }
}

} // namespace

// fontconfig, behind every label, keeps its allocations where the leak checker does not
// look (thread-local storage); they are not the reader's.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzkit::silenceEngineLog();
    fuzzkit::useTemporaryResourceRoot("fuzz_ui_layout");
    fuzzkit::openHeadlessContext(kSurfaceSide);
    CCPoolManager::sharedPoolManager()->push();
    fuzzkit::addWhiteSpriteFrames();
    CCPoolManager::sharedPoolManager()->pop();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzkit::writeResource(kLayoutName, data, size);
    CCPoolManager::sharedPoolManager()->push();
    const std::string path = fuzzkit::resourcePath(kLayoutName);
    CCSGUIReader::shareReader()->decodePicturesAhead(path.c_str());
    UIWidget* root = UIHelper::instance()->createWidgetFromJsonFile(path.c_str());
    CCArray* timelines = ActionManager::shareManager()->getActionObjects(kLayoutName);
    if (root != nullptr)
    {
        root->onEnter();
        root->getRenderer()->onEnter();
        playTimelines(timelines);
        CCScheduler* scheduler = CCDirector::sharedDirector()->getScheduler();
        for (float step : kSteps)
        {
            scheduler->update(step);
        }
        root->getRenderer()->visit();
        stopTimelines(timelines);
        root->getRenderer()->onExit();
        root->onExit();
        // Scrolling containers stay scheduled for their per-frame update until they leave.
        root->disableUpdate();
    }
    ActionManager::purgeActionManager();
    UIHelper::purgeUIHelper();
    CCPoolManager::sharedPoolManager()->pop();
    return 0;
}
