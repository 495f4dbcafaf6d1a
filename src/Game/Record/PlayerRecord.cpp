/*
 * Keeps one player's numbers, heroes, items, souls and props, and owns the objects its lists point
 * at. A snapshot overwrites the numbers through copySnapshot and leaves the lists alone, while
 * gifts enter through addToRecord and leave through removeFromRecord, which choose a list or a
 * currency by the range the gift type falls in. ChangeHero moves heroes between pack and line-up
 * together with their position codes and borrowed items. The record also installs itself as the
 * HeroLineup, so heroes read their bonds and altar experience from it.
 */
#include "Game/Record/PlayerRecord.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <utility>

#include "Common/Helper.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/Consumable.h"
#include "Game/Record/Defence.h"
#include "Game/Record/Ghost.h"
#include "Game/Record/Hero.h"
#include "Game/Record/Horse.h"
#include "Game/Record/Ornament.h"
#include "Game/Record/RecordMath.h"
#include "Game/Record/Skill.h"
#include "Game/Record/Weapon.h"
#include "game.pb.h"
#include "network/DataContainer.h"
#include "network/GameEvent.h"
#include "network/MessageCenter.h"
#include "platform/CCCommon.h"

namespace {

const char* const kLineupFull = "PlayerRecord: the line-up holds %u heroes already; hero %d stays out";
const char* const kHeldTwice = "PlayerRecord: hero %d would stand in the %s twice; the change is refused";
const char* const kNoOwnSkill = "PlayerRecord: hero %d has no skill of its own and cannot replace hero %d";

// A snapshot's newbie step 14 is kept as 15 and task type 0 as 1.
const int kSkippedNewbieStep = 14;
const int kNewbieStepAfterSkip = 15;
const int kNoTaskType = 0;
const int kFirstTaskType = 1;

// Reaching exactly this level in addPlayerExp raises a second event besides the level-up one.
const int kGuideLevel = 5;
const int kPotentialPerLevel = 15;
// Gift types: ranges of design table ids and resource codes.
const int kSoulFirst = 1;
const int kSoulLast = 999;
const int kSkillFirst = 1000;
const int kWeaponFirst = 2000;
const int kArmourFirst = 3000;
const int kHorseFirst = 4000;
const int kOrnamentFirst = 5000;
const int kPropFirst = 6000;
const int kPropLast = 6999;
const int kSilver = 21001;
const int kGold = 21002;
const int kStamina = 21003;
const int kCombatPoints = 21004;
const int kExperience = 21005;
// Currencies have no row in the design tables, so getStarByType answers with these fixed stars.
const int kSilverStar = 11;
const int kGoldStar = 16;
const int kOtherStar = 2;

// Both ends belong to the range: 999 is still a soul and 1000 already a skill. Callers pass
// kPropFirst - 1 (5999) as the last id of the skill and equipment block.
bool inRange(int type, int first, int last)
{
    return type >= first && type <= last;
}

// The thousand a type of 1000-5999 falls in: 1 skill, 2 weapon ... 5 ornament.
int itemKind(int type)
{
    return type / 1000;
}

// A hero at this many times the player level gains no experience.
const int kHeroLevelCapFactor = 3;

// The skill slots an old hero hands over, in the order they pass.
const int kHandedSkillSlots[] = {2, 3, 1};

// Stable: equal stars keep their order.
template <class Item>
void sortByStar(std::vector<Item*>& list)
{
    // Each star is read once into a key, because GetStar can be a design table lookup and a sort
    // would otherwise repeat it at each comparison.
    std::vector<std::pair<int, Item*>> keyed;
    keyed.reserve(list.size());
    for (Item* item : list)
    {
        keyed.emplace_back(item->GetStar(), item);
    }
    // The comparison looks at the star alone. Comparing whole pairs would order equal stars by
    // address and lose the order they had.
    std::stable_sort(keyed.begin(), keyed.end(), [](const std::pair<int, Item*>& a, const std::pair<int, Item*>& b) {
        return a.first > b.first;
    });
    for (size_t i = 0; i < keyed.size(); ++i)
    {
        list[i] = keyed[i].second;
    }
}

// The same list as appending and sorting the whole list stably; a list that is already in
// order only needs the new item put behind the items of its star or higher, which keeps a
// rebuild of a long list from sorting it once per item.
template <class Item>
int addSorted(std::vector<Item*>& list, Item* item)
{
    const int star = item->GetStar();
    // Starts at the highest int so that the first item can't count as a rise.
    int previous = INT_MAX;
    size_t place = list.size();
    for (size_t i = 0; i < list.size(); ++i)
    {
        const int current = list[i]->GetStar();
        // A star higher than the one before it means the list is out of order, for instance after
        // an Append call, so no single place is right and the whole list is sorted.
        if (current > previous)
        {
            list.push_back(item);
            sortByStar(list);
            return 1;
        }
        // Keeps the first place with a lower star; list.size() doubles as the mark for none found
        // yet and as the place at the end. Adding a star 4 to stars 5, 4, 4, 2 gives place 3 and
        // the list 5, 4, 4, 4, 2.
        if (current < star && place == list.size())
        {
            place = i;
        }
        previous = current;
    }
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(place), item);
    return 1;
}

// Takes out the first entry with this address and deletes nothing, so the caller still has the
// object to move or delete. False when the list doesn't hold it.
template <class Item>
bool unlinkFirst(std::vector<Item*>& list, const Item* item)
{
    const auto found = std::find(list.begin(), list.end(), item);
    if (found == list.end())
    {
        return false;
    }
    list.erase(found);
    return true;
}

template <class Item>
bool holds(const std::vector<Item*>& list, const Item* item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Deletes the item only if it was in the list. The search compares addresses without reading the
// item, so a pointer from elsewhere gives 0 and stays untouched.
template <class Item>
int removeAndDelete(std::vector<Item*>& list, Item* item)
{
    if (!unlinkFirst(list, item))
    {
        return 0;
    }
    delete item;
    return 1;
}

// Until clear runs the list still holds pointers to deleted items, so an item's destructor must
// not go looking through the list it is in.
template <class Item>
void deleteAll(std::vector<Item*>& list)
{
    for (Item* item : list)
    {
        delete item;
    }
    list.clear();
}

// The first match in list order, or null. The lookups by unique id, type, position and order rest
// on this, so among duplicates the earliest entry wins.
template <class Item, class Matches>
Item* findFirst(const std::vector<Item*>& list, Matches matches)
{
    const auto found = std::find_if(list.begin(), list.end(), matches);
    return found == list.end() ? nullptr : *found;
}

template <class Item>
Item* byUniqueId(const std::vector<Item*>& list, const std::string& uniqueId)
{
    return findFirst(list, [&uniqueId](const Item* item) { return item->getUniqueId() == uniqueId; });
}

// Unequipped items of the id and level, counted until `count` are seen.
template <class Item>
bool holdsFree(const std::vector<Item*>& list, int id, int level, int count)
{
    int seen = 0;
    for (const Item* item : list)
    {
        // The count is raised last in the condition, so only items that pass the id, level and
        // position tests are counted. With a count of 2 the first match makes seen 1 and the
        // second returns true.
        if (item->GetID() == id && item->getLevel() == level && item->getPosition() == 0 && ++seen >= count)
        {
            return true;
        }
    }
    return false;
}

template <class Item>
void removeByUniqueId(std::vector<Item*>& list, const std::string& uniqueId)
{
    Item* item = byUniqueId(list, uniqueId);
    if (item)
    {
        removeAndDelete(list, item);
    }
}

// Builds a skill or piece of equipment whose id is the gift type; the gift's own id becomes the
// unique id. The caller owns the result until it puts it into a list.
template <class Item>
Item* newItem(const game::Gift& gift)
{
    Item* item = new Item(gift.gift_type());
    item->setUniqueId(gift.id());
    item->setLevel(gift.level());
    return item;
}

} // namespace

PlayerRecord* PlayerRecord::m_ptr = nullptr;

namespace {

// Counts constructions and isn't lowered by the destructor, so the number differs once a record
// has been replaced, even if the new one has the same address.
unsigned int s_recordsMade = 0;

} // namespace

unsigned int PlayerRecord::recordsMade()
{
    return s_recordsMade;
}

// Makes the record at the first call, and again at the first call after the previous one was
// deleted, since the destructor clears m_ptr. Pointers kept across such a deletion are dead.
PlayerRecord* PlayerRecord::GetSingletonPtr()
{
    if (!m_ptr)
    {
        m_ptr = new PlayerRecord();
    }
    return m_ptr;
}

PlayerRecord::PlayerRecord()
    : m_vipLevel(0)
    , m_level(1)
    , m_gold(0)
    , m_coin(0)
    , m_power(0)
    , m_fightPower(0)
    , m_experience(0)
    , m_renown(0)
    , m_taskType(0)
    , m_award(0)
    , m_newbie(0)
    , m_strengthSeconds(0)
    , m_combatSeconds(0)
    , m_attackExp(0)
    , m_defenseExp(0)
    , m_forceExp(0)
    , m_hpExp(0)
    , m_beat(0)
    , m_renowns(nullptr)
    , m_propsRevision(0)
{
    // From here on heroes read this record for bonds and altar experience. A record made later
    // takes over that role.
    HeroLineup::Install(this);
    ++s_recordsMade;
}

PlayerRecord::~PlayerRecord()
{
    // The lists own their objects, so an object may stand in one list once only; a second entry
    // would be deleted a second time.
    deleteAll(m_herolist);
    deleteAll(m_packHeroes);
    deleteAll(m_skills);
    deleteAll(m_weapons);
    deleteAll(m_armour);
    deleteAll(m_horses);
    deleteAll(m_ornaments);
    deleteAll(m_ghosts);
    deleteAll(m_props);
    delete m_renowns;
    // Withdraws only its own installation. If a later record has installed itself in the meantime,
    // heroes go on reading that one. The same care applies to m_ptr below.
    if (HeroLineup::Current() == this)
    {
        HeroLineup::Install(nullptr);
    }
    if (m_ptr == this)
    {
        m_ptr = nullptr;
    }
}

// The setters here store the value as given, without a range check and without a message.
int PlayerRecord::getVipLevel() { return m_vipLevel; }
void PlayerRecord::setVipLevel(int value) { m_vipLevel = value; }
std::string PlayerRecord::getName() { return m_name; }
void PlayerRecord::setName(std::string value) { m_name = std::move(value); }
std::string PlayerRecord::getID() { return m_id; }
void PlayerRecord::setID(std::string value) { m_id = std::move(value); }
int PlayerRecord::getLevel() { return m_level; }
void PlayerRecord::setLevel(int value) { m_level = value; }
int PlayerRecord::getGoldNum() { return m_gold; }
void PlayerRecord::setGoldNum(int value) { m_gold = value; }
int PlayerRecord::getCoinNum() { return m_coin; }
void PlayerRecord::setCoinNum(int value) { m_coin = value; }
int PlayerRecord::getPowerNUm() { return m_power; }
void PlayerRecord::setPowerNUm(int value) { m_power = value; }
int PlayerRecord::getFightPowerNum() { return m_fightPower; }
void PlayerRecord::setFightPowerNum(int value) { m_fightPower = value; }
int PlayerRecord::getExperienceNum() { return m_experience; }
void PlayerRecord::setExperienceNum(int value) { m_experience = value; }
int PlayerRecord::getRenown() { return m_renown; }
void PlayerRecord::setRenown(int value) { m_renown = value; }
int PlayerRecord::getTaskType() { return m_taskType; }
void PlayerRecord::setTaskType(int value) { m_taskType = value; }
int PlayerRecord::getAward() { return m_award; }
void PlayerRecord::setAward(int value) { m_award = value; }
int PlayerRecord::getNewbie() { return m_newbie; }
void PlayerRecord::setNewbie(int value) { m_newbie = value; }
int PlayerRecord::getStrength_seconds() { return m_strengthSeconds; }
void PlayerRecord::setStrength_seconds(int value) { m_strengthSeconds = value; }
int PlayerRecord::getCombat_seconds() { return m_combatSeconds; }
void PlayerRecord::setCombat_seconds(int value) { m_combatSeconds = value; }
int PlayerRecord::getAttackExp() { return m_attackExp; }
void PlayerRecord::setAttackExp(int value) { m_attackExp = value; }
int PlayerRecord::getDefenseExp() { return m_defenseExp; }
void PlayerRecord::setDefenseExp(int value) { m_defenseExp = value; }
int PlayerRecord::getForceExp() { return m_forceExp; }
void PlayerRecord::setForceExp(int value) { m_forceExp = value; }
int PlayerRecord::getHpExp() { return m_hpExp; }
void PlayerRecord::setHpExp(int value) { m_hpExp = value; }
std::string PlayerRecord::getToken() { return m_token; }
void PlayerRecord::setToken(std::string value) { m_token = std::move(value); }

// Not a plain read: each call changes the stored number. After setBeat(7) the next two calls
// return 8 and 9.
int PlayerRecord::getBeat()
{
    // Wraps instead of overflowing: the signature only needs a changing number.
    m_beat = static_cast<int>(static_cast<unsigned int>(m_beat) + 1U);
    return m_beat;
}

void PlayerRecord::setBeat(int value) { m_beat = value; }
std::string PlayerRecord::getWeibo() { return m_weibo; }
void PlayerRecord::setWeibo(std::string value) { m_weibo = std::move(value); }
std::string PlayerRecord::getInvite_code() { return m_inviteCode; }
void PlayerRecord::setInvite_code(std::string value) { m_inviteCode = std::move(value); }
std::string PlayerRecord::getBe_invited_code() { return m_beInvitedCode; }
void PlayerRecord::setBe_invited_code(std::string value) { m_beInvitedCode = std::move(value); }

// Takes over the hero only when it returns true. At kMaxLineup heroes it logs, returns false and
// leaves the hero with the caller. The hero's position and order are not touched here.
bool PlayerRecord::AddHero(Hero* hero)
{
    if (m_herolist.size() >= kMaxLineup)
    {
        engine2d::CCLog(kLineupFull, static_cast<unsigned int>(m_herolist.size()), hero ? hero->GetID() : 0);
        return false;
    }
    m_herolist.push_back(hero);
    return true;
}

// The pack has no size limit here, and the record owns the hero from now on.
void PlayerRecord::AddPackHero(Hero* hero)
{
    m_packHeroes.push_back(hero);
}

void PlayerRecord::RemoveAllHero()
{
    deleteAll(m_herolist);
    deleteAll(m_packHeroes);
}

unsigned int PlayerRecord::GetHeroNum() const
{
    return static_cast<unsigned int>(m_herolist.size());
}

// The index is the place in the list, not the hero's position, and can mean another hero after
// SortHeroByOrder. Null past the end.
Hero* PlayerRecord::GetHero(unsigned int index) const
{
    return index < m_herolist.size() ? m_herolist[index] : nullptr;
}

unsigned int PlayerRecord::GetPackHeroNum() const
{
    return static_cast<unsigned int>(m_packHeroes.size());
}

Hero* PlayerRecord::GetPackHero(unsigned int index) const
{
    return index < m_packHeroes.size() ? m_packHeroes[index] : nullptr;
}

void PlayerRecord::SortHeroByOrder()
{
    std::stable_sort(m_herolist.begin(), m_herolist.end(), Hero::SortByOrder);
}

void PlayerRecord::SortPackHeroByStar()
{
    std::stable_sort(m_packHeroes.begin(), m_packHeroes.end(), Hero::SortByStar);
}

// Searches the line-up alone, so a hero waiting in the pack isn't found by position; the same
// holds for getHeroByOrder.
Hero* PlayerRecord::getHeroByPosition(int position) const
{
    return findFirst(m_herolist, [position](const Hero* hero) { return hero->GetPosition() == position; });
}

Hero* PlayerRecord::getHeroByOrder(int order) const
{
    return findFirst(m_herolist, [order](const Hero* hero) { return hero->GetOrderable() == order; });
}

// The pack is searched before the line-up, as in getHeroByType.
Hero* PlayerRecord::getHeroByUniqueId(const std::string& uniqueId) const
{
    const auto matches = [&uniqueId](const Hero* hero) { return hero->GetUniqueId() == uniqueId; };
    Hero* hero = findFirst(m_packHeroes, matches);
    return hero ? hero : findFirst(m_herolist, matches);
}

// With two cards of the same hero id, one in the pack and one in the line-up, the pack card is
// returned.
Hero* PlayerRecord::getHeroByType(int heroId) const
{
    const auto matches = [heroId](const Hero* hero) { return hero->GetID() == heroId; };
    Hero* hero = findFirst(m_packHeroes, matches);
    return hero ? hero : findFirst(m_herolist, matches);
}

// Brings newHero into the line-up, either at a new last place when oldHero is null or in place of
// oldHero, who goes to the pack. Returns 1 when done and 0 when refused. All refusals come before
// the first change, so after a 0 both heroes and both lists are as they were.
int PlayerRecord::ChangeHero(Hero* newHero, Hero* oldHero)
{
    if (!newHero)
    {
        return 0;
    }
    // A list holding a hero twice would delete it twice at log-off.
    if (holds(m_herolist, newHero))
    {
        engine2d::CCLog(kHeldTwice, newHero->GetID(), "line-up");
        return 0;
    }
    // The old hero is appended to the pack at the end, so it must not be there already.
    if (oldHero && holds(m_packHeroes, oldHero))
    {
        engine2d::CCLog(kHeldTwice, oldHero->GetID(), "pack");
        return 0;
    }
    if (!oldHero)
    {
        // Joining the line-up comes before leaving the pack: when the line-up is full the hero
        // simply stays in the pack instead of dropping out of both lists.
        if (!AddHero(newHero))
        {
            return 0;
        }
        unlinkFirst(m_packHeroes, newHero);
        // The size already includes the new hero, so places count from 1: with three heroes
        // standing before, the new one gets place 4.
        const int place = static_cast<int>(m_herolist.size());
        newHero->SetPosition(place);
        newHero->SetOrderable(place);
        return 1;
    }
    // The own skill's id is needed below to recognise a handed skill that doubles it, so a hero
    // without one is refused while nothing has moved yet.
    Skill* own = newHero->GetSkill(0);
    if (!own)
    {
        engine2d::CCLog(kNoOwnSkill, newHero->GetID(), oldHero->GetID());
        return 0;
    }
    // The new hero needs its position before it receives anything, because the setters below
    // derive each item's code from it. At position 2 the weapon gets 4 x (2 - 1) + 1 = 5.
    newHero->SetPosition(oldHero->GetPosition());
    newHero->SetOrderable(oldHero->GetOrderable());
    oldHero->SetPosition(0);
    oldHero->SetOrderable(0);
    for (int slot : kHandedSkillSlots)
    {
        Skill* handed = oldHero->GetSkill(slot);
        // SetSkill refuses a skill whose id the hero holds already. Such a skill would end up in
        // no slot but keep the code of its old one, so it is marked unequipped instead and stays
        // in the player's list.
        if (handed && handed->GetID() == own->GetID())
        {
            handed->setPosition(0);
        }
        else
        {
            // An empty slot of the old hero is passed on as null, which empties the same slot of
            // the new hero.
            newHero->SetSkill(handed, slot, true);
        }
    }
    for (int slot : kHandedSkillSlots)
    {
        // Emptying a slot leaves the skill's position alone, so the codes given in the loop above
        // survive.
        oldHero->SetOneSkillNULL(slot);
    }
    // Each piece is given to the new hero before the old slot is emptied. Setting null changes no
    // position, so the item keeps its new code; in the opposite order GetWeapon would already
    // return null. At position 2 the four pieces get the codes 5 to 8.
    newHero->SetWeapon(oldHero->GetWeapon());
    oldHero->SetWeapon(nullptr);
    newHero->SetDefence(oldHero->GetArmor());
    oldHero->SetDefence(nullptr);
    newHero->SetHorse(oldHero->GetHorse());
    oldHero->SetHorse(nullptr);
    newHero->SetOrnament(oldHero->GetOrnament());
    oldHero->SetOrnament(nullptr);
    unlinkFirst(m_herolist, oldHero);
    m_herolist.push_back(newHero);
    // The new hero carries the old one's order number, so the sort moves it from the end of the
    // list to the place the old hero had.
    SortHeroByOrder();
    unlinkFirst(m_packHeroes, newHero);
    m_packHeroes.push_back(oldHero);
    return 1;
}

// Deletes a hero that is in the pack. One that stands in the line-up alone is refused with 0, as
// is a pointer the pack doesn't hold, which is therefore not read.
int PlayerRecord::RemoveHero(Hero* hero)
{
    if (!holds(m_packHeroes, hero))
    {
        return 0;
    }
    // A pack hero with a position may be listed in the line-up as well, and that entry must go
    // before the delete or it would point at a dead hero.
    if (hero->GetPosition() > 0)
    {
        unlinkFirst(m_herolist, hero);
    }
    unlinkFirst(m_packHeroes, hero);
    delete hero;
    return 1;
}

// The Add functions of skills and equipment take over the item, keep the list ordered by star,
// highest first, and return 1. The Remove functions delete the item, so a pointer to it is dead
// after a result of 1.
int PlayerRecord::AddSkill(Skill* skill) { return addSorted(m_skills, skill); }
void PlayerRecord::SortSkill() { sortByStar(m_skills); }
int PlayerRecord::RemoveSkill(Skill* skill) { return removeAndDelete(m_skills, skill); }
void PlayerRecord::RemoveAllSkill() { deleteAll(m_skills); }

Skill* PlayerRecord::GetSkillByIndex(int index) const
{
    return m_skills.empty() ? nullptr : m_skills[static_cast<size_t>(index)];
}

int PlayerRecord::GetSkillNum() const { return static_cast<int>(m_skills.size()); }

int PlayerRecord::AddWeapon(Weapon* weapon) { return addSorted(m_weapons, weapon); }
// Appends without ordering, which suits loading many items before one Sort call. If the sort is
// left out, the next Add call sorts the list when it meets a rise in stars.
void PlayerRecord::AppendWeapon(Weapon* weapon) { m_weapons.push_back(weapon); }
void PlayerRecord::SortWeapon() { sortByStar(m_weapons); }
int PlayerRecord::RemoveWeapon(Weapon* weapon) { return removeAndDelete(m_weapons, weapon); }
void PlayerRecord::RemoveAllWeapon() { deleteAll(m_weapons); }
Weapon* PlayerRecord::GetWeaponByIndex(int index) const { return m_weapons[static_cast<size_t>(index)]; }
int PlayerRecord::GetWeaponNum() const { return static_cast<int>(m_weapons.size()); }
Weapon* PlayerRecord::GetWeaponByUniqueId(const std::string& uniqueId) const { return byUniqueId(m_weapons, uniqueId); }

int PlayerRecord::AddDefence(Defence* armour) { return addSorted(m_armour, armour); }
void PlayerRecord::AppendDefence(Defence* armour) { m_armour.push_back(armour); }
void PlayerRecord::SortDefence() { sortByStar(m_armour); }
int PlayerRecord::RemoveDefence(Defence* armour) { return removeAndDelete(m_armour, armour); }
void PlayerRecord::RemoveAllDefence() { deleteAll(m_armour); }
Defence* PlayerRecord::GetDefenceByIndex(int index) const { return m_armour[static_cast<size_t>(index)]; }
int PlayerRecord::GetDefenceNum() const { return static_cast<int>(m_armour.size()); }
Defence* PlayerRecord::GetDefenceByUniqueId(const std::string& uniqueId) const { return byUniqueId(m_armour, uniqueId); }

int PlayerRecord::AddHorse(Horse* horse) { return addSorted(m_horses, horse); }
void PlayerRecord::AppendHorse(Horse* horse) { m_horses.push_back(horse); }
void PlayerRecord::SortHorse() { sortByStar(m_horses); }
int PlayerRecord::RemoveHorse(Horse* horse) { return removeAndDelete(m_horses, horse); }
void PlayerRecord::RemoveAllHorse() { deleteAll(m_horses); }
Horse* PlayerRecord::GetHorseByIndex(int index) const { return m_horses[static_cast<size_t>(index)]; }
int PlayerRecord::GetHorseNum() const { return static_cast<int>(m_horses.size()); }
Horse* PlayerRecord::GetHorseByUniqueId(const std::string& uniqueId) const { return byUniqueId(m_horses, uniqueId); }

int PlayerRecord::AddOrnament(Ornament* ornament) { return addSorted(m_ornaments, ornament); }
void PlayerRecord::AppendOrnament(Ornament* ornament) { m_ornaments.push_back(ornament); }
void PlayerRecord::SortOrnament() { sortByStar(m_ornaments); }
int PlayerRecord::RemoveOrnament(Ornament* ornament) { return removeAndDelete(m_ornaments, ornament); }
void PlayerRecord::RemoveAllOrnament() { deleteAll(m_ornaments); }
Ornament* PlayerRecord::GetOrnamentByIndex(int index) const { return m_ornaments[static_cast<size_t>(index)]; }
int PlayerRecord::GetOrnamentNum() const { return static_cast<int>(m_ornaments.size()); }
Ornament* PlayerRecord::GetOrnamentByUniqueId(const std::string& uniqueId) const { return byUniqueId(m_ornaments, uniqueId); }

// Keeps one entry per soul type. A soul with a count of at least 1 is taken over: it is either
// listed or merged into the held entry and deleted, so the caller must not use it afterwards
// unless it knows the type was new. A lower count is refused and the soul remains the caller's.
void PlayerRecord::addGhost(Ghost* ghost)
{
    if (ghost->getCount() < 1)
    {
        return;
    }
    Ghost* held = GetGhostByType(ghost->getType());
    if (held)
    {
        held->setCount(RecordMath::Saturate(static_cast<int64_t>(held->getCount()) + ghost->getCount()));
        delete ghost;
        return;
    }
    m_ghosts.push_back(ghost);
}

// This is the record's own list, so pointers read from it die when takeSouls or RemoveGhost
// deletes the soul.
std::vector<Ghost*>& PlayerRecord::getGhostList() { return m_ghosts; }

Ghost* PlayerRecord::GetGhost(unsigned int index) const
{
    return index < m_ghosts.size() ? m_ghosts[index] : nullptr;
}

Ghost* PlayerRecord::GetGhostByUniqueId(const std::string& uniqueId) const { return byUniqueId(m_ghosts, uniqueId); }

Ghost* PlayerRecord::GetGhostByType(int heroId) const
{
    return findFirst(m_ghosts, [heroId](const Ghost* ghost) { return ghost->getType() == heroId; });
}

int PlayerRecord::RemoveGhost(Ghost* ghost) { return removeAndDelete(m_ghosts, ghost); }
// The sort isn't stable, so souls that compare equal may change places.
void PlayerRecord::SortGhost() { std::sort(m_ghosts.begin(), m_ghosts.end(), Ghost::SortByStar); }

// Takes over the prop in both cases: merged into the held entry of its type and deleted, or listed
// and sorted by star. The revision rises either way, through addToHeldConsumable or
// SortConsumable.
void PlayerRecord::addConsumable(Consumable* prop)
{
    if (addToHeldConsumable(prop->getType(), prop->getCount()))
    {
        delete prop;
        return;
    }
    m_props.push_back(prop);
    SortConsumable();
}

// False, with nothing changed, when no prop of the type is held; the caller then has to add one.
// The order needs no refresh because a count doesn't affect the star.
bool PlayerRecord::addToHeldConsumable(int type, int count)
{
    Consumable* held = getConsumableByType(type);
    if (!held)
    {
        return false;
    }
    // The sum is formed in 64 bits so that it can't overflow before Saturate brings it back to an
    // int. The other counts and currencies follow the same pattern.
    held->setCount(RecordMath::Saturate(static_cast<int64_t>(held->getCount()) + count));
    ++m_propsRevision;
    return true;
}

void PlayerRecord::RemoveAllGhost() { deleteAll(m_ghosts); }

// The number is a signed change, not a new count: with 3 held, -3 leaves 0 and the entry is
// deleted. A type that isn't held is ignored, also for a positive change.
void PlayerRecord::setConsumableNum(int type, int change)
{
    Consumable* held = getConsumableByType(type);
    if (!held)
    {
        return;
    }
    held->setCount(RecordMath::Saturate(static_cast<int64_t>(held->getCount()) + change));
    ++m_propsRevision;
    if (held->getCount() < 1)
    {
        // This raises the revision a second time, so the revision tells that something changed,
        // not how many changes there were.
        removeConsumable(held);
    }
}

std::vector<Consumable*>& PlayerRecord::getConsumableList() { return m_props; }

Consumable* PlayerRecord::getConsumableByType(int type) const
{
    return findFirst(m_props, [type](const Consumable* prop) { return prop->getType() == type; });
}

int PlayerRecord::removeConsumable(Consumable* prop)
{
    // Raised before the search, so it also moves when the prop isn't in the list and 0 is
    // returned.
    ++m_propsRevision;
    return removeAndDelete(m_props, prop);
}

void PlayerRecord::RemoveAllConsumable()
{
    ++m_propsRevision;
    deleteAll(m_props);
}

// Props of one star keep the order they came in, so a list rebuilt after a use or a reply shows
// them where they were.
void PlayerRecord::SortConsumable()
{
    ++m_propsRevision;
    std::stable_sort(m_props.begin(), m_props.end(), Consumable::SortByStar);
}

// Shared by the three reply types, which need the same field names but no common base. Some names
// differ between the two sides: silver fills m_coin, strength m_fightPower, combat m_power and
// blood_exp m_hpExp. Fields without a counterpart in the reply, such as m_beat, keep their value.
template <class Snapshot>
void PlayerRecord::copySnapshot(const Snapshot& snapshot)
{
    m_id = snapshot.id();
    m_name = snapshot.name();
    m_newbie = snapshot.newbie_step() == kSkippedNewbieStep ? kNewbieStepAfterSkip : snapshot.newbie_step();
    m_level = snapshot.level();
    m_experience = snapshot.exp();
    m_coin = snapshot.silver();
    m_gold = snapshot.gold();
    m_fightPower = snapshot.strength();
    m_power = snapshot.combat();
    m_vipLevel = snapshot.vip();
    m_renown = snapshot.renown();
    m_taskType = snapshot.task_type() == kNoTaskType ? kFirstTaskType : snapshot.task_type();
    m_award = snapshot.remain_award();
    m_strengthSeconds = snapshot.strength_seconds();
    m_combatSeconds = snapshot.combat_seconds();
    m_attackExp = snapshot.attack_exp();
    m_defenseExp = snapshot.defense_exp();
    m_forceExp = snapshot.force_exp();
    m_hpExp = snapshot.blood_exp();
    m_token = snapshot.token();
    m_inviteCode = snapshot.invite_code();
    m_beInvitedCode = snapshot.be_invited_code();
    m_weibo = snapshot.wid();
}

void PlayerRecord::setSessionData(const game::m_sessions_create& snapshot) { copySnapshot(snapshot); }
void PlayerRecord::setSessionData(const game::m_trails_create& snapshot) { copySnapshot(snapshot); }
void PlayerRecord::setSessionData(const game::m_users_sync& snapshot) { copySnapshot(snapshot); }

// Keeps a private copy of the reply. The previous copy is deleted, so pointers obtained from
// getRenowns or getRenownByType before this call are dead.
void PlayerRecord::setRenowns(const game::m_renowns_index& renowns)
{
    delete m_renowns;
    m_renowns = new game::m_renowns_index(renowns);
}

const game::m_renowns_index* PlayerRecord::getRenowns() const
{
    return m_renowns;
}

// Null both before the first setRenowns and when no entry has the type.
const game::Renown* PlayerRecord::getRenownByType(int renownType) const
{
    if (!m_renowns)
    {
        return nullptr;
    }
    for (const game::Renown& renown : m_renowns->renowns())
    {
        if (renown.renown_type() == renownType)
        {
            return &renown;
        }
    }
    return nullptr;
}

game::m_renowns_index* PlayerRecord::getRenowns()
{
    return m_renowns;
}

game::Renown* PlayerRecord::getRenownByType(int renownType)
{
    // Reuses the const search. The cast removes only the const added on this line, as the caller
    // reached the record through a non-const pointer.
    return const_cast<game::Renown*>(static_cast<const PlayerRecord*>(this)->getRenownByType(renownType));
}

// m_experience is a running total over all levels and isn't reset at a level-up, so the part
// belonging to the current level is found by subtracting what the levels below it took. If those
// took 300 and this level needs 200, a total of 499 gives 199 and no change, while 500 gives 200
// and the next level. One call raises the level by one at most.
void PlayerRecord::addPlayerExp(int amount)
{
    const int level = m_level;
    const int64_t total = static_cast<int64_t>(m_experience) + amount;
    const int64_t intoLevel = total - Helper::getAllLeveExpForPlayer(level - 1);
    DataContainer* container = DataContainer::getInstance();
    if (intoLevel < Helper::getTotalExpForPlayer(level))
    {
        // Written on both outcomes, so the flag describes the latest call and not an earlier
        // level-up.
        container->setPlayerUpLv(false);
    }
    else
    {
        m_level = level + 1;
        container->setPlayerUpLv(true);
        container->addTest(GameEvent::kPlayerLevelUp);
        if (m_level == kGuideLevel)
        {
            container->addTest(GameEvent::kGuideAtLevelFive);
        }
    }
    m_experience = RecordMath::Saturate(total);
}

void PlayerRecord::addHeroExp(int amount)
{
    // The cap follows the player level at the time of the call, so after addPlayerExp has raised
    // the level it is already the higher one. At player level 4 heroes of level 12 and above are
    // passed over. Heroes in the pack gain nothing.
    const int64_t cap = static_cast<int64_t>(kHeroLevelCapFactor) * m_level;
    for (Hero* hero : m_herolist)
    {
        if (hero->GetLevel() >= cap)
        {
            continue;
        }
        gainHeroExp(hero, amount);
    }
}

// Adds the experience, derives the level from the new total and the hero's star, and returns the
// resulting level. Several levels can be gained at once, and the level isn't lowered when the
// derived one is smaller.
int PlayerRecord::gainHeroExp(Hero* hero, int amount)
{
    hero->SetExp(RecordMath::Saturate(static_cast<int64_t>(hero->GetExp()) + amount));
    const int level = Helper::getHeroLevelByExp(hero->GetExp(), hero->GetStar());
    if (level > hero->GetLevel())
    {
        // Potential is granted for each level passed: from level 5 to 7 that is 2 x 15 = 30
        // points. It must be worked out before SetLevel overwrites the old level.
        const int64_t gained = static_cast<int64_t>(level) - hero->GetLevel();
        hero->SetPotential(RecordMath::Saturate(hero->GetPotential() + kPotentialPerLevel * gained));
        hero->SetLevel(level);
    }
    return hero->GetLevel();
}

// Compares hero ids, not unique ids, so any card of that hero in the line-up counts, and cards in
// the pack don't.
bool PlayerRecord::IsInLineup(int heroId) const
{
    return findFirst(m_herolist, [heroId](const Hero* hero) { return hero->GetID() == heroId; }) != nullptr;
}

int PlayerRecord::GetAltarExp(Altar altar) const
{
    switch (altar)
    {
    case kAttackAltar: return m_attackExp;
    case kDefenceAltar: return m_defenseExp;
    case kLifeAltar: return m_hpExp;
    case kForceAltar: return m_forceExp;
    }
    // Reached only with a value outside the enumeration.
    return 0;
}

// Kind 5 shares its branch with default, so the range check has to come first, as addToRecord does
// it: it lets only 1000 to 5999 through, which are the kinds 1 to 5.
void PlayerRecord::addItemByGift(const game::Gift& gift)
{
    switch (itemKind(gift.gift_type()))
    {
    case kSkillFirst / 1000:
    {
        Skill* skill = newItem<Skill>(gift);
        // The gift brings a level but its experience has to be derived, from that level and the
        // star. newItem has set the id and level both values depend on.
        skill->setExp(static_cast<float>(Helper::getExpForSkill(skill->getLevel(), skill->GetStar())));
        m_skills.push_back(skill);
        // The sort is stable, so a new item comes to stand behind those of the same star. The
        // other kinds do the same.
        SortSkill();
        break;
    }
    case kWeaponFirst / 1000:
        m_weapons.push_back(newItem<Weapon>(gift));
        SortWeapon();
        break;
    case kArmourFirst / 1000:
        m_armour.push_back(newItem<Defence>(gift));
        SortDefence();
        break;
    case kHorseFirst / 1000:
        m_horses.push_back(newItem<Horse>(gift));
        SortHorse();
        break;
    case kOrnamentFirst / 1000:
    default:
        m_ornaments.push_back(newItem<Ornament>(gift));
        SortOrnament();
        break;
    }
}

// Routes a gift by type: 1-999 souls, 1000-5999 skills and equipment, 6000-6999 props, then the
// currency codes. Souls and props are merged by type, while each skill or piece of equipment
// becomes an entry of its own.
void PlayerRecord::addToRecord(const game::Gift& gift)
{
    const int type = gift.gift_type();
    if (inRange(type, kSoulFirst, kSoulLast))
    {
        Ghost* held = GetGhostByType(type);
        if (held)
        {
            held->setCount(RecordMath::Saturate(static_cast<int64_t>(held->getCount()) + gift.num()));
            return;
        }
        Ghost* ghost = new Ghost();
        ghost->setUniqueId(gift.id());
        ghost->setType(type);
        ghost->setCount(gift.num());
        addGhost(ghost);
        // Reading the ghost after addGhost is valid here: no soul of this type was held, so it
        // can't have been merged and deleted. It is either listed or was refused.
        if (ghost->getCount() < 1)
        {
            // addGhost leaves a soul of no count to its maker.
            delete ghost;
        }
        return;
    }
    if (inRange(type, kSkillFirst, kPropFirst - 1))
    {
        addItemByGift(gift);
        return;
    }
    if (inRange(type, kPropFirst, kPropLast))
    {
        Consumable* prop = new Consumable(type);
        prop->setCount(gift.num());
        // The star has to be set before addConsumable, which sorts by star and may delete the
        // prop.
        prop->setStar(getStarByType(type));
        addConsumable(prop);
        return;
    }
    int* currency = nullptr;
    switch (type)
    {
    case kSilver: currency = &m_coin; break;
    case kGold: currency = &m_gold; break;
    case kStamina: currency = &m_fightPower; break;
    case kCombatPoints: currency = &m_power; break;
    case kExperience: currency = &m_experience; break;
    // An unknown type ends here, with no change and no message.
    default: return;
    }
    *currency = RecordMath::Saturate(static_cast<int64_t>(*currency) + gift.num());
    MessageCenter::getInstance()->pushMessage(GameEvent::kPlayerNumbersChanged, nullptr);
}

// Takes at most what is held: with 5 souls, taking 5 or more deletes the entry, so no soul stays
// listed with a count below 1. A type that isn't held is ignored.
void PlayerRecord::takeSouls(int heroId, int num)
{
    Ghost* held = GetGhostByType(heroId);
    if (!held)
    {
        return;
    }
    held->setCount(RecordMath::Saturate(static_cast<int64_t>(held->getCount()) - num));
    if (held->getCount() < 1)
    {
        RemoveGhost(held);
    }
}

// The counterpart of addToRecord. Souls and props are taken by type and number, skills and
// equipment by the gift's unique id, whatever their level or position. An id that isn't found
// changes nothing.
void PlayerRecord::removeFromRecord(const game::Gift& gift)
{
    const int type = gift.gift_type();
    if (inRange(type, kSoulFirst, kSoulLast))
    {
        takeSouls(type, gift.num());
        return;
    }
    if (inRange(type, kPropFirst, kPropLast))
    {
        // Negated in 64 bits because the lowest int has no positive counterpart in an int.
        setConsumableNum(type, RecordMath::Saturate(-static_cast<int64_t>(gift.num())));
        return;
    }
    if (inRange(type, kSkillFirst, kPropFirst - 1))
    {
        switch (itemKind(type))
        {
        case kSkillFirst / 1000: removeByUniqueId(m_skills, gift.id()); break;
        case kWeaponFirst / 1000: removeByUniqueId(m_weapons, gift.id()); break;
        case kArmourFirst / 1000: removeByUniqueId(m_armour, gift.id()); break;
        case kHorseFirst / 1000: removeByUniqueId(m_horses, gift.id()); break;
        case kOrnamentFirst / 1000:
        default: removeByUniqueId(m_ornaments, gift.id()); break;
        }
        return;
    }
    if (type == kGold)
    {
        m_gold = RecordMath::Saturate(static_cast<int64_t>(m_gold) - gift.num());
    }
    else if (type == kSilver)
    {
        m_coin = RecordMath::Saturate(static_cast<int64_t>(m_coin) - gift.num());
    }
}

// Equipped items don't count, as holdsFree asks for position 0, and the level has to match
// exactly. Needs a type of 1000-5999, since default looks among the ornaments.
bool PlayerRecord::hasEquipment(int type, int count, int level) const
{
    switch (itemKind(type))
    {
    case kSkillFirst / 1000: return holdsFree(m_skills, type, level, count);
    case kWeaponFirst / 1000: return holdsFree(m_weapons, type, level, count);
    case kArmourFirst / 1000: return holdsFree(m_armour, type, level, count);
    case kHorseFirst / 1000: return holdsFree(m_horses, type, level, count);
    case kOrnamentFirst / 1000:
    default: return holdsFree(m_ornaments, type, level, count);
    }
}

// Whether the player could hand over this many of the type. The level matters for skills and
// equipment alone. A count of 0 gives false, and so does a currency other than gold and silver.
bool PlayerRecord::hasItem(int type, int count, int level)
{
    if (count == 0)
    {
        return false;
    }
    if (inRange(type, kSoulFirst, kSoulLast))
    {
        const Ghost* held = GetGhostByType(type);
        return held && held->getCount() >= count;
    }
    if (inRange(type, kSkillFirst, kPropFirst - 1))
    {
        return hasEquipment(type, count, level);
    }
    if (inRange(type, kPropFirst, kPropLast))
    {
        const Consumable* held = getConsumableByType(type);
        return held && held->getCount() >= count;
    }
    if (type == kGold)
    {
        return m_gold >= count;
    }
    return type == kSilver && m_coin >= count;
}

int PlayerRecord::getStarByType(int type)
{
    // A row missing from a hot-updated table is logged by the lookup and grades 0.
    const CDataManager* tables = CDataManager::Instance();
    // Props are tested first because their star is the grade in their own table; ids 1-5999 share
    // one lookup, and currencies have fixed stars.
    if (inRange(type, kPropFirst, kPropLast))
    {
        const cConsumablesItem* prop = tables ? tables->GetConsumables(type) : nullptr;
        return prop ? prop->grade : 0;
    }
    if (inRange(type, kSoulFirst, kPropFirst - 1))
    {
        return tables ? tables->GetStartById(type) : 0;
    }
    switch (type)
    {
    case kSilver: return kSilverStar;
    case kGold: return kGoldStar;
    default: return kOtherStar;
    }
}
