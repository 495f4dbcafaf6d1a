/*
 * Models one hero: base values from the design row, eight item slots, and the final values and
 * texts worked out from them. SetID loads the row and the bonds, the setters fill in level,
 * position and items, and then ConvertToString runs CalcDestValue and writes the texts, so it must
 * be called again after a change. Slots are filled and emptied through Occupy, which keeps each
 * item's holder list in step with the slot. The hero owns the skill in slot 0 and deletes it; the
 * other items are merely pointed at and belong elsewhere.
 */
#include "Game/Record/Hero.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>

#include "Common/Helper.h"
#include "Common/StringManager.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/Defence.h"
#include "Game/Record/HeroLineup.h"
#include "Game/Record/Horse.h"
#include "Game/Record/Ornament.h"
#include "Game/Record/RecordMath.h"
#include "Game/Record/Skill.h"
#include "Game/Record/Weapon.h"
#include "ccMacros.h"
#include "xml/XmlResource.h"

namespace {

const char* const kNoHeroRow = "Hero: hero %d has no design row, its %s stay 0";
const char* const kTooManyFates = "Hero: hero %d has %zu bonds, only the first %d count";
const char* const kSkillNotOwned = "Hero: a skill made for slot %d would belong to nobody; only slot 0 takes a skill id";
const char* const kNoOwnSkill = "Hero: hero %d has no own skill to take the skill %s %d";

// Added just before a cut, so a total of 12.5 becomes 13 and one of 12.4 stays 12.
const float kRound = 0.5f;
const float kPercent = 0.01f;
// The experience a level needs grows with the star: (star - 1) quarters of the table's.
const float kExpStarFactor = 0.25f;
// Lifts a float result that lands a hair under a whole number: 99.99995 would otherwise be cut to
// 99 instead of 100.
const float kExpEpsilon = 0.0001f;
const int kFullPercent = 100;

// Equipment slot numbers within a hero's block of four position codes.
const int kWeaponSlot = 1;
const int kArmourSlot = 2;
const int kHorseSlot = 3;
const int kOrnamentSlot = 4;
const int kSlotsPerHero = 4;

// GetEquipment and GetEquPostion number the slots 0-3 skills, then weapon, armour, horse,
// ornament.
const int kWeaponIndex = 4;
const int kArmourIndex = 5;
const int kHorseIndex = 6;
const int kOrnamentIndex = 7;

// Skill types that add a percentage of a value at the level.
const int kAttackSkill = 7002;
const int kDefenceSkill = 7003;
const int kLifeSkill = 7004;
const int kPowerSkill = 7005;

// What a bond asks for, matched against conditionKind in FateActive; the numbers must agree with
// those in the bond table.
enum FateKind
{
    kHeroFate = 0,
    kEquipmentFate = 1,
    kSkillFate = 2,
};

// Which value a bond raises, matched against bonusStat in AddFates; these numbers too must agree
// with the bond table.
enum FateStat
{
    kLifeStat = 0,
    kPowerStat = 1,
    kAttackStat = 2,
    kDefenceStat = 3,
};

// What each altar level adds to the shown values.
const int kAttackPerAltarLevel = 3;
const int kDefencePerAltarLevel = 2;
const int kLifePerAltarLevel = 6;
const int kPowerPerAltarLevel = 8;

std::string formatInt(long long value)
{
    // The longest long long takes 20 characters with its sign, so 24 bytes leave room for the
    // terminator.
    char text[24];
    std::snprintf(text, sizeof(text), "%lld", value);
    return text;
}

const cHeroItem* heroRow(int id)
{
    const CDataManager* data = CDataManager::Instance();
    return data ? data->GetHero(id) : nullptr;
}

const cSkillItem* skillRow(int id)
{
    const CDataManager* data = CDataManager::Instance();
    return data ? data->GetSkill(id) : nullptr;
}

// What an equipped item adds: its row's base plus growth for each level above the first.
template <class Item>
float itemValue(const Item* item, const cEquipItem* (CDataManager::*lookup)(int) const)
{
    const CDataManager* data = CDataManager::Instance();
    // The caller passes the table getter as a member pointer, so one body serves the four
    // equipment kinds. An empty slot, an absent data manager or a missing row adds 0.
    const cEquipItem* row = item && data ? (data->*lookup)(item->GetID()) : nullptr;
    // The base keeps its fraction and the item's extra value is left out, so this can differ from
    // the item's own GetDstValue.
    return row ? row->baseValue + row->growth * RecordMath::LevelsAboveFirst(item->getLevel()) : 0.0f;
}

int altarLevel(HeroLineup::Altar altar)
{
    const HeroLineup* lineup = HeroLineup::Current();
    return lineup ? Helper::getAltarLevel(lineup->GetAltarExp(altar)) : 0;
}

int totalExpForHero(long long level)
{
    // WriteExpText asks for the level after the current one, which may lie past the int range;
    // such a level yields 0 instead of being narrowed to a wrong int.
    return level >= INT_MIN && level <= INT_MAX ? Helper::getTotalExpForHero(static_cast<int>(level)) : 0;
}

} // namespace

template <class Item>
void Hero::Occupy(Item*& slot, Item* item)
{
    // The slot and the holder list have to change together: an item whose list lacks this hero
    // would leave the slot pointing at freed memory when it is deleted. Position codes are the
    // caller's concern. Putting the same item in again removes one entry and adds one, so the list
    // does not grow.
    if (slot)
    {
        std::vector<Hero*>& holders = slot->m_holders;
        const auto held = std::find(holders.begin(), holders.end(), this);
        if (held != holders.end())
        {
            holders.erase(held);
        }
    }
    slot = item;
    if (item)
    {
        item->m_holders.push_back(this);
    }
}

template <class Item>
void Hero::Equip(Item*& slot, Item* item, int slotNumber)
{
    if (!item)
    {
        Occupy(slot, static_cast<Item*>(nullptr));
        return;
    }
    if (slot)
    {
        // Must come before the new code is written: when the same item is equipped again, it is
        // cleared here and then gets its code back below.
        slot->setPosition(0);
    }
    Occupy(slot, item);
    item->setPosition(SlotCode(slotNumber));
}

Hero::Hero()
    : m_skills{}
    , m_id(0)
    , m_level(1)
    , m_star(0)
    , m_baseLife(0)
    , m_baseDefence(0)
    , m_baseAttack(0)
    , m_basePower(0)
    , m_destLife(0)
    , m_destDefence(0)
    , m_destAttack(0)
    , m_destPower(0)
    , m_exp(0)
    , m_position(0)
    , m_order(0)
    , m_skillLevel(0)
    , m_skillExp(0)
    , m_stage(0)
    , m_potential(0)
    , m_country(-1)
    , m_attackAdd(0)
    , m_defenceAdd(0)
    , m_lifeAdd(0)
    , m_powerAdd(0)
    , m_weapon(nullptr)
    , m_armour(nullptr)
    , m_ornament(nullptr)
    , m_horse(nullptr)
    , m_fateEnabled{}
    , m_expPercent(0)
{
}

Hero::~Hero()
{
    // Remembered before the loop empties the slots, since slot 0 is the one whose skill the hero
    // has to delete.
    Skill* own = m_skills[0];
    for (Skill*& slot : m_skills)
    {
        Occupy(slot, static_cast<Skill*>(nullptr));
    }
    Occupy(m_weapon, static_cast<Weapon*>(nullptr));
    Occupy(m_armour, static_cast<Defence*>(nullptr));
    Occupy(m_ornament, static_cast<Ornament*>(nullptr));
    Occupy(m_horse, static_cast<Horse*>(nullptr));
    // Deleted last, when no slot of this hero refers to it any more, so the skill's destructor has
    // no reason to call back into a half-destroyed hero.
    delete own;
}

int Hero::getAttAdd() const
{
    return m_attackAdd;
}

void Hero::setAttAdd(int points)
{
    m_attackAdd = points;
}

int Hero::getDefAdd() const
{
    return m_defenceAdd;
}

void Hero::setDefAdd(int points)
{
    m_defenceAdd = points;
}

int Hero::getHpAdd() const
{
    return m_lifeAdd;
}

void Hero::setHpAdd(int points)
{
    m_lifeAdd = points;
}

int Hero::getQiAdd() const
{
    return m_powerAdd;
}

void Hero::setQiAdd(int points)
{
    m_powerAdd = points;
}

// Reloads all that depends on the design id: images, star, base values, name and bonds. Level,
// position and items stay. Without a row the star and the values become 0, while the country keeps
// its earlier value, -1 in a new hero.
void Hero::SetID(int id)
{
    m_id = id;
    CDataManager* data = CDataManager::Instance();
    m_headImage = data ? data->GetImageSById(id) : "";
    const st_resource* resource = XmlResource::getInstance()->getResByType(id);
    m_bigImage = resource ? resource->img_l : std::string();

    const cHeroItem* row = heroRow(id);
    if (!row)
    {
        engine2d::CCLog(kNoHeroRow, id, "star and values");
    }
    m_star = row ? row->star : 0;
    if (row)
    {
        m_country = row->country;
    }
    // The final values start out equal to the base ones; level growth, items, skills and bonds
    // come in with CalcDestValue.
    m_baseLife = m_destLife = row ? row->life : 0;
    m_basePower = m_destPower = row ? row->power : 0;
    m_baseAttack = m_destAttack = row ? row->attack : 0;
    m_baseDefence = m_destDefence = row ? row->defence : 0;

    char key[24];
    // Hero names sit at the odd keys: id 1 reads J1, id 2 reads J3. The doubling is done in long
    // long so that a large id cannot overflow.
    std::snprintf(key, sizeof(key), "J%lld", 2LL * id - 1);
    m_name = StringManager::GetSingletonPtr()->GetString(key);

    m_fates.clear();
    // The flags are matched to m_fates by index, so flags from the previous id would mark the
    // wrong bonds.
    for (bool& enabled : m_fateEnabled)
    {
        enabled = false;
    }
    if (data)
    {
        data->GetFateByHero(id, m_fates);
    }
    if (m_fates.size() > static_cast<size_t>(kMaxFates))
    {
        engine2d::CCLog(kTooManyFates, id, m_fates.size(), kMaxFates);
        // Later loops use an index into m_fates for m_fateEnabled as well, so the list must not
        // grow past kMaxFates.
        m_fates.resize(kMaxFates);
    }
}

int Hero::GetID() const
{
    return m_id;
}

int Hero::GetStar() const
{
    return m_star;
}

int Hero::GetCountry() const
{
    return m_country;
}

void Hero::SetCountry(int country)
{
    m_country = country;
}

int Hero::GetLevel() const
{
    return m_level;
}

void Hero::SetLevel(int level)
{
    m_level = level;
}

int Hero::GetExp() const
{
    return m_exp;
}

void Hero::SetExp(int exp)
{
    m_exp = exp;
}

int Hero::GetPosition() const
{
    return m_position;
}

void Hero::SetPosition(int position)
{
    m_position = position;
}

int Hero::GetOrderable() const
{
    return m_order;
}

void Hero::SetOrderable(int order)
{
    m_order = order;
}

int Hero::GetStage() const
{
    return m_stage;
}

void Hero::SetStage(int stage)
{
    m_stage = stage;
}

int Hero::GetPotential() const
{
    return m_potential;
}

void Hero::SetPotential(int potential)
{
    m_potential = potential;
}

int Hero::GetBaseLife() const
{
    return m_baseLife;
}

void Hero::SetBaseLife(int value)
{
    m_baseLife = value;
}

int Hero::GetBaseDefence() const
{
    return m_baseDefence;
}

void Hero::SetBaseDefence(int value)
{
    m_baseDefence = value;
}

int Hero::GetBaseAttack() const
{
    return m_baseAttack;
}

void Hero::SetBaseAttack(int value)
{
    m_baseAttack = value;
}

int Hero::GetBasePower() const
{
    return m_basePower;
}

void Hero::SetBasePower(int value)
{
    m_basePower = value;
}

int Hero::GetDestLife() const
{
    return m_destLife;
}

void Hero::SetDestLife(int value)
{
    m_destLife = value;
}

int Hero::GetDestDefence() const
{
    return m_destDefence;
}

void Hero::SetDestDefence(int value)
{
    m_destDefence = value;
}

int Hero::GetDestAttack() const
{
    return m_destAttack;
}

void Hero::SetDestAttack(int value)
{
    m_destAttack = value;
}

int Hero::GetDestPower() const
{
    return m_destPower;
}

void Hero::SetDestPower(int value)
{
    m_destPower = value;
}

const std::string& Hero::GetHeroName() const
{
    return m_name;
}

const char* Hero::GetHeadImageName() const
{
    return m_headImage.c_str();
}

const char* Hero::GetImageName() const
{
    return m_bigImage.c_str();
}

void Hero::setUniqueId(const std::string& uniqueId)
{
    m_uniqueId = uniqueId;
}

std::string Hero::GetUniqueId() const
{
    return m_uniqueId;
}

Skill* Hero::GetSkill(int index) const
{
    CheckSkillIndex(index);
    return m_skills[index];
}

int Hero::SetSkill(int index, int skillId)
{
    CheckSkillIndex(index);
    // A hero may not hold the same skill id twice. The check covers all the slots, so asking for
    // the id already in slot 0 also returns 0 and keeps the existing skill with its level.
    if (HoldsSkillId(skillId))
    {
        return 0;
    }
    if (index != 0)
    {
        engine2d::CCLog(kSkillNotOwned, index);
        return 0;
    }
    Skill* previous = m_skills[0];
    Occupy(m_skills[0], new Skill(skillId));
    // The old skill has to outlive Occupy, which still removes this hero from its holder list.
    delete previous;
    return 1;
}

// Puts a skill owned elsewhere into slots 1 to 3, or empties the slot when skill is null. Returns
// 0 and changes nothing for an id the hero already holds, or for slot 0, whose skill the hero
// deletes itself.
int Hero::SetSkill(Skill* skill, int index, bool)
{
    CheckSkillIndex(index);
    if (skill && HoldsSkillId(skill->GetID()))
    {
        return 0;
    }
    if (index == 0)
    {
        return 0;
    }
    // A skill that replaces another takes over its position code, and the one taken out goes back
    // to 0. An empty slot gets a computed code, with index 1 counting as slot number 2.
    int code = SlotCode(index + 1);
    if (m_skills[index])
    {
        code = m_skills[index]->getPosition();
        m_skills[index]->setPosition(0);
    }
    if (skill)
    {
        skill->setPosition(code);
    }
    Occupy(m_skills[index], skill);
    return 1;
}

int Hero::SetOneSkillNULL(int index)
{
    // Slot 0 is refused because the pointer there is the hero's sole hold on the skill it must
    // delete.
    if (index < 1 || index >= kSkillSlots)
    {
        return 0;
    }
    Occupy(m_skills[index], static_cast<Skill*>(nullptr));
    return 1;
}

void Hero::SetSkillLevel(int level)
{
    // The hero keeps the level even when slot 0 is empty. With a skill there, setLevel also
    // recomputes that skill's values.
    m_skillLevel = level;
    if (!m_skills[0])
    {
        engine2d::CCLog(kNoOwnSkill, m_id, "level", level);
        return;
    }
    m_skills[0]->setLevel(level);
}

void Hero::SetSkillExp(int exp)
{
    m_skillExp = exp;
    if (!m_skills[0])
    {
        engine2d::CCLog(kNoOwnSkill, m_id, "experience", exp);
        return;
    }
    m_skills[0]->setExp(static_cast<float>(exp));
}

int Hero::SetWeapon(Weapon* weapon)
{
    Equip(m_weapon, weapon, kWeaponSlot);
    return 1;
}

int Hero::SetDefence(Defence* armour)
{
    Equip(m_armour, armour, kArmourSlot);
    return 1;
}

int Hero::SetHorse(Horse* horse)
{
    Equip(m_horse, horse, kHorseSlot);
    return 1;
}

int Hero::SetOrnament(Ornament* ornament)
{
    Equip(m_ornament, ornament, kOrnamentSlot);
    return 1;
}

Weapon* Hero::GetWeapon() const
{
    return m_weapon;
}

Defence* Hero::GetArmor() const
{
    return m_armour;
}

Horse* Hero::GetHorse() const
{
    return m_horse;
}

Ornament* Hero::GetOrnament() const
{
    return m_ornament;
}

Equipment* Hero::GetEquipment(int index) const
{
    if (index >= 0 && index < kSkillSlots)
    {
        return m_skills[index];
    }
    switch (index)
    {
    case kWeaponIndex: return m_weapon;
    case kArmourIndex: return m_armour;
    case kHorseIndex: return m_horse;
    case kOrnamentIndex: return m_ornament;
    default: CCAssert(false, "false"); return nullptr;
    }
}

int Hero::GetEquPostion(unsigned int index) const
{
    // Position 0 has no block of codes; the formula in SlotCode would give negative numbers such
    // as -3.
    if (m_position == 0)
    {
        return 0;
    }
    if (index < static_cast<unsigned int>(kSkillSlots))
    {
        return SlotCode(static_cast<int>(index) + 1);
    }
    if (index <= static_cast<unsigned int>(kOrnamentIndex))
    {
        // Equipment indexes 4 to 7 map to slot numbers 1 to 4, the same as the skills. For a hero
        // at position 2, the second skill (index 1) and the armour (index 5) both give 6, so a
        // code does not tell a skill from a piece of equipment.
        return SlotCode(static_cast<int>(index) - kSkillSlots + 1);
    }
    return SlotCode(0);
}

int Hero::GetsurplusPotential() const
{
    // Potential points not yet spent on the four values. The result is negative when more is spent
    // than m_potential holds, and long long keeps the chain of subtractions from overflowing.
    return RecordMath::Saturate(static_cast<long long>(m_potential) - m_attackAdd - m_defenceAdd - m_lifeAdd - m_powerAdd);
}

bool Hero::GetFateEnabled(int index) const
{
    return index >= 0 && index < kMaxFates && m_fateEnabled[index];
}

// Marks a bond by its table id, not its index. The mark lasts until SetID clears it or
// CalcDestValue works the flags out again; an id outside the hero's bonds changes nothing.
void Hero::SetFateEnabled(int fateId)
{
    for (size_t i = 0; i < m_fates.size(); ++i)
    {
        if (m_fates[i].id == fateId)
        {
            m_fateEnabled[i] = true;
        }
    }
}

void Hero::CalcDestValue()
{
    Values atLevel;
    if (!ValuesAtLevel(atLevel))
    {
        engine2d::CCLog(kNoHeroRow, m_id, "final values");
        m_destLife = m_destPower = m_destAttack = m_destDefence = 0;
        return;
    }
    // Skills and bonds take their percentages from atLevel, not from the running totals, so they
    // do not multiply equipment or each other. With attack 100 at the level, a weapon worth 50, a
    // 20 percent skill and a 10 percent bond, the total is 100 + 50 + 20 + 10 = 180.
    Values totals = atLevel;
    AddEquipment(totals);
    AddSkills(atLevel, totals);
    AddFates(atLevel, totals);
    // Rounded once, after all the parts are summed, so fractions from several sources can still
    // add up to a whole point.
    m_destLife = RecordMath::Cut(totals.life + kRound);
    m_destPower = RecordMath::Cut(totals.power + kRound);
    m_destAttack = RecordMath::Cut(totals.attack + kRound);
    m_destDefence = RecordMath::Cut(totals.defence + kRound);
}

void Hero::ConvertToString()
{
    // Comes first because WriteValueTexts prints the final values that this call stores.
    CalcDestValue();
    m_levelText = formatInt(m_level);
    WriteValueTexts();
    WriteExpText();
}

int Hero::GetHeroExpPercent() const
{
    return m_expPercent;
}

const std::string& Hero::GetLevelText() const
{
    return m_levelText;
}

const std::string& Hero::GetExpText() const
{
    return m_expText;
}

const std::string& Hero::GetLifeText() const
{
    return m_lifeText;
}

const std::string& Hero::GetPowerText() const
{
    return m_powerText;
}

const std::string& Hero::GetAttackText() const
{
    return m_attackText;
}

const std::string& Hero::GetDefenceText() const
{
    return m_defenceText;
}

int Hero::GetBaseAndlevelLife() const
{
    Values values;
    // The result can be ignored, as ValuesAtLevel fills in zeros when the row is missing. The
    // getter then cuts the value, whereas CalcDestValue rounds.
    ValuesAtLevel(values);
    return RecordMath::Cut(values.life);
}

int Hero::GetBaseAndlevelDefence() const
{
    Values values;
    ValuesAtLevel(values);
    return RecordMath::Cut(values.defence);
}

int Hero::GetBaseAndlevelAttack() const
{
    Values values;
    ValuesAtLevel(values);
    return RecordMath::Cut(values.attack);
}

int Hero::GetBaseAndlevelPower() const
{
    Values values;
    ValuesAtLevel(values);
    return RecordMath::Cut(values.power);
}

bool Hero::SortByOrder(const Hero* first, const Hero* second)
{
    // Lowest order first; heroes of equal order compare false both ways, as std::sort requires.
    return first->m_order < second->m_order;
}

bool Hero::SortByStar(const Hero* first, const Hero* second)
{
    return first->m_star > second->m_star;
}

bool Hero::HoldsSkillId(int skillId) const
{
    for (const Skill* skill : m_skills)
    {
        // Compares design ids, not pointers, so two separate skill objects of one id count as the
        // same skill.
        if (skill && skill->GetID() == skillId)
        {
            return true;
        }
    }
    return false;
}

void Hero::CheckSkillIndex(int index) const
{
    CCAssert(index < kSkillSlots, "index < 4");
    CCAssert(index >= 0, "index >= 0");
}

int Hero::SlotCode(int slotNumber) const
{
    // Each position owns four codes in a row: position 1 has 1 to 4 and position 3 has 9 to 12, so
    // slot 2 of position 3 is 4 x 2 + 2 = 10. Computed in long long and saturated, so extreme
    // positions do not overflow.
    return RecordMath::Saturate(kSlotsPerHero * (static_cast<long long>(m_position) - 1) + slotNumber);
}

// Called by Equipment::LeaveHolders while the item is being destroyed. It compares addresses and
// edits the holder list, but calls no method of the item.
void Hero::ForgetItem(Equipment* item)
{
    for (Skill*& slot : m_skills)
    {
        if (slot == item)
        {
            Occupy(slot, static_cast<Skill*>(nullptr));
        }
    }
    if (m_weapon == item)
    {
        Occupy(m_weapon, static_cast<Weapon*>(nullptr));
    }
    if (m_armour == item)
    {
        Occupy(m_armour, static_cast<Defence*>(nullptr));
    }
    if (m_ornament == item)
    {
        Occupy(m_ornament, static_cast<Ornament*>(nullptr));
    }
    if (m_horse == item)
    {
        Occupy(m_horse, static_cast<Horse*>(nullptr));
    }
    std::vector<Hero*>& holders = item->m_holders;
    // Drops whatever entries of this hero are left, even if no slot matched; LeaveHolders relies
    // on this to reach an empty list.
    holders.erase(std::remove(holders.begin(), holders.end(), this), holders.end());
}

bool Hero::ValuesAtLevel(Values& values) const
{
    const cHeroItem* row = heroRow(m_id);
    if (!row)
    {
        values = Values{0, 0, 0, 0};
        return false;
    }
    const float levels = RecordMath::LevelsAboveFirst(m_level);
    // The starting value comes from the field, which SetBaseLife may have changed, and just the
    // growth from the row. A base of 100 with a growth of 12.5 gives 125 at level 3.
    values.life = static_cast<float>(m_baseLife) + row->lifeGrowth * levels;
    values.power = static_cast<float>(m_basePower) + row->powerGrowth * levels;
    values.attack = static_cast<float>(m_baseAttack) + row->attackGrowth * levels;
    values.defence = static_cast<float>(m_baseDefence) + row->defenceGrowth * levels;
    return true;
}

void Hero::AddEquipment(Values& totals) const
{
    totals.defence += itemValue(m_armour, &CDataManager::GetArmor);
    totals.attack += itemValue(m_weapon, &CDataManager::GetWeapon);
    totals.power += itemValue(m_ornament, &CDataManager::GetOrnament);
    totals.life += itemValue(m_horse, &CDataManager::GetHorse);
}

void Hero::AddSkills(const Values& atLevel, Values& totals) const
{
    for (const Skill* skill : m_skills)
    {
        const cSkillItem* row = skill ? skillRow(skill->GetID()) : nullptr;
        if (!row)
        {
            continue;
        }
        // A base of 10 and a growth of 2 make 16 percent at level 4, which adds 32 to an attack of
        // 200.
        const float percent = row->baseValue + row->growth * RecordMath::LevelsAboveFirst(skill->getLevel());
        switch (row->type)
        {
        case kAttackSkill: totals.attack += atLevel.attack * percent * kPercent; break;
        case kDefenceSkill: totals.defence += atLevel.defence * percent * kPercent; break;
        case kLifeSkill: totals.life += atLevel.life * percent * kPercent; break;
        case kPowerSkill: totals.power += atLevel.power * percent * kPercent; break;
        // Skills of other types leave the shown values alone.
        default: break;
        }
    }
}

// A hero bond needs all its listed heroes in the current line-up, and an empty list passes without
// one. The other two kinds need at least one id and look at the first alone: it may be in any
// equipment slot, or be any skill the hero holds.
bool Hero::FateActive(const cFateItem& fate) const
{
    const bool listsAny = fate.conditionCount > 0;
    const int first = fate.conditionIds[0];
    switch (fate.conditionKind)
    {
    case kHeroFate:
    {
        const HeroLineup* lineup = HeroLineup::Current();
        for (int i = 0; i < fate.conditionCount; ++i)
        {
            if (!lineup || !lineup->IsInLineup(fate.conditionIds[i]))
            {
                return false;
            }
        }
        return true;
    }
    case kEquipmentFate:
        return listsAny && ((m_horse && m_horse->GetID() == first) || (m_weapon && m_weapon->GetID() == first) ||
                            (m_armour && m_armour->GetID() == first) || (m_ornament && m_ornament->GetID() == first));
    case kSkillFate:
        return listsAny && HoldsSkillId(first);
    default:
        return false;
    }
}

void Hero::AddFates(const Values& atLevel, Values& totals)
{
    for (bool& enabled : m_fateEnabled)
    {
        enabled = false;
    }
    for (size_t i = 0; i < m_fates.size(); ++i)
    {
        // The outcome is stored, not just used, so that GetFateEnabled can report which bonds
        // counted in the last calculation.
        m_fateEnabled[i] = FateActive(m_fates[i]);
    }
    for (size_t i = 0; i < m_fates.size(); ++i)
    {
        if (!m_fateEnabled[i])
        {
            continue;
        }
        // The bonus is a whole percentage: 15 on a life of 200 at the level adds 30.
        const float share = static_cast<float>(m_fates[i].bonus) * kPercent;
        switch (m_fates[i].bonusStat)
        {
        case kLifeStat: totals.life += atLevel.life * share; break;
        case kPowerStat: totals.power += atLevel.power * share; break;
        case kAttackStat: totals.attack += atLevel.attack * share; break;
        case kDefenceStat: totals.defence += atLevel.defence * share; break;
        default: break;
        }
    }
}

void Hero::WriteValueTexts()
{
    // Altar bonuses go into the texts alone, so GetDestAttack and its siblings return less than
    // the text shows. A final attack of 250 with an altar at level 4 reads 262. The sum is made in
    // long long, as it may pass the int range.
    m_attackText = formatInt(static_cast<long long>(m_destAttack) +
                             kAttackPerAltarLevel * static_cast<long long>(altarLevel(HeroLineup::kAttackAltar)));
    m_defenceText = formatInt(static_cast<long long>(m_destDefence) +
                              kDefencePerAltarLevel * static_cast<long long>(altarLevel(HeroLineup::kDefenceAltar)));
    m_lifeText = formatInt(static_cast<long long>(m_destLife) +
                           kLifePerAltarLevel * static_cast<long long>(altarLevel(HeroLineup::kLifeAltar)));
    m_powerText = formatInt(static_cast<long long>(m_destPower) +
                            kPowerPerAltarLevel * static_cast<long long>(altarLevel(HeroLineup::kForceAltar)));
}

void Hero::WriteExpText()
{
    // At star 3 the factor is 2 quarters. If the table totals are 1000 for this level and 1400 for
    // the next, a hero with 600 experience has spent 500, so 100 of the needed 200 shows as
    // 100/200 and 50 percent. At star 1 the factor is 0, so the needed amount is 0 as well.
    const long long starSteps = static_cast<long long>(m_star) - 1;
    const int reached = totalExpForHero(m_level);
    const int next = totalExpForHero(static_cast<long long>(m_level) + 1);
    const float spent = static_cast<float>(starSteps * reached) * kExpStarFactor;
    // Experience below what the level took (a record out of step with its level) shows as
    // nothing gained within the level, never as a negative number.
    const int current = std::max(0, RecordMath::Cut(static_cast<float>(m_exp) - spent + kExpEpsilon));
    const int needed = RecordMath::Cut(static_cast<float>(starSteps * (static_cast<long long>(next) - reached)) *
                                       kExpStarFactor + kExpEpsilon);
    char text[32];
    // Two ints of up to 11 characters, the slash and the terminator take 24 bytes at most.
    std::snprintf(text, sizeof(text), "%d/%d", current, needed);
    m_expText = text;
    // The test avoids a division by zero for star 1 heroes. There is no upper limit, so experience
    // beyond the next level gives more than 100.
    m_expPercent = needed != 0 ? RecordMath::Cut(static_cast<float>(static_cast<long long>(current) * kFullPercent) /
                                                 static_cast<float>(needed))
                               : 0;
}
