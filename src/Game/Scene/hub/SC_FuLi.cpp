/*
 * Sets up the frame of the welfare page on entry and leaves its content to a script. The loading
 * overlay comes first, then the background and the tab bar, then the base class's entry work, and
 * the script last, so it starts on a scene that is already set up.
 */
#include "Game/Scene/hub/SC_FuLi.h"

#include "Common/ResManager.h"
#include "Common/WelfareScriptHook.h"
#include "Game/SLayer/LoadingLayer.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "Game/Scene/SceneMgr.h"
#include "sprite_nodes/CCSprite.h"

using namespace engine2d;

namespace {

const char kBackground[] = "BG2.png";
constexpr int kBackgroundZOrder = -2;

} // namespace

void SC_FuLi::Register()
{
    SceneMgr::setSceneMaker(SS_FuLi, &SceneMgr::newScene<SC_FuLi>);
}

bool SC_FuLi::init()
{
    return true;
}

sceneState_t SC_FuLi::GetSceneState()
{
    return SS_FuLi;
}

void SC_FuLi::UpdateScene(float)
{
}

void SC_FuLi::MapTouchKey()
{
}

void SC_FuLi::onEnter()
{
    LoadingLayer::show(kOverlayType, kOverlaySeconds);
    CCSprite* background = CCSprite::create(ResManager::GetSingletonPtr()->GetImagePath(kBackground));
    // A picture that cannot be loaded gives null; the page then opens without a background.
    if (background)
    {
        background->setAnchorPoint(CCPoint(0, 0));
        addChild(background, kBackgroundZOrder);
    }
    // The tab bar is added only when the shared layer manager exists.
    if (ShareLayerManager::m_ptr)
    {
        ShareLayerManager::m_ptr->AddLayer(this, SL_MainLabel, CCPoint(0, 0), kTabBarZOrder);
    }
    SceneBase::onEnter();
    runPageScript();
}

void SC_FuLi::runPageScript()
{
    if (WelfareScriptHook* hook = WelfareScriptHook::Current())
    {
        hook->runMain();
    }
}
