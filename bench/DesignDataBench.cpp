// The design tables: loading the generated sample set (the goal is under 10 ms), loading a
// scaled set of 1,000 rows in every table, and lookups by id in the scaled set.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdlib.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "DesignTableWriter.h"
#include "Game/Record/CDataManager.h"
#include "XmlTableWriter.h"
#include "platform/CCCommon.h"
#include "platform/CCFileUtils.h"
#include "platform/linux/CCFileUtilsLinux.h"

namespace {

// The id ranges below start 1,000 apart, so a larger value would make neighbouring tables share
// ids. The campaign table has its own loop limits and does not follow this number.
const int kRows = 1000;

// Swallows the log while tables load, so that printing is not part of the figure.
void dropLogLine(const char*) {}

// The shared file utilities are dropped along with the old root, so nothing they hold from it
// serves the next load.
void useResourceRoot(const std::string& root)
{
    engine2d::CCFileUtils::purgeFileUtils();
    engine2d::CCFileUtilsLinux::setResourceRoot(root);
}

// A directory under /tmp holding a scaled set, removed when the benchmark ends.
class ScaledSet
{
public:
    // The root stays empty when the directory cannot be made, which is what made() reports.
    ScaledSet()
    {
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/game-bench-tables-XXXXXX";
        if (mkdtemp(pattern))
        {
            m_root = pattern;
            mkdir((m_root + "/res").c_str(), 0700);
            mkdir((m_root + "/res/xml").c_str(), 0700);
            writeBinaryTables();
            writeXmlTables();
        }
    }

    // rmdir removes only empty directories, so the files go first and then the directories from
    // the innermost outwards.
    ~ScaledSet()
    {
        for (const std::string& file : m_files)
        {
            std::remove(file.c_str());
        }
        rmdir((m_root + "/res/xml").c_str());
        rmdir((m_root + "/res").c_str());
        rmdir(m_root.c_str());
    }

    bool made() const { return !m_root.empty(); }
    const std::string& root() const { return m_root; }

private:
    // The name is relative to res and may include the xml directory. Only a file that could be
    // opened is listed for removal.
    void write(const std::string& name, const std::string& bytes)
    {
        const std::string path = m_root + "/res/" + name;
        if (FILE* file = std::fopen(path.c_str(), "wb"))
        {
            std::fwrite(bytes.data(), 1, bytes.size(), file);
            std::fclose(file);
            m_files.push_back(path);
        }
    }

    // Fills the tables side by side from one row number, so that ids in one table can point at
    // rows that exist in another.
    void writeBinaryTables()
    {
        resgen::DesignTableWriter heroes, skills, props, fragments, fates, altar, lord, campaign;
        resgen::DesignTableWriter equipment[4];
        for (int i = 0; i < kRows; ++i)
        {
            // Stars cycle through 1 to 6, so rows 0 and 6 both have one star.
            const int star = i % 6 + 1;
            resgen::HeroRow hero;
            hero.id = i + 1;
            hero.star = star;
            heroes.hero(hero);
            skills.skill({1000 + i, star, 7000, 10, 1, 100});
            for (int kind = 0; kind < 4; ++kind)
            {
                // The four kinds start at 2000, 3000, 4000 and 5000: row 5 of kind 2 gets id 4005.
                // The ranges meet without overlapping, so the id alone tells the kind.
                equipment[kind].equip({(kind + 2) * 1000 + i, star, 20, 0, 2, 100});
            }
            props.consumable({6000 + i, i % 25 + 1, 0, 100, 0, 0});
            // Three fragments in a row name the same skill: rows 0 to 2 give 1000 and row 999
            // gives 1333, all ids written to the skill table above.
            fragments.partSkill({9000 + i, 0, 3, 1000 + i / 3, i % 5});
            resgen::FateRow fate;
            fate.id = i + 1;
            // Two fates share a hero: rows 0 and 1 belong to hero 1, rows 998 and 999 to hero 500.
            fate.heroId = i / 2 + 1;
            fate.conditionIds = {1, 2, 3};
            fates.fate(fate);
            // The altar's levels count from 0, the lord's from 1.
            altar.levelExp({i, 100});
            lord.levelExp({i + 1, 10 + i});
        }
        // Ten chapters of 99 stages: 1,000 records.
        for (int chapter = 0; chapter < 10; ++chapter)
        {
            // A chapter's record comes before its stages and takes the id just below theirs.
            // Chapter 2 is 201 with stages 202 to 300, and the next chapter is 301, so the ids run
            // from 1 to 1000 without a gap.
            campaign.chapter(chapter * 100 + 1);
            for (int k = 1; k <= 99; ++k)
            {
                resgen::StageRow stage;
                stage.id = chapter * 100 + 1 + k;
                stage.number = k;
                stage.dropIds = {6000, 2000};
                stage.secondIds = {1, 2};
                campaign.stage(stage);
            }
        }
        write("hero.bin", heroes.bytes());
        write("skill.bin", skills.bytes());
        // The order must match the kinds above: the first file gets the ids from 2000, the last
        // those from 5000.
        const char* equipmentFiles[] = {"weapon.bin", "armor.bin", "horse.bin", "ornament.bin"};
        for (int kind = 0; kind < 4; ++kind)
        {
            write(equipmentFiles[kind], equipment[kind].bytes());
        }
        write("level.bin", campaign.bytes());
        write("partskill.bin", fragments.bytes());
        write("fate.bin", fates.bytes());
        write("consumables.bin", props.bytes());
        write("altar.bin", altar.bytes());
        write("exp.bin", lord.bytes());
    }

    void writeXmlTables()
    {
        resgen::XmlTableWriter resources("root"), vip("root"), book("root"), heroExp("root"), positions("root"),
            bands("root"), rules("root"), gifts("root");
        for (int i = 0; i < kRows; ++i)
        {
            const std::string n = std::to_string(i + 1);
            resources.entry("item", {{"type", n}, {"img_s", "TX" + n + ".png"}, {"img_l", "HERO" + n + ".png"}});
            vip.entry("vip", {{"level", n}, {"money", n}});
            book.entry("level", {{"level", n}, {"exp", n}});
            // The running total agrees with the step of 100 to the next level: level 1 starts at
            // 0, level 3 at 200.
            heroExp.entry("level", {{"level", n}, {"exp", std::to_string(100 * i)}, {"to_next_level", "100"}});
            positions.entry("hero", {{"type", n}, {"x", "0"}, {"y", "0"}});
            bands.entry("band", {{"min", n}, {"max", n}, {"score", n}});
            // A new parent is opened every ten rows, ahead of the children written below, which
            // makes 100 groups of ten. Rows 0 to 9 follow type 1 and rows 10 to 19 follow type 11.
            if (i % 10 == 0)
            {
                rules.entry("rule", {{"type", n}});
                gifts.entry("bag", {{"type", n}});
            }
            rules.child("reward", {{"rank", n}, {"coin", n}, {"yuanbao", "1"}});
            gifts.child("item", {{"type", "6000"}, {"num", n}});
        }
        write("xml/res.xml", resources.bytes());
        write("xml/vip.xml", vip.bytes());
        write("xml/skill_book.xml", book.bytes());
        write("xml/hero_exp.xml", heroExp.bytes());
        write("xml/hero_position.xml", positions.bytes());
        write("xml/rank_score.xml", bands.bytes());
        write("xml/weijiao_rule.xml", rules.bytes());
        write("xml/gifts.xml", gifts.bytes());
    }

    std::string m_root;
    std::vector<std::string> m_files;
};

// Times a full load together with the teardown of the tables, for whichever root it is given. The
// log sink and the root are shared by the whole process, so both are set again at the end for the
// benchmarks that follow.
void loadTables(benchmark::State& state, const std::string& root)
{
    useResourceRoot(root);
    engine2d::CCLogSetSink(dropLogLine);
    for (auto _ : state)
    {
        CDataManager::Create();
        benchmark::DoNotOptimize(CDataManager::Instance());
        // Destroying the tables in each pass makes the next Create load them again.
        CDataManager::Destory();
    }
    // One more load, outside the timing, shows whether the tables were found. Without it, a load
    // that read nothing would pass for a very fast one.
    CDataManager::Create();
    if (CDataManager::Instance()->GetLevelNum() == 0)
    {
        state.SkipWithError("the tables did not load");
    }
    CDataManager::Destory();
    engine2d::CCLogSetSink(nullptr);
    useResourceRoot("");
}

// The whole generated sample set: twelve binary tables and eight XML tables.
void loadSampleSet(benchmark::State& state)
{
    loadTables(state, SAMPLE_RESOURCE_ROOT);
}

void loadScaledSet(benchmark::State& state)
{
    // The set has to outlive the call to loadTables, as its destructor deletes the files being
    // read.
    ScaledSet set;
    if (!set.made())
    {
        state.SkipWithError("no temporary directory");
        return;
    }
    loadTables(state, set.root());
}

// Every id of one table looked up once per iteration, with the star and image lookups
// that pick their table by id.
void lookupByIdInScaledSet(benchmark::State& state)
{
    ScaledSet set;
    useResourceRoot(set.root());
    // The tables are loaded once before the loop, so only the lookups are timed.
    CDataManager::Create();
    CDataManager& data = *CDataManager::Instance();
    for (auto _ : state)
    {
        for (int i = 0; i < kRows; ++i)
        {
            benchmark::DoNotOptimize(data.GetHero(i + 1));
            benchmark::DoNotOptimize(data.GetConsumables(6000 + i));
            // Ids from 2000 to 2999 belong to the first kind of equipment, so this lookup must
            // pick that table before it finds the row.
            benchmark::DoNotOptimize(data.GetStartById(2000 + i));
            benchmark::DoNotOptimize(data.GetImageSById(i + 1));
        }
    }
    // The 4 stands for the lookups made per row, 4,000 in an iteration, and must change with them.
    state.SetItemsProcessed(state.iterations() * kRows * 4);
    CDataManager::Destory();
    useResourceRoot("");
}

} // namespace

BENCHMARK(loadSampleSet)->Unit(benchmark::kMillisecond);
BENCHMARK(loadScaledSet)->Unit(benchmark::kMillisecond);
BENCHMARK(lookupByIdInScaledSet)->Unit(benchmark::kMicrosecond);
