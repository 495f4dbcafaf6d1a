#ifndef GAME_RECORD_PSKILL_ITEM_DATA_H
#define GAME_RECORD_PSKILL_ITEM_DATA_H

#include <string>

struct cPartSkillItem;

// One passive-skill fragment the player was given (ids 9000-9999), with the skill it
// belongs to and how many fragments that skill needs, from its fragment table row.
class pskill_item_data
{
public:
    pskill_item_data(const cPartSkillItem& row, const std::string& uniqueId, int count);
    virtual ~pskill_item_data() = default;

    int get_pskill_id() const;
    int get_skill_id() const;
    int get_pskill_total() const;
    int get_count() const;
    const std::string& get_unique_id() const;

private:
    int m_fragmentId;
    int m_skillId;
    int m_count;
    int m_total;
    std::string m_uniqueId;
};

#endif
