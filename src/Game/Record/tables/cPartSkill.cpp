/*
 * Loads fragment rows without a star index and gathers those of one skill.
 */
#include "Game/Record/tables/cPartSkill.h"

int cPartSkill::Read(const char* path)
{
    ReadRecords<cPartSkillItem>(path);
    return 1;
}

int cPartSkill::GetType() const
{
    return 8;
}

int cPartSkill::get_pskill_by_id(int skillId, std::vector<cPartSkillItem>& fragments) const
{
    // A full scan, because the id index is keyed by fragment and several fragments can share a
    // skill.
    for (const auto& row : Rows())
    {
        const cPartSkillItem& fragment = *static_cast<const cPartSkillItem*>(row.get());
        if (fragment.skillId == skillId)
        {
            fragments.push_back(fragment);
        }
    }
    return static_cast<int>(fragments.size());
}
