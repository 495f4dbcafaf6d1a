/*
 * Gives tests the shared-layer manager on demand and undoes the global state that layers and
 * alerts leave behind. Scenes from gameScene() are retained here until TearDown(), which releases
 * them after the manager is gone and before the base fixture closes down.
 */
#include "SharedLayerFixture.h"

#include "Game/SLayer/Alert.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "Game/SLayer/shared/ShareLayerPlaceholder.h"

using namespace engine2d;

namespace slayerkit {

void SharedLayerFixture::TearDown()
{
    xe::Alert::setAlertLayer(nullptr);
    if (view)
    {
        ShareLayerManager::destroy();
    }
    for (SceneBase* made : m_scenes)
    {
        made->release();
    }
    SceneShellFixture::TearDown();
    xe::S_isShowing = false;
}

ShareLayerManager* SharedLayerFixture::manager()
{
    // Created on first use, so a test that never asks for the manager does not build one.
    if (!ShareLayerManager::m_ptr)
    {
        ShareLayerManager::m_ptr = new ShareLayerManager();
    }
    return ShareLayerManager::m_ptr;
}

ShareLayerPlaceholder* SharedLayerFixture::placeholder(shareLayer_t tag)
{
    return dynamic_cast<ShareLayerPlaceholder*>(manager()->GetLayer(tag));
}

SceneBase* SharedLayerFixture::gameScene()
{
    SceneBase* made = PlaceholderScene::create(SS_Main);
    // Balanced by the release in TearDown(); without it the scene could die with the autorelease
    // pool.
    made->retain();
    m_scenes.push_back(made);
    return made;
}

CCPoint SharedLayerFixture::centreOf(extension::UIWidget* widget)
{
    // Widgets are anchored at their middle unless a layout says otherwise.
    return widget->getParent()->getRenderer()->convertToWorldSpace(widget->getPosition());
}

std::vector<std::string> SharedLayerFixture::takeEffects()
{
    std::vector<std::string> effects;
    for (const std::string& call : audio.calls)
    {
        if (call.rfind("play effect ", 0) == 0)
        {
            effects.push_back(call);
        }
    }
    // Calls other than effects are dropped as well, so each take starts from an empty record.
    audio.calls.clear();
    return effects;
}

} // namespace slayerkit
