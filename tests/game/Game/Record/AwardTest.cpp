/*
 * Checks how gift messages change a PlayerRecord through addToRecord and removeFromRecord, and how
 * hasItem and getStarByType answer about it. The gift type decides whether a currency, a stack or
 * a single item is affected. The AwardApplication fixture registers a listener with the message
 * centre, so its tests can also count the pushes of the numbers event. Currency gifts push it
 * once, while adding props or items and taking currencies back push nothing. The grade lookup runs
 * on the plain record fixture, without a listener.
 */
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "Common/Helper.h"
#include "Game/Record/Consumable.h"
#include "Game/Record/Ghost.h"
#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/Skill.h"
#include "Game/Record/Weapon.h"
#include "PlayerRecordFixture.h"
#include "common.pb.h"
#include "network/GameEvent.h"
#include "network/MessageCenter.h"

namespace {

game::Gift gift(int type, int num, const std::string& id = std::string(), int level = 1)
{
    game::Gift made;
    made.set_gift_type(type);
    made.set_num(num);
    made.set_level(level);
    // An empty id leaves the field unset instead of set to an empty text.
    if (!id.empty())
    {
        made.set_id(id);
    }
    return made;
}

// Counts the pushes of "player numbers changed".
class NumbersListener : public engine2d::CCObject
{
public:
    void onChanged(void*) { ++pushes; }
    int pushes = 0;
};

class AwardApplication : public PlayerRecordFixture
{
protected:
    void SetUp() override
    {
        PlayerRecordFixture::SetUp();
        MessageCenter::getInstance()->addObserver(&listener, GameEvent::kPlayerNumbersChanged,
                                                  message_selector(NumbersListener::onChanged));
    }

    // The message centre holds the address of a fixture member, so the listener has to be
    // unregistered before the fixture is destroyed.
    void TearDown() override
    {
        MessageCenter::getInstance()->removeAllObservers(&listener);
        PlayerRecordFixture::TearDown();
    }

    NumbersListener listener;
};

struct NumbersCase
{
    const char* name;
    int giftType;
    // Silver, gold, stamina, combat points, experience after a gift of 500 from 1000 each.
    int numbers[5];
    int pushes;
};

// GoogleTest calls this to print the parameter of a failed case; without it the struct would show
// as raw bytes.
void PrintTo(const NumbersCase& c, std::ostream* os)
{
    *os << c.name;
}

class AwardNumbers : public AwardApplication, public ::testing::WithParamInterface<NumbersCase>
{
};

// All five numbers start at the same 1000, so a gift of 500 that lands in the wrong one shows up
// as 1500 in the wrong slot. Silver, for example, gives 1500 in slot 0 and leaves the other four
// alone.
TEST_P(AwardNumbers, OnlyCurrenciesChangeTheNumbersAndPushTheEvent)
{
    PlayerRecord& r = record();
    r.setCoinNum(1000);
    r.setGoldNum(1000);
    r.setFightPowerNum(1000);
    r.setPowerNUm(1000);
    r.setExperienceNum(1000);
    r.addToRecord(gift(GetParam().giftType, 500));
    const int* expected = GetParam().numbers;
    EXPECT_EQ(expected[0], r.getCoinNum());
    EXPECT_EQ(expected[1], r.getGoldNum());
    EXPECT_EQ(expected[2], r.getFightPowerNum());
    EXPECT_EQ(expected[3], r.getPowerNUm());
    EXPECT_EQ(expected[4], r.getExperienceNum());
    EXPECT_EQ(1, r.getLevel()) << "experience by gift raises no level";
    EXPECT_EQ(GetParam().pushes, listener.pushes);
    EXPECT_EQ(0, r.getVipLevel());
}

// Rows with five times 1000 and no push are types that must leave the numbers alone, including
// type 0 and 21006, which directly follows the currency types.
const NumbersCase kNumbersCases[] = {
    {"Silver", 21001, {1500, 1000, 1000, 1000, 1000}, 1},
    {"Gold", 21002, {1000, 1500, 1000, 1000, 1000}, 1},
    {"Stamina", 21003, {1000, 1000, 1500, 1000, 1000}, 1},
    {"CombatPoints", 21004, {1000, 1000, 1000, 1500, 1000}, 1},
    {"Experience", 21005, {1000, 1000, 1000, 1000, 1500}, 1},
    {"VipLevel", 21006, {1000, 1000, 1000, 1000, 1000}, 0},
    {"RenownTitle", 23001, {1000, 1000, 1000, 1000, 1000}, 0},
    {"Npc", 8001, {1000, 1000, 1000, 1000, 1000}, 0},
    {"Fragment", 9001, {1000, 1000, 1000, 1000, 1000}, 0},
    {"Zero", 0, {1000, 1000, 1000, 1000, 1000}, 0},
};

std::string numbersCaseName(const ::testing::TestParamInfo<NumbersCase>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Award, AwardNumbers, ::testing::ValuesIn(kNumbersCases), numbersCaseName);

// Gifts of 2 and 3 end in a single stack of 5, and taking 4 leaves 1. Adding 4 and taking 5 then
// brings the count to exactly 0, which removes the stack, so the lookup gives null instead of an
// empty prop.
TEST_F(AwardApplication, PropsOfOneTypeMergeAndAreTakenBack)
{
    record().addToRecord(gift(6001, 2));
    record().addToRecord(gift(6001, 3));
    ASSERT_EQ(1u, record().getConsumableList().size());
    Consumable* held = record().getConsumableByType(6001);
    EXPECT_EQ(5, held->getCount());
    EXPECT_EQ(2, held->getStar()) << "the grade of the prop's row";
    record().removeFromRecord(gift(6001, 4));
    EXPECT_EQ(1, record().getConsumableByType(6001)->getCount());
    record().addToRecord(gift(6001, 4));
    record().removeFromRecord(gift(6001, 5));
    EXPECT_EQ(nullptr, record().getConsumableByType(6001));
    EXPECT_EQ(0, listener.pushes);
}

TEST_F(AwardApplication, SoulsAddToAHeldStackOrStartOne)
{
    Ghost* held = new Ghost();
    held->setType(12);
    held->setCount(5);
    record().addGhost(held);
    // The stack is found by type, so the differing id "other" does not start a second one: 5 + 10
    // = 15 in the object already held.
    record().addToRecord(gift(12, 10, "other"));
    ASSERT_EQ(1u, record().getGhostList().size());
    EXPECT_EQ(15, held->getCount());

    record().addToRecord(gift(7, 2, "g7"));
    Ghost* started = record().GetGhostByType(7);
    ASSERT_NE(nullptr, started);
    EXPECT_EQ("g7", started->getUniqueId());
    EXPECT_EQ(2, started->getCount());
    // A gift of no souls must not leave a stack with count 0 behind.
    record().addToRecord(gift(8, 0, "none"));
    EXPECT_EQ(nullptr, record().GetGhostByType(8));

    // 15 - 14 leaves 1 in the same object; taking the last one drops the stack from the record.
    record().removeFromRecord(gift(12, 14));
    EXPECT_EQ(1, held->getCount());
    record().removeFromRecord(gift(12, 1));
    EXPECT_EQ(nullptr, record().GetGhostByType(12));
}

// Each gift here becomes an object of its own, found by its unique id, and the thousands of the
// type pick the list it goes into.
TEST_F(AwardApplication, ItemsAreMadeUnequippedAndSortedByStar)
{
    record().addToRecord(gift(2001, 1, "w1", 3));
    record().addToRecord(gift(2003, 1, "w3", 2));
    record().addToRecord(gift(1003, 1, "s3", 4));
    record().addToRecord(gift(3001, 1, "a1"));
    record().addToRecord(gift(4001, 1, "h1"));
    record().addToRecord(gift(5001, 1, "o1"));
    ASSERT_EQ(2, record().GetWeaponNum());
    // The weapon "w3" came second and has the lower level, so neither insertion order nor level
    // can put it first. Only the star of its type does.
    EXPECT_EQ("w3", record().GetWeaponByIndex(0)->getUniqueId());
    Weapon* made = record().GetWeaponByUniqueId("w1");
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(2001, made->GetID());
    EXPECT_EQ(3, made->getLevel());
    EXPECT_EQ(0, made->getPosition());
    EXPECT_EQ(0, made->getExtraValue());
    Skill* skill = record().GetSkillByIndex(0);
    ASSERT_NE(nullptr, skill);
    EXPECT_EQ("s3", skill->getUniqueId());
    EXPECT_EQ(4, skill->getLevel());
    EXPECT_FLOAT_EQ(static_cast<float>(Helper::getExpForSkill(4, 4)), skill->getExp());
    EXPECT_EQ(1, record().GetDefenceNum());
    EXPECT_EQ(1, record().GetHorseNum());
    EXPECT_EQ(1, record().GetOrnamentNum());
    EXPECT_EQ(0, listener.pushes);

    // Items are removed by unique id within the list their type points to. Type 2001 therefore
    // takes "w3", which was made as 2003, and 1000 takes the skill made as 1003. An id nobody has
    // removes nothing, so the ornament stays.
    record().removeFromRecord(gift(2001, 1, "w3"));
    record().removeFromRecord(gift(1000, 1, "s3"));
    record().removeFromRecord(gift(5001, 1, "nobody"));
    EXPECT_EQ(nullptr, record().GetWeaponByUniqueId("w3"));
    EXPECT_EQ(0, record().GetSkillNum());
    EXPECT_EQ(1, record().GetOrnamentNum());
}

// Nothing stops silver at zero: 100 - 150 gives -50. Gold goes from 10 to 6, while stamina keeps
// its 5 although the gift asks for all of it.
TEST_F(AwardApplication, RemovalTakesOnlySilverAndGoldAndMayGoBelowZero)
{
    record().setCoinNum(100);
    record().setGoldNum(10);
    record().setFightPowerNum(5);
    record().removeFromRecord(gift(21001, 150));
    record().removeFromRecord(gift(21002, 4));
    record().removeFromRecord(gift(21003, 5));
    EXPECT_EQ(-50, record().getCoinNum());
    EXPECT_EQ(6, record().getGoldNum());
    EXPECT_EQ(5, record().getFightPowerNum());
    EXPECT_EQ(0, listener.pushes);
}

TEST_F(AwardApplication, HasItemCountsOnlyUnequippedItemsOfTheLevel)
{
    Hero* holder = PlayerRecordFixture::makeHero(1);
    holder->SetPosition(1);
    record().AddHero(holder);
    record().addToRecord(gift(2005, 1, "a"));
    record().addToRecord(gift(2005, 1, "b"));
    record().addToRecord(gift(2005, 1, "other level", 2));
    // With "a" worn and the third weapon at level 2, only "b" counts for level 1, so asking for
    // two fails until "c" arrives. Asking for three still fails then, which shows that neither the
    // worn weapon nor the one of another level slips into the count.
    holder->SetWeapon(record().GetWeaponByUniqueId("a"));
    EXPECT_FALSE(record().hasItem(2005, 2, 1));
    EXPECT_TRUE(record().hasItem(2005, 1, 1));
    record().addToRecord(gift(2005, 1, "c"));
    EXPECT_TRUE(record().hasItem(2005, 2, 1));
    EXPECT_FALSE(record().hasItem(2005, 3, 1));
}

// Holding exactly the amount asked for is enough: 3 of 3 souls pass and 4 do not, and 20 gold pass
// while 21 do not.
TEST_F(AwardApplication, HasItemReadsStacksAndCurrencies)
{
    record().addToRecord(gift(12, 3));
    record().addToRecord(gift(6001, 3));
    record().setGoldNum(20);
    record().setCoinNum(30);
    record().setFightPowerNum(99);
    EXPECT_TRUE(record().hasItem(12, 3, 1));
    EXPECT_FALSE(record().hasItem(12, 4, 1));
    EXPECT_FALSE(record().hasItem(13, 1, 1));
    EXPECT_TRUE(record().hasItem(6001, 3, 1));
    EXPECT_FALSE(record().hasItem(6002, 1, 1));
    EXPECT_TRUE(record().hasItem(21002, 20, 1));
    EXPECT_FALSE(record().hasItem(21002, 21, 1));
    EXPECT_TRUE(record().hasItem(21001, 30, 1));
    EXPECT_FALSE(record().hasItem(21003, 1, 1)) << "stamina is not asked for";
    // Asking for an amount of 0 is answered with false even though the record holds some of each
    // of these types.
    for (int type : {12, 6001, 21001, 21002})
    {
        EXPECT_FALSE(record().hasItem(type, 0, 1)) << "type " << type;
    }
}

struct StarCase
{
    int type;
    int star;
};

void PrintTo(const StarCase& c, std::ostream* os)
{
    *os << "type " << c.type;
}

class AwardStars : public PlayerRecordFixture, public ::testing::WithParamInterface<StarCase>
{
};

TEST_P(AwardStars, GradeOfAnyGiftType)
{
    EXPECT_EQ(GetParam().star, record().getStarByType(GetParam().type));
}

// Types without a grade of their own, among them 0, a negative one and 7000, answer 2. Gold and
// silver give 16 and 11 here, whereas CDataManager::GetStartById gives 5 and 4 for the same ids,
// so the two lookups cannot replace each other.
const StarCase kStarCases[] = {
    {21002, 16}, {21001, 11}, {21005, 2}, {0, 2}, {-5, 2}, {7000, 2}, {9001, 2}, {23001, 2},
    {12, 3}, {PlayerRecordFixture::kStarFiveHero, 5}, {1003, 4}, {2003, 5}, {3001, 3}, {6001, 2}, {6002, 5},
};

// GoogleTest allows only letters, digits and underscores in a case name, so the sign is spelled
// out: -5 becomes Minus5.
std::string starCaseName(const ::testing::TestParamInfo<StarCase>& info)
{
    const int type = info.param.type;
    return type < 0 ? "Minus" + std::to_string(-type) : "Type" + std::to_string(type);
}

INSTANTIATE_TEST_SUITE_P(Award, AwardStars, ::testing::ValuesIn(kStarCases), starCaseName);

} // namespace
