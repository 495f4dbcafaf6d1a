/*
 * Hosts a page run by a Lua script. On entry it puts up the loading overlay, the background and
 * the shared main label, lets the base class enter, and then loads the script and calls its global
 * main function. The scene has no per-frame work and no touch mapping of its own.
 */
#include "Game/Scene/SC_FuLi.h"

#include <string>

#include "Common/ResManager.h"
#include "Game/SLayer/LoadingLayer.h"
#include "Game/SLayer/ShareLayerManager.h"
#include "Game/Scene/SceneMgr.h"
#include "platform/CCFileUtils.h"
#include "script_support/CCScriptSupport.h"
#include "sprite_nodes/CCSprite.h"

using namespace engine2d;

namespace {

const char kBackground[] = "BG2.png";
constexpr int kBackgroundZOrder = -2;
const char kRequireMain[] = "require \"main\"";
const char kMainFunction[] = "main";
const char kFullCollection[] = "collectgarbage(\"collect\")";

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
    if (background)
    {
        background->setAnchorPoint(CCPoint(0, 0));
        addChild(background, kBackgroundZOrder);
    }
    if (ShareLayerManager::m_ptr)
    {
        ShareLayerManager::m_ptr->AddLayer(this, SL_MainLabel, CCPoint(0, 0), kTabBarZOrder);
    }
    SceneBase::onEnter();
    runPageScript();
}

void SC_FuLi::onExit()
{
    SceneBase::onExit();
}

void SC_FuLi::runPageScript()
{
    CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine();
    // Without a Lua engine the scene still opens, showing just what onEnter() added.
    if (!engine || engine->getScriptType() != kScriptTypeLua)
    {
        return;
    }
    // The script engine keeps its own search paths, so the game's are copied over before require
    // has to find main.
    for (const std::string& path : CCFileUtils::sharedFileUtils()->getSearchPaths())
    {
        engine->addSearchPath(path.c_str());
    }
    engine->executeString(kRequireMain);
    engine->executeGlobalFunction(kMainFunction);
    engine->executeString(kFullCollection);
}
