/*
 * Checks what one call of upDateTime() does to the player's stamina and combat points and to the
 * countdown of each. A table row gives the values before the call, the values after it and the
 * number of change events, and one parameterised test writes, ticks and compares. In the record,
 * stamina is FightPowerNum with Strength_seconds, and combat is PowerNUm with Combat_seconds.
 */
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "SharedLayerFixture.h"
#include "cocoa/CCObject.h"
#include "network/GameEvent.h"
#include "network/MessageCenter.h"

namespace {

// Counts the player-numbers events.
class NumbersObserver : public engine2d::CCObject
{
public:
    void onNumbers(void*) { ++pushes; }
    int pushes = 0;
};

// Members ending in After are expected values, the others are set before the tick. pushes counts
// one event for each point paid, so a tick that moves just a timer expects 0 and one that pays
// both kinds expects 2.
struct RegenerationCase
{
    const char* name;
    int stamina;
    int staminaTimer;
    int combat;
    int combatTimer;
    int staminaAfter;
    int staminaTimerAfter;
    int combatAfter;
    int combatTimerAfter;
    int pushes;
};

void PrintTo(const RegenerationCase& c, std::ostream* out)
{
    *out << c.name;
}

// Combat points at 12 with timer 0 stay put, so each stamina row moves stamina only.
const RegenerationCase kCases[] = {
    {"StaminaPointWithRoomForMore", 28, 1, 12, 0, 29, 1800, 12, 0, 1},
    {"StaminaPointThatFills", 29, 1, 12, 0, 30, 0, 12, 0, 1},
    {"StaminaTimerRestartsAtAFullPoint", 25, 0, 12, 0, 25, 1800, 12, 0, 0},
    {"StaminaTimerRestartsOneSecondIn", 28, 0, 12, 0, 28, 1799, 12, 0, 0},
    {"StaminaOneShortWithoutTimerWaits", 29, 0, 12, 0, 29, 0, 12, 0, 0},
    {"StaminaTimerCountsDown", 20, 900, 12, 0, 20, 899, 12, 0, 0},
    {"StaminaNegativeTimerIsLeft", 20, -5, 12, 0, 20, -5, 12, 0, 0},
    {"StaminaAtCapStillGainsOnTimerOne", 30, 1, 12, 0, 31, 0, 12, 0, 1},
    {"StaminaAtCapLosesALargerTimer", 30, 40, 12, 0, 30, 0, 12, 0, 0},
    {"CombatPointWithRoomForMore", 30, 0, 10, 1, 30, 0, 11, 1800, 1},
    {"CombatOneShortWithoutTimerWaits", 30, 0, 11, 0, 30, 0, 11, 0, 0},
    {"CombatPointThatFills", 30, 0, 11, 1, 30, 0, 12, 0, 1},
    {"BothGainInOneTick", 28, 1, 10, 1, 29, 1800, 11, 1800, 2},
    {"ServerExtremesSaturate", INT_MIN, 2, INT_MAX, 1, INT_MIN, 1, INT_MAX, 0, 1},
    {"ServerExtremeTimerStaysWithinAPoint", INT_MIN, 0, 12, 0, INT_MIN, 1800, 12, 0, 0},
};

class Regeneration : public slayerkit::SharedLayerFixture, public ::testing::WithParamInterface<RegenerationCase>
{
};

// A timer at 1 pays a point. Stamina 28 becomes 29 and its timer restarts at 1800, but 29 becomes
// 30, the cap, and the timer rests at 0. Combat points follow the same pattern with a cap of 12.
TEST_P(Regeneration, OneSecondMovesTimersAndPointsAsTheTableSays)
{
    const RegenerationCase& c = GetParam();
    PlayerRecord* record = PlayerRecord::GetSingletonPtr();
    record->setFightPowerNum(c.stamina);
    record->setStrength_seconds(c.staminaTimer);
    record->setPowerNUm(c.combat);
    record->setCombat_seconds(c.combatTimer);
    NumbersObserver observer;
    // Registered after the setters, so that only events from the tick are counted.
    MessageCenter::getInstance()->addObserver(&observer, GameEvent::kPlayerNumbersChanged,
                                              static_cast<SEL_MessageHandler>(&NumbersObserver::onNumbers));

    manager()->upDateTime();

    // The observer lives on the stack, so the message centre has to forget it before the test
    // returns.
    MessageCenter::getInstance()->removeAllObservers(&observer);
    EXPECT_EQ(c.staminaAfter, record->getFightPowerNum());
    EXPECT_EQ(c.staminaTimerAfter, record->getStrength_seconds());
    EXPECT_EQ(c.combatAfter, record->getPowerNUm());
    EXPECT_EQ(c.combatTimerAfter, record->getCombat_seconds());
    EXPECT_EQ(c.pushes, observer.pushes);
}

INSTANTIATE_TEST_SUITE_P(Ticks, Regeneration, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RegenerationCase>& info) {
                             // The row's name becomes part of the test's name, so names must be
                             // unique and free of spaces.
                             return std::string(info.param.name);
                         });

} // namespace
