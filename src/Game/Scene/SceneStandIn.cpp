/*
 * Fills two states with an empty scene through SceneMgr's maker map. The scene is built only when
 * its maker runs, not at registration.
 */
#include "Game/Scene/SceneStandIn.h"

#include "Common/CreateNode.h"
#include "Game/Scene/SceneMgr.h"
#include "platform/CCCommon.h"

SceneStandIn::SceneStandIn(sceneState_t state) : m_state(state) {}

SceneBase* SceneStandIn::make(sceneState_t state)
{
    SceneStandIn* scene = createNode<SceneStandIn>(state);
    if (scene)
    {
        engine2d::CCLog("placeholder scene for state %d", state);
    }
    return scene;
}

void SceneStandIn::registerMissing()
{
    for (sceneState_t state : {SS_DailyReward, SS_Main})
    {
        if (!SceneMgr::hasSceneMaker(state))
        {
            // The lambda copies state, because the loop variable is gone by the time the maker
            // runs.
            SceneMgr::setSceneMaker(state, [state]() { return make(state); });
        }
    }
}

sceneState_t SceneStandIn::GetSceneState()
{
    return m_state;
}

void SceneStandIn::UpdateScene(float) {}

void SceneStandIn::MapTouchKey() {}
