// The arena, reached from the hub by the veteran, who holds place 57 on the stand-in's
// ladder of thirty with 650 points of score and a best place of 45.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "Common/CheckedFormat.h"
#include "Common/LocalClock.h"
#include "Common/StringManager.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UILayer.h"
#include "Editor/GUI/UIRootWidget.h"
#include "FormFields.h"
#include "Game/Layer/CheckOtherHero.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/FightResult.h"
#include "Game/SLayer/MenuLayer.h"
#include "Game/SLayer/MessageLayer.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "Game/Scene/arena/BuyRankcount.h"
#include "Game/Scene/arena/ExchangeItem.h"
#include "Game/Fight/FightScene.h"
#include "Game/Scene/arena/RankItem.h"
#include "Game/Scene/arena/RankItemSelf.h"
#include "Game/Scene/arena/RankLadder.h"
#include "Game/Scene/arena/SC_Rank.h"
#include "Game/Scene/SceneMgr.h"
#include "ListWalk.h"
#include "PicturePixel.h"
#include "LongLists.h"
#include "PicturesOver.h"
#include "RoadSigns.h"
#include "ScreenHarness.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "game.pb.h"
#include "network/ReplyEvent.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kVeteran[] = "veteran@example.com";
const char kVeteranPassword[] = "hero123";
// The id under which the server's ladder lists the player, so a place can be looked up in its
// world after a fight.
const char kVeteranId[] = "1001";
const int kNoAnnouncements = 14;
// Used where a fight is left to play to its end by itself. The other tests that go back to the
// arena call fightOver() to cut the playback short.
const screentest::Limits kWholeFight{6000, 120.0};

// Looks the scene up on each call, so the result follows scene changes. It is null while another
// scene runs, such as the fight, so a wait that may span a change has to test it before using it.
SC_Rank* arena()
{
    return dynamic_cast<SC_Rank*>(CCDirector::sharedDirector()->getRunningScene());
}

// Finds panels and dialogs by type, among the scene's direct children only; deeper nodes are not
// searched. An empty result means that none is open, and the size shows whether one was opened
// twice. A scene must be running.
template <class Child>
std::vector<Child*> childrenOfRunningScene()
{
    std::vector<Child*> found;
    CCArray* children = CCDirector::sharedDirector()->getRunningScene()->getChildren();
    // The child array may be null when a node has no children, so it is tested before its count is
    // read.
    for (unsigned int i = 0; children && i < children->count(); ++i)
    {
        if (Child* child = dynamic_cast<Child*>(static_cast<CCNode*>(children->objectAtIndex(i))))
        {
            found.push_back(child);
        }
    }
    return found;
}

// Collects the rows of one type from the list's inner container and passes over other widgets
// there. Visibility is not considered, so it also returns the exchange rows while the ladder tab
// covers them.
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


// Only the time of day is filled in. The date fields stay zero, so the value suits code that reads
// hours, minutes and seconds and nothing else.
std::tm localTime(int hour, int minute, int second)
{
    std::tm time{};
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    return time;
}

// Returns 0 for an id that is not on the ladder, so a player who has dropped off it fails a
// comparison with an expected place such as 57.
int rankInWorld(const standin::PlayerWorld& world, const std::string& id)
{
    for (const game::Rank& entry : world.arena_ladder())
    {
        if (entry.id() == id)
        {
            return entry.rank();
        }
    }
    return 0;
}

// Builds a small ladder around the given place for injection without the server. For rank 120 the
// three users stand at 118, 119 and 121, and the middle one has no id. The score is fixed at 450;
// tests that need other values change the reply before injecting it.
game::m_ranks_index ladderReply(int rank, int count, int best, const std::vector<int>& awards)
{
    game::m_ranks_index reply;
    reply.set_rank(rank);
    reply.set_score(450);
    reply.set_count(count);
    reply.set_max_rank(best);
    // Each award becomes a milestone row on the exchange tab, beside the row that spends the
    // score: {100} gives two rows in total.
    for (int award : awards)
    {
        reply.add_awards(award);
    }
    const char* const ids[] = {"3001", "", "3003"};
    const int ranks[] = {rank - 2, rank - 1, rank + 1};
    const int types[] = {1, 3, 2};
    for (int i = 0; i < 3; ++i)
    {
        game::Rank& user = *reply.add_users();
        user.set_id(ids[i]);
        // The names p0, p1 and p2 record the order of sending, so a test can see how the arena
        // reordered the users.
        user.set_name("p" + std::to_string(i));
        user.set_level(5);
        user.set_rank(ranks[i]);
        user.set_type(types[i]);
        user.add_cards(1);
    }
    return reply;
}

// The buttons the menu was given: the direct children of its inner layer's root.
std::vector<UIButton*> menuButtons(MenuLayer* menu)
{
    std::vector<UIButton*> buttons;
    CCArray* layers = menu->getChildren();
    for (unsigned int i = 0; layers && i < layers->count(); ++i)
    {
        // A child that is not a UILayer gives null here, which leaves the widget array null and
        // skips the inner loop.
        UILayer* layer = dynamic_cast<UILayer*>(static_cast<CCNode*>(layers->objectAtIndex(i)));
        CCArray* widgets = layer ? layer->getRootWidget()->getChildren() : nullptr;
        for (unsigned int j = 0; widgets && j < widgets->count(); ++j)
        {
            if (UIButton* button = dynamic_cast<UIButton*>(static_cast<UIWidget*>(widgets->objectAtIndex(j))))
            {
                buttons.push_back(button);
            }
        }
    }
    return buttons;
}

// Fixture for the arena tests. It fixes the clock, offers two ways into the arena, and finds,
// scrolls to and taps rows. The requests it reads back add up over the whole test, so an expected
// count includes those sent on entering.
class RankScreenTest : public screentest::ScreenTest
{
protected:
    void SetUp() override
    {
        screentest::ScreenTest::SetUp();
        // With the clock held at 10:00:00 the countdown has a known value. It shows 3599 seconds
        // less those passed in the hour, so 10:00:00 gives 00:59:59 and 10:59:59 gives 00:00:00.
        LocalClock::setSource([] { return localTime(10, 0, 0); });
    }

    void TearDown() override
    {
        // The source is set through a static call and would otherwise outlast this test, so it is
        // cleared before the base class tears down.
        LocalClock::setSource(nullptr);
        screentest::ScreenTest::TearDown();
    }

    // Goes the player's own way: log in, open the hub, tap the arena's button, then wait for the
    // ladder. The steps depend on each other, since the button exists only once the hub is
    // running.
    void enterFromTheHub()
    {
        ASSERT_TRUE(launchLoggedIn(kVeteran, kVeteranPassword));
        PlayerRecord::GetSingletonPtr()->setNewbie(kNoAnnouncements);
        SceneMgr::getInstance()->changeSceneTo(SS_Main, false);
        ASSERT_TRUE(waitForScene(SS_Main));
        step(2);
        ASSERT_TRUE(tap("bt_zhengba"));
        ASSERT_TRUE(waitForScene(SS_PaiWei));
        awaitLadder();
    }

    // The arena entered straight, with the stand-in listing that many made-up places.
    void enterWithLadderOf(int places)
    {
        ASSERT_TRUE(launchLoggedIn(kVeteran, kVeteranPassword));
        PlayerRecord::GetSingletonPtr()->setNewbie(kNoAnnouncements);
        // Has to come before the scene change, because entering the arena is what requests the
        // ladder.
        server().setListRows(places);
        SceneMgr::getInstance()->changeSceneTo(SS_PaiWei, false);
        ASSERT_TRUE(waitForScene(SS_PaiWei));
        awaitLadder();
    }

    // Waits for a ladder that has arrived and whose visible rows are built. A ladder already on
    // show satisfies this at once, so it cannot tell an old ladder from a newer reply; tests that
    // need the difference wait for a changed value instead.
    void awaitLadder()
    {
        ASSERT_TRUE(waitUntil(
            [] { return arena() && !arena()->ladder().empty() && arena()->ladderRows().viewBuilt(); },
            "every ladder row in view"));
    }

    // The row of the place, scrolled into the middle of the list and built; null when the
    // ladder lists no such place.
    RankItem* rowOfRank(int rank)
    {
        const std::vector<game::Rank>& ladder = arena()->ladder();
        // The index found here is the row's index too. If two users share a place, the first one
        // listed is taken.
        for (size_t i = 0; i < ladder.size(); ++i)
        {
            if (ladder[i].rank() != rank)
            {
                continue;
            }
            UIDragPanel* list = arena()->ladderList();
            const float height = list->getInnerContainerSize().height;
            // The position is computed rather than read from the row, because rows are built
            // lazily and one outside the view may not exist yet.
            const float y = RankLadder::rowPosition(height, static_cast<int>(i), rank, arena()->getOwnRank()).y;
            const CCPoint at = list->getInnerContainer()->getPosition();
            // Puts the row's middle, 65 above its lower edge, at half the list's height. With a
            // list 800 high and a row at y 2000, the container moves to 400 - 2000 - 65 = -1665,
            // and the point 2065 inside it then appears at 400.
            list->getInnerContainer()->setPosition(CCPoint(at.x, list->getSize().height / 2.0f - y - 65.0f));
            // EXPECT is used because an ASSERT macro returns without a value and does not compile
            // in a function that returns a pointer. If the wait fails, the caller gets whatever
            // rowAt finds, hence the null checks in the tests.
            EXPECT_TRUE(waitUntil([&] { return arena()->ladderRows().viewBuilt(); }, "the rows around the place"));
            return arena()->rowAt(i);
        }
        return nullptr;
    }

    // Taps the middle of the widget as it lies on the screen, so the touch takes the same path as
    // a player's and goes to whatever receives touches there. Going by position also avoids names
    // that several rows share. The widget must already be scrolled into view.
    void tapWidget(UIWidget* target)
    {
        ASSERT_NE(nullptr, target);
        const CCRect rect = screenRect(target);
        tapAt(CCPoint(rect.getMidX(), rect.getMidY()));
        step(2);
    }

    // Scrolls the ladder so the row is in the middle of the list.
    void bringIntoView(RankItem* row)
    {
        UIDragPanel* list = arena()->ladderList();
        const CCPoint at = list->getInnerContainer()->getPosition();
        const float middle = list->getSize().height / 2.0f;
        // The same sum as in rowOfRank, but taken from the built row's real position.
        list->getInnerContainer()->setPosition(CCPoint(at.x, middle - row->getPosition().y - 65.0f));
        step(2);
    }

    // Checks that exactly one such request has been sent in the test so far and returns its
    // decoded fields. With no request it returns an empty map, so the caller's comparison fails as
    // well instead of reading past the end.
    std::map<std::string, std::string> onlyForm(const char* method, const char* path)
    {
        const std::vector<standin::ReceivedRequest> sent = requests(method, path);
        EXPECT_EQ(1u, sent.size()) << method << " " << path;
        standin::FormFields fields;
        if (!sent.empty())
        {
            EXPECT_TRUE(fields.decode(sent[0].body));
        }
        return fields.plain();
    }

    // Builds the expected text from the same string table and formatter as the screen. The tests
    // therefore check which key and which numbers are used, and a change of wording does not break
    // them.
    static std::string filled(const char* key, const std::vector<FormatArgument>& arguments)
    {
        return CheckedFormat::Text(StringManager::GetSingletonPtr()->GetString(key), arguments);
    }
};

// A win leads through four stages that must come in this order: the challenge is posted, the
// ladder is fetched again, the fight plays, and the arena returns with a result panel and the two
// places exchanged.
TEST_F(RankScreenTest, FromTheHubAWonChallengePlaysAfterTheLadderReplyAndSwapsThePlaces)
{
    enterFromTheHub();
    // The ladder holds the other players only: thirty places less the player's own, which has a
    // separate row.
    EXPECT_EQ(29u, arena()->ladder().size());
    EXPECT_EQ(std::string("57"), arena()->rankLabel()->getStringValue());
    EXPECT_EQ(std::string("6"), arena()->countLabel()->getStringValue()) << "VIP 2 allows six";
    EXPECT_EQ(std::string("00:59:59"), arena()->timeLabel()->getStringValue());
    EXPECT_EQ(45, arena()->getBestRank());
    EXPECT_TRUE(readableScreenshot("arena_ladder.png").isNotUniform());
    UIWidget* title = widget("img_title");
    ASSERT_NE(nullptr, title);
    EXPECT_EQ(0u, screentest::picturesOverRect(arena(), title->getRenderer(), screenRect(title)).size())
        << "the arena's title lies under a picture";
    // The exchange rows' buttons share the tab's name, so the tabs are pressed by hand.
    arena()->onBtnExchangeClick(nullptr);
    step(2);
    EXPECT_TRUE(readableScreenshot("arena_exchange.png").isNotUniform());
    // The score's caption names the figure in the score's box: it lies in that box with it.
    UILabel* caption = dynamic_cast<UILabel*>(widget("txt_1"));
    ASSERT_NE(nullptr, caption);
    const CCRect box = screenRect(widget("img_score_back"));
    // Measured on the drawn letters rather than on the widget, whose own rectangle may differ from
    // them.
    const CCRect letters = screentest::screenRectOf(caption->getVirtualRenderer());
    EXPECT_TRUE(box.containsPoint(CCPoint(letters.getMinX(), letters.getMidY()))
                && box.containsPoint(CCPoint(letters.getMaxX(), letters.getMidY())))
        << "积分 at x " << letters.getMinX() << "-" << letters.getMaxX() << ", its box at x " << box.getMinX() << "-"
        << box.getMaxX();
    // rankData tells the rows apart: it is 0 for the row that spends the score and the milestone's
    // place for the others.
    for (ExchangeItem* row : rowsOf<ExchangeItem>(arena()->exchangeList()))
    {
        // The score buys refinement stones; every milestone pays gold.
        EXPECT_STREQ(row->rankData() == 0 ? "res/XHP6072x.png" : "res/XHP6117x.png",
                     row->itemPicture()->getTextureName())
            << "row " << row->rankData();
        if (row->rankData() != 0 && row->exchangeButton()->isTouchEnabled())
        {
            // A milestone to claim looks like the other buttons that can be pressed, the score's green.
            const testkit::RGBA face =
                screentest::pictureColourAt(row->exchangeButton()->getNormalTextureName(), 0.5, 0.5);
            EXPECT_GT(face.g, face.r) << "milestone " << row->rankData();
            EXPECT_GT(face.g, face.b) << "milestone " << row->rankData();
        }
    }
    UIWidget* refresh = arena()->refreshButton();
    // Read as one line, the countdown and the button's title run together.
    EXPECT_GE(screenRect(refresh).getMinX() - screenRect(arena()->timeLabel()).getMaxX(), 12.0f)
        << "the countdown touches the refresh button";
    // Back to the ladder tab, where the challenge buttons can be tapped.
    arena()->onBtnRankClick(nullptr);
    step(2);

    RankItem* opponent = rowOfRank(56);
    ASSERT_NE(nullptr, opponent);
    bringIntoView(opponent);
    tapWidget(opponent->fightButton());
    ASSERT_TRUE(waitForScene(SS_Fight));
    EXPECT_EQ((std::map<std::string, std::string>{{"rank", "56"}, {"user_id", "2056"}}), onlyForm("POST", "/ranks"));
    // The first of the two was sent on entering and the second after the win. A lost challenge
    // leaves this count at one.
    EXPECT_EQ(2u, requests("GET", "/ranks").size()) << "a win shows the fight after the ladder reply";
    ASSERT_TRUE(waitForScene(SS_PaiWei, kWholeFight)) << "the playback pops itself";
    const std::vector<FightResult*> panels = childrenOfRunningScene<FightResult>();
    ASSERT_EQ(1u, panels.size());
    EXPECT_EQ(SC_Rank::kFightResultZOrder, panels[0]->getZOrder());
    EXPECT_GT(panels[0]->grade(), 0);
    // One copy of the world serves both lookups, so the two places come from the same moment.
    const standin::PlayerWorld world = server().world();
    EXPECT_EQ(56, rankInWorld(world, kVeteranId));
    EXPECT_EQ(57, rankInWorld(world, "2056"));
    // The labels are read after the ladder is in: the place goes from 57 to 56 and the challenges
    // left from 6 to 5.
    awaitLadder();
    EXPECT_EQ(std::string("56"), arena()->rankLabel()->getStringValue());
    EXPECT_EQ(std::string("5"), arena()->countLabel()->getStringValue());
}

// The counterpart of the won challenge: the fight starts without a second ladder request and the
// places stay as they were. The test then opens another team and leaves through the tab bar, which
// shows that no panel is left blocking the way.
TEST_F(RankScreenTest, ALostChallengePlaysAtOnceAndAnotherPlayersTeamOpensFromItsRow)
{
    enterFromTheHub();
    RankItem* stronger = rowOfRank(55);
    ASSERT_NE(nullptr, stronger);
    bringIntoView(stronger);
    tapWidget(stronger->fightButton());
    ASSERT_TRUE(waitForScene(SS_Fight));
    EXPECT_EQ(1u, requests("GET", "/ranks").size()) << "a loss waits for no ladder";
    dynamic_cast<FightScene*>(CCDirector::sharedDirector()->getRunningScene())->fightOver();
    ASSERT_TRUE(waitForScene(SS_PaiWei));
    ASSERT_TRUE(waitFor(FightResult::kCloseButton));
    ASSERT_TRUE(tap(FightResult::kCloseButton));
    // A lost fight's experience still passes the veteran's level: the level reached shows first.
    ASSERT_TRUE(waitFor("txt_hero_num"));
    ASSERT_TRUE(tap("btn_close"));
    awaitLadder();
    EXPECT_EQ(57, rankInWorld(server().world(), kVeteranId));

    // Place 60 lies below the player's 57, so the row is of the view type, and the button that
    // challenges in other rows opens the team here.
    RankItem* below = rowOfRank(60);
    ASSERT_NE(nullptr, below);
    EXPECT_EQ(RankLadder::kView, below->rowType());
    bringIntoView(below);
    tapWidget(below->fightButton());
    ASSERT_TRUE(waitUntil([] { return !childrenOfRunningScene<CheckOtherHero>().empty(); }, "the other team"));
    EXPECT_EQ(1u, requests("GET", "/ranks/60").size());
    // The name on the row is the expected value for the panel's header. It is checked for content
    // first, since two empty labels would also be equal.
    const std::string name = below->nameLabel()->getStringValue();
    ASSERT_FALSE(name.empty());
    UILabel* header = dynamic_cast<UILabel*>(widget("txt_player_name"));
    ASSERT_NE(nullptr, header) << "the other team's header names no player";
    EXPECT_EQ(name, header->getStringValue());
    readableScreenshot("arena_other_team.png");
    childrenOfRunningScene<CheckOtherHero>()[0]->removeFromParent();
    step(2);

    ASSERT_TRUE(waitUntil([] { return ShareLayerManager::m_ptr->isTouchEnabled(); }, "the tab bar's gate"));
    ASSERT_TRUE(tap("bt_mainPage"));
    EXPECT_TRUE(waitForScene(SS_Main));
}

// The exchange tab's rows lie under the ladder's when the ladder is shown: a view button
// scrolled over a hidden milestone that could be claimed opens the other team, and the
// hidden milestone grants nothing.
TEST_F(RankScreenTest, AViewButtonOverAHiddenMilestoneOpensTheOtherTeamAndClaimsNothing)
{
    enterFromTheHub();
    UIButton* milestone = nullptr;
    const CCRect exchangeView = screenRect(arena()->exchangeList());
    for (ExchangeItem* row : rowsOf<ExchangeItem>(arena()->exchangeList()))
    {
        const CCRect button = screenRect(row->exchangeButton());
        // The milestone must be open and its button's middle must lie within the list's view;
        // otherwise a tap at that point could not have reached it and the test would prove
        // nothing.
        if (row->rankData() != 0 && row->exchangeButton()->isTouchEnabled()
            && exchangeView.containsPoint(CCPoint(button.getMidX(), button.getMidY())))
        {
            milestone = row->exchangeButton();
        }
    }
    ASSERT_NE(nullptr, milestone) << "the veteran has a milestone to claim in the exchange list's view";
    RankItem* below = rowOfRank(60);
    ASSERT_NE(nullptr, below);
    ASSERT_EQ(RankLadder::kView, below->rowType());
    // Scroll the ladder so that the row's view button lies right over the hidden milestone's.
    UIWidget* inner = arena()->ladderList()->getInnerContainer();
    // The distance that lifts the view button to the milestone's height. With the milestone at 500
    // and the button at 420 it is 80, and moving the container by 80 carries the row along.
    const float rise = screenRect(milestone).getMidY() - screenRect(below->fightButton()).getMidY();
    inner->setPosition(inner->getPosition() + CCPoint(0, rise));
    step(2);
    // Confirms the overlap before the tap, since the later checks mean something only if both
    // buttons lie under the same point.
    ASSERT_TRUE(screenRect(milestone).containsPoint(
        CCPoint(screenRect(below->fightButton()).getMidX(), screenRect(below->fightButton()).getMidY())));
    const int gold = PlayerRecord::GetSingletonPtr()->getGoldNum();

    tapWidget(below->fightButton());
    ASSERT_TRUE(waitUntil([] { return !childrenOfRunningScene<CheckOtherHero>().empty(); }, "the other team"));
    EXPECT_EQ(1u, requests("GET", "/ranks/60").size());
    // A claim sent by mistake would need some frames to reach the server, so the absence of one is
    // checked only after a pause.
    step(10);
    EXPECT_TRUE(requests("POST", "/ranks/gift").empty()) << "the hidden milestone took the tap";
    EXPECT_EQ(gold, PlayerRecord::GetSingletonPtr()->getGoldNum());
}

TEST_F(RankScreenTest, TheTapMenuOffersTheViewOnlyToItsRowTypesAndAFriendRequestNeedsAnId)
{
    enterFromTheHub();
    struct Case
    {
        int rank;
        size_t buttons;
    };
    // 53: within reach with an account; 54: within reach without one; 60: below the player.
    for (const Case& c : {Case{53, 3}, Case{54, 2}, Case{60, 3}})
    {
        RankItem* row = rowOfRank(c.rank);
        ASSERT_NE(nullptr, row);
        bringIntoView(row);
        tapWidget(row->touchArea());
        const std::vector<MenuLayer*> menus = childrenOfRunningScene<MenuLayer>();
        ASSERT_EQ(1u, menus.size()) << c.rank;
        EXPECT_EQ(RankItem::kMenuZOrder, menus[0]->getZOrder());
        EXPECT_EQ(RankItem::kMenuTouchPriority, menus[0]->getTouchPriority());
        std::vector<UIButton*> buttons = menuButtons(menus[0]);
        EXPECT_EQ(c.buttons, buttons.size()) << "rank " << c.rank;
        if (c.rank == 53)
        {
            step();
            EXPECT_TRUE(readableScreenshot("arena_menu.png").isNotUniform());
        }
        // The menu has to go before the next turn, which expects to find exactly one and has to
        // tap a row beneath it.
        menus[0]->removeFromParent();
        step();
    }

    // The row is fetched again because the loop has since scrolled to place 60. The handler is
    // called directly, so the check for a missing id is tested without the menu.
    RankItem* unnamed = rowOfRank(54);
    unnamed->onBtnAddFriendClick(nullptr);
    step(2);
    EXPECT_EQ(nullptr, MessageLayer::m_instance) << "success shown with nothing sent";
    RankItem* ranked = rowOfRank(53);
    ranked->onBtnAddFriendClick(nullptr);
    ASSERT_TRUE(waitUntil([] { return MessageLayer::m_instance != nullptr; }, "the friend request's note"));
    EXPECT_EQ(text("A397"), MessageLayer::m_instance->getLabel()->getStringValue());
    // The note shows as the request leaves, so the stand-in may not have read it yet.
    ASSERT_TRUE(waitUntil([&] { return !requests("POST", "/relations").empty(); }, "the friend request"));
    EXPECT_EQ((std::map<std::string, std::string>{{"user_id", "1009"}}), onlyForm("POST", "/relations"));
}

// The number of challenges left decides what the button does: -1 does nothing, 0 opens the dialog
// for buying more, and 1 sends the challenge. The count is static, so the test can set it between
// presses of the same row.
TEST_F(RankScreenTest, TheFightButtonFollowsTheChallengesLeft)
{
    enterFromTheHub();
    RankItem* row = rowOfRank(56);
    ASSERT_NE(nullptr, row);
    SC_Rank::setRankCount(-1);
    row->onBtnFightClick(nullptr);
    step(2);
    EXPECT_TRUE(requests("POST", "/ranks").empty()) << "a challenge before the ladder";
    EXPECT_TRUE(childrenOfRunningScene<BuyRankcount>().empty());

    SC_Rank::setRankCount(0);
    row->onBtnFightClick(nullptr);
    step(2);
    const std::vector<BuyRankcount*> dialogs = childrenOfRunningScene<BuyRankcount>();
    ASSERT_EQ(1u, dialogs.size());
    EXPECT_TRUE(readableScreenshot("arena_buy.png").isNotUniform());
    EXPECT_EQ(std::string("0"), dialogs[0]->countLabel()->getStringValue());
    EXPECT_FALSE(dialogs[0]->useButton()->isBright()) << "no challenge prop is held";
    // Still no challenge after two presses: with none left, the dialog opens instead of a request
    // being sent.
    EXPECT_TRUE(requests("POST", "/ranks").empty());
    ASSERT_TRUE(tap("Bt_close"));
    step(2);
    EXPECT_TRUE(childrenOfRunningScene<BuyRankcount>().empty());

    SC_Rank::setRankCount(1);
    row->onBtnFightClick(nullptr);
    ASSERT_TRUE(waitForScene(SS_Fight));
    // The count covers the whole test, so one request also shows that the two earlier presses sent
    // nothing.
    EXPECT_EQ(1u, requests("POST", "/ranks").size());
}

// Replies are injected straight into the client, so the arena can be given values that the
// server's own ladder does not have. The cases build on one another, and the checks after each
// block rely on the last reply injected before it.
TEST_F(RankScreenTest, InjectedRepliesDriveMilestonesScoreCountdownAndTheEmptyReport)
{
    enterFromTheHub();
    struct Case
    {
        int best;
        bool open;
    };
    // A smaller place is better. A best of 150 has not reached milestone 100, and a best of
    // exactly 100 has. With 0 there is no best on record, so the current place of 120 is used and
    // the milestone stays shut. This case has to come last, as the best place is checked after the
    // loop.
    for (const Case& c : {Case{150, false}, Case{100, true}, Case{0, false}})
    {
        game::m_ranks_index reply = ladderReply(120, 0, c.best, {100});
        inject(ReplyEvent::kRanksIndex, &reply);
        step(2);
        const std::vector<ExchangeItem*> rows = rowsOf<ExchangeItem>(arena()->exchangeList());
        ASSERT_EQ(2u, rows.size());
        // The order of the two rows is not assumed; the milestone is picked by its place.
        ExchangeItem* milestone = rows[0]->rankData() == 100 ? rows[0] : rows[1];
        EXPECT_EQ(c.open, milestone->exchangeButton()->isTouchEnabled()) << "best " << c.best;
        EXPECT_EQ(filled("A547", {100}), milestone->nameLabel()->getStringValue());
        EXPECT_EQ(filled("A548", {100, 300}), milestone->descriptionLabel()->getStringValue());
    }
    EXPECT_EQ(120, arena()->getBestRank()) << "no best place falls back to the place";

    ExchangeItem* scoreRow = rowsOf<ExchangeItem>(arena()->exchangeList())[0]->rankData() == 0
                                 ? rowsOf<ExchangeItem>(arena()->exchangeList())[0]
                                 : rowsOf<ExchangeItem>(arena()->exchangeList())[1];
    // An exchange costs 200 points, so 450 points pay for 450 / 200 = 2, with 50 left over.
    EXPECT_EQ(filled("A543", {2}), scoreRow->descriptionLabel()->getStringValue());
    EXPECT_TRUE(scoreRow->exchangeButton()->isTouchEnabled()) << "450 points pay two exchanges";
    // The reply carries gifts but no score. The arena has to work out the remainder itself: two
    // stones at 200 each take 450 down to 50, which pays for no further exchange.
    game::m_ranks_exchange exchanged;
    game::Gift& gift = *exchanged.add_gifts();
    gift.set_gift_type(ExchangeItem::kRefiningProp);
    gift.set_num(2);
    inject(ReplyEvent::kRanksExchange, &exchanged);
    step(2);
    EXPECT_EQ(std::string("50"), arena()->scoreLabel()->getStringValue());
    EXPECT_EQ(filled("A543", {0}), scoreRow->descriptionLabel()->getStringValue());
    EXPECT_FALSE(scoreRow->exchangeButton()->isTouchEnabled()) << "no exchange left";
    EXPECT_NE(std::string::npos, std::string(scoreRow->exchangeButton()->getNormalTextureName()).find("Gy127.png"))
        << "the shut button's picture";
    // One point below the price of an exchange. The score's row must be shut, while milestone 100
    // stays open because the best place is exactly 100.
    game::m_ranks_index shortOfOne = ladderReply(120, 0, 100, {100});
    shortOfOne.set_score(199);
    inject(ReplyEvent::kRanksIndex, &shortOfOne);
    step(2);
    for (ExchangeItem* row : rowsOf<ExchangeItem>(arena()->exchangeList()))
    {
        EXPECT_EQ(row->rankData() != 0, row->exchangeButton()->isTouchEnabled()) << "199 points, row " << row->rankData();
    }

    LocalClock::setSource([] { return localTime(10, 59, 59); });
    // Called by hand so that the label follows the new time at once.
    arena()->setUITime();
    EXPECT_EQ(std::string("00:00:00"), arena()->timeLabel()->getStringValue());
    // The countdown runs to the full hour, on which the places pay their score: the page's tip
    // and the own row's tip name that same period, and the row's tip the score its row shows.
    const std::string hourly = "每小时";
    RankItemSelf* own = arena()->ownRow();
    ASSERT_NE(nullptr, own);
    const std::string ownTip = own->tipLabel()->getStringValue();
    EXPECT_NE(std::string::npos, text("A540").find(hourly));
    EXPECT_NE(std::string::npos, ownTip.find(hourly)) << ownTip;
    // The first byte of the score's label is dropped before the rest is looked for in the tip, so
    // the label must not be empty.
    EXPECT_NE(std::string::npos, ownTip.find(std::string(own->scoreLabel()->getStringValue()).substr(1))) << ownTip;

    // A rank of -1 marks a lost challenge. No fight report is set, so the fight scene has to open
    // without one.
    game::m_ranks_create lost;
    lost.set_rank(-1);
    inject(ReplyEvent::kRanksCreate, &lost);
    ASSERT_TRUE(waitForScene(SS_Fight)) << "a loss without a report plays the empty one";
    dynamic_cast<FightScene*>(CCDirector::sharedDirector()->getRunningScene())->fightOver();
    ASSERT_TRUE(waitForScene(SS_PaiWei));

    // The ladder the arena asks for on coming back is in before the next reply is injected.
    ASSERT_TRUE(waitUntil([] { return arena()->getOwnRank() == 57; }, "the ladder after the fight"));
    // Waiting for place 57 told the server's ladder apart from the injected ones, which said 120.
    // Had that reply still been on its way, it would have replaced this one. A best of 100 and 450
    // points open both rows, so both handlers below have something to send.
    game::m_ranks_index reached = ladderReply(120, 0, 100, {100});
    inject(ReplyEvent::kRanksIndex, &reached);
    step(2);
    for (ExchangeItem* row : rowsOf<ExchangeItem>(arena()->exchangeList()))
    {
        row->onBtnExchangeClick(nullptr);
        // Checked straight after the press, without a frame in between: the milestone shuts itself
        // and does not wait for the server's answer, so a second press cannot claim it again.
        if (row->rankData() != 0)
        {
            EXPECT_FALSE(row->exchangeButton()->isTouchEnabled()) << "a milestone claimed twice";
        }
    }
    // Requests reach the server some time after the press, and the two may arrive in either order,
    // so both are awaited before their forms are read.
    ASSERT_TRUE(waitUntil([&] { return !requests("POST", "/ranks/gift").empty() && !requests("POST", "/ranks/exchange").empty(); },
                          "the milestone and exchange requests"));
    EXPECT_EQ((std::map<std::string, std::string>{{"type", "100"}}), onlyForm("POST", "/ranks/gift"));
    EXPECT_EQ((std::map<std::string, std::string>{{"a", "1"}}), onlyForm("POST", "/ranks/exchange"));
    awaitLadder();
    step(5);
}

// Each milestone's text, the longest ("第1000名 ... 300元宝") included, keeps a clear gap to its
// row's picture on the left and to its 领取 button on the right.
TEST_F(RankScreenTest, EveryMilestonesTextKeepsClearOfItsPictureAndItsButton)
{
    enterFromTheHub();
    std::vector<int> milestones;
    // The milestones come from the reward table itself, so a reward added there is measured here
    // without a change to the test.
    for (const RankLadder::Reward& reward : RankLadder::kRewards)
    {
        milestones.push_back(reward.milestone);
    }
    game::m_ranks_index reply = ladderReply(120, 0, 100, milestones);
    inject(ReplyEvent::kRanksIndex, &reply);
    step(2);
    const float leastGap = 8.0f;
    for (ExchangeItem* row : rowsOf<ExchangeItem>(arena()->exchangeList()))
    {
        // This local hides the fixture's text() helper inside the loop. The renderer is measured
        // because its width is that of the drawn text.
        CCNode* text = row->descriptionLabel()->getLabelRenderer();
        // The two ends of the text are turned into world coordinates, so that they can be compared
        // with the screen rectangles of the picture and the button, which have other parents.
        const float textLeft = text->convertToWorldSpace(CCPoint(0, 0)).x;
        const float textRight = text->convertToWorldSpace(CCPoint(text->getContentSize().width, 0)).x;
        const CCRect picture = screenRect(row->itemPicture());
        const CCRect button = screenRect(row->exchangeButton());
        const std::string shown = row->descriptionLabel()->getStringValue();
        EXPECT_LE(picture.getMaxX() + leastGap, textLeft) << shown;
        EXPECT_LE(textRight + leastGap, button.getMinX()) << shown;
    }
}

// Follows the building of a short ladder frame by frame: the order of the rows, their positions,
// and how the exchange tab holds the building back.
TEST_F(RankScreenTest, RowsAreBuiltOnePerFrameFromTheWorstPlaceUp)
{
    enterFromTheHub();
    // The places 6, 7 and 9 are overwritten with 12, 5 and 5. They arrive out of order and with a
    // tie, so the arena has to sort them: p0 moves to the end, and p1 and p2 keep the order in
    // which they were sent.
    game::m_ranks_index reply = ladderReply(8, 0, 0, {});
    reply.mutable_users(0)->set_rank(12);
    reply.mutable_users(1)->set_rank(5);
    reply.mutable_users(2)->set_rank(5);
    inject(ReplyEvent::kRanksIndex, &reply);
    // The reply alone builds nothing; the first row comes with the next frame.
    EXPECT_EQ(0, arena()->rowsBuilt());
    step();
    ASSERT_EQ(1, arena()->rowsBuilt());
    ASSERT_NE(nullptr, arena()->rowAt(2));
    EXPECT_EQ(12, arena()->rowAt(2)->rank()) << "the worst place comes first";
    // Two rows remain for three frames, so the count also shows that building stops when the
    // ladder is complete.
    step(3);
    ASSERT_EQ(3, arena()->rowsBuilt());
    const float height = RankLadder::ladderHeight(3);
    // Counted down from the top: the two rows at place 5 and the player's own row take 3 × 130 =
    // 390, then come 34 more, and the last 130 is the row's own height, since y is its lower edge.
    EXPECT_FLOAT_EQ(height - 390.0f - 34.0f - 130.0f, arena()->rowAt(2)->getPosition().y);
    EXPECT_EQ((std::vector<std::string>{"p1", "p2", "p0"}),
              (std::vector<std::string>{arena()->ladder()[0].name(), arena()->ladder()[1].name(),
                                        arena()->ladder()[2].name()}));
    ASSERT_NE(nullptr, arena()->ownRow());
    EXPECT_FLOAT_EQ(height - 390.0f + 5.0f, arena()->ownRow()->getPosition().y);

    // The exchange rows' buttons share the tab's name, so the tabs are pressed by hand.
    arena()->onBtnExchangeClick(nullptr);
    EXPECT_TRUE(SC_Rank::isShowingExchange());
    game::m_ranks_index again = ladderReply(8, 0, 0, {});
    inject(ReplyEvent::kRanksIndex, &again);
    step(3);
    // The new reply has also discarded the three rows built before it, so the count is back at
    // zero and not still at three.
    EXPECT_EQ(0, arena()->rowsBuilt()) << "no rows are built on the exchange tab";
    arena()->onBtnRankClick(nullptr);
    // Three rows at one per frame, with one frame to spare.
    step(4);
    EXPECT_EQ(3, arena()->rowsBuilt());
}

// The stand-in lists a thousand places above the veteran's own, the thousand and first.
TEST_F(RankScreenTest, AThousandPlacesScrollFromTopToBottomAndBackWithEveryRowInPlace)
{
    const int kPlaces = 1000;
    // A failed ASSERT in the helper returns from the helper alone. This macro ends the test as
    // well, since arena() may be null after a failed entry.
    ASSERT_NO_FATAL_FAILURE(enterWithLadderOf(kPlaces));
    ASSERT_EQ(static_cast<size_t>(kPlaces), arena()->ladder().size());
    ASSERT_EQ(kPlaces + 1, arena()->getOwnRank());
    UIDragPanel* list = arena()->ladderList();
    const float height = RankLadder::ladderHeight(kPlaces);
    ASSERT_FLOAT_EQ(height, list->getInnerContainerSize().height);
    ASSERT_NE(nullptr, arena()->ownRow());
    EXPECT_FLOAT_EQ(RankLadder::ownRowPosition(height, kPlaces, kPlaces + 1).y, arena()->ownRow()->getPosition().y);
    const LazyRows& rows = arena()->ladderRows();
    // A view's rows and half a view beyond either edge, never the ladder.
    const size_t most = static_cast<size_t>(2.0f * list->getSize().height / RankLadder::kRowHeight) + 2;
    std::vector<bool> seen(static_cast<size_t>(kPlaces), false);
    // At each stop the first function waits for the rows to be built, and the second checks them
    // against the bounds of the view, given in the container's coordinates.
    screentest::ListWalk::walk(
        list, [&] { EXPECT_TRUE(waitUntil([&] { return rows.viewBuilt(); }, "the rows in view")); },
        [&](float low, float high) {
            // Two view heights of rows, and two more for rows cut by the edges. A list 650 high
            // with rows of 130 would allow 1300 / 130 + 2 = 12, however long the ladder is.
            EXPECT_LE(rows.builtCount(), most);
            for (int i = 0; i < kPlaces; ++i)
            {
                const CCPoint at = RankLadder::rowPosition(height, i, i + 1, kPlaces + 1);
                const float middle = at.y + RankLadder::kRowHeight / 2.0f;
                // A row counts as in view when its middle is. Rows that are mostly outside are
                // left to another stop of the walk.
                if (middle < low || middle > high)
                {
                    continue;
                }
                RankItem* row = arena()->rowAt(static_cast<size_t>(i));
                // An ASSERT inside this function ends the check of the current stop, not the test.
                // The places it skips stay unmarked unless another stop covers them.
                ASSERT_NE(nullptr, row) << "place " << i + 1 << " in view " << low;
                ASSERT_EQ(list->getInnerContainer(), row->getParent());
                ASSERT_FLOAT_EQ(at.x, row->getPosition().x);
                ASSERT_FLOAT_EQ(at.y, row->getPosition().y) << "place " << i + 1;
                ASSERT_EQ(i + 1, row->rank());
                ASSERT_EQ(standin::LongLists::rankName(i), row->nameLabel()->getStringValue()) << "place " << i + 1;
                seen[static_cast<size_t>(i)] = true;
            }
        });
    // Without this count the walk could pass by skipping rows, because a place that never came
    // into view is passed over without a failure.
    EXPECT_EQ(static_cast<size_t>(kPlaces), static_cast<size_t>(std::count(seen.begin(), seen.end(), true)));
    // The whole ladder fits, so there is no note about a shortened list.
    EXPECT_EQ(nullptr, arena()->note().getLabel());
}

// A ladder longer than the list can place keeps the places around the player's own and says so.
TEST_F(RankScreenTest, AHundredThousandPlacesKeepThoseAroundTheOwnAndSaySoOnce)
{
    const int kPlaces = standin::LongLists::kMaxRows;
    ASSERT_NO_FATAL_FAILURE(enterWithLadderOf(kPlaces));
    // The limit is asked of RankLadder and not written out here, so the test follows a change to
    // it.
    const size_t kept = RankLadder::mostUsers();
    ASSERT_EQ(kept, arena()->ladder().size());
    // The kept places are the last ones, next to the player. If 1,000 of 100,000 were kept, they
    // would run from 100,000 - 1,000 + 1 = 99,001 to 100,000.
    EXPECT_EQ(kPlaces - static_cast<int>(kept) + 1, arena()->ladder().front().rank());
    EXPECT_EQ(kPlaces, arena()->ladder().back().rank());
    EXPECT_LE(RankLadder::ladderHeight(static_cast<int>(kept)), LazyRows::kMostSpan);
    // Few rows are built even for the longest ladder, because building follows the view and not
    // the number of places.
    EXPECT_LT(arena()->rowsBuilt(), 12);
    ASSERT_NE(nullptr, arena()->note().getLabel());
    EXPECT_EQ(ShortenedNote::textOf(kept, static_cast<size_t>(kPlaces)), arena()->note().getLabel()->getStringValue());
    // The own row is in view at the foot of the kept places.
    ASSERT_NE(nullptr, arena()->rowAt(kept - 1));
    // rankName counts from zero, so the name for the last place is asked for with one less than
    // the number of places.
    EXPECT_EQ(standin::LongLists::rankName(kPlaces - 1), arena()->rowAt(kept - 1)->nameLabel()->getStringValue());
}

} // namespace
