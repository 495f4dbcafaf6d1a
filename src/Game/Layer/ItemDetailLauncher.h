#ifndef GAME_GAME_LAYER_ITEMDETAILLAUNCHER_H
#define GAME_GAME_LAYER_ITEMDETAILLAUNCHER_H

class Hero;
class Skill;

// Opens the screens the item detail panel leads to: experience transfer for a team hero,
// the slot picker for a team slot, and the skill upgrade. The default asks the scene
// manager for their scenes and pushes them; a screen the program cannot build yet is
// logged and nothing opens.
class ItemDetailLauncher
{
public:
    virtual ~ItemDetailLauncher() {}

    // The launcher in use; the default one unless another was installed.
    static ItemDetailLauncher* current();
    // Null puts the default back; the launcher stays owned by whoever installed it.
    static void install(ItemDetailLauncher* launcher);

    // Each says whether a screen opened.
    virtual bool openTransfer(int teamIndex);
    virtual bool openSlotPicker(int teamIndex, int slot);
    virtual bool openSkillUpgrade(const Skill* skill, const Hero* hero);

private:
    static bool pushState(int state);
};

#endif
