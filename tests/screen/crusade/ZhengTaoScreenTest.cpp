// The crusade page against the stand-in: the veteran at the last page of the fragment book,
// where the game shows it. An attack plays the real fight and returns to the defeat and
// result panels; the wait counts on through the fight; the ranking opens a ranked player's
// team; the killing blow ends in the ranking and a replay.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIHelper.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UILabelAtlas.h"
#include "Editor/GUI/UILayer.h"
#include "Game/Layer/CheckOtherHero.h"
#include "Game/Layer/crusade/FinalFightLayer.h"
#include "Game/Layer/crusade/ZhengTaoLayer.h"
#include "Game/Layer/crusade/ZhengTaoOverLayer.h"
#include "Game/Layer/crusade/ZhengTaoRankItem.h"
#include "Game/Layer/crusade/ZhengTaoRankLayer.h"
#include "Game/Layer/crusade/ZhengTaoWait.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Fight/FightScene.h"
#include "Game/Scene/SceneMgr.h"
#include "Game/Scene/fragments/sc_experience.h"
#include "Game/Scene/SceneState.h"
#include "ListWalk.h"
#include "PicturePixel.h"
#include "ScreenHarness.h"
#include "game.pb.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "network/Client.h"
#include "network/ReplyEvent.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kVeteran[] = "veteran@example.com";
const char kVeteranPassword[] = "hero123";
// Compared as text with each row's userId() and joined to "/users/" to recognise the request that
// opening this player's team sends.
const char kRankedPlayer[] = "1009";
const int kPastGuide = 14;
const int kFramesPerSecond = 60;
// Seconds of page clock that must pass during the fight. The bounds on the defeat panel's
// remaining wait are worked out from this value.
const int kFightSeconds = 25;
// Given to the waits for SS_Fight alone; the waits for the return to SS_Experience use the
// harness's default limits.
const screentest::Limits kFightLimits{6000, 120.0};

// Shared steps for the crusade tests: pageInTheBook() logs in and opens the page, onScene() finds
// the panels lying over it, and playFightUntil() carries a running fight back to the book.
class ZhengTaoScreenTest : public screentest::ScreenTest
{
protected:
    // The veteran at the book's last page, the crusade's state and ranking answered.
    ZhengTaoLayer* pageInTheBook() { return pageInTheBook([](ZhengTaoLayer* page) { return !page->isFinished(); }); }

    // The same, once the page holds the state the condition awaits.
    ZhengTaoLayer* pageInTheBook(const std::function<bool(ZhengTaoLayer*)>& stateAwaited)
    {
        // The checks here are EXPECT and not ASSERT because gtest's fatal assertions need a void
        // function and this one returns the page. A failed wait is recorded and the steps go on.
        EXPECT_TRUE(launchLoggedIn(kVeteran, kVeteranPassword));
        // As the login does: the lists that make the team.
        for (const char* list : {"/cards", "/equips", "/skills"})
        {
            Client::getInstance()->send(list, CCHttpRequest::kHttpGet, nullptr);
        }
        PlayerRecord* player = PlayerRecord::GetSingletonPtr();
        // The hero count shows that the cards have reached the player record. The request log only
        // shows that the last of the three lists was asked for, so a few frames are stepped
        // afterwards.
        EXPECT_TRUE(waitUntil([&] { return player->GetHeroNum() > 0 && !requests("GET", "/skills").empty(); },
                              "the player's heroes"));
        step(5);
        player->setNewbie(kPastGuide);
        SceneMgr::getInstance()->changeSceneTo(SS_Experience, false);
        EXPECT_TRUE(waitForScene(SS_Experience));
        step(2);
        sc_experience* book = sc_experience::existing();
        // Icon tags run on from kFirstIconTag in page order, so the last page is first tag plus
        // count minus one: with 5 pages, kFirstIconTag + 4.
        const int lastPageTag = sc_experience::kFirstIconTag + static_cast<int>(book->pageView()->getPages()->count()) - 1;
        // The icon's handler is called directly, with the icon as its sender, so the choice of
        // page does not depend on where the icon lies on the screen.
        book->on_touch_up_icon(book->iconBar()->getChildByTag(lastPageTag));
        EXPECT_TRUE(waitUntil([&] { return book->highlightedTag() == lastPageTag; }, "the crusade's page"));
        ZhengTaoLayer* page = ZhengTaoLayer::getInstance();
        // The caller's condition is tried only once the ranking is there, as && stops at a null
        // top(). Both must hold in the same check before the page is handed out.
        EXPECT_TRUE(waitUntil(
            [&] { return page->top() != nullptr && stateAwaited(page); }, "the crusade's state and ranking"));
        step(2);
        return page;
    }

    template <class Panel>
    static std::vector<Panel*> onScene()
    {
        // Looks at the running scene's direct children only; a panel nested deeper is not found. A
        // scene without a child array gives an empty vector, so callers can test size() or empty()
        // without a null check.
        std::vector<Panel*> found;
        CCArray* children = CCDirector::sharedDirector()->getRunningScene()->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i)
        {
            if (Panel* panel = dynamic_cast<Panel*>(static_cast<CCNode*>(children->objectAtIndex(i))))
            {
                found.push_back(panel);
            }
        }
        return found;
    }

    int veteranGold()
    {
        // The world is kept in a local for the whole loop, since the players are read from it by
        // reference. An account that is not found gives -1, which cannot be taken for a balance of
        // zero.
        const standin::PlayerWorld world = server().world();
        for (const standin::Player& held : world.players())
        {
            if (held.account() == kVeteran)
            {
                return held.profile().gold();
            }
        }
        return -1;
    }

    static FightScene* runningFight()
    {
        // Null whenever the running scene is not a fight, which is how playFightUntil() tells
        // whether there is still something to end.
        return dynamic_cast<FightScene*>(CCDirector::sharedDirector()->getRunningScene());
    }

    void tapOn(UIWidget* widget)
    {
        // A fatal failure leaves only this function, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_NE(nullptr, widget);
        const CCRect rect = screenRect(widget);
        tapAt(CCPoint(rect.getMidX(), rect.getMidY()));
    }

    // Lets the given seconds pass from the frame given, ending the fight should it still play.
    void playFightUntil(int startFrame, int seconds)
    {
        // Counted from startFrame and not from the call, so frames already spent on checks are
        // included. For 25 seconds the goal is 1500 frames; if 40 have gone by, 1460 steps are
        // left.
        while (frames() - startFrame < seconds * kFramesPerSecond)
        {
            step();
        }
        // The fight may have ended by itself in the meantime; fightOver() is called only while a
        // fight scene is still running.
        if (FightScene* fight = runningFight())
        {
            fight->fightOver();
        }
        ASSERT_TRUE(waitForScene(SS_Experience));
    }
};

TEST_F(ZhengTaoScreenTest, TheStartButtonAttacksAndTheFightReturnsToTheDefeatAndResultPanels)
{
    ZhengTaoLayer* page = pageInTheBook();
    ASSERT_TRUE(waitFor("btn_start"));
    EXPECT_TRUE(readableScreenshot("crusade_page.png").isNotUniform());
    ASSERT_TRUE(tap("btn_start"));
    ASSERT_TRUE(waitForScene(SS_Fight, kFightLimits));
    // Taken before the request and report are examined, so that the time measured starts as near
    // as possible to the moment the fight appeared.
    const int fightBegan = frames();
    const std::vector<standin::ReceivedRequest> sent = requests("POST", "/crusades");
    ASSERT_EQ(1u, sent.size());
    // Type 0 is the plain attack; the paid revive further down sends the same request with type 1.
    EXPECT_EQ("0", formValue(sent[0].body, "type"));
    EXPECT_EQ(ZhengTaoLayer::kWaitAfterAttack, page->waitSeconds());

    FightScene* fight = runningFight();
    ASSERT_NE(nullptr, fight);
    const game::BattleReport& report = fight->getReport();
    ASSERT_EQ(1, report.rounds_size());
    // The boss's strike is expected as the last event of the only round. It must hold one hit for
    // every attacking soldier, hence the comparison with soldiers_size() below.
    const game::BattleEvent& strike = report.rounds(0).events(report.rounds(0).events_size() - 1);
    EXPECT_EQ(ZhengTaoLayer::kBossPosition, strike.position());
    EXPECT_EQ(ZhengTaoLayer::kBossSkill, strike.skill_type());
    EXPECT_EQ(report.attack().soldiers_size(), strike.fights_size());
    EXPECT_EQ(ZhengTaoLayer::kBossCard, report.defense().soldiers(0).card_type());

    // The page's clock runs on under the fight; the defeat panel shows what is left.
    ASSERT_NO_FATAL_FAILURE(playFightUntil(fightBegan, kFightSeconds));
    step();
    ASSERT_EQ(1u, onScene<ZhengTaoOverLayer>().size());
    ZhengTaoOverLayer* defeat = onScene<ZhengTaoOverLayer>().front();
    EXPECT_EQ(ZhengTaoLayer::kOverZOrder, defeat->getZOrder());
    // Exactly kFightSeconds have been played, and the frames around the scene change may use up
    // one more second. The panel may therefore show the full wait less 25 or less 26.
    EXPECT_GE(defeat->shownWait(), ZhengTaoLayer::kWaitAfterAttack - kFightSeconds - 1);
    EXPECT_LE(defeat->shownWait(), ZhengTaoLayer::kWaitAfterAttack - kFightSeconds);
    ASSERT_EQ(1u, onScene<FinalFightLayer>().size());
    EXPECT_EQ(ZhengTaoLayer::kFinalZOrder, onScene<FinalFightLayer>().front()->getZOrder());
    EXPECT_TRUE(readableScreenshot("crusade_attack_result.png").isNotUniform());

    // The result panel is closed first, so that the picture taken next shows the defeat panel's
    // health bar without it.
    ASSERT_TRUE(tap("btn_ok"));
    step(2);
    EXPECT_TRUE(onScene<FinalFightLayer>().empty());
    const screentest::ScreenFrame shown = readableScreenshot("crusade_defeat.png");
    EXPECT_TRUE(shown.isNotUniform());
    UIWidget* bar = widget("ldb_hp");
    ASSERT_NE(nullptr, bar);
    const CCRect rect = screenRect(bar);
    // The patch is 20 by 6, starts 10 in from the bar's left edge and is centred on its middle
    // line. Its colour is compared with one read from the bar's own picture, which shows that the
    // bar is drawn filled there.
    EXPECT_TRUE(shown.rectHasColour(static_cast<int>(rect.getMinX()) + 10, static_cast<int>(rect.getMidY()) - 3, 20,
                                    6, screentest::pictureColourAt("res/DZTF05.png", 0.1, 0.5), 12));

    // Start during the wait: the panel, no request.
    ASSERT_TRUE(tap("btn_back"));
    step(2);
    EXPECT_TRUE(onScene<ZhengTaoOverLayer>().empty());
    ASSERT_TRUE(tap("btn_start"));
    step(2);
    EXPECT_EQ(1u, onScene<ZhengTaoOverLayer>().size());
    // The log keeps the first attack, so a count that is still 1 means this tap sent nothing.
    EXPECT_EQ(1u, requests("POST", "/crusades").size());

    // A revive during the wait costs the gold shown under its button, here and at the server.
    UILabelAtlas* price = dynamic_cast<UILabelAtlas*>(widget("LA_2"));
    ASSERT_NE(nullptr, price);
    // The price is read from the label and not written into the test, so what is charged is held
    // against what the player was shown.
    const int shownPrice = std::atoi(price->getStringValue());
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    // Both balances are noted before the tap, and each side is later compared with its own
    // starting value. At a price of 20, a balance of 500 must become 480.
    const int gold = player->getGoldNum();
    const int serverGold = veteranGold();
    ASSERT_TRUE(tap("btn_revive"));
    ASSERT_TRUE(waitUntil([&] { return requests("POST", "/crusades").size() == 2; }, "the paid revive"));
    EXPECT_EQ("1", formValue(requests("POST", "/crusades")[1].body, "type"));
    EXPECT_EQ(gold - shownPrice, player->getGoldNum());
    // The server's balance is polled because its request may be logged before the charge shows in
    // the world; the client's is checked without waiting.
    EXPECT_TRUE(waitUntil([&] { return veteranGold() == serverGold - shownPrice; }, "the revive's price at the server"))
        << veteranGold();
}

TEST_F(ZhengTaoScreenTest, TheRankingOpensARankedPlayersTeamButNotAPlaceWithoutAnId)
{
    pageInTheBook();
    ASSERT_TRUE(tap("btn_rank"));
    step(5);
    ASSERT_EQ(1u, onScene<ZhengTaoRankLayer>().size());
    ZhengTaoRankLayer* ranking = onScene<ZhengTaoRankLayer>().front();
    EXPECT_TRUE(ranking->showsTitleText());
    CCArray* rows = ranking->rankList()->getChildren();
    ASSERT_EQ(12u, rows->count()) << "twelve players and no last hit while the boss lives";
    ZhengTaoRankItem* ranked = nullptr;
    int withoutTeam = 0;
    int unnamed = 0;
    for (unsigned int i = 0; i < rows->count(); ++i)
    {
        // The cast is unchecked, so the list may hold nothing but ZhengTaoRankItem children.
        ZhengTaoRankItem* row = static_cast<ZhengTaoRankItem*>(rows->objectAtIndex(i));
        ranked = row->userId() == kRankedPlayer ? row : ranked;
        // A row without a team to open is recognised by its button not taking touches.
        withoutTeam += row->teamButton()->isTouchEnabled() ? 0 : 1;
        UILabel* rowName = dynamic_cast<UILabel*>(UIHelper::instance()->seekWidgetByName(row, "txt_name"));
        unnamed += rowName != nullptr && std::string(rowName->getStringValue()).empty() ? 1 : 0;
    }
    EXPECT_EQ(1, withoutTeam) << "the empty id";
    EXPECT_EQ(0, unnamed) << "a place that names nobody";
    EXPECT_TRUE(readableScreenshot("crusade_ranking.png").isNotUniform());
    ASSERT_NE(nullptr, ranked);
    ASSERT_NO_FATAL_FAILURE(tapOn(ranked->teamButton()));
    ASSERT_TRUE(waitUntil([&] { return !onScene<CheckOtherHero>().empty(); }, "the ranked player's team"));
    // Exactly one request: a single tap must not ask for the team twice.
    EXPECT_EQ(1u, requests("GET", std::string("/users/") + kRankedPlayer).size());
    EXPECT_EQ(3u, onScene<CheckOtherHero>().front()->heroes().size());
    // The search starts at the ranked row, because the rows all use the same widget name. The name
    // found is then compared with the header of the opened team.
    UILabel* name = dynamic_cast<UILabel*>(UIHelper::instance()->seekWidgetByName(ranked, "txt_name"));
    ASSERT_NE(nullptr, name);
    ASSERT_FALSE(std::string(name->getStringValue()).empty());
    UILabel* header = dynamic_cast<UILabel*>(widget("txt_player_name"));
    ASSERT_NE(nullptr, header) << "the other team's header names no player";
    EXPECT_EQ(std::string(name->getStringValue()), header->getStringValue());
}

TEST_F(ZhengTaoScreenTest, TheRankingDragsFromItsFirstPlayerToItsLastAndBackWithoutOpeningATeam)
{
    pageInTheBook();
    ASSERT_TRUE(tap("btn_rank"));
    step(5);
    ASSERT_EQ(1u, onScene<ZhengTaoRankLayer>().size());
    UIDragPanel* list = onScene<ZhengTaoRankLayer>().front()->rankList();
    const screentest::ListWalk::Finger finger{[this](const CCPoint& at) { fingerDown(at); },
                                              [this](const CCPoint& at) { fingerMove(at); },
                                              [this](const CCPoint& at) { fingerUp(at); }};
    // Checks two signs, the panel on the scene and the request for the ranked player's team, so an
    // opening is noticed even before its panel arrives. It returns an AssertionResult so that the
    // message goes with the failure.
    const auto noTeamOpened = [this] {
        return onScene<CheckOtherHero>().empty() && requests("GET", std::string("/users/") + kRankedPlayer).empty()
                   ? ::testing::AssertionSuccess()
                   : ::testing::AssertionFailure() << "a row's team opened";
    };
    // The list is walked twice without being reopened, once gripped on the rows' controls and once
    // beside them. The first pass matters most for the buttons: a drag that begins on one must not
    // end as a click.
    for (const screentest::ListWalk::Grip grip :
         {screentest::ListWalk::Grip::kControl, screentest::ListWalk::Grip::kBesideControls})
    {
        SCOPED_TRACE(grip == screentest::ListWalk::Grip::kControl ? "on controls" : "beside controls");
        EXPECT_TRUE(screentest::ListWalk::dragWalk(list, finger, [this] { step(1); }, noTeamOpened, grip));
    }
}

// The killing blow: the defeat panel goes, the ranking shows the summary, the result the
// mark; the start button closes; the replay plays the same fight and leaves the result.
TEST_F(ZhengTaoScreenTest, TheKillingBlowShowsTheRankingAndItsFightCanBePlayedAgain)
{
    ZhengTaoLayer* page = pageInTheBook();
    page->onBtnStartClick(nullptr);
    ASSERT_TRUE(waitForScene(SS_Fight, kFightLimits));
    // Ended at once, as only the panels that follow matter here. The wait has barely begun, so the
    // defeat panel is up when the killing blow arrives.
    runningFight()->fightOver();
    ASSERT_TRUE(waitForScene(SS_Experience));
    step(2);
    ASSERT_EQ(1u, onScene<ZhengTaoOverLayer>().size());
    // Closing the first result means that the FinalFightLayer found after the blow can only be the
    // new one.
    ASSERT_TRUE(tap("btn_close"));
    step(2);
    ASSERT_TRUE(onScene<FinalFightLayer>().empty());

    // The reply is built by hand: no blood left, the last-hit flag set, a one-event battle and a
    // summary in top. Injecting it brings on the killing blow without wearing the boss down.
    game::m_crusades_create blow;
    blow.set_blood(0);
    blow.set_last(true);
    blow.set_damage(4000);
    game::BattleEvent* hit = blow.mutable_battle()->add_events();
    hit->set_position(0);
    hit->set_skill_type(0);
    game::BattleFight* fightHit = hit->add_fights();
    fightHit->set_position(1);
    fightHit->set_damage(4000);
    blow.mutable_top()->set_level(30);
    blow.mutable_top()->set_seconds(600);
    inject(ReplyEvent::kCrusadesCreate, &blow);
    ASSERT_TRUE(waitForScene(SS_Fight, kFightLimits));
    // Kept as bytes, since the report belongs to a scene that is about to be left. The replay's
    // report is compared with this copy.
    const std::string played = runningFight()->getReport().SerializeAsString();
    runningFight()->fightOver();
    ASSERT_TRUE(waitForScene(SS_Experience));
    step(2);
    EXPECT_TRUE(onScene<ZhengTaoOverLayer>().empty());
    // The static pointer is checked as well as the scene, because the panel's removal from the
    // scene does not by itself show that the pointer was cleared.
    EXPECT_EQ(nullptr, ZhengTaoOverLayer::m_instance);
    ASSERT_EQ(1u, onScene<ZhengTaoRankLayer>().size());
    // Opened from the button, the ranking shows its title text; after the killing blow it must
    // not.
    EXPECT_FALSE(onScene<ZhengTaoRankLayer>().front()->showsTitleText());
    ASSERT_EQ(1u, onScene<FinalFightLayer>().size());
    EXPECT_TRUE(onScene<FinalFightLayer>().front()->lastHitMark()->isVisible());
    EXPECT_FALSE(static_cast<UIButton*>(page->getChildByName("btn_start"))->isEnabled());
    EXPECT_TRUE(readableScreenshot("crusade_killing_blow.png").isNotUniform());

    ASSERT_TRUE(tap("btn_replay"));
    ASSERT_TRUE(waitForScene(SS_Fight, kFightLimits));
    EXPECT_EQ(played, runningFight()->getReport().SerializeAsString());
    runningFight()->fightOver();
    ASSERT_TRUE(waitForScene(SS_Experience));
    step(2);
    // Still exactly one: coming back from the replay must neither lose the result panel nor add a
    // second.
    EXPECT_EQ(1u, onScene<FinalFightLayer>().size());
}

} // namespace

// Where the crusade stands shows on the page's clock: the time the reply gives while it is
// closed, counting down to its opening, and a text once there is nothing left to count.
class ZhengTaoCountdownScreenTest : public ZhengTaoScreenTest
{
protected:
    // One hour, two minutes and five seconds, so that each field of the clock, 01:02:05, has a
    // value other than zero.
    static constexpr int kOpensIn = 3725;

    std::string worldText() const override
    {
        std::ifstream in(STANDIN_WORLD_FILE);
        std::stringstream buffer;
        buffer << in.rdbuf();
        std::string text = buffer.str();
        // The trailing space makes the match end at a lone 0, and the replacement puts it back so
        // the next field stays separate. Only the first occurrence is changed; if there is none,
        // an empty text is returned.
        const std::string open = "opens_in: 0 ";
        const size_t at = text.find(open);
        return at == std::string::npos ? std::string()
                                       : text.replace(at, open.size(), "opens_in: " + std::to_string(kOpensIn) + " ");
    }

    static std::string clock(ZhengTaoLayer* page)
    {
        // Returned as a std::string so that the checks compare characters and not pointers. The
        // label must exist, which the test asserts before its first call.
        return static_cast<UILabel*>(UIHelper::instance()->seekWidgetByName(page, "txt_time"))->getStringValue();
    }
};

TEST_F(ZhengTaoCountdownScreenTest, TheClockCountsDownTheSecondsTheReplyGivesAndThenSaysTheCrusadeIsOn)
{
    // The default condition waits for a crusade that is not finished, which a closed one does not
    // meet until it opens; here the page is ready once it has seconds to count.
    ZhengTaoLayer* page = pageInTheBook([](ZhengTaoLayer* shown) { return shown->seconds() > 0; });
    ASSERT_NE(nullptr, page);
    ASSERT_NE(nullptr, UIHelper::instance()->seekWidgetByName(page, "txt_time"));
    const int shown = page->seconds();
    EXPECT_GT(shown, kOpensIn - 60) << "the reply's time, less what the stand-in took to answer";
    char expected[16];
    // For 3725 this gives 3725 / 3600 = 1, 62 % 60 = 2 and 3725 % 60 = 5, so "01:02:05".
    std::snprintf(expected, sizeof expected, "%02d:%02d:%02d", shown / 3600, shown / 60 % 60, shown % 60);
    EXPECT_EQ(expected, clock(page));
    ASSERT_TRUE(waitUntil([&] { return page->seconds() == shown - 1; }, "the next second"));
    EXPECT_NE(expected, clock(page)) << "the clock stands still";

    // The last second runs out: the crusade opens and the clock says so.
    game::m_crusades_index lastSecond;
    // Still closed with a single second to go, so the opening comes after one tick and not after
    // an hour of frames.
    lastSecond.set_finished(true);
    lastSecond.set_seconds(1);
    lastSecond.set_wait(0);
    lastSecond.set_level(30);
    inject(ReplyEvent::kCrusadesIndex, &lastSecond);
    ASSERT_TRUE(waitUntil([&] { return !page->isFinished(); }, "the opening"));
    EXPECT_EQ(text("TF_OPEN"), clock(page));
    // If the lookup gave back the key itself, the comparison above could hold with the bare key on
    // the clock; this check rules that out.
    EXPECT_NE("TF_OPEN", text("TF_OPEN")) << "the string table lacks the text";
    EXPECT_EQ(std::string::npos, clock(page).find("00:00:00"));
}
