#ifndef GAME_GAME_SCENE_UPDATEITEMCANDIDATES_H
#define GAME_GAME_SCENE_UPDATEITEMCANDIDATES_H

#include <vector>

class Equipment;
class Hero;

// What the slot picker lists for one slot of one team hero: the player's items of the slot's
// kind, or the heroes that can take a team place or give up their experience. Read from the
// player record each time the list is built.
class UpdateItemCandidates
{
public:
    // Slots 0-3 the skills, 4 weapon, 5 armour, 6 mount, 7 ornament; 8 the team place itself.
    static constexpr int kFirstEquipmentSlot = 4;
    static constexpr int kHeroSlot = 8;

    enum class Mode
    {
        Slot,     // a slot of a team hero
        Transfer, // heroes that can give their experience to another
        Browse,   // every hero, the team first
    };

    static bool isSkillSlot(int slot) { return slot >= 0 && slot < kFirstEquipmentSlot; }
    static bool isItemSlot(int slot) { return slot >= 0 && slot < kHeroSlot; }

    // The player's items of the slot's kind in record order, without those the slot's own hero
    // already wears; none for a slot outside 0-7 or without a hero.
    static std::vector<Equipment*> items(int slot, const Hero* slotHero);
    // The heroes the list is built from, before the ones not shown are left out; the count of
    // team heroes at its head goes to teamHeroes.
    static std::vector<Hero*> heroSource(Mode mode, const Hero* receiver, int& teamHeroes);
    // Outside browse mode a hero in the team, or the slot's own hero, gets no row.
    static bool heroShown(Mode mode, const Hero* hero, const Hero* slotHero);
    // The team hero wearing the item; null for an item nobody wears.
    static Hero* wearerOf(const Equipment& item);
    // The main value of an item of the slot at its level from its design row:
    // round(base + growth x (level - 1)); false without a row.
    static bool mainValue(const Equipment& item, int slot, int& value);

private:
    static int itemCount(int slot);
    static Equipment* itemAt(int slot, int index);
};

#endif
