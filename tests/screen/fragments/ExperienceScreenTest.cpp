// The fragment book against the stand-in: the veteran (level 12) holds one fragment of a
// three-piece skill and the complete set of a two-piece one. The book pages, compounds,
// fights for a missing fragment through the opponents screen and ends on the crusade page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCDirector.h"
#include "Common/CheckedFormat.h"
#include "Common/LayerBase.h"
#include "Common/StringManager.h"
#include "Common/UIModalLayer.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Layer/rewards/ResultLayer.h"
#include "Game/Layer/fragments/part_skill_item_layer.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/lists/pskill_data.h"
#include "Game/SLayer/FightResult.h"
#include "Game/SLayer/LoadingLayer.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "Game/Fight/FightScene.h"
#include "Game/Scene/SceneMgr.h"
#include "Game/Scene/SceneState.h"
#include "Game/Scene/fragments/sc_Loading.h"
#include "Game/Scene/fragments/sc_experience.h"
#include "Game/Scene/fragments/sc_fight_pskill.h"
#include "RefiningPropWorld.h"
#include "RoadSigns.h"
#include "ScreenHarness.h"
#include "ShownWidget.h"
#include "game.pb.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "network/Client.h"
#include "network/ReplyEvent.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// Every test here logs in with this account, through atTheHub, so the expected ids and counts
// depend on what it holds at login.
const char kVeteran[] = "veteran@example.com";
const char kVeteranPassword[] = "hero123";
const int kNoAnnouncements = 14;
// Passed to waitForScene where a fight has to start or play to its end, in place of the default
// limits.
const screentest::Limits kFightLimits{6000, 120.0};
// Nine skills of the fragment table, one fragment each.
const int kOneOfEachSkill[] = {9000, 9010, 9020, 9022, 9024, 9026, 9028, 9030, 9032};

// Looks at the running scene on each call, so no stale pointer survives a scene change. It gives
// null while another type of scene runs, and callers have to check that or wait for SS_Experience
// first.
sc_experience* book()
{
    return dynamic_cast<sc_experience*>(CCDirector::sharedDirector()->getRunningScene());
}

sc_fight_pskill* opponentsScreen()
{
    return dynamic_cast<sc_fight_pskill*>(CCDirector::sharedDirector()->getRunningScene());
}

// Searches only the direct children of the running scene and returns the first one that casts to
// Child, or null if there is none. Panels nested deeper are not found.
template <class Child>
Child* childOfRunningScene()
{
    CCArray* children = CCDirector::sharedDirector()->getRunningScene()->getChildren();
    // The children array can be null, and the test in the loop condition then skips the loop.
    for (unsigned int i = 0; children && i < children->count(); ++i)
    {
        if (Child* found = dynamic_cast<Child*>(static_cast<CCNode*>(children->objectAtIndex(i))))
        {
            return found;
        }
    }
    return nullptr;
}

// Expected texts are read from the string table by key, so a reworded text does not break the
// tests.
std::string textOf(const char* key)
{
    return StringManager::GetSingletonPtr()->GetString(key);
}

// True if cut is the start of full and ends between two characters, not inside one.
bool validUtf8Prefix(const std::string& cut, const std::string& full)
{
    // A cut longer than full also fails here, because compare clamps the range to the end of full.
    // The index in the return below therefore stays within the string.
    if (full.compare(0, cut.size(), cut) != 0)
    {
        return false;
    }
    // A UTF-8 continuation byte has the top bits 10. For full "长x" (E9 95 BF 78) a cut of one byte
    // leaves 95 next, 95 & C0 is 80, and the cut is refused. A cut of three bytes leaves 78, which
    // gives 40 and passes.
    return cut.size() == full.size() || (static_cast<unsigned char>(full[cut.size()]) & 0xC0) != 0x80;
}

// The helpers build on each other: openOpponents calls openBook, which calls atTheHub. A failed
// ASSERT only returns from the helper it stands in, so callers wrap these calls in
// ASSERT_NO_FATAL_FAILURE to stop as well.
class ExperienceScreenTest : public screentest::ScreenTest
{
protected:
    // The veteran at the hub with the lists the login fetches.
    void atTheHub()
    {
        ASSERT_TRUE(launchLoggedIn(kVeteran, kVeteranPassword));
        for (const char* list : {"/cards", "/equips", "/skills", "/fragments"})
        {
            Client::getInstance()->send(list, CCHttpRequest::kHttpGet, nullptr);
        }
        // Only the fragments are waited for, since the book is built from them. The store itself
        // may not exist yet, so the instance is checked before its count.
        ASSERT_TRUE(waitUntil([] { return pskill_data::instance() && pskill_data::instance()->get_item_num() > 0; },
                              "the fragments"));
        // Set before the change to the hub, so that the value is in place when the scene is
        // entered.
        PlayerRecord::GetSingletonPtr()->setNewbie(kNoAnnouncements);
        SceneMgr::getInstance()->changeSceneTo(SS_Main, false);
        ASSERT_TRUE(waitForScene(SS_Main));
        step(2);
    }

    void openBook()
    {
        ASSERT_NO_FATAL_FAILURE(atTheHub());
        ASSERT_TRUE(tap("btn_duobao"));
        ASSERT_TRUE(waitForScene(SS_Experience));
        step(2);
    }

    // Taps the middle of the widget's rectangle on the screen. It serves widgets that are reached
    // by pointer, such as the items' buttons, where tap looks a widget up by name.
    void tapOn(UIWidget* widget)
    {
        ASSERT_NE(nullptr, widget);
        const CCRect rect = screenRect(widget);
        tapAt(CCPoint(rect.getMidX(), rect.getMidY()));
    }

    // What the tap leads to depends on the set: an incomplete one opens the opponents screen, a
    // complete one is compounded. For the veteran these are items 0 and 1.
    void tapItem(int index)
    {
        ASSERT_NE(nullptr, book());
        ASSERT_LT(index, static_cast<int>(book()->items().size()));
        tapOn(book()->items()[index]->actionButton());
    }

    // The opponents of the veteran's three-piece skill, the first item of the book.
    void openOpponents()
    {
        ASSERT_NO_FATAL_FAILURE(openBook());
        ASSERT_NO_FATAL_FAILURE(tapItem(0));
        ASSERT_TRUE(waitForScene(SS_FightPskill));
        // The opponents scene can already be running while the loading cover is still up, so the
        // scene alone is not enough to wait for before tapping a slot.
        ASSERT_TRUE(waitUntil([] { return LoadingLayer::m_instance == nullptr; }, "the loading cover to close"));
        step(2);
    }

    // The store filled with one fragment of each of so many skills, and the book told.
    void holdSkills(int count)
    {
        // The store is filled directly, without a request. The injected event then stands for the
        // server's reply and makes the book lay out its items again. The count must not exceed the
        // nine entries of kOneOfEachSkill.
        pskill_data* store = pskill_data::instance();
        store->clearAll();
        for (int i = 0; i < count; ++i)
        {
            store->add_item(kOneOfEachSkill[i], "f" + std::to_string(i), 1);
        }
        inject(ReplyEvent::kFragmentsIndex);
        step(2);
    }

    // Builds the reply to a fight. Without a battle the rank is ignored, and a negative exist
    // leaves that field unset, which is a different case from setting it to false.
    static game::m_fragments_create outcome(bool battle, int rank, int exist)
    {
        game::m_fragments_create reply;
        if (battle)
        {
            reply.mutable_battle()->set_rank(rank);
        }
        if (exist >= 0)
        {
            reply.set_exist(exist != 0);
        }
        return reply;
    }
};

// The two skills share the first page, so the crusade is the second page and its icon has the tag
// kFirstIconTag + 1.
TEST_F(ExperienceScreenTest, TheHubButtonOpensTheBookWithTheCrusadePageAtLevelTwelve)
{
    ASSERT_NO_FATAL_FAILURE(openBook());
    sc_experience* scene = book();
    ASSERT_NE(nullptr, scene);
    EXPECT_EQ(scene, sc_experience::existing());
    ASSERT_EQ(12, PlayerRecord::GetSingletonPtr()->getLevel());
    // Two skills on one page, then the crusade.
    EXPECT_EQ(2u, scene->items().size());
    EXPECT_EQ(2u, scene->pageView()->getPages()->count());
    EXPECT_NE(nullptr, scene->iconBar()->getChildByTag(sc_experience::kFirstIconTag + 1));
    // The button's picture says what it does (夺宝, or 合成 once the set is complete): a title
    // of its own would say 夺宝 over the complete set's picture.
    for (part_skill_item_layer* item : scene->items())
    {
        EXPECT_STREQ("", item->actionButton()->getTitleText());
    }
    EXPECT_TRUE(readableScreenshot("experience_book.png").isNotUniform());
}

TEST_F(ExperienceScreenTest, TheTabBarsTrainingButtonOpensTheBook)
{
    ASSERT_NO_FATAL_FAILURE(atTheHub());
    // The tab bar takes taps half a second after it came.
    step(30);
    ASSERT_TRUE(tap("bt_lilian"));
    EXPECT_TRUE(waitForScene(SS_Experience));
}

// A player below the crusade's level who holds no fragment, as a new player comes from the
// hub's 夺宝, the tab bar's 历练 or a reward's 确定: the book names itself and says it is empty.
TEST_F(ExperienceScreenTest, AnEmptyBookShowsItsTitleAndSaysItHasNothingYet)
{
    ASSERT_NO_FATAL_FAILURE(openBook());
    // The level is lowered before holdSkills, so that the refresh it triggers sees both the new
    // level and the empty store. At level 12 the crusade would add a second page.
    PlayerRecord::GetSingletonPtr()->setLevel(11);
    holdSkills(0);
    sc_experience* scene = book();
    ASSERT_NE(nullptr, scene);
    // With no items and no crusade one page still remains.
    EXPECT_EQ(1u, scene->pageView()->getPages()->count());
    UIWidget* title = widget("txt_title");
    UIWidget* note = widget("txt_none");
    ASSERT_NE(nullptr, title);
    ASSERT_NE(nullptr, note);
    EXPECT_EQ(textOf("AB_19"), static_cast<UILabel*>(title)->getStringValue());
    EXPECT_EQ(textOf("DB_NONE"), static_cast<UILabel*>(note)->getStringValue());
    // Were the key absent and handed back as its own text, the comparison above would pass with
    // the bare key on the screen.
    EXPECT_NE("DB_NONE", textOf("DB_NONE")) << "the string table lacks the text";
    EXPECT_TRUE(readableScreenshot("experience_empty_book.png").isNotUniform());
}

struct PagesCase
{
    // Different skills held, with one fragment of each, so this is also the number of items
    // expected.
    int skills;
    int level;
    // Pages expected in all, the crusade's included.
    unsigned int pages;
};

class ExperiencePages : public ExperienceScreenTest, public ::testing::WithParamInterface<PagesCase>
{
};

// Eight skills fill one page at level 11 and a ninth opens a second. Level 12 adds one page to
// each, which gives two and three.
TEST_P(ExperiencePages, EightItemsFillAPageAndLevelTwelveAddsTheCrusade)
{
    ASSERT_NO_FATAL_FAILURE(openBook());
    PlayerRecord::GetSingletonPtr()->setLevel(GetParam().level);
    holdSkills(GetParam().skills);
    sc_experience* scene = book();
    ASSERT_NE(nullptr, scene);
    EXPECT_EQ(static_cast<size_t>(GetParam().skills), scene->items().size());
    EXPECT_EQ(GetParam().pages, scene->pageView()->getPages()->count());
    // Icon tags run on from kFirstIconTag without a gap. With two pages the tags +0 and +1 exist,
    // so +2 must be absent and +1 present.
    EXPECT_EQ(nullptr, scene->iconBar()->getChildByTag(sc_experience::kFirstIconTag + GetParam().pages));
    EXPECT_NE(nullptr, scene->iconBar()->getChildByTag(sc_experience::kFirstIconTag + GetParam().pages - 1));
}

INSTANTIATE_TEST_SUITE_P(Book, ExperiencePages,
                         ::testing::Values(PagesCase{8, 11, 1}, PagesCase{9, 11, 2}, PagesCase{8, 12, 2},
                                           PagesCase{9, 12, 3}));

TEST_F(ExperienceScreenTest, TurningAPageHighlightsItsIcon)
{
    ASSERT_NO_FATAL_FAILURE(openBook());
    sc_experience* scene = book();
    UIWidget* first = scene->iconBar()->getChildByTag(sc_experience::kFirstIconTag);
    UIWidget* crusade = scene->iconBar()->getChildByTag(sc_experience::kFirstIconTag + 1);
    ASSERT_NE(nullptr, crusade);
    // The handler is called directly with the icon as its sender. The highlight may follow some
    // frames later, hence the wait.
    scene->on_touch_up_icon(crusade);
    ASSERT_TRUE(waitUntil([&] { return scene->highlightedTag() == sc_experience::kFirstIconTag + 1; }, "page 2"));
    // The highlighted icon is drawn slightly larger, and the one left behind has to be back at its
    // normal size.
    EXPECT_FLOAT_EQ(1.05f, crusade->getScale());
    EXPECT_FLOAT_EQ(1.0f, first->getScale());
}

struct OutcomeCase
{
    // False leaves the battle out of the reply, and the rank of the case then has no effect.
    bool battle;
    int rank;
    // -1: no exist field.
    int exist;
    // String table key of the text the failure panel has to show.
    const char* key;
};

class ExperienceOutcome : public ExperienceScreenTest, public ::testing::WithParamInterface<OutcomeCase>
{
};

// Feeds the book a made-up reply, so each outcome is checked without playing a fight. The panel
// and its blocker have to come together and go together.
TEST_P(ExperienceOutcome, AFightWithoutAFragmentShowsItsTextOverAModalBlocker)
{
    ASSERT_NO_FATAL_FAILURE(openBook());
    sc_experience* scene = book();
    const OutcomeCase& shown = GetParam();
    scene->set_state_by_fight_back(outcome(shown.battle, shown.rank, shown.exist), 0);
    step(2);
    ASSERT_TRUE(scene->failurePanel()->isVisible());
    EXPECT_FALSE(scene->winPanel()->isVisible());
    EXPECT_EQ(textOf(shown.key),
              static_cast<UILabel*>(scene->failurePanel()->GetUIWidget("info_text_area"))->getStringValue());
    ASSERT_NE(nullptr, scene->blocker());
    EXPECT_EQ(sc_experience::kPanelTouchPriority, scene->failurePanel()->getTouchPriority());
    // With the fight's result panel gone, a tap on the book reaches only the blocker.
    childOfRunningScene<FightResult>()->removeFromParent();
    // Item 0 is the incomplete set, whose button would normally ask for opponents. Counting before
    // and after the tap shows whether it got through the blocker.
    const size_t before = requests("GET", "/fragments/list").size();
    ASSERT_NO_FATAL_FAILURE(tapItem(0));
    // Gives a request time to go out, since a check made at once could pass too early.
    step(5);
    EXPECT_EQ(before, requests("GET", "/fragments/list").size());
    EXPECT_EQ(SS_Experience, runningState());
    ASSERT_TRUE(tap("close_btn"));
    step(2);
    EXPECT_FALSE(scene->failurePanel()->isVisible());
    EXPECT_EQ(nullptr, scene->blocker());
}

// Rank 0 gives D147 whatever exist says, and so does a reply without a battle. With rank 1 the
// exist field decides: unset gives D115, false gives D146.
INSTANTIATE_TEST_SUITE_P(Texts, ExperienceOutcome,
                         ::testing::Values(OutcomeCase{true, 1, -1, "D115"}, OutcomeCase{true, 0, -1, "D147"},
                                           OutcomeCase{false, 0, -1, "D147"}, OutcomeCase{true, 1, 0, "D146"},
                                           OutcomeCase{true, 0, 1, "D147"}));

TEST_F(ExperienceScreenTest, ACompleteSetIsCompoundedAndTheBookRefreshed)
{
    ASSERT_NO_FATAL_FAILURE(openBook());
    // Item 1 is the complete two-piece set, so its button compounds.
    ASSERT_NO_FATAL_FAILURE(tapItem(1));
    ASSERT_TRUE(waitUntil([] { return childOfRunningScene<ResultLayer>() != nullptr; }, "the compound's reward"));
    // The compound's effect covers the whole screen while it plays: the sheet is read once it is gone.
    ASSERT_TRUE(waitUntil([] { return childOfRunningScene<UIModalLayer>() == nullptr; }, "the compound's effect gone"));
    EXPECT_TRUE(readableScreenshot("experience_compound.png").isNotUniform());
    UIWidget* description = screentest::findShownWidget(CCDirector::sharedDirector()->getRunningScene(), "info_text_des");
    ASSERT_NE(nullptr, description);
    // Measures the drawn text itself rather than the widget's own rectangle, since the text is
    // what could run past the edge of the 640 wide screen.
    const CCRect drawn = screentest::screenRectOf(description->getVirtualRenderer());
    EXPECT_GE(drawn.getMinX(), 0.0f) << "the compounded skill's description starts off the screen";
    EXPECT_LE(drawn.getMaxX(), 640.0f) << "the compounded skill's description runs off the screen";
    const std::vector<standin::ReceivedRequest> sent = requests("POST", "/skills");
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ("1005", formValue(sent[0].body, "skill_type"));
    // The complete set's button must not ask for opponents as well.
    EXPECT_TRUE(requests("GET", "/fragments/list").empty());
    // The book drops from two items to one after the reward is shown, so the count is waited for.
    ASSERT_TRUE(waitUntil([] { return book()->items().size() == 1u; }, "the book without the compounded skill"));
}

// The counterpart of the compound test: the button of an incomplete set asks for opponents
// instead.
TEST_F(ExperienceScreenTest, AnIncompleteSetSendsNoCompound)
{
    ASSERT_NO_FATAL_FAILURE(openOpponents());
    EXPECT_TRUE(requests("POST", "/skills").empty());
    // The request names the fragments still missing, 9000 and 9002, and leaves out 9001, which the
    // veteran already holds.
    const std::vector<standin::ReceivedRequest> asked = requests("GET", "/fragments/list");
    ASSERT_EQ(1u, asked.size());
    EXPECT_NE(std::string::npos, asked[0].target.find("9000")) << asked[0].target;
    EXPECT_NE(std::string::npos, asked[0].target.find("9002")) << asked[0].target;
    EXPECT_EQ(std::string::npos, asked[0].target.find("9001")) << asked[0].target;
}

// Slots count from 0, so two opponents fill slots 0 and 1, and every widget of slot 2 has to be
// hidden.
TEST_F(ExperienceScreenTest, TwoOpponentsLeaveTheThirdSlotHiddenAndUnfightable)
{
    ASSERT_NO_FATAL_FAILURE(openOpponents());
    sc_fight_pskill* screen = opponentsScreen();
    ASSERT_NE(nullptr, screen);
    ASSERT_EQ(2u, screen->userIds().size());
    LayerBase* layer = screen->layer();
    EXPECT_EQ(std::string("夺宝客"), static_cast<UILabel*>(layer->GetUIWidget("player_name_0"))->getStringValue());
    EXPECT_EQ(textOf("CS_9000"), static_cast<UILabel*>(layer->GetUIWidget("pskill_name"))->getStringValue());
    EXPECT_TRUE(layer->GetUIWidget("avatar_01")->isVisible());
    EXPECT_FALSE(layer->GetUIWidget("avatar_02")->isVisible());
    EXPECT_FALSE(layer->GetUIWidget("hero_frame_02")->isVisible());
    EXPECT_FALSE(layer->GetUIWidget("player_name_2")->isVisible());
    EXPECT_FALSE(layer->GetUIWidget("fight_2_btn")->isVisible());
    EXPECT_FALSE(layer->GetUIWidget("fight_2_btn")->isTouchEnabled());
    EXPECT_FALSE(layer->GetUIWidget("row_2")->isVisible()) << "an empty box stands for the missing opponent";
    EXPECT_TRUE(layer->GetUIWidget("row_1")->isVisible());
    // A hidden button cannot be tapped, so its handler is called directly. It has to refuse a slot
    // without an opponent by itself and send no fight.
    screen->on_touch_fight_2(nullptr);
    step(3);
    EXPECT_TRUE(requests("POST", "/fragments").empty());
    EXPECT_TRUE(readableScreenshot("fight_pskill.png").isNotUniform());
}

// Follows one fight from the slot through the request and the battle back to the book, then starts
// the crusade from the last page.
TEST_F(ExperienceScreenTest, AFightOnASlotPlaysAndReturnsToTheBookWithTheFragment)
{
    ASSERT_NO_FATAL_FAILURE(openOpponents());
    ASSERT_TRUE(tap("fight_1_btn"));
    ASSERT_TRUE(waitForScene(SS_Fight, kFightLimits));
    const std::vector<standin::ReceivedRequest> sent = requests("POST", "/fragments");
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ("1", formValue(sent[0].body, "type"));
    EXPECT_EQ("<missing>", formValue(sent[0].body, "user_id"));
    ASSERT_TRUE(waitForScene(SS_Experience, kFightLimits));
    sc_experience* scene = book();
    ASSERT_TRUE(scene->winPanel()->isVisible());
    EXPECT_EQ(textOf("CS_9002"), static_cast<UILabel*>(scene->winPanel()->GetUIWidget("pskill_name"))->getStringValue());
    // The veteran held one fragment of this skill and has just won 9002, so the text is filled in
    // with 2.
    EXPECT_EQ(CheckedFormat::Text(textOf("D124"), {2}),
              static_cast<UILabel*>(scene->winPanel()->GetUIWidget("pskill_own"))->getStringValue());
    EXPECT_EQ(11, PlayerRecord::GetSingletonPtr()->getPowerNUm());
    FightResult* result = childOfRunningScene<FightResult>();
    ASSERT_NE(nullptr, result);
    EXPECT_EQ(sc_experience::kFightResultZOrder, result->getZOrder());
    // The result's buttons lie on its panel, clear of the tab bar's buttons below it.
    const CCRect panel = screentest::screenRect(result->GetUIWidget("heiFrame"));
    UIWidget* tab = screentest::findShownWidget(CCDirector::sharedDirector()->getRunningScene(), "bt_mainPage");
    ASSERT_NE(nullptr, tab);
    // The y axis points up, so the tab bar's upper edge is its largest y and a button clear of it
    // starts at or above that value.
    const float tabBarTop = screentest::screenRect(tab).getMaxY();
    for (const char* button : {FightResult::kCloseButton, FightResult::kReplayButton})
    {
        const CCRect rect = screentest::screenRect(result->GetUIWidget(button));
        // Both rectangles are upright, so a button lies inside the panel if two opposite corners
        // do.
        EXPECT_TRUE(panel.containsPoint(rect.origin) && panel.containsPoint(CCPoint(rect.getMaxX(), rect.getMaxY())))
            << button << " at (" << rect.origin.x << ", " << rect.origin.y << ") outside the panel";
        EXPECT_GE(rect.getMinY(), tabBarTop) << button << " over the tab bar";
    }
    // The fight's result is removed first, leaving the win panel free for the screenshot and for
    // the tap on its close button.
    result->removeFromParent();
    step(2);
    EXPECT_TRUE(readableScreenshot("experience_won.png").isNotUniform());
    ASSERT_TRUE(tap("skillclsoeBtn"));
    step(2);
    EXPECT_FALSE(scene->winPanel()->isVisible());
    // The crusade on the last page.
    scene->on_touch_up_icon(scene->iconBar()->getChildByTag(sc_experience::kFirstIconTag + 1));
    ASSERT_TRUE(waitUntil([&] { return scene->highlightedTag() == sc_experience::kFirstIconTag + 1; }, "the crusade"));
    ASSERT_TRUE(waitFor("btn_start"));
    EXPECT_TRUE(readableScreenshot("experience_crusade.png").isNotUniform());
    ASSERT_TRUE(tap("btn_start"));
    ASSERT_TRUE(waitForScene(SS_Fight, kFightLimits));
    // The fight scene alone could come from another kind of fight; the single crusade request
    // shows which one was started.
    EXPECT_EQ(1u, requests("POST", "/crusades").size());
}

// Leaving without a fight must not bring up the win panel.
TEST_F(ExperienceScreenTest, BackLeavesTheOpponentsForTheBook)
{
    ASSERT_NO_FATAL_FAILURE(openOpponents());
    ASSERT_TRUE(tap("back_btn"));
    ASSERT_TRUE(waitForScene(SS_Experience));
    EXPECT_FALSE(book()->winPanel()->isVisible());
}

// Adds two opponents to the two of the shared world, one more than the screen has slots, and gives
// the third a very long name.
class CrowdedOpponentsTest : public ExperienceScreenTest
{
protected:
    // The character takes three bytes, so the loop stops after 34 of them at 102 bytes, and the x
    // makes 103. That is well past the length the screen shows.
    static std::string longName()
    {
        std::string name;
        while (name.size() < 100)
        {
            name += "长";
        }
        return name + "x";
    }

    // The new entries come after the world file's own, which makes 2203 the third opponent and
    // 2204 the fourth.
    std::string worldText() const override
    {
        return testkit::worldFileText(STANDIN_WORLD_FILE) +
               "fragment_opponents { user_id: \"2203\" name: \"" + longName() +
               "\" level: 20 cards: 1 battle: \"battle_2.data\" }\n"
               "fragment_opponents { user_id: \"2204\" name: \"第四\" level: 21 cards: 1 battle: \"battle_2.data\" }\n";
    }
};

TEST_F(CrowdedOpponentsTest, FourOpponentsShowTheFirstThreeAndALongNameIsCutOnACharacter)
{
    ASSERT_NO_FATAL_FAILURE(openOpponents());
    sc_fight_pskill* screen = opponentsScreen();
    ASSERT_EQ(3u, screen->userIds().size());
    // The opponents keep the order of the world, and the fourth is the one dropped.
    EXPECT_EQ("2203", screen->userIds()[2]);
    UIWidget* third = screen->layer()->GetUIWidget("fight_2_btn");
    EXPECT_TRUE(third->isVisible());
    EXPECT_TRUE(third->isTouchEnabled());
    const std::string shown = static_cast<UILabel*>(screen->layer()->GetUIWidget("player_name_2"))->getStringValue();
    // The name has to be cut below 64 bytes but not much shorter than that. With three-byte
    // characters only 57, 60 or 63 bytes fit both bounds and end on a whole character.
    EXPECT_LT(shown.size(), 64u);
    EXPECT_GT(shown.size(), 55u);
    EXPECT_TRUE(validUtf8Prefix(shown, longName())) << shown;
    ASSERT_TRUE(tap("changing_btn"));
    // The first request was sent when the screen opened, so the second belongs to the button.
    ASSERT_TRUE(waitUntil([this] { return requests("GET", "/fragments/list").size() == 2u; }, "new opponents"));
    step(3);
    // Still three, not six: the new list replaces the old one, and no slot counts as chosen
    // afterwards.
    EXPECT_EQ(3u, screen->userIds().size());
    EXPECT_EQ(-1, screen->chosenSlot());
}

} // namespace
