/*
 * Checks how the player record keeps its lists, swaps heroes, counts experience, copies server
 * messages and cleans up after itself. Short scenarios stand as captureless lambdas in a table
 * that one parameterised test runs; replacing a hero and copying session data have fixtures of
 * their own. Objects are made with new and handed to the record, which then owns them, so a test
 * keeps a unique_ptr just where it expects the record to refuse the object. The record is a
 * singleton made on first use, and deleting it lets the next call start from an empty one.
 */
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Record/Consumable.h"
#include "Game/Record/Defence.h"
#include "Game/Record/Ghost.h"
#include "Game/Record/Hero.h"
#include "Game/Record/Horse.h"
#include "Game/Record/Ornament.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/Skill.h"
#include "Game/Record/Weapon.h"
#include "LogCapture.h"
#include "PlayerRecordFixture.h"
#include "game.pb.h"
#include "network/DataContainer.h"
#include "network/GameEvent.h"

using testkit::LogCapture;

namespace {

// Free functions, because the lambdas in the table are outside the fixture class and could not
// call its inherited members unqualified.
PlayerRecord& record()
{
    return PlayerRecordFixture::record();
}

Hero* makeHero(int id, int level = 1, const std::string& uniqueId = std::string())
{
    return PlayerRecordFixture::makeHero(id, level, uniqueId);
}

const int kStarFiveHero = PlayerRecordFixture::kStarFiveHero;

// Declared ahead because the two types need each other: RecordCase names the fixture in its
// function type, and the fixture takes RecordCase as its parameter.
class PlayerRecordCases;

// One row of the table. A lambda converts to the plain function pointer only while it captures
// nothing, so a scenario gets what it needs from its argument or from the free functions above.
struct RecordCase
{
    const char* name;
    void (*run)(PlayerRecordCases& test);
};

// GoogleTest finds this overload by argument type and prints the scenario name instead of the raw
// bytes of the struct.
void PrintTo(const RecordCase& c, std::ostream* os)
{
    *os << c.name;
}

// The helpers are public because the lambdas call them from outside the class. The objects they
// make belong to the caller until the record accepts them.
class PlayerRecordCases : public PlayerRecordFixture, public ::testing::WithParamInterface<RecordCase>
{
public:
    static Ghost* soul(int heroId, int count, const std::string& uniqueId = "g")
    {
        Ghost* made = new Ghost();
        made->setType(heroId);
        made->setCount(count);
        made->setUniqueId(uniqueId);
        return made;
    }

    static Consumable* props(int type, int count)
    {
        Consumable* made = new Consumable(type);
        made->setCount(count);
        return made;
    }

    static Weapon* weapon(int id, const std::string& uniqueId)
    {
        Weapon* made = new Weapon(id);
        made->setUniqueId(uniqueId);
        return made;
    }

    // Reads the unique ids rather than the design ids, so that two weapons of the same star or
    // even the same id can be told apart.
    static std::vector<std::string> weaponOrder()
    {
        std::vector<std::string> order;
        for (int i = 0; i < record().GetWeaponNum(); ++i)
        {
            order.push_back(record().GetWeaponByIndex(i)->getUniqueId());
        }
        return order;
    }

    // Drains the event queue: each getTestId() call gives the next event, and 0 ends the loop.
    // Reading uses the events up, so a second call in the same test would return only what was
    // queued since.
    static std::vector<int> queuedEvents()
    {
        std::vector<int> events;
        for (int id = DataContainer::getInstance()->getTestId(); id != 0; id = DataContainer::getInstance()->getTestId())
        {
            events.push_back(id);
        }
        return events;
    }

    // Line-up heroes at positions and orders 1..count.
    static void fillLineup(int count)
    {
        // Id, position and order are all the same number, so the hero at index i has id i + 1. A
        // failed ASSERT_TRUE leaves just this helper; the calling scenario goes on.
        for (int place = 1; place <= count; ++place)
        {
            Hero* member = makeHero(place);
            member->SetPosition(place);
            member->SetOrderable(place);
            ASSERT_TRUE(record().AddHero(member));
        }
    }
};

TEST_P(PlayerRecordCases, Holds)
{
    // The fixture passes itself in, so each scenario runs after a fresh SetUp().
    GetParam().run(*this);
}

// Each name becomes part of a test name, so it must be unique in the table and made of letters and
// digits.
const RecordCase kRecordCases[] = {
    {"BeatCountsOnFromTheSetValue",
     [](PlayerRecordCases&) {
         // getBeat() raises the counter before returning it: set to 5, it gives 6 and then 7.
         // Reading it is therefore a change of state.
         record().setBeat(5);
         EXPECT_EQ(6, record().getBeat());
         EXPECT_EQ(7, record().getBeat());
     }},
    {"SecondSoulOfAHeldTypeMerges",
     [](PlayerRecordCases& t) {
         // The counts add up to 5 + 3 = 8 and the soul held first keeps its unique id. The
         // scenario keeps no pointer to either soul, so the merged one is the record's to dispose
         // of.
         record().addGhost(t.soul(12, 5, "first"));
         record().addGhost(t.soul(12, 3, "second"));
         ASSERT_EQ(1u, record().getGhostList().size());
         EXPECT_EQ(8, record().GetGhostByType(12)->getCount());
         EXPECT_EQ("first", record().GetGhost(0)->getUniqueId());
         EXPECT_EQ(nullptr, record().GetGhost(1));
     }},
    {"SoulOfNoCountIsNotAdded",
     [](PlayerRecordCases& t) {
         // A refused soul stays with the caller, hence the unique_ptr.
         std::unique_ptr<Ghost> none(t.soul(12, 0));
         record().addGhost(none.get());
         EXPECT_TRUE(record().getGhostList().empty());
     }},
    {"SecondPropOfAHeldTypeMerges",
     [](PlayerRecordCases& t) {
         // The two lots of 6001 become 2 + 4 = 6 in one entry. Prop 6002 comes second but has
         // grade 5 against grade 2, so it moves to the front.
         record().addConsumable(t.props(6001, 2));
         record().addConsumable(t.props(6002, 1));
         record().addConsumable(t.props(6001, 4));
         ASSERT_EQ(2u, record().getConsumableList().size());
         EXPECT_EQ(6002, record().getConsumableList()[0]->getType()) << "the higher grade first";
         EXPECT_EQ(6, record().getConsumableByType(6001)->getCount());
     }},
    {"PropsOfOneStarKeepTheOrderTheyCameIn",
     [](PlayerRecordCases& t) {
         // Enough props that a sort which is not stable mixes those of one star.
         const int kProps = 40;
         const int kStars = 3;
         for (int i = 0; i < kProps; ++i)
         {
             Consumable* prop = t.props(6000 + i, 1);
             // Stars go round 1, 2, 3: prop 6000 has 1, 6001 has 2, 6002 has 3, 6003 has 1 again.
             // Neighbours never share a star, so the sort has to move props past each other.
             prop->setStar(1 + i % kStars);
             record().addConsumable(prop);
         }
         record().SortConsumable();
         std::vector<int> expected;
         for (int star = kStars; star >= 1; --star)
         {
             // Builds the stable result directly. Star 3 takes i = 2, 5, up to 38, then star 2
             // takes 1, 4, up to 37, and star 1 takes 0, 3, up to 39: 13 + 13 + 14 = 40 props.
             for (int i = star - 1; i < kProps; i += kStars)
             {
                 expected.push_back(6000 + i);
             }
         }
         std::vector<int> order;
         for (const Consumable* prop : record().getConsumableList())
         {
             order.push_back(prop->getType());
         }
         EXPECT_EQ(expected, order);
     }},
    {"PropCountDownToZeroRemovesIt",
     [](PlayerRecordCases& t) {
         record().addConsumable(t.props(6001, 3));
         // The number is a change, not a new total. For a type that is not held it does nothing;
         // for 6001 the count goes from 3 to 2 and then to 0, where the entry leaves the list.
         record().setConsumableNum(6002, -3);
         record().setConsumableNum(6001, -1);
         EXPECT_EQ(2, record().getConsumableByType(6001)->getCount());
         record().setConsumableNum(6001, -2);
         EXPECT_EQ(nullptr, record().getConsumableByType(6001));
         EXPECT_TRUE(record().getConsumableList().empty());
     }},
    {"EqualStarWeaponsKeepTheirOrderAndAHigherStarLeads",
     [](PlayerRecordCases& t) {
         // Weapons 2001 and 2002 have 3 stars, 2005 has 2 and 2003 has 5. So "b" passes "low" but
         // stays behind "a", which has the same star and came earlier.
         record().AddWeapon(t.weapon(2001, "a"));
         record().AddWeapon(t.weapon(2005, "low"));
         record().AddWeapon(t.weapon(2002, "b"));
         EXPECT_EQ((std::vector<std::string>{"a", "b", "low"}), t.weaponOrder());
         record().AddWeapon(t.weapon(2003, "high"));
         EXPECT_EQ((std::vector<std::string>{"high", "a", "b", "low"}), t.weaponOrder());
     }},
    {"AddingToAListOutOfOrderSortsItWhole",
     [](PlayerRecordCases& t) {
         record().AddWeapon(t.weapon(2001, "a"));
         record().AddWeapon(t.weapon(2002, "b"));
         // An item that changes its id keeps its place until the next sort.
         record().GetWeaponByIndex(0)->SetID(2005);
         // The list is now "a" with 2 stars before "b" with 3. Finding a place for "c" alone would
         // leave that pair wrong; the expected order shows "a" moved to the end as well.
         record().AddWeapon(t.weapon(2001, "c"));
         EXPECT_EQ((std::vector<std::string>{"b", "c", "a"}), t.weaponOrder());
     }},
    {"RemovedItemIsDeletedAndAnUnheldOneIsRefused",
     [](PlayerRecordCases& t) {
         Weapon* held = t.weapon(2001, "a");
         record().AddWeapon(held);
         // The record neither holds nor deletes this weapon, so the unique_ptr frees it. The held
         // one is deleted by RemoveWeapon(), after which the pointer must not be followed; the
         // later checks go through the record.
         std::unique_ptr<Weapon> stranger(t.weapon(2002, "b"));
         EXPECT_EQ(0, record().RemoveWeapon(stranger.get()));
         EXPECT_EQ(held, record().GetWeaponByUniqueId("a"));
         EXPECT_EQ(1, record().RemoveWeapon(held));
         EXPECT_EQ(0, record().GetWeaponNum());
         EXPECT_EQ(nullptr, record().GetWeaponByUniqueId("a"));
         EXPECT_EQ(nullptr, record().GetSkillByIndex(0)) << "the skill form gives none for an empty list";
     }},
    {"TwoLevelsOfExperienceRaiseOneLevel",
     [](PlayerRecordCases& t) {
         // Level 1 needs 131 and level 2 needs 168.
         record().addPlayerExp(131 + 168 + 10);
         EXPECT_EQ(2, record().getLevel());
         EXPECT_EQ(309, record().getExperienceNum());
         EXPECT_EQ((std::vector<int>{GameEvent::kPlayerLevelUp}), t.queuedEvents());
     }},
    {"ExperienceShortOfTheLevelQueuesNothing",
     [](PlayerRecordCases& t) {
         // One point short of the 131 that level 1 needs. The points are kept, but neither the
         // level nor the event queue changes.
         record().addPlayerExp(130);
         EXPECT_EQ(1, record().getLevel());
         EXPECT_EQ(130, record().getExperienceNum());
         EXPECT_TRUE(t.queuedEvents().empty());
     }},
    {"TheStepToLevelFiveQueuesTheLevelUpThenTheGuide",
     [](PlayerRecordCases& t) {
         // Level and experience are set apart, and the setters queue no event of their own, as the
         // two expected events show.
         record().setLevel(4);
         // Levels 1-3 need 131 + 168 + 221 = 520, level 4 needs 290.
         record().setExperienceNum(520);
         // Brings the total to 520 + 290 = 810, exactly the sum for levels 1 to 4, so reaching the
         // threshold is enough.
         record().addPlayerExp(290);
         EXPECT_EQ(5, record().getLevel());
         EXPECT_EQ((std::vector<int>{GameEvent::kPlayerLevelUp, GameEvent::kGuideAtLevelFive}), t.queuedEvents());
     }},
    {"HeroExperienceSkipsAHeroAtThreeTimesThePlayerLevel",
     [](PlayerRecordCases&) {
         // The player is at level 1, so the limit is 3 x 1 = 3. This hero is already there and
         // gets no experience at all, not just no level.
         Hero* capped = makeHero(1, 3);
         Hero* growing = makeHero(2, 1);
         growing->SetPotential(4);
         record().AddHero(capped);
         record().AddHero(growing);
         // At 3 stars, level 2 starts at 50 and level 3 at 150, so 160 points lift the other hero
         // two levels in one call. Each level adds 15 potential: 4 + 30 = 34.
         record().addHeroExp(160);
         EXPECT_EQ(0, capped->GetExp());
         EXPECT_EQ(3, capped->GetLevel());
         EXPECT_EQ(160, growing->GetExp());
         EXPECT_EQ(3, growing->GetLevel());
         EXPECT_EQ(4 + 2 * 15, growing->GetPotential());
     }},
    {"HeroAtTheLineupSizeIsNone",
     [](PlayerRecordCases& t) {
         // Three heroes fill indexes 0 to 2. Index 3 equals the size and must give null rather
         // than read past the end, as must index 0 of the empty pack.
         t.fillLineup(3);
         EXPECT_NE(nullptr, record().GetHero(2));
         EXPECT_EQ(nullptr, record().GetHero(3));
         EXPECT_EQ(nullptr, record().GetPackHero(0));
     }},
    {"FullLineupRefusesAHeroAndTheCallerKeepsIt",
     [](PlayerRecordCases& t) {
         t.fillLineup(8);
         std::unique_ptr<Hero> ninth(makeHero(9));
         // The capture has to exist before the call whose message it is to hold.
         LogCapture log;
         EXPECT_FALSE(record().AddHero(ninth.get()));
         EXPECT_EQ(8u, record().GetHeroNum());
         EXPECT_TRUE(log.contains("Engine2d: PlayerRecord: the line-up holds 8 heroes already; hero 9 stays out"));
     }},
    {"ChangeHeroWithoutAnOldHeroJoinsAtTheEnd",
     [](PlayerRecordCases& t) {
         t.fillLineup(3);
         Hero* joining = makeHero(5);
         record().AddPackHero(joining);
         // With no hero to replace, the pack hero moves over and takes the next free place: three
         // heroes stand already, so position and order become 4 and the index is 3.
         EXPECT_EQ(1, record().ChangeHero(joining, nullptr));
         EXPECT_EQ(4, joining->GetPosition());
         EXPECT_EQ(4, joining->GetOrderable());
         EXPECT_EQ(joining, record().GetHero(3));
         EXPECT_EQ(0u, record().GetPackHeroNum());
         EXPECT_EQ(0, record().ChangeHero(nullptr, nullptr));
     }},
    {"ChangeHeroOnAFullLineupRefuses",
     [](PlayerRecordCases& t) {
         t.fillLineup(8);
         Hero* waiting = makeHero(9);
         record().AddPackHero(waiting);
         LogCapture log;
         // The refusal must come before anything moves: the hero is still in the pack and its
         // position is still 0.
         EXPECT_EQ(0, record().ChangeHero(waiting, nullptr));
         EXPECT_EQ(waiting, record().GetPackHero(0));
         EXPECT_EQ(0, waiting->GetPosition());
     }},
    {"ChangeHeroRefusesToHoldAHeroTwice",
     [](PlayerRecordCases& t) {
         t.fillLineup(2);
         Hero* member = record().GetHero(0);
         Hero* waiting = makeHero(5);
         record().AddPackHero(waiting);
         LogCapture log;
         // Hero 1 is already in the line-up, so it is refused whether it would join at the end or
         // replace another member.
         EXPECT_EQ(0, record().ChangeHero(member, nullptr));
         EXPECT_EQ(0, record().ChangeHero(member, record().GetHero(1)));
         std::unique_ptr<Hero> outsider(makeHero(6));
         // Here the hero to be replaced is the one waiting in the pack. A swap would put it into
         // the pack a second time, and with two entries for one hero the record could delete it
         // twice.
         EXPECT_EQ(0, record().ChangeHero(outsider.get(), waiting));
         EXPECT_TRUE(log.contains("Engine2d: PlayerRecord: hero 1 would stand in the line-up twice; the change is refused"));
         EXPECT_TRUE(log.contains("Engine2d: PlayerRecord: hero 5 would stand in the pack twice; the change is refused"));
         EXPECT_EQ(2u, record().GetHeroNum());
         EXPECT_EQ(1u, record().GetPackHeroNum());
         EXPECT_EQ(1, member->GetPosition());
     }},
    {"RemoveHeroDeletesAPackHeroAndUnlinksItsLineupPlace",
     [](PlayerRecordCases& t) {
         t.fillLineup(2);
         // This hero is in both lists, while hero 1 is in the line-up alone. Removal goes by the
         // pack, so hero 1 is refused; the shared hero is deleted once and its line-up entry goes
         // too, taking the count from 3 to 2. The pointer is dead from then on.
         Hero* both = makeHero(7);
         both->SetPosition(3);
         record().AddHero(both);
         record().AddPackHero(both);
         EXPECT_EQ(0, record().RemoveHero(record().GetHero(0))) << "only pack heroes are removed";
         EXPECT_EQ(1, record().RemoveHero(both));
         EXPECT_EQ(2u, record().GetHeroNum());
         EXPECT_EQ(0u, record().GetPackHeroNum());
     }},
    {"LookupsSearchThePackFirst",
     [](PlayerRecordCases&) {
         // Both heroes share id and unique id, so the result tells which list was searched first.
         // Position and order are set on the line-up hero alone, and those lookups find it there.
         Hero* inLineup = makeHero(4, 1, "same");
         inLineup->SetPosition(2);
         inLineup->SetOrderable(6);
         Hero* inPack = makeHero(4, 1, "same");
         record().AddHero(inLineup);
         record().AddPackHero(inPack);
         EXPECT_EQ(inPack, record().getHeroByUniqueId("same"));
         EXPECT_EQ(inPack, record().getHeroByType(4));
         EXPECT_EQ(inLineup, record().getHeroByPosition(2));
         EXPECT_EQ(inLineup, record().getHeroByOrder(6));
         EXPECT_EQ(nullptr, record().getHeroByType(5));
     }},
    {"SortsOrderTheLineupByOrderAndThePackByStar",
     [](PlayerRecordCases&) {
         // Added in the wrong order on purpose, so that index 0 changes only if the sort works.
         Hero* second = makeHero(1);
         second->SetOrderable(2);
         Hero* first = makeHero(2);
         first->SetOrderable(1);
         record().AddHero(second);
         record().AddHero(first);
         record().SortHeroByOrder();
         EXPECT_EQ(first, record().GetHero(0));
         Hero* plain = makeHero(3);
         Hero* bright = makeHero(kStarFiveHero);
         record().AddPackHero(plain);
         record().AddPackHero(bright);
         record().SortPackHeroByStar();
         EXPECT_EQ(bright, record().GetPackHero(0));
     }},
    {"TheRecordIsTheLineupHeroesReadWhileItLives",
     [](PlayerRecordCases&) {
         record().AddHero(makeHero(6));
         EXPECT_EQ(&record(), HeroLineup::Current());
         // Four different values, so that a mix-up between altars shows. The life altar reads what
         // setHpExp() stored.
         record().setAttackExp(11);
         record().setDefenseExp(12);
         record().setHpExp(13);
         record().setForceExp(14);
         const HeroLineup* lineup = HeroLineup::Current();
         EXPECT_TRUE(lineup->IsInLineup(6));
         EXPECT_FALSE(lineup->IsInLineup(7));
         EXPECT_EQ(11, lineup->GetAltarExp(HeroLineup::kAttackAltar));
         EXPECT_EQ(12, lineup->GetAltarExp(HeroLineup::kDefenceAltar));
         EXPECT_EQ(13, lineup->GetAltarExp(HeroLineup::kLifeAltar));
         EXPECT_EQ(14, lineup->GetAltarExp(HeroLineup::kForceAltar));
         // Heroes read the line-up through this static pointer, so deleting the record has to
         // clear it, or they would read freed memory.
         delete PlayerRecord::m_ptr;
         EXPECT_EQ(nullptr, HeroLineup::Current());
     }},
    {"RenownCopyIsReplacedAndSearchedByType",
     [](PlayerRecordCases&) {
         EXPECT_EQ(nullptr, record().getRenownByType(1));
         game::m_renowns_index first;
         first.add_renowns()->set_renown_type(1);
         record().setRenowns(first);
         game::m_renowns_index second;
         // The level is the size after adding, so the entries get levels 1, 2 and 3. Type 3 occurs
         // twice, and level 2 in the result proves that the first match wins.
         for (int type : {2, 3, 3})
         {
             game::Renown* renown = second.add_renowns();
             renown->set_renown_type(type);
             renown->set_level(second.renowns_size());
         }
         record().setRenowns(second);
         // Type 1 was in the first message only; it is gone because a new copy replaces the old
         // one instead of joining it.
         EXPECT_EQ(nullptr, record().getRenownByType(1));
         ASSERT_NE(nullptr, record().getRenownByType(3));
         EXPECT_EQ(2, record().getRenownByType(3)->level());
         EXPECT_EQ(3, record().getRenowns()->renowns_size());
     }},
};

// Replaces GoogleTest's numbering, so a scenario can be run by its name.
std::string recordCaseName(const ::testing::TestParamInfo<RecordCase>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(PlayerRecord, PlayerRecordCases, ::testing::ValuesIn(kRecordCases), recordCaseName);

// An old hero with skills 1002, 1003, 1004 in slots 1-3 and all four items, at line-up
// position 2, replaced by a pack hero.
class ChangeHeroWithOldHero : public PlayerRecordFixture
{
protected:
    // The base SetUp() runs first because the skills and items made here use its design rows. The
    // order then matters too: each object goes to the record, its owner, before the hero is linked
    // to it.
    void SetUp() override
    {
        PlayerRecordFixture::SetUp();
        Hero* first = makeHero(1);
        first->SetPosition(1);
        first->SetOrderable(1);
        record().AddHero(first);
        oldHero = makeHero(2);
        oldHero->SetPosition(2);
        oldHero->SetOrderable(2);
        record().AddHero(oldHero);
        for (int slot = 1; slot <= 3; ++slot)
        {
            // Skill id and slot go together: slot 1 holds 1002, slot 2 holds 1003 and slot 3 holds
            // 1004.
            skills[slot] = new Skill(1001 + slot);
            record().AddSkill(skills[slot]);
            oldHero->SetSkill(skills[slot], slot, true);
        }
        weapon = new Weapon(2001);
        armour = new Defence(3001);
        horse = new Horse(4001);
        ornament = new Ornament(5001);
        record().AddWeapon(weapon);
        record().AddDefence(armour);
        record().AddHorse(horse);
        record().AddOrnament(ornament);
        oldHero->SetWeapon(weapon);
        oldHero->SetDefence(armour);
        oldHero->SetHorse(horse);
        oldHero->SetOrnament(ornament);
        newHero = makeHero(3);
        record().AddPackHero(newHero);
    }

    Hero* oldHero = nullptr;
    Hero* newHero = nullptr;
    // Indexed by slot. Entry 0 stays null because slot 0 is the hero's own skill, which is set by
    // id and not handed over.
    Skill* skills[4] = {};
    Weapon* weapon = nullptr;
    Defence* armour = nullptr;
    Horse* horse = nullptr;
    Ornament* ornament = nullptr;
};

TEST_F(ChangeHeroWithOldHero, SkillsAndEquipmentPassToTheNewHero)
{
    ASSERT_EQ(1, record().ChangeHero(newHero, oldHero));
    EXPECT_EQ(2, newHero->GetPosition());
    EXPECT_EQ(2, newHero->GetOrderable());
    EXPECT_EQ(0, oldHero->GetPosition());
    EXPECT_EQ(0, oldHero->GetOrderable());
    for (int slot = 1; slot <= 3; ++slot)
    {
        EXPECT_EQ(skills[slot], newHero->GetSkill(slot)) << "slot " << slot;
        // Position numbers run through the line-up: place 2 has 5 to 8. Slots 1, 2 and 3 give 6, 7
        // and 8, and the equipment below runs from 5 for the weapon to 8 for the ornament.
        EXPECT_EQ(4 + slot + 1, skills[slot]->getPosition()) << "slot " << slot;
        EXPECT_EQ(nullptr, oldHero->GetSkill(slot)) << "slot " << slot;
    }
    EXPECT_EQ(weapon, newHero->GetWeapon());
    EXPECT_EQ(armour, newHero->GetArmor());
    EXPECT_EQ(horse, newHero->GetHorse());
    EXPECT_EQ(ornament, newHero->GetOrnament());
    EXPECT_EQ(5, weapon->getPosition());
    EXPECT_EQ(8, ornament->getPosition());
    // The four items sit in slots 4 to 7. They must be gone from the old hero, since an item
    // linked from two heroes would count for both.
    for (int slot = 4; slot < 8; ++slot)
    {
        EXPECT_EQ(nullptr, oldHero->GetEquipment(slot)) << "slot " << slot;
    }
    // The new hero takes the same index in the line-up, not the end, and the old one goes to the
    // pack, so both lists keep their size.
    ASSERT_EQ(2u, record().GetHeroNum());
    EXPECT_EQ(newHero, record().GetHero(1));
    ASSERT_EQ(1u, record().GetPackHeroNum());
    EXPECT_EQ(oldHero, record().GetPackHero(0));
}

TEST_F(ChangeHeroWithOldHero, ASkillOfTheNewHerosOwnIdIsTakenOff)
{
    // Skill 1003 is also what the old hero carries in slot 2. A hero may not have the same skill
    // twice, so that one is unlinked from both heroes and its position goes back to 0, while slots
    // 1 and 3 pass over as usual.
    newHero->SetSkill(0, 1003);
    ASSERT_EQ(1, record().ChangeHero(newHero, oldHero));
    EXPECT_EQ(0, skills[2]->getPosition());
    EXPECT_EQ(nullptr, newHero->GetSkill(2));
    EXPECT_EQ(nullptr, oldHero->GetSkill(2));
    EXPECT_EQ(skills[1], newHero->GetSkill(1));
    EXPECT_EQ(skills[3], newHero->GetSkill(3));
}

TEST_F(ChangeHeroWithOldHero, MissingItemsEmptyTheNewHerosSlots)
{
    // Empties two slots of the old hero and gives the new one a horse of its own. The hand-over
    // copies empty slots as well, so the new hero loses that horse instead of keeping it.
    oldHero->SetHorse(nullptr);
    oldHero->SetOneSkillNULL(3);
    Horse* ownHorse = new Horse(4001);
    record().AddHorse(ownHorse);
    newHero->SetHorse(ownHorse);
    ASSERT_EQ(1, record().ChangeHero(newHero, oldHero));
    EXPECT_EQ(nullptr, newHero->GetHorse());
    EXPECT_EQ(nullptr, newHero->GetSkill(3));
}

TEST_F(ChangeHeroWithOldHero, ANewHeroWithoutItsOwnSkillIsRefused)
{
    // Built by hand because makeHero() would give it a skill in slot 0.
    Hero* bare = new Hero();
    bare->SetID(4);
    record().AddPackHero(bare);
    LogCapture log;
    EXPECT_EQ(0, record().ChangeHero(bare, oldHero));
    EXPECT_TRUE(log.contains("Engine2d: PlayerRecord: hero 4 has no skill of its own and cannot replace hero 2"));
    // The check has to come before the hand-over starts: the old hero still has its position,
    // skill, weapon and index.
    EXPECT_EQ(2, oldHero->GetPosition());
    EXPECT_EQ(skills[1], oldHero->GetSkill(1));
    EXPECT_EQ(weapon, oldHero->GetWeapon());
    EXPECT_EQ(oldHero, record().GetHero(1));
    EXPECT_EQ(0, bare->GetPosition());
}

// Pairs the values a message carries with those the record should hold afterwards, for the two
// fields that are not copied as they are.
struct SnapshotCase
{
    int newbieStep;
    int taskType;
    int storedNewbie;
    int storedTaskType;
};

void PrintTo(const SnapshotCase& c, std::ostream* os)
{
    *os << "newbie " << c.newbieStep << ", task " << c.taskType;
}

class SessionSnapshot : public PlayerRecordFixture, public ::testing::WithParamInterface<SnapshotCase>
{
protected:
    // A template, so that one body fills all three message types; they need only have the same
    // setters. The four altar values differ, 11 to 14, so a swapped field shows.
    template <class Snapshot>
    static void fill(Snapshot& snapshot, const SnapshotCase& c)
    {
        snapshot.set_id("p1");
        snapshot.set_name("Liu");
        snapshot.set_newbie_step(c.newbieStep);
        snapshot.set_level(7);
        snapshot.set_exp(800);
        snapshot.set_silver(1000);
        snapshot.set_gold(50);
        snapshot.set_strength(25);
        snapshot.set_combat(9);
        snapshot.set_vip(2);
        snapshot.set_renown(300);
        snapshot.set_task_type(c.taskType);
        snapshot.set_rank(44);
        snapshot.set_remain_award(3);
        snapshot.set_strength_seconds(120);
        snapshot.set_combat_seconds(240);
        snapshot.set_attack_exp(11);
        snapshot.set_defense_exp(12);
        snapshot.set_force_exp(13);
        snapshot.set_blood_exp(14);
        snapshot.set_token("tok");
        snapshot.set_invite_code("inv");
        snapshot.set_be_invited_code("by");
        snapshot.set_wid("wb");
    }

    // Several fields change their name on the way: silver is read as coins, strength as fight
    // power, combat as power and blood experience as life experience.
    static void expectStored(const SnapshotCase& c)
    {
        PlayerRecord& r = record();
        EXPECT_EQ("p1", r.getID());
        EXPECT_EQ("Liu", r.getName());
        EXPECT_EQ(c.storedNewbie, r.getNewbie());
        EXPECT_EQ(7, r.getLevel());
        EXPECT_EQ(800, r.getExperienceNum());
        EXPECT_EQ(1000, r.getCoinNum());
        EXPECT_EQ(50, r.getGoldNum());
        EXPECT_EQ(25, r.getFightPowerNum());
        EXPECT_EQ(9, r.getPowerNUm());
        EXPECT_EQ(2, r.getVipLevel());
        EXPECT_EQ(300, r.getRenown());
        EXPECT_EQ(c.storedTaskType, r.getTaskType());
        EXPECT_EQ(3, r.getAward());
        EXPECT_EQ(120, r.getStrength_seconds());
        EXPECT_EQ(240, r.getCombat_seconds());
        EXPECT_EQ(11, r.getAttackExp());
        EXPECT_EQ(12, r.getDefenseExp());
        EXPECT_EQ(13, r.getForceExp());
        EXPECT_EQ(14, r.getHpExp());
        EXPECT_EQ("tok", r.getToken());
        EXPECT_EQ("inv", r.getInvite_code());
        EXPECT_EQ("by", r.getBe_invited_code());
        EXPECT_EQ("wb", r.getWeibo());
    }
};

TEST_P(SessionSnapshot, EveryFormIsCopiedAlike)
{
    // Beat and hero list are set beforehand to show that copying a session leaves them alone.
    // Reading the beat raises it, so 41 means the stored 40 was untouched.
    record().setBeat(40);
    record().AddHero(makeHero(1));
    game::m_sessions_create session;
    fill(session, GetParam());
    record().setSessionData(session);
    expectStored(GetParam());
    EXPECT_EQ(41, record().getBeat()) << "the beat stays";
    EXPECT_EQ(1u, record().GetHeroNum()) << "the lists stay";

    // Each form needs a new record. Otherwise the values left by the previous form would satisfy
    // the checks even if nothing were copied.
    delete PlayerRecord::m_ptr;
    game::m_trails_create trial;
    fill(trial, GetParam());
    record().setSessionData(trial);
    expectStored(GetParam());

    delete PlayerRecord::m_ptr;
    game::m_users_sync sync;
    fill(sync, GetParam());
    record().setSessionData(sync);
    expectStored(GetParam());
}

// Newbie step 14 is stored as 15, while its neighbours 13 and 15 stay as they are. Task type 0 is
// stored as 1 and other values pass unchanged.
const SnapshotCase kSnapshotCases[] = {
    {14, 0, 15, 1},
    {13, 1, 13, 1},
    {15, 5, 15, 5},
    {0, 2, 0, 2},
};

// The first row becomes Newbie14Task0. Two rows with the same pair would clash, as test names must
// be unique.
std::string snapshotCaseName(const ::testing::TestParamInfo<SnapshotCase>& info)
{
    return "Newbie" + std::to_string(info.param.newbieStep) + "Task" + std::to_string(info.param.taskType);
}

INSTANTIATE_TEST_SUITE_P(PlayerRecord, SessionSnapshot, ::testing::ValuesIn(kSnapshotCases), snapshotCaseName);

using PlayerRecordLifetime = PlayerRecordFixture;

TEST_F(PlayerRecordLifetime, FirstUseMakesAnEmptyRecord)
{
    // Read directly, because calling record() would create the very object whose absence is
    // checked. It also shows that SetUp() makes no record.
    EXPECT_EQ(nullptr, PlayerRecord::m_ptr);
    PlayerRecord& made = record();
    EXPECT_EQ(&made, PlayerRecord::m_ptr);
    EXPECT_EQ(1, made.getLevel());
    EXPECT_EQ(0, made.getGoldNum());
    EXPECT_EQ(0u, made.GetHeroNum());
    EXPECT_EQ(&made, &record());
}

// Everything a record can own, linked the way replies link it; the sanitizers of the test
// build report anything the deletion leaves behind.
TEST_F(PlayerRecordLifetime, LogOffDeletesAFullRecord)
{
    // Each item is reachable twice, from its list and from its hero. Deletion must free it once,
    // through the list that owns it.
    for (int place = 1; place <= 3; ++place)
    {
        Hero* member = makeHero(place);
        member->SetPosition(place);
        member->SetOrderable(place);
        record().AddHero(member);
        Skill* skill = new Skill(1002);
        record().AddSkill(skill);
        member->SetSkill(skill, 1, true);
        Weapon* weapon = new Weapon(2001);
        record().AddWeapon(weapon);
        member->SetWeapon(weapon);
        Defence* armour = new Defence(3001);
        record().AddDefence(armour);
        member->SetDefence(armour);
        Horse* horse = new Horse(4001);
        record().AddHorse(horse);
        member->SetHorse(horse);
        Ornament* ornament = new Ornament(5001);
        record().AddOrnament(ornament);
        member->SetOrnament(ornament);
    }
    // Adds what no line-up hero links to: a pack hero, a spare weapon and a spare skill.
    record().AddPackHero(makeHero(10));
    record().AddWeapon(new Weapon(2003));
    record().AddSkill(new Skill(1004));
    Ghost* ghost = new Ghost();
    ghost->setType(12);
    ghost->setCount(3);
    record().addGhost(ghost);
    Consumable* prop = new Consumable(6001);
    prop->setCount(2);
    record().addConsumable(prop);
    game::m_renowns_index renowns;
    renowns.add_renowns()->set_renown_type(1);
    record().setRenowns(renowns);

    // A single delete has to free all of the above; the test deletes nothing else itself.
    delete PlayerRecord::m_ptr;

    EXPECT_EQ(nullptr, PlayerRecord::m_ptr);
    // The first call after the delete makes a new record, so these checks show that nothing of the
    // old one carries over.
    EXPECT_EQ(0u, record().GetHeroNum());
    EXPECT_EQ(0, record().GetWeaponNum());
    EXPECT_EQ(nullptr, record().getRenowns());
}

} // namespace
