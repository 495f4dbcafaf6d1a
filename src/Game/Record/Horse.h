#ifndef GAME_RECORD_HORSE_H
#define GAME_RECORD_HORSE_H

#include "Game/Record/Equipment.h"

// A horse (ids 4000-4999): its value adds to a hero's life.
class Horse final : public Equipment
{
public:
    explicit Horse(int id);
    ~Horse();

    int GetType() const override;
    void SetID(int id) override;
    std::string GetDes() const override;
    std::string GetName() const override;
    int GetStar() const override;
};

#endif
