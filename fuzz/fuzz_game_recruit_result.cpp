// A recruit draw reply as the game server may send it: whatever the bytes decode to, the
// recruit result plays its stages, shows its card and turns its wheel to the end, and is
// closed, without reading past what the reply holds.

#include <cstddef>
#include <cstdint>
#include <string>

#include "CCDirector.h"
#include "CCScheduler.h"
#include "Common/ResManager.h"
#include "Editor/Action/ActionManager.h"
#include "Editor/GUI/UIHelper.h"
#include "FuzzDeclaredLayout.h"
#include "FuzzGLContext.h"
#include "FuzzRecordTables.h"
#include "FuzzResourceRoot.h"
#include "Game/Layer/HeroCard_layer.h"
#include "Game/Layer/recruit/ZhaomuResultLayer.h"
#include "Game/SLayer/GuideLayer.h"
#include "PngWriter.h"
#include "cocoa/CCPoolManager.h"
#include "game.pb.h"
#include "platform/linux/CCFontLibrary.h"
#include "textures/CCTextureCache.h"

using namespace engine2d;

namespace {

const int kSurfaceSide = 16;
// Stages, then at most this many quarter seconds of wheel: enough for any place to be reached.
const int kSteps = 120;
const float kStep = 0.25f;

void write(const std::string& name, const std::string& bytes)
{
    fuzzkit::writeResource(name, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// The card's layout with every widget it looks up.
void writeCardLayout()
{
    fuzzkit::DeclaredLayoutShape shape;
    shape.rootHeight = 760;
    fuzzkit::writeDeclaredLayout(HeroCard_layer::layoutDeclaration(),
                                 ResManager::GetSingletonPtr()->GetJsonPath("hero_card.json"), shape);
}

} // namespace

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzkit::loadRecordTables("fuzz_game_recruit_result");
    fuzzkit::openHeadlessContext(kSurfaceSide);
    writeCardLayout();
    write("res/KP01_2.png", resgen::PngWriter::flat(8, 8, resgen::Rgba{90, 60, 30, 255}));
    CCFontLibrary::shared();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    game::m_explorations_create reply;
    if (!reply.ParseFromArray(data, static_cast<int>(size)))
    {
        return 0;
    }
    CCPoolManager::sharedPoolManager()->push();
    ZhaomuResultLayer* layer = new ZhaomuResultLayer();
    if (layer->init())
    {
        layer->setData(&reply);
        layer->onEnter();
        for (int i = 0; i < kSteps && (!layer->getCloseButton() || layer->isWheelTurning()); ++i)
        {
            CCDirector::sharedDirector()->getScheduler()->update(kStep);
        }
        layer->visit();
        layer->onBtnCloseClick(nullptr);
        layer->onExit();
    }
    layer->cleanup();
    layer->release();
    GuideLayer::purge();
    extension::ActionManager::purgeActionManager();
    extension::UIHelper::purgeUIHelper();
    CCPoolManager::sharedPoolManager()->pop();
    CCTextureCache::sharedTextureCache()->removeUnusedTextures();
    return 0;
}
