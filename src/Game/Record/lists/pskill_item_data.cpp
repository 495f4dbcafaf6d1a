/*
 * Copies the ids and the needed total out of the table row at construction, so the fragment does
 * not depend on the row's lifetime; afterwards the getters only read these copies.
 */
#include "Game/Record/lists/pskill_item_data.h"

#include "Game/Record/rows/cPartSkillItem.h"

pskill_item_data::pskill_item_data(const cPartSkillItem& row, const std::string& uniqueId, int count)
    : m_fragmentId(row.id)
    , m_skillId(row.skillId)
    , m_count(count)
    , m_total(row.needed)
    , m_uniqueId(uniqueId)
{
}

int pskill_item_data::get_pskill_id() const { return m_fragmentId; }
int pskill_item_data::get_skill_id() const { return m_skillId; }
int pskill_item_data::get_pskill_total() const { return m_total; }
int pskill_item_data::get_count() const { return m_count; }
const std::string& pskill_item_data::get_unique_id() const { return m_uniqueId; }
