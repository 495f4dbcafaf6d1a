/*
 * Ties the shared Equipment code to the armour table and to the string keys that begin with M.
 */
#include "Game/Record/Defence.h"

#include "Game/Record/CDataManager.h"

namespace {

const char* const kKeyLetter = "M";
const int kFirstId = 3000;
const int kType = 2;

} // namespace

Defence::Defence(int id)
{
    Defence::SetID(id);
}

Defence::~Defence()
{
    LeaveHolders();
}

int Defence::GetType() const
{
    return kType;
}

void Defence::SetID(int id)
{
    AssignId(id);
}

std::string Defence::GetDes() const
{
    return TextOfKind(kKeyLetter, kFirstId, kDescriptionText);
}

std::string Defence::GetName() const
{
    // Id 3000 reads M1 here and M2 in GetDes; id 3001 reads M3 and M4.
    return TextOfKind(kKeyLetter, kFirstId, kNameText);
}

int Defence::GetStar() const
{
    const CDataManager* data = CDataManager::Instance();
    const cEquipItem* row = data ? data->GetArmor(GetID()) : nullptr;
    return row ? row->star : 0;
}
