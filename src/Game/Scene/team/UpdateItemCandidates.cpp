/*
 * Works out what the picker can list, reading the player record on each call and keeping no state
 * of its own. Items are counted and fetched by slot, then filtered by who wears them. Heroes take
 * two steps: heroSource gathers them, and heroShown is a separate test for whether one gets a row.
 */
#include "Game/Scene/team/UpdateItemCandidates.h"

#include <cmath>

#include "Common/Helper.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/Defence.h"
#include "Game/Record/Equipment.h"
#include "Game/Record/Hero.h"
#include "Game/Record/Horse.h"
#include "Game/Record/Ornament.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/Skill.h"
#include "Game/Record/Weapon.h"
#include "Game/Record/rows/cEquipItem.h"

namespace {

constexpr int kSlotsPerHero = 4;
constexpr int kNotTransferable = 1;

PlayerRecord* record()
{
    return PlayerRecord::GetSingletonPtr();
}

const cEquipItem* equipmentRow(int slot, int id)
{
    CDataManager* data = CDataManager::Instance();
    switch (slot)
    {
    case 4: return data->GetWeapon(id);
    case 5: return data->GetArmor(id);
    case 6: return data->GetHorse(id);
    case 7: return data->GetOrnament(id);
    default: return nullptr;
    }
}

} // namespace

int UpdateItemCandidates::itemCount(int slot)
{
    switch (slot)
    {
    case 4: return record()->GetWeaponNum();
    case 5: return record()->GetDefenceNum();
    case 6: return record()->GetHorseNum();
    case 7: return record()->GetOrnamentNum();
    default: return isSkillSlot(slot) ? record()->GetSkillNum() : 0;
    }
}

// Unlike itemCount, which gives 0 for a slot outside 0-7, this treats whatever is not 4-7 as a
// skill slot, so the slot must be checked first, as items() does.
Equipment* UpdateItemCandidates::itemAt(int slot, int index)
{
    switch (slot)
    {
    case 4: return record()->GetWeaponByIndex(index);
    case 5: return record()->GetDefenceByIndex(index);
    case 6: return record()->GetHorseByIndex(index);
    case 7: return record()->GetOrnamentByIndex(index);
    default: return record()->GetSkillByIndex(index);
    }
}

std::vector<Equipment*> UpdateItemCandidates::items(int slot, const Hero* slotHero)
{
    std::vector<Equipment*> listed;
    if (!isItemSlot(slot) || !slotHero)
    {
        return listed;
    }
    const int count = itemCount(slot);
    for (int index = 0; index < count; ++index)
    {
        Equipment* item = itemAt(slot, index);
        const int position = item ? item->getPosition() : 0;
        // Worn positions start at 1, four to a hero: position 6 gives (6 - 1) / 4 = 1, the hero at
        // team position 2. Position 0 has to be ruled out first, because -1 / 4 truncates to 0 and
        // would match the first hero.
        const bool wornBySlotHero = position >= 1 && (position - 1) / kSlotsPerHero == slotHero->GetPosition() - 1;
        if (item && !wornBySlotHero)
        {
            listed.push_back(item);
        }
    }
    return listed;
}

std::vector<Hero*> UpdateItemCandidates::heroSource(Mode mode, const Hero* receiver, int& teamHeroes)
{
    std::vector<Hero*> source;
    teamHeroes = 0;
    if (mode == Mode::Browse)
    {
        for (unsigned int i = 0; i < record()->GetHeroNum(); ++i)
        {
            source.push_back(record()->GetHero(i));
        }
        // Taken before the pack heroes are appended, so it counts the team alone; the other modes
        // leave it 0.
        teamHeroes = static_cast<int>(source.size());
    }
    for (unsigned int i = 0; i < record()->GetPackHeroNum(); ++i)
    {
        Hero* hero = record()->GetPackHero(i);
        // A transfer without a receiver lists nobody. The receiver is matched by ID, not by
        // pointer, and heroes at level 1 are left out.
        const bool refused = mode == Mode::Transfer &&
                             (!receiver || hero->GetID() == receiver->GetID() || hero->GetLevel() == kNotTransferable);
        if (!refused)
        {
            source.push_back(hero);
        }
    }
    return source;
}

bool UpdateItemCandidates::heroShown(Mode mode, const Hero* hero, const Hero* slotHero)
{
    return mode == Mode::Browse || (hero->GetPosition() < 1 && hero != slotHero);
}

Hero* UpdateItemCandidates::wearerOf(const Equipment& item)
{
    const int position = item.getPosition();
    if (position < 1)
    {
        return nullptr;
    }
    const bool skill = item.GetType() == 0;
    const int teamPosition =
        skill ? Helper::getHeroPositionBySkillPosition(position) : Helper::getHeroPositionByEquipPosition(position);
    return record()->getHeroByPosition(teamPosition);
}

// With base 100, growth 2.5 and level 4 the sum is 107.5, which lround takes to 108. Skill slots
// have no row here, and without a row the caller's value stays untouched.
bool UpdateItemCandidates::mainValue(const Equipment& item, int slot, int& value)
{
    const cEquipItem* row = equipmentRow(slot, item.GetID());
    if (!row)
    {
        return false;
    }
    value = static_cast<int>(std::lround(row->baseValue + row->growth * static_cast<float>(item.getLevel() - 1)));
    return true;
}
