// The bag, its dialogs, the collection catalogue and the handbook, entered with the veteran
// logged in at the local stand-in.
#include <algorithm>
#include <climits>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "CCDirector.h"
#include "Common/ViewHelper.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UIScrollView.h"
#include "GUI/CCEditBox/CCEditBox.h"
#include "Game/Layer/recharge/CRechargeLayer.h"
#include "label_nodes/CCLabelTTF.h"
#include "Game/Layer/ItemDetailLayer.h"
#include "Game/Record/Consumable.h"
#include "Game/Record/Equipment.h"
#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/lists/handbook_data.h"
#include "Game/SLayer/LoadingLayer.h"
#include "Game/SLayer/MessageLayer.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "Game/Scene/bag/BGItem.h"
#include "Game/Scene/bag/BGItemDetailLayer.h"
#include "Game/Scene/bag/BGItemListLayer.h"
#include "Game/Scene/bag/IteamChangeNameLayer.h"
#include "Game/Scene/bag/SC_BaoGuo.h"
#include "Game/Scene/bag/SC_TuJian.h"
#include "Game/Scene/SceneMgr.h"
#include "Game/Scene/bag/sc_handbook.h"
#include "ListWalk.h"
#include "LongLists.h"
#include "ScreenHarness.h"
#include "ShownWidget.h"
#include "cocoa/CCArray.h"
#include "game.pb.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "network/Client.h"
#include "network/DataContainer.h"
#include "network/ReplyEvent.h"
#include "platform/linux/CCEGLView.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// Drives the real client scenes by finger taps and typed text, and checks widgets, player records
// and the requests that reached the test server. BagScreenTest carries the shared tools: enterHub
// logs in and waits for the first lists, enterBag and enter change scene, revealAndTap and
// typeName act as the player, and mark with sentSince cuts out the requests one action caused.
// Replies arrive asynchronously and rebuild both prop records and list rows, so the tests wait on
// a visible result and look records and rows up again instead of keeping pointers.
// BagLongerThanItsViewTest enlarges the server's world so that the bag has to scroll.
const char kVeteran[] = "veteran@example.com";
const char kVeteranPassword[] = "hero123";
const char kVeteranId[] = "1001";
// Past the guide, without the announcements over the hub.
const int kNoAnnouncements = 14;
const int kBox = 6001;
const int kStamina = 6014;
const int kRename = 6071;
const int kGiftPack = 6084;
// What the sample tables give every prop.
const int kPropEffect = 100;
// A request no screen of the bag answers, sent to know that the requests before it arrived.
const char kMarker[] = "/strengths/need";

// Walks the direct children of the running scene and returns the first whose dynamic type fits;
// nullptr means that no such layer is up, which the tests also use to prove that a dialog has
// closed. A layer nested deeper than one level isn't found.
template <class Layer>
Layer* onRunningScene()
{
    CCArray* children = CCDirector::sharedDirector()->getRunningScene()->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
    {
        if (Layer* found = dynamic_cast<Layer*>(static_cast<CCNode*>(children->objectAtIndex(i))))
        {
            return found;
        }
    }
    return nullptr;
}

// Looks the record up on each call. A props list reply replaces the records, so a pointer from
// here is good only until the next reply is handled; waits call it afresh on each pass. It gives
// nullptr once the last prop of the type is spent.
Consumable* held(int propType)
{
    return PlayerRecord::GetSingletonPtr()->getConsumableByType(propType);
}

// Copies the child pointers into a vector, so a caller can use indices, back() and size(). The
// widgets still belong to their parent: after a rebuild the vector must be taken again. A parent
// without a child array gives an empty vector.
std::vector<UIWidget*> childrenOf(UIWidget* parent)
{
    std::vector<UIWidget*> widgets;
    CCArray* children = parent->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
    {
        widgets.push_back(static_cast<UIWidget*>(children->objectAtIndex(i)));
    }
    return widgets;
}

class BagScreenTest : public screentest::ScreenTest
{
protected:
    // Logs in, loads the lists and only then shows the hub. The steps are in this order because
    // scenes read the player's records when they are built, and the newbie value must be set
    // before the hub comes up.
    void enterHub()
    {
        ASSERT_TRUE(launchLoggedIn(kVeteran, kVeteranPassword));
        PlayerRecord::GetSingletonPtr()->setNewbie(kNoAnnouncements);
        // The lists the login screen asks for once the player is in.
        for (const char* list : {"/cards", "/equips", "/skills"})
        {
            Client::getInstance()->send(list, CCHttpRequest::kHttpGet, nullptr);
        }
        Client::getInstance()->request_props_list();
        // The requests only queue up here; their replies land in later frames. The stamina prop
        // and a first skill serve as signs that the props and the skills are in, which the bag and
        // handbook tests rely on.
        ASSERT_TRUE(waitUntil([] { return held(kStamina) != nullptr; }, "the veteran's props"));
        ASSERT_TRUE(
            waitUntil([] { return PlayerRecord::GetSingletonPtr()->GetSkillNum() > 0; }, "the veteran's skills"));
        SceneMgr::getInstance()->changeSceneTo(SS_Main, false);
        ASSERT_TRUE(waitForScene(SS_Main));
        step(2);
    }
    // Takes the player's own way in, through the hub's button. Tests that must first change the
    // records or the screen size call enterHub and enter instead, so that the scene is built with
    // the changed state.
    void enterBag()
    {
        enterHub();
        ASSERT_TRUE(tap("bt_baoguo"));
        ASSERT_TRUE(waitForScene(SS_BaoGuo));
        step(2);
    }
    void enter(sceneState_t state)
    {
        SceneMgr::getInstance()->changeSceneTo(state, false);
        ASSERT_TRUE(waitForScene(state));
        step(2);
    }

    // The cast gives nullptr while another scene runs, and the callers use the result unchecked.
    // Call it only after waitForScene has confirmed the bag; the same holds for handbook and
    // catalogue.
    static SC_BaoGuo* bag() { return dynamic_cast<SC_BaoGuo*>(CCDirector::sharedDirector()->getRunningScene()); }
    static sc_handbook* handbook()
    {
        return dynamic_cast<sc_handbook*>(CCDirector::sharedDirector()->getRunningScene());
    }
    static SC_TuJian* catalogue() { return dynamic_cast<SC_TuJian*>(CCDirector::sharedDirector()->getRunningScene()); }
    // A finger that lands on the grid's last tile, pulls it up far past any slack and lets go;
    // the grid settles where its bounds put it.
    void dragUpFromTheLastTile(UIDragPanel* grid)
    {
        // The distance is in design units. The drag starts at the centre of the last child of the
        // grid, so the grid must hold at least one tile: back() on an empty vector is undefined.
        const float kDrag = 300.0f;
        dragUpAndSettle(screentest::worldCentre(childrenOf(grid).back()), kDrag);
    }

    // The row widget of the list that carries the tag and is of the kind (frame or use button).
    template <class Widget>
    static Widget* rowPart(int propType)
    {
        // Goes through rows, then through the parts of each row. Type, tag and touch state must
        // all fit, since several parts of a row may carry the same prop type. Only built rows are
        // widgets, so nullptr can also mean that the prop's row is scrolled too far away to exist.
        for (UIWidget* row : childrenOf(bag()->list()))
        {
            for (UIWidget* part : childrenOf(row))
            {
                Widget* found = dynamic_cast<Widget*>(part);
                if (found && part->getTag() == propType && part->isTouchEnabled())
                {
                    return found;
                }
            }
        }
        return nullptr;
    }
    // Counts built row widgets, not props. The two agree only while the list is short enough to be
    // built whole; for the long lists the tests use rowTypes() instead.
    static int rowCount() { return static_cast<int>(childrenOf(bag()->list()).size()); }
    // The count a row shows, its last label; empty while the prop has no built row.
    static std::string shownCount(int propType)
    {
        UIButton* use = rowPart<UIButton>(propType);
        std::string shown;
        // The loop goes on after a hit, so each label overwrites the one before and the last one
        // remains. With the name label first and the count label last, the count is what comes
        // back.
        for (UIWidget* part : use ? childrenOf(use->getParent()) : std::vector<UIWidget*>())
        {
            if (UILabel* label = dynamic_cast<UILabel*>(part))
            {
                shown = label->getStringValue();
            }
        }
        return shown;
    }
    std::string countText(int count) { return text("A117") + ":" + std::to_string(count); }

    // Scrolls the list so that the prop's row lies in the middle, then taps its use button or
    // its picture. The rows are looked up afresh: a props list reply rebuilds them.
    template <class Widget>
    void revealAndTap(int propType)
    {
        // The row must already be built, because its position is read from the widget. For a prop
        // far down a long list call scrollToMiddleOf first, which works without a widget.
        Widget* part = rowPart<Widget>(propType);
        ASSERT_NE(nullptr, part) << propType;
        UIDragPanel* list = bag()->list();
        const float inner = list->getInnerContainerSize().height;
        const float shown = list->getSize().height;
        // The container's y is 0 at the list's bottom and shown - inner at its top. With a view of
        // 600, an inner height of 1000 and a row at 700, y is 300 - 700 = -400, just the top
        // limit. A row at 100 would give 200, which the clamp cuts to 0, so the list never opens a
        // gap at either end.
        float y = shown / 2 - part->getParent()->getPosition().y;
        y = std::max(shown - inner, std::min(0.0f, y));
        list->setInnerContainerPosition(CCPoint(0, y), false);
        step();
        // Scrolling and the step after it may have replaced the row, so the first pointer is not
        // used again.
        part = rowPart<Widget>(propType);
        ASSERT_NE(nullptr, part) << propType;
        // tap() finds its target by widget name and the rows' parts are told apart by tag, so the
        // part gets a name just before the tap.
        part->setName("touched_row_part");
        ASSERT_TRUE(tap("touched_row_part"));
        step(2);
    }
    void tapWidget(UIWidget* part)
    {
        // Taps a place on the screen rather than calling the widget's handler, so touch order,
        // covers and clipping take part as they do for a finger.
        const CCRect place = screenRect(part);
        tapAt(CCPoint(place.getMidX(), place.getMidY()));
        step(2);
    }

    // Returns a copy of the player as the server holds it at this moment, so call it again after
    // each change. If the id is absent the test is marked as failed and an empty player comes
    // back, with which the caller can run on without a crash.
    standin::Player veteranInWorld()
    {
        const standin::PlayerWorld world = server().world();
        for (const standin::Player& player : world.players())
        {
            if (player.profile().id() == kVeteranId)
            {
                return player;
            }
        }
        ADD_FAILURE() << "no veteran";
        return standin::Player();
    }
    // Absent and spent are the same here: both give 0. That lets a test expect 0 for the rename
    // card after its only use.
    static int countInWorld(const standin::Player& player, int propType)
    {
        for (const game::Prop& prop : player.props())
        {
            if (prop.prop_type() == propType)
            {
                return prop.num();
            }
        }
        return 0;
    }

    // The requests sent from now on, without their query. The client sends one request at a
    // time, in order: once a marker sent now has reached the stand-in, so has every request
    // still in flight, and none of them counts as sent after the mark.
    size_t mark()
    {
        // The markers already received are counted before the new one is sent; otherwise the wait
        // could be satisfied by the marker of an earlier mark(). The result is an index into the
        // received requests: if twelve have arrived, marker included, it is 12 and sentSince(12)
        // begins with the thirteenth.
        const size_t markers = requests("GET", kMarker).size();
        Client::getInstance()->request_need_stregth();
        EXPECT_TRUE(waitUntil([&] { return requests("GET", kMarker).size() > markers; }, "the marker request"));
        return server().received().size();
    }
    std::vector<standin::ReceivedRequest> sentSince(size_t from)
    {
        std::vector<standin::ReceivedRequest> all = server().received();
        // An index past the end is cut to the size, so begin() + first stays in the range and the
        // result is empty.
        const long first = static_cast<long>(std::min(from, all.size()));
        std::vector<standin::ReceivedRequest> since(all.begin() + first, all.end());
        for (standin::ReceivedRequest& request : since)
        {
            // Without a question mark find gives npos, and substr then keeps the whole target.
            // With one, a target such as /props?page=2 becomes /props, so tests can compare paths
            // exactly.
            request.target = request.target.substr(0, request.target.find('?'));
        }
        return since;
    }
    bool propsListSentSince(size_t from)
    {
        for (const standin::ReceivedRequest& request : sentSince(from))
        {
            // The target must be exactly /props. A use that posts to /props/6014 therefore doesn't
            // count as a list request.
            if (request.method == "GET" && request.target == "/props")
            {
                return true;
            }
        }
        return false;
    }

    // Empties the box, then types the name one character at a time, as a keyboard does.
    void typeName(IteamChangeNameLayer* dialog, const std::string& name)
    {
        dialog->nameBox()->setText("");
        // The tap gives the edit box the keyboard focus; the characters sent by type() go to the
        // focused box. The point is that of the box in the dialog on the normal screen height, so
        // it must follow if the dialog's layout moves.
        tapAt(CCPoint(320.0f, 486.0f));
        step();
        for (size_t i = 0; i < name.size();)
        {
            size_t length = 1;
            // Names are UTF-8, where each byte after the first of a character has the form
            // 10xxxxxx. The loop takes those along: 新 is three bytes, so length grows from 1 to 3
            // and the character goes out whole. Sent byte by byte, the box would get broken text
            // and its length limit would count wrongly.
            while (i + length < name.size() && (static_cast<unsigned char>(name[i + length]) & 0xC0) == 0x80)
            {
                ++length;
            }
            ASSERT_TRUE(type(name.substr(i, length)));
            i += length;
        }
        // Return closes the keyboard, which lifts the screen while it shows.
        ASSERT_TRUE(type("\n"));
        step();
    }
};

// --- Bag: the road from the hub --------------------------------------------------------

TEST_F(BagScreenTest, FromTheHubTheVeteranUsesAPropRenamesAndReturnsByTheTabBar)
{
    enterBag();
    EXPECT_EQ(4, rowCount()) << "the box, the rename card, the stamina prop and the gift pack";
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    // Taken before the use, so the later check is a difference and doesn't depend on the stamina
    // in the sample world.
    const int stamina = player->getFightPowerNum();

    revealAndTap<UIButton>(kStamina);
    // The reply decides when the stamina rises; only after this wait may the counts be compared.
    // They are checked on both sides, in the client's record and in the server's world, so a use
    // booked on one side alone is noticed.
    ASSERT_TRUE(waitUntil([&] { return player->getFightPowerNum() == stamina + kPropEffect; }, "the stamina"));
    EXPECT_EQ(2, held(kStamina)->getCount());
    EXPECT_EQ(2, countInWorld(veteranInWorld(), kStamina));

    revealAndTap<UIButton>(kRename);
    ASSERT_TRUE(waitUntil([] { return onRunningScene<IteamChangeNameLayer>() != nullptr; }, "the rename dialog"));
    IteamChangeNameLayer* dialog = onRunningScene<IteamChangeNameLayer>();
    EXPECT_TRUE(readableScreenshot("bag_rename.png").isNotUniform());
    // The longest name the box takes shows whole inside it, with half a letter's room around.
    typeName(dialog, "一二三四五六七");
    const CCSize box = dialog->nameBox()->getContentSize();
    const CCSize typed = dialog->nameBox()->getRender()->getContentSize();
    // The height of the text stands for the size of one letter, so adding it once to the width
    // leaves half a letter on each side. A text 196 wide and 28 high needs a box of at least 224
    // by 42.
    EXPECT_GE(box.width, typed.width + typed.height) << "the name fills its box edge to edge";
    EXPECT_GE(box.height, typed.height * 1.5f) << "the box is no taller than the name";
    typeName(dialog, "新名字");
    ASSERT_TRUE(tap("ok_btn"));
    ASSERT_TRUE(waitUntil([] { return onRunningScene<IteamChangeNameLayer>() == nullptr; }, "the accepted name"));
    EXPECT_EQ("新名字", player->getName());
    EXPECT_EQ("新名字", veteranInWorld().profile().name());
    const std::vector<standin::ReceivedRequest> named = requests("POST", "/users/set_name");
    // One request in all: the seven-character name typed first was replaced in the box before the
    // confirm button was tapped, so it must not have been sent.
    ASSERT_EQ(1u, named.size());
    EXPECT_EQ("新名字", formValue(named[0].body, "name"));
    EXPECT_EQ("6071", formValue(named[0].body, "prop_type"));
    UILabel* board = dynamic_cast<UILabel*>(widget("name"));
    ASSERT_NE(nullptr, board);
    EXPECT_EQ("新名字", std::string(board->getStringValue()));
    // The rename answer and the refilled list are separate replies. The row goes only with the
    // second, so the test waits for three rows instead of checking at once.
    ASSERT_TRUE(waitUntil([&] { return rowCount() == 3; }, "the props list refilled without the rename card"));
    EXPECT_EQ(2, held(kStamina)->getCount());
    EXPECT_EQ(0, countInWorld(veteranInWorld(), kRename));

    // A message box or shared layer put up by a reply shuts the tab bar for a moment.
    ASSERT_TRUE(waitUntil([] { return ShareLayerManager::m_ptr->isTouchEnabled(); }, "the tab bar's gate"));
    ASSERT_TRUE(tap("bt_mainPage"));
    EXPECT_TRUE(waitForScene(SS_Main));
}

TEST_F(BagScreenTest, BagScreenshotIsNotFlat)
{
    enterBag();
    step(5);
    EXPECT_TRUE(readableScreenshot("bag.png").isNotUniform());
}

// --- Bag: what a use sends -------------------------------------------------------------

struct SentCase
{
    // One row of the table: the prop used, the path its request must have, and one form field with
    // the value expected in it. The name becomes the suffix of the test's name, so it may hold
    // only letters, digits and underscores.
    const char* name;
    int propType;
    const char* path;
    const char* field;
    const char* value;
};

class BagUseSends : public BagScreenTest, public ::testing::WithParamInterface<SentCase>
{
};

TEST_P(BagUseSends, ItsRequestThenOneProplist)
{
    enterBag();
    // Marked after the bag has opened, so that the lists asked for on the way in don't count as
    // part of the use.
    const size_t from = mark();
    request_use_item(GetParam().propType);
    ASSERT_TRUE(waitUntil([&] { return propsListSentSince(from); }, "the props list request"));
    // The wait ends with the first list request. The extra frames give a surplus request time to
    // arrive, so that the exact count below would catch a second list or a repeated use.
    step(10);
    const std::vector<standin::ReceivedRequest> sent = sentSince(from);
    ASSERT_EQ(2u, sent.size());
    EXPECT_EQ("POST", sent[0].method);
    EXPECT_EQ(GetParam().path, sent[0].target);
    EXPECT_EQ(GetParam().value, formValue(sent[0].body, GetParam().field));
    EXPECT_EQ("GET", sent[1].method);
    EXPECT_EQ("/props", sent[1].target);
}

// The lines cover three kinds of request: a post to a path of its own with the type as a field,
// and a post to the prop's path whose _method field says delete. Boxes and gift packs differ in
// the path alone; the last lambda makes the case names readable in the results.
INSTANTIATE_TEST_SUITE_P(Table, BagUseSends,
                         ::testing::Values(SentCase{"Box", kBox, "/treasures", "type", "6001"},
                                           SentCase{"Stamina", kStamina, "/props/6014", "_method", "delete"},
                                           SentCase{"GiftPack", kGiftPack, "/gifts", "type", "6084"},
                                           SentCase{"Silver", 6116, "/props/6116", "_method", "delete"}),
                         [](const ::testing::TestParamInfo<SentCase>& info) { return std::string(info.param.name); });

TEST_F(BagScreenTest, RenameCardAndScreenPropsSendOnlyTheList)
{
    enterBag();
    // Not const because the second half sets a new mark. The lambdas capture it by reference, so
    // each wait uses the mark in force at that time.
    size_t from = mark();
    request_use_item(kRename);
    ASSERT_TRUE(waitUntil([&] { return propsListSentSince(from); }, "the props list request"));
    ASSERT_TRUE(waitUntil([&] { return onRunningScene<IteamChangeNameLayer>() != nullptr; }, "the rename dialog"));
    // The list is the only request at this point: opening the dialog spends nothing on the server.
    // The card is sent along only when a name is confirmed.
    EXPECT_EQ(1u, sentSince(from).size());
    EXPECT_EQ(6071, onRunningScene<IteamChangeNameLayer>()->propType());

    from = mark();
    request_use_item(6072);
    ASSERT_TRUE(waitUntil([&] { return propsListSentSince(from); }, "the props list request"));
    ASSERT_TRUE(waitUntil([] { return DataContainer::getInstance()->getWuJiangType() == 2; },
                          "the hero scene's refining tab"));
    EXPECT_EQ(1u, sentSince(from).size());
    // The hero scene replaces the bag behind the loading cover a few frames later.
    EXPECT_TRUE(waitUntil([&] { return log().contains("Engine2d: no scene for state 22") || runningState() == SS_Wujiang; },
                          "the hero scene"));
}

TEST_F(BagScreenTest, APropWhoseUseDoesNothingKeepsItsButtonAndSendsOnlyTheList)
{
    enterHub();
    // The prop is put only into the client's records, so the bag must be entered afterwards to get
    // a row for it.
    Consumable* plain = new Consumable(6070);
    plain->setCount(2);
    PlayerRecord::GetSingletonPtr()->addConsumable(plain);
    enter(SS_BaoGuo);
    const size_t from = mark();
    // Goes through the row's button rather than request_use_item, because the test must also show
    // that this prop has a touchable use button at all.
    revealAndTap<UIButton>(6070);
    ASSERT_TRUE(waitUntil([&] { return propsListSentSince(from); }, "the props list request"));
    step(10);
    const std::vector<standin::ReceivedRequest> sent = sentSince(from);
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ("GET", sent[0].method);
    EXPECT_EQ("/props", sent[0].target);

    // No reply closes the loading cover of a use that does nothing: its time-out does.
    ASSERT_TRUE(waitUntil([] { return LoadingLayer::m_instance == nullptr; }, "the loading cover's time-out"));

    // The prop's detail offers its use as well.
    Consumable* again = new Consumable(6070);
    again->setCount(1);
    PlayerRecord::GetSingletonPtr()->addConsumable(again);
    BGItemDetailLayer* detail = BGItemDetailLayer::create();
    // The dialog needs its scene and its prop before it is put on the screen: its open button
    // hands the use on to the bag.
    detail->setBagScene(bag());
    detail->setItem(again);
    CCDirector::sharedDirector()->getRunningScene()->addChild(detail, SC_BaoGuo::kDialogZOrder);
    const size_t fromDetail = mark();
    ASSERT_TRUE(tap("btn_open"));
    ASSERT_TRUE(waitUntil([&] { return propsListSentSince(fromDetail); }, "the props list request"));
    step(10);
    EXPECT_EQ(1u, sentSince(fromDetail).size());
}

// --- Bag: the use reply ----------------------------------------------------------------

TEST_F(BagScreenTest, UseReplyAddsTheCountOfSilverAndGoldAndSpendsOne)
{
    enterBag();
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    Consumable* silver = new Consumable(6116);
    silver->setCount(1);
    player->addConsumable(silver);
    Consumable* gold = new Consumable(6117);
    gold->setCount(3);
    player->addConsumable(gold);
    const int coins = player->getCoinNum();
    const int ingots = player->getGoldNum();
    game::m_props_destroy reply;
    reply.set_ok(1);

    // The reply itself names no prop. The pending type tells the scene which use it answers, so it
    // must be set before each inject, and the handler resets it to kNoPendingType.
    bag()->setPendingType(6116);
    inject(ReplyEvent::kPropsDestroy, &reply);
    EXPECT_EQ(coins + 1, player->getCoinNum());
    EXPECT_EQ(nullptr, held(6116)) << "the last one is gone";
    EXPECT_EQ(SC_BaoGuo::kNoPendingType, bag()->pendingType());

    bag()->setPendingType(6117);
    inject(ReplyEvent::kPropsDestroy, &reply);
    // The gain is the count held before the use, not one: three are held, so the gold rises by 3,
    // and then one is spent and 2 remain.
    EXPECT_EQ(ingots + 3, player->getGoldNum());
    ASSERT_NE(nullptr, held(6117));
    EXPECT_EQ(2, held(6117)->getCount());

    // A reply for nothing asked, or for a prop no longer held, changes nothing.
    inject(ReplyEvent::kPropsDestroy, &reply);
    // The pending type is set this time, but the last silver went with the first reply. The
    // handler finds no record and must leave the coins as they are.
    bag()->setPendingType(6116);
    inject(ReplyEvent::kPropsDestroy, &reply);
    EXPECT_EQ(coins + 1, player->getCoinNum());
    EXPECT_EQ(ingots + 3, player->getGoldNum());

    // A count from the server as large as an int holds: the gold stops at the largest int.
    held(6117)->setCount(INT_MAX);
    bag()->setPendingType(6117);
    inject(ReplyEvent::kPropsDestroy, &reply);
    EXPECT_EQ(INT_MAX, player->getGoldNum());
}

TEST_F(BagScreenTest, APropUsedWhileThePropsListLandsIsLookedUpAfresh)
{
    enterBag();
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    const int stamina = player->getFightPowerNum();
    // The dialog is given the present record, and the list reply that follows puts another in its
    // place. The tap on the open button then works only if the prop is found by its type instead
    // of through the old pointer.
    BGItemDetailLayer* detail = BGItemDetailLayer::create();
    detail->setBagScene(bag());
    detail->setItem(held(kStamina));
    CCDirector::sharedDirector()->getRunningScene()->addChild(detail, SC_BaoGuo::kDialogZOrder);
    // The list reply replaces every prop record while the dialog and the scene wait.
    Client::getInstance()->request_props_list();
    ASSERT_TRUE(waitUntil([&] { return requests("GET", "/props").size() >= 2u; }, "the second props list"));
    step(10);
    ASSERT_TRUE(tap("btn_open"));
    Client::getInstance()->request_props_list();
    ASSERT_TRUE(waitUntil([&] { return player->getFightPowerNum() == stamina + kPropEffect; }, "the stamina"));
    // The hub asked for the first list and the test for the second; the request right after the
    // tap and the one that belongs to the use make four. After the last of them the count must
    // still be 2, so the use was neither lost nor booked twice.
    ASSERT_TRUE(waitUntil([&] { return requests("GET", "/props").size() >= 4u; }, "the lists after the use"));
    step(10);
    EXPECT_EQ(2, held(kStamina)->getCount());
    EXPECT_EQ(2, countInWorld(veteranInWorld(), kStamina));
}

TEST_F(BagScreenTest, RebuildsKeepTheScrollAndTheFirstShowsTheTop)
{
    enterHub();
    // Six props on top of the four make the list taller than its view. Without that there would be
    // no room to scroll and the offset set below would mean nothing.
    for (int type = 6030; type < 6036; ++type)
    {
        Consumable* prop = new Consumable(type);
        prop->setCount(1);
        PlayerRecord::GetSingletonPtr()->addConsumable(prop);
    }
    enter(SS_BaoGuo);
    UIDragPanel* list = bag()->list();
    // The value is negative: with a view of 700 and an inner height of 1300 the top lies at -600.
    // Adding 200 below then scrolls to -400, a place that is neither end, so a reset to either
    // would show.
    const float top = list->getSize().height - list->getInnerContainerSize().height;
    EXPECT_FLOAT_EQ(top, list->getInnerContainerPosition().y);
    list->setInnerContainerPosition(CCPoint(0, top + 200.0f), false);
    // Twice on purpose: the first-time rule that shows the top must not apply again on a later
    // rebuild, and small shifts would add up.
    bag()->InitItem();
    bag()->InitItem();
    EXPECT_FLOAT_EQ(top + 200.0f, list->getInnerContainerPosition().y);
}

TEST_F(BagScreenTest, SilverGoldAndEmptyPropsGetNoRowAndTheListKeepsItsHeight)
{
    enterHub();
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    for (Consumable* prop : player->getConsumableList())
    {
        // The records stay in the list with a count of 0, so the bag has to leave them out by
        // itself. The money props below have a count above 0 and are left out because of their
        // type.
        prop->setCount(0);
    }
    for (int type : {6116, 6117})
    {
        Consumable* money = new Consumable(type);
        money->setCount(5);
        player->addConsumable(money);
    }
    enter(SS_BaoGuo);
    EXPECT_EQ(0, rowCount());
    // With no rows the inner height falls back to the view's height. An inner height of 0 would
    // turn the scroll limits round.
    EXPECT_FLOAT_EQ(bag()->list()->getSize().height, bag()->list()->getInnerContainerSize().height);
}

// The veteran's bag with thirty more props than the checked-in four: longer than its view, and
// long enough that their order among props of one star is not left to chance.
class BagLongerThanItsViewTest : public BagScreenTest
{
protected:
    static constexpr int kFirstAdded = 6015;
    static constexpr int kAdded = 30;
    // A stamina prop held once: its use takes its row away.
    static constexpr int kUsedUp = kFirstAdded;

    std::string worldText() const override
    {
        std::ifstream in(STANDIN_WORLD_FILE);
        std::stringstream buffer;
        buffer << in.rdbuf();
        std::string text = buffer.str();
        // The line is searched literally as an anchor. If the sample world changes this line the
        // function gives an empty text instead of a world without the added props, so the tests
        // can't pass on a bag that is too short.
        const size_t last = text.find("  props { id: \"p4\" prop_type: 6084 num: 1 }");
        if (last == std::string::npos)
        {
            return std::string();
        }
        std::string props;
        // The for header doesn't count the additions: added grows only after a type has been used,
        // so skipped types don't shorten the list. With the present constants the types run from
        // 6015 to 6044.
        for (int type = kFirstAdded, added = 0; added < kAdded; ++type)
        {
            if (type == kStamina || type == kRename)
            {
                continue;
            }
            props += "  props { id: \"x" + std::to_string(type) + "\" prop_type: " + std::to_string(type) +
                     " num: " + (type == kUsedUp ? "1" : "2") + " }\n";
            ++added;
        }
        // Inserts after the line break that ends the anchor line, so the new props lie within the
        // same player entry, right behind the fourth prop.
        return text.insert(text.find('\n', last) + 1, props);
    }

    // The screen height of each built row's use button, by its prop type, top row first.
    static std::vector<std::pair<int, float>> useButtonsOnScreen()
    {
        // Holds built rows only, which may include some just outside the view. Screen y grows
        // upwards, so sorting by falling height puts the top row first; the comparisons of before
        // and after depend on that order.
        std::vector<std::pair<int, float>> shown;
        for (UIWidget* row : childrenOf(bag()->list()))
        {
            for (UIWidget* part : childrenOf(row))
            {
                if (dynamic_cast<UIButton*>(part))
                {
                    shown.emplace_back(part->getTag(), screenRect(part).getMidY());
                }
            }
        }
        std::sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        return shown;
    }

    void scrollToMiddleOf(int propType)
    {
        // Works from the bag's list of row types, because a row far from the view has no widget
        // whose position could be read.
        const std::vector<int>& types = bag()->rowTypes();
        const auto found = std::find(types.begin(), types.end(), propType);
        ASSERT_NE(types.end(), found) << propType;
        UIDragPanel* list = bag()->list();
        const float inner = list->getInnerContainerSize().height;
        // The first row lies 65 below the top of the inner container and each further row one
        // pitch lower, so the row at index 2 is at inner - 65 - 2 * pitch. The formula must stay
        // equal to the bag's own layout; the last check here notices a difference, since the row
        // would then not be built.
        const float row = inner - 65.0f - SC_BaoGuo::kRowPitch * static_cast<float>(found - types.begin());
        const float shown = list->getSize().height;
        const float y = std::max(shown - inner, std::min(0.0f, shown / 2 - row));
        list->setInnerContainerPosition(CCPoint(0, y), false);
        step(2);
        ASSERT_NE(nullptr, rowPart<UIButton>(propType)) << propType;
    }

    // Waits until a props list asked for after the count given has come back and rebuilt the
    // rows: the client sends one request at a time, so a marker reaching the stand-in follows
    // the list's reply.
    void awaitListAfter(size_t lists)
    {
        // The caller takes the count before its tap. Taken afterwards, it could already include
        // the awaited request, and the wait would run until its time limit.
        ASSERT_TRUE(waitUntil([&] { return requests("GET", "/props").size() > lists; }, "the props list request"));
        mark();
        step(5);
    }
};

TEST_F(BagLongerThanItsViewTest, AfterAUseEveryRemainingRowStaysUnderTheFinger)
{
    enterBag();
    ASSERT_EQ(kAdded + 4, static_cast<int>(PlayerRecord::GetSingletonPtr()->getConsumableList().size()));
    scrollToMiddleOf(kUsedUp);
    const std::vector<std::pair<int, float>> before = useButtonsOnScreen();
    // The iterator is used further down for its distance from begin(), so before must stay
    // unchanged.
    const auto used = std::find_if(before.begin(), before.end(), [](const auto& b) { return b.first == kUsedUp; });
    ASSERT_NE(before.end(), used);
    const size_t lists = requests("GET", "/props").size();
    tapWidget(rowPart<UIButton>(kUsedUp));
    ASSERT_TRUE(waitUntil([] { return held(kUsedUp) == nullptr; }, "the used-up prop"));
    awaitListAfter(lists);
    // Rows above the used one keep their place, those below move up into the slot above.
    std::vector<std::pair<int, float>> expected;
    for (size_t i = 0; i < before.size(); ++i)
    {
        if (before[i].first == kUsedUp)
        {
            continue;
        }
        // If the used row is at index 3, row 2 keeps the height of slot 2, while row 4 gets the
        // height that row 3 had. One slot at the bottom becomes free.
        const size_t slot = i < static_cast<size_t>(used - before.begin()) ? i : i - 1;
        expected.emplace_back(before[i].first, before[slot].second);
    }
    std::vector<std::pair<int, float>> after = useButtonsOnScreen();
    // A row from further down may have been built in the freed slot. It wasn't in the list before
    // the use, so it has no expected place and is taken out; rows that were there and are missing
    // now still make the comparison fail.
    after.erase(std::remove_if(after.begin(), after.end(),
                               [&](const auto& a) {
                                   return std::none_of(expected.begin(), expected.end(),
                                                       [&](const auto& e) { return e.first == a.first; });
                               }),
                after.end());
    EXPECT_EQ(expected, after);

    // The rename card's use opens its dialog and asks for the list; the same place tapped
    // again, once the list is in, is still the rename card.
    scrollToMiddleOf(kRename);
    UIButton* rename = rowPart<UIButton>(kRename);
    ASSERT_NE(nullptr, rename);
    // Only the place is kept. The list reply rebuilds the rows, so the button itself can't be used
    // for the second tap.
    const CCRect place = screenRect(rename);
    const size_t renameLists = requests("GET", "/props").size();
    tapAt(CCPoint(place.getMidX(), place.getMidY()));
    step(2);
    ASSERT_TRUE(waitUntil([] { return onRunningScene<IteamChangeNameLayer>() != nullptr; }, "the rename dialog"));
    awaitListAfter(renameLists);
    ASSERT_TRUE(tap("cancle_btn"));
    step(2);
    ASSERT_EQ(nullptr, onRunningScene<IteamChangeNameLayer>());
    tapAt(CCPoint(place.getMidX(), place.getMidY()));
    step(2);
    EXPECT_TRUE(waitUntil([] { return onRunningScene<IteamChangeNameLayer>() != nullptr; }, "the rename dialog again"));
    mark();
    step(5);
    // Neither tap spent a stamina prop: the count is as at the start, on the client and on the
    // server.
    EXPECT_EQ(3, held(kStamina)->getCount());
    EXPECT_EQ(3, countInWorld(veteranInWorld(), kStamina));
}

// The player opens the recharge from the board over the bag and the first recharge brings two
// more boxes: their row shows the new count at once, and no row moves.
TEST_F(BagLongerThanItsViewTest, ARechargesGiftsShowInTheirRowAtOnceWithoutMovingTheRows)
{
    enterBag();
    scrollToMiddleOf(kBox);
    const std::vector<std::pair<int, float>> before = useButtonsOnScreen();
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    const int boxes = held(kBox)->getCount();
    ASSERT_EQ(countText(boxes), shownCount(kBox));

    ASSERT_TRUE(tap("addYanBaoBtn"));
    // The recharge is a shared layer, so it exists apart from the scene. Visible alone would not
    // do: its parent must be the bag, or the gifts would arrive with no bag below it.
    ShareLayer* recharge = ShareLayerManager::m_ptr->GetLayer(SL_Recharge);
    ASSERT_TRUE(recharge->isVisible() && recharge->getParent() == bag()) << "the recharge over the bag";
    game::m_recharges_create credit;
    credit.set_gold(player->getGoldNum() + 100);
    game::Gift* gift = credit.add_gifts();
    gift->set_gift_type(kBox);
    gift->set_num(2);
    // Injected directly, with no props list behind it. The new count in the row can thus come only
    // from the booking of the gifts.
    inject(ReplyEvent::kRechargesCreate, &credit);
    ASSERT_EQ(boxes + 2, held(kBox)->getCount());
    step(2);
    EXPECT_EQ(countText(boxes + 2), shownCount(kBox));
    EXPECT_EQ(before, useButtonsOnScreen());
}

TEST_F(BagScreenTest, AThousandPropsScrollFromTopToBottomAndBackWithEveryRowInPlace)
{
    // The stand-in's thousand props cycle through the bag's prop types: one row a type.
    const int kProps = 1000;
    ASSERT_TRUE(launchLoggedIn(kVeteran, kVeteranPassword));
    PlayerRecord::GetSingletonPtr()->setNewbie(kNoAnnouncements);
    // The row count must be set before the props list is requested, which is why this test logs in
    // by itself instead of calling enterHub, where the list is already loaded.
    server().setListRows(kProps);
    Client::getInstance()->request_props_list();
    const size_t types = static_cast<size_t>(standin::LongLists::kBagPropTypes);
    ASSERT_TRUE(waitUntil([&] { return PlayerRecord::GetSingletonPtr()->getConsumableList().size() == types; },
                          "the thousand props"));
    enter(SS_BaoGuo);
    std::vector<int> expected;
    std::vector<int> counts(types, 0);
    for (int i = 0; i < kProps; ++i)
    {
        const int type = standin::LongLists::propType(i);
        // The post-increment counts the prop and tells whether it is the first of its type. The
        // sequence A, B, A gives the order A, B and the counts 2 and 1.
        if (counts[static_cast<size_t>(type - standin::LongLists::kFirstPropType)]++ == 0)
        {
            expected.push_back(type);
        }
    }
    // Must be a stable sort: props of one star keep the order in which they first came, and the
    // bag's row order is compared element by element.
    std::stable_sort(expected.begin(), expected.end(),
                     [](int a, int b) { return held(a)->getStar() > held(b)->getStar(); });
    ASSERT_EQ(expected, bag()->rowTypes());
    UIDragPanel* panel = bag()->list();
    const float height = SC_BaoGuo::kRowPitch * static_cast<float>(types);
    ASSERT_FLOAT_EQ(height, panel->getInnerContainerSize().height);
    const LazyRows& rows = bag()->rows();
    // Two views full of rows and two for the edges. If a view holds five rows the limit is 12, far
    // below the number of types only if rows outside the view are really released.
    const size_t most = static_cast<size_t>(2.0f * panel->getSize().height / SC_BaoGuo::kRowPitch) + 2;
    std::vector<bool> seen(types, false);
    screentest::ListWalk::walk(panel, [&] { step(1); }, [&](float low, float high) {
        EXPECT_LE(rows.builtCount(), most);
        for (size_t j = 0; j < types; ++j)
        {
            const float y = height - 65.0f - SC_BaoGuo::kRowPitch * static_cast<float>(j);
            // Only rows whose centre lies in the visible band must exist. Those outside may or may
            // not be built, so nothing is demanded of them.
            if (y < low || y > high)
            {
                continue;
            }
            UIWidget* row = rows.rowAt(j);
            // An ASSERT in a lambda leaves only the lambda, not the test. The walk goes on, but
            // the row stays unmarked in seen unless a later step finds it right.
            ASSERT_NE(nullptr, row) << "row " << j << " in view " << low;
            ASSERT_EQ(panel->getInnerContainer(), row->getParent());
            ASSERT_FLOAT_EQ(310.0f, row->getPosition().x);
            ASSERT_FLOAT_EQ(y, row->getPosition().y) << "row " << j;
            const int type = expected[j];
            std::vector<std::string> texts;
            for (UIWidget* part : childrenOf(row))
            {
                if (UILabel* label = dynamic_cast<UILabel*>(part))
                {
                    texts.push_back(label->getStringValue());
                }
                else if (dynamic_cast<UIButton*>(part))
                {
                    ASSERT_EQ(type, part->getTag()) << "row " << j;
                }
            }
            const int count = counts[static_cast<size_t>(type - standin::LongLists::kFirstPropType)];
            const std::vector<std::string> shown{held(type)->getName(), text("A117") + ":" + std::to_string(count)};
            // The first label is the name and the last the count; labels between them aren't
            // compared. Checking both notices a reused row that kept the text of the prop it
            // showed before.
            ASSERT_EQ(shown, (std::vector<std::string>{texts.front(), texts.back()})) << "row " << j;
            seen[j] = true;
        }
    });
    // Without this the test could pass although the walk skipped rows, since the checks above
    // cover only what came into view.
    EXPECT_EQ(types, static_cast<size_t>(std::count(seen.begin(), seen.end(), true)));
}

// --- Bag: boxes, gift packs and the detail ---------------------------------------------

TEST_F(BagScreenTest, ABoxOfThreeGiftsListsThemAndTheyAreBooked)
{
    enterBag();
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    const int coins = player->getCoinNum();
    revealAndTap<UIButton>(kBox);
    ASSERT_TRUE(waitUntil([] { return onRunningScene<BGItemListLayer>() != nullptr; }, "the box's rewards"));
    BGItemListLayer* rewards = onRunningScene<BGItemListLayer>();
    EXPECT_EQ(3, rewards->rewardCount());
    // Three rows are shorter than the view: they start at its top, not at its bottom.
    const float top = rewards->list()->getSize().height;
    // The premise of the test: if the pitch grew until three rows filled the view, the positions
    // below would no longer prove that a short list starts at the top.
    ASSERT_LT(3 * BGItemListLayer::kRewardPitch, top);
    EXPECT_FLOAT_EQ(top, rewards->innerHeight());
    std::vector<float> rows;
    for (UIWidget* row : childrenOf(rewards->list()))
    {
        rows.push_back(row->getPosition().y);
    }
    const float pitch = BGItemListLayer::kRewardPitch;
    // A row's position is its lower edge, so the first lies one pitch below the top and the third
    // three pitches below. Rows laid from the bottom would start at 2 * pitch and fail here.
    EXPECT_EQ((std::vector<float>{top - pitch, top - 2 * pitch, top - 3 * pitch}), rows);
    EXPECT_EQ(text("A206"), rewards->titleText());
    EXPECT_EQ(text("A824"), rewards->rewardText());
    EXPECT_EQ(coins + 500, player->getCoinNum());
    EXPECT_EQ(4, countInWorld(veteranInWorld(), kBox));
    step(3);
    EXPECT_TRUE(readableScreenshot("bag_box.png").isNotUniform());
    ASSERT_TRUE(tap("btn_ok"));
    EXPECT_EQ(nullptr, onRunningScene<BGItemListLayer>());
}

TEST_F(BagScreenTest, AGiftPackPreviewListsItsContentsWithTheSoulSuffixBelow2000)
{
    enterBag();
    // Taps the picture, not the button: the picture opens the preview and spends nothing, while
    // the button would open the pack.
    revealAndTap<UIImageView>(kGiftPack);
    BGItemListLayer* preview = onRunningScene<BGItemListLayer>();
    ASSERT_NE(nullptr, preview);
    EXPECT_EQ(kGiftPack, preview->previewedType());
    EXPECT_EQ(text("A567"), preview->titleText());
    EXPECT_FLOAT_EQ(600.0f, preview->innerHeight());
    std::vector<float> rows;
    std::vector<std::string> names;
    for (UIWidget* frame : childrenOf(preview->list()))
    {
        rows.push_back(frame->getPosition().y);
        for (UIWidget* part : childrenOf(frame))
        {
            UILabel* label = dynamic_cast<UILabel*>(part);
            // A frame has several labels and its origin lies inside it, so a positive y picks the
            // one in the upper half, which is the name.
            if (label && label->getPosition().y > 0)
            {
                names.push_back(label->getStringValue());
            }
        }
    }
    // The first frame lies 65 below the inner height of 600, and each further one 125 lower: 535,
    // 410, 285.
    EXPECT_EQ((std::vector<float>{535.0f, 410.0f, 285.0f}), rows);
    ASSERT_EQ(3u, names.size());
    const std::string suffix = text("A101");
    EXPECT_EQ(suffix, names[0].substr(names[0].size() - suffix.size())) << "skill 1001";
    EXPECT_EQ(std::string::npos, names[1].find(suffix)) << "armour 3001";
    step(2);
    EXPECT_TRUE(readableScreenshot("bag_gift_preview.png").isNotUniform());
    ASSERT_TRUE(tap("btn_close"));

    Consumable* big = new Consumable(6085);
    big->setCount(1);
    PlayerRecord::GetSingletonPtr()->addConsumable(big);
    BGItemListLayer* six = BGItemListLayer::create();
    six->setItem(big);
    // Six entries of 125 need 750, more than the 600 that three entries get. Three would need only
    // 375, so 600 is the least height.
    EXPECT_FLOAT_EQ(750.0f, six->innerHeight());
    BGItemListLayer* unknown = BGItemListLayer::create();
    // A prop type without listed contents must give an empty list with its title, not a failure.
    // The record is a local object and ends with the test.
    Consumable none(6090);
    unknown->setItem(&none);
    EXPECT_EQ(0u, childrenOf(unknown->list()).size());
    EXPECT_EQ(text("A567"), unknown->titleText());
}

TEST_F(BagScreenTest, TheDetailDialogUsesTheProp)
{
    enterBag();
    revealAndTap<UIImageView>(kStamina);
    BGItemDetailLayer* detail = onRunningScene<BGItemDetailLayer>();
    ASSERT_NE(nullptr, detail);
    EXPECT_EQ(kStamina, detail->propType());
    step(2);
    EXPECT_TRUE(readableScreenshot("bag_detail.png").isNotUniform());
    // Marked while the detail is open, so propsListSentSince below sees only the list that the use
    // itself asks for.
    const size_t from = mark();
    ASSERT_TRUE(tap("btn_open"));
    EXPECT_EQ(nullptr, onRunningScene<BGItemDetailLayer>());
    // The record is looked up and tested for null on each pass, since the list reply may be
    // replacing it between two frames.
    ASSERT_TRUE(waitUntil([&] { return held(kStamina) && held(kStamina)->getCount() == 2; }, "the use reply"));
    EXPECT_EQ(1u, requests("POST", "/props/6014").size());
    EXPECT_TRUE(propsListSentSince(from));
}

// --- Rename ----------------------------------------------------------------------------

TEST_F(BagScreenTest, RenameRefusesEmptyAndLeadingBlankNamesAndStopsAtTheSeventhCharacter)
{
    enterBag();
    request_use_item(kRename);
    step(2);
    IteamChangeNameLayer* dialog = onRunningScene<IteamChangeNameLayer>();
    ASSERT_NE(nullptr, dialog);
    // The two refused kinds: no name at all, and a name whose first character is a blank even
    // though letters follow.
    for (const char* refused : {"", " Liu"})
    {
        typeName(dialog, refused);
        ASSERT_TRUE(tap("ok_btn"));
        ASSERT_NE(nullptr, MessageLayer::m_instance) << "\"" << refused << "\"";
        EXPECT_EQ(text("A466"), std::string(MessageLayer::m_instance->getLabel()->getStringValue()));
        // The message box is taken down and its static pointer cleared by hand. Otherwise the
        // second pass would find the box of the first, and its check would prove nothing about the
        // second name.
        MessageLayer::m_instance->removeFromParent();
        MessageLayer::m_instance = nullptr;
        step(2);
    }
    EXPECT_TRUE(requests("POST", "/users/set_name").empty());
    typeName(dialog, "abcdefghij");
    EXPECT_STREQ("abcdefg", dialog->nameBox()->getText());
    typeName(dialog, "八个字的更好名字");
    // The limit counts characters, not bytes: seven of these take 21 bytes, while the seven Latin
    // letters above take 7. Both are cut after the seventh character.
    EXPECT_STREQ("八个字的更好名", dialog->nameBox()->getText());
    ASSERT_TRUE(tap("cancle_btn"));
    EXPECT_EQ(nullptr, onRunningScene<IteamChangeNameLayer>());
}

// --- Handbook --------------------------------------------------------------------------

UIImageView* firstTouchableTile(UIDragPanel* panel)
{
    // Entries the player hasn't got show an icon that takes no touches, so the first touchable
    // icon belongs to a known entry. nullptr means that the panel shows none.
    for (UIWidget* tile : childrenOf(panel))
    {
        for (UIWidget* part : childrenOf(tile))
        {
            UIImageView* icon = dynamic_cast<UIImageView*>(part);
            if (icon && icon->isTouchEnabled())
            {
                return icon;
            }
        }
    }
    return nullptr;
}

TEST_F(BagScreenTest, HandbookFromTheHubSwitchesGroupsAndOpensTheDetail)
{
    enterHub();
    ASSERT_TRUE(tap("bt_tujian"));
    ASSERT_TRUE(waitForScene(SS_Handbook));
    step(2);
    sc_handbook* book = handbook();
    EXPECT_FALSE(book->detailPanel()->isVisible());
    EXPECT_EQ(hb_select_hero, book->selectedGroup());
    EXPECT_TRUE(readableScreenshot("handbook.png").isNotUniform());

    UIImageView* hero = firstTouchableTile(book->get_hb_drag());
    ASSERT_NE(nullptr, hero) << "the veteran's heroes are known";
    tapWidget(hero);
    EXPECT_TRUE(book->detailPanel()->isVisible());
    ASSERT_NE(nullptr, book->shownHero());
    EXPECT_NE(nullptr, book->shownHero()->GetSkill(0)) << "the talent of a handbook hero";
    // Hidden by the test itself, so that the panel doesn't lie over the group buttons and catch
    // the next taps.
    book->detailPanel()->SetVisible(false);

    const size_t heroTiles = childrenOf(book->get_hb_drag()).size();
    ASSERT_TRUE(tap("skill_btn"));
    EXPECT_EQ(hb_select_skill, book->selectedGroup());
    const size_t skillTiles = childrenOf(book->get_hb_drag()).size();
    // The second tap on the group already chosen must neither empty the grid nor add its tiles
    // once more, hence the comparison of the number of tiles.
    ASSERT_TRUE(tap("skill_btn"));
    EXPECT_EQ(hb_select_skill, book->selectedGroup());
    EXPECT_EQ(skillTiles, childrenOf(book->get_hb_drag()).size());
    UIImageView* skill = firstTouchableTile(book->get_hb_drag());
    ASSERT_NE(nullptr, skill) << "the veteran's skill is known";
    tapWidget(skill);
    EXPECT_TRUE(book->detailPanel()->isVisible());
    ASSERT_NE(nullptr, book->detailPanel()->item());
    EXPECT_EQ(0, book->detailPanel()->item()->GetType()) << "a skill";
    book->detailPanel()->SetVisible(false);
    ASSERT_TRUE(tap("hero_btn"));
    EXPECT_EQ(heroTiles, childrenOf(book->get_hb_drag()).size());
}

TEST_F(BagScreenTest, TheHandbooksHeroesDragFromTheFirstRowToTheLastAndBackWithoutOpeningADetail)
{
    enterHub();
    ASSERT_TRUE(tap("bt_tujian"));
    ASSERT_TRUE(waitForScene(SS_Handbook));
    step(2);
    sc_handbook* book = handbook();
    // The walk gets the finger as three functions, because the touch helpers belong to the fixture
    // and ListWalk knows nothing of it.
    const screentest::ListWalk::Finger finger{[this](const CCPoint& at) { fingerDown(at); },
                                              [this](const CCPoint& at) { fingerMove(at); },
                                              [this](const CCPoint& at) { fingerUp(at); }};
    // Checked in the course of the walk: a drag that begins on an entry must not count as a tap
    // when the finger lifts, or the detail would open.
    const auto noDetailOpened = [book] {
        return book->detailPanel()->isVisible() ? ::testing::AssertionFailure() << "an entry's detail opened"
                                                : ::testing::AssertionSuccess();
    };
    // The walk runs once with the finger on the entries and once beside them, as the touch reaches
    // the panel by different ways. Both start from the first row, to which the earlier walk
    // returns.
    for (const screentest::ListWalk::Grip grip :
         {screentest::ListWalk::Grip::kControl, screentest::ListWalk::Grip::kBesideControls})
    {
        SCOPED_TRACE(grip == screentest::ListWalk::Grip::kControl ? "on controls" : "beside controls");
        EXPECT_TRUE(screentest::ListWalk::dragWalk(book->get_hb_drag(), finger, [this] { step(1); }, noDetailOpened,
                                                   grip));
    }
}

TEST_F(BagScreenTest, OnATallScreenTheHandbookGrowsAndMovesUp)
{
    enterHub();
    // Must come before the handbook is entered, as the scene lays itself out when it is built. The
    // normal height is 960, so 1136 leaves 176 more.
    CCEGLView::sharedOpenGLView()->setDesignResolutionSize(640, 1136, kResolutionExactFit);
    ASSERT_FLOAT_EQ(176.0f, ViewHelper::extraHeight());
    enter(SS_Handbook);
    sc_handbook* book = handbook();
    UIDragPanel* grid = book->get_hb_drag();
    EXPECT_FLOAT_EQ(685.0f + 176.0f, grid->getSize().height);
    EXPECT_FLOAT_EQ(825.0f + 176.0f, widget("horizontal_label_img")->getPosition().y);
    // The detail panel moves by half the extra height, 176 / 2 = 88, and so stays in the middle,
    // while the grid takes the whole 176.
    EXPECT_FLOAT_EQ(88.0f, book->detailPanel()->getPositionY());
    // The grown view holds the skills' rows: the first starts at its top, not a strip below.
    ASSERT_TRUE(tap("skill_btn"));
    const std::vector<UIWidget*> tiles = childrenOf(grid);
    ASSERT_FALSE(tiles.empty());
    EXPECT_FLOAT_EQ(grid->getSize().height, grid->getInnerContainerSize().height);
    EXPECT_FLOAT_EQ(grid->getInnerContainerSize().height - handbook_data::kTopOffset, tiles[0]->getPosition().y);
}

// --- Catalogue -------------------------------------------------------------------------

std::vector<S_TuJian_Info> entries(int count, int firstId, int type)
{
    // Ids repeat in threes and grades in fives, so a few valid ids fill a grid of any length.
    // Eight entries from id 1 get the ids 1, 2, 3, 1, 2, 3, 1, 2 and the grades 1 to 5, then 1 to
    // 3.
    std::vector<S_TuJian_Info> list(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        list[static_cast<size_t>(i)].id = firstId + i % 3;
        list[static_cast<size_t>(i)].grade = 1 + i % 5;
        list[static_cast<size_t>(i)].type = type;
    }
    return list;
}

TEST_F(BagScreenTest, CatalogueGridFollowsItsEntriesAndItsTabBarLeadsBack)
{
    enterHub();
    enter(SS_TuJian);
    SC_TuJian* book = catalogue();
    EXPECT_EQ(0u, childrenOf(book->gridPanel()).size()) << "nothing fills the lists";
    // The lists are set for the three modes first, and ShowFrame then builds the grid for the mode
    // in force, the heroes. The other two are built when their buttons are tapped.
    book->setEntries(SC_TuJian::kHeroMode, entries(8, 1, S_TuJian_Info::kHero));
    book->setEntries(SC_TuJian::kEquipmentMode, entries(17, 2000, S_TuJian_Info::kWeapon));
    book->setEntries(SC_TuJian::kSkillMode, entries(3, 1000, S_TuJian_Info::kSkill));
    book->ShowFrame();
    // Two rows fit the view: the grid is as tall as the view, the rows from its top.
    const float view = book->gridPanel()->getSize().height;
    EXPECT_FLOAT_EQ(view, book->gridPanel()->getInnerContainerSize().height);
    std::vector<UIWidget*> tiles = childrenOf(book->gridPanel());
    ASSERT_EQ(8u, tiles.size());
    EXPECT_FLOAT_EQ(view - 70.0f, tiles[0]->getPosition().y);
    // Four tiles make a row, so index 4 is the first of the second row: back at the left edge and
    // 170 lower, 70 + 170 = 240 below the top.
    EXPECT_FLOAT_EQ(85.0f, tiles[4]->getPosition().x);
    EXPECT_FLOAT_EQ(view - 240.0f, tiles[4]->getPosition().y);

    ASSERT_TRUE(tap("btn_Equ"));
    EXPECT_EQ(SC_TuJian::kEquipmentMode, book->mode());
    // Seventeen tiles need five rows, the last with a single tile: 5 * 170 = 850, now more than
    // the view.
    EXPECT_FLOAT_EQ(850.0f, book->gridPanel()->getInnerContainerSize().height);
    tiles = childrenOf(book->gridPanel());
    ASSERT_EQ(17u, tiles.size());
    UILabel* name = nullptr;
    for (UIWidget* part : childrenOf(tiles[0]))
    {
        // Keeps the first label found; later labels of the tile don't replace it.
        name = name ? name : dynamic_cast<UILabel*>(part);
    }
    ASSERT_NE(nullptr, name);
    EXPECT_EQ(text("L1"), std::string(name->getStringValue()));
    ASSERT_TRUE(tap("btn_Equ"));
    EXPECT_EQ(17u, childrenOf(book->gridPanel()).size()) << "the shown category stays";

    ASSERT_TRUE(tap("btn_Skill"));
    tiles = childrenOf(book->gridPanel());
    ASSERT_EQ(3u, tiles.size());
    for (UIWidget* part : childrenOf(tiles[1]))
    {
        if (UILabel* label = dynamic_cast<UILabel*>(part))
        {
            EXPECT_EQ(text("K3"), std::string(label->getStringValue()));
        }
    }
    EXPECT_TRUE(readableScreenshot("catalogue.png").isNotUniform());
    // The tab bar takes taps half a second after it came.
    step(30);
    ASSERT_TRUE(tap("bt_mainPage"));
    EXPECT_TRUE(waitForScene(SS_Main));
}

// Both catalogues, each with a category whose three rows fit the view: a drag that begins on
// a tile leaves the first row whole at the view's top, not cut off above an empty strip.
TEST_F(BagScreenTest, ACatalogueCategoryWhoseRowsFitStaysAtItsTopUnderADrag)
{
    enterHub();
    // The same steps run on both books because each has its own grid code. The trace names the
    // book in a failure, as the checks are shared.
    for (const sceneState_t book : {SS_Handbook, SS_TuJian})
    {
        SCOPED_TRACE(book == SS_Handbook ? "the handbook" : "the catalogue");
        enter(book);
        // The tab bar takes taps half a second after it came.
        step(30);
        UIDragPanel* grid = nullptr;
        if (book == SS_Handbook)
        {
            ASSERT_TRUE(tap("skill_btn"));
            grid = handbook()->get_hb_drag();
        }
        else
        {
            catalogue()->setEntries(SC_TuJian::kSkillMode, entries(12, 1000, S_TuJian_Info::kSkill));
            ASSERT_TRUE(tap("btn_Skill"));
            grid = catalogue()->gridPanel();
        }
        // Rounds up to whole rows of four: 12 tiles give 15 / 4 = 3, and 9 tiles give 3 as well.
        const size_t rows = (childrenOf(grid).size() + 3) / 4;
        ASSERT_GT(rows, 0u);
        ASSERT_LE(static_cast<float>(rows) * handbook_data::kRowHeight, grid->getSize().height) << "rows that fit";
        dragUpFromTheLastTile(grid);
        // The sum is the height at which the upper edge of the content lies in the view. If it
        // equals the view's height the first row touches the top; a larger sum would mean that the
        // row is pushed out above.
        EXPECT_FLOAT_EQ(grid->getSize().height,
                        grid->getInnerContainerPosition().y + grid->getInnerContainerSize().height);
    }
}

TEST_F(BagScreenTest, ACatalogueHerosTalentTapIsHarmless)
{
    enterHub();
    enter(SS_TuJian);
    SC_TuJian* book = catalogue();
    book->setEntries(SC_TuJian::kHeroMode, entries(2, 1, S_TuJian_Info::kHero));
    book->ShowFrame();
    // The tiles have no names of their own that tap() could use. The second one is taken so that
    // the selected index is 1 and can't be mistaken for a default of 0.
    childrenOf(book->gridPanel())[1]->setName("second_tile");
    ASSERT_TRUE(tap("second_tile"));
    EXPECT_EQ(1, book->selectedIndex());
    ASSERT_TRUE(book->detailPanel()->isVisible());
    // Calls the handler directly, with no sender, for a hero that came from a bare catalogue entry
    // and not from the player's records. The step afterwards lets anything it put off to a later
    // frame happen before the check.
    book->detailPanel()->onHeroSkillClick(nullptr);
    step(2);
    EXPECT_EQ(book->detailPanel(), onRunningScene<ItemDetailLayer>()) << "no second panel";
}

} // namespace
