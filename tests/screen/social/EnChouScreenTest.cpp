// The friends screen, entered with a player logged in at the local stand-in.
#include <string>
#include <vector>

#include "CCDirector.h"
#include "Common/ShellHooks.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "GUI/CCEditBox/CCEditBox.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/MessageLayer.h"
#include "Game/Scene/social/SC_EnChou.h"
#include "Game/Scene/SceneMgr.h"
#include "PicturePixel.h"
#include "ScreenHarness.h"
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
        ASSERT_TRUE(waitUntil([&] { return friendsScreen() && rows().size() == friends; }, "the friend list"));
        step(2);
    }

    SC_EnChou* friendsScreen() { return dynamic_cast<SC_EnChou*>(CCDirector::sharedDirector()->getRunningScene()); }

    std::vector<UIImageView*> rows() { return childrenOf<UIImageView>(friendsScreen()->getListPanel()->getChildren()); }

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
    const std::vector<UIImageView*> left = rows();
    ASSERT_EQ(48u, left.size());
    for (size_t i = 0; i < left.size(); ++i)
    {
        for (UIButton* button : buttonsOf(left[i]))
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
    EXPECT_EQ(49u, rows().size());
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
    EXPECT_EQ(49u, rows().size());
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
}

} // namespace
