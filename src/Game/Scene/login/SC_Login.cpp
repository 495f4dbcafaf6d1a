/*
 * Runs the login scene around a single RegisterLayer and handles a failure of the account host.
 * The failure event closes the loading display and pops up a message; confirming it replaces the
 * layer with a new one, so the login starts over. registerScene gives SceneMgr the maker for this
 * scene's state.
 */
#include "Game/Scene/login/SC_Login.h"

#include "Common/StringManager.h"
#include "Game/SLayer/LoadingLayer.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "Game/Scene/login/RegisterLayer.h"
#include "Game/Scene/SceneMgr.h"
#include "network/GameEvent.h"
#include "network/MessageCenter.h"

namespace {

const char kNetworkFailureKey[] = "AA_9000";

} // namespace

SC_Login::SC_Login() : m_pLoginLayer(nullptr)
{
    m_shareLayer = false;
}

void SC_Login::registerScene()
{
    // A maker that is already set is kept, so repeated calls change nothing.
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
    // Added before the base call, so the layer is entered along with the scene. The replacement
    // made in HandlerTouchConfirm joins a running scene and is entered by addChild itself.
    addLoginLayer();
    SceneBase::onEnter();
    MessageCenter::getInstance()->addObserver(this, GameEvent::kAccountHostFailure,
                                              message_selector(SC_Login::onAccountHostFailure));
}

void SC_Login::addLoginLayer()
{
    m_pLoginLayer = new RegisterLayer();
    addChild(m_pLoginLayer, 0);
}

void SC_Login::onAccountHostFailure(void*)
{
    LoadingLayer::close();
    if (ShareLayerManager::m_ptr)
    {
        ShareLayerManager::m_ptr->PopupMessage(this, StringManager::GetSingletonPtr()->GetString(kNetworkFailureKey),
                                               this, MB_Confirm);
    }
}

void SC_Login::HandlerTouchConfirm()
{
    ShareLayerManager::m_ptr->HideMessageBox();
    // Safe inside the click: the button that called here belongs to the box, not the layer.
    removeChild(m_pLoginLayer, true);
    addLoginLayer();
}

void SC_Login::onExit()
{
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
