#include "EquipRules.h"
#include "ErrorCodes.h"
#include "StandInTest.h"

#include "game.pb.h"

#include <string>
#include <utility>
#include <vector>

using standintest::Login;

namespace {

const char kVeteranId[] = "1001";

class EquipRoutesTest : public StandInTest
{
protected:
    // Returns a copy, so a player taken before a request keeps the old level and silver for
    // comparison. If the id is not found, the test is marked as failed but runs on with an empty
    // player.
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
    // Gives -1 for an item the player does not hold, so that a missing item is not mistaken for
    // one at level 0.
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
    // The id tells which message the data holds, so it is checked before the bytes are parsed as
    // an equipment update.
    ASSERT_EQ(301, envelope.id());
    game::m_equips_update update;
    ASSERT_TRUE(update.ParseFromString(envelope.data()));
    EXPECT_EQ(levelOf(before, "e1") + 1, update.level());
    const standin::Player after = veteran();
    EXPECT_EQ(update.level(), levelOf(after, "e1"));
    // The cost depends on the level the item had before the request, so it is computed from the
    // earlier copy; the level afterwards would give the price of the next step.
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

// Each case enhances one item of type 2002. With exactly 1650 silver the item goes from level 10
// to 11 and no silver is left; with 1649 nothing changes. At player level 4 an item of level 12 is
// refused even with 100000 silver, so that refusal comes from the cap and not from the price.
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
        // Type and star match the arguments of the cost call above, so the price in the table is
        // the one the rule should charge.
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
        // Zero is right for a success only because the one successful case starts with exactly the
        // price; a case with spare silver would need another expectation.
        EXPECT_EQ(c.code == 0 ? 0 : c.silver, player.profile().silver()) << c.name;
    }
}

} // namespace

namespace {

// The silver and item count are the state after the attempt, starting from 1000 silver and the
// three items of sellerWith. An unchanged 1000 and 3 therefore mean a refusal without effect.
struct SaleCase
{
    const char* name;
    std::vector<std::string> ids;
    bool sold;
    int silver;
    int itemsLeft;
};

// Worn "w" (level 1), held "h" (level 1, star 3) and "u" (level 3, star 2).
standin::Player sellerWith(int silver)
{
    standin::Player player;
    player.mutable_profile()->set_silver(silver);
    const struct
    {
        const char* id;
        int type;
        int level;
        // 1 for the worn item and 0 for the two others; the cases "Worn" and "HeldAndWorn" depend
        // on it.
        int position;
    } items[] = {{"w", 2001, 1, 1}, {"h", 2002, 1, 0}, {"u", 2001, 3, 0}};
    for (const auto& item : items)
    {
        game::Equip& equip = *player.add_equips();
        equip.set_id(item.id);
        equip.set_equip_type(item.type);
        equip.set_level(item.level);
        equip.set_position(item.position);
    }
    return player;
}

TEST(EquipRulesTest, ASaleTakesAllOrNothingAndCreditsThePriceWithTheCostOfTheLevelBelow)
{
    standin::PlayerWorld world;
    for (const auto& grade : {std::make_pair(2001, 2), std::make_pair(2002, 3)})
    {
        standin::EquipGrade& row = *world.add_equip_grades();
        row.set_equip_type(grade.first);
        row.set_star(grade.second);
        // Gives 200 for type 2001 and 300 for type 2002. Selling "h" and "u" together thus brings
        // 300 + 200 + 65, and 1000 silver becomes 1565.
        row.set_sale_price(100 * grade.second);
    }
    // "u" at level 3 adds the enhancement cost of level 2: 65.
    const SaleCase cases[] = {
        {"HeldAtLevelOne", {"h"}, true, 1000 + 300, 2},
        {"TwoHeld", {"h", "u"}, true, 1000 + 300 + 200 + 65, 1},
        {"Worn", {"w"}, false, 1000, 3},
        {"HeldAndWorn", {"h", "w"}, false, 1000, 3},
        {"NotHeld", {"h", "x"}, false, 1000, 3},
        {"NamedTwice", {"h", "h"}, false, 1000, 3},
        {"Nothing", {}, false, 1000, 3},
    };
    for (const SaleCase& c : cases)
    {
        standin::Player player = sellerWith(1000);
        std::string cause;
        EXPECT_EQ(c.sold, standin::EquipRules::sell(world, player, c.ids, cause)) << c.name;
        // The cause has to be empty exactly when the sale went through, so every refusal must
        // state one.
        EXPECT_EQ(c.sold, cause.empty()) << c.name << ": " << cause;
        EXPECT_EQ(c.silver, player.profile().silver()) << c.name;
        // In the mixed cases "h" could be sold alone, so three items left show that one bad id
        // holds back the whole sale.
        EXPECT_EQ(c.itemsLeft, player.equips_size()) << c.name;
    }
}

// A refused sale is still answered with message 303 and not with an error code; only the ok field
// tells the two outcomes apart.
TEST_F(EquipRoutesTest, TheSaleRouteAnswersOkAndARefusalOkZero)
{
    Login login = standintest::logIn(port(), "equip@example.com", "equip123");
    const game::m_message sold =
        standintest::sendSigned(port(), login, "POST", "/equips/sold", "equips[]=qw2&equips[]=qo2&").envelope();
    ASSERT_EQ(303, sold.id());
    game::m_equips_sold answer;
    ASSERT_TRUE(answer.ParseFromString(sold.data()));
    EXPECT_EQ(1, answer.ok());
    const game::m_message refused =
        standintest::sendSigned(port(), login, "POST", "/equips/sold", "equips[]=qw1&").envelope();
    ASSERT_EQ(303, refused.id());
    // Parsing clears the message first, so the ok of 1 from the first sale cannot linger here.
    ASSERT_TRUE(answer.ParseFromString(refused.data()));
    EXPECT_EQ(0, answer.ok());
    const standin::PlayerWorld world = server().world();
    for (const standin::Player& player : world.players())
    {
        if (player.profile().id() == "1011")
        {
            // Read after both requests: the two sold items brought 300 each, and the refused sale
            // of qw1 must have added nothing.
            EXPECT_EQ(100000 + 300 + 300, player.profile().silver());
            EXPECT_EQ(18, player.equips_size());
        }
    }
}

} // namespace
