#include "Game/Scene/SceneStandIn.h"

#include "Game/Scene/RoleCreationHooks.h"
#include "Game/Scene/SceneMgr.h"
#include "platform/CCCommon.h"

namespace {

int s_layerType = -1;

} // namespace

SceneStandIn::SceneStandIn(sceneState_t state) : m_state(state) {}

SceneBase* SceneStandIn::make(sceneState_t state)
{
    SceneStandIn* scene = new SceneStandIn(state);
    if (!scene->init())
    {
        scene->cleanup();
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    engine2d::CCLog("placeholder scene for state %d", state);
    return scene;
}

void SceneStandIn::registerMissing()
{
    for (sceneState_t state : {SS_DailyReward, SS_Main, SS_CreateRole})
    {
        if (SceneMgr::hasSceneMaker(state))
        {
            continue;
        }
        SceneMgr::setSceneMaker(state, [state]() { return make(state); });
        if (state == SS_CreateRole)
        {
            RoleCreationHooks::setLayerType = [](int type) {
                engine2d::CCLog("role creation layer type %d", type);
                s_layerType = type;
            };
        }
    }
}

int SceneStandIn::lastLayerType()
{
    return s_layerType;
}

void SceneStandIn::resetLayerType()
{
    s_layerType = -1;
}

sceneState_t SceneStandIn::GetSceneState()
{
    return m_state;
}

void SceneStandIn::UpdateScene(float) {}

void SceneStandIn::MapTouchKey() {}
