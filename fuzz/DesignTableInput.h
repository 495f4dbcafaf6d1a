#ifndef FUZZ_DESIGNTABLEINPUT_H
#define FUZZ_DESIGNTABLEINPUT_H

// One input for the design tables, shared by the fuzz target and the test suite's replay
// of its seeds: the first byte picks the table file, the rest is the file. The caller
// writes the file under the resource root; walkDesignTables then loads every table (the
// others are missing) and asks each lookup something that reaches the loaded rows.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Common/Helper.h"
#include "Game/Record/CDataManager.h"
#include "xml/XmlHeroExp.h"
#include "xml/XmlHeroPosition.h"
#include "xml/XmlLibao.h"
#include "xml/XmlRankScore.h"
#include "xml/XmlSkillBook.h"
#include "xml/XmlVip.h"
#include "xml/XmlWeiJiaoRule.h"

namespace designfuzz {

// The files in the order the data manager loads them.
const char* const kTableFiles[] = {
    "res/hero.bin",          "res/skill.bin",           "res/weapon.bin",        "res/armor.bin",
    "res/horse.bin",         "res/ornament.bin",        "res/level.bin",         "res/partskill.bin",
    "res/fate.bin",          "res/consumables.bin",     "res/altar.bin",         "res/exp.bin",
    "res/xml/gifts.xml",     "res/xml/skill_book.xml",  "res/xml/rank_score.xml", "res/xml/weijiao_rule.xml",
    "res/xml/vip.xml",       "res/xml/hero_exp.xml",    "res/xml/res.xml",       "res/xml/hero_position.xml",
};
const size_t kTableCount = sizeof(kTableFiles) / sizeof(kTableFiles[0]);

// The file an input feeds; null for an empty input.
inline const char* tableFileOf(const uint8_t* data, size_t size)
{
    return size == 0 ? nullptr : kTableFiles[data[0] % kTableCount];
}

// Keeps the optimiser from dropping what a lookup gave.
inline void touch(const std::string& text, size_t& total)
{
    total += text.size();
}

// The first ids of each kind, and the ids a file's rows are most likely to carry.
inline std::vector<int> probeIds()
{
    std::vector<int> ids = {-1, 0, 21001, 21002, 22001, 99999};
    for (int kind = 0; kind < 10; ++kind)
    {
        for (int offset : {0, 1, 2, 5, 12, 999})
        {
            ids.push_back(kind * 1000 + offset);
        }
    }
    return ids;
}

inline void walkStarIndexes(const CDataManager& data, size_t& total)
{
    for (int i = 0; i < data.GetHeroSNum(); ++i) total += data.GetHeroS(i);
    for (int i = 0; i < data.GetSkillSNum(); ++i) total += data.GetSkillS(i);
    for (int i = 0; i < data.GetWeaponSNum(); ++i) total += data.GetWeaponS(i);
    for (int i = 0; i < data.GetArmorSNum(); ++i) total += data.GetArmorS(i);
    for (int i = 0; i < data.GetHorseSNum(); ++i) total += data.GetHorseS(i);
    for (int i = 0; i < data.GetOrnamentSNum(); ++i) total += data.GetOrnamentS(i);
}

// The chapters asked about: ids 1, 101, 201, ...
const int kProbedChapters = 64;

inline void walkCampaign(const CDataManager& data, size_t& total)
{
    const int chapters = std::min(data.GetLevelNum(), kProbedChapters);
    for (int chapterId = 1; chapterId < 100 * chapters + 1; chapterId += 100)
    {
        const cLevelItem* chapter = data.GetLevel(chapterId);
        if (!chapter)
        {
            continue;
        }
        touch(chapter->GetText(), total);
        const int stages = static_cast<int>(chapter->stages.size());
        for (int k = 0; k <= stages + 1; ++k)
        {
            touch(chapter->GetText(k), total);
            touch(chapter->GetTextDetail(k), total);
            touch(chapter->GetTextMaxMess(k), total);
        }
        for (const subLevel& stage : chapter->stages)
        {
            total += static_cast<size_t>(Helper::getNextTaskByTaskType(stage.id));
            total += static_cast<size_t>(stage.dropCount + stage.secondCount);
        }
    }
}

inline void walkXmlTables(size_t& total)
{
    for (int key : {0, 1, 2, 3, 5, 8, 1001, 6000})
    {
        total += static_cast<size_t>(XmlVip::getInstance()->getMoneyByLevel(key));
        total += static_cast<size_t>(XmlSkillBook::getInstance()->getExpByLevel(key));
        total += static_cast<size_t>(XmlRankScore::getInstance()->getScoreByRank(key));
        total += static_cast<size_t>(XmlWeiJiaoRule::getInstance()->getReward(key, key).coin);
        total += XmlHeroPosition::getInstance()->getHeroPositionByType(key) != nullptr;
        total += XmlHeroExp::getInstance()->getExpInfoByLevel(key) != nullptr;
        if (const st_libao* bag = XmlLibao::getInstance()->getLibaoByType(key))
        {
            total += bag->items.size();
        }
    }
    for (int star = 0; star <= 7; ++star)
    {
        total += static_cast<size_t>(Helper::getHeroLevelByExp(1 << 20, star));
    }
}

// Loads every table, walks every lookup, and unloads them again.
inline size_t walkDesignTables()
{
    CDataManager::Create();
    CDataManager& data = *CDataManager::Instance();
    size_t total = 0;
    for (int id : probeIds())
    {
        touch(data.GetNameByID(id), total);
        touch(data.GetDesByID(id), total);
        touch(data.GetImageSById(id), total);
        total += static_cast<size_t>(data.GetStartById(id));
        std::vector<cFateItem> fates;
        total += static_cast<size_t>(data.GetFateByHero(id, fates));
        std::vector<cPartSkillItem> fragments;
        total += static_cast<size_t>(data.get_pskill_by_id(id, fragments));
    }
    walkStarIndexes(data, total);
    walkCampaign(data, total);
    walkXmlTables(total);
    total += static_cast<size_t>(Helper::getAltarLevel(1 << 30));
    total += static_cast<size_t>(Helper::getAlterCurrentExp(1 << 30));
    total += static_cast<size_t>(data.GetLordExp(1) != nullptr);
    CDataManager::Destory();
    return total;
}

} // namespace designfuzz

#endif
