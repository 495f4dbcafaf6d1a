/*
 * Checks a menu from two sides: how it follows a touch over its items, and where its alignment
 * methods place them. Gestures enter at a headless window surface and travel through the view and
 * the touch dispatcher to the menu. Items write what is done to them in a log that the tests
 * compare in full, so a missing, extra or misplaced call shows. The alignment tests need no
 * touches and read the items' positions directly. The set-up fixes window size and scale, so the
 * coordinates in the tests can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AssertCatcher.h"
#include "CCDirector.h"
#include "EngineReset.h"
#include "HeadlessGL.h"
#include "cocoa/CCInteger.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "menu_nodes/CCMenu.h"
#include "menu_nodes/CCMenuItem.h"
#include "platform/linux/CCDirectorCaller.h"
#include "platform/linux/CCEGLView.h"
#include "touch_dispatcher/CCTouch.h"
#include "touch_dispatcher/CCTouchDispatcher.h"

using namespace engine2d;

namespace {

const int kWinWidth = 320;
const int kWinHeight = 480;

// An item that notes what the menu does to it in a shared log.
class LoggingItem : public CCMenuItem
{
public:
    // The log is borrowed and must outlive the item; the fixture's own log does. There is no
    // target, so activating leaves a note and calls nothing else.
    static LoggingItem* create(const char* name, std::vector<std::string>* log, float w = 40, float h = 40)
    {
        LoggingItem* item = new LoggingItem();
        item->initWithTarget(nullptr, nullptr);
        item->m_name = name;
        item->m_log = log;
        item->setContentSize(CCSize(w, h));
        item->autorelease();
        return item;
    }
    void selected() override { CCMenuItem::selected(); note("selected"); }
    void unselected() override { CCMenuItem::unselected(); note("unselected"); }
    // The note is written whether or not the base acts on the call, so a log line tells what the
    // menu asked for and not what the item did.
    void activate() override { CCMenuItem::activate(); note("activated"); }

private:
    void note(const char* what) { m_log->push_back(m_name + " " + what); }
    std::string m_name;
    std::vector<std::string>* m_log = nullptr;
};

// A layer behind the menu that claims every touch and counts them.
class BackLayer : public CCLayer
{
public:
    // The touch settings are made before the layer enters the stage, so it registers once, with
    // the given priority.
    static BackLayer* create(int priority)
    {
        BackLayer* layer = new BackLayer();
        layer->init();
        layer->setTouchMode(kCCTouchesOneByOne);
        layer->setTouchPriority(priority);
        layer->setTouchEnabled(true);
        layer->autorelease();
        return layer;
    }
    // Returning true claims the touch, so the count shows how many touches the menu let through to
    // this layer.
    bool ccTouchBegan(CCTouch*, CCEvent*) override { ++began; return true; }
    void ccTouchEnded(CCTouch*, CCEvent*) override {}
    int began = 0;
};

// A 320 x 480 window, one pixel a point, with a running scene. The menu's origin is the
// window centre (160, 240); item A sits at (-50, 0) and B at (50, 0), both 40 x 40.
class MenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Comes first because the rest of the set-up depends on a GL context being there.
        REQUIRE_HEADLESS_GL(gl);
        director = CCDirector::sharedDirector();
        scene = CCScene::create();
        director->runWithScene(scene);
        director->mainLoop();
        CCEGLView* view = CCEGLView::sharedOpenGLView();
        view->setFrameSize(kWinWidth, kWinHeight);
        director->setOpenGLView(view);
        // The design size equals the frame size, so the scale is 1 and a window pixel matches a
        // point in the scene.
        view->setDesignResolutionSize(kWinWidth, kWinHeight, kResolutionExactFit);
    }

    void TearDown() override
    {
        // Without a GL context the set-up stopped at its first line, and there is no engine state
        // to take down.
        if (gl.ready())
        {
            testkit::purgeEngine();
            CCDirectorCaller::destroy();
        }
    }

    CCMenu* menuOfTwo()
    {
        a = LoggingItem::create("A", &log);
        b = LoggingItem::create("B", &log);
        a->setPosition(CCPoint(-50, 0));
        b->setPosition(CCPoint(50, 0));
        // The null pointer ends the argument list. Leaving it out would make the call read past
        // its arguments.
        CCMenu* menu = CCMenu::create(a, b, nullptr);
        scene->addChild(menu);
        return menu;
    }

    // Touches in window points, y counted from the bottom as GL counts.
    void press(float x, float y, int id = 1) { gl.surface().touchesBegan({{id, x, kWinHeight - y}}); }
    // The surface counts y from the top, so a y of 100 is passed on as 380. The id ties the phases
    // of one finger together and must match the one used for the press.
    void move(float x, float y, int id = 1) { gl.surface().touchesMoved({{id, x, kWinHeight - y}}); }
    void release(float x, float y, int id = 1) { gl.surface().touchesEnded({{id, x, kWinHeight - y}}); }
    void cancel(float x, float y, int id = 1) { gl.surface().touchesCancelled({{id, x, kWinHeight - y}}); }

    // As the first member it is built before the others and destroyed after them, so the context
    // spans both set-up and teardown.
    testkit::HeadlessGL gl{kWinWidth, kWinHeight};
    CCDirector* director = nullptr;
    CCScene* scene = nullptr;
    LoggingItem* a = nullptr;
    LoggingItem* b = nullptr;
    std::vector<std::string> log;
};

// Window positions of the items in menuOfTwo: 160 - 50 for A and 160 + 50 for B. With 40 points of
// width, A reaches from 90 to 130 and B from 190 to 230, so an x of 160 falls in the gap.
const float kAX = 110;
const float kBX = 210;
const float kMidY = 240;
const float kOffX = 160;

TEST_F(MenuTest, EmptyMenuIsWindowSizedCentredAndFirstInTouchOrder)
{
    CCMenu* menu = CCMenu::create();
    EXPECT_EQ(0u, menu->getChildrenCount());
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_TRUE(menu->getContentSize().equals(CCSize(kWinWidth, kWinHeight)));
    EXPECT_TRUE(menu->getPosition().equals(CCPoint(kWinWidth / 2, kWinHeight / 2)));
    EXPECT_TRUE(menu->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(kCCMenuHandlerPriority, menu->getTouchPriority());
    EXPECT_EQ(kCCTouchesOneByOne, menu->getTouchMode());
    // Aligning a menu without items must pass without an assertion, with an empty array and with a
    // null one.
    menu->alignItemsVertically();
    menu->alignItemsHorizontally();
    menu->alignItemsInColumnsWithArray(CCArray::create());
    menu->alignItemsInRowsWithArray(nullptr);
    EXPECT_EQ(0u, menu->getChildrenCount());
    // The menu takes the call but does not keep the value.
    menu->setOpacityModifyRGB(true);
    EXPECT_FALSE(menu->isOpacityModifyRGB());
}

TEST_F(MenuTest, ListFormGivesRisingZOrdersAndKeepsTags)
{
    LoggingItem* items[3];
    for (int i = 0; i < 3; ++i)
    {
        items[i] = LoggingItem::create("item", &log);
        items[i]->setTag(10 + i);
    }
    CCMenu::create(items[0], items[1], items[2], nullptr);
    for (int i = 0; i < 3; ++i)
    {
        // The place in the argument list becomes the z order, which fixes the order of children.
        // Tags set earlier must not be overwritten on the way.
        EXPECT_EQ(i, items[i]->getZOrder());
        EXPECT_EQ(10 + i, items[i]->getTag());
    }
}

TEST_F(MenuTest, OnlyMenuItemsMayBeChildren)
{
    CCMenu* menu = menuOfTwo();
    // Both adding and removing check the type of the node, so a plain node is refused even where
    // it was no child to begin with.
    EXPECT_ENGINE_ASSERT(menu->addChild(CCNode::create()), "Menu only supports MenuItem objects as children");
    EXPECT_ENGINE_ASSERT(menu->removeChild(CCNode::create(), true), "Menu only supports MenuItem objects as children");
}

struct GestureCase
{
    const char* name;
    std::vector<float> path;  // x positions of began, moved..., ended at the items' height
    // When set, the last point of the path ends in a cancel instead of a release.
    bool cancelled;
    std::vector<std::string> expected;
};

TEST_F(MenuTest, ItemIsActivatedOnlyWhenReleasedOnIt)
{
    // Leaving an item unselects it at once, and activation follows the unselect on release. A
    // gesture that begins off the items is not claimed, so passing over A later has no effect.
    const GestureCase cases[] = {
        {"tap", {kAX, kAX}, false, {"A selected", "A unselected", "A activated"}},
        {"slide to another item", {kAX, kBX, kBX}, false,
         {"A selected", "A unselected", "B selected", "B unselected", "B activated"}},
        {"slide off every item", {kAX, kOffX, kOffX}, false, {"A selected", "A unselected"}},
        {"slide off and back", {kAX, kOffX, kAX, kAX}, false,
         {"A selected", "A unselected", "A selected", "A unselected", "A activated"}},
        {"cancelled", {kAX, kAX}, true, {"A selected", "A unselected"}},
        {"begins outside", {kOffX, kAX, kAX}, false, {}},
    };
    CCMenu* menu = menuOfTwo();
    for (const GestureCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        log.clear();
        press(c.path.front(), kMidY);
        // Sends the points between the first and the last as moves. A path of two points is a
        // plain tap with no move; for A, B, B the finger moves to B and is released there.
        for (size_t i = 1; i + 1 < c.path.size(); ++i)
        {
            move(c.path[i], kMidY);
        }
        if (c.cancelled)
        {
            cancel(c.path.back(), kMidY);
        }
        else
        {
            release(c.path.back(), kMidY);
        }
        EXPECT_EQ(c.expected, log);
        // The menu is shared by all rows, so each gesture has to leave it ready for the next one.
        EXPECT_EQ(kCCMenuStateWaiting, menu->getState());
    }
}

TEST_F(MenuTest, TouchOnAnItemIsSwallowedAndOthersReachTheLayerBehind)
{
    // The menu's priority puts it ahead of a layer at 0, so it sees the touch first and the layer
    // gets what the menu did not claim.
    BackLayer* behind = BackLayer::create(0);
    scene->addChild(behind);
    menuOfTwo();
    press(kAX, kMidY);
    release(kAX, kMidY);
    EXPECT_EQ(0, behind->began);
    press(kOffX, kMidY);
    release(kOffX, kMidY);
    EXPECT_EQ(1, behind->began);
}

TEST_F(MenuTest, HiddenAncestorHiddenMenuOrDisabledMenuClaimsNothing)
{
    CCNode* parent = CCNode::create();
    scene->addChild(parent);
    a = LoggingItem::create("A", &log);
    CCMenu* menu = CCMenu::create(a, nullptr);
    parent->addChild(menu);
    CCTouch touch;
    // The point is the centre of the window, where the item sits. Its y of 240 is the same counted
    // from the top or the bottom, so no flip is needed.
    touch.setTouchInfo(1, kWinWidth / 2, kWinHeight / 2);

    parent->setVisible(false);
    EXPECT_FALSE(menu->ccTouchBegan(&touch, nullptr));
    parent->setVisible(true);
    menu->setVisible(false);
    EXPECT_FALSE(menu->ccTouchBegan(&touch, nullptr));
    menu->setVisible(true);
    menu->setEnabled(false);
    EXPECT_FALSE(menu->ccTouchBegan(&touch, nullptr));
    menu->setEnabled(true);
    EXPECT_TRUE(menu->ccTouchBegan(&touch, nullptr));
    // The three refused touches have left no mark on the item; the one entry comes from the last
    // call.
    EXPECT_EQ(std::vector<std::string>{"A selected"}, log);
}

TEST_F(MenuTest, FirstEnabledVisibleItemInChildOrderWins)
{
    // Three items on one spot: the first is disabled, then hidden, then a plain one.
    LoggingItem* disabled = LoggingItem::create("disabled", &log);
    LoggingItem* hidden = LoggingItem::create("hidden", &log);
    LoggingItem* lower = LoggingItem::create("lower", &log);
    LoggingItem* upper = LoggingItem::create("upper", &log);
    disabled->setEnabled(false);
    hidden->setVisible(false);
    // The items share one position. The search goes through the children in order and skips the
    // disabled and the hidden one, so lower wins over upper, although upper has the higher z
    // order.
    scene->addChild(CCMenu::create(disabled, hidden, lower, upper, nullptr));
    press(kOffX, kMidY);
    release(kOffX, kMidY);
    EXPECT_EQ((std::vector<std::string>{"lower selected", "lower unselected", "lower activated"}), log);
}

TEST_F(MenuTest, SecondTouchWhileTrackingIsNotClaimed)
{
    menuOfTwo();
    press(kAX, kMidY, 1);
    // The menu follows one touch at a time. The second finger on B is turned away, so B gets no
    // entry and the first finger's tap ends as usual.
    press(kBX, kMidY, 2);
    release(kBX, kMidY, 2);
    release(kAX, kMidY, 1);
    EXPECT_EQ((std::vector<std::string>{"A selected", "A unselected", "A activated"}), log);
}

TEST_F(MenuTest, RemovingTheSelectedItemForgetsIt)
{
    CCMenu* menu = menuOfTwo();
    press(kAX, kMidY);
    // The item goes while it is still selected. The menu must drop its pointer to it, or the
    // release would unselect and activate an item that is no longer there.
    menu->removeChild(a, true);
    release(kAX, kMidY);
    EXPECT_EQ(std::vector<std::string>{"A selected"}, log);
}

TEST_F(MenuTest, LeavingTheStageMidTouchUnselectsAndLaterPhasesAreIgnored)
{
    CCMenu* menu = menuOfTwo();
    // Keeps the menu usable after its parent lets go, since its state is read and its methods are
    // called below.
    menu->retain();
    press(kAX, kMidY);
    menu->removeFromParent();
    EXPECT_EQ(kCCMenuStateWaiting, menu->getState());
    // Phases that arrive after the menu left (as within one dispatch) change nothing.
    CCTouch touch;
    // The touch object takes y counted from the top, unlike the helpers press and release.
    touch.setTouchInfo(1, kAX, kWinHeight - kMidY);
    menu->ccTouchMoved(&touch, nullptr);
    menu->ccTouchEnded(&touch, nullptr);
    menu->ccTouchCancelled(&touch, nullptr);
    release(kAX, kMidY);
    // The unselect comes from leaving the stage. The phases sent afterwards, directly and through
    // the surface, add nothing.
    EXPECT_EQ((std::vector<std::string>{"A selected", "A unselected"}), log);
    menu->release();
}

TEST_F(MenuTest, HandlerPriorityHoldsUntilTheMenuRegistersAgain)
{
    BackLayer* behind = BackLayer::create(0);
    scene->addChild(behind);
    CCMenu* menu = menuOfTwo();
    // Moves the registered handler behind the layer at 0. That layer then claims the tap and the
    // menu's log stays empty.
    menu->setHandlerPriority(5);
    press(kAX, kMidY);
    release(kAX, kMidY);
    EXPECT_EQ(1, behind->began);
    EXPECT_TRUE(log.empty());

    menu->retain();
    // Leaving and entering registers the menu again with its own touch priority, so the 5 is gone
    // and the menu is ahead of the layer once more.
    menu->removeFromParent();
    scene->addChild(menu);
    menu->release();
    press(kAX, kMidY);
    release(kAX, kMidY);
    EXPECT_EQ(1, behind->began);
    // A full tap makes three entries: selected, unselected and activated.
    EXPECT_EQ(3u, log.size());
}

std::vector<CCPoint> positionsOf(CCMenu* menu)
{
    std::vector<CCPoint> points;
    for (unsigned int i = 0; i < menu->getChildrenCount(); ++i)
    {
        points.push_back(static_cast<CCNode*>(menu->getChildren()->objectAtIndex(i))->getPosition());
    }
    return points;
}

void expectPositions(CCMenu* menu, const std::vector<CCPoint>& expected)
{
    std::vector<CCPoint> actual = positionsOf(menu);
    // Stops this helper before it can index past the shorter list; the calling test carries on.
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_NEAR(expected[i].x, actual[i].x, 0.01f) << "item " << i;
        EXPECT_NEAR(expected[i].y, actual[i].y, 0.01f) << "item " << i;
    }
}

CCMenu* menuOfSizes(const std::vector<CCSize>& sizes, std::vector<std::string>* log)
{
    CCMenu* menu = CCMenu::create();
    for (const CCSize& s : sizes)
    {
        menu->addChild(LoggingItem::create("item", log, s.width, s.height));
    }
    return menu;
}

// Builds the list the alignment methods expect: how many items go in each row, or in each column.
CCArray* counts(const std::vector<int>& values)
{
    CCArray* array = CCArray::create();
    for (int v : values)
    {
        array->addObject(CCInteger::create(v));
    }
    return array;
}

TEST_F(MenuTest, StacksCentreOnTheMenuOrigin)
{
    CCMenu* column = menuOfSizes({CCSize(10, 10), CCSize(10, 20), CCSize(10, 30)}, &log);
    column->alignItemsVerticallyWithPadding(5);
    // The heights 10, 20 and 30 with two gaps of 5 make 70, so the stack starts at 35. The first
    // centre is 35 - 5 = 30, the second 20 - 10 = 10 and the third -5 - 15 = -20.
    expectPositions(column, {CCPoint(0, 30), CCPoint(0, 10), CCPoint(0, -20)});

    CCMenu* row = menuOfSizes({CCSize(10, 10), CCSize(30, 10)}, &log);
    row->alignItemsHorizontally();
    // The widths 10 and 30 and the default gap of 5 make 45, so the row starts at -22.5. The
    // centres are -22.5 + 5 = -17.5 and -7.5 + 15 = 7.5.
    expectPositions(row, {CCPoint(-17.5f, 0), CCPoint(7.5f, 0)});

    // Scaled items take their scaled size.
    static_cast<CCNode*>(row->getChildren()->objectAtIndex(0))->setScaleX(3);
    row->alignItemsHorizontally();
    // The first item is now 30 wide and the row 65, starting at -32.5. The centres become -17.5
    // and 2.5 + 15 = 17.5.
    expectPositions(row, {CCPoint(-17.5f, 0), CCPoint(17.5f, 0)});
}

TEST_F(MenuTest, ColumnsSpreadRowsOverTheWindowWidth)
{
    CCMenu* menu = menuOfSizes({CCSize(10, 20), CCSize(10, 20), CCSize(10, 20)}, &log);
    menu->alignItemsInColumnsWithArray(counts({2, 1}));
    // Two items split 320 into three parts of 106.667, giving -53.333 and 53.333 from the middle;
    // a single one lands on 0. The rows take 20 + 5 + 20 = 45 in height. They start at 22, the
    // whole part of half of that, so the centres are 22 - 10 = 12 and -3 - 10 = -13.
    expectPositions(menu, {CCPoint(-53.333f, 12), CCPoint(53.333f, 12), CCPoint(0, -13)});
}

TEST_F(MenuTest, RowsPlaceColumnsFromTheirMeasuredHeights)
{
    // Column 0: widths 20 and 30, heights 10 and 20 -> width 30, height 35.
    // Column 1: width 40, height 10. Total width -10 + 40 + 50 = 80, x starts at -40 and
    // steps by the column width plus 5.
    CCMenu* menu = menuOfSizes({CCSize(20, 10), CCSize(30, 20), CCSize(40, 10)}, &log);
    menu->alignItemsInRowsWithArray(counts({2, 1}));
    // Column 0 is centred at -40 + 15 = -25, column 1 at -5 + 20 = 15. The first y is the column's
    // height less half the window height of 240; the next item lies lower by the first one's
    // height of 10 and a further 10, so 35 becomes 15.
    expectPositions(menu, {CCPoint(-25, 35 - 240), CCPoint(-25, 15 - 240), CCPoint(15, 10 - 240)});
}

struct CountCase
{
    const char* name;
    std::vector<int> counts;
};

TEST_F(MenuTest, CountsThatDoNotCoverTheItemsExactlyAreRefused)
{
    // The menu has three items. The counts 2 and 2 ask for four, and 1 and 1 leave one over. The
    // counts 0 and 3 do add up to three, but an empty row or column is refused as well.
    const CountCase cases[] = {
        {"last row incomplete", {2, 2}},
        {"zero count", {0, 3}},
        {"too few counts", {1, 1}},
    };
    CCMenu* menu = menuOfSizes({CCSize(10, 10), CCSize(10, 10), CCSize(10, 10)}, &log);
    for (const CountCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_ENGINE_ASSERT(menu->alignItemsInColumnsWithArray(counts(c.counts)), "");
        EXPECT_ENGINE_ASSERT(menu->alignItemsInRowsWithArray(counts(c.counts)), "");
    }
}

} // namespace
