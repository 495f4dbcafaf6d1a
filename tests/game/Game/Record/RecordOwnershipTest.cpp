#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Record/Defence.h"
#include "Game/Record/Hero.h"
#include "Game/Record/Horse.h"
#include "Game/Record/Ornament.h"
#include "Game/Record/Skill.h"
#include "Game/Record/Weapon.h"
#include "RecordFixture.h"

// Heroes own their slot-0 skill; the player's lists own every other item. These cases link,
// relink and delete them in the orders the game does (line-up changes, list replies that
// delete a whole list and link the new items, heroes and items removed one by one) and
// run under the sanitizers, which find any leak, double free or use of a deleted item.
namespace {

const int kHeroA = 1;
const int kHeroB = 2;
const int kOwnSkillA = 1001;
const int kOwnSkillB = 1002;
const int kSpareOwnSkill = 1003;
const int kListSkills[] = {1004, 1005, 1006};

// The player's lists, each item deleted through its own kind.
struct Lists
{
    ~Lists()
    {
        removeAllSkills();
        removeAllEquipment();
    }

    void removeAllSkills()
    {
        for (Skill* skill : skills)
        {
            delete skill;
        }
        skills.clear();
    }

    void removeAllEquipment()
    {
        for (Weapon* item : weapons)
        {
            delete item;
        }
        for (Defence* item : armour)
        {
            delete item;
        }
        for (Horse* item : horses)
        {
            delete item;
        }
        for (Ornament* item : ornaments)
        {
            delete item;
        }
        weapons.clear();
        armour.clear();
        horses.clear();
        ornaments.clear();
    }

    std::vector<Skill*> skills;
    std::vector<Weapon*> weapons;
    std::vector<Defence*> armour;
    std::vector<Horse*> horses;
    std::vector<Ornament*> ornaments;
};

class RecordOwnership : public RecordFixture
{
protected:
    void SetUp() override
    {
        RecordFixture::SetUp();
        for (int id : {kHeroA, kHeroB})
        {
            resgen::HeroRow row;
            row.id = id;
            row.star = 3;
            row.life = 100;
            hero(row);
        }
        for (int id : {kOwnSkillA, kOwnSkillB, kSpareOwnSkill, kListSkills[0], kListSkills[1], kListSkills[2]})
        {
            skill({id, 3, 7004, 10, 1, 0});
        }
        for (int id : {2001, 3001, 4001, 5001})
        {
            equip({id, 3, 5, 0, 1, 0});
        }
        loadRecords();
    }

    static std::unique_ptr<Hero> makeHero(int id, int skillId, int position)
    {
        std::unique_ptr<Hero> made(new Hero());
        made->SetID(id);
        made->SetSkill(0, skillId);
        made->SetPosition(position);
        made->SetOrderable(position);
        return made;
    }

    // A list reply for skills: the items get their codes from the server and are linked
    // to the line-up hero the code names.
    void fillSkills(Hero* lineupHero)
    {
        for (int slot = 1; slot <= 3; ++slot)
        {
            Skill* skill = new Skill(kListSkills[slot - 1]);
            lists.skills.push_back(skill);
            if (lineupHero)
            {
                lineupHero->SetSkill(skill, slot, true);
            }
        }
    }

    // A list reply for equipment, linked the same way.
    void fillEquipment(Hero* lineupHero)
    {
        lists.weapons.push_back(new Weapon(2001));
        lists.armour.push_back(new Defence(3001));
        lists.horses.push_back(new Horse(4001));
        lists.ornaments.push_back(new Ornament(5001));
        if (lineupHero)
        {
            lineupHero->SetWeapon(lists.weapons.back());
            lineupHero->SetDefence(lists.armour.back());
            lineupHero->SetHorse(lists.horses.back());
            lineupHero->SetOrnament(lists.ornaments.back());
        }
    }

    // The line-up change: the pack hero takes the line-up hero's place, skills and items.
    static void changeHero(Hero& newHero, Hero& oldHero)
    {
        newHero.SetPosition(oldHero.GetPosition());
        newHero.SetOrderable(oldHero.GetOrderable());
        oldHero.SetPosition(0);
        oldHero.SetOrderable(0);
        for (int slot : {2, 3, 1})
        {
            newHero.SetSkill(oldHero.GetSkill(slot), slot, true);
        }
        for (int slot = 1; slot <= 3; ++slot)
        {
            oldHero.SetOneSkillNULL(slot);
        }
        newHero.SetWeapon(oldHero.GetWeapon());
        oldHero.SetWeapon(nullptr);
        newHero.SetDefence(oldHero.GetArmor());
        oldHero.SetDefence(nullptr);
        newHero.SetHorse(oldHero.GetHorse());
        oldHero.SetHorse(nullptr);
        newHero.SetOrnament(oldHero.GetOrnament());
        oldHero.SetOrnament(nullptr);
    }

    // Reads every slot of a hero, as the hero screens do.
    static void show(Hero* shown)
    {
        if (!shown)
        {
            return;
        }
        shown->ConvertToString();
        for (int slot = 0; slot < 8; ++slot)
        {
            if (Equipment* item = shown->GetEquipment(slot))
            {
                EXPECT_NE(0, item->GetID());
            }
        }
    }

    Lists lists;
};

TEST_F(RecordOwnership, ReplacingTheOwnSkillDeletesThePreviousOne)
{
    std::unique_ptr<Hero> hero = makeHero(kHeroA, kOwnSkillA, 1);
    EXPECT_EQ(1, hero->SetSkill(0, kSpareOwnSkill));
    EXPECT_EQ(1, hero->SetSkill(0, kOwnSkillA));
    EXPECT_EQ(kOwnSkillA, hero->GetSkill(0)->GetID());
}

TEST_F(RecordOwnership, DeletingAHeroLeavesTheListItemsToTheLists)
{
    std::unique_ptr<Hero> hero = makeHero(kHeroA, kOwnSkillA, 2);
    fillSkills(hero.get());
    fillEquipment(hero.get());
    hero.reset();
    ASSERT_EQ(3u, lists.skills.size());
    EXPECT_EQ(5, lists.weapons[0]->getPosition());
    EXPECT_EQ(8, lists.skills[2]->getPosition());
}

TEST_F(RecordOwnership, DeletedItemsLeaveTheirSlotsEmpty)
{
    std::unique_ptr<Hero> hero = makeHero(kHeroA, kOwnSkillA, 1);
    fillSkills(hero.get());
    fillEquipment(hero.get());
    lists.removeAllEquipment();
    lists.removeAllSkills();
    EXPECT_EQ(nullptr, hero->GetWeapon());
    EXPECT_EQ(nullptr, hero->GetArmor());
    EXPECT_EQ(nullptr, hero->GetHorse());
    EXPECT_EQ(nullptr, hero->GetOrnament());
    EXPECT_EQ(nullptr, hero->GetSkill(1));
    EXPECT_EQ(nullptr, hero->GetSkill(3));
    ASSERT_NE(nullptr, hero->GetSkill(0));
    hero->CalcDestValue();
    // Only the own skill's 10 % of life is left.
    EXPECT_EQ(110, hero->GetDestLife());
    fillEquipment(hero.get());
    EXPECT_EQ(1, lists.weapons[0]->getPosition());
}

TEST_F(RecordOwnership, AnItemHeldByTwoHeroesLeavesBothWhenDeleted)
{
    std::unique_ptr<Hero> first = makeHero(kHeroA, kOwnSkillA, 1);
    std::unique_ptr<Hero> second = makeHero(kHeroB, kOwnSkillB, 2);
    fillEquipment(first.get());
    second->SetWeapon(first->GetWeapon());
    lists.removeAllEquipment();
    EXPECT_EQ(nullptr, first->GetWeapon());
    EXPECT_EQ(nullptr, second->GetWeapon());
}

TEST_F(RecordOwnership, AnItemOutlivesTheHeroesThatHeldIt)
{
    std::unique_ptr<Hero> first = makeHero(kHeroA, kOwnSkillA, 1);
    std::unique_ptr<Hero> second = makeHero(kHeroB, kOwnSkillB, 0);
    fillSkills(first.get());
    fillEquipment(first.get());
    changeHero(*second, *first);
    EXPECT_EQ(lists.weapons[0], second->GetWeapon());
    EXPECT_EQ(nullptr, first->GetWeapon());
    EXPECT_EQ(lists.skills[0], second->GetSkill(1));
    second.reset();
    first.reset();
    std::unique_ptr<Hero> third = makeHero(kHeroA, kOwnSkillA, 1);
    third->SetWeapon(lists.weapons[0]);
    third->SetSkill(lists.skills[0], 1, true);
    EXPECT_EQ(1, lists.weapons[0]->getPosition());
}

// The four things a run can delete, in any order: after each deletion the survivors are
// relinked (a list reply refills a deleted list and links it to the line-up hero) and
// shown, which reads every slot.
enum Step
{
    kDeleteLineupHero,
    kDeletePackHero,
    kRefillSkills,
    kRefillEquipment,
};

const char* const kStepNames[] = {"LineupHero", "PackHero", "Skills", "Equipment"};

std::vector<std::vector<Step>> allOrders()
{
    std::vector<Step> steps = {kDeleteLineupHero, kDeletePackHero, kRefillSkills, kRefillEquipment};
    std::vector<std::vector<Step>> orders;
    do
    {
        orders.push_back(steps);
    } while (std::next_permutation(steps.begin(), steps.end()));
    return orders;
}

class RecordDeletionOrder : public RecordOwnership, public ::testing::WithParamInterface<std::vector<Step>>
{
};

TEST_P(RecordDeletionOrder, LinksRelinksAndDeletes)
{
    std::unique_ptr<Hero> lineupHero = makeHero(kHeroA, kOwnSkillA, 1);
    std::unique_ptr<Hero> packHero = makeHero(kHeroB, kOwnSkillB, 0);
    fillSkills(lineupHero.get());
    fillEquipment(lineupHero.get());
    lineupHero->SetSkill(0, kSpareOwnSkill);
    changeHero(*packHero, *lineupHero);
    std::swap(lineupHero, packHero);
    for (Step step : GetParam())
    {
        switch (step)
        {
        case kDeleteLineupHero: lineupHero.reset(); break;
        case kDeletePackHero: packHero.reset(); break;
        case kRefillSkills:
            lists.removeAllSkills();
            fillSkills(lineupHero.get());
            break;
        case kRefillEquipment:
            lists.removeAllEquipment();
            fillEquipment(lineupHero.get());
            break;
        }
        show(lineupHero.get());
        show(packHero.get());
    }
    EXPECT_EQ(3u, lists.skills.size());
    EXPECT_EQ(1u, lists.weapons.size());
}

INSTANTIATE_TEST_SUITE_P(Orders, RecordDeletionOrder, ::testing::ValuesIn(allOrders()),
                         [](const ::testing::TestParamInfo<std::vector<Step>>& info) {
                             std::string name;
                             for (Step step : info.param)
                             {
                                 name += name.empty() ? "" : "Then";
                                 name += kStepNames[step];
                             }
                             return name;
                         });

} // namespace
