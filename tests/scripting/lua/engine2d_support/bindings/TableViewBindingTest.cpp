// Scroll views and table views driven by scripts: handler kinds, the script data source's
// answers, the delegates that report to scripts, and taps injected on the headless surface.

#include "ScriptSceneTest.h"

#include "GUI/CCScrollView/CCTableView.h"
#include "cocoa/CCDictionary.h"

using namespace engine2d;
using namespace engine2d::extension;
using testkit::Args;
using testkit::LuaCase;
using testkit::fails;
using testkit::logs;
using testkit::returns;

namespace {

// The largest 32-bit unsigned value, which is what -1 becomes as an unsigned int; a cell that was
// reset reports it as its index and its object id.
const unsigned int kNoIndex = 4294967295u;
// Has to match the engine's log text, because the size tests search the log for it.
const char* const kSizeCountError = "tableCellSizeForIndex Array count error";

// A 160 x 240 table view filling the design area, made by the script function, with handlers
// for the cell count, sizes and cells that the test chooses.
class TableViewTest : public testkit::ScriptSurfaceTest
{
protected:
    // The handlers are Lua source run in the same chunk, right after the view is made, so they can
    // name it as "table". That global hides Lua's own table library, so scripts in these tests
    // cannot use table.insert and the like.
    void makeTable(const std::string& handlers)
    {
        EXPECT_EQ(0, engine()->executeString(
            ("table = CCTableView:create(CCSize(160, 240)) scene:addChild(table) " + handlers).c_str()));
        view = global<CCTableView>("table");
        ASSERT_NE(nullptr, view);
    }

    // These three ask the data source directly rather than through the view's layout, so a test
    // sees the answer to one single request.
    CCSize sizeOfCell(unsigned int idx) { return view->getDataSource()->tableCellSizeForIndex(view, idx); }
    unsigned int cellCount() { return view->getDataSource()->numberOfCellsInTableView(view); }
    CCTableViewCell* cellFor(unsigned int idx) { return view->getDataSource()->tableCellAtIndex(view, idx); }

    CCTableView* view = nullptr;
};

// Three 160 x 40 cells, filled from the top.
const char* const kThreeCells =
    "table:setVerticalFillOrder(kCCTableViewFillTopDown) "
    "table:registerScriptHandler(function() return 3 end, CCTableView.kNumberOfCellsInTableView) "
    "table:registerScriptHandler(function() return 40, 160 end, CCTableView.kTableCellSizeForIndex) "
    "table:registerScriptHandler(function(t, i) return t:dequeueCell() or CCTableViewCell:new() end, "
    "CCTableView.kTableCellSizeAtIndex) table:reloadData()";

TEST_F(TableViewTest, SizeHandlerGivesHeightThenWidth)
{
    makeTable("table:registerScriptHandler(function(t, i) record(tolua.type(t), i) return 40, 320 end, "
              "CCTableView.kTableCellSizeForIndex)");
    // The handler returned 40, 320 as height and width, while CCSize takes the width first, hence
    // 320 x 40.
    EXPECT_TRUE(sizeOfCell(3).equals(CCSize(320, 40)));
    ASSERT_EQ(1, callCount());
    // The handler is given the view itself and the index that was asked for.
    EXPECT_EQ((Args{"CCTableView", "3"}), argsOf(1));
}

struct SizeCase
{
    const char* name;
    // A Lua function expression, pasted as it stands into the registration call.
    const char* handler;
    // True only for a handler that raises an error; a handler that returns too little or the wrong
    // type gives a zero size without this message.
    bool logsCountError;
};

class TableViewSizeTest : public TableViewTest, public ::testing::WithParamInterface<SizeCase>
{
};

// Whatever the handler does, layout goes on: a cell it cannot size takes no room.
TEST_P(TableViewSizeTest, AnUnusableAnswerIsAZeroSize)
{
    // Only the size handler is registered, so the one request below is answered by it alone.
    makeTable(std::string("table:registerScriptHandler(") + GetParam().handler +
              ", CCTableView.kTableCellSizeForIndex)");
    EXPECT_TRUE(sizeOfCell(0).equals(CCSizeZero));
    // Compares both ways: the message must be there when expected and absent otherwise.
    EXPECT_EQ(GetParam().logsCountError, !linesContaining(kSizeCountError).empty());
}

// In the first case 40 is a usable height, yet the whole size is still zero and not 0 x 40. The
// lambda turns the case name into the test name, so names must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Answers, TableViewSizeTest,
    ::testing::Values(SizeCase{"number_and_string", "function() return 40, 'wide' end", false},
                      SizeCase{"nothing", "function() end", false},
                      SizeCase{"failing_call", "function() error('no size') end", true}),
    [](const ::testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

TEST_F(TableViewTest, AFailingSizeHandlerStopsNoLayout)
{
    // The chunk ends with reloadData, and makeTable expects it to return 0, so an error inside the
    // size handler must not reach the script that asked for the layout.
    makeTable("table:registerScriptHandler(function() return 2 end, CCTableView.kNumberOfCellsInTableView) "
              "table:registerScriptHandler(function() error('no size') end, CCTableView.kTableCellSizeForIndex) "
              "table:registerScriptHandler(function() return CCTableViewCell:new() end, "
              "CCTableView.kTableCellSizeAtIndex) table:reloadData()");
    EXPECT_FALSE(linesContaining(kSizeCountError).empty());
    // Two cells of zero height add up to an empty container.
    EXPECT_EQ(0.0f, view->getContainer()->getContentSize().height);
}

struct CountCase
{
    const char* name;
    // The body of the count handler, so a case can return a value or raise an error.
    const char* answer;
    unsigned int count;
};

class TableViewCountTest : public TableViewTest, public ::testing::WithParamInterface<CountCase>
{
};

// A fraction loses its decimals, 5.9 giving 5, and an answer that is no usable count gives 0, so
// the view lays out nothing.
TEST_P(TableViewCountTest, CountIsTheNumberTruncated)
{
    makeTable(std::string("table:registerScriptHandler(function(t) ") + GetParam().answer +
              " end, CCTableView.kNumberOfCellsInTableView)");
    EXPECT_EQ(GetParam().count, cellCount());
}

// Converting a negative number or a NaN straight to an unsigned int is undefined in C++, so the -3
// and 0/0 cases pin down that both come out as 0.
INSTANTIATE_TEST_SUITE_P(
    Answers, TableViewCountTest,
    ::testing::Values(CountCase{"fraction", "return 5.9", 5}, CountCase{"nil", "return nil", 0},
                      CountCase{"string", "return 'five'", 0}, CountCase{"failing_call", "error('no count')", 0},
                      CountCase{"negative", "return -3", 0}, CountCase{"not_a_number", "return 0/0", 0}),
    [](const ::testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

TEST_F(TableViewTest, OnlyACellIsACell)
{
    // Index 0 gets a real engine object of the wrong class, and every other index gets a proper
    // cell.
    makeTable("table:registerScriptHandler(function(t, i) record(i) "
              "if i == 0 then return CCNode:create() end return CCTableViewCell:new() end, "
              "CCTableView.kTableCellSizeAtIndex)");
    // The CCNode has to be refused here, as the caller would otherwise use it as a
    // CCTableViewCell.
    EXPECT_EQ(nullptr, cellFor(0));
    EXPECT_NE(nullptr, cellFor(1));
    EXPECT_EQ((Args{"0"}), argsOf(1));
}

// The view asks for a cell it cannot get and goes on with the others.
TEST_F(TableViewTest, AMissingCellLeavesItsRowEmpty)
{
    // For index 1 the handler falls off its end and returns nothing, while rows 0 and 2 get cells.
    makeTable("table:registerScriptHandler(function() return 3 end, CCTableView.kNumberOfCellsInTableView) "
              "table:registerScriptHandler(function() return 40, 160 end, CCTableView.kTableCellSizeForIndex) "
              "table:registerScriptHandler(function(t, i) if i ~= 1 then return CCTableViewCell:new() end end, "
              "CCTableView.kTableCellSizeAtIndex) table:reloadData()");
    // Row 2 shows that the loading did not stop at the missing row.
    EXPECT_EQ((Args{"true", "true", "true"}),
              runChunk("return table:cellAtIndex(0) ~= nil, table:cellAtIndex(1) == nil, table:cellAtIndex(2) ~= nil"));
}

TEST_F(TableViewTest, ASecondTouchHandlerReplacesTheFirstWhichStaysStored)
{
    makeTable(kThreeCells);
    // The id of the first handler is kept in the global "first" before the second registration
    // replaces it. rawequal checks that the view passed to the handler is the very object the
    // script holds, not just another wrapper for it.
    EXPECT_EQ(0, engine()->executeString(
        "table:registerScriptHandler(function() record('first') end, CCTableView.kTableCellTouched) "
        "first = table:getScriptHandler(CCTableView.kTableCellTouched) "
        "table:registerScriptHandler(function(t, c) record('second', rawequal(t, table), c:getIdx()) end, "
        "CCTableView.kTableCellTouched)"));
    // The top row, in surface pixels from the top.
    tap(1, 160.0f, 40.0f);
    // One tap gives one call, so the replaced handler did not run along with the new one.
    ASSERT_EQ(1, callCount());
    // The tap at surface y 40 is 20 points below the top of the design area, and the first row
    // takes the top 40 points, so the index is 0.
    EXPECT_EQ((Args{"second", "true", "0"}), argsOf(1));
    // Replacing a handler does not drop the reference to the old function, so its id still finds
    // it.
    EXPECT_TRUE(handlerAlive(std::stoi(runChunk("return first").at(0))));
}

TEST_F(TableViewTest, DelegatesAndDataSourcesBelongToTheUserObjectDictionary)
{
    // Registering a single scroll handler is enough to give the view both a data source and a
    // delegate.
    makeTable("table:registerScriptHandler(record, CCTableView.kTableViewScroll)");
    CCDictionary* owner = dynamic_cast<CCDictionary*>(view->getUserObject());
    ASSERT_NE(nullptr, owner);
    // The view hands out interface pointers, which may differ in address from the object itself.
    // Casting to CCObject makes the two sides comparable.
    EXPECT_EQ(dynamic_cast<CCObject*>(view->getDataSource()), owner->objectForKey("TableViewDataSource"));
    EXPECT_EQ(dynamic_cast<CCObject*>(view->getDelegate()), owner->objectForKey("TableViewDelegate"));

    // Anything else a script leaves as the user object is replaced, so both keep an owner.
    EXPECT_EQ(0, engine()->executeString("table:setUserObject(CCNode:create()) "
                                         "table:registerScriptHandler(record, CCTableView.kTableViewZoom)"));
    // Read again because the registration put a new dictionary in place of the CCNode; the earlier
    // pointer must not be used any more.
    owner = dynamic_cast<CCDictionary*>(view->getUserObject());
    ASSERT_NE(nullptr, owner);
    EXPECT_EQ(dynamic_cast<CCObject*>(view->getDataSource()), owner->objectForKey("TableViewDataSource"));
    EXPECT_EQ(dynamic_cast<CCObject*>(view->getDelegate()), owner->objectForKey("TableViewDelegate"));
    // Two registrations have run by now, but just one of them may log this.
    EXPECT_EQ(1u, linesContaining("no dictionary").size());
    // Setting the data source without an argument has to restore the dictionary in the same way,
    // with both entries in it.
    EXPECT_EQ(0, engine()->executeString("table:setUserObject(CCNode:create()) table:setDataSource()"));
    owner = dynamic_cast<CCDictionary*>(view->getUserObject());
    ASSERT_NE(nullptr, owner);
    EXPECT_EQ(dynamic_cast<CCObject*>(view->getDataSource()), owner->objectForKey("TableViewDataSource"));
    EXPECT_EQ(dynamic_cast<CCObject*>(view->getDelegate()), owner->objectForKey("TableViewDelegate"));

    // setDelegate accepts anything and changes nothing.
    CCTableViewDelegate* delegate = view->getDelegate();
    // Neither a number nor a missing argument raises an error, and the delegate read before the
    // call is still in place after it.
    EXPECT_EQ(0, engine()->executeString("table:setDelegate(5) table:setDelegate()"));
    EXPECT_EQ(delegate, view->getDelegate());
}

TEST_F(TableViewTest, TableEventsReachTheirHandlers)
{
    makeTable("table:registerScriptHandler(function(t, c) record(tolua.type(c)) return 7 end, "
              "CCTableView.kTableCellHighLight) "
              "table:registerScriptHandler(function(t) record(tolua.type(t)) return 40, 80 end, "
              "CCTableView.kTableCellSizeForIndex)");
    // The cell starts with one reference, which autorelease hands to the pool, so the test does
    // not release it.
    CCTableViewCell* cell = new CCTableViewCell();
    cell->autorelease();
    // For an event about a cell, the number the handler returns comes back as the result.
    EXPECT_EQ(7, engine()->executeTableViewEvent(kTableCellHighLight, view, cell));
    unsigned int idx = 2;
    CCArray* results = CCArray::create();
    // For the size event the result is 1 and the handler's two numbers go into the array. The
    // index is passed by address.
    EXPECT_EQ(1, engine()->executeTableViewEvent(kTableCellSizeForIndex, view, &idx, results));
    EXPECT_EQ(2u, results->count());
    // Without an array to fill, the event gives 0 and the handler is not called.
    EXPECT_EQ(0, engine()->executeTableViewEvent(kTableCellSizeForIndex, view, &idx, nullptr));
    // The cell count is the highest kind, 8, so this asks for kind 9, which does not exist. The
    // next line asks for a valid kind that has no handler; both give 0.
    EXPECT_EQ(0, engine()->executeTableViewEvent(kNumberOfCellsInTableView + 1, view, cell));
    EXPECT_EQ(0, engine()->executeTableViewEvent(kTableCellTouched, view, cell));
    EXPECT_EQ((Args{"CCTableViewCell"}), argsOf(1));
    EXPECT_EQ((Args{"CCTableView"}), argsOf(2));
    // Only the first two events ran a handler; the three that gave 0 added no call.
    EXPECT_EQ(2, callCount());
}

TEST_F(TableViewTest, ScrollHandlerGetsOneEmptyStringAndAMissingZoomHandlerIsNotCalled)
{
    // The offset is set last, once the view has a container, a size and its handler, so that the
    // change is reported to record.
    EXPECT_EQ(0, engine()->executeString(
        "view = CCScrollView:create(CCSize(100, 100)) view:setContainer(CCLayer:create()) "
        "view:setContentSize(CCSize(300, 300)) scene:addChild(view) "
        "view:registerScriptHandler(record, CCScrollView.kScrollViewScroll) "
        "view:setContentOffset(CCPoint(0, -10))"));
    // The number of scroll reports is not fixed, so the test asks for at least one and looks at
    // the first.
    ASSERT_LE(1, callCount());
    // n is the argument count that record stored, so a handler given none or two would show up
    // here.
    EXPECT_EQ((Args{"1", ""}), runChunk("return calls[1].n, calls[1][1]"));

    clearCalls();
    // Zooming may also scroll the view, so the scroll handler marks its calls to tell them from a
    // zoom report.
    EXPECT_EQ(0, engine()->executeString(
        "view:registerScriptHandler(function() record('scroll') end, CCScrollView.kScrollViewScroll) "
        "view:setZoomScale(2)"));
    // The loop returns the first entry that is not a scroll report, so an empty result means there
    // was none.
    EXPECT_EQ((Args{}), runChunk("for _, call in ipairs(calls) do if call[1] ~= 'scroll' then return call[1] end end"));
    // The scale goes from 2 to 3, so this call is again a real change of zoom.
    EXPECT_EQ(0, engine()->executeString(
        "view:registerScriptHandler(function() record('zoom') end, CCScrollView.kScrollViewZoom) "
        "view:setZoomScale(3)"));
    // Scroll reports may stand before the zoom report, so the whole table is searched.
    EXPECT_EQ((Args{"zoom"}), runChunk("for _, call in ipairs(calls) do if call[1] == 'zoom' then return 'zoom' end end"));
}

// Built on the plain scene fixture, since these cases need no surface; they run even where the
// tests above skip for lack of GL.
class TableViewScriptCaseTest : public testkit::ScriptSceneTest, public ::testing::WithParamInterface<LuaCase>
{
};

TEST_P(TableViewScriptCaseTest, Runs)
{
    expectCase(GetParam());
}

// Handler kinds run from 0 to 8, and getScriptHandler gives 0 for a kind without a handler, so a
// sum of 0 after unregistering means that every kind was cleared. In the size case c refers to the
// live content size and follows it to 50 x 60, while v is a copy and keeps its width of 10. A nil
// passed after a dot call stands in for self, which gives the "invalid 'self'" message, whereas
// wrong or missing arguments give "error in function".
INSTANTIATE_TEST_SUITE_P(
    Cases, TableViewScriptCaseTest,
    ::testing::Values(
        returns("unregistered_kind_reads_zero",
                "local t = CCTableView:create(CCSize(10, 10)) local s = CCScrollView:create() "
                "t:registerScriptHandler(function() end, 3) local before = t:getScriptHandler(3) > 0 "
                "t:unregisterScriptHandler(3) s:registerScriptHandler(function() end, 0) s:unregisterScriptHandler(0) "
                "return t:getScriptHandler(2), before, t:getScriptHandler(3), s:getScriptHandler(0)",
                {"0", "true", "0", "0"}),
        returns("unregister_all_clears_every_kind",
                "local t = CCTableView:create(CCSize(10, 10)) "
                "for kind = 0, 8 do t:registerScriptHandler(function() end, kind) end "
                "t:unregisterAllScriptHandler() local sum = 0 "
                "for kind = 0, 8 do sum = sum + t:getScriptHandler(kind) end return sum",
                {"0"}),
        returns("reset_cell_has_no_index",
                "local c = CCTableViewCell:new() c:setIdx(4) c:reset() return c:getIdx(), c:getObjectID(), tolua.type(c)",
                {std::to_string(kNoIndex), std::to_string(kNoIndex), "CCTableViewCell"}),
        returns("create_with_a_container",
                "local n = CCNode:create() local t = CCTableView:create(CCSize(10, 10), n) "
                "return tolua.type(t), rawequal(t:getContainer(), n)",
                {"CCTableView", "true"}),
        returns("content_size_follows_the_container_and_view_size_is_a_copy",
                "local s = CCScrollView:create(CCSize(10, 10)) local c, v = s:getContentSize(), s:getViewSize() "
                "s:setContentSize(CCSize(50, 60)) s:setViewSize(CCSize(20, 20)) "
                "return c.width, c.height, v.width, tolua.type(c)",
                {"50", "60", "10", "const CCSize"}),
        returns("scroll_views_make_their_own_container",
                "return tolua.type(CCScrollView:create():getContainer()), "
                "tolua.type(CCScrollView:create(CCSize(10, 10)):getContainer())",
                {"CCNode", "CCNode"}),
        returns("no_cell_in_use_and_none_queued",
                "local t = CCTableView:create(CCSize(10, 10)) return t:cellAtIndex(3), t:dequeueCell()",
                {"nil", "nil"}),
        returns("kinds_are_class_constants",
                "return CCScrollView.kScrollViewZoom, CCTableView.kTableCellTouched, "
                "CCTableView.kNumberOfCellsInTableView",
                {"1", "2", "8"}),
        fails("create_with_a_size_and_no_node", "CCTableView:create(CCSize(10, 10), 5)",
              "error in function 'create'."),
        fails("create_without_a_size", "CCTableView:create()", "error in function 'create'."),
        fails("swallows_touches_checks_its_self", "CCTableView.setSwallowsTouches(nil, true)",
              "invalid 'self' in function 'setSwallowsTouches'"),
        fails("swallows_touches_takes_a_boolean", "CCTableView:create(CCSize(10, 10)):setSwallowsTouches(1)",
              "error in function 'setSwallowsTouches'."),
        fails("data_source_on_nil", "CCTableView.setDataSource(nil)", "invalid 'self' in function 'setDataSource'"),
        fails("handler_must_be_a_function",
              "CCTableView:create(CCSize(10, 10)):registerScriptHandler('f', 2)",
              "error in function 'registerScriptHandler'."),
        fails("scroll_handler_on_nil", "CCScrollView.registerScriptHandler(nil, function() end, 0)",
              "invalid 'self' in function 'registerScriptHandler'"),
        fails("unregister_needs_a_kind", "CCScrollView:create():unregisterScriptHandler()",
              "error in function 'unregisterScriptHandler'."),
        fails("cell_new_takes_nothing", "CCTableViewCell:new(1)", "error in function 'new'.")),
    testkit::luaCaseName);

} // namespace
