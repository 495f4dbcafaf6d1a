// The team screen and the formation, reached from the hub through real taps with a player
// logged in at the local stand-in: the shared bar, tab bar and detail panel on the team
// screen, a slot's item detail panel, a swap of two heroes that the stand-in keeps, and the
// slot picker those screens open, whose picks the stand-in keeps too.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "FormFields.h"
#include "Common/CheckedFormat.h"
#include "Common/CreateNode.h"
#include "Common/Helper.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Layer/ItemDetailLauncher.h"
#include "Game/Layer/ItemDetailLayer.h"
#include "Game/Record/Equipment.h"
#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/Skill.h"
#include "Game/Record/Weapon.h"
#include "Game/SLayer/FightResult.h"
#include "Game/SLayer/shared/HeroInfoLayer.h"
#include "Game/SLayer/GuideLayer.h"
#include "Game/SLayer/LoadingLayer.h"
#include "Game/SLayer/MessageLayer.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "Game/SLayer/ToastLayer.h"
#include "Game/Scene/team/SC_LineUp.h"
#include "Game/Scene/team/SC_UpdateItem.h"
#include "Game/Scene/SceneMgr.h"
#include "Game/Scene/SceneStandIn.h"
#include "Game/Scene/SceneState.h"
#include "PicturesOver.h"
#include "RoadSigns.h"
#include "ScreenHarness.h"
#include "cocoa/CCArray.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "network/Client.h"
#include "network/DataContainer.h"

#include <fstream>
#include <sstream>

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// The two accounts give different worlds. The veteran begins with two heroes in the team and c3 in
// the pack, so a third team place is free; the marshal has a team of eight, numbered 1 to 8. Tests
// that expect exact orders or ids rest on this.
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
// Frames counted after the new scene is the running one, so that a timing loop also covers the
// frames in which the screen builds itself.
constexpr int kSettleFrames = 5;

// Takes the place of the real launcher and writes down each request for a slot picker instead of
// opening a screen, so a test can check which place and slot were asked for.
class PickerRecord : public ItemDetailLauncher
{
public:
    // Returning true reports the picker as opened. The entry is plain text, such as "picker 2 8"
    // for team index 2 and slot 8, which keeps the comparison and its failure message readable.
    bool openSlotPicker(int teamIndex, int slot) override
    {
        opened.push_back("picker " + std::to_string(teamIndex) + " " + std::to_string(slot));
        return true;
    }
    std::vector<std::string> opened;
};

// Shared steps for the tests below. The helpers build on each other in a fixed order: enterHub,
// then enterTeamScreen, then enterFormation, since each taps a button of the screen the one before
// has reached. Their assertions end only the helper itself, so a test must wrap the calls in
// ASSERT_NO_FATAL_FAILURE to stop as well.
class TeamScreenTest : public screentest::ScreenTest
{
protected:
    void TearDown() override
    {
        // A test may have installed a PickerRecord that lived on its own stack and is gone by now.
        // The pointer is cleared before the base class takes the rest down, so nothing can call
        // through it.
        ItemDetailLauncher::install(nullptr);
        screentest::ScreenTest::TearDown();
    }
    // As the login does: the lists, the bar linked to the detail panel, then the hub.
    void enterHub(const char* email, const char* password)
    {
        // The lists below are requested only after the login has succeeded; a failure here leaves
        // the helper at once.
        ASSERT_TRUE(launchLoggedIn(email, password));
        for (const char* list : {"/cards", "/equips", "/skills"})
        {
            Client::getInstance()->send(list, CCHttpRequest::kHttpGet, nullptr);
        }
        PlayerRecord* player = PlayerRecord::GetSingletonPtr();
        ASSERT_TRUE(waitUntil([&] { return player->GetHeroNum() > 0 && !requests("GET", "/skills").empty(); },
                              "the player's heroes"));
        step(5);
        // Done once the heroes are in the record and before the hub is entered, so the bar and the
        // detail panel are linked when the first screen shows them.
        ShareLayerManager::m_ptr->setHeroInfo();
        // Must come before the change to the hub, or the announcements would cover the buttons the
        // tests tap next.
        player->setNewbie(kNoAnnouncements);
        SceneMgr::getInstance()->changeSceneTo(SS_Main, false);
        ASSERT_TRUE(waitForScene(SS_Main));
        // Without these frames the next tap on the tab bar would be lost. At sixty frames a
        // second, 40 frames are about 0.67 seconds, a little over the half second the bar waits.
        step(kGateFrames);
    }
    void enterTeamScreen()
    {
        ASSERT_TRUE(tap("bt_buzheng"));
        ASSERT_TRUE(waitForScene(SS_ZhenRong));
        // The tab bar moves to the new scene along with the screen, so its waiting time has to be
        // passed again here.
        step(kGateFrames);
    }
    void enterFormation()
    {
        ASSERT_TRUE(tap("btn_buzhen"));
        ASSERT_TRUE(waitForScene(SS_LineUp));
        step(3);
    }
    // Compares the layer's parent with the running scene. A shared layer outlives the scenes it is
    // shown on, so its mere existence says nothing; one that is detached has a null parent and
    // gives false.
    static bool attachedToRunningScene(shareLayer_t tag)
    {
        return ShareLayerManager::m_ptr->GetLayer(tag)->getParent() == CCDirector::sharedDirector()->getRunningScene();
    }
    // Looks among the direct children of the running scene and gives null when no panel is open,
    // which lets the tests wait for it and also check that it has closed.
    static CCNode* openPanel()
    {
        return CCDirector::sharedDirector()->getRunningScene()->getChildByTag(ItemDetailLayer::kTag);
    }
    std::vector<int> worldOrders(const char* name)
    {
        std::vector<int> orders;
        // Held as a local value, so the references the loops take into it stay valid until the
        // function returns.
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
    // Both pointers are taken before the swap. Comparing them afterwards shows that the record
    // moved the same hero objects to new places and did not build new ones.
    Hero* first = player->GetHero(0);
    Hero* second = player->GetHero(1);
    ASSERT_NE(nullptr, second);

    ASSERT_TRUE(tap("image_wuqi_c"));
    // The panel need not be there in the frame of the tap, so the test waits for it before
    // casting.
    ASSERT_TRUE(waitUntil([] { return openPanel() != nullptr; }, "the weapon's detail panel"));
    ItemDetailLayer* detail = dynamic_cast<ItemDetailLayer*>(openPanel());
    ASSERT_NE(nullptr, detail);
    EXPECT_EQ(ItemDetailLayer::kEquipment, detail->mode());
    step(3);
    EXPECT_TRUE(readableScreenshot("team_weapon_panel.png").isNotUniform());
    ASSERT_TRUE(tap("btn_close"));
    step(2);
    EXPECT_EQ(nullptr, openPanel());
    // Closing has to show in two places: the panel is gone from the scene, and the shared layer no
    // longer counts it as open.
    EXPECT_FALSE(static_cast<HeroInfoLayer*>(ShareLayerManager::m_ptr->GetLayer(SL_HeroInfo))->detailPanelOpen());

    ASSERT_NO_FATAL_FAILURE(enterFormation());
    // The formation is a scene of its own, without the hero bar and the detail panel of the team
    // screen.
    EXPECT_FALSE(attachedToRunningScene(SL_HeroInfo));
    EXPECT_FALSE(attachedToRunningScene(SL_HeroList));
    EXPECT_TRUE(readableScreenshot("formation.png").isNotUniform());
    ASSERT_TRUE(tap("Img_Board_1"));
    // The rows stand in the middle of the screen, and the first one enlarged keeps its change
    // button clear of the title.
    const CCRect row = screenRect(widget("Img_Board_2"));
    // The gap to the left of the row must match the gap to its right within 2 units. With a screen
    // 640 wide and a row from 20 to 620, both gaps are 20.
    EXPECT_NEAR(row.getMinX(), CCDirector::sharedDirector()->getWinSize().width - row.getMaxX(), 2.0f);
    // The y axis points up, so "clear of the title" means that the button's top edge lies below
    // the title's bottom edge.
    EXPECT_LT(screenRect(widget("btn_Change_1")).getMaxY(), screenRect(widget("img_title")).getMinY());
    // Board 1 is already selected by the tap above, so the swap button of board 2 exchanges these
    // two. The request goes out with the confirming tap that follows.
    ASSERT_TRUE(tap("btn_Swap_2"));
    ASSERT_TRUE(tap("zheng_queding"));
    ASSERT_TRUE(waitForScene(SS_ZhenRong));
    const std::vector<standin::ReceivedRequest> sent = requests("POST", kOrders);
    // The size is asserted, not just expected, because the next line reads the first element.
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ((std::vector<std::string>{"2", "1"}), sentOrders(sent[0].body));
    // The record follows the new places as well: index 0 now gives the hero who stood second.
    EXPECT_EQ(second, player->GetHero(0));
    EXPECT_EQ(first, player->GetHero(1));
    // The panel shows the hero now standing at the place the bar has selected.
    HeroInfoLayer* panel = static_cast<HeroInfoLayer*>(ShareLayerManager::m_ptr->GetLayer(SL_HeroInfo));
    // The selection belongs to the place, not to the hero: index 0 stays selected while the hero
    // shown there changes.
    EXPECT_EQ(0, panel->teamIndex());
    EXPECT_EQ(second, panel->hero());
    EXPECT_EQ(1, second->GetOrderable());
    EXPECT_EQ(2, first->GetOrderable());
    const std::vector<int> world = worldOrders("老将");
    ASSERT_GE(world.size(), 2u);
    EXPECT_EQ(2, world[0]);
    EXPECT_EQ(1, world[1]);
}

// The detail panel is shared and keeps what it wrote when last shown. A fight's result panel
// and the altar change the selected hero's experience and life meanwhile; the first draw on
// coming back must show them, not only a later tap on the hero.
TEST_F(TeamScreenTest, ReturningToTheTeamScreenShowsTheFiguresAFightAndTheAltarChanged)
{
    ASSERT_NO_FATAL_FAILURE(enterHub(kVeteran, kVeteranPassword));
    ASSERT_NO_FATAL_FAILURE(enterTeamScreen());
    HeroInfoLayer* panel = static_cast<HeroInfoLayer*>(ShareLayerManager::m_ptr->GetLayer(SL_HeroInfo));
    // Reads a label of the shared panel by its widget name. The text is copied into a string, so
    // figures taken now survive the panel rewriting its labels later.
    const auto shown = [panel](const char* name) {
        return std::string(static_cast<UILabel*>(panel->GetUIWidget(name))->getStringValue());
    };
    int lifeBefore = 0;
    int expBefore = 0;
    int needed = 0;
    // sscanf returns the number of values it read, so these checks also prove the format: one
    // number for life, and two around a slash for experience. A text of "40/100" gives 40 and 100.
    ASSERT_EQ(1, std::sscanf(shown("hero_ming").c_str(), "%d", &lifeBefore));
    ASSERT_EQ(2, std::sscanf(shown("hero_jingyan").c_str(), "%d/%d", &expBefore, &needed));
    const std::string levelBefore = shown("hero_level");
    ASSERT_TRUE(tap("bt_mainPage"));
    ASSERT_TRUE(waitForScene(SS_Main));
    step(kGateFrames);

    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    // The hero is looked up through the panel's own selected place, so the figures changed below
    // belong to the hero the panel shows on return.
    Hero* hero = player->GetHero(static_cast<unsigned int>(panel->teamIndex()));
    ASSERT_NE(nullptr, hero);
    const int heroLevel = hero->GetLevel();
    const int heroExp = hero->GetExp();
    // The result data is set before the result panel credits the hero. The test then measures the
    // gain from the hero itself and does not rely on a fixed amount.
    DataContainer::getInstance()->setResutlData(3, 0);
    FightResult* result = new FightResult();
    result->addHero(false);
    // Gives back the one reference that new created; the panel is never added to a scene, and only
    // its effect on the hero matters here.
    result->release();
    const int gained = hero->GetExp() - heroExp;
    ASSERT_GT(gained, 0);
    // If the gain crossed a level, both the level and the amount needed would change and the
    // expected text would be wrong. With 40/100 and a gain of 25 the label must read 65/100.
    ASSERT_LT(expBefore + gained, needed) << "the gain must stay within the level for the figures below";
    ASSERT_EQ(heroLevel, hero->GetLevel());
    // One more level of the life altar adds 6 to every hero's life.
    const int altarLevel = Helper::getAltarLevel(player->getHpExp());
    // Climbs one point at a time to the first value that counts as another altar level, so the
    // life expected below differs by one level's step and no more.
    int hpExp = player->getHpExp();
    while (Helper::getAltarLevel(hpExp) == altarLevel)
    {
        ++hpExp;
    }
    player->setHpExp(hpExp);

    ASSERT_NO_FATAL_FAILURE(enterTeamScreen());
    // The figures are read right after entering, with no tap on the hero in between, since a tap
    // would redraw the panel and hide stale text.
    EXPECT_EQ(std::to_string(lifeBefore + 6), shown("hero_ming"));
    EXPECT_EQ(std::to_string(expBefore + gained) + "/" + std::to_string(needed), shown("hero_jingyan"));
    EXPECT_EQ(levelBefore, shown("hero_level"));
}

TEST_F(TeamScreenTest, TheTeamScreenIsDrawnWithTheCardInsideItsClip)
{
    ASSERT_NO_FATAL_FAILURE(enterHub(kMarshal, kMarshalPassword));
    // The worst frame of entering the screen with a full team goes into the test's record.
    ASSERT_TRUE(tap("bt_buzheng"));
    // The loop below steps the frames itself. Going through enterTeamScreen would wait out the
    // entry unseen, and the slow frames would be missed.
    double worstMs = 0.0;
    int framesOnScreen = 0;
    // Ends after five frames on the team screen, or after 120 frames if it never appears. The
    // assertion behind the loop tells the two cases apart.
    for (int i = 0; i < kEntryFrames && framesOnScreen < kSettleFrames; ++i)
    {
        const auto before = std::chrono::steady_clock::now();
        step();
        // The maximum is updated before the state is looked at, so the frame in which the scene
        // changes is measured too.
        worstMs = std::max(worstMs, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count());
        framesOnScreen += runningState() == SS_ZhenRong ? 1 : 0;
    }
    ASSERT_EQ(SS_ZhenRong, runningState());
    step(kGateFrames);
    // The time is only reported, in the test's record and on the console. No limit is asserted, so
    // a slow machine does not fail the test.
    RecordProperty("worst_entry_frame_ms", std::to_string(worstMs));
    std::printf("worst frame entering the team screen with a full team: %.1f ms\n", worstMs);
    const screentest::ScreenFrame frame = readableScreenshot("team_screen.png");
    EXPECT_TRUE(frame.isNotUniform());
    HeroInfoLayer* panel = static_cast<HeroInfoLayer*>(ShareLayerManager::m_ptr->GetLayer(SL_HeroInfo));
    // The rectangle of the clip on screen. A colour is sampled at its middle and then looked for
    // at the same height outside the left border.
    const CCRect clip = screenRect(panel->GetUIWidget("image_hero"));
    const int y = static_cast<int>(clip.getMidY());
    const testkit::RGBA inside = frame.pixel(static_cast<int>(clip.getMidX()), y);
    // Left of the card's border the picture, which is wider than the card, must not show.
    const int outsideX = static_cast<int>(clip.getMinX()) - 8;
    EXPECT_FALSE(frame.rectHasColour(outsideX, y, 2, 2, inside, 2)) << "the card reaches outside its clip";
    // The screen's title stands whole between the hero bar and the panel, under no marquee.
    UIWidget* title = widget("Img_Info");
    ASSERT_NE(nullptr, title);
    // Compared with an empty list instead of testing for emptiness, so that a failure prints the
    // nodes drawn over the title.
    EXPECT_EQ(std::vector<CCNode*>(),
              screentest::picturesOverRect(CCDirector::sharedDirector()->getRunningScene(), title->getRenderer(),
                                           screenRect(title)));
    // Leaving the team screen takes the shared layers along.
    ASSERT_TRUE(tap("bt_mainPage"));
    ASSERT_TRUE(waitForScene(SS_Main));
    EXPECT_FALSE(attachedToRunningScene(SL_HeroInfo));
    // The layer must have no parent at all, not merely another one: the manager still holds it,
    // and it can be attached again when the team screen is next entered.
    EXPECT_EQ(nullptr, ShareLayerManager::m_ptr->GetLayer(SL_HeroInfo)->getParent());
}

TEST_F(TeamScreenTest, CancelSendsNothingAndChangeOpensThePickerAfterTheReply)
{
    // Lives on the test's stack while the launcher holds its address; TearDown clears that address
    // after the test body has ended.
    PickerRecord picker;
    ItemDetailLauncher::install(&picker);
    ASSERT_NO_FATAL_FAILURE(enterHub(kMarshal, kMarshalPassword));
    ASSERT_NO_FATAL_FAILURE(enterTeamScreen());
    ASSERT_NO_FATAL_FAILURE(enterFormation());
    ASSERT_TRUE(tap("Img_Board_3"));
    ASSERT_TRUE(tap("btn_Swap_1"));
    ASSERT_TRUE(tap("zheng_quxiao"));
    ASSERT_TRUE(waitForScene(SS_ZhenRong));
    // Leaves time for a wrongly sent request to arrive; checking at once could miss it.
    step(5);
    EXPECT_TRUE(requests("POST", kOrders).empty());
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}), worldOrders("元帅"));

    ASSERT_NO_FATAL_FAILURE(enterFormation());
    ASSERT_TRUE(tap("Img_Board_3"));
    // The change button first sends the formation's orders and opens the picker after the reply.
    // Boards count from one and team indexes from zero, so board 3 is recorded as index 2.
    ASSERT_TRUE(tap("btn_Change_3"));
    ASSERT_TRUE(waitUntil([&] { return !picker.opened.empty(); }, "the slot picker"));
    EXPECT_EQ((std::vector<std::string>{"picker 2 8"}), picker.opened);
    const std::vector<standin::ReceivedRequest> sent = requests("POST", kOrders);
    // One request in the whole test: the cancelled visit sent none and the change sent one. It
    // carries the order 1 to 8, which also shows that the cancelled swap did not linger.
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ((std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8"}), sentOrders(sent[0].body));
}

TEST_F(TeamScreenTest, SwappingABoardWithItselfOnlySelectsIt)
{
    ASSERT_NO_FATAL_FAILURE(enterHub(kMarshal, kMarshalPassword));
    ASSERT_NO_FATAL_FAILURE(enterTeamScreen());
    ASSERT_NO_FATAL_FAILURE(enterFormation());
    // The cast gives access to the scene's own selection and orders, which can be checked before
    // anything has been sent.
    SC_LineUp* scene = dynamic_cast<SC_LineUp*>(SceneMgr::getInstance()->getCurrentScene());
    ASSERT_NE(nullptr, scene);
    ASSERT_TRUE(tap("Img_Board_3"));
    ASSERT_TRUE(tap("btn_Swap_3"));
    // The index counts from zero, so board 3 is 2. The selection stays, and the orders beside it
    // are unchanged.
    EXPECT_EQ(2, scene->selectedBoard());
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}), scene->orders());
    EXPECT_TRUE(requests("POST", kOrders).empty());
}

TEST_F(TeamScreenTest, TheOwnSkillSlotOpensTheSkillUpgradeOnceAndClosingItReturns)
{
    ASSERT_NO_FATAL_FAILURE(enterHub(kVeteran, kVeteranPassword));
    ASSERT_NO_FATAL_FAILURE(enterTeamScreen());
    // The path depends on this: a slot with a skill opens the detail panel, while an empty one
    // leads straight to the picker.
    ASSERT_NE(nullptr, PlayerRecord::GetSingletonPtr()->GetHero(0)->GetSkill(0));
    ASSERT_TRUE(tap("image_skill_0_c"));
    ASSERT_TRUE(waitUntil([] { return openPanel() != nullptr; }, "the own skill's detail panel"));
    step(2);
    ASSERT_TRUE(tap("btn_right"));
    ASSERT_TRUE(waitForScene(SS_Skill));
    step(5);
    EXPECT_TRUE(screenshot("team_own_skill_upgrade.png").isNotUniform());
    // The list of scenes entered holds the skill screen once. A button that acted twice would show
    // up here as a second entry, even if the right screen is on show.
    EXPECT_EQ(1, std::count(scenes().begin(), scenes().end(), static_cast<int>(SS_Skill)));
    // Without spare skills the screen says so first, over its buttons, until the words fade.
    ASSERT_TRUE(waitUntil([&] { return static_cast<bool>(tap("btn_exit")); }, "the exit button free"));
    ASSERT_TRUE(waitForScene(SS_ZhenRong));
    step(5);
    EXPECT_EQ(SS_ZhenRong, SceneMgr::getInstance()->GetCurrentSceneState());
    // Still one after leaving: the exit went back to the team screen without passing through the
    // skill screen again.
    EXPECT_EQ(1, std::count(scenes().begin(), scenes().end(), static_cast<int>(SS_Skill)));
    EXPECT_TRUE(attachedToRunningScene(SL_HeroInfo));
}

// The veteran's line as the checked-in world has it, and what the picker tests add after it:
// a weapon of level 3 (base 10, growth 2.5) on the second hero, and two free skills, one of
// the id the first hero already learnt.
const char kVeteranSkillLine[] = "skills { id: \"k1\"";
// Position 0 means that nobody uses the item. Position 5 is the weapon of the second hero, as
// position 1 is that of the first. Each line ends with its own line break because the text is
// inserted between existing lines.
const char kPickerItems[] = "  equips { id: \"e5\" level: 3 position: 5 equip_type: 2002 value: 0 }\n"
                            "  skills { id: \"k6\" level: 1 skill_type: 1001 position: 0 exp: 0 }\n"
                            "  skills { id: \"k7\" level: 1 skill_type: 1002 position: 0 exp: 0 }\n";
constexpr int kCrowd = 100;

// Builds a world in memory from the checked-in file, which stays as it is. The added lines go
// directly after the veteran's k1 line and so belong to the same player.
std::string worldWith(const std::string& added)
{
    std::ifstream in(STANDIN_WORLD_FILE);
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    const size_t at = text.find(kVeteranSkillLine);
    // A missing marker is passed on as npos, and a marker on a last line without a line break
    // gives npos as well. Both lead to an empty text, never to lines inserted at a wrong place.
    const size_t lineEnd = at == std::string::npos ? at : text.find('\n', at);
    return lineEnd == std::string::npos ? std::string() : text.insert(lineEnd + 1, added);
}

// Runs the same steps in a world with the extra items and adds ways to read the picker: its rows,
// its ids and the texts it shows. Most of these helpers use the running scene, so they need the
// picker to be on show first.
class PickerScreenTest : public TeamScreenTest
{
protected:
    std::string worldText() const override { return worldWith(kPickerItems); }

    // Null unless the running scene is the picker. The helpers below use it unchecked, so a test
    // has to wait for SS_UpdateItem before calling them.
    static SC_UpdateItem* picker()
    {
        return dynamic_cast<SC_UpdateItem*>(CCDirector::sharedDirector()->getRunningScene());
    }
    // Rows count from zero, from the top of the list. The tap goes through the screen at the
    // middle of the row's button, and one frame is stepped so that the choice has taken effect on
    // return. A row that does not exist makes at() throw.
    void tapRow(int row)
    {
        const CCRect rect = screenRect(picker()->buttons().at(static_cast<size_t>(row)));
        tapAt(CCPoint(rect.getMidX(), rect.getMidY()));
        step();
    }
    // Items come first and heroes after them, each in the order the picker lists them, so the
    // comparisons check the sorting as well as the choice.
    std::vector<std::string> listedIds()
    {
        std::vector<std::string> ids;
        for (const Equipment* item : picker()->listedItems())
        {
            ids.push_back(item->getUniqueId());
        }
        for (const Hero* hero : picker()->listedHeroes())
        {
            ids.push_back(hero->GetUniqueId());
        }
        return ids;
    }
    // The texts of the labels on the row's plate.
    std::vector<std::string> rowTexts(int row)
    {
        std::vector<std::string> texts;
        // The button's parent is the plate, and only its direct children are looked at. The list
        // of children is an engine array that can be null, hence the check in the loop.
        CCArray* children = picker()->buttons().at(static_cast<size_t>(row))->getParent()->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i)
        {
            if (UILabel* label = dynamic_cast<UILabel*>(children->objectAtIndex(i)))
            {
                texts.push_back(label->getStringValue());
            }
        }
        return texts;
    }
    // Compares whole texts: a search for "15" does not accept a label that reads "150".
    static bool shows(const std::vector<std::string>& texts, const std::string& text)
    {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // The position of the veteran's card, item or skill of that id in the stand-in's world; -1 for none.
    int worldPosition(const std::string& id)
    {
        // Searches the items, then the skills, then the cards of one player after another and
        // returns the first match. A world built for these tests therefore needs ids that are
        // unique across all three kinds.
        const standin::PlayerWorld world = server().world();
        for (const standin::Player& player : world.players())
        {
            for (const game::Equip& item : player.equips())
            {
                if (item.id() == id)
                {
                    return item.position();
                }
            }
            for (const game::Skill& skill : player.skills())
            {
                if (skill.id() == id)
                {
                    return skill.position();
                }
            }
            for (const game::Card& card : player.cards())
            {
                if (card.id() == id)
                {
                    return card.position();
                }
            }
        }
        return -1;
    }
    static std::string messageText()
    {
        return MessageLayer::m_instance ? MessageLayer::m_instance->getLabel()->getStringValue() : "(none)";
    }
    static std::string toastText()
    {
        return ToastLayer::m_instance ? ToastLayer::m_instance->getLabel()->getStringValue() : "(none)";
    }
    // A plain scene that carries the transfer screen's state, enough to check the changes between
    // scenes without that screen's own content.
    static SceneBase* transferScreen()
    {
        return createNode<SceneStandIn>(SS_ChuanGong);
    }
};

TEST_F(PickerScreenTest, AnEmptySkillSlotTakesAPickedSkillThatTheStandInKeeps)
{
    ASSERT_NO_FATAL_FAILURE(enterHub(kVeteran, kVeteranPassword));
    ASSERT_NO_FATAL_FAILURE(enterTeamScreen());
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    Hero* first = player->GetHero(0);
    // The third slot must be empty, or the tap would open a detail panel and not the picker.
    ASSERT_EQ(nullptr, first->GetSkill(2));
    ASSERT_TRUE(tap("image_skill_2_c"));
    ASSERT_TRUE(waitForScene(SS_UpdateItem));
    step(3);
    EXPECT_TRUE(readableScreenshot("picker_skills.png").isNotUniform());
    // The first hero's own learnt skill k1 is left out; the star-3 skill comes first.
    ASSERT_EQ((std::vector<std::string>{"k7", "k6"}), listedIds());

    // k6 is of the id the hero learnt as k1: refused here, without a request or a cover.
    tapRow(1);
    // Row 1 is k6, as the list above shows.
    ASSERT_TRUE(tap("btn_LingJiang"));
    step(2);
    EXPECT_EQ(text("AA_9020"), messageText());
    EXPECT_EQ(nullptr, LoadingLayer::m_instance);
    EXPECT_TRUE(requests("POST", "/teams/update_skills").empty());
    // The message has to be confirmed before the rows below it can be tapped again.
    ASSERT_TRUE(tap("btn_confirm"));
    step(2);

    tapRow(0);
    ASSERT_TRUE(tap("btn_LingJiang"));
    ASSERT_TRUE(waitForScene(SS_ZhenRong));
    step(3);
    const std::vector<standin::ReceivedRequest> sent = requests("POST", "/teams/update_skills");
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ("k7", formValue(sent[0].body, "skill_id"));
    // Slots count from zero on the client and positions from one in the request, so slot 2 is sent
    // as 3. The old skill's field is absent because nothing is being replaced.
    EXPECT_EQ("3", formValue(sent[0].body, "position"));
    EXPECT_EQ("<missing>", formValue(sent[0].body, "old_skill_id"));
    Skill* picked = first->GetSkill(2);
    ASSERT_NE(nullptr, picked);
    EXPECT_EQ("k7", picked->getUniqueId());
    EXPECT_EQ(3, picked->getPosition());
    HeroInfoLayer* panel = static_cast<HeroInfoLayer*>(ShareLayerManager::m_ptr->GetLayer(SL_HeroInfo));
    // The icon proves that the shared panel was redrawn with the new skill, beyond the record
    // being right.
    EXPECT_EQ(std::string(Helper::imagePath(picked->GetSImageName())), panel->slotIcon(2)->getTextureName());
    EXPECT_EQ(3, worldPosition("k7"));
    EXPECT_EQ(0, worldPosition("k6"));
}

TEST_F(PickerScreenTest, AWeaponWornByAnotherHeroMovesOverAndLeavesItsSlotEmpty)
{
    ASSERT_NO_FATAL_FAILURE(enterHub(kVeteran, kVeteranPassword));
    ASSERT_NO_FATAL_FAILURE(enterTeamScreen());
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    Hero* first = player->GetHero(0);
    Hero* second = player->GetHero(1);
    Weapon* own = player->GetWeaponByUniqueId("e1");
    Weapon* worn = player->GetWeaponByUniqueId("e5");
    ASSERT_TRUE(own && worn && second);
    // Confirms that the added line with position 5 was read as the second hero's weapon, on which
    // the rest of the test depends.
    ASSERT_EQ(worn, second->GetWeapon());
    ASSERT_TRUE(tap("image_wuqi_c"));
    ASSERT_TRUE(waitUntil([] { return openPanel() != nullptr; }, "the weapon's detail panel"));
    step(2);
    ASSERT_TRUE(tap("btn_left"));
    ASSERT_TRUE(waitForScene(SS_UpdateItem));
    step(3);
    // Only e5 is offered: e1 already sits in the slot being filled and is left out.
    ASSERT_EQ((std::vector<std::string>{"e5"}), listedIds());
    const std::vector<std::string> row = rowTexts(0);
    EXPECT_TRUE(shows(row, text("A119")));
    EXPECT_TRUE(shows(row, second->GetHeroName()));
    // Level 3 of a weapon with base 10 and growth 2.5: round(10 + 2.5 x 2).
    EXPECT_TRUE(shows(row, "15"));
    // Everything the row shows lies on its plate, the value's picture on the line of its figure.
    UIWidget* plate = picker()->buttons().at(0)->getParent();
    const CCRect plateRect = screenRect(plate);
    CCArray* parts = plate->getChildren();
    // Goes over every child of the plate, labels and pictures alike, and names the index and
    // extent of any part that sticks out.
    for (unsigned int i = 0; parts && i < parts->count(); ++i)
    {
        const CCRect part = screenRect(static_cast<UIWidget*>(parts->objectAtIndex(i)));
        EXPECT_TRUE(part.getMinY() >= plateRect.getMinY() && part.getMaxY() <= plateRect.getMaxY())
            << "part " << i << " spans " << part.getMinY() << ".." << part.getMaxY() << " on a plate of "
            << plateRect.getMinY() << ".." << plateRect.getMaxY();
    }

    tapRow(0);
    EXPECT_EQ(CheckedFormat::Text(text("A332"), {second->GetHeroName()}), toastText());
    // The confirming tap waits until the toast has gone.
    ASSERT_TRUE(waitUntil([] { return ToastLayer::m_instance == nullptr; }, "the toast gone"));
    ASSERT_TRUE(tap("btn_LingJiang"));
    ASSERT_TRUE(waitForScene(SS_ZhenRong));
    const std::vector<standin::ReceivedRequest> sent = requests("POST", "/teams/update_equips");
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ("e5", formValue(sent[0].body, "equip_id"));
    EXPECT_EQ("1", formValue(sent[0].body, "position"));
    // The weapon being replaced is named in the request, unlike for an empty slot.
    EXPECT_EQ("e1", formValue(sent[0].body, "old_equip_id"));
    EXPECT_EQ(nullptr, second->GetWeapon());
    EXPECT_EQ(worn, first->GetWeapon());
    EXPECT_EQ(1, worn->getPosition());
    EXPECT_EQ(0, own->getPosition());
    EXPECT_EQ(1, worldPosition("e5"));
    EXPECT_EQ(0, worldPosition("e1"));
}

TEST_F(PickerScreenTest, AFreeTeamPlaceTakesAPackHeroAtTheEndOfTheTeam)
{
    ASSERT_NO_FATAL_FAILURE(enterHub(kVeteran, kVeteranPassword));
    ASSERT_NO_FATAL_FAILURE(enterTeamScreen());
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    ASSERT_EQ(2u, player->GetHeroNum());
    // The bar's first tap on a free place only arms it.
    ASSERT_TRUE(waitUntil(
        [&] {
            // Taps on each poll until the picker is there, which covers both the arming tap and
            // the opening one. Checking the state first avoids a tap on a widget the picker does
            // not have. Places count from zero, so HeroList2 is the third, the first free one
            // behind a team of two.
            if (runningState() != SS_UpdateItem)
            {
                tap("HeroList2");
            }
            return runningState() == SS_UpdateItem;
        },
        "the picker of the free place"));
    step(3);
    ASSERT_EQ((std::vector<std::string>{"c3"}), listedIds());
    tapRow(0);
    ASSERT_TRUE(tap("btn_LingJiang"));
    ASSERT_TRUE(waitForScene(SS_ZhenRong));
    const std::vector<standin::ReceivedRequest> sent = requests("POST", "/teams/update_cards");
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ("c3", formValue(sent[0].body, "card_id"));
    // The new hero joins behind the two already there: position 3 in the request, index 2 in the
    // record.
    EXPECT_EQ("3", formValue(sent[0].body, "position"));
    EXPECT_EQ("<missing>", formValue(sent[0].body, "old_card_id"));
    ASSERT_EQ(3u, player->GetHeroNum());
    EXPECT_EQ("c3", player->GetHero(2)->GetUniqueId());
    EXPECT_EQ(3, worldPosition("c3"));
}

TEST_F(PickerScreenTest, BrowsingListsTheTeamFirstAndOffersNoConfirmation)
{
    ASSERT_NO_FATAL_FAILURE(enterHub(kVeteran, kVeteranPassword));
    // Entered without a hero or a slot, which is what puts the picker into browsing.
    SceneMgr::getInstance()->changeSceneTo(SS_UpdateItem, false);
    ASSERT_TRUE(waitForScene(SS_UpdateItem));
    step(3);
    ASSERT_EQ((std::vector<std::string>{"c1", "c2", "c3"}), listedIds());
    EXPECT_TRUE(shows(rowTexts(0), text("A103")));
    EXPECT_TRUE(shows(rowTexts(1), text("A103")));
    // The mark stands on the two team heroes and must be missing on c3, who is in the pack.
    EXPECT_FALSE(shows(rowTexts(2), text("A103")));
    EXPECT_EQ(nullptr, widget("btn_LingJiang"));
    EXPECT_EQ(text("A270"), std::string(picker()->buttons()[0]->getTitleText()));
    EXPECT_TRUE(readableScreenshot("picker_browse.png").isNotUniform());
}

// With nothing listed, the guide's step that points at the first row stays away: its dark
// layer would hold every touch but that row's, and the player could neither confirm nor leave.
TEST_F(PickerScreenTest, ASlotOfNoTeamHeroListsNothingAndSendsNothing)
{
    const int kGuideStepOfTheFirstRow = 9;
    ASSERT_NO_FATAL_FAILURE(enterHub(kVeteran, kVeteranPassword));
    ASSERT_NO_FATAL_FAILURE(enterTeamScreen());
    // The guide's step is shared by all tests, so it is kept here and put back after the loop.
    const int expectedStep = GuideLayer::m_current_index;
    // Pairs of team index and slot. The first two name a real hero with a slot outside the range;
    // the other two name a place without a hero, 5 being beyond a team of two and -3 below zero.
    const int badSlots[][2] = {{0, 9}, {0, -1}, {5, 4}, {-3, 8}};
    for (const auto& bad : badSlots)
    {
        GuideLayer::m_current_index = kGuideStepOfTheFirstRow;
        // Pushed directly, because no tap on the team screen leads to such a slot.
        SceneMgr::getInstance()->PushState(SC_UpdateItem::makeForSlot(bad[0], bad[1]));
        ASSERT_TRUE(waitForScene(SS_UpdateItem));
        step(2);
        EXPECT_EQ(nullptr, screentest::shownGuide()) << bad[0] << " " << bad[1];
        EXPECT_TRUE(picker()->buttons().empty()) << bad[0] << " " << bad[1];
        ASSERT_NE(nullptr, widget("text_Des")) << bad[0] << " " << bad[1];
        EXPECT_EQ(text("A115"), std::string(static_cast<UILabel*>(widget("text_Des"))->getStringValue()));
        // Confirming with nothing chosen only leaves the picker, which returns the test to the
        // team screen for the next pair.
        ASSERT_TRUE(tap("btn_LingJiang"));
        ASSERT_TRUE(waitForScene(SS_ZhenRong));
    }
    GuideLayer::m_current_index = expectedStep;
    for (const char* path : {"/teams/update_cards", "/teams/update_skills", "/teams/update_equips"})
    {
        EXPECT_TRUE(requests("POST", path).empty()) << path;
    }
}

TEST_F(PickerScreenTest, TransferModeSwapsScenesThroughTheManager)
{
    // The maker is static and so shared by every picker. It is set before the first picker is
    // built and cleared at the end of the test.
    SC_UpdateItem::setTransferScreenMaker([](Hero*, Hero*) { return transferScreen(); });
    ASSERT_NO_FATAL_FAILURE(enterHub(kVeteran, kVeteranPassword));
    ASSERT_NO_FATAL_FAILURE(enterTeamScreen());
    SceneMgr* manager = SceneMgr::getInstance();
    manager->PushState(transferScreen());
    ASSERT_TRUE(waitForScene(SS_ChuanGong));
    Hero* receiver = PlayerRecord::GetSingletonPtr()->GetHero(0);
    // Two rounds, for the two ways out: the first leaves by confirming with nothing chosen, the
    // second stays on the picker, which is then left through the tab bar.
    for (int round = 0; round < 2; ++round)
    {
        // Hero, slot and origin are set before the manager gets the scene, so the picker knows its
        // mode by the time it is entered.
        SC_UpdateItem* transfer = static_cast<SC_UpdateItem*>(SceneMgr::newScene<SC_UpdateItem>());
        transfer->SetHero(receiver, UpdateItemCandidates::kHeroSlot);
        transfer->SetUpSlot(0);
        transfer->setSceneFrom(SS_ChuanGong);
        manager->changeSceneToscene(SS_UpdateItem, transfer, false);
        ASSERT_TRUE(waitForScene(SS_UpdateItem));
        step(40);
        // Compares the objects as well as the state. The state alone could look right while the
        // manager still pointed to a scene that is no longer running.
        EXPECT_EQ(CCDirector::sharedDirector()->getRunningScene(), manager->getCurrentScene());
        EXPECT_EQ(SS_UpdateItem, manager->GetCurrentSceneState());
        if (round == 0)
        {
            // Nothing chosen: back to a new transfer screen.
            ASSERT_TRUE(tap("btn_LingJiang"));
            ASSERT_TRUE(waitForScene(SS_ChuanGong));
            EXPECT_EQ(CCDirector::sharedDirector()->getRunningScene(), manager->getCurrentScene());
            EXPECT_EQ(SS_ChuanGong, manager->GetCurrentSceneState());
        }
    }
    ASSERT_TRUE(tap("bt_mainPage"));
    ASSERT_TRUE(waitForScene(SS_Main));
    step(3);
    EXPECT_EQ(CCDirector::sharedDirector()->getRunningScene(), manager->getCurrentScene());
    EXPECT_EQ(SS_Main, manager->GetCurrentSceneState());
    SC_UpdateItem::setTransferScreenMaker(nullptr);
}

// Replaces the few extra items with a hundred free skills, crowd0 to crowd99, to measure the
// picker with a long list.
class CrowdedPickerTest : public PickerScreenTest
{
protected:
    std::string worldText() const override
    {
        std::string skills;
        for (int i = 0; i < kCrowd; ++i)
        {
            skills += "  skills { id: \"crowd" + std::to_string(i) + "\" level: 1 skill_type: 1002 position: 0 exp: 0 }\n";
        }
        return worldWith(skills);
    }
};

TEST_F(CrowdedPickerTest, AHundredCandidatesAreListedAndTheWorstFrameIsReported)
{
    ASSERT_NO_FATAL_FAILURE(enterHub(kVeteran, kVeteranPassword));
    ASSERT_NO_FATAL_FAILURE(enterTeamScreen());
    ASSERT_TRUE(tap("image_skill_2_c"));
    // Measured as for the team screen: the frames are stepped by hand from the tap on, so the one
    // that builds the rows is included.
    double worstMs = 0.0;
    int framesOnScreen = 0;
    for (int i = 0; i < kEntryFrames && framesOnScreen < kSettleFrames; ++i)
    {
        const auto before = std::chrono::steady_clock::now();
        step();
        worstMs = std::max(worstMs, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count());
        framesOnScreen += runningState() == SS_UpdateItem ? 1 : 0;
    }
    ASSERT_EQ(SS_UpdateItem, runningState());
    // Every candidate has its own button: none of the hundred is filtered out or held back for a
    // later page.
    EXPECT_EQ(static_cast<size_t>(kCrowd), picker()->buttons().size());
    RecordProperty("worst_picker_frame_ms", std::to_string(worstMs));
    std::printf("worst frame opening the picker with %d candidates: %.1f ms\n", kCrowd, worstMs);
    EXPECT_TRUE(readableScreenshot("picker_crowd.png").isNotUniform());
}

} // namespace
