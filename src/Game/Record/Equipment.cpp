/*
 * Keeps an owned item's id, level and values, and works the values out from its design row. A
 * level change goes through setLevel, CalcBaseValue, ValueAtLevel and ReadRow, where GetType picks
 * the table; the preview calls share the last two steps but store nothing. Changing the id or the
 * extra value leaves the stored values as they are until setLevel or CalcBaseValue runs again. On
 * deletion, LeaveHolders and Hero::ForgetItem work together to clear the slots that point at the
 * item.
 */
#include "Game/Record/Equipment.h"

#include <cstdio>

#include "Common/StringManager.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/Hero.h"
#include "Game/Record/RecordMath.h"
#include "ccMacros.h"
#include "xml/XmlResource.h"

namespace {

const char* const kNoRow = "Equipment: item %d has no design row, its %s stays 0";
const char* const kNegativeValue = "Equipment: item %d at level %d has the negative %s %d, kept at 0";
const char* const kNoSmallImage = "Equipment: res.xml has no small image of id %d";

const char* const kStoredValue = "base value";
const char* const kPreviewValue = "preview value";

const float kRound = 0.5f;
const float kNoRound = 0.0f;

enum Kind
{
    kSkill = 0,
    kWeapon = 1,
    kArmour = 2,
    kHorse = 3,
    kOrnament = 4,
};

} // namespace

// Both values stay 0 until the first setLevel or CalcBaseValue; they cannot be computed here,
// where GetType is still pure virtual.
Equipment::Equipment()
    : m_id(0)
    , m_position(0)
    , m_exp(0)
    , m_extraValue(0)
    , m_level(1)
    , m_baseValue(0)
    , m_finalValue(0)
{
}

// Looked up when a picture is drawn rather than copied into every item: a player may hold a
// hundred thousand items, and only those on screen need their pictures.
const char* Equipment::GetBImageName() const
{
    const st_resource* resource = XmlResource::getInstance()->getResByType(m_id);
    return resource ? resource->img_l.c_str() : "";
}

const char* Equipment::GetSImageName() const
{
    const st_resource* resource = XmlResource::getInstance()->getResByType(m_id);
    return resource ? resource->img_s.c_str() : "";
}

std::string Equipment::getUniqueId() const
{
    return m_uniqueId;
}

void Equipment::setUniqueId(const std::string& uniqueId)
{
    m_uniqueId = uniqueId;
}

int Equipment::getId() const
{
    return m_id;
}

void Equipment::setId(int id)
{
    m_id = id;
    SetID(id);
}

float Equipment::getExp() const
{
    return m_exp;
}

void Equipment::setExp(float exp)
{
    m_exp = exp;
}

int Equipment::getExtraValue() const
{
    return m_extraValue;
}

void Equipment::setExtraValue(int value)
{
    m_extraValue = value;
}

int Equipment::GetID() const
{
    return m_id;
}

int Equipment::setLevel(int level)
{
    m_level = level;
    return CalcBaseValue();
}

int Equipment::getLevel() const
{
    return m_level;
}

void Equipment::setPosition(int position)
{
    m_position = position;
}

int Equipment::getPosition() const
{
    return m_position;
}

int Equipment::CalcBaseValue()
{
    m_baseValue = ValueAtLevel(m_level, kRound, kStoredValue);
    // Added as long long, since two int terms can pass the int range; Saturate then brings the sum
    // back into it.
    m_finalValue = RecordMath::Saturate(static_cast<long long>(m_baseValue) + m_extraValue);
    return m_finalValue;
}

int Equipment::GetDstValue() const
{
    return m_finalValue;
}

int Equipment::CalcBaseValueBylv(int level) const
{
    // With a base of 10.8 and a growth of 1.5, level 2 previews 10 + 1.5 = 11.5, cut to 11, while
    // CalcBaseValue adds the half and stores 12; the extra value comes on top of both.
    return RecordMath::Saturate(static_cast<long long>(ValueAtLevel(level, kNoRound, kPreviewValue)) + m_extraValue);
}

int Equipment::GetDstValueByLv(int level) const
{
    return level >= 1 ? CalcBaseValueBylv(level) : 0;
}

bool Equipment::SortByStar(const Equipment* first, const Equipment* second)
{
    return first->GetStar() > second->GetStar();
}

int Equipment::GetSName(int id, std::string& name)
{
    const st_resource* resource = XmlResource::getInstance()->getResByType(id);
    if (!resource)
    {
        engine2d::CCLog(kNoSmallImage, id);
        name.clear();
        return 0;
    }
    name = resource->img_s;
    return 1;
}

void Equipment::LeaveHolders()
{
    // Each hero takes itself off the list as it empties its slot.
    while (!m_holders.empty())
    {
        // ForgetItem must erase its hero from m_holders, or this loop would not end. Taking the
        // last entry each time avoids iterating over a list that shrinks during the call.
        m_holders.back()->ForgetItem(this);
    }
}

void Equipment::AssignId(int id)
{
    m_id = id;
}

std::string Equipment::TextOfKind(const char* letter, int firstId, int textIndex) const
{
    char key[32];
    // The subtraction and the doubling are done in long long so that no int id can overflow them.
    std::snprintf(key, sizeof(key), "%s%lld", letter, 2LL * (static_cast<long long>(m_id) - firstId) + 1 + textIndex);
    return StringManager::GetSingletonPtr()->GetString(key);
}

bool Equipment::ReadRow(float& base, float& growth) const
{
    const CDataManager* data = CDataManager::Instance();
    if (GetType() == kSkill)
    {
        const cSkillItem* row = data ? data->GetSkill(m_id) : nullptr;
        if (row)
        {
            base = row->baseValue;
            growth = row->growth;
        }
        return row != nullptr;
    }
    const cEquipItem* row = nullptr;
    switch (GetType())
    {
    case kWeapon: row = data ? data->GetWeapon(m_id) : nullptr; break;
    case kArmour: row = data ? data->GetArmor(m_id) : nullptr; break;
    case kHorse: row = data ? data->GetHorse(m_id) : nullptr; break;
    case kOrnament: row = data ? data->GetOrnament(m_id) : nullptr; break;
    // A kind without a table leaves row null, so if the assert lets the call go on, it reports a
    // missing row.
    default: CCAssert(false, "false"); break;
    }
    if (row)
    {
        base = row->baseValue;
        growth = row->growth;
    }
    return row != nullptr;
}

int Equipment::ValueAtLevel(int level, float half, const char* what) const
{
    float base = 0;
    float growth = 0;
    if (!ReadRow(base, growth))
    {
        engine2d::CCLog(kNoRow, m_id, what);
        return 0;
    }
    // The base loses its fraction before the growth comes in: 10.6 and 0.6 preview as 10, where
    // the plain sum of 11.2 would give 11.
    const float wholeBase = static_cast<float>(RecordMath::Cut(base));
    const int value = RecordMath::Cut(wholeBase + growth * RecordMath::LevelsAboveFirst(level) + half);
    if (value < 0)
    {
        engine2d::CCLog(kNegativeValue, m_id, level, what, value);
        return 0;
    }
    return value;
}
