/*
 * Opens a fresh RegisterLayer on each entry and hides the shared message box on exit.
 */
#include "Game/Scene/SC_Login.h"

#include "Game/SLayer/ShareLayerManager.h"
#include "Game/Scene/RegisterLayer.h"
#include "Game/Scene/SceneMgr.h"

SC_Login::SC_Login() : m_pLoginLayer(nullptr)
{
    m_shareLayer = false;
}

void SC_Login::registerScene()
{
    if (!SceneMgr::hasSceneMaker(SS_Login))
    {
        SceneMgr::setSceneMaker(SS_Login, &SceneMgr::newScene<SC_Login>);
    }
}

bool SC_Login::init()
{
    return true;
}

void SC_Login::onEnter()
{
    m_pLoginLayer = new RegisterLayer();
    addChild(m_pLoginLayer, 0);
    SceneBase::onEnter();
}

void SC_Login::onExit()
{
    // The box is hidden through the shared manager, which may not exist, before the base class
    // leaves the scene.
    if (ShareLayerManager::m_ptr)
    {
        ShareLayerManager::m_ptr->HideMessageBox();
    }
    SceneBase::onExit();
}

sceneState_t SC_Login::GetSceneState()
{
    return SS_Login;
}

void SC_Login::UpdateScene(float) {}

void SC_Login::MapTouchKey() {}
