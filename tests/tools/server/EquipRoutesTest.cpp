#include "EquipRules.h"
#include "ErrorCodes.h"
#include "StandInTest.h"

#include "game.pb.h"

#include <string>

using standintest::Login;

namespace {

const char kVeteranId[] = "1001";

class EquipRoutesTest : public StandInTest
{
protected:
    standin::Player veteran()
    {
        const standin::PlayerWorld world = server().world();
        for (const standin::Player& player : world.players())
        {
            if (player.profile().id() == kVeteranId)
            {
                return player;
            }
        }
        ADD_FAILURE() << "no veteran";
        return standin::Player();
    }
    static int levelOf(const standin::Player& player, const std::string& id)
    {
        for (const game::Equip& equip : player.equips())
        {
            if (equip.id() == id)
            {
                return equip.level();
            }
        }
        return -1;
    }
};

TEST_F(EquipRoutesTest, EnhancementRaisesTheLevelAndTakesTheSilverOfTheCostRule)
{
    Login login = logInVeteran();
    const standin::Player before = veteran();
    const game::m_message envelope =
        standintest::sendSigned(port(), login, "POST", "/equips/e1", "_method=put&").envelope();
    ASSERT_EQ(301, envelope.id());
    game::m_equips_update update;
    ASSERT_TRUE(update.ParseFromString(envelope.data()));
    EXPECT_EQ(levelOf(before, "e1") + 1, update.level());
    const standin::Player after = veteran();
    EXPECT_EQ(update.level(), levelOf(after, "e1"));
    EXPECT_EQ(before.profile().silver() - standin::EquipRules::cost(2001, levelOf(before, "e1"), 2),
              after.profile().silver());
}

TEST_F(EquipRoutesTest, AnItemThePlayerDoesNotHoldIsRefused)
{
    Login login = logInVeteran();
    EXPECT_EQ(standin::ErrorCodes::kUnknownEquip,
              standintest::sendSigned(port(), login, "POST", "/equips/nothing", "_method=put&").errorCode());
}

struct RuleCase
{
    const char* name;
    int playerLevel;
    int itemLevel;
    int silver;
    int code;
};

TEST(EquipRulesTest, CapAndSilverDecide)
{
    const int price = standin::EquipRules::cost(2002, 10, 3);
    ASSERT_EQ(1650, price);
    const RuleCase cases[] = {
        {"SilverEqualToTheCost", 4, 10, price, 0},
        {"OneSilverShort", 4, 10, price - 1, standin::ErrorCodes::kNoSilver},
        {"AtTheCap", 4, 12, 100000, standin::ErrorCodes::kEquipCap},
    };
    for (const RuleCase& c : cases)
    {
        standin::PlayerWorld world;
        standin::EquipGrade& grade = *world.add_equip_grades();
        grade.set_equip_type(2002);
        grade.set_star(3);
        standin::Player player;
        player.mutable_profile()->set_level(c.playerLevel);
        player.mutable_profile()->set_silver(c.silver);
        game::Equip& equip = *player.add_equips();
        equip.set_id("e9");
        equip.set_level(c.itemLevel);
        equip.set_equip_type(2002);
        int level = 0;
        std::string cause;
        EXPECT_EQ(c.code, standin::EquipRules::enhance(world, player, "e9", 0, level, cause)) << c.name;
        EXPECT_EQ(c.code == 0 ? c.itemLevel + 1 : c.itemLevel, player.equips(0).level()) << c.name;
        EXPECT_EQ(c.code == 0 ? 0 : c.silver, player.profile().silver()) << c.name;
    }
}

} // namespace
