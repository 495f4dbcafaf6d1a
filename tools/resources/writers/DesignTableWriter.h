#ifndef TOOLS_RESOURCES_WRITERS_DESIGNTABLEWRITER_H
#define TOOLS_RESOURCES_WRITERS_DESIGNTABLEWRITER_H

#include "ByteWriter.h"
#include "DesignRows.h"

#include <string>

namespace resgen {

// Writes the records of the binary design tables ("hero.bin" ... "exp.bin"): no header,
// no count, each field little-endian at its own width, records back to back. A file holds
// one kind of record; the writer appends whatever it is given, in order.
class DesignTableWriter
{
public:
    static const size_t kMaxFateConditions = 7;
    static const size_t kMaxStageDrops = 4;
    static const size_t kMaxStageSeconds = 8;
    static const int32_t kListEnd = -1;

    DesignTableWriter& hero(const HeroRow& row);
    DesignTableWriter& skill(const SkillRow& row);
    DesignTableWriter& equip(const EquipRow& row);
    DesignTableWriter& consumable(const ConsumableRow& row);
    DesignTableWriter& partSkill(const PartSkillRow& row);
    // Throws std::invalid_argument for a list of more than 7 ids.
    DesignTableWriter& fate(const FateRow& row);
    DesignTableWriter& levelExp(const LevelExpRow& row);
    // "level.bin": a chapter record, then its stages in order.
    DesignTableWriter& chapter(int32_t id);
    // Throws std::invalid_argument for stage number 0 or lists longer than allowed.
    DesignTableWriter& stage(const StageRow& row);

    const std::string& bytes() const { return m_out.bytes(); }

private:
    // A short list ends with -1; a full one runs straight into the next field.
    void idList(const std::vector<int32_t>& ids, size_t capacity);

    ByteWriter m_out;
};

} // namespace resgen

#endif
