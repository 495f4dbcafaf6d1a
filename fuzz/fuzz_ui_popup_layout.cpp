// The message pop-up's layout as it may arrive with an update: whatever widget tree the
// bytes describe, the pop-up and a dialog layer built from it find their widgets by name
// and kind, and are shown, touched and let go.

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "CCDirector.h"
#include "CCScheduler.h"
#include "Common/LayerBase.h"
#include "Common/ResManager.h"
#include "Editor/Action/ActionManager.h"
#include "Editor/GUI/UIHelper.h"
#include "FuzzGLContext.h"
#include "FuzzLog.h"
#include "FuzzResourceRoot.h"
#include "Game/SLayer/MessageLayer.h"
#include "cocoa/CCPoolManager.h"
#include "textures/CCTextureCache.h"
#include "touch_dispatcher/CCTouch.h"

using namespace engine2d;

namespace {

const int kSurfaceSide = 16;
const char kLayout[] = "MessageBox.json";

} // namespace

// fontconfig, behind every label, keeps its allocations where the leak checker does not
// look (thread-local storage); they are not the pop-up's.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzkit::silenceEngineLog();
    fuzzkit::useTemporaryResourceRoot("fuzz_ui_popup_layout");
    mkdir(fuzzkit::resourcePath("res").c_str(), 0700);
    fuzzkit::openHeadlessContext(kSurfaceSide);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = ResManager::GetSingletonPtr()->GetJsonPath(kLayout);
    fuzzkit::writeResource(path, data, size);
    CCPoolManager::sharedPoolManager()->push();

    MessageLayer* popUp = MessageLayer::create();
    popUp->onEnter();
    CCTouch touch;
    touch.setTouchInfo(0, 8.0f, 8.0f);
    popUp->ccTouchBegan(&touch, nullptr);
    popUp->ccTouchEnded(&touch, nullptr);
    CCDirector::sharedDirector()->getScheduler()->update(0.25f);
    popUp->visit();
    popUp->onExit();
    popUp->cleanup();

    LayerBase* dialog = new LayerBase(path.c_str(), false);
    dialog->SetVisible(false);
    dialog->SetVisible(true);
    dialog->cleanup();

    extension::ActionManager::purgeActionManager();
    extension::UIHelper::purgeUIHelper();
    CCPoolManager::sharedPoolManager()->pop();
    // Image names come from the bytes: what one input loaded is of no use to the next.
    CCTextureCache::sharedTextureCache()->removeUnusedTextures();
    return 0;
}
