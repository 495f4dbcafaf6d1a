// The layouts of the message box, the level-up notice and the menu dialog as they may arrive
// with an update. The first byte picks the layout, the rest is the file. A file that lacks a
// widget these classes look up, or gives it another kind, stops the program by design, so
// such files are set aside before the layer is built; every other tree is built, shown,
// touched, hidden and let go.

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "CCDirector.h"
#include "CCScheduler.h"
#include "Common/LayerBase.h"
#include "Game/Scene/LayoutContract.h"
#include "Common/ResManager.h"
#include "Editor/Action/ActionManager.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIHelper.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UIRootWidget.h"
#include "FuzzGLContext.h"
#include "FuzzLog.h"
#include "FuzzResourceRoot.h"
#include "Game/SLayer/shared/CLevelUpLayer.h"
#include "Game/SLayer/MenuLayer.h"
#include "Game/SLayer/shared/MessageBoxLayer.h"
#include "cocoa/CCPoolManager.h"
#include "textures/CCTextureCache.h"
#include "touch_dispatcher/CCTouch.h"

using namespace engine2d;

namespace {

const int kSurfaceSide = 16;
const char* const kText = "text";

class QuietObserver : public MessageBoxObserver
{
public:
    void HandlerTouchYes() override {}
    void HandlerTouchNo() override {}
    void HandlerTouchConfirm() override {}
};

bool hasKind(extension::UIWidget* widget, const std::string& kind)
{
    if (kind == "UIButton")
    {
        return dynamic_cast<extension::UIButton*>(widget) != nullptr;
    }
    return kind == "UILabel" && dynamic_cast<extension::UILabel*>(widget) != nullptr;
}

// Every widget the class looks up is there, of its kind.
bool keepsTheContract(const std::string& path, const LayoutDeclaration& declaration)
{
    LayerBase* probe = new LayerBase(path.c_str(), false);
    for (const LayoutWidget& widget : declaration.widgets)
    {
        extension::UIWidget* found =
            extension::UIHelper::instance()->seekWidgetByName(probe->getRootWidget(), widget.name.c_str());
        if (!found || !hasKind(found, widget.widgetClass))
        {
            return false;
        }
    }
    return true;
}

void touch(CCLayer* layer, float x, float y)
{
    CCTouch finger;
    finger.setTouchInfo(0, x, y);
    if (layer->ccTouchBegan(&finger, nullptr))
    {
        layer->ccTouchEnded(&finger, nullptr);
    }
}

void exerciseBox(MessageBoxLayer* box)
{
    static QuietObserver observer;
    box->SetObserver(&observer);
    box->onEnter();
    box->Dispaly();
    box->SetMessageType(MB_YesNo);
    box->SetMessageString(kText);
    box->setFontSize(40);
    touch(box, 8.0f, 8.0f);
    box->SetMessageType(MB_Confirm);
    box->visit();
    box->Hide();
    box->onExit();
}

void exerciseNotice(CLevelUpLayer* notice)
{
    notice->onEnter();
    notice->HideLayer(true);
    touch(notice, 8.0f, 8.0f);
    notice->visit();
    notice->HideLayer(false);
    notice->onExit();
}

void exerciseMenu()
{
    MenuLayer* menu = new MenuLayer();
    if (!menu->init())
    {
        delete menu;
        return;
    }
    menu->autorelease();
    menu->initWithItems(kText, extension::UIButton::create(), nullptr);
    menu->onEnter();
    touch(menu, 8.0f, 8.0f);
    menu->visit();
    menu->onExit();
}

} // namespace

// fontconfig, behind every label, keeps its allocations where the leak checker does not
// look (thread-local storage); they are not the layers'.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzkit::silenceEngineLog();
    fuzzkit::useTemporaryResourceRoot("fuzz_ui_shared_layouts");
    mkdir(fuzzkit::resourcePath("res").c_str(), 0700);
    fuzzkit::openHeadlessContext(kSurfaceSide);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
    {
        return 0;
    }
    const LayoutDeclaration declarations[] = {MessageBoxLayer::layoutDeclaration(), CLevelUpLayer::layoutDeclaration(),
                                              MenuLayer::layoutDeclaration()};
    const int pick = data[0] % 3;
    const LayoutDeclaration& declaration = declarations[pick];
    const std::string path = ResManager::GetSingletonPtr()->GetJsonPath(declaration.layout.c_str());
    fuzzkit::writeResource(path, data + 1, size - 1);
    CCPoolManager::sharedPoolManager()->push();

    if (keepsTheContract(path, declaration))
    {
        if (pick == 0)
        {
            MessageBoxLayer* box = new MessageBoxLayer();
            exerciseBox(box);
            box->cleanup();
            box->release();
        }
        else if (pick == 1)
        {
            CLevelUpLayer* notice = new CLevelUpLayer();
            exerciseNotice(notice);
            notice->cleanup();
            notice->release();
        }
        else
        {
            exerciseMenu();
        }
    }
    CCDirector::sharedDirector()->getScheduler()->update(0.25f);

    extension::ActionManager::purgeActionManager();
    extension::UIHelper::purgeUIHelper();
    CCPoolManager::sharedPoolManager()->pop();
    // Image names come from the bytes: what one input loaded is of no use to the next.
    CCTextureCache::sharedTextureCache()->removeUnusedTextures();
    return 0;
}
