#ifndef GAME_RECORD_CDATAMANAGER_H
#define GAME_RECORD_CDATAMANAGER_H

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "Game/Record/tables/cAltar.h"
#include "Game/Record/tables/cArmor.h"
#include "Game/Record/tables/cConsumables.h"
#include "Game/Record/tables/cFate.h"
#include "Game/Record/tables/cHero.h"
#include "Game/Record/tables/cHorse.h"
#include "Game/Record/tables/cLevel.h"
#include "Game/Record/tables/cLordExp.h"
#include "Game/Record/tables/cOrnament.h"
#include "Game/Record/tables/cPartSkill.h"
#include "Game/Record/tables/cSkill.h"
#include "Game/Record/tables/cWeapon.h"
#include "Game/Record/lists/chat_item.h"

// The design data for the whole run: the twelve binary tables and the eight XML tables,
// loaded once after the hot update, then lookups by id, names, descriptions, small images
// and stars of any id, and the chat list.
//
// The tables can arrive with a hot update, so a lookup of an id a table lacks logs a line
// naming the table and the id and gives null; callers treat null as a missing row.
class CDataManager
{
public:
    // Makes the instance, which loads every table, unless it exists; returns 1.
    static int Create();
    // Null before Create.
    static CDataManager* Instance();
    // Deletes the instance; returns null.
    static CDataManager* Destory();

    virtual ~CDataManager();
    CDataManager(const CDataManager&) = delete;
    CDataManager& operator=(const CDataManager&) = delete;

    const cHeroItem* GetHero(int id) const;
    const cSkillItem* GetSkill(int id) const;
    const cEquipItem* GetWeapon(int id) const;
    const cEquipItem* GetArmor(int id) const;
    const cEquipItem* GetHorse(int id) const;
    const cEquipItem* GetOrnament(int id) const;
    const cPartSkillItem* GetPartSkill(int id) const;
    const cConsumablesItem* GetConsumables(int id) const;
    const cLevelExpItem* GetAltar(int level) const;
    const cLevelExpItem* GetLordExp(int level) const;
    // A chapter by its id; a stage id is not a chapter id.
    const cLevelItem* GetLevel(int chapterId) const;
    int GetLevelNum() const;

    // The star indexes: sizes, and the id at an index, highest star first.
    int GetHeroSNum() const;
    int GetSkillSNum() const;
    int GetWeaponSNum() const;
    int GetArmorSNum() const;
    int GetHorseSNum() const;
    int GetOrnamentSNum() const;
    int GetHeroS(int index) const;
    int GetSkillS(int index) const;
    int GetWeaponS(int index) const;
    int GetArmorS(int index) const;
    int GetHorseS(int index) const;
    int GetOrnamentS(int index) const;

    int GetFateByHero(int heroId, std::vector<cFateItem>& fates) const;
    int get_pskill_by_id(int skillId, std::vector<cPartSkillItem>& fragments) const;

    std::string GetHeroName(int heroId) const;
    // The name and the description of any id; an id without one logs and gives an empty
    // text.
    std::string GetNameByID(int id) const;
    std::string GetDesByID(int id) const;
    // The small image name of any id, valid until the next call.
    const char* GetImageSById(int id);
    // The star grade of any id; 0 when the id's table lacks its row.
    int GetStartById(int id) const;
    // The star GetStartById gives, and whether it is a star at all: false when the id's table
    // lacks its row (the star is then 0) or a prop's grade lies outside 1-25 (the star is then
    // the grade itself).
    bool FindStarById(int id, int& star) const;
    // The star of an id no table decides (gold, silver, and every id beyond the table kinds);
    // false, the star untouched, for the rest.
    static bool FindFixedStar(int id, int& star);
    // Whether the id names a thing the game knows: a row of its kind's table (heroes,
    // skills, equipment, props, fragments) or silver, gold or the present 22001. Writes no
    // log line, so a caller refusing an unknown id reports it once.
    bool IsKnownId(int id) const;

    // Appends the line; the oldest lines go once the list holds 50.
    void AddChatList(chat_item item);
    const std::list<chat_item>& GetChatList() const { return m_chatList; }

private:
    CDataManager();

    void LoadTables();
    static void LoadXmlTables();
    static void ClearXmlTables();
    bool FindStarOfTable(int id, int& star) const;
    const char* SetImageName(const std::string& name);

    std::unique_ptr<cHero> m_hero;
    std::unique_ptr<cSkill> m_skill;
    std::unique_ptr<cWeapon> m_weapon;
    std::unique_ptr<cArmor> m_armor;
    std::unique_ptr<cHorse> m_horse;
    std::unique_ptr<cOrnament> m_ornament;
    std::unique_ptr<cLevel> m_level;
    std::unique_ptr<cPartSkill> m_partSkill;
    std::unique_ptr<cFate> m_fate;
    std::unique_ptr<cConsumables> m_consumables;
    std::unique_ptr<cAltar> m_altar;
    std::unique_ptr<cLordExp> m_lordExp;
    // The last small image name handed out; held whole, however long.
    std::string m_imageName;
    std::list<chat_item> m_chatList;
};

extern CDataManager* g_CDataManager;

#endif
