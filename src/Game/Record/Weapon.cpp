/*
 * Supplies what sets weapons apart from other equipment: their key letter, first id and type
 * number, and a star read from the weapon table.
 */
#include "Game/Record/Weapon.h"

#include "Game/Record/CDataManager.h"

namespace {

const char* const kKeyLetter = "L";
const int kFirstId = 2000;
const int kType = 1;

} // namespace

Weapon::Weapon(int id)
{
    Weapon::SetID(id);
}

Weapon::~Weapon()
{
    LeaveHolders();
}

int Weapon::GetType() const
{
    return kType;
}

void Weapon::SetID(int id)
{
    AssignId(id);
}

std::string Weapon::GetDes() const
{
    return TextOfKind(kKeyLetter, kFirstId, kDescriptionText);
}

std::string Weapon::GetName() const
{
    return TextOfKind(kKeyLetter, kFirstId, kNameText);
}

int Weapon::GetStar() const
{
    const CDataManager* data = CDataManager::Instance();
    // A missing data manager and a null row end alike, in star 0.
    const cEquipItem* row = data ? data->GetWeapon(GetID()) : nullptr;
    return row ? row->star : 0;
}
