/*
 * Builds the record for a reward id and frees it again. replace picks the class by the id's kind
 * and stores the matching deleter beside the record; clear runs that deleter before the next
 * record is made and on destruction.
 */
#include "Game/Layer/rewards/KeptEquipment.h"

#include "Game/Layer/rewards/RewardKind.h"
#include "Game/Record/Defence.h"
#include "Game/Record/Horse.h"
#include "Game/Record/Ornament.h"
#include "Game/Record/Skill.h"
#include "Game/Record/Weapon.h"

namespace {

// Item must be the class the record was created as, which replace ensures by setting both pointers
// in the same case.
template <class Item>
void deleteAs(Equipment* item)
{
    delete static_cast<Item*>(item);
}

} // namespace

KeptEquipment::~KeptEquipment()
{
    clear();
}

void KeptEquipment::clear()
{
    if (m_item)
    {
        m_delete(m_item);
    }
    m_item = nullptr;
    m_delete = nullptr;
}

Equipment* KeptEquipment::replace(int id)
{
    // Clearing first leaves both pointers null, so an id of another kind returns null and not the
    // deleted record.
    clear();
    switch (RewardKind::of(id))
    {
    case RewardKind::kSkills: m_item = new Skill(id); m_delete = &deleteAs<Skill>; break;
    case RewardKind::kWeapons: m_item = new Weapon(id); m_delete = &deleteAs<Weapon>; break;
    case RewardKind::kArmour: m_item = new Defence(id); m_delete = &deleteAs<Defence>; break;
    case RewardKind::kMounts: m_item = new Horse(id); m_delete = &deleteAs<Horse>; break;
    case RewardKind::kOrnaments: m_item = new Ornament(id); m_delete = &deleteAs<Ornament>; break;
    default: break;
    }
    return m_item;
}
