#include "Game/Layer/ItemDetailLauncher.h"

#include "Game/Scene/SceneMgr.h"
#include "Game/Scene/SceneState.h"

namespace {

ItemDetailLauncher* g_installed = nullptr;

} // namespace

ItemDetailLauncher* ItemDetailLauncher::current()
{
    static ItemDetailLauncher fallback;
    return g_installed ? g_installed : &fallback;
}

void ItemDetailLauncher::install(ItemDetailLauncher* launcher)
{
    g_installed = launcher;
}

bool ItemDetailLauncher::openTransfer(int teamIndex)
{
    (void)teamIndex;
    return pushState(SS_ChuanGong);
}

bool ItemDetailLauncher::openSlotPicker(int teamIndex, int slot)
{
    (void)teamIndex;
    (void)slot;
    return pushState(SS_UpdateItem);
}

bool ItemDetailLauncher::openSkillUpgrade(const Skill* skill, const Hero* hero)
{
    (void)skill;
    (void)hero;
    return pushState(SS_Skill);
}

bool ItemDetailLauncher::pushState(int state)
{
    // The scene manager logs "no scene" for a state nothing builds yet.
    SceneBase* scene = SceneMgr::makeScene(state);
    if (!scene)
    {
        return false;
    }
    SceneMgr::getInstance()->PushState(scene);
    return true;
}
