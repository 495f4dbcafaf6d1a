/*
 * Fixes what makes an ornament among the equipment: type 4, texts looked up with letter P and
 * first id 5000, and a star read from the ornament table.
 */
#include "Game/Record/Ornament.h"

#include "Game/Record/CDataManager.h"

namespace {

const char* const kKeyLetter = "P";
const int kFirstId = 5000;
const int kType = 4;

} // namespace

Ornament::Ornament(int id)
{
    Ornament::SetID(id);
}

Ornament::~Ornament()
{
    LeaveHolders();
}

int Ornament::GetType() const
{
    return kType;
}

void Ornament::SetID(int id)
{
    AssignId(id);
}

std::string Ornament::GetDes() const
{
    return TextOfKind(kKeyLetter, kFirstId, kDescriptionText);
}

std::string Ornament::GetName() const
{
    return TextOfKind(kKeyLetter, kFirstId, kNameText);
}

int Ornament::GetStar() const
{
    const CDataManager* data = CDataManager::Instance();
    // Without the tables or a row for the id the star is 0.
    const cEquipItem* row = data ? data->GetOrnament(GetID()) : nullptr;
    return row ? row->star : 0;
}
