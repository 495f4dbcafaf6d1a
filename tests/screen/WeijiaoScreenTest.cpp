// The siege, reached from the hub, against the stand-in whose veteran kept nine stars from
// yesterday's siege and stands twelfth on the five-hero ladder.
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "Common/CheckedFormat.h"
#include "Common/StringManager.h"
#include "Editor/GUI/Layout.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "FormFields.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/LoadingLayer.h"
#include "Game/SLayer/MessageLayer.h"
#include "Game/Scene/SC_Weijiao.h"
#include "Game/Scene/SceneMgr.h"
#include "Game/Scene/WJMainLayer.h"
#include "Game/Scene/WJPlaceDigits.h"
#include "Game/Scene/WJRankItem.h"
#include "Game/Scene/WJRankLayer.h"
#include "Game/Scene/WJRewardRuleItem.h"
#include "Game/Scene/WJRewardRuleLayer.h"
#include "Game/Scene/WJSelectAttrLayer.h"
#include "Game/Scene/WJStepStandIn.h"
#include "ScreenHarness.h"
#include "cocoa/CCArray.h"
#include "game.pb.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kVeteran[] = "veteran@example.com";
const char kVeteranPassword[] = "hero123";
const char kVeteranId[] = "1001";
// Past the guide, so that no announcement covers the hub.
const int kNoAnnouncements = 14;

// The running scene as the siege, or null while another scene runs. The tests use it unchecked
// only after the siege was entered.
SC_Weijiao* siege()
{
    return dynamic_cast<SC_Weijiao*>(CCDirector::sharedDirector()->getRunningScene());
}

// The first direct child of the running scene that is of the class, or null. Pop-ups such as the
// ladder and the reward rules hang on the scene itself, so this also tells whether one is open. A
// node without children may have no array at all, hence the check in the loop.
template <class Child>
Child* childOfRunningScene()
{
    CCArray* children = CCDirector::sharedDirector()->getRunningScene()->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
    {
        if (Child* found = dynamic_cast<Child*>(static_cast<CCNode*>(children->objectAtIndex(i))))
        {
            return found;
        }
    }
    return nullptr;
}

// The rows of a list, top first.
template <class Row>
std::vector<Row*> rowsOf(UIDragPanel* list)
{
    std::vector<Row*> rows;
    CCArray* children = list->getInnerContainer()->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
    {
        if (Row* row = dynamic_cast<Row*>(static_cast<UIWidget*>(children->objectAtIndex(i))))
        {
            rows.push_back(row);
        }
    }
    return rows;
}

// The digit pictures of a row and where they stand.
std::vector<std::pair<std::string, CCPoint>> digitsOf(UIWidget* row)
{
    std::vector<std::pair<std::string, CCPoint>> digits;
    CCArray* children = row->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
    {
        UIImageView* image = dynamic_cast<UIImageView*>(static_cast<UIWidget*>(children->objectAtIndex(i)));
        if (image)
        {
            const std::string file = image->getTextureName();
            // Just the file's name counts: "res/XZ20.png" gives "XZ20.png". Without a slash rfind
            // gives npos, npos + 1 is 0, and the whole name is kept.
            digits.emplace_back(file.substr(file.rfind('/') + 1), image->getPosition());
        }
    }
    return digits;
}

// The result points into the given world, so it is valid only as long as that world lives. Callers
// keep the world in a local or use the result within the same expression.
const standin::SiegeState* siegeOf(const standin::PlayerWorld& world, const char* playerId)
{
    for (const standin::Player& player : world.players())
    {
        if (player.profile().id() == playerId)
        {
            return &player.siege();
        }
    }
    return nullptr;
}

// The expected text of a label, built from the game's own string table, so the tests name a key
// and its numbers and not the wording.
std::string filled(const char* key, const std::vector<FormatArgument>& arguments)
{
    return CheckedFormat::Text(StringManager::GetSingletonPtr()->GetString(key), arguments);
}

// Enters the siege through the hub and reads what was sent and shown there. Tests that need
// another world override worldText, as the spent veteran does.
class WeijiaoScreenTest : public screentest::ScreenTest
{
protected:
    void enterFromTheHub()
    {
        ASSERT_TRUE(launchLoggedIn(kVeteran, kVeteranPassword));
        PlayerRecord::GetSingletonPtr()->setNewbie(kNoAnnouncements);
        SceneMgr::getInstance()->changeSceneTo(SS_Main, false);
        ASSERT_TRUE(waitForScene(SS_Main));
        step(2);
        ASSERT_TRUE(tap("btn_weijiao"));
        ASSERT_TRUE(waitForScene(SS_Weijiao));
        // The start page stands before its numbers arrive. The loading cover closing is the sign
        // that the index reply was handled, and the labels may be read only after that.
        ASSERT_TRUE(waitUntil([] { return siege()->getLayerType() == SC_Weijiao::kMainLayer; }, "the start page"));
        ASSERT_TRUE(waitUntil([] { return LoadingLayer::m_instance == nullptr; }, "the index reply"));
    }

    // The siege's current step layer if it is of the class, otherwise null, also when another
    // scene is running. Pop-ups are not found here but through childOfRunningScene.
    template <class Layer>
    static Layer* shown()
    {
        return siege() ? dynamic_cast<Layer*>(siege()->getCurrentLayer()) : nullptr;
    }

    // The "type" of each ladder request so far.
    std::vector<std::string> ladderTypes()
    {
        std::vector<std::string> types;
        for (const standin::ReceivedRequest& request : requests("GET", "/sieges/top"))
        {
            // The type stands in the query of the target: "/sieges/top?type=0" gives "0". A
            // request without a query is read as an empty form, so it still takes its place in the
            // list.
            const size_t query = request.target.find('?');
            types.push_back(formValue(query == std::string::npos ? "" : request.target.substr(query + 1), "type"));
        }
        return types;
    }

    // Waits for the tab's rows and then for the cover to go, so that the next tap meets the ladder
    // and not the cover. The ladder must be open already, as the layer is used without a check.
    void awaitLadder(WJRankLayer::TabIndex tab)
    {
        ASSERT_TRUE(waitUntil([tab] { return !childOfRunningScene<WJRankLayer>()->ladder(tab).empty(); },
                              "the ladder of tab " + std::to_string(tab)));
        ASSERT_TRUE(waitUntil([] { return LoadingLayer::m_instance == nullptr; }, "the loading cover to close"));
    }

    // The whole form of the only request of a path, field by field.
    std::map<std::string, std::string> onlyForm(const char* method, const char* path)
    {
        const std::vector<standin::ReceivedRequest> sent = requests(method, path);
        // Fatal assertions need a void function, so a wrong count is noted and the run goes on;
        // the check for an empty list then keeps sent[0] from being read out of range.
        EXPECT_EQ(1u, sent.size()) << method << " " << path;
        standin::FormFields fields;
        if (!sent.empty())
        {
            EXPECT_TRUE(fields.decode(sent[0].body));
        }
        return fields.plain();
    }
};

TEST_F(WeijiaoScreenTest, TheVeteranReadsTheLadderStartsASiegeAndChoosesAnAttribute)
{
    enterFromTheHub();
    WJMainLayer* main = shown<WJMainLayer>();
    ASSERT_NE(nullptr, main);
    // The first number counts the sieges used today and the second those left: with all three left
    // it is 0 and 3, with none left 3 and 0.
    EXPECT_EQ(filled("D6", {0, 3}), main->timesLabel()->getStringValue());
    EXPECT_EQ(filled("D9", {15, 40}), main->roundLabel()->getStringValue());
    EXPECT_EQ(filled("D12", {12}), main->rankLabel()->getStringValue());
    EXPECT_TRUE(readableScreenshot("weijiao_main.png").isNotUniform());

    ASSERT_TRUE(tap("btn_rank"));
    ASSERT_NE(nullptr, childOfRunningScene<WJRankLayer>());
    awaitLadder(WJRankLayer::kTab5);
    WJRankLayer* ladder = childOfRunningScene<WJRankLayer>();
    std::vector<std::string> ids;
    for (WJRankItem* row : rowsOf<WJRankItem>(ladder->list()))
    {
        ids.push_back(row->userId());
    }
    // 2004 stands before 2003, so neither a sort by id nor one that shuffles equal places would
    // pass.
    EXPECT_EQ((std::vector<std::string>{"2001", "2002", "2004", "2003", kVeteranId}), ids)
        << "equal places lost the reply's order";
    EXPECT_EQ(text("D139") + "12", ladder->rankLabel()->getStringValue());
    EXPECT_EQ(text("D141") + "12", ladder->predictionLabel()->getStringValue());
    // The veteran's row is the last, and place 12 takes one picture for each digit: XZ20 is the 1
    // and XZ21 the 2.
    const std::vector<std::pair<std::string, CCPoint>> twelfth = digitsOf(rowsOf<WJRankItem>(ladder->list()).back());
    ASSERT_EQ(2u, twelfth.size());
    EXPECT_EQ("XZ20.png", twelfth[0].first);
    EXPECT_EQ("XZ21.png", twelfth[1].first);
    EXPECT_FLOAT_EQ(106.0f, twelfth[1].second.x);
    EXPECT_TRUE(readableScreenshot("weijiao_rank.png").isNotUniform());

    // Opening the ladder has already loaded tab 5, so of these six taps only the first on 6, 7 and
    // 8 may ask the server. The later ones must show the rows already kept, which leaves four
    // requests in all.
    for (const char* tab : {"btn_6", "btn_7", "btn_8", "btn_5", "btn_6", "btn_8"})
    {
        ASSERT_TRUE(tap(tab));
        awaitLadder(ladder->getTabIndex());
    }
    EXPECT_EQ((std::vector<std::string>{"0", "1", "2", "3"}), ladderTypes()) << "a kept ladder was asked for again";
    ASSERT_TRUE(tap("btn_close"));
    EXPECT_EQ(nullptr, childOfRunningScene<WJRankLayer>());

    // The hub's button that opened this screen has the same name; on the start page it starts a
    // siege.
    ASSERT_TRUE(tap("btn_weijiao"));
    ASSERT_TRUE(waitUntil([] { return shown<WJSelectAttrLayer>() != nullptr; }, "the attribute choice"));
    // The form is compared whole, so an extra field would fail as well as a missing one.
    EXPECT_EQ((std::map<std::string, std::string>{{"a", "1"}}), onlyForm("POST", "/sieges"));
    EXPECT_EQ(2, siege()->getRemainSiege());
    WJSelectAttrLayer* choice = shown<WJSelectAttrLayer>();
    EXPECT_EQ(std::string("3%"), choice->bonusLabel()->getStringValue());
    EXPECT_EQ(filled("D110", {9}), choice->starsLabel()->getStringValue());
    // The start used one of three sieges, and the world must agree with the scene: two left, and
    // step 1, the choice of an attribute.
    const standin::PlayerWorld started = server().world();
    ASSERT_NE(nullptr, siegeOf(started, kVeteranId));
    EXPECT_EQ(2, siegeOf(started, kVeteranId)->remain_siege());
    EXPECT_EQ(1, siegeOf(started, kVeteranId)->step());

    ASSERT_TRUE(tap("btn_attack"));
    ASSERT_TRUE(waitUntil([] { return siege()->getLayerType() == SC_Weijiao::kSelectNpcLayer; }, "the opponents"));
    EXPECT_NE(nullptr, shown<WJStepStandIn>());
    EXPECT_EQ((std::map<std::string, std::string>{{"type", "1"}}), onlyForm("POST", "/sieges/addition"));
    EXPECT_EQ(3, siege()->getAddAttack());
    EXPECT_EQ(0, siege()->getAddHP());
    const standin::PlayerWorld chosen = server().world();
    EXPECT_EQ(2, siegeOf(chosen, kVeteranId)->step());
    EXPECT_EQ(3, siegeOf(chosen, kVeteranId)->attack());
}

// Feeds the scene one index reply after another and checks which layer it shows. Each case starts
// from the layer the case before it left, so the order of the table matters.
TEST_F(WeijiaoScreenTest, EachIndexReplyShowsTheLayerOfItsStep)
{
    enterFromTheHub();
    struct Case
    {
        int remain;
        int step;
        int lastStar;
        SC_Weijiao::LayerType shows;
        bool rebuilt;
    };
    // With no siege left the step does not count: step 2 still shows the start page. Step 1 leads
    // to the attribute choice only when there are last stars, otherwise to the start page. A step
    // repeated on its own layer keeps that layer, and the unknown step 9 falls back to the start
    // page.
    const Case cases[] = {
        {0, 2, 0, SC_Weijiao::kMainLayer, true},         {3, 0, 0, SC_Weijiao::kMainLayer, false},
        {3, 1, 0, SC_Weijiao::kMainLayer, true},         {3, 1, 3, SC_Weijiao::kSelectAttrLayer, true},
        {3, 1, 3, SC_Weijiao::kSelectAttrLayer, false},  {3, 2, 0, SC_Weijiao::kSelectNpcLayer, true},
        {3, 2, 0, SC_Weijiao::kSelectNpcLayer, false},   {3, 3, 0, SC_Weijiao::kAddAttrLayer, true},
        {3, 3, 0, SC_Weijiao::kAddAttrLayer, false},     {3, 4, 0, SC_Weijiao::kGetRewardLayer, true},
        {3, 4, 0, SC_Weijiao::kGetRewardLayer, false},   {3, 9, 0, SC_Weijiao::kMainLayer, true},
        {3, 9, 0, SC_Weijiao::kMainLayer, false},
    };
    for (const Case& c : cases)
    {
        // Kept to compare the layer objects themselves, since a rebuilt layer has the same class
        // as the one it replaced.
        CCNode* before = siege()->getCurrentLayer();
        game::m_sieges_index index;
        index.set_remain_siege(c.remain);
        index.set_step(c.step);
        index.set_siege_last_star(c.lastStar);
        inject(SC_Weijiao::kIndexEvent, &index);
        step();
        const std::string label = "remain " + std::to_string(c.remain) + " step " + std::to_string(c.step) +
                                  " last star " + std::to_string(c.lastStar);
        EXPECT_EQ(c.shows, siege()->getLayerType()) << label;
        EXPECT_EQ(c.rebuilt, before != siege()->getCurrentLayer()) << label;
        EXPECT_EQ(siege(), siege()->getCurrentLayer()->getParent()) << label;
    }
    EXPECT_TRUE(log().contains("Engine2d: siege index with unknown step 9"));
    EXPECT_NE(nullptr, shown<WJMainLayer>());
}

// A round of 0 counts as not sent, so the 6 stays, while the star count of the same reply is taken
// over.
TEST_F(WeijiaoScreenTest, AReplyWithoutARoundKeepsTheStoredOne)
{
    enterFromTheHub();
    game::m_sieges_index index;
    index.set_remain_siege(2);
    index.set_step(2);
    index.set_round(6);
    index.set_star(4);
    inject(SC_Weijiao::kIndexEvent, &index);
    index.set_round(0);
    index.set_star(5);
    inject(SC_Weijiao::kIndexEvent, &index);
    EXPECT_EQ(6, siege()->getRound());
    EXPECT_EQ(5, siege()->getStarNum());
}

// The start and the attribute replies take their own layer off the scene while it runs.
TEST_F(WeijiaoScreenTest, StepsSwitchedTenTimesFromTheLayersOwnHandlersLeaveNothingBehind)
{
    enterFromTheHub();
    game::m_sieges_create started;
    started.set_ok(1);
    game::m_sieges_addition addition;
    addition.set_attack(0);
    addition.set_defense(2);
    addition.set_blood(0);
    addition.set_force(0);
    game::m_sieges_index idle;
    // The step is left unset and so reads 0, which leads back to the start page in spite of the
    // six last stars.
    idle.set_remain_siege(3);
    idle.set_siege_last_star(6);
    // A round makes three switches, start page to attribute choice to opponents and back, so four
    // rounds make twelve. It must end on the start page, because the next round's start reply is
    // handled there.
    for (int round = 0; round < 4; ++round)
    {
        ASSERT_NE(nullptr, shown<WJMainLayer>());
        inject(WJMainLayer::kStartEvent, &started);
        ASSERT_NE(nullptr, shown<WJSelectAttrLayer>());
        inject(WJSelectAttrLayer::kAdditionEvent, &addition);
        ASSERT_NE(nullptr, shown<WJStepStandIn>());
        EXPECT_EQ(2, siege()->getAddDef());
        inject(SC_Weijiao::kIndexEvent, &idle);
        step();
    }
    // Each comparison adds 1 for a child that is any of the three step layers. A layer left behind
    // by a switch would bring the sum above the one start page.
    int stepLayers = 0;
    CCArray* children = siege()->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
    {
        CCNode* child = static_cast<CCNode*>(children->objectAtIndex(i));
        stepLayers += dynamic_cast<WJMainLayer*>(child) || dynamic_cast<WJSelectAttrLayer*>(child) ||
                      dynamic_cast<WJStepStandIn*>(child);
    }
    EXPECT_EQ(1, stepLayers);
}

// A failed reply must not count as a loaded ladder, or tapping the tab again would show an empty
// list for good.
TEST_F(WeijiaoScreenTest, ALadderTabIsAskedForAgainAfterAServerError)
{
    standin::Fault error;
    error.kind = standin::Fault::Kind::ErrorReply;
    error.value = 9076;
    // Used up by the first ladder request, so the second one is answered normally. The fault is
    // set before the siege is entered, ahead of any ladder request.
    error.uses = 1;
    server().faults().set("GET /sieges/top", error);
    enterFromTheHub();
    ASSERT_TRUE(tap("btn_rank"));
    ASSERT_TRUE(waitUntil([] { return MessageLayer::m_instance != nullptr; }, "the error message"));
    EXPECT_TRUE(childOfRunningScene<WJRankLayer>()->ladder(WJRankLayer::kTab5).empty());
    // The message has to be closed first, or it would take the tap meant for the tab.
    ASSERT_TRUE(tap("btn_confirm"));
    ASSERT_TRUE(tap("btn_5"));
    awaitLadder(WJRankLayer::kTab5);
    // Tab 5 was asked for twice, the second time although it was already the chosen tab.
    EXPECT_EQ((std::vector<std::string>{"0", "0"}), ladderTypes());
}

TEST_F(WeijiaoScreenTest, TheRulesShowEachTabsPlacesUpToTheFirstWithTooFewYuanbao)
{
    enterFromTheHub();
    ASSERT_TRUE(tap("btn_reward"));
    WJRewardRuleLayer* rules = childOfRunningScene<WJRewardRuleLayer>();
    ASSERT_NE(nullptr, rules);
    struct Case
    {
        const char* tab;
        size_t rows;
        // Rows are 130 high: 2600 is room for twenty and 1300 for ten. Tab 6 has room for twelve,
        // 1560, although just six of them are shown.
        float innerHeight;
    };
    // Tab 6's place 7 has 3 yuanbao; tab 7 has no place 1, and its empty list keeps the
    // panel's own height.
    for (const Case& c : {Case{"btn_5", 20, 2600.0f}, Case{"btn_6", 6, 1560.0f}, Case{"btn_7", 0, 480.0f},
                          Case{"btn_8", 10, 1300.0f}})
    {
        ASSERT_TRUE(tap(c.tab));
        const std::vector<WJRewardRuleItem*> rows = rowsOf<WJRewardRuleItem>(rules->list());
        EXPECT_EQ(c.rows, rows.size()) << c.tab;
        EXPECT_FLOAT_EQ(c.innerHeight, rules->list()->getInnerContainerSize().height) << c.tab;
        if (!rows.empty())
        {
            // Heights count upwards from the bottom, so the first row stands one row below the
            // top: 2600 - 130 = 2470 for tab 5.
            EXPECT_FLOAT_EQ(c.innerHeight - 130.0f, rows[0]->getPosition().y) << c.tab;
            const std::vector<std::pair<std::string, CCPoint>> first = digitsOf(rows[0]);
            ASSERT_EQ(1u, first.size()) << c.tab;
            EXPECT_EQ("XZ20.png", first[0].first);
            EXPECT_FLOAT_EQ(WJPlaceDigits::kFirstX, first[0].second.x);
            EXPECT_FLOAT_EQ(WJPlaceDigits::kY, first[0].second.y);
        }
    }
    EXPECT_TRUE(readableScreenshot("weijiao_rules.png").isNotUniform());
    ASSERT_TRUE(tap("btn_close"));
    EXPECT_EQ(nullptr, childOfRunningScene<WJRewardRuleLayer>());
}

// A player of level 10 is one short. The hub itself has to turn the tap away, with a message
// naming level 11, no change of scene and no request.
TEST_F(WeijiaoScreenTest, BelowLevelElevenTheHubNamesTheSiegesLevel)
{
    ASSERT_TRUE(launchLoggedIn("campaign@example.com", "campaign123"));
    PlayerRecord::GetSingletonPtr()->setNewbie(kNoAnnouncements);
    ASSERT_EQ(10, PlayerRecord::GetSingletonPtr()->getLevel());
    SceneMgr::getInstance()->changeSceneTo(SS_Main, false);
    ASSERT_TRUE(waitForScene(SS_Main));
    step(2);
    ASSERT_TRUE(tap("btn_weijiao"));
    step(3);
    ASSERT_NE(nullptr, MessageLayer::m_instance);
    EXPECT_EQ(filled("A866", {11}), MessageLayer::m_instance->getLabel()->getStringValue());
    EXPECT_EQ(SS_Main, runningState());
    EXPECT_TRUE(requests("GET", "/sieges").empty());
}

// The stand-in's veteran with no siege left today.
class WeijiaoSpentScreenTest : public WeijiaoScreenTest
{
protected:
    std::string worldText() const override
    {
        std::ifstream in(STANDIN_WORLD_FILE);
        std::ostringstream text;
        text << in.rdbuf();
        std::string world = text.str();
        const std::string kept = "siege { remain_siege: 3";
        // Changes the first siege entry with three left. If the world file no longer has this
        // text, find gives npos and replace throws, so the test cannot run on an unchanged world
        // by mistake.
        world.replace(world.find(kept), kept.size(), "siege { remain_siege: 0");
        return world;
    }
};

// The tap does send the request, but the reply changes nothing: the same start page object stays
// and the count remains 0 on both sides.
TEST_F(WeijiaoSpentScreenTest, AStartTheServerDoesNotTakeLeavesTheStartPage)
{
    enterFromTheHub();
    WJMainLayer* main = shown<WJMainLayer>();
    ASSERT_NE(nullptr, main);
    EXPECT_EQ(filled("D6", {3, 0}), main->timesLabel()->getStringValue());
    ASSERT_TRUE(tap("btn_weijiao"));
    ASSERT_TRUE(waitUntil([this] { return requests("POST", "/sieges").size() == 1u; }, "the start request"));
    // Time for the reply to arrive and be handled; without it the checks below would pass before
    // anything could go wrong.
    step(30);
    EXPECT_EQ(main, siege()->getCurrentLayer());
    EXPECT_EQ(0, siege()->getRemainSiege());
    // The world is a temporary that lives to the end of this expression, which is as long as the
    // pointer into it is used.
    EXPECT_EQ(0, siegeOf(server().world(), kVeteranId)->remain_siege());
}

} // namespace
