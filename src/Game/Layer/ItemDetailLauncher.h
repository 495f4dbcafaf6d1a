#ifndef GAME_GAME_LAYER_ITEMDETAILLAUNCHER_H
#define GAME_GAME_LAYER_ITEMDETAILLAUNCHER_H

#include <functional>

class Hero;
class SceneBase;
class Skill;

// Opens the screens the item detail panel leads to: experience transfer for a team hero,
// the slot picker for a team slot, and the skill upgrade. The default builds each screen
// through the maker its owner registered, handing it what the panel knows (team index,
// slot, skill, hero), and pushes it; a screen no one registered yet is logged and nothing
// opens.
class ItemDetailLauncher
{
public:
    // Each maker returns an autoreleased scene ready to push, or null when it failed.
    using TransferMaker = std::function<SceneBase*(int teamIndex)>;
    using SlotPickerMaker = std::function<SceneBase*(int teamIndex, int slot)>;
    using SkillUpgradeMaker = std::function<SceneBase*(const Skill* skill, const Hero* hero)>;

    virtual ~ItemDetailLauncher() {}

    // The launcher in use; the default one unless another was installed.
    static ItemDetailLauncher* current();
    // Null puts the default back; the launcher stays owned by whoever installed it.
    static void install(ItemDetailLauncher* launcher);

    // An empty maker forgets the registered one.
    static void setTransferMaker(TransferMaker maker);
    static void setSlotPickerMaker(SlotPickerMaker maker);
    static void setSkillUpgradeMaker(SkillUpgradeMaker maker);

    // Each says whether a screen opened.
    virtual bool openTransfer(int teamIndex);
    virtual bool openSlotPicker(int teamIndex, int slot);
    virtual bool openSkillUpgrade(const Skill* skill, const Hero* hero);

private:
    static bool push(int state, SceneBase* scene);
};

#endif
