/*
 * Gathers the fragments of one skill in a fixed array whose first m_held places are filled.
 * takeSkill sets the skill and total, either with the first held fragment or through add_itemNULL
 * when nothing is held yet. The array does not own its fragments, and add_item does not look for
 * duplicates, so callers ask check_exist_pskill_id first.
 */
#include "Game/Record/lists/pskill_vitem.h"

#include "Game/Record/CDataManager.h"
#include "Game/Record/lists/pskill_item_data.h"
#include "platform/CCCommon.h"

namespace {

const char* const kNoPlaceLeft = "pskill_vitem: skill %d holds %d fragments already; fragment %d is left out";

} // namespace

pskill_vitem::pskill_vitem()
    : m_held(0)
    , m_total(0)
    , m_skillId(0)
    , m_fragments()
{
}

int pskill_vitem::get_num() const { return m_held; }
int pskill_vitem::get_total() const { return m_total; }
int pskill_vitem::get_skill_id() const { return m_skillId; }

void pskill_vitem::takeSkill(const pskill_item_data* fragment)
{
    m_skillId = fragment->get_skill_id();
    m_total = fragment->get_pskill_total();
}

void pskill_vitem::add_item(pskill_item_data* fragment)
{
    if (m_held >= kMaxFragments)
    {
        engine2d::CCLog(kNoPlaceLeft, m_skillId, m_held, fragment->get_pskill_id());
        return;
    }
    // Also true after add_itemNULL, in which case the first held fragment sets the skill and total
    // again.
    if (m_held == 0)
    {
        takeSkill(fragment);
    }
    m_fragments[m_held++] = fragment;
}

void pskill_vitem::add_itemNULL(const pskill_item_data* fragment)
{
    takeSkill(fragment);
}

bool pskill_vitem::check_exist_pskill_id(int fragmentId) const
{
    for (int i = 0; i < m_held; ++i)
    {
        if (m_fragments[i]->get_pskill_id() == fragmentId)
        {
            return true;
        }
    }
    return false;
}

void pskill_vitem::get_need_pskill_id(std::vector<int>& missing) const
{
    const CDataManager* tables = CDataManager::Instance();
    if (!tables)
    {
        return;
    }
    std::vector<cPartSkillItem> rows;
    // Ids are compared against the held places, so a group made by add_itemNULL reports every row
    // of its skill. Entries already in the caller's list stay.
    tables->get_pskill_by_id(m_skillId, rows);
    for (const cPartSkillItem& row : rows)
    {
        if (!check_exist_pskill_id(row.id))
        {
            missing.push_back(row.id);
        }
    }
}
