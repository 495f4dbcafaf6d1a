#ifndef GAME_RECORD_PSKILL_VITEM_H
#define GAME_RECORD_PSKILL_VITEM_H

#include <vector>

class pskill_item_data;

// The fragments held of one passive skill, each fragment id counted once. The fragments
// belong to the fragment store.
class pskill_vitem
{
public:
    static const int kMaxFragments = 6;

    pskill_vitem();
    virtual ~pskill_vitem() = default;
    pskill_vitem(const pskill_vitem&) = delete;
    pskill_vitem& operator=(const pskill_vitem&) = delete;

    int get_num() const;
    int get_total() const;
    int get_skill_id() const;
    // Stores the fragment in the next place; the first one names the skill and its total.
    // A seventh is logged and left out: a skill has no more places.
    void add_item(pskill_item_data* fragment);
    // Takes the skill and its total from the fragment without counting it as held.
    void add_itemNULL(const pskill_item_data* fragment);
    bool check_exist_pskill_id(int fragmentId) const;
    // Appends the ids of the skill's fragment rows, in table order, that are not held.
    void get_need_pskill_id(std::vector<int>& missing) const;

private:
    void takeSkill(const pskill_item_data* fragment);

    int m_held;
    int m_total;
    int m_skillId;
    pskill_item_data* m_fragments[kMaxFragments];
};

#endif
