/*
 * Collects design rows in memory, writes them as the table files the records read, and then loads
 * them. Rows must be added before loadRecords(), which writes every file before it calls load().
 */
#include "RecordFixture.h"

#include <string>

void RecordFixture::SetUp()
{
    DesignDataFixture::SetUp();
    // The heroes get a pointer to a member of this fixture, so TearDown takes it back before the
    // fixture goes.
    HeroLineup::Install(&lineup);
}

void RecordFixture::TearDown()
{
    HeroLineup::Install(nullptr);
    DesignDataFixture::TearDown();
}

void RecordFixture::equip(const resgen::EquipRow& row)
{
    // The thousands digit picks the table: 2001 gives 0 (weapon), 5001 gives 3 (ornament), while
    // 1001 gives -1 and is refused.
    const int kind = row.id / 1000 - 2;
    ASSERT_TRUE(kind >= 0 && kind < 4) << "no equipment table for id " << row.id;
    m_equipment[kind].equip(row);
}

void RecordFixture::image(int id, const std::string& small, const std::string& big)
{
    m_images.entry("item", {{"type", std::to_string(id)}, {"img_s", small}, {"img_l", big}});
}

void RecordFixture::heroExp(int level, int exp)
{
    m_heroLevels.entry("level", {{"level", std::to_string(level)}, {"exp", std::to_string(exp)}, {"to_next_level", "0"}});
}

void RecordFixture::loadRecords()
{
    writeTable("hero.bin", m_heroes);
    writeTable("skill.bin", m_skills);
    // The order must match the kind numbers of equip().
    const char* const equipmentFiles[] = {"weapon.bin", "armor.bin", "horse.bin", "ornament.bin"};
    for (int kind = 0; kind < 4; ++kind)
    {
        writeTable(equipmentFiles[kind], m_equipment[kind]);
    }
    writeTable("consumables.bin", m_props);
    writeTable("fate.bin", m_fates);
    writeTable("altar.bin", m_altar);
    writeTable("partskill.bin", m_fragments);
    writeTable("exp.bin", m_lordExp);
    writeTable("level.bin", std::string());
    writeXml("res.xml", m_images);
    writeXml("hero_exp.xml", m_heroLevels);
    // The string table must hold at least one entry to be a table.
    m_strings.add("A1", textOf("A1"));
    loadStrings(m_strings);
    load();
}
