#ifndef GAME_RECORD_DEFENCE_H
#define GAME_RECORD_DEFENCE_H

#include "Game/Record/Equipment.h"

// A piece of armour (ids 3000-3999): its value adds to a hero's defence.
class Defence final : public Equipment
{
public:
    explicit Defence(int id);
    ~Defence();

    int GetType() const override;
    void SetID(int id) override;
    std::string GetDes() const override;
    std::string GetName() const override;
    int GetStar() const override;
};

#endif
