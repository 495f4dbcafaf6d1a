// The siege, reached from the hub, against the stand-in whose veteran kept nine stars from
// yesterday's siege and stands twelfth on the five-hero ladder.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "CCDirector.h"
#include "Common/CheckedFormat.h"
#include "Common/StringManager.h"
#include "Editor/GUI/Layout.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UILabelAtlas.h"
#include "Editor/GUI/UIScrollView.h"
#include "FormFields.h"
#include "Game/Record/Consumable.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/LoadingLayer.h"
#include "Game/SLayer/MessageLayer.h"
#include "Game/Fight/FightScene.h"
#include "Game/Layer/CheckOtherHero.h"
#include "Game/Scene/siege/SC_Weijiao.h"
#include "Game/Scene/SceneMgr.h"
#include "Game/Scene/siege/WJAddAttrLayer.h"
#include "Game/Scene/siege/WJFightResult.h"
#include "Game/Scene/siege/WJGetRewardLayer.h"
#include "Game/Scene/siege/WJMainLayer.h"
#include "Game/Scene/siege/WJOverLayer.h"
#include "Game/Scene/siege/WJPlaceDigits.h"
#include "Game/Scene/siege/WJRankItem.h"
#include "Game/Scene/siege/WJRankLayer.h"
#include "Game/Scene/siege/WJRewardItem.h"
#include "Game/Scene/siege/WJRewardItemLayer.h"
#include "Game/Scene/siege/WJRewardRuleItem.h"
#include "Game/Scene/siege/WJRewardRuleLayer.h"
#include "Game/Scene/siege/WJSelectAttrLayer.h"
#include "Game/Scene/siege/WJSelectNPCLayer.h"
#include "DrawOrder.h"
#include "LabelSearch.h"
#include "ListWalk.h"
#include "ScreenHarness.h"
#include "ShownWidget.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCAffineTransform.h"
#include "label_nodes/CCLabelTTF.h"
#include "game.pb.h"
#include "network/ReplyEvent.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kVeteran[] = "veteran@example.com";
const char kVeteranPassword[] = "hero123";
const char kVeteranId[] = "1001";
// Past the guide, so that no announcement covers the hub.
const int kNoAnnouncements = 14;

// Null while the hub or a fight is the running scene. Code that dereferences it directly must run
// after the siege scene has arrived.
SC_Weijiao* siege()
{
    return dynamic_cast<SC_Weijiao*>(CCDirector::sharedDirector()->getRunningScene());
}

// Sees direct children only. The panels laid over the siege are found this way, but a layer placed
// on a panel, such as the end page on a lost result, is not.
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
template <class Row, class List>
std::vector<Row*> rowsOf(List* list)
{
    // Nothing is sorted here: the rows come in child order, so a check on rows[0] also relies on
    // the list adding its top row first.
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
            // Without a slash rfind() gives npos, and npos + 1 wraps to 0, so a bare file name is
            // kept whole.
            const std::string file = image->getTextureName();
            digits.emplace_back(file.substr(file.rfind('/') + 1), image->getPosition());
        }
    }
    return digits;
}

// The pointer leads into the world passed in, so that world must outlive it. Tests that look at
// several fields therefore keep the world in a local variable first.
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

// Expected texts are built from the same string table the screen uses, so a reworded entry does
// not break a test while a wrong number does.
std::string filled(const char* key, const std::vector<FormatArgument>& arguments)
{
    return CheckedFormat::Text(StringManager::GetSingletonPtr()->GetString(key), arguments);
}

// The result's line about the attribute exchange: levels still to go, or that it is open.
// The line that counts the levels to go with `key`, or says with `openKey` that the wait is over.
std::string countdownLine(const char* key, const char* openKey, int levelsToGo)
{
    // At zero the open text is taken as it stands, with no number filled in; any other count goes
    // into the countdown text.
    return levelsToGo == 0 ? StringManager::GetSingletonPtr()->GetString(openKey) : filled(key, {levelsToGo});
}

std::string exchangeLine(int levelsToGo) { return countdownLine("D94", "D94_OPEN", levelsToGo); }
std::string awardLine(int levelsToGo) { return countdownLine("D95", "D95_OPEN", levelsToGo); }

class WeijiaoScreenTest : public screentest::ScreenTest
{
protected:
    // Into the siege by the hub's button, up to the step the stand-in's siege is at.
    void enterFromTheHub(SC_Weijiao::LayerType first = SC_Weijiao::kMainLayer)
    {
        ASSERT_TRUE(launchLoggedIn(kVeteran, kVeteranPassword));
        PlayerRecord::GetSingletonPtr()->setNewbie(kNoAnnouncements);
        SceneMgr::getInstance()->changeSceneTo(SS_Main, false);
        ASSERT_TRUE(waitForScene(SS_Main));
        step(2);
        ASSERT_TRUE(tap("btn_weijiao"));
        ASSERT_TRUE(waitForScene(SS_Weijiao));
        // The step layer depends on the state in the index reply. A world whose siege is already
        // under way passes the layer it expects, as the odd offers case does with the exchange.
        ASSERT_TRUE(waitUntil([first] { return siege()->getLayerType() == first; }, "the siege's step"));
        // The cover's end is awaited too, so that the real index reply is out of the way before a
        // test injects replies of its own.
        ASSERT_TRUE(waitUntil([] { return LoadingLayer::m_instance == nullptr; }, "the index reply"));
    }

    template <class Layer>
    static Layer* shown()
    {
        // This is polled while a fight replaces the siege scene, hence the check of siege(). A
        // layer of another type also gives null, so a non-null result means that the siege stands
        // at that step.
        return siege() ? dynamic_cast<Layer*>(siege()->getCurrentLayer()) : nullptr;
    }

    // The "type" of each ladder request so far.
    std::vector<std::string> ladderTypes()
    {
        std::vector<std::string> types;
        for (const standin::ReceivedRequest& request : requests("GET", "/sieges/top"))
        {
            // The type travels in the query: a target ending in "?type=2" adds "2". A target
            // without a query is decoded as an empty form instead of being skipped, so the number
            // of entries stays the number of requests.
            const size_t query = request.target.find('?');
            types.push_back(formValue(query == std::string::npos ? "" : request.target.substr(query + 1), "type"));
        }
        return types;
    }

    // The ladder panel must be open already, since the wait dereferences it on each poll. An empty
    // ladder counts as not yet arrived, so a tab without any rows would time out here.
    void awaitLadder(WJRankLayer::TabIndex tab)
    {
        ASSERT_TRUE(waitUntil([tab] { return !childOfRunningScene<WJRankLayer>()->ladder(tab).empty(); },
                              "the ladder of tab " + std::to_string(tab)));
        // The caller taps on right after this, and a tap must meet the panel and not the cover.
        ASSERT_TRUE(waitUntil([] { return LoadingLayer::m_instance == nullptr; }, "the loading cover to close"));
    }

    // The whole form of the only request of a path, field by field.
    std::map<std::string, std::string> onlyForm(const char* method, const char* path)
    {
        // The function returns a value, so it can only use EXPECT checks. If no request was sent
        // the map stays empty and the caller's comparison fails as well. Callers compare the whole
        // map, which makes an extra field as wrong as a missing one.
        const std::vector<standin::ReceivedRequest> sent = requests(method, path);
        EXPECT_EQ(1u, sent.size()) << method << " " << path;
        standin::FormFields fields;
        if (!sent.empty())
        {
            EXPECT_TRUE(fields.decode(sent[0].body));
        }
        return fields.plain();
    }
};

TEST_F(WeijiaoScreenTest, TheLadderDragsFromItsFirstPlaceToItsLastAndBackWithoutOpeningATeam)
{
    enterFromTheHub();
    ASSERT_TRUE(tap("btn_rank"));
    ASSERT_NE(nullptr, childOfRunningScene<WJRankLayer>());
    awaitLadder(WJRankLayer::kTab5);
    step(2);
    // The list walk knows nothing of the fixture, so the touch methods are handed to it as
    // callbacks.
    const screentest::ListWalk::Finger finger{[this](const CCPoint& at) { fingerDown(at); },
                                              [this](const CCPoint& at) { fingerMove(at); },
                                              [this](const CCPoint& at) { fingerUp(at); }};
    // Either sign is enough: an opened team or a loading cover means that a row took the drag for
    // a tap.
    const auto noTeamOpened = [] {
        return childOfRunningScene<CheckOtherHero>() == nullptr && LoadingLayer::m_instance == nullptr
                   ? ::testing::AssertionSuccess()
                   : ::testing::AssertionFailure() << "a row's team opened";
    };
    // A drag that starts on a row's button can be swallowed by the button, and one that starts
    // beside it can miss the list, so both starting places are walked.
    for (const screentest::ListWalk::Grip grip :
         {screentest::ListWalk::Grip::kControl, screentest::ListWalk::Grip::kBesideControls})
    {
        SCOPED_TRACE(grip == screentest::ListWalk::Grip::kControl ? "on controls" : "beside controls");
        EXPECT_TRUE(screentest::ListWalk::dragWalk(childOfRunningScene<WJRankLayer>()->list(), finger,
                                                   [this] { step(1); }, noTeamOpened, grip));
    }
}

// The rules' rows hold no control: only the list can take a drag, wherever it begins.
TEST_F(WeijiaoScreenTest, TheRulesDragFromTheirFirstPlaceToTheirLastAndBack)
{
    enterFromTheHub();
    ASSERT_TRUE(tap("btn_reward"));
    WJRewardRuleLayer* rules = childOfRunningScene<WJRewardRuleLayer>();
    ASSERT_NE(nullptr, rules);
    // The longest of the tabs: its 20 rows need 2600 units of height against a panel of 480, so
    // the walk really has to scroll.
    ASSERT_TRUE(tap("btn_5"));
    step(2);
    const screentest::ListWalk::Finger finger{[this](const CCPoint& at) { fingerDown(at); },
                                              [this](const CCPoint& at) { fingerMove(at); },
                                              [this](const CCPoint& at) { fingerUp(at); }};
    const auto stillOpen = [] {
        return childOfRunningScene<WJRewardRuleLayer>() != nullptr
                   ? ::testing::AssertionSuccess()
                   : ::testing::AssertionFailure() << "the rules closed";
    };
    for (const screentest::ListWalk::Grip grip :
         {screentest::ListWalk::Grip::kControl, screentest::ListWalk::Grip::kBesideControls})
    {
        SCOPED_TRACE(grip == screentest::ListWalk::Grip::kControl ? "on a row" : "beside the rows' places");
        // The rules pointer is kept through the whole walk, which is valid only as long as the
        // panel stays open; that is what the check passed in looks for.
        EXPECT_TRUE(screentest::ListWalk::dragWalk(rules->list(), finger, [this] { step(1); }, stillOpen, grip));
    }
}

TEST_F(WeijiaoScreenTest, TheVeteranReadsTheLadderStartsASiegeAndChoosesAnAttribute)
{
    enterFromTheHub();
    WJMainLayer* main = shown<WJMainLayer>();
    ASSERT_NE(nullptr, main);
    // The two figures are the sieges used and those left. The veteran begins with 0 and 3, where
    // the fixture with none left expects 3 and 0.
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
    // 2404 stands before 2403, so neither the ids nor an unstable sort could produce this order by
    // themselves; rows with equal places must stay as the reply listed them.
    EXPECT_EQ((std::vector<std::string>{"2401", "2402", "2404", "2403", kVeteranId}), ids)
        << "equal places lost the reply's order";
    EXPECT_EQ(text("D139") + "12", ladder->rankLabel()->getStringValue());
    EXPECT_EQ(text("D141") + "12", ladder->predictionLabel()->getStringValue());
    // A place is drawn with one picture per digit: 12 becomes XZ20 for the 1 and XZ21 for the 2,
    // the second at x 106. The veteran is the last row, hence back().
    const std::vector<std::pair<std::string, CCPoint>> twelfth = digitsOf(rowsOf<WJRankItem>(ladder->list()).back());
    ASSERT_EQ(2u, twelfth.size());
    EXPECT_EQ("XZ20.png", twelfth[0].first);
    EXPECT_EQ("XZ21.png", twelfth[1].first);
    EXPECT_FLOAT_EQ(106.0f, twelfth[1].second.x);
    EXPECT_TRUE(readableScreenshot("weijiao_rank.png").isNotUniform());

    // Opening the ladder has already loaded tab 5. The first taps on 6, 7 and 8 load one ladder
    // each, and the later returns to 5, 6 and 8 must use what is kept, so six taps bring the total
    // to just four requests.
    for (const char* tab : {"btn_6", "btn_7", "btn_8", "btn_5", "btn_6", "btn_8"})
    {
        ASSERT_TRUE(tap(tab));
        awaitLadder(ladder->getTabIndex());
    }
    EXPECT_EQ((std::vector<std::string>{"0", "1", "2", "3"}), ladderTypes()) << "a kept ladder was asked for again";
    ASSERT_TRUE(tap("btn_close"));
    EXPECT_EQ(nullptr, childOfRunningScene<WJRankLayer>());

    // The start page's own button, which bears the same name as the hub's button tapped earlier.
    ASSERT_TRUE(tap("btn_weijiao"));
    ASSERT_TRUE(waitUntil([] { return shown<WJSelectAttrLayer>() != nullptr; }, "the attribute choice"));
    EXPECT_EQ((std::map<std::string, std::string>{{"a", "1"}}), onlyForm("POST", "/sieges"));
    EXPECT_EQ(2, siege()->getRemainSiege());
    WJSelectAttrLayer* choice = shown<WJSelectAttrLayer>();
    // The nine stars kept from yesterday are worth 3 percent; the same 3 becomes the attack bonus
    // once the attribute is chosen.
    EXPECT_EQ(std::string("3%"), choice->bonusLabel()->getStringValue());
    EXPECT_EQ(filled("D110", {9}), choice->starsLabel()->getStringValue());
    // A copy taken at this moment: the later choice changes the server's step, which the second
    // copy below then shows.
    const standin::PlayerWorld started = server().world();
    ASSERT_NE(nullptr, siegeOf(started, kVeteranId));
    EXPECT_EQ(2, siegeOf(started, kVeteranId)->remain_siege());
    EXPECT_EQ(1, siegeOf(started, kVeteranId)->step());

    ASSERT_TRUE(tap("btn_attack"));
    ASSERT_TRUE(waitUntil([] { return siege()->getLayerType() == SC_Weijiao::kSelectNpcLayer; }, "the opponents"));
    EXPECT_NE(nullptr, shown<WJSelectNPCLayer>());
    // Type 1 stands for attack, so of the bonuses checked below attack is 3 and the hit points
    // stay at 0.
    EXPECT_EQ((std::map<std::string, std::string>{{"type", "1"}}), onlyForm("POST", "/sieges/addition"));
    EXPECT_EQ(3, siege()->getAddAttack());
    EXPECT_EQ(0, siege()->getAddHP());
    const standin::PlayerWorld chosen = server().world();
    EXPECT_EQ(2, siegeOf(chosen, kVeteranId)->step());
    EXPECT_EQ(3, siegeOf(chosen, kVeteranId)->attack());
}

TEST_F(WeijiaoScreenTest, TheLadderShowsTheTeamOfARowWithoutAnAccount)
{
    enterFromTheHub();
    ASSERT_TRUE(tap("btn_rank"));
    awaitLadder(WJRankLayer::kTab5);
    ASSERT_TRUE(tap("btn_6"));
    awaitLadder(childOfRunningScene<WJRankLayer>()->getTabIndex());
    const std::vector<WJRankItem*> rows = rowsOf<WJRankItem>(childOfRunningScene<WJRankLayer>()->list());
    ASSERT_EQ(1u, rows.size());
    ASSERT_EQ("2101", rows[0]->userId());
    ASSERT_TRUE(tap("btn_view"));
    ASSERT_TRUE(waitUntil([] { return childOfRunningScene<CheckOtherHero>() != nullptr; }, "the row's team"));
    // The team is asked for by the user id in the path, which is how a row without an account can
    // still be shown.
    EXPECT_EQ(1u, requests("GET", "/users/2101").size());
    const std::string name = rows[0]->nameLabel()->getStringValue();
    // Two empty names would compare equal below, so the row's name has to be there first.
    ASSERT_FALSE(name.empty());
    UILabel* header = dynamic_cast<UILabel*>(widget("txt_player_name"));
    ASSERT_NE(nullptr, header) << "the other team's header names no player";
    EXPECT_EQ(name, header->getStringValue());
}

TEST_F(WeijiaoScreenTest, EachIndexReplyShowsTheLayerOfItsStep)
{
    enterFromTheHub();
    // The cases build on one another: each reply meets the layer the previous case left behind,
    // and rebuilt says whether that layer must give way to a new object. Reordering them changes
    // what is expected.
    struct Case
    {
        int remain;
        int step;
        int lastStar;
        SC_Weijiao::LayerType shows;
        bool rebuilt;
    };
    const Case cases[] = {
        {0, 2, 0, SC_Weijiao::kMainLayer, true},         {3, 0, 0, SC_Weijiao::kMainLayer, false},
        {3, 1, 0, SC_Weijiao::kMainLayer, true},         {3, 1, 3, SC_Weijiao::kSelectAttrLayer, true},
        {3, 1, 3, SC_Weijiao::kSelectAttrLayer, false},  {3, 2, 0, SC_Weijiao::kSelectNpcLayer, true},
        {3, 2, 0, SC_Weijiao::kSelectNpcLayer, false},   {3, 3, 0, SC_Weijiao::kAddAttrLayer, true},
        {3, 3, 0, SC_Weijiao::kAddAttrLayer, false},     {3, 4, 0, SC_Weijiao::kGetRewardLayer, true},
        {3, 4, 0, SC_Weijiao::kGetRewardLayer, false},   {3, 9, 0, SC_Weijiao::kGetRewardLayer, false},
        {3, -1, 0, SC_Weijiao::kGetRewardLayer, false},
    };
    // The first case has step 2 but no siege left, and the start page wins. Step 1 leads to the
    // attribute choice only with stars from the last siege: with 0 it shows the start page, with 3
    // the choice. Steps 2, 3 and 4 give the opponents, the exchange and the award, and repeating a
    // step keeps its layer. Steps 9 and -1 change nothing.
    for (const Case& c : cases)
    {
        // Told apart by object ids, which are never handed out twice (a freed layer's address
        // is); held while its parent is checked.
        CCNode* before = siege()->getCurrentLayer();
        ASSERT_NE(nullptr, before);
        const unsigned int beforeId = before->m_uObjectID;
        before->retain();
        game::m_sieges_index index;
        index.set_remain_siege(c.remain);
        index.set_step(c.step);
        index.set_siege_last_star(c.lastStar);
        inject(ReplyEvent::kSiegesIndex, &index);
        step();
        const std::string label = "remain " + std::to_string(c.remain) + " step " + std::to_string(c.step) +
                                  " last star " + std::to_string(c.lastStar);
        EXPECT_EQ(c.shows, siege()->getLayerType()) << label;
        EXPECT_EQ(c.rebuilt, beforeId != siege()->getCurrentLayer()->m_uObjectID) << label;
        // A replaced layer must have lost its parent, not merely its role as the current layer; a
        // kept one still hangs on the scene.
        EXPECT_EQ(c.rebuilt ? nullptr : siege(), before->getParent()) << label;
        before->release();
        EXPECT_EQ(siege(), siege()->getCurrentLayer()->getParent()) << label;
    }
    EXPECT_TRUE(log().contains("Engine2d: siege index with unknown step 9"));
    EXPECT_NE(nullptr, shown<WJGetRewardLayer>());
}

TEST_F(WeijiaoScreenTest, AReplyWithoutARoundKeepsTheStoredOne)
{
    enterFromTheHub();
    game::m_sieges_index index;
    index.set_remain_siege(2);
    index.set_step(2);
    index.set_round(6);
    index.set_star(4);
    inject(ReplyEvent::kSiegesIndex, &index);
    // Round 0 in a reply counts as not given, so the 6 survives, while the star count in the same
    // message does move from 4 to 5. This shows that the reply was read and only the round was
    // held back.
    index.set_round(0);
    index.set_star(5);
    inject(ReplyEvent::kSiegesIndex, &index);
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
    // The step is left unset and so reads as 0, which brings the start page back and lets the loop
    // begin again.
    game::m_sieges_index idle;
    idle.set_remain_siege(3);
    idle.set_siege_last_star(6);
    // Each pass makes three switches, start page to attribute choice to opponents and back, so
    // four passes make twelve.
    for (int round = 0; round < 4; ++round)
    {
        ASSERT_NE(nullptr, shown<WJMainLayer>());
        // No frame is stepped between this reply and the check after it: the handler must put up
        // the next layer before it returns, while its own layer is being taken off.
        inject(ReplyEvent::kSiegesCreate, &started);
        ASSERT_NE(nullptr, shown<WJSelectAttrLayer>());
        inject(ReplyEvent::kSiegesAddition, &addition);
        ASSERT_NE(nullptr, shown<WJSelectNPCLayer>());
        EXPECT_EQ(2, siege()->getAddDef());
        inject(ReplyEvent::kSiegesIndex, &idle);
        step();
    }
    int stepLayers = 0;
    CCArray* children = siege()->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
    {
        CCNode* child = static_cast<CCNode*>(children->objectAtIndex(i));
        // The casts are joined with ||, so a child adds at most 1 even if it matched more than one
        // type. After the last pass only the start page may remain.
        stepLayers += dynamic_cast<WJMainLayer*>(child) || dynamic_cast<WJSelectAttrLayer*>(child) ||
                      dynamic_cast<WJSelectNPCLayer*>(child);
    }
    EXPECT_EQ(1, stepLayers);
}

TEST_F(WeijiaoScreenTest, ALadderTabIsAskedForAgainAfterAServerError)
{
    standin::Fault error;
    error.kind = standin::Fault::Kind::ErrorReply;
    error.value = 9076;
    // The fault is spent on the first ladder request, so the second one gets a proper reply. It is
    // set before the siege is entered, well ahead of the request it has to hit.
    error.uses = 1;
    server().faults().set("GET /sieges/top", error);
    enterFromTheHub();
    ASSERT_TRUE(tap("btn_rank"));
    ASSERT_TRUE(waitUntil([] { return MessageLayer::m_instance != nullptr; }, "the error message"));
    EXPECT_TRUE(childOfRunningScene<WJRankLayer>()->ladder(WJRankLayer::kTab5).empty());
    ASSERT_TRUE(tap("btn_confirm"));
    // Tab 5 is already the open tab. Tapping it again must send a second request, because an error
    // leaves its ladder empty and an empty ladder is not treated as loaded. The two "0" entries
    // below are these two requests.
    ASSERT_TRUE(tap("btn_5"));
    awaitLadder(WJRankLayer::kTab5);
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
        // Rows are 130 high, so 20 rows take 2600 and 10 take 1300. Tab 6 shows six rows in a
        // height of 1560, which is room for twelve: the height does not follow from the rows shown
        // there.
        EXPECT_FLOAT_EQ(c.innerHeight, rules->list()->getInnerContainerSize().height) << c.tab;
        if (!rows.empty())
        {
            // Positions count from the bottom, so the first row sits one row height below the top
            // of the inner area, for 2600 at 2470.
            EXPECT_FLOAT_EQ(c.innerHeight - 130.0f, rows[0]->getPosition().y) << c.tab;
            const std::vector<std::pair<std::string, CCPoint>> first = digitsOf(rows[0]);
            // The first row is place 1 and has a single digit, the same picture that begins the
            // ladder's 12.
            ASSERT_EQ(1u, first.size()) << c.tab;
            EXPECT_EQ("XZ20.png", first[0].first);
            EXPECT_FLOAT_EQ(WJPlaceDigits::kFirstX, first[0].second.x);
            EXPECT_FLOAT_EQ(WJPlaceDigits::kY, first[0].second.y);
            // The two figures are a gold and a silver amount, and the row says which is which.
            EXPECT_TRUE(testkit::showsText(rows[0]->getRenderer(), "元宝")) << c.tab;
            EXPECT_TRUE(testkit::showsText(rows[0]->getRenderer(), "银两")) << c.tab;
        }
    }
    EXPECT_TRUE(readableScreenshot("weijiao_rules.png").isNotUniform());
    ASSERT_TRUE(tap("btn_close"));
    EXPECT_EQ(nullptr, childOfRunningScene<WJRewardRuleLayer>());
}

TEST_F(WeijiaoScreenTest, BelowLevelElevenTheHubNamesTheSiegesLevel)
{
    ASSERT_TRUE(launchLoggedIn("campaign@example.com", "campaign123"));
    PlayerRecord::GetSingletonPtr()->setNewbie(kNoAnnouncements);
    // The case depends on this player being exactly one level short of the required 11, so a
    // change in the world's data shows here first.
    ASSERT_EQ(10, PlayerRecord::GetSingletonPtr()->getLevel());
    SceneMgr::getInstance()->changeSceneTo(SS_Main, false);
    ASSERT_TRUE(waitForScene(SS_Main));
    step(2);
    ASSERT_TRUE(tap("btn_weijiao"));
    step(3);
    ASSERT_NE(nullptr, MessageLayer::m_instance);
    EXPECT_EQ(filled("A866", {11}), MessageLayer::m_instance->getLabel()->getStringValue());
    EXPECT_EQ(SS_Main, runningState());
    // The hub turns the player away by itself; the server is not even asked for the siege.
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
        // If the marker is missing, find() gives npos and replace() throws, so the case fails
        // loudly and does not run on the unchanged world. Only the first match is replaced.
        world.replace(world.find(kept), kept.size(), "siege { remain_siege: 0");
        return world;
    }
};

TEST_F(WeijiaoSpentScreenTest, AStartTheServerDoesNotTakeLeavesTheStartPage)
{
    enterFromTheHub();
    WJMainLayer* main = shown<WJMainLayer>();
    ASSERT_NE(nullptr, main);
    EXPECT_EQ(filled("D6", {3, 0}), main->timesLabel()->getStringValue());
    ASSERT_TRUE(tap("btn_weijiao"));
    ASSERT_TRUE(waitUntil([this] { return requests("POST", "/sieges").size() == 1u; }, "the start request"));
    // Leaves time for the answer to arrive. The checks that follow hold only if the reply itself
    // changes nothing.
    step(30);
    // Compared by pointer: the page has to be the same object, not a new start page that looks
    // alike.
    EXPECT_EQ(main, siege()->getCurrentLayer());
    EXPECT_EQ(0, siege()->getRemainSiege());
    EXPECT_EQ(0, siegeOf(server().world(), kVeteranId)->remain_siege());
}

// The content size is in the node's own space. The transform to world space takes in the position
// and scale of each parent, so labels from different branches of the scene can be compared.
CCRect worldBox(CCNode* node)
{
    const CCSize& size = node->getContentSize();
    return CCRectApplyAffineTransform(CCRect(0, 0, size.width, size.height), node->nodeToWorldTransform());
}

// The shown text that ends nearest before the named label on its row: what a player reads
// as the name of the figure the label shows.
std::string nameBefore(const char* name)
{
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    UIWidget* value = screentest::findShownWidget(scene, name);
    if (value == nullptr)
    {
        // Returned as text so that the caller's comparison fails with the missing label's name in
        // its message.
        return std::string("no label ") + name;
    }
    const CCRect figure = screentest::screenRect(value);
    std::vector<CCNode*> nodes;
    screentest::DrawOrder::walk(scene, nodes);
    std::string nearest;
    // The figure's own width is the farthest a name may stand away. With nothing that close, the
    // result is empty.
    float nearestGap = figure.size.width;
    for (CCNode* node : nodes)
    {
        CCLabelTTF* label = dynamic_cast<CCLabelTTF*>(node);
        if (label == nullptr || !screentest::nodeShown(label) || *label->getString() == '\0')
        {
            continue;
        }
        const CCRect box = worldBox(label);
        const float gap = figure.getMinX() - box.getMaxX();
        // On the same row means that the vertical centres differ by less than half the figure's
        // height. For a figure 40 wide that begins at x 200, a text ending at 190 has a gap of 10
        // and beats one ending at 170; one ending at 150 is too far off. A gap down to -1 allows
        // for boxes that just touch. Texts after the figure have a larger negative gap and drop
        // out.
        if (std::abs(box.getMidY() - figure.getMidY()) < figure.size.height / 2 && gap >= -1 && gap < nearestGap)
        {
            nearest = label->getString();
            nearestGap = gap;
        }
    }
    return nearest;
}

// The row of the bonuses in force names the attribute of each.
void expectBonusesNamed()
{
    const std::pair<const char*, const char*> bonuses[] = {
        {"txt_add_hp", "生命"}, {"txt_add_attack", "攻击"}, {"txt_add_def", "防御"}, {"txt_add_force", "气势"}};
    for (const auto& bonus : bonuses)
    {
        EXPECT_EQ(bonus.second, nameBefore(bonus.first)) << bonus.first;
    }
}

// Each opponent's two figures and star multiplier read with their names before them.
void expectOpponentFiguresNamed()
{
    for (int k = 1; k <= 3; ++k)
    {
        // Two figures belong to each opponent: number 3 owns txt_vs_num_5 and txt_vs_num_6. The
        // layer's figure() counts the same labels from 0.
        const std::string strength = "txt_vs_num_" + std::to_string(2 * k - 1);
        const std::string level = "txt_vs_num_" + std::to_string(2 * k);
        const std::string stars = "txt_gou_num_" + std::to_string(k);
        EXPECT_EQ("战力", nameBefore(strength.c_str())) << strength;
        EXPECT_EQ("等级", nameBefore(level.c_str())) << level;
        EXPECT_EQ("勾玉x", nameBefore(stars.c_str())) << stars;
    }
}

// The file name of the picture an image view shows.
std::string pictureOf(UIImageView* image)
{
    // An image that has no texture name yields an empty text, which awaitOpponents() uses to tell
    // that the heads are not there yet.
    const std::string file = image->getTextureName();
    return file.substr(file.rfind('/') + 1);
}

// Like siegeOf(), this points into the given world, which must stay alive for as long as the
// player is used.
const standin::Player* playerOf(const standin::PlayerWorld& world, const char* playerId)
{
    for (const standin::Player& player : world.players())
    {
        if (player.profile().id() == playerId)
        {
            return &player;
        }
    }
    return nullptr;
}

int propCount(const standin::Player& player, int type)
{
    int count = 0;
    for (const game::Prop& prop : player.props())
    {
        // Adds up all entries of the type, so a prop split over several stacks is still counted in
        // full.
        count += prop.prop_type() == type ? prop.num() : 0;
    }
    return count;
}

// Reads the client's record, where propCount() reads the server's world; the award case compares
// the two. A prop the record does not hold counts as 0.
int heldProp(int type)
{
    Consumable* prop = PlayerRecord::GetSingletonPtr()->getConsumableByType(type);
    return prop ? prop->getCount() : 0;
}

// The preview and the granted award are different messages with different gift types, hence a
// helper for each.
void addAward(game::m_sieges_award& award, int type, int num)
{
    game::SiegeAward& item = *award.add_gifts();
    item.set_gift_type(type);
    item.set_num(num);
}

void addGift(game::m_sieges_get_award& award, int type, int num)
{
    game::Gift& gift = *award.add_gifts();
    gift.set_gift_type(type);
    gift.set_num(num);
}

// A siege fought through its first stage from the hub, every step by a tap against the
// stand-in; each step leaves a screenshot and the worst frame of the loop is reported.
class WeijiaoWalkTest : public WeijiaoScreenTest
{
protected:
    const screentest::Limits kWholeFight{3000, 200.0};

    // As waitUntil, timing each frame.
    ::testing::AssertionResult timedWait(const std::function<bool()>& ready, const std::string& awaited,
                                         int frames = 1200)
    {
        // The condition is tested before the first frame, so something already true costs no
        // frame.
        for (int frame = 0; frame < frames; ++frame)
        {
            if (ready())
            {
                return ::testing::AssertionSuccess();
            }
            // Gives the server's replies real time to arrive. The pause lies before the clock is
            // read, so it does not count towards the frame's time.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            const auto before = std::chrono::steady_clock::now();
            step();
            m_worstMs = std::max(
                m_worstMs, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count());
        }
        // One more look after the last frame, whose effect the loop has not tested.
        return ready() ? ::testing::AssertionSuccess()
                       : ::testing::AssertionFailure() << awaited << " did not come within " << frames << " frames";
    }

    void timedSteps(int frames)
    {
        // The condition never holds, so the wait runs for exactly the given number of frames and
        // then reports failure, which is the expected outcome here. This way the frames are timed
        // by the same loop.
        EXPECT_FALSE(timedWait([] { return false; }, "the fight's first frames", frames));
    }

    void startAndChooseAttack()
    {
        enterFromTheHub();
        ASSERT_TRUE(tap("btn_weijiao"));
        ASSERT_TRUE(timedWait([] { return shown<WJSelectAttrLayer>() != nullptr; }, "the attribute choice"));
        ASSERT_TRUE(tap("btn_attack"));
        ASSERT_TRUE(timedWait([] { return shown<WJSelectNPCLayer>() != nullptr; }, "the opponents"));
    }

    void awaitOpponents()
    {
        // The layer appears before its opponents do. A picture in the first head shows that their
        // list has arrived, and only then do the fight buttons stand for someone.
        ASSERT_TRUE(timedWait([] { return shown<WJSelectNPCLayer>() && !pictureOf(shown<WJSelectNPCLayer>()->head(0)).empty(); },
                              "the opponents' heads"));
    }

    // Taps the opponent's fight button and comes back to the siege with the result panel.
    void fight(const char* button, bool watchWhole)
    {
        ASSERT_TRUE(tap(button));
        ASSERT_TRUE(timedWait([this] { return runningState() == SS_Fight; }, "the fight"));
        if (watchWhole)
        {
            // Lets the fight get under way, so that the picture shows it in progress and not its
            // first frame.
            timedSteps(90);
            EXPECT_TRUE(screenshot("weijiao_fight.png").isNotUniform());
            ASSERT_TRUE(timedWait([this] { return runningState() == SS_Weijiao; }, "the fight's end", kWholeFight.frames));
        }
        else
        {
            // Ends the fight at once. The way back to the siege and its result panel is then the
            // same as after a fight watched to its end, at a fraction of the frames.
            dynamic_cast<FightScene*>(CCDirector::sharedDirector()->getRunningScene())->fightOver();
            ASSERT_TRUE(timedWait([this] { return runningState() == SS_Weijiao; }, "the siege back"));
        }
        // Waits for the panel and for the cover's end together, as the tap on the panel's close
        // button follows directly.
        ASSERT_TRUE(timedWait([] { return childOfRunningScene<WJFightResult>() != nullptr &&
                                          LoadingLayer::m_instance == nullptr; },
                              "the result panel"));
    }

    double m_worstMs = 0.0;
};

TEST_F(WeijiaoWalkTest, TheVeteranFightsAStageBuysABonusAndTakesTheAward)
{
    startAndChooseAttack();
    awaitOpponents();
    WJSelectNPCLayer* opponents = shown<WJSelectNPCLayer>();
    // The level is part of the path, so this is the request for the opponents of level 1.
    EXPECT_EQ(1u, requests("GET", "/sieges/1").size());
    EXPECT_EQ(filled("D61", {1}), opponents->levelLabel()->getStringValue());
    EXPECT_EQ(filled("D135", {0}), opponents->starsLabel()->getStringValue());
    EXPECT_EQ(filled("D63", {5}), opponents->awardLabel()->getStringValue());
    // Opponents 151, 45 and 27 lead heroes of star grades 5, 4 and 3.
    EXPECT_EQ("S_wk10.png", pictureOf(opponents->headFrame(0)));
    EXPECT_EQ("S_wk9.png", pictureOf(opponents->headFrame(1)));
    EXPECT_EQ("S_wk8.png", pictureOf(opponents->headFrame(2)));
    EXPECT_STREQ("1200", opponents->figure(0)->getStringValue());
    EXPECT_STREQ("8", opponents->figure(1)->getStringValue());
    EXPECT_STREQ("5", opponents->figure(5)->getStringValue());
    EXPECT_TRUE(readableScreenshot("weijiao_opponents.png").isNotUniform());
    expectBonusesNamed();
    expectOpponentFiguresNamed();

    fight("btn_fight_1", true);
    // Buttons are numbered from 1 but the request carries the opponent's index from 0, so
    // btn_fight_1 sends 0.
    EXPECT_EQ((std::map<std::string, std::string>{{"type", "0"}}), onlyForm("POST", "/sieges/battle"));
    WJFightResult* result = childOfRunningScene<WJFightResult>();
    EXPECT_EQ("PVE14.png", pictureOf(result->title()));
    EXPECT_EQ(std::string("3x3"), result->gainLabel()->getStringValue());
    // The exchange comes at level 3 and the award at level 5, so after level 1 there are 2 and 4
    // levels to go.
    EXPECT_EQ(filled("D94", {2}), result->exchangeLabel()->getStringValue());
    EXPECT_EQ(filled("D95", {4}), result->awardLabel()->getStringValue());
    EXPECT_EQ(1, siege()->getRound());
    // The result of 3 times the first opponent's multiplier of 3, as the panel's 3x3 reads.
    EXPECT_EQ(9, siege()->getStarNum());
    EXPECT_EQ(9, siege()->getGouyu());
    EXPECT_TRUE(readableScreenshot("weijiao_result.png").isNotUniform());
    ASSERT_TRUE(tap("btn_close"));

    // Level 2 against the second opponent (a result of 1: two stars), 3 against the first.
    for (const char* button : {"btn_fight_2", "btn_fight_1"})
    {
        awaitOpponents();
        fight(button, false);
        ASSERT_TRUE(tap("btn_close"));
    }
    // 9 stars from level 1, 2 from the second opponent at a result of 1, and 9 again from the
    // first: 9 + 2 + 9 = 20.
    EXPECT_EQ(20, siege()->getStarNum());
    // The layer is up before its offers are. The third offer's price of 7 comes from the world, so
    // it marks the reply's arrival.
    ASSERT_TRUE(timedWait([] { return shown<WJAddAttrLayer>() && shown<WJAddAttrLayer>()->price(2) == 7; },
                          "the exchange's offers"));
    WJAddAttrLayer* exchange = shown<WJAddAttrLayer>();
    for (int offer = 0; offer < WJAddAttrLayer::kOffers; ++offer)
    {
        EXPECT_TRUE(exchange->offerButton(offer)->isEnabled()) << offer;
    }
    EXPECT_EQ("JT12.png", pictureOf(exchange->offerImage(1)));
    EXPECT_EQ(std::string("+6%"), exchange->bonusLabel(1)->getStringValue());
    EXPECT_TRUE(readableScreenshot("weijiao_exchange.png").isNotUniform());
    expectBonusesNamed();
    ASSERT_TRUE(tap("btn_chose_2"));
    ASSERT_TRUE(timedWait([] { return shown<WJSelectNPCLayer>() != nullptr; }, "the opponents after the exchange"));
    // The form carries the offer's index, from 0, although its field is called type. Here the
    // second offer also happens to be of type 1; the case with odd offers tells the two apart.
    EXPECT_EQ((std::map<std::string, std::string>{{"type", "1"}}), onlyForm("POST", "/sieges/exchange_extra"));
    EXPECT_EQ(6, siege()->getUseStar());
    EXPECT_EQ(9, siege()->getAddAttack()) << "three from the start and six bought";

    for (int level = 4; level <= 5; ++level)
    {
        awaitOpponents();
        fight("btn_fight_1", false);
        ASSERT_TRUE(tap("btn_close"));
    }
    // The items' frame stays hidden until the award reply has come, so the layer alone is not
    // enough to wait for.
    ASSERT_TRUE(timedWait([] { return shown<WJGetRewardLayer>() && shown<WJGetRewardLayer>()->itemsFrame()->isVisible(); },
                          "the stage's award"));
    WJGetRewardLayer* award = shown<WJGetRewardLayer>();
    // 32 stars won against a need of 30: 200 silver, 100 a star.
    EXPECT_EQ(std::string("1=    100"), award->silverPerStarLabel()->getStringValue());
    EXPECT_TRUE(award->silverPicture()->isVisible());
    // Levels 1 to 5 with 32 stars: the 20 from before the exchange and 12 more from levels 4 and
    // 5. The 6 stars spent at the exchange are not taken off.
    EXPECT_EQ(filled("D130", {1, 5, 32}), award->starsLabel()->getStringValue());
    EXPECT_TRUE(readableScreenshot("weijiao_award.png").isNotUniform());

    PlayerRecord* record = PlayerRecord::GetSingletonPtr();
    // Gold and silver are read before the tap, because the reply books the award into the record
    // straight away.
    const int gold = record->getGoldNum();
    const int silver = record->getCoinNum();
    // The login brings no props: the list the award asks for brings them all.
    const int props = propCount(*playerOf(server().world(), kVeteranId), 6001);
    const size_t propLists = requests("GET", "/props").size();
    ASSERT_TRUE(tap("btn_ok"));
    ASSERT_TRUE(timedWait([] { return childOfRunningScene<WJRewardItemLayer>() != nullptr; }, "the award list"));
    EXPECT_EQ((std::map<std::string, std::string>{{"a", "1"}}), onlyForm("POST", "/sieges/get_award"));
    EXPECT_EQ(gold + 50, record->getGoldNum());
    EXPECT_EQ(silver + 200, record->getCoinNum());
    EXPECT_EQ(0, siege()->getGouyu());
    // The expected count starts from the server's world before the award, since the record has no
    // props to compare with until this list arrives.
    ASSERT_TRUE(timedWait([&] { return heldProp(6001) == props + 2; }, "the props asked for again"));
    EXPECT_EQ(propLists + 1, requests("GET", "/props").size());
    // Taken after the award, so that the server's own books are checked against the same sums as
    // the record.
    const standin::PlayerWorld granted = server().world();
    const standin::Player* veteran = playerOf(granted, kVeteranId);
    ASSERT_NE(nullptr, veteran);
    EXPECT_EQ(gold + 50, veteran->profile().gold());
    EXPECT_EQ(silver + 200, veteran->profile().silver());
    EXPECT_EQ(props + 2, propCount(*veteran, 6001));
    EXPECT_TRUE(readableScreenshot("weijiao_award_list.png").isNotUniform());

    ASSERT_TRUE(tap("btn_ok"));
    ASSERT_TRUE(timedWait([] { return shown<WJSelectNPCLayer>() != nullptr; }, "level 6's opponents"));
    EXPECT_EQ(nullptr, childOfRunningScene<WJRewardItemLayer>());
    // Level 5 is no exchange level: the siege fights on.
    EXPECT_EQ(2, siegeOf(server().world(), kVeteranId)->step());
    // Recorded with the test's result as well as printed, so that the figure can be read from the
    // report.
    RecordProperty("siege_worst_frame_ms", std::to_string(m_worstMs));
    std::printf("worst frame of the siege's stage: %.1f ms\n", m_worstMs);
}

// The veteran's first siege fight is lost.
class WeijiaoLostScreenTest : public WeijiaoWalkTest
{
protected:
    std::string worldText() const override
    {
        std::ifstream in(STANDIN_WORLD_FILE);
        std::ostringstream text;
        text << in.rdbuf();
        std::string world = text.str();
        const std::string first = "battles: \"battle_1.data\"";
        // The first fight the world lists for the siege now plays a stored battle that ends in
        // defeat. As above, a missing marker makes replace() throw.
        world.replace(world.find(first), first.size(), "battles: \"battle_3.data\"");
        return world;
    }
};

TEST_F(WeijiaoLostScreenTest, ALostFightEndsTheSiegeAndTheReturnAsksNothing)
{
    startAndChooseAttack();
    awaitOpponents();
    fight("btn_fight_3", false);
    EXPECT_EQ(1u, requests("GET", "/sieges").size()) << "the return from a lost fight asked for the siege again";
    WJFightResult* result = childOfRunningScene<WJFightResult>();
    EXPECT_EQ("PVE12.png", pictureOf(result->title()));
    // The third opponent's multiplier is 1, and a lost fight gains 0.
    EXPECT_EQ(std::string("0x1"), result->gainLabel()->getStringValue());
    EXPECT_FALSE(result->star(0)->isVisible());
    EXPECT_FALSE(result->tipLabel()->isVisible());
    EXPECT_EQ(0, siege()->getStarNum());
    // After a defeat there is no level 2, so its opponents must not be requested.
    EXPECT_TRUE(requests("GET", "/sieges/2").empty());
    ASSERT_TRUE(tap("btn_close"));
    // Closing a lost result opens the end page, and this is its button. Only when it is tapped
    // does the siege return to the start page and drop the result panel.
    ASSERT_TRUE(waitFor("btn_ok"));
    EXPECT_TRUE(readableScreenshot("weijiao_over.png").isNotUniform());
    ASSERT_TRUE(tap("btn_ok"));
    ASSERT_TRUE(waitUntil([] { return shown<WJMainLayer>() != nullptr; }, "the start page"));
    EXPECT_EQ(nullptr, childOfRunningScene<WJFightResult>());
    for (int value : {siege()->getRound(), siege()->getStarNum(), siege()->getUseStar(), siege()->getAddAttack(),
                      siege()->getGouyu()})
    {
        EXPECT_EQ(0, value);
    }
    // The defeat has to be booked on the server too; otherwise the next index reply would bring
    // the old siege back.
    const standin::PlayerWorld world = server().world();
    const standin::SiegeState* ended = siegeOf(world, kVeteranId);
    EXPECT_EQ(0, ended->step());
    EXPECT_EQ(0, ended->attack());
}

TEST_F(WeijiaoScreenTest, EachResultShowsItsGradeAndTheStarsOfTheChosenOpponent)
{
    enterFromTheHub();
    struct Case
    {
        int opponent, result;
        const char* title;
        int roundNumber, stars;
        const char* gain;
    };
    // 7 is no result: the title stays as the layout has it and the round text is emptied.
    const Case cases[] = {
        {0, 3, "PVE14.png", 1, 3, "3x3"}, {1, 2, "PVE15.png", 2, 2, "2x2"},  {2, 1, "PVE16.png", 3, 1, "1x1"},
        {0, 0, "PVE12.png", 3, 0, "0x3"}, {1, -1, "PVE12.png", 3, 0, "0x2"}, {2, -2, "PVE13.png", 2, 0, "0x1"},
        {0, -3, "PVE11.png", 1, 0, "0x3"}, {0, 7, "PVE14.png", 0, 3, "7x3"},
    };
    // Results 3 to 1 are wins with a title and a star count of their own, and 0 and -1 share the
    // plain defeat title. The gain text holds the result, raised to 0 if negative, and the
    // multiplier, which is 3, 2 and 1 for opponents 0, 1 and 2: result -2 against opponent 2 reads
    // 0x1. The unknown 7 is not capped and reads 7x3.
    for (const Case& c : cases)
    {
        WJFightResult* panel = WJFightResult::create();
        ASSERT_NE(nullptr, panel);
        panel->setResult(c.opponent, c.result);
        const std::string label = "result " + std::to_string(c.result);
        EXPECT_EQ(c.title, pictureOf(panel->title())) << label;
        // A round number of 0 in the table stands for the emptied text, not for a round 0.
        EXPECT_EQ(c.roundNumber ? filled("D90", {c.roundNumber}) : std::string(),
                  panel->roundLabel()->getStringValue())
            << label;
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(i < c.stars, panel->star(i)->isVisible()) << label << " star " << i;
        }
        EXPECT_EQ(c.result >= 1, panel->tipLabel()->isVisible()) << label;
        EXPECT_EQ(std::string(c.gain), panel->gainLabel()->getStringValue()) << label;
    }
    EXPECT_TRUE(log().contains("Engine2d: WJFightResult: no grade for result 7"));
    struct Gain
    {
        int opponent, result, stars;
    };
    for (const Gain& g : {Gain{0, 3, 9}, Gain{1, 2, 4}, Gain{2, 3, 3}, Gain{1, 1, 2}, Gain{0, 0, 0}, Gain{2, -2, 0}})
    {
        // The same sum as the panel's text: the multiplier is 3 minus the opponent's index, so
        // opponent 1 with result 2 gives 2 x 2 = 4, and a defeat such as -2 gives 0 instead of a
        // negative amount.
        EXPECT_EQ(g.stars, WJSelectNPCLayer::starGain(g.opponent, g.result)) << g.opponent << " " << g.result;
    }
}

// Counting down to the exchange and to the award, each line names the levels left; on the
// level that opens it, it says so instead of "0 levels to go".
TEST_F(WeijiaoScreenTest, TheResultCountsDownToTheExchangeAndTheAwardThenSaysEachIsOpen)
{
    enterFromTheHub();
    struct Case
    {
        int round;
        int levelsToExchange, levelsToAward;
    };
    // Exchanges fall on multiples of 3 and awards on multiples of 5. After round 5 the next
    // exchange is round 6, one level away, and the award is open; at round 15 both are open.
    for (const Case& c : {Case{1, 2, 4}, Case{2, 1, 3}, Case{3, 0, 2}, Case{5, 1, 0}, Case{6, 0, 4}, Case{15, 0, 0}})
    {
        // Set before the panel is created, because the panel fills in both lines as it is made; no
        // result is given to it here.
        siege()->setRound(c.round);
        WJFightResult* panel = WJFightResult::create();
        ASSERT_NE(nullptr, panel);
        const std::string exchange = panel->exchangeLabel()->getStringValue();
        const std::string award = panel->awardLabel()->getStringValue();
        EXPECT_EQ(exchangeLine(c.levelsToExchange), exchange) << c.round;
        EXPECT_EQ(awardLine(c.levelsToAward), award) << c.round;
        // None of these countdowns contains a 0 digit, so finding one means that the open text was
        // not used.
        EXPECT_EQ(std::string::npos, exchange.find('0')) << c.round;
        EXPECT_EQ(std::string::npos, award.find('0')) << c.round;
    }
}

TEST_F(WeijiaoScreenTest, ClosingTheResultGoesToTheAwardTheExchangeTheOpponentsOrTheEnd)
{
    enterFromTheHub();
    struct Case
    {
        int round, result;
        SC_Weijiao::LayerType next;
        int levelsToExchange, levelsToAward;
    };
    // Round 15 ends a stage and an exchange period both: the award comes first.
    for (const Case& c : {Case{15, 1, SC_Weijiao::kGetRewardLayer, 0, 0}, Case{3, 2, SC_Weijiao::kAddAttrLayer, 0, 2},
                          Case{4, 3, SC_Weijiao::kSelectNpcLayer, 2, 1}, Case{10, 1, SC_Weijiao::kGetRewardLayer, 2, 0},
                          Case{1, 3, SC_Weijiao::kSelectNpcLayer, 2, 4}})
    {
        // The round decides both the panel's lines and the step that closing it leads to, so it
        // has to be in place before create().
        siege()->setRound(c.round);
        WJFightResult* panel = WJFightResult::create();
        ASSERT_NE(nullptr, panel);
        EXPECT_EQ(exchangeLine(c.levelsToExchange), panel->exchangeLabel()->getStringValue()) << c.round;
        EXPECT_EQ(awardLine(c.levelsToAward), panel->awardLabel()->getStringValue()) << c.round;
        panel->setResult(0, c.result);
        siege()->addChild(panel, WJFightResult::kZOrder);
        // Held as the button's callback holds it.
        panel->retain();
        panel->onBtnCloseClick(nullptr);
        // No frame is stepped after the click: the next layer and the panel's removal are both the
        // handler's own work.
        EXPECT_EQ(c.next, siege()->getLayerType()) << c.round;
        EXPECT_EQ(nullptr, panel->getParent()) << c.round;
        panel->release();
    }

    // All three values are set to something other than 0, so that the reset checked at the end
    // cannot pass by accident.
    siege()->setRound(7);
    siege()->setStarNum(12);
    siege()->setAddHP(4);
    const SC_Weijiao::LayerType before = siege()->getLayerType();
    WJFightResult* lost = WJFightResult::create();
    lost->setResult(1, 0);
    siege()->addChild(lost, WJFightResult::kZOrder);
    lost->retain();
    lost->onBtnCloseClick(nullptr);
    lost->release();
    // A lost result does not move the siege on by itself. It keeps the step and puts the end page
    // on the panel, which is why the search below goes through the panel's children.
    EXPECT_EQ(before, siege()->getLayerType());
    WJOverLayer* over = nullptr;
    CCArray* children = lost->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
    {
        over = over ? over : dynamic_cast<WJOverLayer*>(static_cast<CCNode*>(children->objectAtIndex(i)));
    }
    ASSERT_NE(nullptr, over);
    // The fight of round 7 was lost, so six levels were passed.
    EXPECT_EQ(filled("D143", {6}), over->levelsLabel()->getStringValue());
    EXPECT_EQ(std::string("12"), over->starsLabel()->getStringValue());
    // The click takes the panel off the siege and the end page with it. Without these holds both
    // could be freed while the handler runs and before the checks below read them.
    lost->retain();
    over->retain();
    over->onBtnOKClick(nullptr);
    EXPECT_EQ(SC_Weijiao::kMainLayer, siege()->getLayerType());
    EXPECT_EQ(nullptr, lost->getParent());
    over->release();
    lost->release();
    EXPECT_EQ(0, siege()->getRound());
    EXPECT_EQ(0, siege()->getStarNum());
    EXPECT_EQ(0, siege()->getAddHP());
}

TEST_F(WeijiaoScreenTest, OpponentListsShorterThanThreeHideTheEmptySlots)
{
    enterFromTheHub();
    // Goes straight to the opponents without a start or an attribute choice, so the list injected
    // below can be given any length.
    siege()->setLayerType(SC_Weijiao::kSelectNpcLayer);
    WJSelectNPCLayer* layer = shown<WJSelectNPCLayer>();
    ASSERT_NE(nullptr, layer);
    game::m_sieges_show two;
    for (int type : {151, 45})
    {
        game::SiegeBattleUser& user = *two.add_users();
        user.set_card_type(type);
        user.set_card_num(3);
        user.set_num(70);
    }
    inject(ReplyEvent::kSiegesShow, &two);
    EXPECT_TRUE(layer->fightButton(1)->isVisible());
    EXPECT_FALSE(layer->fightButton(2)->isVisible());
    EXPECT_FALSE(layer->fightButton(2)->isTouchEnabled());
    EXPECT_FALSE(layer->head(2)->isVisible());
    // Figures 4 and 5 belong to the third opponent. Figure 2 is the first of the second opponent,
    // whose 70 must still be shown.
    EXPECT_FALSE(layer->figure(4)->isVisible());
    EXPECT_STREQ("70", layer->figure(2)->getStringValue());
    // A hero the tables lack keeps the layout's frame.
    game::m_sieges_show unknown = two;
    unknown.mutable_users(0)->set_card_type(999);
    // The copy brings the list back to three, so the slot hidden by the shorter list has to
    // reappear. It is taken from the unchanged message, so only the first opponent is unknown.
    unknown.add_users()->CopyFrom(two.users(0));
    inject(ReplyEvent::kSiegesShow, &unknown);
    EXPECT_TRUE(layer->fightButton(2)->isVisible());
    EXPECT_TRUE(log().contains("Engine2d: GradePictures: no item frame picture for 0"));
}

TEST_F(WeijiaoScreenTest, OffersTheStarsLeftCannotPayForAreDisabled)
{
    enterFromTheHub();
    // 10 won less 4 used leaves 6 to spend. Both are set before the layer is made, as it shows
    // what is left.
    siege()->setStarNum(10);
    siege()->setUseStar(4);
    siege()->setLayerType(SC_Weijiao::kAddAttrLayer);
    WJAddAttrLayer* exchange = shown<WJAddAttrLayer>();
    ASSERT_NE(nullptr, exchange);
    EXPECT_EQ(std::string("6"), exchange->starsLeftLabel()->getStringValue());
    game::m_sieges_extra two;
    for (int price : {3, 6})
    {
        game::SiegeExtra& extra = *two.add_extras();
        extra.set_type(0);
        extra.set_num(price);
    }
    inject(ReplyEvent::kSiegesExtra, &two);
    // A list with fewer offers than the layer has places is refused as a whole; not even its first
    // price is taken.
    EXPECT_EQ(0, exchange->price(0)) << "a list of two offers filled the layer";
    game::m_sieges_extra three = two;
    game::SiegeExtra& third = *three.add_extras();
    third.set_type(3);
    third.set_num(7);
    // Gives the second offer the attack type while its price stays 6, the full amount left.
    three.mutable_extras(1)->set_type(1);
    inject(ReplyEvent::kSiegesExtra, &three);
    EXPECT_TRUE(exchange->offerButton(0)->isEnabled());
    EXPECT_TRUE(exchange->offerButton(1)->isEnabled()) << "an offer of exactly the stars left was refused";
    // With 6 stars left, prices 3 and 6 can be paid and 7 cannot. The button must refuse touches
    // as well as look disabled.
    EXPECT_FALSE(exchange->offerButton(2)->isEnabled());
    EXPECT_FALSE(exchange->offerButton(2)->isTouchEnabled());
    EXPECT_EQ("JT13.png", pictureOf(exchange->offerImage(2)));

    // Remembers the second offer, whose price is charged once the reply comes: 4 used and 6 more
    // make 10.
    exchange->onBtnSelect2Click(nullptr);
    game::m_sieges_exchange_extra bonuses;
    bonuses.set_attack(6);
    bonuses.set_defense(0);
    bonuses.set_blood(0);
    bonuses.set_force(0);
    inject(ReplyEvent::kSiegesExchangeExtra, &bonuses);
    EXPECT_EQ(10, siege()->getUseStar());
    EXPECT_EQ(6, siege()->getAddAttack());
    EXPECT_EQ(SC_Weijiao::kSelectNpcLayer, siege()->getLayerType());

    // Odd offers are still offered: buying one is the only way on.
    siege()->setStarNum(20);
    siege()->setLayerType(SC_Weijiao::kAddAttrLayer);
    WJAddAttrLayer* odd = shown<WJAddAttrLayer>();
    const std::string layoutPicture = pictureOf(odd->offerImage(1));
    // A price of 0 and the unknown type 9 sit in separate offers, so each oddity is seen alone:
    // the first keeps its button with +0%, the second keeps the layout's picture but still shows
    // its price of 6.
    game::m_sieges_extra bad = three;
    bad.mutable_extras(0)->set_num(0);
    bad.mutable_extras(1)->set_type(9);
    inject(ReplyEvent::kSiegesExtra, &bad);
    for (int offer = 0; offer < WJAddAttrLayer::kOffers; ++offer)
    {
        EXPECT_TRUE(odd->offerButton(offer)->isVisible()) << offer;
        EXPECT_TRUE(odd->offerButton(offer)->isEnabled()) << offer;
        EXPECT_TRUE(odd->bonusLabel(offer)->isVisible()) << offer;
    }
    EXPECT_EQ(std::string("+0%"), odd->bonusLabel(0)->getStringValue());
    EXPECT_EQ(0, odd->price(0));
    EXPECT_EQ(layoutPicture, pictureOf(odd->offerImage(1)));
    EXPECT_EQ(std::string("+6%"), odd->bonusLabel(1)->getStringValue());
    EXPECT_EQ(6, odd->price(1));
}

// The veteran's siege stands at the star exchange of level 3, with offers of an attribute the
// game does not know and of no price.
class WeijiaoOddOffersTest : public WeijiaoScreenTest
{
protected:
    std::string worldText() const override
    {
        std::ifstream in(STANDIN_WORLD_FILE);
        std::ostringstream text;
        text << in.rdbuf();
        std::string world = text.str();
        const std::string kept = "siege { remain_siege: 3";
        // Step 3 makes the index reply lead to the exchange. The 9 stars cover each of the odd
        // prices 4, 0 and 5 put in below.
        world.replace(world.find(kept), kept.size(), "siege { step: 3 round: 3 star: 9 remain_siege: 2");
        const std::string offers = "extras { type: 0 num: 3 } extras { type: 1 num: 6 } extras { type: 3 num: 7 }";
        world.replace(world.find(offers), offers.size(),
                      "extras { type: 9 num: 4 } extras { type: 1 num: 0 } extras { type: -1 num: 5 }");
        return world;
    }
};

TEST_F(WeijiaoOddOffersTest, AnOfferOfAnUnknownAttributeIsStillBoughtByItsIndex)
{
    enterFromTheHub(SC_Weijiao::kAddAttrLayer);
    // The third price of 5 shows that the edited offers have arrived; the layer itself is already
    // up.
    ASSERT_TRUE(waitUntil([] { return shown<WJAddAttrLayer>()->price(2) == 5; }, "the offers"));
    WJAddAttrLayer* exchange = shown<WJAddAttrLayer>();
    EXPECT_EQ(std::string("+4%"), exchange->bonusLabel(0)->getStringValue());
    EXPECT_EQ(std::string("+0%"), exchange->bonusLabel(1)->getStringValue());
    EXPECT_TRUE(exchange->offerImage(0)->isVisible());
    ASSERT_TRUE(tap("btn_chose_1"));
    ASSERT_TRUE(waitUntil([] { return shown<WJSelectNPCLayer>() != nullptr; }, "the opponents after the exchange"));
    // The offer's type is 9 but the form says 0, so what is sent is the position in the list. The
    // server then charges that offer's price of 4.
    EXPECT_EQ((std::map<std::string, std::string>{{"type", "0"}}), onlyForm("POST", "/sieges/exchange_extra"));
    EXPECT_EQ(4, siege()->getUseStar());
    EXPECT_EQ(4, siegeOf(server().world(), kVeteranId)->used_star());
}

TEST_F(WeijiaoScreenTest, TheAwardPreviewLaysOutItsItemsAndTheSilverPerStar)
{
    enterFromTheHub();
    siege()->setRound(5);
    siege()->setLayerType(SC_Weijiao::kGetRewardLayer);
    WJGetRewardLayer* layer = shown<WJGetRewardLayer>();
    ASSERT_NE(nullptr, layer);
    game::m_sieges_award award;
    // 12 stars against 9 are 3 over. The 300 silver among the items are split over those 3, which
    // gives the 100 a star checked below.
    award.set_stage_star(12);
    award.set_stage_max_star(9);
    for (int type : {21002, 6001, 2001, 7777, 1000, 21001})
    {
        addAward(award, type, type == 21001 ? 300 : 2);
    }
    inject(ReplyEvent::kSiegesAward, &award);
    EXPECT_TRUE(layer->itemsFrame()->isVisible());
    EXPECT_EQ(std::string("1=    100"), layer->silverPerStarLabel()->getStringValue());
    EXPECT_TRUE(layer->starPicture()->isVisible());
    EXPECT_EQ(filled("D131", {3}), layer->tipLabel()->getStringValue());
    EXPECT_TRUE(log().contains("Engine2d: siege award item 7777 is unknown: its frame stays empty"));
    std::vector<CCPoint> at;
    CCArray* items = layer->itemsFrame()->getChildren();
    for (unsigned int i = 0; items && i < items->count(); ++i)
    {
        at.push_back(static_cast<UIWidget*>(items->objectAtIndex(i))->getPosition());
    }
    ASSERT_EQ(6u, at.size()) << "the unknown item lost its frame";
    // Four frames stand side by side, 134 apart, and the next row lies 138 lower, so the fifth
    // item returns to x -200 at y 74 - 138 = -64. The unknown item keeps its place in the count.
    const CCPoint expected[] = {{-200, 74}, {-66, 74}, {68, 74}, {202, 74}, {-200, -64}, {-66, -64}};
    for (size_t i = 0; i < at.size(); ++i)
    {
        EXPECT_FLOAT_EQ(expected[i].x, at[i].x) << i;
        EXPECT_FLOAT_EQ(expected[i].y, at[i].y) << i;
        // The name hangs just under its own item, on the second row as on the first.
        UIWidget* frame = static_cast<UIWidget*>(items->objectAtIndex(static_cast<unsigned int>(i)));
        UILabel* name = nullptr;
        CCArray* parts = frame->getChildren();
        for (unsigned int k = 0; parts && k < parts->count() && !name; ++k)
        {
            // Stops at the first label among the frame's parts, which is the item's name.
            name = dynamic_cast<UILabel*>(static_cast<CCObject*>(parts->objectAtIndex(k)));
        }
        ASSERT_NE(nullptr, name) << i;
        EXPECT_FLOAT_EQ(-71.0f, name->getPosition().y) << i;
        // The picture is the frame's first part, a place the check relies on.
        const UIImageView* picture = dynamic_cast<UIImageView*>(static_cast<CCObject*>(parts->objectAtIndex(0)));
        ASSERT_NE(nullptr, picture) << i;
        // The fourth, of type 7777, is a frame with an empty picture and label.
        EXPECT_EQ(i != 3, !std::string(name->getStringValue()).empty()) << i;
        EXPECT_EQ(i != 3, !std::string(picture->getTextureName()).empty()) << i;
    }
    // The same list again, as on the layer's next entry: the rows are replaced, not doubled.
    inject(ReplyEvent::kSiegesAward, &award);
    EXPECT_EQ(6u, layer->itemsFrame()->getChildren()->count());

    siege()->setLayerType(SC_Weijiao::kGetRewardLayer);
    WJGetRewardLayer* even = shown<WJGetRewardLayer>();
    game::m_sieges_award level = award;
    // Exactly the stars needed leaves none over, so there is nothing to divide the silver by and
    // the line must stay empty.
    level.set_stage_star(9);
    inject(ReplyEvent::kSiegesAward, &level);
    EXPECT_EQ(std::string(""), even->silverPerStarLabel()->getStringValue());

    siege()->setLayerType(SC_Weijiao::kGetRewardLayer);
    WJGetRewardLayer* none = shown<WJGetRewardLayer>();
    game::m_sieges_award nothing;
    // 6 stars against 9 is too few: the items are hidden, the tip names the 9 needed, and the
    // button gets another title and place.
    nothing.set_stage_star(6);
    nothing.set_stage_max_star(9);
    inject(ReplyEvent::kSiegesAward, &nothing);
    EXPECT_FALSE(none->itemsFrame()->isVisible());
    EXPECT_FALSE(none->silverPicture()->isVisible());
    EXPECT_EQ(text("D126") + "9", none->tipLabel()->getStringValue());
    EXPECT_EQ(text("A174"), none->okButton()->getTitleText());
    EXPECT_FLOAT_EQ(-77.0f, none->okButton()->getPosition().y);
    const size_t taken = requests("POST", "/sieges/get_award").size();
    // The click replaces the layer it is called on, so the layer is held until the handler has
    // returned.
    none->retain();
    none->onBtnOKClick(nullptr);
    none->release();
    EXPECT_EQ(SC_Weijiao::kSelectNpcLayer, siege()->getLayerType()) << "round 5 continues with the opponents";
    step(30);
    EXPECT_EQ(taken, requests("POST", "/sieges/get_award").size()) << "an empty award was taken";
}

TEST_F(WeijiaoScreenTest, TheAwardListRowsBookTheCurrenciesAndAskForThePropsOnce)
{
    enterFromTheHub();
    struct Case
    {
        int gifts;
        float innerHeight, firstY;
    };
    // The first row stands one row height of 130 below the top of the inner area. Nine rows need
    // 1170 and eight need 1040, but three keep 1170 and not 390, so a short list does not shrink
    // the area to its rows.
    for (const Case& c : {Case{9, 1170.0f, 1040.0f}, Case{8, 1040.0f, 910.0f}, Case{3, 1170.0f, 1040.0f}})
    {
        WJRewardItemLayer* list = WJRewardItemLayer::create();
        ASSERT_NE(nullptr, list);
        game::m_sieges_get_award award;
        for (int i = 0; i < c.gifts; ++i)
        {
            addGift(award, 6001, 1);
        }
        // Does more than fill the rows: it books the currencies and asks for the props again, so
        // the three lists made here also send three requests.
        list->setAwardItems(&award);
        EXPECT_FLOAT_EQ(c.innerHeight, list->list()->getInnerContainerSize().height) << c.gifts;
        std::vector<WJRewardItem*> rows = rowsOf<WJRewardItem>(list->list());
        ASSERT_EQ(static_cast<size_t>(c.gifts), rows.size());
        EXPECT_FLOAT_EQ(c.firstY, rows[0]->getPosition().y) << c.gifts;
        EXPECT_FLOAT_EQ(c.firstY - 130.0f, rows[1]->getPosition().y) << c.gifts;
    }

    // The three lists asked for the props again; their answers come back before the next one.
    ASSERT_TRUE(waitUntil([this] { return requests("GET", "/props").size() >= 3 && heldProp(6001) > 0; },
                          "the props back"));
    // Lets late answers settle, so that the values read next are stable starting points.
    step(30);
    PlayerRecord* record = PlayerRecord::GetSingletonPtr();
    const int gold = record->getGoldNum();
    const int silver = record->getCoinNum();
    const int held = heldProp(6001);
    const size_t propLists = requests("GET", "/props").size();
    WJRewardItemLayer* list = WJRewardItemLayer::create();
    game::m_sieges_get_award award;
    addGift(award, 21002, 50);
    addGift(award, 8123, 1);
    addGift(award, 21001, 300);
    addGift(award, 6001, 2);
    list->setAwardItems(&award);
    const std::vector<WJRewardItem*> rows = rowsOf<WJRewardItem>(list->list());
    ASSERT_EQ(4u, rows.size()) << "the unknown item lost its row";
    EXPECT_FLOAT_EQ(1170.0f, list->list()->getInnerContainerSize().height);
    EXPECT_EQ("SJ7.png", pictureOf(rows[0]->picture()));
    EXPECT_EQ(text("A75"), rows[0]->nameLabel()->getStringValue());
    EXPECT_EQ(text("A210") + "50", rows[0]->countLabel()->getStringValue());
    // A type the tables lack keeps its row, with no picture and no name, so the rows still match
    // the gifts one to one.
    EXPECT_EQ("", pictureOf(rows[1]->picture()));
    EXPECT_EQ(std::string(), rows[1]->nameLabel()->getStringValue());
    EXPECT_EQ("DH14.png", pictureOf(rows[2]->picture()));
    EXPECT_EQ(text("Q233"), rows[2]->nameLabel()->getStringValue());
    // Checked without a wait, as the currencies are added while the list is being filled. The
    // props take the longer way through the server.
    EXPECT_EQ(gold + 50, record->getGoldNum());
    EXPECT_EQ(silver + 300, record->getCoinNum());
    EXPECT_EQ(0, heldProp(6001)) << "the props were not emptied before the list came again";
    ASSERT_TRUE(waitUntil([&] { return heldProp(6001) == held; }, "the prop list"));
    EXPECT_EQ(propLists + 1, requests("GET", "/props").size());
}

// The award list holds a row per gift; one past its view scrolls under a drag that begins on
// a row until the last row shows, while rows that fit stay put.
TEST_F(WeijiaoScreenTest, ALongAwardListScrollsToItsLastRow)
{
    enterFromTheHub();
    for (const int gifts : {4, 6, 12})
    {
        SCOPED_TRACE(testing::Message() << gifts << " gifts");
        WJRewardItemLayer* layer = WJRewardItemLayer::create();
        game::m_sieges_get_award award;
        for (int i = 0; i < gifts; ++i)
        {
            addGift(award, 6001, 1);
        }
        layer->setAwardItems(&award);
        // The layer must be in the running scene here, because the drag reaches it through the
        // screen and not through a handler.
        CCDirector::sharedDirector()->getRunningScene()->addChild(layer, 10);
        step(2);
        UIScrollView* list = layer->list();
        const CCRect view = screentest::screenRect(list);
        const CCPoint resting = list->getInnerContainer()->getPosition();
        // The drag begins on the first row, not beside it. Its length is the whole inner height,
        // more than the list can travel, so it is certain to reach the end.
        dragUpAndSettle(screentest::worldCentre(rowsOf<WJRewardItem>(list).front()),
                        list->getInnerContainerSize().height);
        const CCRect last = screentest::screenRect(rowsOf<WJRewardItem>(list).back());
        const bool fits = gifts <= 4;
        if (fits)
        {
            EXPECT_FLOAT_EQ(resting.y, list->getInnerContainer()->getPosition().y) << "rows that fit moved";
        }
        // One unit of slack allows for rounding. Together with the next check this asks that the
        // last row lies fully inside the view, neither cut off below nor pushed past the top.
        EXPECT_GE(last.getMinY(), view.getMinY() - 1.0f) << "the last row stays below the view";
        EXPECT_LE(last.getMaxY(), view.getMaxY() + 1.0f);
        // Taken off again so that the next pass drags its own list and not one left lying over it.
        layer->removeFromParent();
    }
}

} // namespace
