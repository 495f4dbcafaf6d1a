/*
 * Builds small binary tables in memory and loads them as the design data. Each row is its fields'
 * bytes joined with no separator or row count, so the order and width of the fields are the
 * format. loadRecordTables sets up the root and its directories before writing, and loads only
 * once the files are there.
 */
#include "FuzzRecordTables.h"

#include <cstdint>
#include <cstring>
#include <string>

#include <sys/stat.h>

#include "FuzzInput.h"
#include "FuzzLog.h"
#include "FuzzResourceRoot.h"
#include "Game/Record/CDataManager.h"

namespace fuzzkit {

namespace {

const int kOwnSkill = 1001;

// Passes the float's bit pattern to le32, not its rounded value: 2.5f is 0x40200000, stored as 00
// 00 20 40.
std::string f32(float value)
{
    int32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return le32(bits);
}

void write(const char* file, const std::string& bytes)
{
    fuzzkit::writeResource(file, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

} // namespace

void writeRecordTables()
{
    std::string heroes;
    for (int id = 1; id <= 3; ++id)
    {
        // The byte after the id is 3, 4 and 5 for heroes 1 to 3; a whole row takes 46 bytes.
        heroes += le32(id) + std::string(1, static_cast<char>(id + 2)) + std::string(1, '\1');
        heroes += le32(100) + le32(50) + le32(80) + le32(60);
        heroes += f32(2.5f) + f32(1.5f) + f32(3.5f) + f32(0.5f) + le32(kOwnSkill) + le32(0);
    }
    write("res/hero.bin", heroes);
    std::string skills;
    for (int id = 1001; id <= 1003; ++id)
    {
        skills += le32(id) + std::string(1, static_cast<char>(id - 998)) + le32(7002) + f32(10) + f32(1) + f32(0);
    }
    write("res/skill.bin", skills);
    const struct
    {
        const char* file;
        int first;
        int count;
    } equipment[] = {{"res/weapon.bin", 2001, 2}, {"res/armor.bin", 3001, 1}, {"res/horse.bin", 4001, 1},
                     {"res/ornament.bin", 5001, 1}};
    for (const auto& table : equipment)
    {
        std::string rows;
        for (int id = table.first; id < table.first + table.count; ++id)
        {
            // The byte after the id varies with it: 2001 gives 2, 2002 gives 3 and 4001 gives 4.
            rows += le32(id) + std::string(1, static_cast<char>(2 + id % 3)) + f32(10) + le32(0) + f32(2) + le32(5);
        }
        write(table.file, rows);
    }
    std::string props;
    for (int id = 6001; id <= 6002; ++id)
    {
        props += le32(id) + std::string(1, static_cast<char>(id - 5990)) + std::string(1, '\0');
        props += le32(0) + le32(0) + le32(0);
    }
    write("res/consumables.bin", props);
    std::string fragments;
    for (int id = 9001; id <= 9003; ++id)
    {
        // The last field numbers the fragments 1 to 3.
        fragments += le32(id) + le32(0) + std::string(1, '\3') + le32(1101) + le32(id - 9000);
    }
    write("res/partskill.bin", fragments);
}


void loadRecordTables(const char* targetName)
{
    useTemporaryResourceRoot(targetName);
    // The parent comes first, and both before any write: writeResource creates no directories and
    // aborts when it can't open a file.
    mkdir(resourcePath("res").c_str(), 0700);
    mkdir(resourcePath("res/xml").c_str(), 0700);
    silenceEngineLog();
    writeRecordTables();
    CDataManager::Create();
}

} // namespace fuzzkit
