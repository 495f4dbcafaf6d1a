#ifndef GAME_RECORD_SKILL_H
#define GAME_RECORD_SKILL_H

#include "Game/Record/Equipment.h"

// A skill (ids 1000-1999): its values are percentages for the passive types.
class Skill final : public Equipment
{
public:
    explicit Skill(int id);
    ~Skill();

    int GetType() const override;
    void SetID(int id) override;
    std::string GetDes() const override;
    std::string GetName() const override;
    int GetStar() const override;
};

#endif
