/*
 * Keeps heap copies of the opponents in fixed slots, where null marks an empty one and a slot's
 * old copy is deleted whenever it is replaced or cleared.
 */
#include "Game/Record/lists/fight_pskill_data.h"

#include "ccMacros.h"

fight_pskill_data::fight_pskill_data()
    : m_slots()
{
}

fight_pskill_data::~fight_pskill_data()
{
    clear_data();
}

void fight_pskill_data::set_data(int slot, const fight_pskill_item& opponent)
{
    if (slot < 0 || slot >= kSlots)
    {
        engine2d::CCLog("fight_pskill_data: no opponent slot %d, the opponent is ignored", slot);
        return;
    }
    delete m_slots[slot];
    m_slots[slot] = new fight_pskill_item(opponent);
}

fight_pskill_item* fight_pskill_data::get_data(int slot) const
{
    return slot >= 0 && slot < kSlots ? m_slots[slot] : nullptr;
}

void fight_pskill_data::clear_data()
{
    for (fight_pskill_item*& slot : m_slots)
    {
        delete slot;
        // Null again, so the slot reads as empty and the destructor's own clear deletes nothing
        // twice.
        slot = nullptr;
    }
}
