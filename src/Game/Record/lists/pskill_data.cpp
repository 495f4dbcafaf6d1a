/*
 * Files each delivered fragment twice: in a flat list that owns it, and in a group for its skill
 * that only borrows the pointer. add_item finds the table row, builds the fragment from it and
 * then looks for the group with groupOf, a linear search by skill id. The shared instance exists
 * between create and destory, and its destructor empties both lists through clearAll.
 */
#include "Game/Record/lists/pskill_data.h"

#include "Game/Record/CDataManager.h"
#include "Game/Record/lists/pskill_item_data.h"
#include "Game/Record/lists/pskill_vitem.h"
#include "platform/CCCommon.h"

namespace {

const char* const kNoFragmentRow = "pskill_data: fragment %d has no row in the fragment table and is left out";

} // namespace

pskill_data* pskill_data::m_instance = nullptr;

pskill_data* pskill_data::create()
{
    if (!m_instance)
    {
        m_instance = new pskill_data();
    }
    return m_instance;
}

pskill_data* pskill_data::instance()
{
    return m_instance;
}

void pskill_data::destory()
{
    delete m_instance;
    m_instance = nullptr;
}

pskill_data::~pskill_data()
{
    clearAll();
}

void pskill_data::add_item(int fragmentId, const std::string& uniqueId, int count)
{
    const CDataManager* tables = CDataManager::Instance();
    const cPartSkillItem* row = tables ? tables->GetPartSkill(fragmentId) : nullptr;
    if (!row)
    {
        engine2d::CCLog(kNoFragmentRow, fragmentId);
        return;
    }
    pskill_item_data* fragment = new pskill_item_data(*row, uniqueId, count);
    // Stored before the group is chosen, so a fragment that no group takes still has an owner.
    // With fragment 9001 delivered twice, get_fragment_num counts 2 while its group holds 1.
    m_fragments.push_back(fragment);
    pskill_vitem* group = groupOf(fragment->get_skill_id());
    if (group)
    {
        if (count != 0 && !group->check_exist_pskill_id(fragmentId))
        {
            group->add_item(fragment);
        }
        return;
    }
    // A new group has skill id 0 until one of the two calls below gives it the fragment's skill,
    // which groupOf needs to find it next time.
    group = new pskill_vitem();
    if (count > 0)
    {
        group->add_item(fragment);
    }
    else
    {
        // A count of 0 still creates the group, so the skill is listed with its total but with no
        // fragment held.
        group->add_itemNULL(fragment);
    }
    m_groups.push_back(group);
}

// Deleting a group frees none of its fragments, and both lists are emptied together because a
// remaining group would point at deleted fragments.
void pskill_data::clearAll()
{
    for (pskill_vitem* group : m_groups)
    {
        delete group;
    }
    m_groups.clear();
    for (pskill_item_data* fragment : m_fragments)
    {
        delete fragment;
    }
    m_fragments.clear();
}

int pskill_data::getItemNumBySkillID(int skillId) const
{
    const pskill_vitem* group = groupOf(skillId);
    return group ? group->get_num() : 0;
}

unsigned int pskill_data::get_item_num() const
{
    return static_cast<unsigned int>(m_groups.size());
}

pskill_vitem* pskill_data::get_item_by_index(unsigned int index) const
{
    return index < m_groups.size() ? m_groups[index] : nullptr;
}

unsigned int pskill_data::get_fragment_num() const
{
    return static_cast<unsigned int>(m_fragments.size());
}

pskill_vitem* pskill_data::groupOf(int skillId) const
{
    for (pskill_vitem* group : m_groups)
    {
        if (group->get_skill_id() == skillId)
        {
            return group;
        }
    }
    return nullptr;
}
