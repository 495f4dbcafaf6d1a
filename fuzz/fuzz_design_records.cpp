// The item and hero records over design rows that arrive with hot updates and numbers that
// arrive from the server: the input gives every value of a hero's row, four skill rows,
// the four equipment rows, up to seven bonds, the altar and hero experience tables, and
// the levels, positions, experience and extra values of a hero, its items and the player.
// The records then compute, render their texts and are linked, relinked and deleted.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "FuzzLog.h"
#include "FuzzInput.h"
#include "FuzzResourceRoot.h"
#include "Common/StringManager.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/Defence.h"
#include "Game/Record/Hero.h"
#include "Game/Record/HeroLineup.h"
#include "Game/Record/Horse.h"
#include "Game/Record/Ornament.h"
#include "Game/Record/Skill.h"
#include "Game/Record/Weapon.h"
#include "platform/CCCommon.h"

namespace {

using fuzzkit::FuzzInput;
using fuzzkit::le32;

const int kHeroId = 1;
const int kSkillIds[] = {1001, 1002, 1003, 1004};
const int kEquipIds[] = {2001, 3001, 4001, 5001};
const char* const kEquipFiles[] = {"res/weapon.bin", "res/armor.bin", "res/horse.bin", "res/ornament.bin"};
// Ids a bond may list: heroes of the line-up, the items and the skills above, and others.
const int kBondIds[] = {1, 2, 3, 2001, 3001, 4001, 5001, 1001, 1002, 1003, 1004, 0, -1, 7};
const int kMaxBonds = 7;
const int kLevels = 3;

void write(const char* file, const std::string& bytes)
{
    fuzzkit::writeResource(file, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

void writeTables(FuzzInput& in)
{
    write("res/hero.bin", le32(kHeroId) + in.bytes(42));
    std::string skills;
    for (int id : kSkillIds)
    {
        // Mostly the passive types, whose values feed the hero.
        skills += le32(id) + in.bytes(1) + le32(7000 + in.byte() % 7) + in.bytes(12);
    }
    write("res/skill.bin", skills);
    for (int kind = 0; kind < 4; ++kind)
    {
        write(kEquipFiles[kind], le32(kEquipIds[kind]) + in.bytes(17));
    }
    std::string fates;
    const int bonds = in.byte() % (kMaxBonds + 1);
    for (int i = 0; i < bonds; ++i)
    {
        fates += le32(10 + i) + le32(kHeroId) + le32(0) + in.bytes(2) + le32(in.number());
        const int ids = in.byte() % 8;
        for (int k = 0; k < ids; ++k)
        {
            fates += le32(kBondIds[in.byte() % (sizeof(kBondIds) / sizeof(kBondIds[0]))]);
        }
        if (ids < 7)
        {
            fates += le32(-1);
        }
    }
    write("res/fate.bin", fates);
    std::string altar;
    std::string heroExp = "<root>";
    for (int level = 0; level < kLevels; ++level)
    {
        // Altar levels need experience, or the altar walk never ends.
        altar += le32(level) + le32(1 + (in.int32() & 0xffff));
        heroExp += "<l level=\"" + std::to_string(level + 1) + "\" exp=\"" + std::to_string(in.number()) + "\"/>";
    }
    write("res/altar.bin", altar);
    write("res/xml/hero_exp.xml", heroExp + "</root>");
}

class FuzzLineup : public HeroLineup
{
public:
    bool IsInLineup(int heroId) const override { return heroId == 2 || heroId == kHeroId; }
    int GetAltarExp(Altar altar) const override { return exp[altar]; }

    int exp[4] = {};
};

void exercise(FuzzInput& in, FuzzLineup& lineup)
{
    for (int& exp : lineup.exp)
    {
        exp = in.number() & 0x7fff;
    }
    std::unique_ptr<Weapon> weapon(new Weapon(kEquipIds[0]));
    std::unique_ptr<Defence> armour(new Defence(kEquipIds[1]));
    std::unique_ptr<Horse> horse(new Horse(kEquipIds[2]));
    std::unique_ptr<Ornament> ornament(new Ornament(kEquipIds[3]));
    std::vector<std::unique_ptr<Skill>> skills;
    for (int i = 1; i < 4; ++i)
    {
        skills.emplace_back(new Skill(kSkillIds[i]));
    }
    Equipment* items[] = {weapon.get(), armour.get(), horse.get(), ornament.get(),
                          skills[0].get(), skills[1].get(), skills[2].get()};
    for (Equipment* item : items)
    {
        item->setExtraValue(in.number());
        item->setLevel(in.number());
        item->GetDstValueByLv(in.number());
        item->GetStar();
    }

    std::unique_ptr<Hero> hero(new Hero());
    hero->SetID(kHeroId);
    hero->SetSkill(0, kSkillIds[0]);
    hero->SetSkillLevel(in.number());
    hero->SetLevel(in.number());
    hero->SetExp(in.number());
    hero->SetPosition(in.number());
    hero->SetBaseAttack(in.number());
    hero->SetPotential(in.number());
    hero->setAttAdd(in.number());
    hero->SetWeapon(weapon.get());
    hero->SetDefence(armour.get());
    hero->SetHorse(horse.get());
    hero->SetOrnament(ornament.get());
    for (int slot = 1; slot < 4; ++slot)
    {
        hero->SetSkill(skills[slot - 1].get(), slot, true);
    }
    hero->ConvertToString();
    hero->GetBaseAndlevelLife();
    hero->GetsurplusPotential();
    hero->GetEquPostion(in.byte() % 10);
    hero->SetFateEnabled(10 + in.byte() % kMaxBonds);

    // Deleted in an order the input picks.
    switch (in.byte() % 3)
    {
    case 0: skills.clear(); weapon.reset(); break;
    case 1: hero.reset(); break;
    default: hero->SetWeapon(nullptr); hero->SetOneSkillNULL(1); break;
    }
    if (hero)
    {
        hero->ConvertToString();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzkit::useTemporaryResourceRoot("fuzz_design_records");
    mkdir(fuzzkit::resourcePath("res").c_str(), 0700);
    mkdir(fuzzkit::resourcePath("res/xml").c_str(), 0700);
    fuzzkit::silenceEngineLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    writeTables(in);
    CDataManager::Create();
    FuzzLineup lineup;
    HeroLineup::Install(&lineup);
    exercise(in, lineup);
    HeroLineup::Install(nullptr);
    CDataManager::Destory();
    return 0;
}
