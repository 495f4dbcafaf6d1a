// The friends screen, entered with a player logged in at the local stand-in.

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "Classes/AppDelegate.h"
#include "Common/ShellHooks.h"
#include "Common/WidgetOf.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "GUI/CCEditBox/CCEditBox.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/MessageLayer.h"
#include "Game/Scene/social/SC_EnChou.h"
#include "Game/Scene/SceneMgr.h"
#include "ListWalk.h"
#include "LongLists.h"
#include "PicturePixel.h"
#include "ScreenHarness.h"
#include "StopSignals.h"
#include "cocoa/CCArray.h"
#include "game.pb.h"
#include "network/DataContainer.h"
#include "network/ReplyEvent.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kPostman[] = "postman@example.com";
const char kPostmanPassword[] = "postman123";
const int kPastGuide = 14;

template <class Kind>
std::vector<Kind*> childrenOf(CCArray* children)
{
    std::vector<Kind*> found;
    for (unsigned int i = 0; children && i < children->count(); ++i)
    {
        if (Kind* child = dynamic_cast<Kind*>(children->objectAtIndex(i)))
        {
            found.push_back(child);
        }
    }
    return found;
}

class EnChouScreenTest : public screentest::ScreenTest
{
protected:
    void TearDown() override
    {
        ShellHooks::reset();
        screentest::ScreenTest::TearDown();
    }

    void logInPostman()
    {
        ASSERT_TRUE(launchLoggedIn(kPostman, kPostmanPassword));
        PlayerRecord::GetSingletonPtr()->setNewbie(kPastGuide);
    }

    // The friends screen with the friends of its first request listed.
    void enterFriends(size_t friends)
    {
        SceneMgr::getInstance()->changeSceneTo(SS_EnChou, false);
        ASSERT_TRUE(waitForScene(SS_EnChou));
        ASSERT_TRUE(waitUntil([&] { return friendsScreen() && listed() == friends && !rows().empty(); },
                              "the friend list"));
        step(2);
    }

    SC_EnChou* friendsScreen() { return dynamic_cast<SC_EnChou*>(CCDirector::sharedDirector()->getRunningScene()); }

    // The rows built: those in view of the panel.
    std::vector<UIImageView*> rows() { return childrenOf<UIImageView>(friendsScreen()->getListPanel()->getChildren()); }
    // The rows of the list, built or not.
    size_t listed() { return friendsScreen()->getRows().rowCount(); }

    static std::vector<UIButton*> buttonsOf(UIWidget* row) { return childrenOf<UIButton>(row->getChildren()); }

    void tapWidget(UIWidget* widget)
    {
        const CCRect rect = screenRect(widget);
        tapAt(CCPoint(rect.getMidX(), rect.getMidY()));
        step(2);
    }

    // Into search mode; the search of the empty key lists its players.
    void search()
    {
        const size_t asked = requests("POST", "/relations/search").size();
        tapWidget(friendsScreen()->getAddButton());
        ASSERT_EQ(SC_EnChou::Mode::kSearch, friendsScreen()->getMode());
        ASSERT_TRUE(waitUntil([&] { return requests("POST", "/relations/search").size() == asked + 1 && !rows().empty(); },
                              "the search result"));
        EXPECT_EQ("", formValue(requests("POST", "/relations/search").back().body, "key"));
        step(2);
    }

    // Where the highest row's picture ends on the screen.
    float topOfTheRows()
    {
        float top = 0.0f;
        for (UIWidget* row : rows())
        {
            top = std::max(top, screenRect(row).getMaxY());
        }
        return top;
    }

    std::string shownMessage()
    {
        return MessageLayer::m_instance ? MessageLayer::m_instance->getLabel()->getStringValue() : "";
    }

    void closeMessage()
    {
        if (MessageLayer::m_instance)
        {
            MessageLayer::m_instance->removeFromParent();
        }
        step(2);
    }
};

TEST_F(EnChouScreenTest, AnInviteIsSentUnderFiftyFriendsAndRefusedAtFifty)
{
    logInPostman();
    enterFriends(49);
    search();
    UIButton* invite = buttonsOf(rows().front()).front();
    EXPECT_EQ(text("A288"), invite->getTitleText());
    EXPECT_LE(topOfTheRows(), screenRect(friendsScreen()->getFindButton()).getMinY()) << "rows under the search";
    tapWidget(invite);
    EXPECT_FALSE(invite->isVisible());
    EXPECT_EQ(text("A397"), shownMessage());
    ASSERT_TRUE(waitUntil([&] { return !requests("POST", "/relations").empty(); }, "the invite"));
    const std::string invited = formValue(requests("POST", "/relations").front().body, "user_id");
    EXPECT_EQ(DataContainer::getInstance()->getAllFriead().front().id, invited);
    closeMessage();

    SceneMgr::getInstance()->changeSceneTo(SS_Main, false);
    ASSERT_TRUE(waitForScene(SS_Main));
    enterFriends(50);
    search();
    tapWidget(buttonsOf(rows().front()).front());
    EXPECT_EQ(text("A486"), shownMessage());
    step(5);
    EXPECT_EQ(1u, requests("POST", "/relations").size());
}

TEST_F(EnChouScreenTest, DroppingAFriendRemovesTheRowAndRenumbersTheRest)
{
    logInPostman();
    enterFriends(49);
    const std::vector<UIButton*> first = buttonsOf(rows().front());
    ASSERT_EQ(2u, first.size());
    tapWidget(first[0]);
    ASSERT_TRUE(waitUntil([&] { return !requests("POST", "/relations/f01").empty(); }, "the drop"));
    EXPECT_EQ("delete", formValue(requests("POST", "/relations/f01").front().body, "_method"));
    EXPECT_EQ(text("A397"), shownMessage());
    ASSERT_EQ(48u, listed());
    ASSERT_FALSE(rows().empty());
    for (size_t i = 0; i < listed(); ++i)
    {
        UIWidget* row = friendsScreen()->getRows().rowAt(i);
        for (UIButton* button : row ? buttonsOf(row) : std::vector<UIButton*>())
        {
            EXPECT_EQ(static_cast<int>(i), button->getTag()) << "row " << i;
        }
    }
    EXPECT_EQ("f02", DataContainer::getInstance()->getRelationsUser().users.front().id);
}

TEST_F(EnChouScreenTest, ForgedTagsAreIgnored)
{
    logInPostman();
    enterFriends(49);
    UIButton* forged = UIButton::create();
    forged->retain();
    for (int tag : {-1, 49, 1000})
    {
        forged->setTag(tag);
        friendsScreen()->onTouchAbandon(forged);
        friendsScreen()->OnTouchYaoQing(forged);
        friendsScreen()->onTouchLiuYan(forged);
    }
    step(3);
    EXPECT_TRUE(forged->isVisible());
    forged->release();
    EXPECT_EQ(49u, listed());
    EXPECT_EQ(nullptr, MessageLayer::m_instance);
    EXPECT_TRUE(requests("POST", "/relations").empty());
}

TEST_F(EnChouScreenTest, BackFromSearchShowsTheFriendsAndHidesTheSearch)
{
    logInPostman();
    enterFriends(49);
    search();
    EXPECT_TRUE(friendsScreen()->getSearchBox()->isVisible());
    EXPECT_TRUE(friendsScreen()->getFindButton()->isVisible());
    EXPECT_EQ(text("A57"), friendsScreen()->getAddButton()->getTitleText());
    tapWidget(friendsScreen()->getAddButton());
    EXPECT_EQ(49u, listed());
    EXPECT_FALSE(friendsScreen()->getSearchBox()->isVisible());
    EXPECT_FALSE(friendsScreen()->getFindButton()->isVisible());
    EXPECT_EQ(text("A281"), friendsScreen()->getAddButton()->getTitleText());
}

TEST_F(EnChouScreenTest, AnEmptyListKeepsThePanelOwnHeight)
{
    logInPostman();
    enterFriends(49);
    game::m_relations_index none;
    DataContainer::getInstance()->clearrelationsData();
    inject(ReplyEvent::kRelationsIndex, &none);
    UIDragPanel* panel = friendsScreen()->getListPanel();
    EXPECT_TRUE(rows().empty());
    EXPECT_FLOAT_EQ(panel->getSize().height + 5.0f, panel->getInnerContainerSize().height);
}

// A letter leaves a good part of its box to the ground it lies on; the level's digits stand this high.
constexpr double kLeastGroundAroundALetter = 0.25;
// A letter drawn in strokes inks at most this share of its box.
constexpr double kMostInkOfALetter = 0.35;
constexpr int kInkDistance = 90;
constexpr int kLevelLetterHeight = 20;

TEST_F(EnChouScreenTest, AFriendRowIsDrawn)
{
    logInPostman();
    enterFriends(49);
    UIButton* write = buttonsOf(rows().front()).back();
    const CCRect rect = screenRect(write);
    const screentest::ScreenFrame frame = readableScreenshot("enchou.png");
    EXPECT_TRUE(frame.isNotUniform());
    // The plate is shaded from top to bottom: its middle row is what shows beside the title.
    const testkit::RGBA colour = screentest::pictureColourAt("res/Gy124.png", 0.5, 0.5);
    EXPECT_TRUE(frame.rectHasColour(static_cast<int>(rect.getMinX() + rect.size.width * 0.15f),
                                    static_cast<int>(rect.getMidY()) - 2, 5, 5, colour, 18))
        << "the write button's picture at the row's right";
    EXPECT_LE(topOfTheRows(), screenRect(friendsScreen()->getAddButton()).getMinY()) << "rows under 添加";
    const CCRect title = screenRect(widgetOf<UIButton>(friendsScreen()->getLayer(), "btn_XiTong"));
    const float addMiddle = screenRect(friendsScreen()->getAddButton()).getMidY();
    EXPECT_TRUE(title.getMinY() <= addMiddle && addMiddle <= title.getMaxY()) << "添加 on the header band beside the title";
    // The level's "级" reads like the number before it: a letter on the row, about as tall.
    const std::vector<UIImageView*> marks = childrenOf<UIImageView>(rows().front()->getChildren());
    ASSERT_EQ(1u, marks.size());
    const CCRect mark = screenRect(marks.front());
    const testkit::RGBA ground = screentest::pictureColourAt("res/Cg008.png", 0.5, 0.5);
    const int left = static_cast<int>(mark.getMinX());
    const int bottom = static_cast<int>(mark.getMinY());
    const int width = static_cast<int>(mark.size.width);
    const int height = static_cast<int>(mark.size.height);
    EXPECT_GE(frame.shareOf(left, bottom, width, height, ground, 18), kLeastGroundAroundALetter)
        << "the mark is a tile of its own, not a letter on the row";
    int inkRows = 0;
    int inkPixels = 0;
    for (int y = bottom; y < bottom + height; ++y)
    {
        int inkInRow = 0;
        for (int x = left; x < left + width; ++x)
        {
            const testkit::RGBA pixel = frame.pixel(x, y);
            const int distance = std::abs(pixel.r - ground.r) + std::abs(pixel.g - ground.g) + std::abs(pixel.b - ground.b);
            inkInRow += distance > kInkDistance ? 1 : 0;
        }
        inkRows += inkInRow > 0 ? 1 : 0;
        inkPixels += inkInRow;
    }
    EXPECT_GE(inkRows, kLevelLetterHeight) << "the mark's letter is smaller than the level's digits";
    // A letter's strokes leave most of its box to the row; an outlined dark letter fills it
    // into a blot.
    EXPECT_LT(inkPixels, width * height * kMostInkOfALetter) << "the mark's letter is a blot";
}

// The postman with a thousand friends: the checked-in 49 and 951 more.
class EnChouThousandFriendsTest : public EnChouScreenTest
{
protected:
    static constexpr int kFriends = 1000;

    static std::string nameOf(int i) { return "好友" + std::to_string(10000 + i).substr(1); }

    std::string worldText() const override
    {
        std::ifstream in(STANDIN_WORLD_FILE);
        std::stringstream buffer;
        buffer << in.rdbuf();
        std::string text = buffer.str();
        const size_t last = text.find("  friends { id: \"f49\"");
        if (last == std::string::npos)
        {
            return std::string();
        }
        std::string more;
        for (int i = 50; i <= kFriends; ++i)
        {
            more += "  friends { id: \"g" + std::to_string(i) + "\" name: \"" + nameOf(i) + "\" level: " +
                    std::to_string(i % 90 + 1) + " }\n";
        }
        return text.insert(text.find('\n', last) + 1, more);
    }

    float rowY(size_t row)
    {
        return friendsScreen()->getListPanel()->getInnerContainerSize().height - SC_EnChou::kFirstRowBelowTop -
               SC_EnChou::kRowStep * static_cast<float>(row);
    }

    static std::vector<std::string> textsOf(UIWidget* row)
    {
        std::vector<std::string> texts;
        for (UILabel* label : childrenOf<UILabel>(row->getChildren()))
        {
            texts.push_back(label->getStringValue());
        }
        return texts;
    }
};

TEST_F(EnChouThousandFriendsTest, AThousandFriendsScrollFromTopToBottomAndBackWithEveryRowInPlace)
{
    logInPostman();
    enterFriends(kFriends);
    const std::vector<relationsUses> friends = DataContainer::getInstance()->getRelationsUser().users;
    ASSERT_EQ(static_cast<size_t>(kFriends), friends.size());
    EXPECT_EQ(nameOf(1000), friends.back().name);
    UIDragPanel* panel = friendsScreen()->getListPanel();
    EXPECT_FLOAT_EQ(kFriends * SC_EnChou::kRowStep + 10.0f, panel->getInnerContainerSize().height);
    const LazyRows& rows = friendsScreen()->getRows();
    const size_t most = static_cast<size_t>(2.0f * panel->getSize().height / SC_EnChou::kRowStep) + 2;
    std::vector<bool> seen(friends.size(), false);
    screentest::ListWalk::walk(panel, [&] { step(1); }, [&](float low, float high) {
        EXPECT_LE(rows.builtCount(), most);
        for (size_t i = 0; i < friends.size(); ++i)
        {
            if (rowY(i) < low || rowY(i) > high)
            {
                continue;
            }
            UIWidget* row = rows.rowAt(i);
            ASSERT_NE(nullptr, row) << "row " << i << " in view " << low;
            ASSERT_EQ(panel->getInnerContainer(), row->getParent());
            ASSERT_FLOAT_EQ(310.0f, row->getPosition().x);
            ASSERT_FLOAT_EQ(rowY(i), row->getPosition().y) << "row " << i;
            // The name, the level, then the two buttons' captions.
            const std::vector<std::string> texts = textsOf(row);
            ASSERT_LE(2u, texts.size());
            ASSERT_EQ(friends[i].name, texts[0]) << "row " << i;
            ASSERT_EQ(std::to_string(friends[i].level), texts[1]) << "row " << i;
            for (UIButton* button : buttonsOf(row))
            {
                ASSERT_EQ(static_cast<int>(i), button->getTag()) << "row " << i;
            }
            seen[i] = true;
        }
    });
    EXPECT_EQ(friends.size(), static_cast<size_t>(std::count(seen.begin(), seen.end(), true)));
    EXPECT_EQ(nullptr, friendsScreen()->getNote().getLabel());
}

TEST_F(EnChouScreenTest, AnInvitedPlayerScrolledAwayAndBackStaysInvited)
{
    logInPostman();
    enterFriends(49);
    search();
    // A long search result, as the server keeps it and as the screen hears of it.
    game::m_relations_search found;
    for (int i = 0; i < 200; ++i)
    {
        game::Relation& user = *found.add_users();
        user.set_id("s" + std::to_string(i));
        user.set_name("玩家" + std::to_string(i));
        user.set_level(i % 90 + 1);
    }
    DataContainer::getInstance()->clearAllFriead();
    DataContainer::getInstance()->addAllFriead(&found);
    inject(ReplyEvent::kRelationsSearch, &found);
    step(1);
    const LazyRows& rows = friendsScreen()->getRows();
    ASSERT_EQ(200u, rows.rowCount());
    ASSERT_NE(nullptr, rows.rowAt(0));
    UIButton* invite = buttonsOf(rows.rowAt(0)).front();
    tapWidget(invite);
    EXPECT_FALSE(invite->isVisible());
    closeMessage();
    UIDragPanel* panel = friendsScreen()->getListPanel();
    panel->setInnerContainerPosition(CCPoint(0.0f, 0.0f), false);
    step(1);
    EXPECT_EQ(nullptr, rows.rowAt(0)) << "the top row was let go at the bottom";
    panel->setInnerContainerPosition(CCPoint(0.0f, panel->getSize().height - panel->getInnerContainerSize().height),
                                     false);
    step(1);
    ASSERT_NE(nullptr, rows.rowAt(0));
    EXPECT_FALSE(buttonsOf(rows.rowAt(0)).front()->isVisible()) << "the invite came back";
    ASSERT_NE(nullptr, rows.rowAt(1));
    EXPECT_TRUE(buttonsOf(rows.rowAt(1)).front()->isVisible());
}

// A hundred thousand friends from the server: the panel holds what it can place, and the screen
// says so once.
TEST_F(EnChouScreenTest, AHundredThousandFriendsShowWhatTheyCanAndSaySoOnce)
{
    const int kMany = standin::LongLists::kMaxRows;
    logInPostman();
    server().setListRows(kMany);
    const size_t shown = LazyRows::mostRows(SC_EnChou::kRowStep);
    enterFriends(shown);
    EXPECT_LT(friendsScreen()->getRows().builtCount(), 12u);
    ASSERT_NE(nullptr, friendsScreen()->getNote().getLabel());
    EXPECT_EQ(ShortenedNote::textOf(shown, kMany), friendsScreen()->getNote().getLabel()->getStringValue());
    UIDragPanel* panel = friendsScreen()->getListPanel();
    EXPECT_FLOAT_EQ(shown * SC_EnChou::kRowStep + 10.0f, panel->getInnerContainerSize().height);
    panel->setInnerContainerPosition(CCPoint(0.0f, 0.0f), false);
    step(1);
    UIWidget* last = friendsScreen()->getRows().rowAt(shown - 1);
    ASSERT_NE(nullptr, last);
    EXPECT_EQ(standin::LongLists::friendName(static_cast<int>(shown) - 1),
              childrenOf<UILabel>(last->getChildren()).front()->getStringValue());
    EXPECT_LT(friendsScreen()->getRows().builtCount(), 12u);
    // The search mode lists other rows: the note goes with the friends.
    tapWidget(friendsScreen()->getAddButton());
    EXPECT_EQ(nullptr, friendsScreen()->getNote().getLabel());
}

// A stop signal while a hundred thousand friends are on their way ends the run as the program
// ends it: the frame in progress, the application's shutdown, the director's end and the
// process's own exit, which also looks for leaks, with status 0.
TEST_F(EnChouScreenTest, AStopSignalAmidAHundredThousandFriendsEndsTheRunWithStatusZero)
{
    logInPostman();
    server().setListRows(standin::LongLists::kMaxRows);
    SceneMgr::getInstance()->changeSceneTo(SS_EnChou, false);
    ASSERT_TRUE(waitForScene(SS_EnChou));
    const auto stopAsTheProgramDoes = [this] {
        StopSignals stopSignals;
        kill(getpid(), SIGTERM);
        do
        {
            step();
        } while (!stopSignals.received());
        static_cast<AppDelegate*>(CCApplication::sharedApplication())->shutdown();
        CCDirector::sharedDirector()->end();
        CCDirector::sharedDirector()->mainLoop();
        std::exit(0);
    };
    EXPECT_EXIT(stopAsTheProgramDoes(), ::testing::ExitedWithCode(0), "");
}

} // namespace
