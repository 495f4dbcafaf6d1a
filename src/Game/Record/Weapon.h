#ifndef GAME_RECORD_WEAPON_H
#define GAME_RECORD_WEAPON_H

#include "Game/Record/Equipment.h"

// A weapon (ids 2000-2999): its value adds to a hero's attack.
class Weapon final : public Equipment
{
public:
    explicit Weapon(int id);
    ~Weapon();

    int GetType() const override;
    void SetID(int id) override;
    std::string GetDes() const override;
    std::string GetName() const override;
    int GetStar() const override;
};

#endif
