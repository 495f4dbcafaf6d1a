// The recharge routes on the stand-in: the product list with the first-recharge gifts, and a
// credit that counts each receipt once.
#include "ErrorCodes.h"
#include "StandInTest.h"

#include "game.pb.h"

#include <string>

namespace {

// The helpers cover the three views the tests compare: the player as the server holds it, the
// product list, and the reply to a credit.
class RechargeRoutesTest : public StandInTest
{
protected:
    standin::Player veteran()
    {
        const standin::PlayerWorld world = server().world();
        for (const standin::Player& entry : world.players())
        {
            if (entry.profile().id() == "1001")
            {
                return entry;
            }
        }
        ADD_FAILURE() << "no veteran";
        return standin::Player();
    }

    // The reply holds the products, the gifts still offered for a first recharge and the total so
    // far, so calling it before and after a credit shows what the credit changed.
    game::m_recharges_index list(standintest::Login& login)
    {
        game::m_recharges_index products;
        const game::m_message envelope = standintest::sendSigned(port(), login, "GET", "/recharges").envelope();
        EXPECT_EQ(1605, envelope.id());
        EXPECT_TRUE(products.ParseFromString(envelope.data()));
        return products;
    }

    // The receipt goes into the form as it is, so it must not contain characters such as & or =
    // that would split it.
    standintest::HttpReply credit(standintest::Login& login, const std::string& receipt)
    {
        return standintest::sendSigned(port(), login, "POST", "/recharges",
                                       "product_id=gold300&receipt=" + receipt + "&source=pp&");
    }
};

// Follows one player through three credits, and the order matters: the first uses up the gifts,
// the second repeats its receipt, and the third has a new receipt but no gifts left.
TEST_F(RechargeRoutesTest, FirstCreditGrantsTheGiftsOnceAndTheSameReceiptCreditsNothing)
{
    standintest::Login login = logInVeteran();
    const game::m_recharges_index before = list(login);
    EXPECT_EQ(4, before.products_size());
    EXPECT_EQ(4, before.first_charge_size());

    game::m_recharges_create first;
    ASSERT_TRUE(first.ParseFromString(credit(login, "bill-1").envelope().data()));
    EXPECT_EQ(4, first.gifts_size());
    // The veteran starts with 800; 100 comes with the first recharge, and 330 is the product's 300
    // plus 30 added, which makes 1230.
    EXPECT_EQ(800 + 100 + 330, first.gold());
    EXPECT_EQ(300, veteran().recharge_total()) << "the ingots bought, without the 30 added";

    // A repeated receipt is answered as a normal credit with the current gold and no gifts, not as
    // an error, so a client may send it again.
    game::m_recharges_create again;
    ASSERT_TRUE(again.ParseFromString(credit(login, "bill-1").envelope().data()));
    EXPECT_EQ(0, again.gifts_size());
    EXPECT_EQ(first.gold(), again.gold());
    EXPECT_EQ(first.gold(), veteran().profile().gold());

    game::m_recharges_create second;
    ASSERT_TRUE(second.ParseFromString(credit(login, "bill-2").envelope().data()));
    EXPECT_EQ(0, second.gifts_size());
    // A new receipt adds 330 but not the 100, giving 1560.
    EXPECT_EQ(first.gold() + 330, second.gold());
    const game::m_recharges_index after = list(login);
    EXPECT_EQ(0, after.first_charge_size());
    // Two receipts of 300 make 600: the repeated one and the added ingots don't count. The total
    // is a floating point field, hence the FLOAT_EQ.
    EXPECT_FLOAT_EQ(600, after.total());
}

TEST_F(RechargeRoutesTest, UnknownProductOrNoReceiptIsRefused)
{
    standintest::Login login = logInVeteran();
    EXPECT_EQ(standin::ErrorCodes::kBadForm,
              standintest::sendSigned(port(), login, "POST", "/recharges", "product_id=nothing&receipt=b&source=pp&")
                  .errorCode());
    // Here the receipt field is left out altogether, while the product is a valid one, so only the
    // receipt can cause the refusal.
    EXPECT_EQ(standin::ErrorCodes::kBadForm,
              standintest::sendSigned(port(), login, "POST", "/recharges", "product_id=gold300&source=pp&").errorCode());
    EXPECT_EQ(800, veteran().profile().gold());
}

} // namespace
