/*
 * Keeps the handbook of one account in memory as three groups of entries and moves it to and from
 * that account's file. A new book is loaded from the file or, when that gives nothing usable,
 * filled from the design tables with entries still unknown. check_self and check_by_id then mark
 * what the player has seen or owns. Changes stay in memory until a save, which save_instance,
 * destory and an account change in create perform. The groups own their items, so pointers into
 * them end with a reload or destory.
 */
#include "Game/Record/lists/handbook_record.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "Game/Record/CDataManager.h"
#include "Game/Record/Defence.h"
#include "Game/Record/Ghost.h"
#include "Game/Record/Hero.h"
#include "Game/Record/Horse.h"
#include "Game/Record/Ornament.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/Skill.h"
#include "Game/Record/Weapon.h"
#include "Game/Record/lists/handbook_book_file.h"
#include "ccMacros.h"
#include "platform/CCCommon.h"
#include "platform/linux/CCAtomicFileWriter.h"
#include "support/user_default/CCUserDefault.h"

handbook_record* g_handbook_record = nullptr;

namespace {

const char* const kAccountKey = "bin";
const char* const kDamagedBook = "handbook: the book %s is damaged (%s); it starts again from the design tables";
const char* const kUnwritableBook = "handbook: the book %s could not be written";
const char* const kIgnoredId = "handbook: id %d is no handbook entry and is passed over";
// The book is the player's own.
const mode_t kBookMode = 0600;

// Above this star nothing enters the book through check_by_id.
const int kHighestStar = 5;

// These heroes are kept out both when the tables fill the book and when check_by_id would add a
// new entry.
const int kHiddenHeroes[] = {6, 7, 23, 24, 25, 76, 77, 93, 94, 95, 146, 147, 163, 164, 165, 216, 217, 233, 234, 235};
const int kHiddenHorses[] = {4005, 4006, 4007, 4008, 4009};
// Consulted only when the tables fill the book; check_by_id can still add one of these skills once
// it is reported.
const int kHiddenSkills[] = {1058, 1059, 1060, 1061, 1062, 1063, 1064, 1065, 1066,
                             1052, 1053, 1032, 1033, 1034, 1035, 1036, 1037};
// Skills the book once listed and no longer does; a file still holding them loses them.
const int kRetiredSkills[] = {1052, 1053};

// The file's sections: heroes, skills, equipment.
const hb_select_t kFileOrder[handbook_book_file::kSections] = {hb_select_hero, hb_select_skill, hb_select_equipment};

template <size_t N>
bool listed(const int (&ids)[N], int id)
{
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

std::string storedAccount()
{
    return engine2d::CCUserDefault::sharedUserDefault()->getStringForKey(kAccountKey);
}

// False when the file is missing or unreadable. Reads at most one byte past the largest
// book, enough for the reader to refuse a bigger file.
bool readWhole(const std::string& path, std::string& bytes)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        return false;
    }
    char chunk[4096];
    // The last read usually comes up short and marks the stream as failed, yet its bytes still
    // count, so the loop tests gcount and not the stream. The next read then gives 0 and ends it.
    while (bytes.size() <= handbook_book_file::kMaxBytes && file.read(chunk, sizeof(chunk)).gcount() > 0)
    {
        bytes.append(chunk, static_cast<size_t>(file.gcount()));
    }
    // Reaching the end also sets the fail bit, so only bad() tells a real read error here.
    return !file.bad();
}

// One design table's star index walked into a group.
struct ConfTable
{
    // Pointers to the data manager's methods let one loop walk tables that have differently named
    // accessors.
    int (CDataManager::*count)() const;
    int (CDataManager::*idAt)(int) const;
    hb_select_t group;
    bool (*passes)(int id, int star);
};

// The row order is the order of entries in a new book: weapons, armour, horses and ornaments
// follow one another in the shared equipment group.
const ConfTable kConfTables[] = {
    {&CDataManager::GetHeroSNum, &CDataManager::GetHeroS, hb_select_hero,
     [](int id, int star) { return star <= kHighestStar && !listed(kHiddenHeroes, id); }},
    {&CDataManager::GetSkillSNum, &CDataManager::GetSkillS, hb_select_skill,
     [](int id, int star) { return star <= kHighestStar && !listed(kHiddenSkills, id); }},
    {&CDataManager::GetWeaponSNum, &CDataManager::GetWeaponS, hb_select_equipment,
     [](int, int star) { return star <= kHighestStar; }},
    {&CDataManager::GetArmorSNum, &CDataManager::GetArmorS, hb_select_equipment,
     [](int, int star) { return star <= kHighestStar; }},
    {&CDataManager::GetHorseSNum, &CDataManager::GetHorseS, hb_select_equipment,
     [](int id, int star) { return star <= kHighestStar && !listed(kHiddenHorses, id); }},
    // Ornaments of every star but 0 are listed, the highest included.
    {&CDataManager::GetOrnamentSNum, &CDataManager::GetOrnamentS, hb_select_equipment,
     [](int, int star) { return star != 0; }},
};

void deleteAll(std::vector<handbook_item*>& group)
{
    for (handbook_item* item : group)
    {
        delete item;
    }
    group.clear();
}

} // namespace

void handbook_record::create()
{
    if (!g_handbook_record)
    {
        g_handbook_record = new handbook_record();
        return;
    }
    // With a book already present, create acts only when the stored account has changed, as after
    // a login under another name.
    const std::string account = storedAccount();
    if (account != g_handbook_record->m_account)
    {
        // The save must come before the new name is set, because the path is made from m_account;
        // the other way round the old account's entries would overwrite the new account's file.
        g_handbook_record->save_file();
        g_handbook_record->m_account = account;
        g_handbook_record->load();
    }
}

handbook_record* handbook_record::instance()
{
    // Builds the book on demand, so callers need no null check. Unlike create, it does not look
    // for a changed account.
    if (!g_handbook_record)
    {
        g_handbook_record = new handbook_record();
    }
    return g_handbook_record;
}

void handbook_record::destory()
{
    if (g_handbook_record)
    {
        // Saved before the delete, or marks made since the last save would be lost.
        g_handbook_record->save_file();
        delete g_handbook_record;
        g_handbook_record = nullptr;
    }
}

void handbook_record::save_instance()
{
    // Without a book there is nothing to save, and none is created for it.
    if (g_handbook_record)
    {
        g_handbook_record->save_file();
    }
}

handbook_record::handbook_record() : m_account(storedAccount())
{
    // Needs m_account, which the initializer has already set, to find the file.
    load();
}

handbook_record::~handbook_record()
{
    clear();
}

void handbook_record::clear()
{
    deleteAll(m_heroes);
    deleteAll(m_equipment);
    deleteAll(m_skills);
}

void handbook_record::load()
{
    // 0 covers a missing, unreadable or damaged file. The groups are empty in each case, so the
    // tables fill them from scratch, and the next successful save replaces the damaged file.
    if (load_file() == 0)
    {
        load_from_conf();
    }
}

int handbook_record::save_file()
{
    std::vector<handbook_entry> sections[handbook_book_file::kSections];
    for (int section = 0; section < handbook_book_file::kSections; ++section)
    {
        // Sections follow kFileOrder here and in load_file. Changing the order in one place alone
        // would put skills into the hero group of existing files.
        for (const handbook_item* item : get_vec_by_select_type(kFileOrder[section]))
        {
            sections[section].push_back(handbook_entry{item->get_id(), item->get_state()});
        }
    }
    const std::string path = handbook_book_file::path_for(m_account);
    if (!engine2d::CCAtomicFileWriter::write(path, handbook_book_file::serialize(sections), kBookMode))
    {
        // A failed write leaves the entries in memory untouched, so a later save can try again.
        engine2d::CCLog(kUnwritableBook, path.c_str());
        return 0;
    }
    return 1;
}

int handbook_record::load_file()
{
    // Cleared before the file is read, so a failed load leaves empty groups and never a mix of two
    // accounts.
    clear();
    const std::string path = handbook_book_file::path_for(m_account);
    std::string bytes;
    if (!readWhole(path, bytes))
    {
        return 0;
    }
    std::vector<handbook_entry> sections[handbook_book_file::kSections];
    std::string reason;
    // Parsed into local sections first, so a file damaged halfway adds no entries at all.
    if (!handbook_book_file::parse(bytes, sections, reason))
    {
        engine2d::CCLog(kDamagedBook, path.c_str(), reason.c_str());
        return 0;
    }
    for (int section = 0; section < handbook_book_file::kSections; ++section)
    {
        std::vector<handbook_item*>& group = get_vec_by_select_type(kFileOrder[section]);
        for (const handbook_entry& entry : sections[section])
        {
            // Dropped from memory only; the file loses them with the next save.
            if (kFileOrder[section] == hb_select_skill && listed(kRetiredSkills, entry.id))
            {
                continue;
            }
            handbook_item* item = new handbook_item(entry.id);
            // The cast holds because parse has refused states outside 0-2, just as it refused ids
            // the item's constructor would stop on.
            item->set_state(static_cast<handbook_state_t>(entry.state));
            group.push_back(item);
        }
    }
    // A whole file with three empty sections counts as loaded too, so the tables are not used for
    // it.
    return 1;
}

void handbook_record::load_from_conf()
{
    const CDataManager* data = CDataManager::Instance();
    for (const ConfTable& table : kConfTables)
    {
        std::vector<handbook_item*>& group = get_vec_by_select_type(table.group);
        const int count = (data->*table.count)();
        for (int index = 0; index < count; ++index)
        {
            const int id = (data->*table.idAt)(index);
            // The star limit differs by table: a weapon of star 6 is left out, an ornament of star
            // 6 is listed.
            if (table.passes(id, data->GetStartById(id)))
            {
                group.push_back(new handbook_item(id));
            }
        }
    }
}

std::vector<handbook_item*>& handbook_record::get_vec_by_select_type(hb_select_t select)
{
    switch (select)
    {
    case hb_select_hero: return m_heroes;
    case hb_select_equipment: return m_equipment;
    case hb_select_skill: return m_skills;
    }
    CCAssert(false, "false");
    return m_heroes;
}

// Brings the book up to date with what the player holds: heroes in the team and the pack, skills
// and equipment count as owned, souls only as seen. It does not save. The order of the loops does
// not affect the final states, since check_by_id never lowers an owned entry.
void handbook_record::check_self()
{
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    for (unsigned int i = 0; i < player->GetHeroNum(); ++i)
    {
        check_by_id(player->GetHero(i)->GetID(), hb_state_owned);
    }
    for (unsigned int i = 0; i < player->GetPackHeroNum(); ++i)
    {
        check_by_id(player->GetPackHero(i)->GetID(), hb_state_owned);
    }
    for (int i = 0; i < player->GetSkillNum(); ++i)
    {
        check_by_id(player->GetSkillByIndex(i)->GetID(), hb_state_owned);
    }
    for (unsigned int i = 0; i < player->GetHeroNum(); ++i)
    {
        // The skill in a hero's slot 0 is checked apart from the player's skill list; an empty
        // slot gives null and is passed over.
        if (const Skill* own = player->GetHero(i)->GetSkill(0))
        {
            check_by_id(own->GetID(), hb_state_owned);
        }
    }
    for (int i = 0; i < player->GetWeaponNum(); ++i)
    {
        check_by_id(player->GetWeaponByIndex(i)->GetID(), hb_state_owned);
    }
    for (int i = 0; i < player->GetDefenceNum(); ++i)
    {
        check_by_id(player->GetDefenceByIndex(i)->GetID(), hb_state_owned);
    }
    for (int i = 0; i < player->GetHorseNum(); ++i)
    {
        check_by_id(player->GetHorseByIndex(i)->GetID(), hb_state_owned);
    }
    for (int i = 0; i < player->GetOrnamentNum(); ++i)
    {
        check_by_id(player->GetOrnamentByIndex(i)->GetID(), hb_state_owned);
    }
    for (const Ghost* soul : player->getGhostList())
    {
        // The soul's type is used as the id of the entry it marks.
        check_by_id(soul->getType(), hb_state_seen);
    }
}

// Marks the entry of an id, or adds one when the book lacks it. The result is 1 on every path, so
// it does not tell whether anything changed.
int handbook_record::check_by_id(int id, handbook_state_t state)
{
    // Fights report the ids of what the server sent, empty skill slots included.
    if (id < handbook_book_file::kMinId || id > handbook_book_file::kMaxId)
    {
        // Has to return before the type is worked out, since get_hb_type_by_id stops the program
        // for such an id.
        engine2d::CCLog(kIgnoredId, id);
        return 1;
    }
    if (CDataManager::Instance()->GetStartById(id) > kHighestStar)
    {
        return 1;
    }
    const int type = handbook_item::get_hb_type_by_id(id);
    std::vector<handbook_item*>& group = get_vec_by_select_type(
        type == handbook_item::hb_type_hero ? hb_select_hero
                                            : type == handbook_item::hb_type_skill ? hb_select_skill : hb_select_equipment);
    for (handbook_item* item : group)
    {
        if (item->get_id() == id)
        {
            // An owned entry stays owned even when a fight later reports the same id as seen;
            // entries in the other states take the new one.
            if (item->get_state() != hb_state_owned)
            {
                item->set_state(state);
            }
            return 1;
        }
    }
    // Tested after the search, so a hidden hero or horse already in a loaded file still has its
    // state updated; it just cannot be added here.
    if ((type == handbook_item::hb_type_hero && listed(kHiddenHeroes, id)) ||
        (type == handbook_item::hb_type_horse && listed(kHiddenHorses, id)))
    {
        return 1;
    }
    // Appended at the end of its group, not sorted in by star, and written at that place by the
    // next save.
    handbook_item* item = new handbook_item(id);
    item->set_state(state);
    group.push_back(item);
    return 1;
}
