#ifndef GAME_RECORD_FIGHT_PSKILL_DATA_H
#define GAME_RECORD_FIGHT_PSKILL_DATA_H

#include "Game/Record/lists/fight_pskill_item.h"

// The three opponents of a fragment fight, each a copy the store owns. The screen that
// receives the list owns the store.
class fight_pskill_data
{
public:
    static const int kSlots = 3;

    fight_pskill_data();
    virtual ~fight_pskill_data();
    fight_pskill_data(const fight_pskill_data&) = delete;
    fight_pskill_data& operator=(const fight_pskill_data&) = delete;

    // Replaces the slot's opponent with a copy of the given one. Slots are 0-2.
    void set_data(int slot, const fight_pskill_item& opponent);
    // Null for an empty slot or one outside 0-2.
    fight_pskill_item* get_data(int slot) const;
    void clear_data();

private:
    fight_pskill_item* m_slots[kSlots];
};

#endif
