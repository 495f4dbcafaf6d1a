#ifndef TESTS_GAME_GAME_RECORD_RECORDFIXTURE_H
#define TESTS_GAME_GAME_RECORD_RECORDFIXTURE_H

#include <map>
#include <set>
#include <string>
#include <vector>

#include "DesignDataFixture.h"
#include "DesignTableWriter.h"
#include "Game/Record/HeroLineup.h"
#include "StringTableWriter.h"
#include "XmlTableWriter.h"

// A line-up and altars set by the test, installed for the heroes while the test runs.
class TestLineup : public HeroLineup
{
public:
    bool IsInLineup(int heroId) const override { return heroIds.count(heroId) != 0; }
    int GetAltarExp(Altar altar) const override
    {
        const auto found = altarExp.find(altar);
        return found == altarExp.end() ? 0 : found->second;
    }

    std::set<int> heroIds;
    std::map<Altar, int> altarExp;
};

// Design rows a test adds before load(): every table the records read, the string table
// with "text of KEY" for each key named, res.xml images and hero experience levels.
class RecordFixture : public DesignDataFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    void hero(const resgen::HeroRow& row) { m_heroes.hero(row); }
    void skill(const resgen::SkillRow& row) { m_skills.skill(row); }
    // Goes to the table of its id's kind (weapon, armour, horse or ornament).
    void equip(const resgen::EquipRow& row);
    void prop(const resgen::ConsumableRow& row) { m_props.consumable(row); }
    void fate(const resgen::FateRow& row) { m_fates.fate(row); }
    void fragment(const resgen::PartSkillRow& row) { m_fragments.partSkill(row); }
    void altarNeed(int level, int exp) { m_altar.levelExp({level, exp}); }
    // The player experience a won stage gives at the level ("exp.bin").
    void lordExp(int level, int exp) { m_lordExp.levelExp({level, exp}); }
    void image(int id, const std::string& small, const std::string& big);
    void heroExp(int level, int exp);
    void text(const std::string& key) { m_strings.add(key, textOf(key)); }

    // Writes everything added and creates the data manager.
    void loadRecords();

    static std::string textOf(const std::string& key) { return "text of " + key; }

    TestLineup lineup;

private:
    resgen::DesignTableWriter m_heroes;
    resgen::DesignTableWriter m_skills;
    resgen::DesignTableWriter m_equipment[4];
    resgen::DesignTableWriter m_props;
    resgen::DesignTableWriter m_fates;
    resgen::DesignTableWriter m_fragments;
    resgen::DesignTableWriter m_altar;
    resgen::DesignTableWriter m_lordExp;
    resgen::XmlTableWriter m_images{"root"};
    resgen::XmlTableWriter m_heroLevels{"root"};
    resgen::StringTableWriter m_strings;
};

#endif
