/*
 * Ties the shared equipment behaviour to skills: texts are built from the letter and first id
 * below, and the star is looked up in the skill table.
 */
#include "Game/Record/Skill.h"

#include "Game/Record/CDataManager.h"

namespace {

const char* const kKeyLetter = "K";
const int kFirstId = 1000;
const int kType = 0;

} // namespace

Skill::Skill(int id)
{
    Skill::SetID(id);
}

Skill::~Skill()
{
    LeaveHolders();
}

int Skill::GetType() const
{
    return kType;
}

void Skill::SetID(int id)
{
    AssignId(id);
}

std::string Skill::GetDes() const
{
    return TextOfKind(kKeyLetter, kFirstId, kDescriptionText);
}

std::string Skill::GetName() const
{
    return TextOfKind(kKeyLetter, kFirstId, kNameText);
}

int Skill::GetStar() const
{
    const CDataManager* data = CDataManager::Instance();
    const cSkillItem* row = data ? data->GetSkill(GetID()) : nullptr;
    // Without a data manager or a row for the id the star is 0.
    return row ? row->star : 0;
}
