/*
 * Fixes what makes a horse among the equipment: type 3, texts looked up with letter N and first id
 * 4000, and a star read from the horse table.
 */
#include "Game/Record/Horse.h"

#include "Game/Record/CDataManager.h"

namespace {

const char* const kKeyLetter = "N";
const int kFirstId = 4000;
const int kType = 3;

} // namespace

Horse::Horse(int id)
{
    Horse::SetID(id);
}

Horse::~Horse()
{
    LeaveHolders();
}

int Horse::GetType() const
{
    return kType;
}

void Horse::SetID(int id)
{
    AssignId(id);
}

std::string Horse::GetDes() const
{
    return TextOfKind(kKeyLetter, kFirstId, kDescriptionText);
}

std::string Horse::GetName() const
{
    return TextOfKind(kKeyLetter, kFirstId, kNameText);
}

int Horse::GetStar() const
{
    const CDataManager* data = CDataManager::Instance();
    // Without the tables or a row for the id the star is 0.
    const cEquipItem* row = data ? data->GetHorse(GetID()) : nullptr;
    return row ? row->star : 0;
}
