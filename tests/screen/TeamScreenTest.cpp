// The team screen and the formation, reached from the hub through real taps with a player
// logged in at the local stand-in: the shared bar, tab bar and detail panel on the team
// screen, a slot's item detail panel, and a swap of two heroes that the stand-in keeps.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "FormFields.h"
#include "Game/Layer/ItemDetailLauncher.h"
#include "Game/Layer/ItemDetailLayer.h"
#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/HeroInfoLayer.h"
#include "Game/SLayer/ShareLayerManager.h"
#include "Game/Scene/SC_LineUp.h"
#include "Game/Scene/SceneMgr.h"
#include "Game/Scene/SceneState.h"
#include "ScreenHarness.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "network/Client.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kVeteran[] = "veteran@example.com";
const char kVeteranPassword[] = "hero123";
const char kMarshal[] = "team@example.com";
const char kMarshalPassword[] = "team123";
const char kOrders[] = "/teams/update_orders";
// Past the guide, but the announcements (which cover the hub) do not show.
constexpr int kNoAnnouncements = 14;
// The tab bar takes taps half a second after it was attached.
constexpr int kGateFrames = 40;
// Entering a screen takes the scene manager's short delay; the first frames after it build.
constexpr int kEntryFrames = 120;
// The timed entry stops once this many frames have run on the team scene, so that its first,
// building frames are among those measured.
constexpr int kSettleFrames = 5;

// Writes down each request for the slot picker as one text, so that a test can compare the whole
// list: team index 2 with slot 8 becomes "picker 2 8".
class PickerRecord : public ItemDetailLauncher
{
public:
    bool openSlotPicker(int teamIndex, int slot) override
    {
        opened.push_back("picker " + std::to_string(teamIndex) + " " + std::to_string(slot));
        return true;
    }
    std::vector<std::string> opened;
};

// The enter helpers form a chain, hub, team screen, formation, and each taps a button that the one
// before it brought up. A failed ASSERT leaves just the helper it stands in, so the tests wrap
// each call in ASSERT_NO_FATAL_FAILURE to stop as well.
class TeamScreenTest : public screentest::ScreenTest
{
protected:
    void TearDown() override
    {
        // An installed picker is a local of its test and is already gone here, so the launcher
        // lets go of it before the base class tears anything down.
        ItemDetailLauncher::install(nullptr);
        screentest::ScreenTest::TearDown();
    }
    // As the login does: the lists, the bar linked to the detail panel, then the hub.
    void enterHub(const char* email, const char* password)
    {
        ASSERT_TRUE(launchLoggedIn(email, password));
        for (const char* list : {"/cards", "/equips", "/skills"})
        {
            Client::getInstance()->send(list, CCHttpRequest::kHttpGet, nullptr);
        }
        PlayerRecord* player = PlayerRecord::GetSingletonPtr();
        ASSERT_TRUE(waitUntil([&] { return player->GetHeroNum() > 0 && !requests("GET", "/skills").empty(); },
                              "the player's heroes"));
        step(5);
        ShareLayerManager::m_ptr->setHeroInfo();
        // Stored before the hub is built, or the announcements could cover the buttons tapped
        // next.
        player->setNewbie(kNoAnnouncements);
        SceneMgr::getInstance()->changeSceneTo(SS_Main, false);
        ASSERT_TRUE(waitForScene(SS_Main));
        step(kGateFrames);
    }
    void enterTeamScreen()
    {
        ASSERT_TRUE(tap("bt_buzheng"));
        ASSERT_TRUE(waitForScene(SS_ZhenRong));
        step(kGateFrames);
    }
    void enterFormation()
    {
        ASSERT_TRUE(tap("btn_buzhen"));
        ASSERT_TRUE(waitForScene(SS_LineUp));
        step(3);
    }
    // The manager keeps the shared layers and they move between scenes, so a layer's parent tells
    // where it is now. A detached layer has a null parent and counts as not attached.
    static bool attachedToRunningScene(shareLayer_t tag)
    {
        return ShareLayerManager::m_ptr->GetLayer(tag)->getParent() == CCDirector::sharedDirector()->getRunningScene();
    }
    static CCNode* openPanel()
    {
        return CCDirector::sharedDirector()->getRunningScene()->getChildByTag(ItemDetailLayer::kTag);
    }
    std::vector<int> worldOrders(const char* name)
    {
        std::vector<int> orders;
        const standin::PlayerWorld world = server().world();
        for (const standin::Player& player : world.players())
        {
            if (player.profile().name() == name)
            {
                for (const game::Card& card : player.cards())
                {
                    orders.push_back(card.orderable());
                }
            }
        }
        return orders;
    }
    static std::vector<std::string> sentOrders(const std::string& body)
    {
        standin::FormFields fields;
        if (!fields.decode(body) || fields.arrays().count("orders") == 0)
        {
            return {"<none>"};
        }
        return fields.arrays().at("orders");
    }
};

TEST_F(TeamScreenTest, VeteranOpensAWeaponSlotThenSwapsTwoHeroesInTheFormation)
{
    ASSERT_NO_FATAL_FAILURE(enterHub(kVeteran, kVeteranPassword));
    EXPECT_TRUE(screenshot("hub_with_hero_bar.png").isNotUniform());
    ASSERT_NO_FATAL_FAILURE(enterTeamScreen());
    EXPECT_TRUE(attachedToRunningScene(SL_HeroList));
    EXPECT_TRUE(attachedToRunningScene(SL_MainLabel));
    EXPECT_TRUE(attachedToRunningScene(SL_HeroInfo));
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    Hero* first = player->GetHero(0);
    Hero* second = player->GetHero(1);
    ASSERT_NE(nullptr, second);

    ASSERT_TRUE(tap("image_wuqi_c"));
    ASSERT_TRUE(waitUntil([] { return openPanel() != nullptr; }, "the weapon's detail panel"));
    // The child was found by its tag alone; the cast proves that it is the detail panel.
    ItemDetailLayer* detail = dynamic_cast<ItemDetailLayer*>(openPanel());
    ASSERT_NE(nullptr, detail);
    EXPECT_EQ(ItemDetailLayer::kEquipment, detail->mode());
    step(3);
    EXPECT_TRUE(screenshot("team_weapon_panel.png").isNotUniform());
    ASSERT_TRUE(tap("btn_close"));
    step(2);
    EXPECT_EQ(nullptr, openPanel());
    // The bar keeps its own record of an open panel, which has to be cleared along with the node.
    EXPECT_FALSE(static_cast<HeroInfoLayer*>(ShareLayerManager::m_ptr->GetLayer(SL_HeroInfo))->detailPanelOpen());

    ASSERT_NO_FATAL_FAILURE(enterFormation());
    EXPECT_FALSE(attachedToRunningScene(SL_HeroInfo));
    EXPECT_FALSE(attachedToRunningScene(SL_HeroList));
    EXPECT_TRUE(screenshot("formation.png").isNotUniform());
    ASSERT_TRUE(tap("Img_Board_1"));
    ASSERT_TRUE(tap("btn_Swap_2"));
    ASSERT_TRUE(tap("zheng_queding"));
    ASSERT_TRUE(waitForScene(SS_ZhenRong));
    const std::vector<standin::ReceivedRequest> sent = requests("POST", kOrders);
    ASSERT_EQ(1u, sent.size());
    // One number for each hero in the line-up's old order: the first hero goes to place 2 and the
    // second to place 1.
    EXPECT_EQ((std::vector<std::string>{"2", "1"}), sentOrders(sent[0].body));
    // The player's record is sorted anew by the swap, so index 0 now gives the hero who stood
    // second.
    EXPECT_EQ(second, player->GetHero(0));
    EXPECT_EQ(first, player->GetHero(1));
    EXPECT_EQ(1, second->GetOrderable());
    EXPECT_EQ(2, first->GetOrderable());
    const std::vector<int> world = worldOrders("Veteran");
    ASSERT_GE(world.size(), 2u);
    EXPECT_EQ(2, world[0]);
    EXPECT_EQ(1, world[1]);
}

TEST_F(TeamScreenTest, TheTeamScreenIsDrawnWithTheCardInsideItsClip)
{
    ASSERT_NO_FATAL_FAILURE(enterHub(kMarshal, kMarshalPassword));
    // The worst frame of entering the screen with a full team goes into the test's record.
    ASSERT_TRUE(tap("bt_buzheng"));
    double worstMs = 0.0;
    int framesOnScreen = 0;
    // Stepped by hand, not through waitForScene, so that each frame can be timed. The count grows
    // only while the team scene runs, and the first limit ends the loop if the scene is never
    // reached.
    for (int i = 0; i < kEntryFrames && framesOnScreen < kSettleFrames; ++i)
    {
        const auto before = std::chrono::steady_clock::now();
        step();
        worstMs = std::max(worstMs, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count());
        framesOnScreen += runningState() == SS_ZhenRong ? 1 : 0;
    }
    ASSERT_EQ(SS_ZhenRong, runningState());
    step(kGateFrames);
    // The time is reported and not compared with a limit, as it depends on the machine.
    RecordProperty("worst_entry_frame_ms", std::to_string(worstMs));
    std::printf("worst frame entering the team screen with a full team: %.1f ms\n", worstMs);
    const screentest::ScreenFrame frame = screenshot("team_screen.png");
    EXPECT_TRUE(frame.isNotUniform());
    HeroInfoLayer* panel = static_cast<HeroInfoLayer*>(ShareLayerManager::m_ptr->GetLayer(SL_HeroInfo));
    const CCRect clip = screenRect(panel->GetUIWidget("image_hero"));
    const int y = static_cast<int>(clip.getMidY());
    // The colour in the middle of the card is the sample looked for outside. With a clip starting
    // at x 100, the two-pixel square begins at x 92, and a match within 2 means that the picture
    // spilled over.
    const testkit::RGBA inside = frame.pixel(static_cast<int>(clip.getMidX()), y);
    // Left of the card's border the picture, which is wider than the card, must not show.
    const int outsideX = static_cast<int>(clip.getMinX()) - 8;
    EXPECT_FALSE(frame.rectHasColour(outsideX, y, 2, 2, inside, 2)) << "the card reaches outside its clip";
    // Leaving the team screen takes the shared layers along.
    ASSERT_TRUE(tap("bt_mainPage"));
    ASSERT_TRUE(waitForScene(SS_Main));
    EXPECT_FALSE(attachedToRunningScene(SL_HeroInfo));
    // The check before it would also pass for a layer still hanging on the old scene; a null
    // parent shows that it was really detached.
    EXPECT_EQ(nullptr, ShareLayerManager::m_ptr->GetLayer(SL_HeroInfo)->getParent());
}

// Board 3 is first swapped and cancelled, then used for a change of hero. The request log covers
// the whole test, so the single POST at the end also proves that the cancelled visit sent none.
TEST_F(TeamScreenTest, CancelSendsNothingAndChangeOpensThePickerAfterTheReply)
{
    PickerRecord picker;
    ItemDetailLauncher::install(&picker);
    ASSERT_NO_FATAL_FAILURE(enterHub(kMarshal, kMarshalPassword));
    ASSERT_NO_FATAL_FAILURE(enterTeamScreen());
    ASSERT_NO_FATAL_FAILURE(enterFormation());
    ASSERT_TRUE(tap("Img_Board_3"));
    ASSERT_TRUE(tap("btn_Swap_1"));
    ASSERT_TRUE(tap("zheng_quxiao"));
    ASSERT_TRUE(waitForScene(SS_ZhenRong));
    // A few more frames, so that a request sent late would be seen before the log is said to be
    // empty.
    step(5);
    EXPECT_TRUE(requests("POST", kOrders).empty());
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}), worldOrders("Marshal"));

    ASSERT_NO_FATAL_FAILURE(enterFormation());
    ASSERT_TRUE(tap("Img_Board_3"));
    ASSERT_TRUE(tap("btn_Change_3"));
    ASSERT_TRUE(waitUntil([&] { return !picker.opened.empty(); }, "the slot picker"));
    // Boards are named from 1 and team indexes count from 0, so board 3 asks for team index 2.
    EXPECT_EQ((std::vector<std::string>{"picker 2 8"}), picker.opened);
    const std::vector<standin::ReceivedRequest> sent = requests("POST", kOrders);
    ASSERT_EQ(1u, sent.size());
    // The change sends the line-up as it stands even though nothing moved, and the numbers show
    // that the cancelled swap left no trace.
    EXPECT_EQ((std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8"}), sentOrders(sent[0].body));
}

// A swap needs two different boards. With the same one the order stays as it was, nothing is sent,
// and the board remains selected.
TEST_F(TeamScreenTest, SwappingABoardWithItselfOnlySelectsIt)
{
    ASSERT_NO_FATAL_FAILURE(enterHub(kMarshal, kMarshalPassword));
    ASSERT_NO_FATAL_FAILURE(enterTeamScreen());
    ASSERT_NO_FATAL_FAILURE(enterFormation());
    SC_LineUp* scene = dynamic_cast<SC_LineUp*>(SceneMgr::getInstance()->getCurrentScene());
    ASSERT_NE(nullptr, scene);
    ASSERT_TRUE(tap("Img_Board_3"));
    ASSERT_TRUE(tap("btn_Swap_3"));
    // The selection counts from 0, so board 3 is 2.
    EXPECT_EQ(2, scene->selectedBoard());
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}), scene->orders());
    EXPECT_TRUE(requests("POST", kOrders).empty());
}

} // namespace
