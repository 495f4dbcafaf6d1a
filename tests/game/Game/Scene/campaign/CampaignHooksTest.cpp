// The panels the campaign screen hands over to; the fight result has its own tests.
#include "Game/Layer/BuyTiZhanlayer.h"
#include "Game/SLayer/GuideLayer.h"
#include "Game/Scene/campaign/CampaignHooks.h"
#include "SceneShellFixture.h"
#include "game.pb.h"

using namespace engine2d;

namespace {

// Resets the hooks on both sides of a test, since they are static: one set earlier must not answer
// here, nor one from here later. The guide layer and its index are static as well and are put back
// for the same reason.
class CampaignHooksTest : public SceneShellFixture
{
protected:
    void SetUp() override
    {
        SceneShellFixture::SetUp();
        CampaignHooks::reset();
    }
    void TearDown() override
    {
        CampaignHooks::reset();
        GuideLayer::purge();
        GuideLayer::m_current_index = 0;
        SceneShellFixture::TearDown();
    }
};

TEST_F(CampaignHooksTest, StaminaHookMakesThePurchaseDialogForTheOffer)
{
    game::m_strengths_need price;
    price.set_need_gold(20);
    price.set_count(1);
    price.set_max_count(3);
    // The hook hands back a general type, so the cast also proves which dialog was made; another
    // panel would give null.
    BuyTiZhanlayer* panel = dynamic_cast<BuyTiZhanlayer*>(CampaignHooks::makeStaminaPanel(price));
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(BuyTiZhanlayer::kStamina, panel->kind());
}

} // namespace
