/*
 * Checks how Helper puts an item into a hero's slot from the position number the item carries. For
 * each case the fixture builds a record with one hero at team position 2; the test then makes an
 * item, adds it to the record, sets its position, links it and reads back seven slots. One more
 * test on the same fixture checks the team size against the player's level.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "Common/Helper.h"
#include "Game/Record/Defence.h"
#include "Game/Record/GameEnable.h"
#include "Game/Record/Hero.h"
#include "Game/Record/Horse.h"
#include "Game/Record/Ornament.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/PlayerRecordFixture.h"
#include "Game/Record/Skill.h"
#include "Game/Record/Weapon.h"

namespace {

// Which slot of the hero at team position 2 an item ends in, by the item's kind and code.
struct LinkCase
{
    const char* name;
    char kind;
    int position;
    const char* slot;
};

void PrintTo(const LinkCase& c, std::ostream* os)
{
    *os << c.name;
}

// A line-up of one hero at team position 2; each case makes an item, links it and reads
// back the slot it should reach, or finds every slot empty.
class HelperHeroLink : public PlayerRecordFixture, public ::testing::WithParamInterface<LinkCase>
{
protected:
    void SetUp() override
    {
        PlayerRecordFixture::SetUp();
        hero = makeHero(1);
        hero->SetPosition(2);
        record().AddHero(hero);
    }

    Equipment* slotNamed(const std::string& slot) const
    {
        if (slot == "weapon") return hero->GetWeapon();
        if (slot == "armour") return hero->GetArmor();
        if (slot == "horse") return hero->GetHorse();
        if (slot == "ornament") return hero->GetOrnament();
        // Reads the digits after the word, so skill2 asks for slot 2. A name without digits there
        // makes std::stoi throw, so callers must pass one of the names the test lists.
        return hero->GetSkill(std::stoi(slot.substr(std::string("skill").size())));
    }

    Hero* hero = nullptr;
};

TEST_P(HelperHeroLink, ItemReachesTheSlotItsCodeNames)
{
    const LinkCase& c = GetParam();
    Equipment* item = nullptr;
    switch (c.kind)
    {
    case 'w': { Weapon* weapon = new Weapon(2001); record().AddWeapon(weapon); item = weapon; break; }
    case 'a': { Defence* armour = new Defence(3001); record().AddDefence(armour); item = armour; break; }
    case 'h': { Horse* horse = new Horse(4001); record().AddHorse(horse); item = horse; break; }
    case 'o': { Ornament* ornament = new Ornament(5001); record().AddOrnament(ornament); item = ornament; break; }
    default: { Skill* skill = new Skill(1002); record().AddSkill(skill); item = skill; break; }
    }
    // Must come before the link call, which gets the item alone and has to find the hero and slot
    // from it.
    item->setPosition(c.position);
    if (c.kind == 's')
    {
        Helper::addSkillToHero(static_cast<Skill*>(item));
    }
    else
    {
        Helper::addEquipToHero(item);
    }
    // Held as a std::string so that the comparison below is by content, not by pointer. An empty
    // name equals none of the seven, so each slot must then be null.
    const std::string slot = c.slot;
    for (const char* each : {"weapon", "armour", "horse", "ornament", "skill1", "skill2", "skill3"})
    {
        EXPECT_EQ(slot == each ? item : nullptr, slotNamed(each)) << each;
    }
}

// Four equipment positions belong to each hero: 5 to 8 are the weapon, armour, horse and ornament
// of hero 2, and 9 falls to hero 3, who is absent. For skills, 7 is slot 2 of hero 2, and 1
// belongs to the absent hero 1.
const LinkCase kLinkCases[] = {
    {"WeaponInTheWeaponSlot", 'w', 5, "weapon"},
    {"ArmourInTheArmourSlot", 'a', 6, "armour"},
    {"HorseInTheHorseSlot", 'h', 7, "horse"},
    {"OrnamentInTheOrnamentSlot", 'o', 8, "ornament"},
    {"WeaponCodedForTheArmourSlotStaysOut", 'w', 6, ""},
    {"UnequippedWeaponStaysOut", 'w', 0, ""},
    {"WeaponOfAMissingHeroStaysOut", 'w', 9, ""},
    {"SkillInItsSlot", 's', 7, "skill2"},
    {"UnequippedSkillStaysOut", 's', 0, ""},
    {"SkillOfAMissingHeroStaysOut", 's', 1, ""},
};

INSTANTIATE_TEST_SUITE_P(Helper, HelperHeroLink, ::testing::ValuesIn(kLinkCases),
                         [](const ::testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

TEST_F(HelperHeroLink, TeamSizeFollowsThePlayersOwnLevelNotTheOneGiven)
{
    // The record's level 11 decides the result of 5; the argument 1 has no say. A plain TEST_F has
    // no parameter, so GetParam must not be called here.
    record().setLevel(11);
    GameEnable::Create();
    EXPECT_EQ(5, Helper::getTeamMaxNumberByLevel(1));
}

} // namespace
