/*
 * Owns the binary design tables and answers questions about ids from them, with the XML tables
 * kept in singletons of their own that are loaded and cleared along with the instance. Most
 * answers start from the id's thousands, which select the table; silver, gold and the present lie
 * beyond that range and are handled by separate cases. Create must run before any lookup through
 * Instance. Small image names share one buffer in the instance, so asking for one replaces the
 * last.
 */
#include "Game/Record/CDataManager.h"

#include <cstdio>
#include <utility>

#include "Common/ResManager.h"
#include "Common/StringManager.h"
#include "platform/CCCommon.h"
#include "xml/XmlHeroExp.h"
#include "xml/XmlHeroPosition.h"
#include "xml/XmlLibao.h"
#include "xml/XmlRankScore.h"
#include "xml/XmlResource.h"
#include "xml/XmlSkillBook.h"
#include "xml/XmlVip.h"
#include "xml/XmlWeiJiaoRule.h"

CDataManager* g_CDataManager = nullptr;

namespace {

const char* const kNoName = "CDataManager: id %d has no name";
const char* const kNoDescription = "CDataManager: id %d has no description";
const char* const kNoImage = "CDataManager: res.xml has no small image of id %d, %s is shown";

// The image of an id without one of its own.
const char* const kFallbackImage = "XHP6005x.png";
// Takes a long long, so the argument must be cast to match.
const char* const kFragmentImagePattern = "CZ%lld.png";
const int kFragmentIconBase = 16;

const int kSilverId = 21001;
const int kGoldId = 21002;
const int kPresentId = 22001;
const int kSilverStar = 4;
const int kGoldStar = 5;
// The star of ids that have no table of their own.
const int kDefaultStar = 2;
const size_t kChatListLimit = 50;
const int kNameText = 0;
const int kDescriptionText = 1;

// Ids of one kind span 1000 numbers: heroes 1-999, skills, the four equipment kinds, props,
// the skill types 7000-7999, NPCs and passive-skill fragments.
const int kKindSpan = 1000;
// The values are the quotients of id / kKindSpan, so 3005 is kArmour, and they cannot be
// renumbered freely. Range checks such as kHeroes to kProps also rely on their order.
enum Kind
{
    kHeroes = 0,
    kSkills = 1,
    kWeapons = 2,
    kArmour = 3,
    kHorses = 4,
    kOrnaments = 5,
    kProps = 6,
    kFragments = 9,
};

// Props have grades 1-25; five grades make one star, from star 2.
const int kGradesPerStar = 5;
const int kHighestGrade = 25;
const int kLowestPropStar = 2;

std::string textOf(const char* key)
{
    return StringManager::GetSingletonPtr()->GetString(key);
}

// Builds a key such as "J5" from a letter and a number. The buffer holds the longest long long
// with room to spare for a short prefix.
std::string textOf(const char* letter, long long number)
{
    char key[48];
    std::snprintf(key, sizeof(key), "%s%lld", letter, number);
    return textOf(key);
}

// The id's kind, or -1 for an id of none.
int kindOf(int id)
{
    // The bounds are tested before dividing, since 0 and small negative ids would otherwise come
    // out as heroes. So 999 gives 0, 1000 gives 1, 9999 gives 9, and both 0 and 10000 give -1.
    return id >= 1 && id < 10 * kKindSpan ? id / kKindSpan : -1;
}

bool isStarGrade(int grade)
{
    return grade >= 1 && grade <= kHighestGrade;
}

// Grades 1 to 5 give star 2, 6 to 10 give star 3, and 21 to 25 give star 6. The 1 is taken off
// first so that grade 5 stays in the lowest group. A grade outside the range comes back unchanged,
// so callers that need a real star must test isStarGrade as well.
int starOfGrade(int grade)
{
    if (!isStarGrade(grade))
    {
        return grade;
    }
    return kLowestPropStar + (grade - 1) / kGradesPerStar;
}

} // namespace

int CDataManager::Create()
{
    if (!g_CDataManager)
    {
        // The pointer is set only after the constructor has finished, so Instance still gives null
        // to anything that runs while the tables load.
        g_CDataManager = new CDataManager();
    }
    return 1;
}

CDataManager* CDataManager::Instance()
{
    return g_CDataManager;
}

CDataManager* CDataManager::Destory()
{
    // Takes the binary tables with it and clears the XML ones; a later Create loads everything
    // afresh.
    delete g_CDataManager;
    g_CDataManager = nullptr;
    return nullptr;
}

CDataManager::CDataManager()
{
    LoadTables();
    LoadXmlTables();
}

CDataManager::~CDataManager()
{
    ClearXmlTables();
}

void CDataManager::LoadTables()
{
    ResManager* paths = ResManager::GetSingletonPtr();
    // Each entry first stores the new table in its member, which owns it, and then keeps a plain
    // pointer for the loop below. A new table needs a member and an entry here, or its lookups
    // would go through a null pointer.
    const std::pair<cData*, const char*> tables[] = {
        {(m_hero = std::make_unique<cHero>()).get(), "hero.bin"},
        {(m_skill = std::make_unique<cSkill>()).get(), "skill.bin"},
        {(m_weapon = std::make_unique<cWeapon>()).get(), "weapon.bin"},
        {(m_armor = std::make_unique<cArmor>()).get(), "armor.bin"},
        {(m_horse = std::make_unique<cHorse>()).get(), "horse.bin"},
        {(m_ornament = std::make_unique<cOrnament>()).get(), "ornament.bin"},
        {(m_level = std::make_unique<cLevel>()).get(), "level.bin"},
        {(m_partSkill = std::make_unique<cPartSkill>()).get(), "partskill.bin"},
        {(m_fate = std::make_unique<cFate>()).get(), "fate.bin"},
        {(m_consumables = std::make_unique<cConsumables>()).get(), "consumables.bin"},
        {(m_altar = std::make_unique<cAltar>()).get(), "altar.bin"},
        {(m_lordExp = std::make_unique<cLordExp>()).get(), "exp.bin"},
    };
    for (const auto& table : tables)
    {
        // One call serves all the tables through their common base, each with the path ResManager
        // gives for its file name.
        table.first->ReadS(paths->GetPath(table.second));
    }
}

void CDataManager::LoadXmlTables()
{
    XmlLibao::getInstance()->loadXml();
    XmlSkillBook::getInstance()->loadXml();
    XmlRankScore::getInstance()->loadXml();
    XmlWeiJiaoRule::getInstance()->loadXml();
    XmlVip::getInstance()->loadXml();
    XmlHeroExp::getInstance()->loadXml();
    XmlResource::getInstance()->loadXml();
    XmlHeroPosition::getInstance()->loadXml();
}

// Must name the same tables as LoadXmlTables: these singletons outlive the instance, so one left
// out here would keep its rows after the instance is gone.
void CDataManager::ClearXmlTables()
{
    XmlLibao::getInstance()->clear();
    XmlSkillBook::getInstance()->clear();
    XmlRankScore::getInstance()->clear();
    XmlWeiJiaoRule::getInstance()->clear();
    XmlVip::getInstance()->clear();
    XmlHeroExp::getInstance()->clear();
    XmlResource::getInstance()->clear();
    XmlHeroPosition::getInstance()->clear();
}

const cHeroItem* CDataManager::GetHero(int id) const
{
    // The cast is unchecked, here and in the lookups below: the row type has to be the one the
    // table really holds. A null row stays null through it.
    return static_cast<const cHeroItem*>(m_hero->GetItem(id));
}

const cSkillItem* CDataManager::GetSkill(int id) const
{
    return static_cast<const cSkillItem*>(m_skill->GetItem(id));
}

const cEquipItem* CDataManager::GetWeapon(int id) const
{
    // The four equipment tables share one row type, so callers can treat their rows alike once the
    // right table has been chosen.
    return static_cast<const cEquipItem*>(m_weapon->GetItem(id));
}

const cEquipItem* CDataManager::GetArmor(int id) const
{
    return static_cast<const cEquipItem*>(m_armor->GetItem(id));
}

const cEquipItem* CDataManager::GetHorse(int id) const
{
    return static_cast<const cEquipItem*>(m_horse->GetItem(id));
}

const cEquipItem* CDataManager::GetOrnament(int id) const
{
    return static_cast<const cEquipItem*>(m_ornament->GetItem(id));
}

const cPartSkillItem* CDataManager::GetPartSkill(int id) const
{
    return static_cast<const cPartSkillItem*>(m_partSkill->GetItem(id));
}

const cConsumablesItem* CDataManager::GetConsumables(int id) const
{
    return static_cast<const cConsumablesItem*>(m_consumables->GetItem(id));
}

const cLevelExpItem* CDataManager::GetAltar(int level) const
{
    // Altar and lord experience rows are keyed by level, not by an id with a kind in its
    // thousands.
    return static_cast<const cLevelExpItem*>(m_altar->GetItem(level));
}

const cLevelExpItem* CDataManager::GetLordExp(int level) const
{
    return static_cast<const cLevelExpItem*>(m_lordExp->GetItem(level));
}

const cLevelItem* CDataManager::GetLevel(int chapterId) const
{
    return static_cast<const cLevelItem*>(m_level->GetItem(chapterId));
}

int CDataManager::GetLevelNum() const
{
    return m_level->GetItemNum();
}

int CDataManager::GetHeroSNum() const
{
    return m_hero->GetSNum();
}

int CDataManager::GetSkillSNum() const
{
    return m_skill->GetSNum();
}

int CDataManager::GetWeaponSNum() const
{
    return m_weapon->GetSNum();
}

int CDataManager::GetArmorSNum() const
{
    return m_armor->GetSNum();
}

int CDataManager::GetHorseSNum() const
{
    return m_horse->GetSNum();
}

int CDataManager::GetOrnamentSNum() const
{
    return m_ornament->GetSNum();
}

int CDataManager::GetHeroS(int index) const
{
    return m_hero->GetSItem(index);
}

int CDataManager::GetSkillS(int index) const
{
    return m_skill->GetSItem(index);
}

int CDataManager::GetWeaponS(int index) const
{
    return m_weapon->GetSItem(index);
}

int CDataManager::GetArmorS(int index) const
{
    return m_armor->GetSItem(index);
}

int CDataManager::GetHorseS(int index) const
{
    return m_horse->GetSItem(index);
}

int CDataManager::GetOrnamentS(int index) const
{
    return m_ornament->GetSItem(index);
}

int CDataManager::GetFateByHero(int heroId, std::vector<cFateItem>& fates) const
{
    return m_fate->GetFateByHero(heroId, fates);
}

int CDataManager::get_pskill_by_id(int skillId, std::vector<cPartSkillItem>& fragments) const
{
    return m_partSkill->get_pskill_by_id(skillId, fragments);
}

std::string CDataManager::GetHeroName(int heroId) const
{
    // Hero names take the odd numbers: hero 1 reads "J1" and hero 3 reads "J5". The 2LL makes the
    // product a long long, so a large id cannot overflow an int.
    return textOf("J", 2LL * heroId - 1);
}

std::string CDataManager::GetNameByID(int id) const
{
    std::string key;
    // The key derived from the id comes first; the fixed keys below serve only ids for which none
    // can be derived.
    if (cDSItem::ItemKeyOf(id, kNameText, key))
    {
        return textOf(key.c_str());
    }
    switch (id)
    {
    case kSilverId: return textOf("A76");
    case kGoldId: return textOf("A75");
    case kPresentId: return textOf("A429");
    default: break;
    }
    engine2d::CCLog(kNoName, id);
    return std::string();
}

std::string CDataManager::GetDesByID(int id) const
{
    std::string key;
    // Unlike names, descriptions have no fixed keys for silver, gold and the present; when no key
    // is derived for them, they take the logged, empty path.
    if (cDSItem::ItemKeyOf(id, kDescriptionText, key))
    {
        return textOf(key.c_str());
    }
    engine2d::CCLog(kNoDescription, id);
    return std::string();
}

const char* CDataManager::GetImageSById(int id)
{
    const int kind = kindOf(id);
    // Covers kinds 0 to 8, including the two without a table in this class, because their images
    // come from the XML resources and not from a binary row.
    if (kind >= kHeroes && kind < kFragments)
    {
        const st_resource* resource = XmlResource::getInstance()->getResByType(id);
        // An entry with an empty small image counts as missing, so the caller gets the fallback
        // and not an empty name.
        if (resource && !resource->img_s.empty())
        {
            return SetImageName(resource->img_s);
        }
        engine2d::CCLog(kNoImage, id, kFallbackImage);
        return SetImageName(kFallbackImage);
    }
    if (kind == kFragments)
    {
        const cPartSkillItem* fragment = GetPartSkill(id);
        if (!fragment)
        {
            return SetImageName(kFallbackImage);
        }
        char name[48];
        // A fragment's file number is its icon plus 16: icon 5 gives "CZ21.png". Widening before
        // the addition keeps the sum from overflowing an int.
        std::snprintf(name, sizeof(name), kFragmentImagePattern, static_cast<long long>(fragment->icon) + kFragmentIconBase);
        return SetImageName(name);
    }
    // Reached with a kind of -1, which means ids below 1 or from 10000 up.
    switch (id)
    {
    case kSilverId: return SetImageName("XHP6116x.png");
    case kGoldId: return SetImageName("XHP6117x.png");
    case kPresentId: return SetImageName("Tx_248.png");
    default: return SetImageName(kFallbackImage);
    }
}

// The copy lets callers pass a temporary or a local buffer and still get a pointer that outlives
// it. A caller needing two names at once has to copy the first before asking for the second.
const char* CDataManager::SetImageName(const std::string& name)
{
    m_imageName = name;
    return m_imageName.c_str();
}

int CDataManager::GetStartById(int id) const
{
    // Drops the flag FindStarById returns, so the caller cannot tell a real star from a prop's
    // grade that lies outside the range.
    int star = 0;
    FindStarById(id, star);
    return star;
}

bool CDataManager::FindStarById(int id, int& star) const
{
    // The order matters: the table search expects only ids of the table kinds, and the fixed stars
    // take all others away first.
    return FindFixedStar(id, star) || FindStarOfTable(id, star);
}

bool CDataManager::FindFixedStar(int id, int& star)
{
    switch (id)
    {
    case kSilverId: star = kSilverStar; return true;
    case kGoldId: star = kGoldStar; return true;
    default: break;
    }
    // An id of 0 (or a small negative one) looks up the hero table, as the kind by
    // division says.
    const int kind = id / kKindSpan;
    // Ids of these kinds are left to the tables. The rest get star 2: 7002, 9005 and 22001 all do,
    // and so does -1000, whose quotient is -1.
    if (kind >= kHeroes && kind <= kProps)
    {
        return false;
    }
    star = kDefaultStar;
    return true;
}

// Expects an id whose quotient by 1000 lies between 0 and 6, as FindFixedStar leaves it; any other
// would end up in the ornament lookup. The star is written on every path, with 0 for a missing
// row.
bool CDataManager::FindStarOfTable(int id, int& star) const
{
    const cEquipItem* equip = nullptr;
    switch (id / kKindSpan)
    {
    case kHeroes:
    {
        const cHeroItem* hero = GetHero(id);
        star = hero ? hero->star : 0;
        return hero != nullptr;
    }
    case kSkills:
    {
        const cSkillItem* skill = GetSkill(id);
        star = skill ? skill->star : 0;
        return skill != nullptr;
    }
    case kProps:
    {
        const cConsumablesItem* prop = GetConsumables(id);
        star = prop ? starOfGrade(prop->grade) : 0;
        // The star is already set to the raw grade when this gives false, so a prop of grade 30
        // yields 30 and false.
        return prop && isStarGrade(prop->grade);
    }
    case kWeapons: equip = GetWeapon(id); break;
    case kArmour: equip = GetArmor(id); break;
    case kHorses: equip = GetHorse(id); break;
    // Ornaments, the one table kind left.
    default: equip = GetOrnament(id); break;
    }
    star = equip ? equip->star : 0;
    return equip != nullptr;
}

bool CDataManager::IsKnownId(int id) const
{
    // Uses kindOf and not the plain division, so id 0 is unknown here although the star lookup
    // sends it to the hero table. Ids of kinds 7 and 8 fall to the default and are unknown as
    // well, even though they have a star and an image.
    switch (kindOf(id))
    {
    case kHeroes: return m_hero->HasItem(id);
    case kSkills: return m_skill->HasItem(id);
    case kWeapons: return m_weapon->HasItem(id);
    case kArmour: return m_armor->HasItem(id);
    case kHorses: return m_horse->HasItem(id);
    case kOrnaments: return m_ornament->HasItem(id);
    case kProps: return m_consumables->HasItem(id);
    case kFragments: return m_partSkill->HasItem(id);
    default: return id == kSilverId || id == kGoldId || id == kPresentId;
    }
}

void CDataManager::AddChatList(chat_item item)
{
    m_chatList.push_back(item);
    // Trimming follows the append and runs at 50, not above it: a list of 49 grows to 50, loses
    // its oldest line and is back at 49. The new line itself always stays.
    while (m_chatList.size() >= kChatListLimit)
    {
        m_chatList.pop_front();
    }
}
