/*
 * Binds cSkillItem to the shared table code, so GetItem's result is cast to it.
 */
#ifndef GAME_RECORD_CSKILL_H
#define GAME_RECORD_CSKILL_H

#include "Game/Record/tables/cData.h"
#include "Game/Record/rows/cSkillItem.h"

// "skill.bin": skills, ids 1000-1999.
class cSkill : public cData
{
public:
    int Read(const char* path) override;
    int GetType() const override;
};

#endif
