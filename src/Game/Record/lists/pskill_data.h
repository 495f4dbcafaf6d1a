#ifndef GAME_RECORD_PSKILL_DATA_H
#define GAME_RECORD_PSKILL_DATA_H

#include <string>
#include <vector>

class pskill_item_data;
class pskill_vitem;

// The passive-skill fragments the player holds: every fragment as delivered, and one group
// per skill in the order the skills first appeared.
class pskill_data
{
public:
    static pskill_data* create();
    // Null before create.
    static pskill_data* instance();
    static void destory();

    virtual ~pskill_data();
    pskill_data(const pskill_data&) = delete;
    pskill_data& operator=(const pskill_data&) = delete;

    // Files a fragment; a fragment id the fragment table lacks is logged and left out.
    void add_item(int fragmentId, const std::string& uniqueId, int count);
    void clearAll();
    // Fragments held of the skill; 0 without a group.
    int getItemNumBySkillID(int skillId) const;
    unsigned int get_item_num() const;
    // Null past the end.
    pskill_vitem* get_item_by_index(unsigned int index) const;
    unsigned int get_fragment_num() const;

private:
    pskill_data() = default;
    pskill_vitem* groupOf(int skillId) const;

    static pskill_data* m_instance;

    std::vector<pskill_item_data*> m_fragments;
    std::vector<pskill_vitem*> m_groups;
};

#endif
