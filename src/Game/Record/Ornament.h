#ifndef GAME_RECORD_ORNAMENT_H
#define GAME_RECORD_ORNAMENT_H

#include "Game/Record/Equipment.h"

// An ornament (ids 5000-5999): its value adds to a hero's power.
class Ornament final : public Equipment
{
public:
    explicit Ornament(int id);
    ~Ornament();

    int GetType() const override;
    void SetID(int id) override;
    std::string GetDes() const override;
    std::string GetName() const override;
    int GetStar() const override;
};

#endif
