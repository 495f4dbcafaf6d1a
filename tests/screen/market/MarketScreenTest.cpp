// The market, entered from the hub's tab bar with a player logged in at the local stand-in.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "Common/AudioFacade.h"
#include "Common/CreateNode.h"
#include "Common/LayerBase.h"
#include "Common/PlayMusicMgr.h"
#include "Common/WidgetOf.h"
#include "Editor/Armature/CCArmature.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIWidget.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Layer/BuyBulkLyaer.h"
#include "Game/Layer/recharge/CRechargeLayer.h"
#include "Game/Layer/recruit/ZhaomuResultLayer.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/Consumable.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/lists/gift_bag_data.h"
#include "Game/Record/lists/item_to_buy_data.h"
#include "Game/SLayer/Alert.h"
#include "Game/SLayer/GuideLayer.h"
#include "Game/SLayer/MessageLayer.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "Game/Scene/market/SC_ShiJing.h"
#include "Game/Scene/SceneMgr.h"
#include "ListWalk.h"
#include "LongLists.h"
#include "PicturePixel.h"
#include "RoadSigns.h"
#include "PngWriter.h"
#include "ScreenHarness.h"
#include "ShownWidget.h"
#include "cocoa/CCArray.h"
#include "draw_nodes/CCDrawNode.h"
#include "game.pb.h"
#include "network/Client.h"
#include "network/GameEvent.h"
#include "network/MessageCenter.h"
#include "network/ReplyEvent.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kVeteran[] = "veteran@example.com";
const char kVeteranPassword[] = "hero123";
// Past the guide, but the announcements (which cover the hub) do not show.
const int kNoAnnouncements = 14;
// The veteran's place in the stand-in world.
const int kVeteranPlace = 0;
// The market's two-item package and the stand-in's other package.
const int kPairPackage = 6086;
// The offer the market's 8折 badge shows.
const int kEightTenthsOff = 80;
const int kPairPackageCharged = 48;
// The sound of a button's click.
const char kClickFile[] = "testButton.mp3";
// A text closer than this to the tab bar reads as part of it.
const float kTabBarGap = 8.0f;

// Counts the events of one id.
class EventCounter : public CCObject
{
public:
    // Registration lasts as long as the object, so a test makes the counter a local just before
    // the part it wants counted, and events posted earlier are not in the count.
    explicit EventCounter(int id) { MessageCenter::getInstance()->addObserver(this, id, message_selector(EventCounter::on)); }
    ~EventCounter() override { MessageCenter::getInstance()->removeAllObservers(this); }
    // The event's payload is ignored; its arrival alone is counted.
    void on(void*) { ++count; }
    int count = 0;
};

// Counts the button clicks the sound engine is asked to play.
class ClickCounter : public AudioFacade
{
public:
    // The overrides with empty bodies swallow their calls, so a test hears nothing and the one
    // thing recorded is the click count.
    void setBackgroundMusicVolume(float) override {}
    void setEffectsVolume(float) override {}
    void preloadBackgroundMusic(const char*) override {}
    void playBackgroundMusic(const char*, bool) override {}
    void stopBackgroundMusic(bool) override {}
    void pauseBackgroundMusic() override {}
    void resumeBackgroundMusic() override {}
    bool isBackgroundMusicPlaying() override { return false; }
    void preloadEffect(const char*) override {}
    // Compares the end of the path with the click's file name, so a folder in front does not
    // matter: "sound/testButton.mp3" counts, "testButton.mp3.bak" does not. The length is checked
    // first because subtracting from a shorter path's size would wrap around to a huge offset.
    unsigned int playEffect(const char* path, bool) override
    {
        const std::string played(path);
        const std::string click(kClickFile);
        if (played.size() >= click.size() && played.compare(played.size() - click.size(), click.size(), click) == 0)
        {
            ++clicks;
        }
        // Each effect gets the same id, which is enough here because the stop and resume calls
        // ignore the id they are given.
        return 1;
    }
    void stopEffect(unsigned int) override {}
    void stopAllEffects() override {}
    void resumeEffect(unsigned int) override {}
    void resumeAllEffects() override {}
    void end() override {}

    // Open to the tests, which set it back to 0 between two stages to count each on its own.
    int clicks = 0;
};

class MarketScreenTest : public screentest::ScreenTest
{
protected:
    // A ClickCounter is a local of the test body, so it is already destroyed when TearDown runs.
    // The facade is therefore reset first, before the base teardown does anything that could ask
    // for a sound. Tests that set no facade pass through here too.
    void TearDown() override
    {
        PlayMusicMgr::setAudioFacade(nullptr);
        screentest::ScreenTest::TearDown();
    }

    ::testing::AssertionResult loggedInAtTheHub()
    {
        ::testing::AssertionResult in = launchLoggedIn(kVeteran, kVeteranPassword);
        // The failed result is handed on unchanged, so the test's ASSERT_TRUE prints the reason
        // the launch gave.
        if (!in)
        {
            return in;
        }
        // Has to come before the hub is entered, so the announcements are already ruled out when
        // its scene is built.
        PlayerRecord::GetSingletonPtr()->setNewbie(kNoAnnouncements);
        SceneMgr::getInstance()->changeSceneTo(SS_Main, false);
        return waitForScene(SS_Main);
    }

    // In the market, with the draw state of the stand-in shown.
    ::testing::AssertionResult inTheMarket()
    {
        ::testing::AssertionResult in = loggedInAtTheHub();
        if (!in)
        {
            return in;
        }
        // Enters through SceneMgr rather than by a tap on the tab bar, so there is no need to wait
        // out the bar's gate first.
        SceneMgr::getInstance()->changeSceneTo(SS_ShiJing, false);
        in = waitForScene(SS_ShiJing);
        if (!in)
        {
            return in;
        }
        // The first draw's button becoming touchable is the sign that the server's own draw state
        // has arrived. Without this wait, that reply could come in after a test's showDrawState()
        // and replace the numbers the test had just set.
        return waitUntil([&] { return pageWidget("btn_yi")->isTouchEnabled(); }, "the draw state");
    }

    // Feeds the client a draw state as if the server had replied. `used` is how many of the first
    // draw's five free goes are spent: 0 reads as 5/5, and 5 makes the draw cost gold. The other
    // three are the seconds until each draw is free again, with 0 meaning no countdown.
    void showDrawState(int used, int first, int second, int third)
    {
        game::m_explorations_index state;
        state.set_exploration_1_count(used);
        state.set_exploration_1_seconds(first);
        state.set_exploration_2_seconds(second);
        state.set_exploration_3_seconds(third);
        inject(ReplyEvent::kExplorationsIndex, &state);
    }

    // Draws are numbered 1 to 3 here and in statusText(), matching the numbers at the end of the
    // page's widget names, not counted from 0.
    std::string countdownText(int draw) { return market()->getCountdownLabel(draw)->getStringValue(); }
    std::string statusText(int draw) { return market()->getStatusLabel(draw)->getStringValue(); }
    static PlayerRecord* player() { return PlayerRecord::GetSingletonPtr(); }
    int worldGold() { return server().world().players(kVeteranPlace).profile().gold(); }

    ::testing::AssertionResult drawsSent(size_t count)
    {
        // The count is the total for the test so far, not the number of new requests: after one
        // refused draw, the next is awaited with drawsSent(2). It is an exact match, so a surplus
        // request makes the wait fail.
        return waitUntil([&] { return requests("POST", "/explorations").size() == count; }, "the draw request");
    }

    static void closeMessage()
    {
        // Does nothing when no message is up. The pointer is cleared along with the layer, so a
        // later wait for m_instance cannot take the old message for a new one.
        if (MessageLayer::m_instance)
        {
            MessageLayer::m_instance->removeFromParent();
            MessageLayer::m_instance = nullptr;
        }
    }

    // The list's rows, in the order they were added.
    std::vector<UIWidget*> rows()
    {
        std::vector<UIWidget*> found;
        // Only rows that are built at the moment are children of the list. For a long list this
        // gives fewer than getRows().rowCount(), and for an empty one an empty vector.
        CCArray* children = market()->getList()->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i)
        {
            found.push_back(static_cast<UIWidget*>(children->objectAtIndex(i)));
        }
        return found;
    }

    // The row's shown label reading the text, or null.
    static UILabel* labelOf(UIWidget* row, const std::string& text)
    {
        CCArray* children = row->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i)
        {
            UILabel* label = dynamic_cast<UILabel*>(children->objectAtIndex(i));
            // Hidden labels are passed over because a row keeps some it does not show, such as the
            // charged price of an item without an offer. The text must match in full, and the
            // first match in child order wins.
            if (label && label->isVisible() && text == label->getStringValue())
            {
                return label;
            }
        }
        return nullptr;
    }

    // The rows of the frame, bottom up, that hold the dark ink of a text within the columns.
    static std::vector<int> inkRows(const screentest::ScreenFrame& shot, int left, int right, int bottom, int top)
    {
        std::vector<int> rows;
        for (int y = bottom; y <= top; ++y)
        {
            for (int x = left; x <= right; ++x)
            {
                const testkit::RGBA p = shot.pixel(x, y);
                // Dark means that the three channels add up to less than 270, an average below 90.
                // A pixel of 80, 60, 40 sums to 180 and counts as ink; 100, 100, 100 sums to 300
                // and does not.
                if (p.r + p.g + p.b < 3 * 90)
                {
                    rows.push_back(y);
                    // One dark pixel settles the row. Going on would list the same row once for
                    // each further dark pixel.
                    break;
                }
            }
        }
        return rows;
    }

    // The rows of the frame, bottom up, where the column's pixel stands out from the ground a
    // few points above the rows looked at.
    static std::vector<int> markedRows(const screentest::ScreenFrame& shot, int x, int bottom, int top)
    {
        std::vector<int> rows;
        // The reference colour is read three rows above the range, so that spot must show the
        // plain background. If the mark reached up there, the comparison would be turned round.
        const testkit::RGBA ground = shot.pixel(x, top + 3);
        for (int y = bottom; y <= top; ++y)
        {
            const testkit::RGBA p = shot.pixel(x, y);
            // The differences of the three channels are added up, and the sum must exceed 60.
            // Against a ground of 200, 180, 160, a pixel of 170, 150, 130 differs by 90 and is
            // marked; one of 180, 160, 140 differs by exactly 60 and is not.
            if (std::abs(p.r - ground.r) + std::abs(p.g - ground.g) + std::abs(p.b - ground.b) > 60)
            {
                rows.push_back(y);
            }
        }
        return rows;
    }

    // The row's picture of that name, or null.
    static UIImageView* pictureOf(UIWidget* row, const std::string& picture)
    {
        CCArray* children = row->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i)
        {
            UIImageView* image = dynamic_cast<UIImageView*>(children->objectAtIndex(i));
            // A child that is not a picture gets an empty name, which is shorter than the file
            // name looked for and so fails the length test below.
            const std::string name = image ? image->getTextureName() : "";
            // Only the end of the texture's name is compared, because it may carry a folder:
            // "res/SJ6.png" is found by "SJ6.png". The length check keeps the subtraction from
            // wrapping. The first match is returned, whether it is visible or not, so callers
            // check isVisible() themselves.
            if (name.size() >= picture.size() && name.compare(name.size() - picture.size(), picture.size(), picture) == 0)
            {
                return image;
            }
        }
        return nullptr;
    }

    // The middle of a sample picture, where it stands on the screen.
    static ::testing::AssertionResult showsPicture(const screentest::ScreenFrame& frame, UIWidget* shown,
                                                   const std::string& picture)
    {
        // A null widget becomes a readable failure, so the result of pictureOf() can be passed
        // straight in.
        if (!shown)
        {
            return ::testing::AssertionFailure() << "no " << picture;
        }
        // Looks at a square of two by two pixels around the widget's middle and expects the colour
        // at the centre of the picture file. A middle at 101.5, 50.2 gives columns 100 and 101 and
        // rows 49 and 50.
        const CCRect rect = screenRect(shown);
        return frame.rectHasColour(static_cast<int>(rect.getMidX()) - 1, static_cast<int>(rect.getMidY()) - 1, 2, 2,
                                   screentest::pictureColourAt("res/" + picture, 0.5, 0.5), 24);
    }

    // A widget of the list, tapped as the player taps it.
    ::testing::AssertionResult tapAtWidget(UIWidget* target)
    {
        // Lets callers pass a lookup that may have found nothing: a null target fails the
        // assertion instead of crashing.
        if (!target)
        {
            return ::testing::AssertionFailure() << "no widget to tap";
        }
        // tap() finds its target by name, and many rows hold parts that cannot be told apart that
        // way. The widget therefore bears a name of its own for the length of one tap. The old
        // name is copied first so that it can be put back.
        const std::string name = target->getName();
        target->setName("market_tapped");
        ::testing::AssertionResult tapped = tap("market_tapped");
        // Runs after the tap whatever its outcome, so the widget must still exist by then: do not
        // use this for a widget that its own tap destroys.
        target->setName(name.c_str());
        return tapped;
    }

    // Looks at the direct children of the running scene and no deeper, which is where the result
    // layer is expected to be added.
    static bool recruitResultShown()
    {
        CCArray* children = CCDirector::sharedDirector()->getRunningScene()->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i)
        {
            if (dynamic_cast<ZhaomuResultLayer*>(children->objectAtIndex(i)))
            {
                return true;
            }
        }
        return false;
    }

    // The tab bar takes no tap for a moment after a scene change.
    void waitOutTheTabBarsGate() { step(60); }

    // Null when the running scene is not the market. The helpers that go through market() or
    // pageWidget() use the result unchecked, so a test has to wait for SS_ShiJing before it calls
    // them.
    SC_ShiJing* market() { return dynamic_cast<SC_ShiJing*>(CCDirector::sharedDirector()->getRunningScene()); }
    UIWidget* pageWidget(const char* name) { return market()->getPage()->GetUIWidget(name); }

    // The selected tab is the larger one.
    bool selected(const char* tab) { return pageWidget(tab)->getSize().height > 50; }

    // Counts direct children only. Pass a widget's getRenderer(), as the recharge test does,
    // because the effects hang on that node and not on the widget.
    static int armaturesOn(CCNode* node)
    {
        int count = 0;
        CCArray* children = node->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i)
        {
            count += dynamic_cast<CCArmature*>(children->objectAtIndex(i)) ? 1 : 0;
        }
        return count;
    }
};

// Takes the player's way in, from the hub by the tab bar, through the three tabs and back to the
// hub. At each stop the scene's state is compared with what the page shows, since the two could
// drift apart.
TEST_F(MarketScreenTest, TabBarReachesTheMarketOnItsRecruitTab)
{
    ASSERT_TRUE(loggedInAtTheHub());
    waitOutTheTabBarsGate();
    ASSERT_TRUE(tap("Button_street"));
    ASSERT_TRUE(waitForScene(SS_ShiJing));
    step(5);
    EXPECT_FALSE(log().contains("no scene for state 13"));
    ASSERT_NE(nullptr, market());
    EXPECT_EQ(SJ_XunFang, market()->getState());
    EXPECT_TRUE(pageWidget("lay_XunFang")->isVisible());
    EXPECT_FALSE(pageWidget("ShiJing_Drag")->isVisible());
    EXPECT_TRUE(selected("btn_XunFang"));
    EXPECT_FALSE(selected("btn_DaoJu"));
    // Exactly one request for the draw state: entering the market asks for it, and opening on the
    // recruit tab must not ask a second time.
    EXPECT_EQ(1u, requests("GET", "/explorations").size());
    const screentest::ScreenFrame recruit = readableScreenshot("market_recruit.png");
    EXPECT_TRUE(recruit.isNotUniform());

    ASSERT_TRUE(tap("btn_DaoJu"));
    step(2);
    EXPECT_EQ(SJ_DaoJu, market()->getState());
    EXPECT_FALSE(pageWidget("lay_XunFang")->isVisible());
    EXPECT_TRUE(pageWidget("ShiJing_Drag")->isVisible());
    EXPECT_TRUE(selected("btn_DaoJu"));
    EXPECT_FALSE(selected("btn_XunFang"));
    EXPECT_TRUE(readableScreenshot("market_items.png").isNotUniform());
    // Pressed while the items tab is open, so this goes from one shop tab straight to the other
    // without passing the recruit tab.
    ASSERT_TRUE(tap("btn_LiBao"));
    step(2);
    EXPECT_EQ(SJ_LiBao, market()->getState());
    EXPECT_TRUE(selected("btn_LiBao"));
    ASSERT_TRUE(tap("btn_XunFang"));
    step(2);
    EXPECT_EQ(SJ_XunFang, market()->getState());
    EXPECT_TRUE(pageWidget("lay_XunFang")->isVisible());

    // Entering the market was itself a scene change, so the gate is waited out again before the
    // tab bar is used to leave.
    waitOutTheTabBarsGate();
    ASSERT_TRUE(tap("bt_mainPage"));
    EXPECT_TRUE(waitForScene(SS_Main));
}

TEST_F(MarketScreenTest, EnteringAndATabPressEachClickOnce)
{
    ASSERT_TRUE(loggedInAtTheHub());
    // Installed after the hub is reached, so clicks from the launch and login are not counted.
    ClickCounter audio;
    PlayMusicMgr::setAudioFacade(&audio);
    SceneMgr::getInstance()->changeSceneTo(SS_ShiJing, false);
    ASSERT_TRUE(waitForScene(SS_ShiJing));
    step(2);
    EXPECT_EQ(1, audio.clicks) << "entering";
    // Starts the count afresh, so the second expectation covers the tab press alone. Two askers
    // for one press, say the button and the tab's handler, would show up as 2.
    audio.clicks = 0;
    ASSERT_TRUE(tap("btn_DaoJu"));
    step(2);
    EXPECT_EQ(SJ_DaoJu, market()->getState());
    EXPECT_EQ(1, audio.clicks) << "one press of a tab";
}

TEST_F(MarketScreenTest, SceneAskedForTheItemsTabOpensOnIt)
{
    ASSERT_TRUE(loggedInAtTheHub());
    SC_ShiJing* scene = createNode<SC_ShiJing>();
    // The tab is chosen before the scene is handed to SceneMgr, because the scene has to know it
    // when it opens.
    scene->setTabIndex(SJ_DaoJu);
    SceneMgr::getInstance()->changeSceneToscene(SS_ShiJing, scene, false);
    ASSERT_TRUE(waitForScene(SS_ShiJing));
    step(2);
    EXPECT_EQ(SJ_DaoJu, market()->getState());
    EXPECT_TRUE(selected("btn_DaoJu"));
    EXPECT_FALSE(pageWidget("lay_XunFang")->isVisible());
    EXPECT_TRUE(pageWidget("ShiJing_Drag")->isVisible());
    const std::string background = widgetOf<UIImageView>(market()->getPage(), "ShiJingBg")->getTextureName();
    EXPECT_NE(std::string::npos, background.find("BG2.png")) << "the lists' background, as a press of the tab shows";
    // The server's offers: an 8折 badge over a price the server charges at 80% of the list price.
    item_to_buy_data* shop = item_to_buy_data::instance();
    ASSERT_NE(nullptr, shop);
    Client::getInstance()->request_get_item_to_buy_list();
    // An empty list would let the loop below pass without checking anything, so the test waits for
    // at least one item.
    ASSERT_TRUE(waitUntil([shop] { return shop->get_num() > 0; }, "the market's items"));
    int offers = 0;
    for (int i = 0; i < shop->get_num(); ++i)
    {
        const item_to_buy_item* item = shop->get_item(i);
        if (item->off == kEightTenthsOff)
        {
            ++offers;
            // Whole-number arithmetic, multiplied before dividing, so fractions are dropped: a
            // price of 99 gives 7920 / 100 = 79.
            EXPECT_EQ(item->price * kEightTenthsOff / 100, item->discount)
                << "item " << item->gift_type << " listed at " << item->price;
        }
    }
    // Keeps the loop honest: with no item at this rate, its price check would never have run.
    EXPECT_LT(0, offers) << "the world's market has an offer";
}

TEST_F(MarketScreenTest, RechargeButtonIsDressedOnceAndOpensTheRechargeScreen)
{
    ASSERT_TRUE(loggedInAtTheHub());
    SceneMgr::getInstance()->changeSceneTo(SS_ShiJing, false);
    ASSERT_TRUE(waitForScene(SS_ShiJing));
    UIWidget* button = pageWidget("btn_Recharge");
    // The button becomes touchable when the first product list has arrived, and by then the glow
    // and the sparkle must be in place.
    ASSERT_TRUE(waitUntil([&] { return button->isTouchEnabled(); }, "the product list"));
    CCNode* title = pageWidget("img_title")->getRenderer();
    EXPECT_EQ(1, armaturesOn(title)) << "the glow";
    EXPECT_EQ(1, armaturesOn(button->getRenderer())) << "the sparkle";
    // A second product list, injected by hand. Handling it must not add another glow or sparkle on
    // top of the first, so both counts below stay at 1.
    game::m_recharges_index again;
    inject(ReplyEvent::kRechargesIndex, &again);
    step(2);
    EXPECT_EQ(1, armaturesOn(title));
    EXPECT_EQ(1, armaturesOn(button->getRenderer()));

    // The sparkle moves through its three places and starts again.
    const CCPoint places[] = {CCPoint(50, -30), CCPoint(62, 27), CCPoint(-52, 31), CCPoint(50, -30)};
    // Read first because the sparkle may have moved already since the scene opened. The expected
    // places are counted from here rather than from the first one.
    const int start = market()->getStarIndex();
    for (int i = 0; i < 4; ++i)
    {
        market()->changeStar();
        // changeStar() uses the current index for the place and then moves on. With a start of 1,
        // the four calls give the places 1, 2, 0 and 1, so the wrap from the last place to the
        // first is covered for any start.
        const CCPoint expected = places[(start + i) % 3];
        EXPECT_EQ(expected.x, market()->getStar()->getPosition().x) << i;
        EXPECT_EQ(expected.y, market()->getStar()->getPosition().y) << i;
    }

    ASSERT_TRUE(tap("btn_Recharge"));
    // The layer comes from the shared layer manager, so being found there is not enough: the next
    // checks make sure that it hangs on this market scene, at the market's z-order.
    CRechargeLayer* recharge = dynamic_cast<CRechargeLayer*>(ShareLayerManager::m_ptr->GetLayer(SL_Recharge));
    ASSERT_NE(nullptr, recharge);
    EXPECT_EQ(market(), recharge->getParent());
    EXPECT_EQ(SC_ShiJing::kRechargeZOrder, recharge->getZOrder());
    EXPECT_TRUE(recharge->isVisible());
}

TEST_F(MarketScreenTest, CountdownsFollowTheServerAndTickEachSecond)
{
    ASSERT_TRUE(inTheMarket());
    // The client adds five seconds to a countdown that is not 0: 3656 becomes 3661, shown as
    // 1:01:01, and 1 becomes 6. The middle draw's 0 stays 0, which leaves it free and without a
    // countdown.
    showDrawState(0, 3656, 0, 1);
    EXPECT_EQ("1:01:01", countdownText(1));
    EXPECT_TRUE(market()->getCountdownLabel(1)->isVisible());
    EXPECT_EQ(text("A581"), statusText(1));
    EXPECT_FALSE(market()->getCountdownLabel(2)->isVisible()) << "a countdown of 0 stays 0";
    EXPECT_EQ(text("A520") + " 1/1", statusText(2));
    EXPECT_EQ("0:00:06", countdownText(3)) << "1 becomes 6";
    EXPECT_TRUE(pageWidget("pnl_1")->isVisible());
    EXPECT_FALSE(pageWidget("img_free_1")->isVisible());
    EXPECT_FALSE(pageWidget("pnl_2")->isVisible());
    EXPECT_TRUE(pageWidget("img_free_2")->isVisible());
    EXPECT_TRUE(market()->isTimerRunning());
    // Just enough frames for the one-second timer to fire once, so each running countdown falls by
    // exactly one.
    step(61);
    EXPECT_EQ("1:01:00", countdownText(1));
    EXPECT_EQ("0:00:05", countdownText(3));
    const screentest::ScreenFrame shot = readableScreenshot("market_recruit_countdowns.png");
    EXPECT_TRUE(showsPicture(shot, pageWidget("pnl_cost_1"), "SJ29.png")) << "the first draw's price";
    // Each draw's status and countdown read on the board, clear of the tab bar beneath it.
    const CCRect board = screenRect(pageWidget("Drag_Board"));
    // Looked up with widget() and not pageWidget(), because the tab bar is not part of the
    // market's page.
    const float tabBarTop = screenRect(widget("Button_street")).getMaxY();
    for (int draw = 1; draw <= 3; ++draw)
    {
        for (UILabel* label : {market()->getStatusLabel(draw), market()->getCountdownLabel(draw)})
        {
            // A draw that is free hides its countdown, as the second one does here, and a hidden
            // label's position means nothing to the player.
            if (!label->isVisible())
            {
                continue;
            }
            const CCRect box = screenRect(label);
            // With the lower left and upper right corners both inside the board, the whole upright
            // box is inside.
            EXPECT_TRUE(board.containsPoint(box.origin) && board.containsPoint(CCPoint(box.getMaxX(), box.getMaxY())))
                << label->getStringValue() << " of draw " << draw << " lies off the board";
            EXPECT_GT(box.getMinY(), tabBarTop + kTabBarGap) << label->getStringValue() << " of draw " << draw;
        }
    }

    // With no countdown left the timer must stop, not merely show nothing. The first draw's text
    // goes to 5/5 because none of its free goes are used.
    showDrawState(0, 0, 0, 0);
    EXPECT_FALSE(market()->isTimerRunning()) << "nothing counts down";
    EXPECT_EQ(text("A520") + " 5/5", statusText(1));
}

TEST_F(MarketScreenTest, FiveFreeDrawsUsedMakeTheFirstDrawCostTenOnceTheServerDrew)
{
    ASSERT_TRUE(inTheMarket());
    // Five goes used and no seconds left: the first draw is paid because its free goes have run
    // out, not because it is counting down.
    showDrawState(5, 0, 0, 0);
    EXPECT_EQ(text("A511"), statusText(1));
    EXPECT_TRUE(pageWidget("pnl_1")->isVisible());
    EXPECT_FALSE(pageWidget("img_free_1")->isVisible());
    const int gold = player()->getGoldNum();
    ASSERT_TRUE(tap("btn_yi"));
    ASSERT_TRUE(drawsSent(1));
    const std::string body = requests("POST", "/explorations")[0].body;
    EXPECT_EQ("1", formValue(body, "type"));
    EXPECT_EQ("1", formValue(body, "use_gold"));
    // drawsSent() returns once the request is logged, before the reply has been handled, so a
    // price taken on the tap itself would be seen here.
    EXPECT_EQ(gold, player()->getGoldNum()) << "nothing is taken before the reply";
    ASSERT_TRUE(waitUntil([&] { return player()->getGoldNum() == gold - 10; }, "the draw's price taken"));
    EXPECT_EQ(gold - 10, worldGold());
    EXPECT_TRUE(waitUntil([] { return recruitResultShown(); }, "the recruit result"));
}

// A draw that is not free shows its price beside the ingot, and its reply takes that price.
TEST_F(MarketScreenTest, EachPaidDrawShowsThePriceItTakes)
{
    ASSERT_TRUE(inTheMarket());
    // Makes all three draws paid at once: the first by its five used goes, the other two by
    // running countdowns.
    showDrawState(5, 0, 100, 100);
    step();
    const struct
    {
        // Each label is compared with its price, but only the second draw is then made, so that
        // price alone is followed through to both purses.
        const char* label;
        int gold;
    } prices[] = {{"pnl_price_1", 10}, {"pnl_price_2", 100}, {"pnl_price_3", 300}};
    for (const auto& price : prices)
    {
        UILabel* shown = dynamic_cast<UILabel*>(pageWidget(price.label));
        ASSERT_NE(nullptr, shown) << price.label;
        EXPECT_TRUE(screentest::widgetShown(shown)) << price.label;
        EXPECT_EQ(std::to_string(price.gold), shown->getStringValue()) << price.label;
    }
    const int gold = player()->getGoldNum();
    // The purse must cover the price, otherwise the tap would open the recharge alert and the wait
    // for a request would run out.
    ASSERT_GE(gold, prices[1].gold);
    ASSERT_TRUE(tap("btn_er"));
    ASSERT_TRUE(drawsSent(1));
    ASSERT_TRUE(waitUntil([&] { return player()->getGoldNum() == gold - prices[1].gold; }, "the draw's price taken"));
    EXPECT_EQ(gold - prices[1].gold, worldGold());
}

TEST_F(MarketScreenTest, TooLittleGoldForAPaidDrawOpensTheRechargeAlertAndSendsNothing)
{
    ASSERT_TRUE(inTheMarket());
    showDrawState(0, 0, 100, 0);
    // One gold short of the second draw's price of 100, the closest case that must still be turned
    // away. The first and third draws are free in this state and play no part.
    player()->setGoldNum(99);
    ASSERT_TRUE(tap("btn_er"));
    // Gives a request sent by mistake time to appear before the log is checked for none.
    step(2);
    EXPECT_TRUE(xe::Alert::isShowing());
    EXPECT_TRUE(requests("POST", "/explorations").empty());
    EXPECT_EQ(99, player()->getGoldNum());
}

// A refused draw takes nothing; the next one's reply takes its price and says so.
TEST_F(MarketScreenTest, PaidDrawTakesTheGoldOnlyFromItsReply)
{
    ASSERT_TRUE(inTheMarket());
    showDrawState(0, 0, 100, 0);
    // Exactly the price of one draw, so the accepted draw must bring the purse to 0 and a price
    // taken twice or at the refusal would be noticed.
    player()->setGoldNum(100);
    EventCounter numbers(GameEvent::kPlayerNumbersChanged);
    standin::Fault refused;
    refused.kind = standin::Fault::Kind::ErrorReply;
    refused.value = 9022;
    // The fault is spent on the first draw, so the second goes through without the test having to
    // remove it.
    refused.uses = 1;
    server().faults().set("POST /explorations", refused);
    ASSERT_TRUE(tap("btn_er"));
    ASSERT_TRUE(drawsSent(1));
    // The message is the sign that the refusal has been handled. Checking the gold any earlier
    // would prove nothing about the reply.
    ASSERT_TRUE(waitUntil([] { return MessageLayer::m_instance != nullptr; }, "the refusal"));
    EXPECT_EQ(100, player()->getGoldNum());
    EXPECT_EQ(0, numbers.count);
    // Takes the message off the screen, so that it cannot stand in the way of the next tap.
    closeMessage();

    ASSERT_TRUE(tap("btn_er"));
    ASSERT_TRUE(drawsSent(2));
    // Index 1 is the second request; the refused one stays in the log at index 0.
    EXPECT_EQ("1", formValue(requests("POST", "/explorations")[1].body, "use_gold"));
    ASSERT_TRUE(waitUntil([&] { return player()->getGoldNum() == 0; }, "the draw's price taken"));
    EXPECT_LE(1, numbers.count);
}

TEST_F(MarketScreenTest, AFreeDrawStartsItsCountdownAtOnce)
{
    ASSERT_TRUE(inTheMarket());
    // All zero: every draw is free and the timer is at rest, so the timer seen running later must
    // have been started by the draw's reply.
    showDrawState(0, 0, 0, 0);
    EXPECT_FALSE(market()->isTimerRunning());
    const int gold = player()->getGoldNum();
    ASSERT_TRUE(tap("btn_san"));
    ASSERT_TRUE(drawsSent(1));
    // A free draw leaves the field out altogether rather than sending 0; formValue() returns this
    // marker for a field that is absent.
    EXPECT_EQ("<missing>", formValue(requests("POST", "/explorations")[0].body, "use_gold"));
    ASSERT_TRUE(waitUntil([&] { return market()->getCountdownLabel(3)->isVisible(); }, "the third draw's countdown"));
    EXPECT_TRUE(market()->isTimerRunning()) << "the timer starts again";
    EXPECT_EQ(gold, player()->getGoldNum());
    EXPECT_EQ(gold, worldGold());
}

TEST_F(MarketScreenTest, ItemRowsStandFromTheTopAndShowTheirOffer)
{
    ASSERT_TRUE(inTheMarket());
    // The list is filled by hand, without a request, and before the tab is pressed, because the
    // press builds the rows from what is in it.
    item_to_buy_data* shop = item_to_buy_data::create();
    shop->clearAll();
    for (int i = 0; i < 9; ++i)
    {
        // Ids 6001 to 6009, listed at 20 and charged at 15, with an offer on the first alone. That
        // gives one row with a badge and strike mark beside rows without them.
        shop->add_item(6001 + i, 20, 15, i == 0 ? 80 : 0);
    }
    shop->add_item(6002, -1, 15, 0);
    shop->add_item(99999, 20, 15, 0);
    ASSERT_TRUE(tap("btn_DaoJu"));
    step(2);
    // Nine rows of 205 points each: 9 * 205 = 1845. The two entries left out must not add height.
    EXPECT_EQ(1845.0f, market()->getList()->getInnerContainerSize().height);
    ASSERT_EQ(9u, market()->getRows().rowCount()) << "a negative price and an unknown id are left out";
    const std::vector<UIWidget*> shown = {market()->getRows().rowAt(0), market()->getRows().rowAt(1)};
    ASSERT_NE(nullptr, shown[0]);
    ASSERT_NE(nullptr, shown[1]);
    EXPECT_EQ(1, log().countContaining("market: item 99999 left out: a price below 0 or an id no table holds"));
    EXPECT_EQ(1, log().countContaining("market: item 6002 left out"));
    // The first row stands 100 points below the top of the content, 1845 - 100 = 1745, and the
    // next one 203 lower, at 1542.
    EXPECT_EQ(1745.0f, shown[0]->getPosition().y);
    EXPECT_EQ(1542.0f, shown[1]->getPosition().y);
    EXPECT_EQ(15, market()->getPriceByID(6001));
    EXPECT_EQ(0, market()->getPriceByID(6099)) << "not in the list";

    ASSERT_NE(nullptr, pictureOf(shown[0], "SJ6.png")) << "the offer's badge";
    ASSERT_NE(nullptr, pictureOf(shown[0], "SJ9.png"));
    EXPECT_TRUE(pictureOf(shown[0], "SJ9.png")->isVisible()) << "the strike mark";
    // The strike mark is part of a plain row too, only hidden, whereas the badge is not created at
    // all. That is why one is checked by visibility and the other for null.
    ASSERT_NE(nullptr, pictureOf(shown[1], "SJ9.png"));
    EXPECT_FALSE(pictureOf(shown[1], "SJ9.png")->isVisible()) << "only the list price";
    EXPECT_EQ(nullptr, pictureOf(shown[1], "SJ6.png"));
    const screentest::ScreenFrame shot = readableScreenshot("market_item_rows.png");
    EXPECT_TRUE(showsPicture(shot, pictureOf(shown[0], "SJ7.png"), "SJ7.png")) << "the price's ingot";
    // The strike crosses the old price's digits through their middle, so both halves show.
    UILabel* oldPrice = labelOf(shown[0], "20");
    ASSERT_NE(nullptr, oldPrice);
    const CCRect priceBox = screenRect(oldPrice);
    const std::vector<int> digits = inkRows(shot, static_cast<int>(priceBox.getMinX()), static_cast<int>(priceBox.getMaxX()),
                                            static_cast<int>(priceBox.getMinY()), static_cast<int>(priceBox.getMaxY()));
    const CCRect strikeBox = screenRect(pictureOf(shown[0], "SJ9.png"));
    // The column lies three points in from the strike's left end, where the line can be read
    // without the digits in the same column.
    const std::vector<int> line = markedRows(shot, static_cast<int>(strikeBox.getMinX()) + 3,
                                             static_cast<int>(strikeBox.getMinY()), static_cast<int>(strikeBox.getMaxY()));
    ASSERT_FALSE(digits.empty());
    ASSERT_FALSE(line.empty()) << "the strike's line at its left end";
    const float lineMiddle = (line.front() + line.back()) / 2.0f;
    // The line's middle must fall within the middle half of the digits. For digits from row 100 to
    // 120 the quarter is 5, so anything from 105 to 115 passes.
    const float quarter = (digits.back() - digits.front()) / 4.0f;
    EXPECT_LE(digits.front() + quarter, lineMiddle) << "digits from " << digits.front() << " to " << digits.back();
    EXPECT_GE(digits.back() - quarter, lineMiddle) << "digits from " << digits.front() << " to " << digits.back();
    // The offer's badge stands apart from the struck price rather than against its end.
    EXPECT_LE(strikeBox.getMaxX() + 16.0f, screenRect(pictureOf(shown[0], "SJ6.png")).getMinX());

    // The confirmation panel holds the tabs until it closes.
    UIWidget* frame = shown[0]->getChildByTag(6001);
    ASSERT_NE(nullptr, frame);
    // A row's picture frame carries the item's id as its tag, and tapping it opens the
    // confirmation panel for that id.
    ASSERT_TRUE(tapAtWidget(frame));
    step(30);
    EXPECT_EQ(SJ_Sure, market()->getState());
    EXPECT_EQ(6001, market()->getSelectedId());
    readableScreenshot("market_item_detail.png");
    // The tap itself goes through, but the state must stay SJ_Sure: while the panel is open a tab
    // press has no effect. Closing it leads back to the tab it was opened from.
    ASSERT_TRUE(tap("btn_LiBao"));
    step(2);
    EXPECT_EQ(SJ_Sure, market()->getState());
    ASSERT_TRUE(tap("btn_Exit"));
    step(2);
    EXPECT_EQ(SJ_DaoJu, market()->getState());
}

TEST_F(MarketScreenTest, PackageContentsAndPurchaseFollowTheReply)
{
    ASSERT_TRUE(inTheMarket());
    Client::getInstance()->request_get_package_bag_list();
    // instance() may be null until the first reply, so it is tested before get_num().
    ASSERT_TRUE(waitUntil([] { return gift_bag_data::instance() && gift_bag_data::instance()->get_num() == 2; },
                          "the stand-in's packages"));
    ASSERT_TRUE(tap("btn_LiBao"));
    step(2);
    std::vector<UIWidget*> shown = rows();
    ASSERT_EQ(2u, shown.size());
    EXPECT_EQ(kPairPackageCharged, market()->getPriceByID(kPairPackage));
    const screentest::ScreenFrame shot = readableScreenshot("market_packages.png");
    EXPECT_TRUE(showsPicture(shot, pictureOf(shown[0], "SJ7.png"), "SJ7.png")) << "the price's ingot";

    ASSERT_TRUE(tapAtWidget(shown[0]->getChildByTag(kPairPackage)));
    step(30);
    ASSERT_EQ(SJ_Sure, market()->getState());
    UIDragPanel* contents = static_cast<UIDragPanel*>(pageWidget("Drag_Sure"));
    // The scroll area must fit the package's two entries, which stand 125 points apart: 188 - 63 =
    // 125.
    EXPECT_EQ(430.0f, contents->getInnerContainerSize().width);
    EXPECT_EQ(322.0f, contents->getInnerContainerSize().height);
    CCArray* entries = contents->getChildren();
    ASSERT_EQ(2u, entries->count());
    EXPECT_EQ(188.0f, static_cast<UIWidget*>(entries->objectAtIndex(0))->getPosition().y);
    EXPECT_EQ(63.0f, static_cast<UIWidget*>(entries->objectAtIndex(1))->getPosition().y);
    readableScreenshot("market_package_contents.png");
    ASSERT_TRUE(tap("btn_Exit"));
    step(2);
    ASSERT_EQ(SJ_LiBao, market()->getState());

    const int gold = player()->getGoldNum();
    UIWidget* buy = nullptr;
    CCArray* parts = shown[0]->getChildren();
    for (unsigned int i = 0; i < parts->count(); ++i)
    {
        UIButton* button = dynamic_cast<UIButton*>(parts->objectAtIndex(i));
        // Keeps the last button among the row's children, and keeps the one already found when a
        // child is no button. The row pointer dates from before the contents panel was opened, so
        // the test relies on the panel leaving the rows in place.
        buy = button ? button : buy;
    }
    ASSERT_NE(nullptr, buy);
    // The stall holds back the reply to one purchase until releaseStalls(), which opens a gap
    // between request and reply wide enough to look at.
    standin::Fault held;
    held.kind = standin::Fault::Kind::Stall;
    held.value = 60000;
    held.uses = 1;
    server().faults().set("POST /packages", held);
    ASSERT_TRUE(tapAtWidget(buy));
    ASSERT_TRUE(waitUntil([&] { return requests("POST", "/packages").size() == 1; }, "the purchase"));
    // Ten frames in which a client acting ahead of the reply would take the gold, add the package
    // or drop the row.
    step(10);
    EXPECT_EQ(gold, player()->getGoldNum()) << "nothing is taken before the reply";
    EXPECT_EQ(nullptr, player()->getConsumableByType(kPairPackage));
    EXPECT_EQ(2u, rows().size());
    server().faults().releaseStalls();
    ASSERT_TRUE(waitUntil([&] { return player()->getGoldNum() == gold - kPairPackageCharged; }, "the reply"));
    ASSERT_NE(nullptr, player()->getConsumableByType(kPairPackage));
    EXPECT_EQ(1, player()->getConsumableByType(kPairPackage)->getCount());
    // The rows are collected anew, because the purchase removes one and the earlier vector may
    // point at a row that is gone.
    EXPECT_EQ(1u, rows().size()) << "the bought package leaves the list";
    EXPECT_EQ(gold - kPairPackageCharged, worldGold());
}

// The rows of both shop tabs are drawn on the list's board, none past its edges.
TEST_F(MarketScreenTest, EveryShopRowLiesOnTheListsBoard)
{
    ASSERT_TRUE(inTheMarket());
    item_to_buy_data* shop = item_to_buy_data::create();
    shop->clearAll();
    // One row with an offer and one without, so both layouts of an item row are measured against
    // the board.
    shop->add_item(6001, 20, 15, 80);
    shop->add_item(6002, 20, 20, 0);
    Client::getInstance()->request_get_package_bag_list();
    ASSERT_TRUE(waitUntil([] { return gift_bag_data::instance() && gift_bag_data::instance()->get_num() == 2; },
                          "the stand-in's packages"));
    for (const char* tab : {"btn_DaoJu", "btn_LiBao"})
    {
        ASSERT_TRUE(tap(tab));
        step(2);
        const CCRect board = screenRect(pageWidget("Drag_Board"));
        const std::vector<UIWidget*> shown = rows();
        ASSERT_EQ(2u, shown.size()) << tab;
        for (UIWidget* row : shown)
        {
            const CCRect rect = screenRect(row);
            // Only the left and right edges are compared, since the list scrolls up and down and a
            // row may rightly reach past the view that way.
            EXPECT_LE(board.getMinX(), rect.getMinX()) << tab;
            EXPECT_GE(board.getMaxX(), rect.getMaxX()) << tab;
        }
        readableScreenshot(std::string("market_rows_on_board_") + tab + ".png");
    }
}

// The guide's market step points at the third draw; its result's step at the close button,
// and closing the result brings the step over the line-up's tab.
TEST_F(MarketScreenTest, TheGuideLeadsFromADrawThroughItsResultToTheLineUpsTab)
{
    ASSERT_TRUE(loggedInAtTheHub());
    // Set before the market is entered, because the scene shows the guide step that is current
    // when it opens.
    GuideLayer::m_current_index = 5;
    SceneMgr::getInstance()->changeSceneTo(SS_ShiJing, false);
    ASSERT_TRUE(waitForScene(SS_ShiJing));
    ASSERT_TRUE(waitUntil([&] { return pageWidget("btn_san")->isTouchEnabled(); }, "the draw state"));
    ASSERT_NE(nullptr, screentest::shownGuide());
    // The guide's hole marks the place the player is meant to press, so its position has to hit
    // the button.
    EXPECT_TRUE(pageWidget("btn_san")->hitTest(screentest::shownGuide()->getHole()->getPosition()));
    ASSERT_TRUE(tap("btn_san"));
    // Both conditions are needed: the index alone could already have moved on while the step's
    // layer is not up yet.
    ASSERT_TRUE(waitUntil([] { return GuideLayer::m_current_index == 6 && screentest::shownGuide() != nullptr; },
                          "the result's guide step"));
    ASSERT_TRUE(waitFor("btn_close"));
    ASSERT_TRUE(tap("btn_close"));
    step(2);
    EXPECT_EQ(7, GuideLayer::m_current_index);
    GuideLayer* next = screentest::shownGuide();
    ASSERT_NE(nullptr, next) << "the line-up's step shows";
    // The line-up's tab belongs to the tab bar, hence widget() rather than pageWidget().
    EXPECT_TRUE(widget("bt_buzheng")->hitTest(next->getHole()->getPosition()));
}

// The stand-in's long shop lists: a thousand items and a thousand packages.
class MarketLongListTest : public MarketScreenTest
{
protected:
    static constexpr int kRows = 1000;
    // Where the rows' parts stand on their backgrounds.
    static constexpr float kItemRowTop = 100.0f;
    // The distance between two item rows is 203, though the content's height is counted at 205 a
    // row. Package rows use 172 for both, so the two must not be mixed up when an expected height
    // is worked out.
    static constexpr float kItemRowStep = 203.0f;
    static constexpr float kPackageRowTop = 84.0f;
    static constexpr float kPackageRowStep = 172.0f;

    using RowCheck = std::function<void(UIWidget* row, size_t index)>;

    ::testing::AssertionResult inTheMarketWithLists(int rows)
    {
        ::testing::AssertionResult in = inTheMarket();
        if (!in)
        {
            return in;
        }
        server().setListRows(rows);
        Client::getInstance()->request_get_item_to_buy_list();
        Client::getInstance()->request_get_package_bag_list();
        return waitUntil(
            [rows] {
                return item_to_buy_data::instance() && item_to_buy_data::instance()->get_num() == rows &&
                       gift_bag_data::instance() && gift_bag_data::instance()->get_num() == rows;
            },
            "the long shop lists");
    }

    // The row's child of that kind standing at that point of it, or null.
    template <typename Part>
    static Part* partAt(UIWidget* row, const CCPoint& at)
    {
        CCArray* children = row->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i)
        {
            Part* part = dynamic_cast<Part*>(children->objectAtIndex(i));
            // Exact comparison of floats works because the positions looked for are small whole
            // numbers, which a float holds exactly. The type is part of the search, so a label is
            // not mistaken for a picture at the same point.
            if (part && part->getPosition().x == at.x && part->getPosition().y == at.y)
            {
                return part;
            }
        }
        return nullptr;
    }

    static std::string textAt(UIWidget* row, const CCPoint& at)
    {
        UILabel* label = partAt<UILabel>(row, at);
        // The placeholder turns a missing label into a text mismatch that the failure prints.
        // Unlike labelOf(), this reads hidden labels as well.
        return label ? label->getStringValue() : "<no label>";
    }

    float rowY(float top, float rowStep, size_t index)
    {
        // Heights are counted from the bottom of the content, so later rows have smaller values.
        // With 1000 items the content is 205000 high: row 0 stands at 204900, row 1 at 204697 and
        // row 999 at 2103.
        return market()->getList()->getInnerContainerSize().height - top - rowStep * static_cast<float>(index);
    }

    // Scrolls the list from its top to its bottom and back: every row in view is built, stands
    // where the list puts it and passes the check; no more rows are built than two views hold.
    void walkTheList(float top, float rowStep, const RowCheck& check)
    {
        UIDragPanel* panel = market()->getList();
        const LazyRows& rows = market()->getRows();
        const float listX = pageWidget("Drag_Board")->getPosition().x;
        // The rows that fit in two views, rounded down, plus two for those cut by the edges. A
        // view of 600 points with a step of 203 gives 1200 / 203 = 5, and so at most 7.
        const size_t most = static_cast<size_t>(2.0f * panel->getSize().height / rowStep) + 2;
        std::vector<bool> seen(rows.rowCount(), false);
        screentest::ListWalk::walk(panel, [&] { step(1); }, [&](float low, float high) {
            EXPECT_LE(rows.builtCount(), most);
            for (size_t i = 0; i < rows.rowCount(); ++i)
            {
                const float y = rowY(top, rowStep, i);
                // A row whose middle is outside the view may or may not be built, so nothing is
                // demanded of it.
                if (y < low || y > high)
                {
                    continue;
                }
                UIWidget* row = rows.rowAt(i);
                // A failed ASSERT leaves only this lambda, not the walk: the failure is recorded
                // and the next view is still visited. The same holds for an ASSERT inside `check`.
                ASSERT_NE(nullptr, row) << "row " << i << " in view " << low;
                ASSERT_EQ(panel->getInnerContainer(), row->getParent());
                ASSERT_FLOAT_EQ(listX, row->getPosition().x);
                ASSERT_FLOAT_EQ(y, row->getPosition().y) << "row " << i;
                check(row, i);
                seen[i] = true;
            }
        });
        // Catches gaps between the views: each row must have been in view and checked at least
        // once.
        EXPECT_EQ(rows.rowCount(), static_cast<size_t>(std::count(seen.begin(), seen.end(), true)));
    }

    // Scrolls the list until the row stands in the middle of the view; the built row.
    UIWidget* centre(float top, float rowStep, size_t index)
    {
        UIDragPanel* panel = market()->getList();
        // The content height that should lie at the view's lower edge. Item row 617 of 1000 stands
        // at 79649; with a view of 600 the container moves to -79349, which puts the row at 300,
        // the middle.
        const float y = rowY(top, rowStep, index) - panel->getSize().height / 2.0f;
        panel->setInnerContainerPosition(CCPoint(panel->getInnerContainerPosition().x, -y), false);
        // The rows are built as the list moves, so one frame must pass before the row can be asked
        // for. The result may still be null, and callers check it.
        step(1);
        return market()->getRows().rowAt(index);
    }

    static BuyBulkLayer* buyDialog()
    {
        CCArray* children = CCDirector::sharedDirector()->getRunningScene()->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i)
        {
            if (BuyBulkLayer* dialog = dynamic_cast<BuyBulkLayer*>(children->objectAtIndex(i)))
            {
                return dialog;
            }
        }
        return nullptr;
    }
};

TEST_F(MarketLongListTest, AThousandItemsScrollFromTopToBottomAndBackAndATapBuysTheRowsItem)
{
    ASSERT_TRUE(inTheMarketWithLists(kRows));
    ASSERT_TRUE(tap("btn_DaoJu"));
    step(2);
    ASSERT_EQ(static_cast<size_t>(kRows), market()->getRows().rowCount());
    EXPECT_FLOAT_EQ(kRows * 205.0f, market()->getList()->getInnerContainerSize().height);
    const item_to_buy_data* shop = item_to_buy_data::instance();
    CDataManager* tables = CDataManager::Instance();
    walkTheList(kItemRowTop, kItemRowStep, [&](UIWidget* row, size_t i) {
        // Row i can be compared with entry i because the row count equals the entry count, so no
        // entry was left out and shifted the rest.
        const item_to_buy_item* item = shop->get_item(static_cast<int>(i));
        UIImageView* frame = partAt<UIImageView>(row, CCPoint(-235, -8));
        ASSERT_NE(nullptr, frame) << "row " << i;
        EXPECT_EQ(item->gift_type, frame->getTag()) << "row " << i;
        UIButton* buy = partAt<UIButton>(row, CCPoint(237, -50));
        ASSERT_NE(nullptr, buy) << "row " << i;
        EXPECT_EQ(item->gift_type, buy->getTag()) << "row " << i;
        EXPECT_EQ(tables->GetNameByID(item->gift_type), textAt(row, CCPoint(-235, 70))) << "row " << i;
        EXPECT_EQ(std::to_string(item->price), textAt(row, CCPoint(-25, -50))) << "row " << i;
        UILabel* charged = partAt<UILabel>(row, CCPoint(139, -50));
        ASSERT_NE(nullptr, charged) << "row " << i;
        EXPECT_EQ(std::to_string(item->discount), charged->getStringValue()) << "row " << i;
        // The charged price is present in each row and shown only for an offer, which is why its
        // text is checked even while it is hidden.
        EXPECT_EQ(item->off == 80, charged->isVisible()) << "row " << i;
    });
    // A list of this size is shown in full, so the note about a shortened list must not appear.
    EXPECT_EQ(nullptr, market()->getNote().getLabel());

    // Far from both ends, so the row tapped is one built while scrolling and must carry its own
    // item's id, not that of a row built earlier.
    const size_t picked = 617;
    const int id = shop->get_item(static_cast<int>(picked))->gift_type;
    UIWidget* row = centre(kItemRowTop, kItemRowStep, picked);
    ASSERT_NE(nullptr, row);
    ASSERT_TRUE(tapAtWidget(partAt<UIButton>(row, CCPoint(237, -50))));
    ASSERT_TRUE(waitUntil([] { return buyDialog() != nullptr; }, "the buy dialog"));
    step(2);
    readableScreenshot("market_buy_dialog.png");
    ASSERT_TRUE(tap("ok_btn"));
    ASSERT_TRUE(waitUntil([&] { return requests("POST", "/stores").size() == 1; }, "the purchase"));
    EXPECT_EQ(std::to_string(id), formValue(requests("POST", "/stores")[0].body, "prop_type"));
}

TEST_F(MarketLongListTest, AThousandPackagesScrollFromTopToBottomAndBackAndARowOpensItsContents)
{
    ASSERT_TRUE(inTheMarketWithLists(kRows));
    ASSERT_TRUE(tap("btn_LiBao"));
    step(2);
    ASSERT_EQ(static_cast<size_t>(kRows), market()->getRows().rowCount());
    EXPECT_FLOAT_EQ(kRows * kPackageRowStep, market()->getList()->getInnerContainerSize().height);
    const gift_bag_data* bags = gift_bag_data::instance();
    CDataManager* tables = CDataManager::Instance();
    walkTheList(kPackageRowTop, kPackageRowStep, [&](UIWidget* row, size_t i) {
        const gift_bag_item* package = bags->get_item(static_cast<int>(i));
        // The server's order must survive into the client's list, since the rows below are
        // compared by index.
        ASSERT_EQ(standin::LongLists::packageType(static_cast<int>(i)), package->gift_type);
        UIImageView* frame = partAt<UIImageView>(row, CCPoint(-237, 15));
        ASSERT_NE(nullptr, frame) << "row " << i;
        EXPECT_EQ(package->gift_type, frame->getTag()) << "row " << i;
        UIButton* buy = partAt<UIButton>(row, CCPoint(237, -50));
        ASSERT_NE(nullptr, buy) << "row " << i;
        EXPECT_EQ(package->gift_type, buy->getTag()) << "row " << i;
        EXPECT_EQ(tables->GetNameByID(package->gift_type), textAt(row, CCPoint(-90, 65))) << "row " << i;
        EXPECT_EQ(std::to_string(package->price), textAt(row, CCPoint(45, -25))) << "row " << i;
        EXPECT_EQ(std::to_string(package->discount), textAt(row, CCPoint(45, -57))) << "row " << i;
    });

    // Far down the list, the two-item package's row opens its contents and buys it.
    const size_t picked = 770;
    // Ties the index to the package whose contents are known; the count of two entries further
    // down depends on it.
    ASSERT_EQ(kPairPackage, standin::LongLists::packageType(static_cast<int>(picked)));
    UIWidget* row = centre(kPackageRowTop, kPackageRowStep, picked);
    ASSERT_NE(nullptr, row);
    ASSERT_TRUE(tapAtWidget(partAt<UIImageView>(row, CCPoint(-237, 15))));
    step(30);
    ASSERT_EQ(SJ_Sure, market()->getState());
    EXPECT_EQ(kPairPackage, market()->getSelectedId());
    EXPECT_EQ(2u, static_cast<UIDragPanel*>(pageWidget("Drag_Sure"))->getChildren()->count());
    ASSERT_TRUE(tap("btn_Exit"));
    step(2);
    ASSERT_EQ(SJ_LiBao, market()->getState());
    // The purchase is made from the following row, which is in view below the centred one. It is
    // asked for anew after the panel closes, and the request must name that row's package, not the
    // one whose contents were just open.
    ASSERT_TRUE(tapAtWidget(partAt<UIButton>(market()->getRows().rowAt(picked + 1), CCPoint(237, -50))));
    ASSERT_TRUE(waitUntil([&] { return requests("POST", "/packages").size() == 1; }, "the purchase"));
    EXPECT_EQ(std::to_string(standin::LongLists::packageType(static_cast<int>(picked + 1))),
              formValue(requests("POST", "/packages")[0].body, "prop_type"));
}

// A hundred thousand entries from the server: each tab lists what its panel can place and
// says so once; the recruit tab takes the note away.
TEST_F(MarketLongListTest, AHundredThousandEntriesShowWhatTheyCanAndSaySoOnce)
{
    const int kMany = standin::LongLists::kMaxRows;
    ASSERT_TRUE(inTheMarketWithLists(kMany));
    const struct
    {
        const char* tab;
        float height;
    } tabs[] = {{"btn_DaoJu", 205.0f}, {"btn_LiBao", kPackageRowStep}};
    for (const auto& tab : tabs)
    {
        ASSERT_TRUE(tap(tab.tab));
        step(2);
        // The expected count comes from the same rule the list uses: how many rows of this height
        // a panel can place.
        const size_t shown = LazyRows::mostRows(tab.height);
        EXPECT_EQ(shown, market()->getRows().rowCount()) << tab.tab;
        // The number of built rows must depend on the view and not on the length of the list, so
        // it stays small even here.
        EXPECT_LT(market()->getRows().builtCount(), 12u) << tab.tab;
        ASSERT_NE(nullptr, market()->getNote().getLabel()) << tab.tab;
        // The note names both the rows shown and the entries received, so the second tab needs a
        // text of its own: its row height differs and with it the number that fits.
        EXPECT_EQ(ShortenedNote::textOf(shown, kMany), market()->getNote().getLabel()->getStringValue()) << tab.tab;
    }
    readableScreenshot("market_packages_shortened.png");
    ASSERT_TRUE(tap("btn_XunFang"));
    step(2);
    EXPECT_EQ(nullptr, market()->getNote().getLabel());
    // Leaving the shop tabs also frees the built rows, not just the note.
    EXPECT_EQ(0u, market()->getRows().builtCount());
}

} // namespace
