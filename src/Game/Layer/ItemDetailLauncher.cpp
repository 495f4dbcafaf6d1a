/*
 * Turns a request for a screen into a pushed scene. Each open method asks its registered maker for
 * a scene and hands the result to push, which either passes it to the scene manager or logs the
 * state and reports false. The makers are shared by every launcher, while current picks which
 * launcher answers.
 */
#include "Game/Layer/ItemDetailLauncher.h"

#include "Game/Scene/SceneMgr.h"
#include "Game/Scene/SceneState.h"
#include "platform/CCCommon.h"

using engine2d::CCLog;

namespace {

ItemDetailLauncher* g_installed = nullptr;

ItemDetailLauncher::TransferMaker& transferMaker()
{
    // Made on first use, so a maker can be registered even while other static objects are still
    // being set up.
    static ItemDetailLauncher::TransferMaker maker;
    return maker;
}

ItemDetailLauncher::SlotPickerMaker& slotPickerMaker()
{
    static ItemDetailLauncher::SlotPickerMaker maker;
    return maker;
}

ItemDetailLauncher::SkillUpgradeMaker& skillUpgradeMaker()
{
    static ItemDetailLauncher::SkillUpgradeMaker maker;
    return maker;
}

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

void ItemDetailLauncher::setTransferMaker(TransferMaker maker)
{
    transferMaker() = std::move(maker);
}

void ItemDetailLauncher::setSlotPickerMaker(SlotPickerMaker maker)
{
    slotPickerMaker() = std::move(maker);
}

void ItemDetailLauncher::setSkillUpgradeMaker(SkillUpgradeMaker maker)
{
    skillUpgradeMaker() = std::move(maker);
}

bool ItemDetailLauncher::openTransfer(int teamIndex)
{
    // The maker is tested first because calling an empty std::function throws. An unregistered
    // maker and one that returns null both reach push as null.
    return push(SS_ChuanGong, transferMaker() ? transferMaker()(teamIndex) : nullptr);
}

bool ItemDetailLauncher::openSlotPicker(int teamIndex, int slot)
{
    return push(SS_UpdateItem, slotPickerMaker() ? slotPickerMaker()(teamIndex, slot) : nullptr);
}

bool ItemDetailLauncher::openSkillUpgrade(const Skill* skill, const Hero* hero)
{
    return push(SS_Skill, skillUpgradeMaker() ? skillUpgradeMaker()(skill, hero) : nullptr);
}

// The state number serves only the log line; the scene alone decides what opens.
bool ItemDetailLauncher::push(int state, SceneBase* scene)
{
    if (!scene)
    {
        CCLog("no scene for state %d", state);
        return false;
    }
    SceneMgr::getInstance()->PushState(scene);
    return true;
}
