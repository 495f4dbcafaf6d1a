// The announcements and help dialogs on the headless screen with the sample layouts; the
// announcements come from the local stand-in's "/alerts".
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Awaiting.h"
#include "CCDirector.h"
#include "Common/LayerBase.h"
#include "Common/StringManager.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UIScrollView.h"
#include "Game/SLayer/GongGaoItem.h"
#include "Game/SLayer/GongGaoLayer.h"
#include "Game/SLayer/HelpLayer.h"
#include "Game/Scene/SceneMgr.h"
#include "LogCapture.h"
#include "SceneShellFixture.h"
#include "StandInFixture.h"
#include "TempDir.h"
#include "cocoa/CCArray.h"
#include "game.pb.h"
#include "label_nodes/CCLabelTTF.h"
#include "network/Client.h"
#include "network/MessageCenter.h"
#include "network/ReplyEvent.h"
#include "platform/CCFileUtils.h"
#include "platform/linux/CCFileUtilsLinux.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// Text of 39 bytes gets a text area of 26 points and text of 40 bytes gets 52, so these two
// lengths sit on either side of the step to a second line. k39Bytes is also compared with the
// first card's text, so the run of a's in kWorld has to stay 39 long.
const std::string k39Bytes(39, 'a');
const std::string k40Bytes(40, 'b');

// Alerts of 39, 40 and 0 bytes of text, without, with and with a do-nothing button.
const char kWorld[] = R"(alerts { title: "First" content: "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa" type: 0 }
alerts { title: "Second" content: "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb" type: 150 }
alerts { title: "Third" content: "" type: 250 }
)";

// The stand-in's own world with its alerts replaced by ours.
std::string worldWithOurAlerts()
{
    // If the file can't be opened the loop below reads nothing, and the result is kWorld alone.
    std::ifstream file(STANDIN_WORLD_FILE);
    std::string world;
    std::string line;
    while (std::getline(file, line))
    {
        // With a start position of 0, rfind can match only at the beginning of the line. An alert
        // is dropped one line at a time, so this relies on each alert of the world standing on a
        // single line.
        if (line.rfind("alerts ", 0) != 0)
        {
            // getline takes the line break off, so it's put back here.
            world += line + "\n";
        }
    }
    return world + kWorld;
}

// Filters the list's direct children by type and keeps their order, so index 0 is the first alert
// listed. The child array may be null, which the loop condition covers. The pointers are borrowed:
// once the dialog lets go of its cards they must not be used.
std::vector<GongGaoItem*> cardsOf(UIScrollView* list)
{
    std::vector<GongGaoItem*> cards;
    CCArray* children = list->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
    {
        if (GongGaoItem* card = dynamic_cast<GongGaoItem*>(children->objectAtIndex(i)))
        {
            cards.push_back(card);
        }
    }
    return cards;
}

// Reads the dimensions set on the label's renderer, not the measured size of the drawn text. The
// cast relies on that renderer being a CCLabelTTF.
float textAreaHeight(GongGaoItem* card)
{
    return static_cast<CCLabelTTF*>(card->getTextLabel()->getVirtualRenderer())->getDimensions().height;
}

// Builds a reply from pairs of content and type. The titles are all the same, so differences in
// height between cards come from the text and the button alone.
game::m_alerts_index alertsOf(const std::vector<std::pair<std::string, int>>& contents)
{
    game::m_alerts_index alerts;
    for (const auto& content : contents)
    {
        game::Alert* alert = alerts.add_alerts();
        alert->set_title("Title");
        alert->set_content(content.first);
        alert->set_type(content.second);
    }
    return alerts;
}

} // namespace

class AnnouncementsDialog : public SceneShellFixture
{
protected:
    void SetUp() override
    {
        SceneShellFixture::SetUp();
        // Without a view there is no screen to build on. TearDown still runs in that case, so it
        // reaches purge and stop with no server started.
        if (!view)
        {
            return;
        }
        standin::StandInOptions options = testkit::StandInFixture::worldOptions();
        options.worldText = worldWithOurAlerts();
        ASSERT_TRUE(m_server.start(testkit::StandInFixture::Hosts::AccountHost, options));
        // These are the scenes the goto cases end in, so a goto button lands in an empty
        // placeholder. SS_Main is where each test starts.
        registerPlaceholders({SS_Main, SS_FuLi, SS_Experience, SS_ShiJing});
        SceneMgr::getInstance()->changeSceneToscene(SS_Main, PlaceholderScene::create(SS_Main), false);
        // The frame lets the scene change take effect before a test opens its dialog.
        frame();
    }

    void TearDown() override
    {
        // The client goes first, so none is left when its server stops.
        Client::purge();
        m_server.stop();
        SceneShellFixture::TearDown();
    }

    // The caller doesn't own the dialog: its parent keeps it alive after show(). A test that looks
    // at it after removal has to retain it first.
    GongGaoLayer* open()
    {
        GongGaoLayer* dialog = GongGaoLayer::create();
        dialog->show();
        return dialog;
    }

    // Frames until the list holds the cards or the stand-in took too long.
    bool awaitCards(GongGaoLayer* dialog, size_t count)
    {
        // Runs a frame between checks. The result is false on a timeout, so tests assert it before
        // they index the cards.
        return testkit::awaitWithSteps([&] { return cardsOf(dialog->getList()).size() >= count; }, [&] { frame(); });
    }

    // Counts every effect played since the recording began, whatever its name. Tests therefore
    // take the count before an action and compare it with the count after.
    int clicks() const
    {
        int count = 0;
        for (const std::string& call : audio.calls)
        {
            count += call.find("play effect") != std::string::npos ? 1 : 0;
        }
        return count;
    }

    testkit::StandInFixture m_server;
};

// Here the cards come over the network from kWorld, in its order: card 0 has type 0, card 1 type
// 150 and card 2 type 250.
TEST_F(AnnouncementsDialog, EveryOpeningFetchesTheAlertsAndListsThemAsCards)
{
    GongGaoLayer* dialog = open();
    ASSERT_TRUE(awaitCards(dialog, 3));
    const std::vector<GongGaoItem*> cards = cardsOf(dialog->getList());

    // 39 bytes fit in one line of 26 points, 40 bytes need two, and an empty text still takes up
    // one line.
    EXPECT_FLOAT_EQ(26, textAreaHeight(cards[0]));
    EXPECT_FLOAT_EQ(52, textAreaHeight(cards[1]));
    EXPECT_FLOAT_EQ(26, textAreaHeight(cards[2]));
    EXPECT_STREQ(k39Bytes.c_str(), cards[0]->getTextLabel()->getStringValue());
    EXPECT_STREQ("First", cards[0]->getTitleLabel()->getStringValue());
    EXPECT_EQ(nullptr, cards[0]->getGotoButton());
    ASSERT_NE(nullptr, cards[1]->getGotoButton());
    EXPECT_STREQ(StringManager::GetSingletonPtr()->GetString("A50"), cards[1]->getGotoButton()->getTitleText());

    // The second dialog is a new one. Waiting for its cards makes sure its request has arrived
    // before the requests are counted.
    dialog->removeFromParentAndCleanup(true);
    GongGaoLayer* again = open();
    ASSERT_TRUE(awaitCards(again, 3));
    int fetches = 0;
    for (const standin::ReceivedRequest& request : m_server->received())
    {
        // Compares the start of the target, so a request with parameters after the path counts
        // too.
        fetches += request.target.rfind("/alerts", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(2, fetches);
}

TEST_F(AnnouncementsDialog, ACardHeightFollowsItsTitleTextAndButton)
{
    GongGaoLayer* dialog = open();
    dialog->setData(alertsOf({{k39Bytes, 0}, {k39Bytes, 150}, {k40Bytes, 0}}));
    const std::vector<GongGaoItem*> cards = cardsOf(dialog->getList());
    ASSERT_EQ(3u, cards.size());

    const float titleHeight = cards[0]->getTitleLabel()->getContentSize().height;
    // The cast cuts title height plus gap down to whole points before the rest is added. A title
    // 23.5 points high would give 28 + 26 + 20 = 74.
    EXPECT_FLOAT_EQ(static_cast<int>(titleHeight + 5) + 26 + 20, cards[0]->getSize().height);
    // A button adds 74 points: the gap of 5, twice the 32 from its top to its centre, and 5 more.
    // The 40th byte adds a second line of 26.
    EXPECT_FLOAT_EQ(cards[0]->getSize().height + 74, cards[1]->getSize().height);
    EXPECT_FLOAT_EQ(cards[0]->getSize().height + 26, cards[2]->getSize().height);
    EXPECT_FLOAT_EQ(540, cards[1]->getSize().width);
    // Title, text and button stacked from the card's top edge, 5 points apart.
    const float top = cards[1]->getSize().height / 2;
    // Children are placed from the card's centre, which puts the top edge at half the height. Each
    // y is the child's own centre, hence half its height at the end of each sum: 13 for the
    // 26-point text, 32 for the button.
    EXPECT_FLOAT_EQ(top - 5 - titleHeight / 2, cards[1]->getTitleLabel()->getPosition().y);
    EXPECT_FLOAT_EQ(top - 5 - titleHeight - 5 - 13, cards[1]->getTextLabel()->getPosition().y);
    EXPECT_FLOAT_EQ(top - 5 - titleHeight - 5 - 26 - 5 - 32, cards[1]->getGotoButton()->getPosition().y);
}

TEST_F(AnnouncementsDialog, CardsAreStackedFromTheTopTenPointsApart)
{
    GongGaoLayer* dialog = open();
    dialog->setData(alertsOf({{"", 0}, {k40Bytes, 0}, {"", 0}}));
    const std::vector<GongGaoItem*> cards = cardsOf(dialog->getList());
    ASSERT_EQ(3u, cards.size());
    const float h0 = cards[0]->getSize().height;
    const float h1 = cards[1]->getSize().height;
    const float h2 = cards[2]->getSize().height;
    // One gap of 10 is counted for each of the three cards.
    const float total = h0 + h1 + h2 + 30;
    // Three short cards leave the view room to spare: they start at its top all the same.
    const float top = dialog->getList()->getSize().height;
    // Makes sure this is the case of a list shorter than its view, where the container takes the
    // view's height and not the total.
    ASSERT_LT(total, top);

    EXPECT_FLOAT_EQ(540, dialog->getList()->getInnerContainerSize().width);
    EXPECT_FLOAT_EQ(top, dialog->getList()->getInnerContainerSize().height);
    // Half of the container's width of 540. Cards are placed by their centre, so each y below
    // takes off half of the card's own height.
    EXPECT_FLOAT_EQ(270, cards[0]->getPosition().x);
    EXPECT_FLOAT_EQ(top - h0 / 2, cards[0]->getPosition().y);
    EXPECT_FLOAT_EQ(top - h0 - 10 - h1 / 2, cards[1]->getPosition().y);
    EXPECT_FLOAT_EQ(top - h0 - 10 - h1 - 10 - h2 / 2, cards[2]->getPosition().y);
    // A second reply adds its cards to the first.
    dialog->setData(alertsOf({{"", 0}}));
    // Three cards and one more: setData appends and does not clear the list.
    EXPECT_EQ(4u, cardsOf(dialog->getList()).size());
}

// An alert type and the scene that has to be current after its button is clicked. The name becomes
// part of the test's name, so it may hold only letters, digits and underscores.
struct GotoCase
{
    const char* name;
    int type;
    sceneState_t state;
};

class AnnouncementGoto : public AnnouncementsDialog, public ::testing::WithParamInterface<GotoCase>
{
};

TEST_P(AnnouncementGoto, LeadsToItsFeatureAfterTheClick)
{
    GongGaoLayer* dialog = open();
    dialog->setData(alertsOf({{"go", GetParam().type}}));
    GongGaoItem* card = cardsOf(dialog->getList())[0];
    const int clicksBefore = clicks();

    // Calls the handler directly, without a touch. The card isn't used after the frames below,
    // since a scene change can take it away.
    card->onBtnGotoClick(card->getGotoButton());
    // Gives the scene change time to happen. For a type that leads nowhere, it also gives an
    // unwanted change time to show.
    frames(3);

    EXPECT_EQ(clicksBefore + 1, clicks());
    EXPECT_EQ(GetParam().state, SceneMgr::getInstance()->GetCurrentSceneState());
}

// Types 100 and 199 lead to the same scene, while 200 already leads to another. Type 250 has a
// button but stays on SS_Main.
INSTANTIATE_TEST_SUITE_P(Types, AnnouncementGoto,
                         ::testing::Values(GotoCase{"Welfare100", 100, SS_FuLi}, GotoCase{"Welfare199", 199, SS_FuLi},
                                           GotoCase{"FragmentHunt200", 200, SS_Experience},
                                           GotoCase{"Market300", 300, SS_ShiJing}, GotoCase{"Other250", 250, SS_Main}),
                         [](const ::testing::TestParamInfo<GotoCase>& info) { return std::string(info.param.name); });

TEST_F(AnnouncementsDialog, TheCloseButtonClicksAndCloses)
{
    GongGaoLayer* dialog = open();
    // The layout, shared with the events page, has that page's close button too: one shows.
    UIWidget* shared = dialog->getPanel()->GetUIWidget("bt_close");
    ASSERT_NE(nullptr, shared);
    // Visibility and touch are separate switches on a widget, so both are checked.
    EXPECT_FALSE(shared->isVisible());
    EXPECT_FALSE(shared->isTouchEnabled());
    EXPECT_TRUE(dialog->getPanel()->GetUIWidget("btn_close")->isVisible());
    EXPECT_EQ(GongGaoLayer::kTouchPriority, dialog->getTouchPriority());
    const int clicksBefore = clicks();
    dialog->onBtnCloseClick(nullptr);
    EXPECT_EQ(clicksBefore + 1, clicks());
    // Counts the scene's children at the dialog's height in place of asking the dialog, which may
    // already be freed.
    EXPECT_EQ(0, childrenAtZ(GongGaoLayer::kZOrder));
}

TEST_F(AnnouncementsDialog, AReplyAfterClosingReachesNobody)
{
    GongGaoLayer* dialog = open();
    // Keeps the dialog alive past its removal, so that its list can still be read. The release at
    // the end balances it.
    dialog->retain();
    dialog->removeFromParentAndCleanup(true);
    game::m_alerts_index alerts = alertsOf({{"late", 0}});
    MessageCenter::getInstance()->pushMessage(ReplyEvent::kAlertsIndex, &alerts);
    EXPECT_TRUE(cardsOf(dialog->getList()).empty());
    dialog->release();
}

TEST_F(AnnouncementsDialog, AReplyOfAnotherMessageIsLoggedAndListsNothing)
{
    GongGaoLayer* dialog = open();
    game::m_notices_index notices;
    testkit::LogCapture log;
    // The log is checked right after this call with no frame between, so the message has to be
    // handled inside it.
    MessageCenter::getInstance()->pushMessage(ReplyEvent::kAlertsIndex, &notices);
    EXPECT_TRUE(cardsOf(dialog->getList()).empty());
    EXPECT_TRUE(log.contains("Engine2d: reply: expected game.m_alerts_index, got game.m_notices_index; ignored"));
}

class HelpDialog : public SceneShellFixture
{
};

TEST_F(HelpDialog, ListsTwentySixEntriesFromTheStringTable)
{
    HelpLayer* dialog = HelpLayer::create();
    dialog->show();
    UIScrollView* list = dialog->getList();
    ASSERT_NE(nullptr, list);
    CCArray* entries = list->getChildren();
    ASSERT_EQ(26u, entries->count());
    EXPECT_FLOAT_EQ(610, list->getInnerContainerSize().width);
    // 26 entries of 172 points make 4472. The first stands at 4472 - 172 = 4300 and the last at
    // 4300 - 25 * 172 = 0, so they fill the container exactly.
    EXPECT_FLOAT_EQ(4472, list->getInnerContainerSize().height);
    for (unsigned int i = 0; i < entries->count(); ++i)
    {
        UIImageView* entry = static_cast<UIImageView*>(entries->objectAtIndex(i));
        EXPECT_FLOAT_EQ(4300 - 172.0f * i, entry->getPosition().y);
        CCArray* labels = entry->getChildren();
        ASSERT_EQ(2u, labels->count());
        // Titles have the odd keys and texts the even ones: entry 0 uses AB_1 and AB_2, entry 25
        // uses AB_51 and AB_52.
        const std::string titleKey = "AB_" + std::to_string(2 * i + 1);
        const std::string textKey = "AB_" + std::to_string(2 * i + 2);
        EXPECT_STREQ(StringManager::GetSingletonPtr()->GetString(titleKey.c_str()),
                     static_cast<UILabel*>(labels->objectAtIndex(0))->getStringValue());
        EXPECT_STREQ(StringManager::GetSingletonPtr()->GetString(textKey.c_str()),
                     static_cast<UILabel*>(labels->objectAtIndex(1))->getStringValue());
    }
}

TEST_F(HelpDialog, AMissingKeyShowsTheKey)
{
    // With no table at all every entry shows its keys.
    StringManager::destroy();
    HelpLayer* dialog = HelpLayer::create();
    // Child 25 is the last entry and its child 0 is the title, whose key is 2 * 25 + 1 = 51.
    UILabel* title = static_cast<UILabel*>(
        static_cast<UIWidget*>(dialog->getList()->getChildren()->objectAtIndex(25))->getChildren()->objectAtIndex(0));
    EXPECT_STREQ("AB_51", title->getStringValue());
}

TEST_F(HelpDialog, ALayoutWithoutItsCloseButtonEndsTheRunNamingTheFile)
{
    std::ifstream sample(std::string(SAMPLE_RESOURCE_ROOT) + "/res/CH_help_UI.json.ljs");
    // The extra parentheses around the first argument keep this from being read as the declaration
    // of a function.
    std::string layout((std::istreambuf_iterator<char>(sample)), std::istreambuf_iterator<char>());
    const std::string::size_type close = layout.find("\"Bt_close\"");
    ASSERT_NE(std::string::npos, close);
    // The 10 covers the eight letters of the name and both quotes. Only the name changes, so the
    // layout stays well formed and loads up to the lookup of the button.
    layout.replace(close, 10, "\"Bt_gone\"");
    testkit::TempDir damaged;
    damaged.writeFile("res/CH_help_UI.json.ljs", layout);
    CCFileUtilsLinux::setResourceRoot(damaged.path());
    // Drops the shared file utilities, so that the next use builds them anew with the root set
    // above.
    CCFileUtils::purgeFileUtils();
    // The statement runs in a child process, so the exit does not end the test run. The text is
    // matched against what that process writes to its error output.
    EXPECT_EXIT(HelpLayer::create(), ::testing::ExitedWithCode(1),
                "res/CH_help_UI.json.ljs: no widget of the expected class named Bt_close; the program cannot go on");
}

TEST_F(HelpDialog, WithoutItsLayoutTheDialogBuildsNoEntries)
{
    CCFileUtilsLinux::setResourceRoot("/nonexistent-resource-root");
    CCFileUtils::purgeFileUtils();
    testkit::LogCapture log;
    HelpLayer* dialog = HelpLayer::create();
    ASSERT_NE(nullptr, dialog);
    // create() still returns a dialog when the layout is missing, but its list is null, so a user
    // of getList() has to check for that.
    EXPECT_EQ(nullptr, dialog->getList());
    EXPECT_TRUE(log.contains("Engine2d: HelpLayer: help_UI.json could not be loaded; the dialog has no entries"));
}
