/*
 * Adds to the shared-layer fixture the data singletons and layer classes that real screens need,
 * and clears them away after each test. SetUp() builds on a base that may have found no view,
 * while TearDown() runs either way. The helpers attach and detach layers on whichever scene is
 * running, so a test that wants a particular scene calls install() first.
 */
#include "ShareScreenFixture.h"

#include "CCDirector.h"
#include "Common/AnimationHelper.h"
#include "Common/RandomSource.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/GameEnable.h"
#include "Game/SLayer/GuideLayer.h"
#include "Game/SLayer/shared/ShareLayerClasses.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "Game/Scene/SceneMgr.h"
#include "SceneShellFixture.h"
#include "network/Client.h"

using namespace engine2d;

namespace slayerkit {

void ShareScreenFixture::SetUp()
{
    SharedLayerFixture::SetUp();
    if (!view)
    {
        return;
    }
    CDataManager::Create();
    // The hero list bar asks which team slots the player's level opens.
    GameEnable::Create();
    RegisterShareLayerClasses();
}

void ShareScreenFixture::TearDown()
{
    UnregisterShareLayerClasses();
    // The base destroys the layer manager, so it runs while the data singletons still exist.
    SharedLayerFixture::TearDown();
    Client::purge();
    GuideLayer::purge();
    // Static members outlive the purged instance and would carry over into the next test.
    GuideLayer::m_current_index = 0;
    GuideLayer::m_guide_list.clear();
    AnimationHelper::destroy();
    CDataManager::Destory();
    GameEnable::Destory();
    RandomSource::unpinSeed();
}

void ShareScreenFixture::attach(shareLayer_t tag)
{
    manager()->AddLayer(CCDirector::sharedDirector()->getRunningScene(), tag, CCPoint(0.0f, 0.0f), 0);
}

void ShareScreenFixture::detach(shareLayer_t tag)
{
    manager()->RemoveChild(CCDirector::sharedDirector()->getRunningScene(), tag);
}

PlaceholderScene* ShareScreenFixture::install(sceneState_t state)
{
    PlaceholderScene* placed = PlaceholderScene::create(state);
    SceneMgr::getInstance()->changeSceneToscene(state, placed, false);
    frame();
    return placed;
}

void ShareScreenFixture::openGate()
{
    manager()->setTouchEanbled(0.0f);
}

} // namespace slayerkit
