#ifndef GAME_RECORD_CPARTSKILL_H
#define GAME_RECORD_CPARTSKILL_H

#include "Game/Record/tables/cData.h"
#include "Game/Record/rows/cPartSkillItem.h"

#include <vector>

// "partskill.bin": passive-skill fragments, ids 9000-9999.
class cPartSkill : public cData
{
public:
    int Read(const char* path) override;
    int GetType() const override;

    // Appends a copy of every fragment of the passive skill, in file order; returns the
    // vector's size.
    int get_pskill_by_id(int skillId, std::vector<cPartSkillItem>& fragments) const;
};

#endif
