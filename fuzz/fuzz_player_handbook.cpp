// The handbook book file as the player's device may hold it: cut short, changed by hand or
// written by another build. The record loads it (or falls back to the design tables), and
// whatever the reader accepts must come back unchanged through the writer.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "FuzzResourceRoot.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/lists/handbook_book_file.h"
#include "Game/Record/lists/handbook_record.h"
#include "platform/CCCommon.h"
#include "support/user_default/CCUserDefault.h"

namespace {

const char* const kAccount = "fuzz@example.com";
const char* const kTables[] = {"hero.bin",  "skill.bin", "weapon.bin",   "armor.bin",       "horse.bin", "ornament.bin",
                               "level.bin", "fate.bin",  "partskill.bin", "consumables.bin", "altar.bin", "exp.bin"};

void dropLogLine(const char*)
{
}

size_t entryCount(handbook_record& book)
{
    return book.get_vec_by_select_type(hb_select_hero).size() + book.get_vec_by_select_type(hb_select_skill).size() +
           book.get_vec_by_select_type(hb_select_equipment).size();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzkit::useTemporaryResourceRoot("fuzz_player_handbook");
    mkdir(fuzzkit::resourcePath("res").c_str(), 0700);
    engine2d::CCLogSetSink(dropLogLine);
    for (const char* table : kTables)
    {
        fuzzkit::writeResource(std::string("res/") + table, nullptr, 0);
    }
    CDataManager::Create();
    engine2d::CCUserDefault::sharedUserDefault()->setStringForKey("bin", kAccount);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    fuzzkit::writeResource(handbook_book_file::safe_name(kAccount) + ".bin", data, size);

    std::vector<handbook_entry> sections[handbook_book_file::kSections];
    std::string reason;
    const bool whole = handbook_book_file::parse(bytes, sections, reason);
    handbook_record* book = handbook_record::instance();
    size_t expected = 0;
    if (whole)
    {
        if (handbook_book_file::serialize(sections) != bytes)
        {
            std::abort();
        }
        for (const auto& section : sections)
        {
            expected += section.size();
        }
        for (const handbook_entry& entry : sections[1])
        {
            expected -= (entry.id == 1052 || entry.id == 1053) ? 1 : 0;
        }
    }
    // Damaged files fall back to the design tables, which are empty here.
    if (entryCount(*book) != expected)
    {
        std::abort();
    }
    book->check_by_id(1, hb_state_seen);
    delete g_handbook_record;
    g_handbook_record = nullptr;
    return 0;
}
