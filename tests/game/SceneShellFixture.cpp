/*
 * Runs game scenes on the headless view with sample resources, recorded audio and placeholder
 * scenes. SetUp prepares the view, strings and audio; a test then registers scene makers and taps
 * in design points, which are scaled to the surface before they reach the base fixture. TearDown
 * removes the scene manager and its makers first, and the shared managers after the base teardown.
 */
#include "SceneShellFixture.h"

#include "CCDirector.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/ShellHooks.h"
#include "Common/StringManager.h"
#include "Editor/Armature/utils/CCArmatureDataManager.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Scene/SceneMgr.h"
#include "cocoa/CCArray.h"
#include "network/DataContainer.h"
#include "network/MessageCenter.h"
#include "platform/CCFileUtils.h"
#include "platform/linux/CCFileUtilsLinux.h"

using namespace engine2d;

// Shared by all placeholder scenes and so by all tests, which is why SetUp clears it.
std::vector<int> PlaceholderScene::resumed;

PlaceholderScene* PlaceholderScene::create(sceneState_t state)
{
    PlaceholderScene* scene = new PlaceholderScene(state);
    if (scene->init())
    {
        // The caller gets an autoreleased scene and must retain it to keep it. A scene whose init
        // fails is deleted and null is returned.
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

void PlaceholderScene::Resume()
{
    resumed.push_back(m_sceneState);
}

void SceneShellFixture::SetUp()
{
    testkit::TouchScreenTest::SetUp();
    // Without a view the rest of the setup is skipped; TearDown still runs and makes the same
    // check.
    if (!view)
    {
        return;
    }
    // The game's layouts are made for this design size; the headless screen shows it at half size.
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, kResolutionExactFit);
    CCFileUtilsLinux::setResourceRoot(SAMPLE_RESOURCE_ROOT);
    ASSERT_EQ(1, StringManager::GetSingletonPtr()->Read("res/CH_string.res"));
    // The facade is a member of the fixture, so TearDown has to take this pointer back before the
    // fixture is destroyed.
    PlayMusicMgr::setAudioFacade(&audio);
    PlaceholderScene::resumed.clear();
}

void SceneShellFixture::TearDown()
{
    delete SceneMgr::m_ptr;
    SceneMgr::clearSceneMakers();
    ShellHooks::reset();
    delete PlayerRecord::m_ptr;
    if (view)
    {
        view->setDesignResolutionSize(kWidth, kHeight, kResolutionExactFit);
    }
    testkit::TouchScreenTest::TearDown();
    extension::CCArmatureDataManager::purge();
    PlayMusicMgr::destroy();
    PlayMusicMgr::setAudioFacade(nullptr);
    DataContainer::purge();
    MessageCenter::purge();
    StringManager::destroy();
    ResManager::destroy();
    CCFileUtils::purgeFileUtils();
    CCFileUtilsLinux::setResourceRoot("");
}

void SceneShellFixture::registerPlaceholders(const std::vector<sceneState_t>& states)
{
    for (sceneState_t state : states)
    {
        // The state is captured by value because the maker outlives the loop variable.
        SceneMgr::setSceneMaker(state, [state]() -> SceneBase* { return PlaceholderScene::create(state); });
    }
}

void SceneShellFixture::tap(const CCPoint& point)
{
    // Each axis has its own scale, as the exact-fit view does: the design point (320, 480) lands
    // on the middle of the surface.
    const float x = point.x * kWidth / kDesignWidth;
    const float y = point.y * kHeight / kDesignHeight;
    down(0, x, y);
    up(0, x, y);
}

void SceneShellFixture::tapWidget(extension::UIWidget* widget)
{
    // Widgets are anchored at their middle unless a layout says otherwise.
    tap(widget->getParent()->getRenderer()->convertToWorldSpace(widget->getPosition()));
}

int SceneShellFixture::childrenAtZ(int zOrder)
{
    int count = 0;
    CCArray* children = CCDirector::sharedDirector()->getRunningScene()->getChildren();
    // The child array may be null for a scene without children, which counts as 0. Only direct
    // children are looked at.
    for (unsigned int i = 0; children && i < children->count(); ++i)
    {
        if (static_cast<CCNode*>(children->objectAtIndex(i))->getZOrder() == zOrder)
        {
            ++count;
        }
    }
    return count;
}
