/*
 * Builds one fixed set of design rows for the player record tests and gives them access to the
 * record and to ready heroes. The base fixture is set up first, the rows follow, and loadRecords()
 * comes after the last row. Tests reach the record through a single accessor, which follows the
 * singleton, so it still works after a test deletes the record.
 */
#include "PlayerRecordFixture.h"

#include <initializer_list>

#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"

void PlayerRecordFixture::SetUp()
{
    RecordFixture::SetUp();
    for (int id = 1; id <= kStarFiveHero; ++id)
    {
        resgen::HeroRow row;
        row.id = id;
        // Just hero 20 gets 5 stars, so a sort by star has one hero that must lead.
        row.star = id == kStarFiveHero ? 5 : 3;
        row.life = 100;
        row.power = 50;
        row.attack = 80;
        row.defence = 60;
        row.skillId = kOwnSkill;
        hero(row);
    }
    skill({1001, 3, 7000, 50, 5, 0});
    skill({1002, 2, 7002, 10, 1, 0});
    skill({1003, 4, 7003, 5, 0, 0});
    skill({1004, 3, 7004, 10, 0, 0});
    for (const resgen::EquipRow& row : std::initializer_list<resgen::EquipRow>{
             {2001, 3, 10.0f, 0, 2.0f, 0},
             {2002, 3, 11.0f, 0, 2.0f, 0},
             {2003, 5, 30.0f, 0, 4.0f, 0},
             {2005, 2, 5.0f, 0, 1.0f, 0},
             {3001, 3, 6.0f, 0, 1.0f, 0},
             {4001, 3, 20.0f, 0, 3.0f, 0},
             {5001, 3, 7.0f, 0, 0.5f, 0}})
    {
        equip(row);
    }
    resgen::ConsumableRow common;
    common.id = 6001;
    common.grade = 2;
    prop(common);
    resgen::ConsumableRow rare;
    rare.id = 6002;
    rare.grade = 5;
    prop(rare);
    for (int id = 9001; id <= 9004; ++id)
    {
        // The last value numbers the pieces: 9001 gives 1 and 9004 gives 4.
        fragment({id, 0, 4, 1101, id - 9000});
    }
    fragment({9011, 0, 2, 1102, 11});
    fragment({9012, 0, 2, 1102, 12});
    heroExp(1, 0);
    heroExp(2, 100);
    heroExp(3, 300);
    lordExp(1, 7);
    lordExp(2, 9);
    loadRecords();
}

PlayerRecord& PlayerRecordFixture::record()
{
    return *PlayerRecord::GetSingletonPtr();
}

Hero* PlayerRecordFixture::makeHero(int id, int level, const std::string& uniqueId)
{
    // The caller owns the hero until a list of the record takes it.
    Hero* made = new Hero();
    made->SetID(id);
    made->SetSkill(0, kOwnSkill);
    made->SetLevel(level);
    made->setUniqueId(uniqueId);
    return made;
}
