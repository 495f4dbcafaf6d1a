/*
 * Serialises design table rows by appending their fields to one output in call order. The order of
 * the calls inside each method is the record layout, so swapping two of them changes the file
 * format. Rows with id lists are checked against their limits before anything is written, so a
 * rejected row leaves no partial record behind.
 */
#include "DesignTableWriter.h"

#include <stdexcept>

namespace resgen {

// A hero record takes 46 bytes: 4 for the id, 2 single bytes, 16 of stats, 16 of growths and 8 for
// the last two ids.
DesignTableWriter& DesignTableWriter::hero(const HeroRow& row)
{
    m_out.int32(row.id).int8(row.star).int8(row.country);
    m_out.int32(row.life).int32(row.power).int32(row.attack).int32(row.defence);
    m_out.float32(row.lifeGrowth).float32(row.powerGrowth).float32(row.attackGrowth).float32(row.defenceGrowth);
    m_out.int32(row.skillId).int32(row.linkedId);
    return *this;
}

DesignTableWriter& DesignTableWriter::skill(const SkillRow& row)
{
    m_out.int32(row.id).int8(row.star).int32(row.type);
    m_out.float32(row.baseValue).float32(row.growth).float32(row.feedExp);
    return *this;
}

DesignTableWriter& DesignTableWriter::equip(const EquipRow& row)
{
    m_out.int32(row.id).int8(row.star).float32(row.baseValue).int32(row.reserved);
    m_out.float32(row.growth).int32(row.sellPrice);
    return *this;
}

DesignTableWriter& DesignTableWriter::consumable(const ConsumableRow& row)
{
    m_out.int32(row.id).int8(row.grade).int8(row.reserved).int32(row.effect);
    m_out.int32(row.reserved2).int32(row.reserved3);
    return *this;
}

DesignTableWriter& DesignTableWriter::partSkill(const PartSkillRow& row)
{
    m_out.int32(row.id).int32(row.reserved).int8(row.needed).int32(row.skillId).int32(row.icon);
    return *this;
}

DesignTableWriter& DesignTableWriter::fate(const FateRow& row)
{
    if (row.conditionIds.size() > kMaxFateConditions)
    {
        throw std::invalid_argument("a bond lists at most 7 condition ids");
    }
    m_out.int32(row.id).int32(row.heroId).int32(row.reserved);
    m_out.int8(row.conditionKind).int8(row.bonusStat).int32(row.bonus);
    idList(row.conditionIds, kMaxFateConditions);
    return *this;
}

DesignTableWriter& DesignTableWriter::levelExp(const LevelExpRow& row)
{
    m_out.int32(row.level).int32(row.exp);
    return *this;
}

DesignTableWriter& DesignTableWriter::chapter(int32_t id)
{
    // The zero byte stands where a stage holds its number and is what tells the two kinds of
    // record apart.
    m_out.int32(id).int8(0);
    return *this;
}

DesignTableWriter& DesignTableWriter::stage(const StageRow& row)
{
    // Number 0 is refused because its byte would equal the chapter mark.
    if (row.number == 0 || row.dropIds.size() > kMaxStageDrops || row.secondIds.size() > kMaxStageSeconds)
    {
        throw std::invalid_argument("a stage has a number from 1, up to 4 drops and up to 8 second ids");
    }
    m_out.int32(row.id).int8(row.number).int32(row.exp).int32(row.coin).int32(row.times);
    idList(row.dropIds, kMaxStageDrops);
    idList(row.secondIds, kMaxStageSeconds);
    m_out.int32(row.recommendedLevel);
    return *this;
}

// Writes the ids without a count before them. Callers check the size first, as nothing here stops
// a list longer than the capacity.
void DesignTableWriter::idList(const std::vector<int32_t>& ids, size_t capacity)
{
    for (int32_t id : ids)
    {
        m_out.int32(id);
    }
    // A full list has no end mark. With capacity 7, three ids take four values, seven ids take
    // seven, and an empty list is the mark alone.
    if (ids.size() < capacity)
    {
        m_out.int32(kListEnd);
    }
}

} // namespace resgen
