// The equipment list, entered with the equipment player (five items of each kind, the first
// of each worn) or the veteran logged in at the local stand-in.
#include <algorithm>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Layer/ItemDetailLayer.h"
#include "Game/Record/Equipment.h"
#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/Weapon.h"
#include "Game/SLayer/Alert.h"
#include "Game/SLayer/LoadingLayer.h"
#include "Game/SLayer/MessageLayer.h"
#include "Game/Scene/equipment/S_Equ_Data.h"
#include "Game/Scene/equipment/SC_Zhuangbei.h"
#include "Game/Scene/SceneMgr.h"
#include "ListWalk.h"
#include "PicturePixel.h"
#include "ScreenHarness.h"
#include "game.pb.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "network/Client.h"
#include "network/MessageCenter.h"
#include "network/ReplyEvent.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kSmith[] = "equip@example.com";
const char kSmithPassword[] = "equip123";
// Finds this player among those in the server's world, see smith().
const char kSmithId[] = "1011";
const char kVeteran[] = "veteran@example.com";
const char kVeteranPassword[] = "hero123";
// The silver the player starts with. The sale test counts up from it, and the refused sale must
// leave it unchanged.
const int kSmithSilver = 100000;
// Past the guide, without the announcements over the hub.
const int kNoAnnouncements = 14;
// The OK button of a two-button alert on the 640 by 960 screen.
const CCPoint kAlertOk(215.0f, 390.0f);

// Counts the messages of the bus it listens to.
class ReplyCounter : public CCObject
{
public:
    // Registers on the bus at once, so a counter has to exist before the request whose reply it
    // counts is sent.
    explicit ReplyCounter(int eventId)
    {
        MessageCenter::getInstance()->addObserver(this, eventId, message_selector(ReplyCounter::onReply));
    }
    // The counters live on the stack of a test or helper, so they must leave the bus before they
    // go. Otherwise it would keep a pointer to a dead observer.
    ~ReplyCounter() override { MessageCenter::getInstance()->removeAllObservers(this); }
    void onReply(void*) { ++count; }
    int count = 0;
};

PlayerRecord* record()
{
    return PlayerRecord::GetSingletonPtr();
}

// Null while another scene runs, because the cast then fails. The helpers below use the result
// unchecked, so wait for SS_Zhuangbei before calling them.
SC_Zhuangbei* list()
{
    return dynamic_cast<SC_Zhuangbei*>(CCDirector::sharedDirector()->getRunningScene());
}

// The height of the scrolled content, not of the visible panel: five rows make 650 points, 130
// each.
float innerHeight()
{
    return list()->list()->getInnerContainerSize().height;
}

// Asks the client's own record, in all four kinds. serverHolds() asks the server instead, and the
// two can differ, as after a sale whose reply the list did not take up.
bool holds(const char* id)
{
    return record()->GetWeaponByUniqueId(id) || record()->GetDefenceByUniqueId(id) ||
           record()->GetHorseByUniqueId(id) || record()->GetOrnamentByUniqueId(id);
}

// Joins three views of the same items: the client's record, the rows of the running list and the
// world of the local server. Rows are addressed by unique id and looked up again at each use,
// because an item's index changes with the tab, with sell mode and with each sale.
class ZhuangbeiScreenTest : public screentest::ScreenTest
{
protected:
    void logInWithItems(const char* email, const char* password)
    {
        ASSERT_TRUE(launchLoggedIn(email, password));
        record()->setNewbie(kNoAnnouncements);
        // The lists the login screen asks for once the player is in.
        for (const char* path : {"/cards", "/equips"})
        {
            Client::getInstance()->send(path, CCHttpRequest::kHttpGet, nullptr);
        }
        // The two replies arrive separately, so both the weapons and the heroes are waited for.
        // The list needs the heroes as well, to name who wears an item.
        ASSERT_TRUE(waitUntil([] { return record()->GetWeaponNum() > 0 && record()->GetHeroNum() > 0; },
                              "the player's heroes and items"));
    }
    void enterList()
    {
        logInWithItems(kSmith, kSmithPassword);
        SceneMgr::getInstance()->changeSceneTo(SS_Zhuangbei, false);
        ASSERT_TRUE(waitForScene(SS_Zhuangbei));
        step(2);
    }

    // Reads the server's world anew on each call, so the result shows the state at that moment. It
    // is returned by value because the world it was found in is local. An unknown id gives an
    // empty player, with no items and no silver.
    standin::Player smith()
    {
        const standin::PlayerWorld world = server().world();
        for (const standin::Player& entry : world.players())
        {
            if (entry.profile().id() == kSmithId)
            {
                return entry;
            }
        }
        return standin::Player();
    }
    bool serverHolds(const char* id)
    {
        // Kept in a variable because the loop walks a list inside the player. A temporary player
        // would be gone before the first item was read.
        const standin::Player player = smith();
        for (const game::Equip& item : player.equips())
        {
            if (item.id() == id)
            {
                return true;
            }
        }
        return false;
    }

    // The index among the rows now listed, or -1. An item can be held and still have no row, such
    // as a worn one in sell mode or one of another kind. Do not keep the result across a change of
    // tab or mode.
    static int rowOf(const char* id)
    {
        for (int i = 0; i < list()->rowCount(); ++i)
        {
            if (list()->itemAt(i)->getUniqueId() == id)
            {
                return i;
            }
        }
        return -1;
    }
    ::testing::AssertionResult tapRow(const char* id)
    {
        // The widgets are named by row index, so the id is turned into its present row first: an
        // item in the third row is tapped as zb_row_2. In sell mode the tap ticks the row,
        // otherwise it opens the detail panel.
        const int row = rowOf(id);
        if (row < 0)
        {
            return ::testing::AssertionFailure() << "no row of " << id;
        }
        return tap("zb_row_" + std::to_string(row));
    }
    // The number the row's price label shows.
    static int priceShown(const char* id)
    {
        // Takes the words of the caption before its %d, checks that the label starts with them and
        // reads the number that follows. A label that starts otherwise gives -1. The item must
        // have a row, as a missing one would pass -1 on to row().
        const std::string shown = list()->row(rowOf(id))->price()->getStringValue();
        const std::string caption = text("A469").substr(0, text("A469").find("%d"));
        return shown.compare(0, caption.size(), caption) == 0 ? std::stoi(shown.substr(caption.size())) : -1;
    }
    static bool hintShown()
    {
        UIWidget* hint = list()->listLayer()->GetUIWidget("text_Des");
        // Both the visibility and the words are compared, so the label showing some other text
        // does not count as the hint.
        return hint->isVisible() && static_cast<UILabel*>(hint)->getStringValue() == text("A115");
    }
    // Every request before it has been answered and dispatched once the marker's reply is in.
    ::testing::AssertionResult answeredSoFar()
    {
        // Listens before the request goes out, so the reply cannot slip by uncounted. This works
        // as a barrier because requests are answered in the order they were sent.
        ReplyCounter marker(ReplyEvent::kStrengthsNeed);
        Client::getInstance()->request_need_stregth();
        return waitUntil([&] { return marker.count == 1; }, "the marker reply");
    }
};

// Compares row counts and content heights in and out of sell mode, then the two special lists: one
// with an item that cannot be shown, and an empty one.
TEST_F(ZhuangbeiScreenTest, OpensOnTheWeaponTabAndSizesTheListByItsRows)
{
    enterList();
    EXPECT_EQ(SC_Zhuangbei::kWeapons, list()->filter());
    const CCSize chosen = list()->buttons().buttons[S_Item_Button::kWeapon]->getSize();
    // The chosen tab is drawn at 128 by 55 and the others at 116 by 50, so the sizes tell which
    // tab is active.
    EXPECT_TRUE(chosen.equals(CCSize(128.0f, 55.0f))) << chosen.width << " x " << chosen.height;
    const CCSize other = list()->buttons().buttons[S_Item_Button::kAll]->getSize();
    EXPECT_TRUE(other.equals(CCSize(116.0f, 50.0f))) << other.width << " x " << other.height;
    EXPECT_EQ(5, list()->rowCount());
    EXPECT_EQ(650.0f, innerHeight());
    EXPECT_FALSE(hintShown()) << "the note that there is nothing to choose stands over a list";
    EXPECT_TRUE(readableScreenshot("zhuangbei.png").isNotUniform());
    // The worn weapon names its wearer.
    const S_Equ_Data& worn = *list()->row(rowOf("qw1"));
    EXPECT_TRUE(worn.wornMarker()->isVisible());
    EXPECT_EQ(record()->getHeroByPosition(1)->GetHeroName(), worn.wearer()->getStringValue());
    EXPECT_FALSE(list()->row(rowOf("qw2"))->wornMarker()->isVisible());

    // What one tab should show. sellRows is one less than rows, because the worn item of each kind
    // cannot be sold and is left out.
    struct HeightCase
    {
        const char* tab;
        int rows;
        int sellRows;
        float sellHeight;
    };
    // The ornament tab keeps the height counted before sell mode left the worn one out.
    const HeightCase cases[] = {{"zb_weapon", 5, 4, 625.0f}, {"zb_ornament", 5, 4, 650.0f}, {"zb_mount", 5, 4, 625.0f}};
    for (const HeightCase& c : cases)
    {
        ASSERT_TRUE(tap(c.tab));
        step();
        EXPECT_EQ(c.rows, list()->rowCount()) << c.tab;
        ASSERT_TRUE(tap("zb_sell"));
        step();
        EXPECT_TRUE(list()->sellMode());
        EXPECT_EQ(c.sellRows, list()->rowCount()) << c.tab;
        // Four rows of 130 points come to 520, yet the content is expected at 625 or 650, so the
        // height does not simply follow the rows when they are few.
        EXPECT_EQ(c.sellHeight, innerHeight()) << c.tab;
        EXPECT_FALSE(hintShown());
        EXPECT_EQ(nullptr, widget(c.tab)) << "the tabs hide in sell mode";
        for (int i = 0; i < list()->rowCount(); ++i)
        {
            // Position 0 means that nobody wears the item, so this checks that no worn item has
            // slipped into the sale list.
            EXPECT_EQ(0, list()->itemAt(i)->getPosition()) << c.tab;
            EXPECT_TRUE(list()->row(i)->price()->isVisible()) << c.tab;
        }
        // Leaving sell mode brings the tabs back, which the next case needs for its first tap.
        ASSERT_TRUE(tap("zb_back"));
        step();
        EXPECT_FALSE(list()->sellMode());
        EXPECT_FALSE(hintShown());
    }

    // An item whose grade no table knows is left out, with a line in the log.
    Weapon* unknown = new Weapon(2000);
    unknown->setUniqueId("qx");
    record()->AddWeapon(unknown);
    ASSERT_TRUE(tap("zb_all"));
    step();
    // Four kinds of five items each. The record holds 21 by now, and the one without a known grade
    // must add neither a row nor height.
    EXPECT_EQ(20, list()->rowCount());
    EXPECT_EQ(20.0f * SC_Zhuangbei::kRowHeight, innerHeight());
    EXPECT_EQ(-1, rowOf("qx"));
    EXPECT_EQ(1, log().countContaining("S_Equ_Data: item qx of id 2000 has no kind or grade to list"));

    // A list with nothing in it says so.
    record()->RemoveAllWeapon();
    // The tab is tapped after the record was emptied, so that the list is made again from what the
    // record now holds.
    ASSERT_TRUE(tap("zb_weapon"));
    step();
    EXPECT_EQ(0, list()->rowCount());
    EXPECT_TRUE(hintShown());
}

// The sell button stands under the kind tabs: whichever tab is chosen (and drawn larger), a
// band of the screen shows between the button and every tab, so their borders do not run
// together and neither reads as part of the other.
TEST_F(ZhuangbeiScreenTest, TheSellButtonStandsApartFromEveryKindTab)
{
    const float kLeastGap = 6.0f;
    enterList();
    const char* const tabs[] = {"zb_all", "zb_weapon", "zb_armour", "zb_mount", "zb_ornament"};
    for (const char* chosen : tabs)
    {
        ASSERT_TRUE(tap(chosen));
        step();
        // Measured again for each chosen tab, because the choice changes the sizes of the tabs and
        // so the gaps.
        const CCRect sell = screenRect(widget("zb_sell"));
        for (const char* tab : tabs)
        {
            const CCRect tabRect = screenRect(widget(tab));
            // The gap may lie to the side or above the button. The y axis points up, so getMaxY is
            // the button's top and getMinY the tab's lower edge. With the button's top at 700, a
            // tab reaching down to 706 passes and one reaching down to 705 fails.
            const bool sideBySide = sell.getMaxX() + kLeastGap <= tabRect.getMinX() ||
                                    tabRect.getMaxX() + kLeastGap <= sell.getMinX();
            EXPECT_TRUE(sideBySide || sell.getMaxY() + kLeastGap <= tabRect.getMinY())
                << "with " << chosen << " chosen, the sell button's top at " << sell.getMaxY() << " comes within "
                << kLeastGap << " points of " << tab << " reaching down to " << tabRect.getMinY();
        }
    }
}

// One sale: the ids to tick, whether the alert must come first, the exact body of the request,
// with the ids in the order they were ticked, and the silver paid for all of them together.
struct SaleCase
{
    const char* name;
    std::vector<const char*> ticked;
    bool asks;
    const char* body;
    int credit;
};

// The cases run one after another on the same player and the same open list, so each starts from
// the silver and the rows the one before it left. An item sold in one case cannot be used in a
// later one.
TEST_F(ZhuangbeiScreenTest, ValuableItemsAskFirstAndEachSaleSendsTheTickedIdsAndCreditsTheirSilver)
{
    enterList();
    ASSERT_TRUE(tap("zb_sell"));
    step();
    // Sale price 100 a star; the enhanced one adds the cost of its level below (2 of 2001).
    const SaleCase cases[] = {
        {"LevelOneStarThree", {"qw2"}, false, "equips[]=qw2&", 300},
        {"StarFourAmongThem", {"qw5", "qw3"}, true, "equips[]=qw5&equips[]=qw3&", 600 + 400},
        {"LevelThree", {"qw4"}, true, "equips[]=qw4&", 200 + 65},
    };
    int silver = record()->getCoinNum();
    ASSERT_EQ(kSmithSilver, silver);
    size_t sales = 0;
    for (const SaleCase& c : cases)
    {
        int shown = 0;
        for (const char* id : c.ticked)
        {
            ASSERT_TRUE(tapRow(id)) << c.name;
            // The prices are added up before the sale, while the rows still exist.
            shown += priceShown(id);
        }
        EXPECT_EQ(c.credit, shown) << c.name << ": the prices on the ticked rows are what the sale pays";
        ASSERT_TRUE(tap("zb_sell")) << c.name;
        step(2);
        EXPECT_EQ(c.asks, xe::Alert::isShowing()) << c.name;
        if (c.asks)
        {
            EXPECT_TRUE(readableScreenshot("zhuangbei_sell_ask.png").isNotUniform()) << c.name;
            EXPECT_EQ(sales, requests("POST", "/equips/sold").size()) << c.name << ": nothing sent before the answer";
            tapAt(kAlertOk);
        }
        // One reply settles the whole sale, so the first id is enough to wait for. The loop
        // further down checks the others.
        ASSERT_TRUE(waitUntil([&] { return !holds(c.ticked[0]); }, std::string("the sale of ") + c.name));
        ++sales;
        ASSERT_EQ(sales, requests("POST", "/equips/sold").size()) << c.name;
        EXPECT_EQ(c.body, requests("POST", "/equips/sold").back().body) << c.name;
        silver += c.credit;
        // The record and the server must agree after each sale: 100300, then 101300, then 101565.
        EXPECT_EQ(silver, record()->getCoinNum()) << c.name;
        EXPECT_EQ(silver, smith().profile().silver()) << c.name;
        for (const char* id : c.ticked)
        {
            EXPECT_FALSE(holds(id)) << c.name << " " << id;
            EXPECT_FALSE(serverHolds(id)) << c.name << " " << id;
            EXPECT_EQ(-1, rowOf(id)) << c.name << " " << id;
        }
        EXPECT_TRUE(list()->sellMode()) << c.name;
        // Ticks are row indices, and the rows move up once items are gone. A tick left over would
        // point at a different item.
        EXPECT_TRUE(list()->ticked().empty()) << c.name;
        ASSERT_NE(nullptr, MessageLayer::m_instance) << c.name;
        EXPECT_EQ(text("A639") + std::to_string(c.credit) + text("A76"),
                  MessageLayer::m_instance->getLabel()->getStringValue())
            << c.name;
        // The message has to be confirmed before the next case can tap the rows beneath it.
        ASSERT_TRUE(tap("btn_confirm")) << c.name;
        step(2);
    }
    // Nothing ticked: nothing is sent.
    ASSERT_TRUE(tap("zb_sell"));
    // Nothing happens that could be waited for, so the marker's reply shows that a sale request
    // sent before it would have been seen by now.
    ASSERT_TRUE(answeredSoFar());
    EXPECT_EQ(sales, requests("POST", "/equips/sold").size());
    EXPECT_FALSE(xe::Alert::isShowing());
}

// First sells the item behind the list's back, so the record still holds what the server no longer
// has. The list's own sale of it is then bound to be refused.
TEST_F(ZhuangbeiScreenTest, ASaleTheServerRefusesChangesNothingAndAReplyToAnotherSaleRemovesNothing)
{
    enterList();
    ReplyCounter sold(ReplyEvent::kEquipsSold);
    // Another sale of the same item, not asked for by the list: its reply takes nothing away.
    Client::getInstance()->request_equip_sell({"qw2"});
    ASSERT_TRUE(waitUntil([&] { return sold.count == 1; }, "the other sale's reply"));
    EXPECT_TRUE(holds("qw2"));
    EXPECT_FALSE(serverHolds("qw2"));
    ASSERT_TRUE(tap("zb_sell"));
    step();
    ASSERT_TRUE(tapRow("qw2"));
    ASSERT_TRUE(tap("zb_sell"));
    // The second request is the list's own; the first was sent directly above.
    ASSERT_TRUE(waitUntil([&] { return requests("POST", "/equips/sold").size() == 2; }, "the refused sale"));
    // A refusal raises no event to wait for, so the marker is used to know that it has been
    // handled.
    ASSERT_TRUE(answeredSoFar());
    EXPECT_EQ(1, sold.count) << "an answer of ok 0 raises no event";
    EXPECT_TRUE(holds("qw2"));
    EXPECT_NE(-1, rowOf("qw2"));
    EXPECT_EQ(kSmithSilver, record()->getCoinNum());
    // The tick stays on its row after a refusal, so the player's choice is not lost.
    EXPECT_EQ(std::vector<int>{rowOf("qw2")}, list()->ticked());
}

// Holds back the answer to an enhancement until its item has been sold and its row is gone, then
// lets it arrive. The late answer must not touch the rows that moved up, nor leave the panel
// waiting.
TEST_F(ZhuangbeiScreenTest, AnEnhancementAnsweredAfterItsItemWasSoldWritesNoRow)
{
    enterList();
    ASSERT_TRUE(tapRow("qw2"));
    step();
    ItemDetailLayer* panel = list()->detailPanel();
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(ItemDetailLayer::kEquipment, panel->mode());
    EXPECT_EQ(text("A292"), static_cast<UIButton*>(panel->widget("btn_left"))->getTitleText());
    standin::Fault stall;
    stall.kind = standin::Fault::Kind::Stall;
    stall.value = standin::FaultPlan::kMaxStallMs;
    // One use, so only the first enhancement request is held and nothing after it. The stall lasts
    // until releaseStalls() below, or its longest time if that comes sooner.
    stall.uses = 1;
    server().faults().set("POST /equips/qw2", stall);
    // The button is tapped twice: the request is expected only after the second tap.
    ASSERT_TRUE(tap("btn_right"));
    step();
    ASSERT_TRUE(tap("btn_right"));
    // The request must have reached the server before the panel is closed, or there would be no
    // held answer to test.
    ASSERT_TRUE(waitUntil([&] { return requests("POST", "/equips/qw2").size() == 1; }, "the held enhancement"));
    // The player waits out the loading cover, closes the panel and sells the item.
    LoadingLayer::close();
    step();
    ASSERT_TRUE(tap("btn_close"));
    step();
    EXPECT_FALSE(panel->isVisible());
    ASSERT_TRUE(tap("zb_sell"));
    step();
    ASSERT_TRUE(tapRow("qw2"));
    ASSERT_TRUE(tap("zb_sell"));
    step();
    // The sale's answer comes first (the request waits behind the held one, so it is given here).
    game::m_equips_sold answer;
    answer.set_ok(1);
    inject(ReplyEvent::kEquipsSold, &answer);
    // Checked without a further step, so the injected answer has to be handled during the call
    // itself. The panel must let go of its item as well, since the sale took that item out of the
    // record.
    EXPECT_FALSE(holds("qw2"));
    EXPECT_EQ(nullptr, panel->item());
    const int rows = list()->rowCount();
    // The real sale request was queued behind the enhancement, so it goes through now too. The
    // marker below waits for both, and the row count then shows that neither took or added a row.
    server().faults().releaseStalls();
    ASSERT_TRUE(waitUntil([&] { return log().countContaining("equip update to: 2") > 0; }, "the late enhancement"));
    ASSERT_TRUE(answeredSoFar());
    EXPECT_EQ(rows, list()->rowCount());
    for (int i = 0; i < list()->rowCount(); ++i)
    {
        // Compares each label with the level of its own item. A late answer written by an old row
        // index would show up here as a row with a wrong level.
        EXPECT_EQ(text("A591") + std::to_string(list()->itemAt(i)->getLevel()),
                  list()->row(i)->level()->getStringValue())
            << "row " << i;
    }
    EXPECT_FALSE(panel->enhancePending());
}

TEST_F(ZhuangbeiScreenTest, SellModeShowsTheTickOnTheChosenRow)
{
    enterList();
    ASSERT_TRUE(tap("zb_sell"));
    step();
    ASSERT_TRUE(tapRow("qw3"));
    step();
    UIWidget* tick = widget("zb_row_" + std::to_string(rowOf("qw3")));
    ASSERT_NE(nullptr, tick);
    const CCRect rect = screenRect(tick);
    const screentest::ScreenFrame frame = readableScreenshot("zhuangbei_sell.png");
    EXPECT_TRUE(frame.isNotUniform());
    // Looks in a square of 6 by 6 pixels around the middle of the box for the colour at the middle
    // of the ticked picture.
    EXPECT_TRUE(frame.rectHasColour(static_cast<int>(rect.getMidX()) - 3, static_cast<int>(rect.getMidY()) - 3, 6, 6,
                                    screentest::pictureColourAt("res/Gy60.png", 0.5, 0.5), 18))
        << "the ticked mark";
    // Any row but the ticked one will do: row 0, or row 1 when qw3 itself is in row 0.
    UIWidget* untouched = widget("zb_row_" + std::to_string(rowOf("qw3") == 0 ? 1 : 0));
    ASSERT_NE(nullptr, untouched);
    const CCRect box = screenRect(untouched);
    const int boxX = static_cast<int>(box.getMidX()) - 3;
    const int boxY = static_cast<int>(box.getMidY()) - 3;
    EXPECT_TRUE(frame.rectHasColour(boxX, boxY, 6, 6, screentest::pictureColourAt("res/Gy61.png", 0.5, 0.5), 18))
        << "an empty box on a row not ticked";
    EXPECT_FALSE(frame.rectHasColour(boxX, boxY, 6, 6, screentest::pictureColourAt("res/Gy60.png", 0.5, 0.5), 18))
        << "no tick on a row not ticked";
}

// The whole way with real taps: from the hub into the list, an enhancement from the panel,
// a sale in sell mode, and the tab bar home.
TEST_F(ZhuangbeiScreenTest, TheVeteranEnhancesAndSellsFromTheHub)
{
    logInWithItems(kVeteran, kVeteranPassword);
    SceneMgr::getInstance()->changeSceneTo(SS_Main, false);
    ASSERT_TRUE(waitForScene(SS_Main));
    step(2);
    ASSERT_TRUE(tap("bt_zhuangbei"));
    ASSERT_TRUE(waitForScene(SS_Zhuangbei));
    step(2);
    ASSERT_TRUE(tapRow("e1"));
    step();
    ASSERT_TRUE(tap("btn_right"));
    step();
    ASSERT_TRUE(tap("btn_right"));
    ASSERT_TRUE(waitUntil([] { return record()->GetWeaponByUniqueId("e1")->getLevel() == 4; }, "the enhancement"));
    step();
    EXPECT_EQ(text("A591") + "4", list()->row(rowOf("e1"))->level()->getStringValue());
    // The upgrade animation covers the screen for two seconds.
    step(130);
    ASSERT_TRUE(tap("btn_close"));
    step();
    ASSERT_TRUE(tap("zb_mount"));
    step();
    // Read after the enhancement, so that only the sale lies between the two amounts compared.
    const int silver = record()->getCoinNum();
    ASSERT_TRUE(tap("zb_sell"));
    step();
    ASSERT_TRUE(tapRow("e3"));
    ASSERT_TRUE(tap("zb_sell"));
    // The veteran has a single mount, so an empty list of mounts means it was sold.
    ASSERT_TRUE(waitUntil([] { return record()->GetHorseNum() == 0; }, "the sale"));
    EXPECT_EQ(silver + 200, record()->getCoinNum());
    EXPECT_EQ("equips[]=e3&", requests("POST", "/equips/sold").back().body);
    ASSERT_TRUE(tap("btn_confirm"));
    step(2);
    ASSERT_TRUE(tap("bt_mainPage"));
    ASSERT_TRUE(waitForScene(SS_Main));
}

// The smith with a thousand weapons from the stand-in: the weapon tab lists them all.
TEST_F(ZhuangbeiScreenTest, AThousandWeaponsScrollFromTopToBottomAndBackWithEveryRowInPlace)
{
    const int kWeapons = 1000;
    logInWithItems(kSmith, kSmithPassword);
    // Set after the login, which loads the usual items, and before the second request for the
    // equipment, whose reply then brings the thousand.
    server().setListRows(kWeapons);
    Client::getInstance()->send("/equips", CCHttpRequest::kHttpGet, nullptr);
    ASSERT_TRUE(waitUntil([] { return record()->GetWeaponNum() == kWeapons; }, "the thousand weapons"));
    SceneMgr::getInstance()->changeSceneTo(SS_Zhuangbei, false);
    ASSERT_TRUE(waitForScene(SS_Zhuangbei));
    step(2);
    ASSERT_EQ(kWeapons, list()->rowCount());
    UIDragPanel* panel = list()->list();
    const float height = static_cast<float>(kWeapons * SC_Zhuangbei::kRowHeight);
    ASSERT_FLOAT_EQ(height, innerHeight());
    std::vector<std::string> ids;
    for (int i = 0; i < kWeapons; ++i)
    {
        ids.push_back(list()->itemAt(i)->getUniqueId());
    }
    // Sorted as text, where e10 comes before e2, because the binary search needs that same order.
    // A thousand rows that include each id from e1 to e1000 leave no room for duplicates.
    std::sort(ids.begin(), ids.end());
    for (int i = 0; i < kWeapons; ++i)
    {
        ASSERT_TRUE(std::binary_search(ids.begin(), ids.end(), "e" + std::to_string(i + 1))) << i;
    }
    // In sell mode a tick outlives its row: the first row, ticked, is let go and built again.
    ASSERT_TRUE(tap("zb_sell"));
    step();
    ASSERT_TRUE(tap("zb_row_0"));
    step();
    ASSERT_EQ(std::vector<int>{0}, list()->ticked());
    // A reference, so that the count of built rows is read afresh at each stop of the walk.
    const LazyRows& rows = list()->lazyRows();
    // The most rows that may exist at once: two panel heights of them and two more. A panel of 625
    // points with rows of 130 allows 9 + 2 = 11, far below the thousand listed.
    const size_t most = static_cast<size_t>(2.0f * panel->getSize().height / SC_Zhuangbei::kRowHeight) + 2;
    std::vector<bool> seen(static_cast<size_t>(kWeapons), false);
    screentest::ListWalk::walk(panel, [&] { step(1); }, [&](float low, float high) {
        EXPECT_LE(rows.builtCount(), most);
        for (int i = 0; i < kWeapons; ++i)
        {
            // The middle of row i, counted down from the top of the content. With a content of
            // 130000 points, row 0 lies at 129935 and row 999 at 65. Rows whose middle is outside
            // the visible band are skipped, as they need not be built.
            const float y = height - 65.0f - static_cast<float>(SC_Zhuangbei::kRowHeight * i);
            if (y < low || y > high)
            {
                continue;
            }
            const S_Equ_Data* row = list()->row(i);
            ASSERT_NE(nullptr, row) << "row " << i << " in view " << low;
            ASSERT_EQ(panel->getInnerContainer(), row->root()->getParent());
            ASSERT_FLOAT_EQ(310.0f, row->root()->getPosition().x);
            ASSERT_FLOAT_EQ(y, row->root()->getPosition().y) << "row " << i;
            const Equipment* item = list()->itemAt(i);
            // The same object, not merely an equal one: a row built again must be bound to the
            // item at its index.
            ASSERT_EQ(item, row->item());
            ASSERT_EQ(item->GetName(), row->name()->getStringValue()) << "row " << i;
            ASSERT_EQ(text("A591") + std::to_string(item->getLevel()), row->level()->getStringValue()) << "row " << i;
            ASSERT_EQ(std::to_string(item->GetDstValue()), row->value()->getStringValue()) << "row " << i;
            ASSERT_TRUE(row->price()->isVisible()) << "row " << i;
            // The tick belongs to the index and not to the widget, so row 0 must show it again
            // after being rebuilt, and no other row may take it over.
            ASSERT_STREQ(i == 0 ? "res/Gy60.png" : "res/Gy61.png", row->action()->getNormalTextureName()) << "row " << i;
            seen[static_cast<size_t>(i)] = true;
        }
    });
    // Shows that the walk really passed each row, since a row that never came into view would have
    // gone unchecked.
    EXPECT_EQ(static_cast<size_t>(kWeapons), static_cast<size_t>(std::count(seen.begin(), seen.end(), true)));
    EXPECT_EQ(nullptr, list()->note().getLabel());
}

} // namespace
