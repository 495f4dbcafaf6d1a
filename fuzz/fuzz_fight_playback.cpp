// A battle record as the game server may send it: whatever the bytes decode to, the fight
// scene sets it up and plays it to its end without touching what is not there.

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>

#include "CCDirector.h"
#include "CCScheduler.h"
#include "Common/ResManager.h"
#include "Editor/Action/ActionManager.h"
#include "Editor/GUI/UIHelper.h"
#include "FuzzGLContext.h"
#include "FuzzLog.h"
#include "FuzzResourceRoot.h"
#include "Game/Fight/FightScene.h"
#include "cocoa/CCPoolManager.h"
#include "game.pb.h"
#include "platform/linux/CCFontLibrary.h"
#include "textures/CCTextureCache.h"

using namespace engine2d;

namespace {

const int kSurfaceSide = 16;
// Long enough for a few rounds of plain attacks; longer records are cut off.
const int kSteps = 240;
const float kStep = 0.25f;

} // namespace

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzkit::silenceEngineLog();
    fuzzkit::useTemporaryResourceRoot("fuzz_fight_playback");
    mkdir(fuzzkit::resourcePath("res").c_str(), 0700);
    fuzzkit::openHeadlessContext(kSurfaceSide);
    // The font catalogue is read once, at the first label: seconds of start-up that would
    // otherwise count against the first input's time limit.
    CCFontLibrary::shared();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    game::Battle battle;
    if (!battle.ParseFromArray(data, static_cast<int>(size)))
    {
        return 0;
    }
    CCPoolManager::sharedPoolManager()->push();
    FightScene* scene = new FightScene();
    if (scene->init())
    {
        scene->setFightData(&battle, false, true, false);
        scene->onEnter();
        for (int i = 0; i < kSteps; ++i)
        {
            CCDirector::sharedDirector()->getScheduler()->update(kStep);
        }
        scene->getRowLayerByPosition(battle.rank());
        scene->getHeroBodyNameByPosition(battle.rank());
        scene->onExit();
    }
    scene->cleanup();
    scene->release();
    extension::ActionManager::purgeActionManager();
    extension::UIHelper::purgeUIHelper();
    CCPoolManager::sharedPoolManager()->pop();
    CCTextureCache::sharedTextureCache()->removeUnusedTextures();
    return 0;
}
