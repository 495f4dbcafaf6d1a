/*
 * Opens the skill upgrade by pushing its scene onto SceneMgr's stack. With no skill, or no scene
 * made for it, nothing is pushed and the caller gets false.
 */
#include "Game/Scene/SkillUpgradeLauncher.h"

#include "Game/Scene/SC_Skill.h"
#include "Game/Scene/SceneMgr.h"
#include "platform/CCCommon.h"

void SkillUpgradeLauncher::install()
{
    // Static, because install passes on its address.
    static SkillUpgradeLauncher launcher;
    ItemDetailLauncher::install(&launcher);
}

bool SkillUpgradeLauncher::openSkillUpgrade(const Skill* skill, const Hero* hero)
{
    SceneBase* scene = skill ? SC_Skill::makeFor(skill, hero) : nullptr;
    if (!scene)
    {
        engine2d::CCLog("no scene for state %d", SS_Skill);
        return false;
    }
    SceneMgr::getInstance()->PushState(scene);
    return true;
}
