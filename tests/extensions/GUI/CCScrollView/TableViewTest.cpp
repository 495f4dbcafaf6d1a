/*
 * Checks how a table view fills itself with cells, recycles them and turns touches into cell
 * events. A data source of equal rows reuses cells from the table's free queue and logs each
 * request, while a delegate logs the events as short strings. Tests scroll, touch or edit the
 * table and compare these logs with the cells in use. When a test changes the number of rows, it
 * updates the source before telling the table, as the table's own calls rely on that count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GUI/CCScrollView/CCTableView.h"
#include "TouchScreenTest.h"
#include "support/CCPointExtension.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const float kCellHeight = 50.0f;
const float kTableWidth = 200.0f;

// A list of equal rows that draws its cells from the free queue when it can, and notes
// every cell it hands out.
class RowSource : public CCTableViewDataSource
{
public:
    static constexpr unsigned int kNoMissingRow = 0xFFFFFFFF;

    explicit RowSource(unsigned int rows)
        : count(rows)
    {
    }

    CCSize tableCellSizeForIndex(CCTableView*, unsigned int) override
    {
        return CCSizeMake(kTableWidth, kCellHeight);
    }

    CCTableViewCell* tableCellAtIndex(CCTableView* table, unsigned int idx) override
    {
        // A missing row returns before anything is logged, so the lists hold only requests that
        // produced a cell.
        if (idx == missingRow)
        {
            return nullptr;
        }
        // The free queue comes first, and a new cell is made only when it is empty. The flag noted
        // next tells the two cases apart.
        CCTableViewCell* cell = table->dequeueCell();
        reused.push_back(cell != nullptr);
        if (!cell)
        {
            cell = new CCTableViewCell();
            cell->autorelease();
        }
        asked.push_back(idx);
        handedOut.push_back(cell);
        return cell;
    }

    unsigned int numberOfCellsInTableView(CCTableView*) override { return count; }

    unsigned int count;
    unsigned int missingRow = kNoMissingRow;
    std::vector<unsigned int> asked;
    std::vector<bool> reused;
    std::vector<CCTableViewCell*> handedOut;
};

// Notes the cell events as "highlight 3", "touched 3" and so on.
class CellEvents : public CCTableViewDelegate
{
public:
    void scrollViewDidScroll(CCScrollView*) override {}
    void scrollViewDidZoom(CCScrollView*) override {}
    void tableCellTouched(CCTableView*, CCTableViewCell* cell) override { note("touched", cell); }
    void tableCellHighlight(CCTableView*, CCTableViewCell* cell) override { note("highlight", cell); }
    void tableCellUnhighlight(CCTableView*, CCTableViewCell* cell) override { note("unhighlight", cell); }
    void tableCellWillRecycle(CCTableView*, CCTableViewCell* cell) override
    {
        note("recycle", cell);
        recycled.push_back(cell);
    }

    std::vector<std::string> events;
    std::vector<CCTableViewCell*> recycled;

private:
    void note(const char* what, CCTableViewCell* cell)
    {
        // The index is read at once, because the table renumbers cells after an edit and clears
        // the index of a recycled one.
        events.push_back(std::string(what) + " " + std::to_string(cell->getIdx()));
    }
};

class TableViewTest : public testkit::TouchScreenTest
{
protected:
    // A table at the screen's origin, top-down unless told otherwise.
    CCTableView* addTable(float viewHeight, CCTableViewVerticalFillOrder order = kCCTableViewFillTopDown)
    {
        CCTableView* table = CCTableView::create(&source, CCSizeMake(kTableWidth, viewHeight));
        table->setDelegate(&events);
        table->setVerticalFillOrder(order);
        scene->addChild(table);
        // Creating the table already fills it, so the logs are cleared to leave only what the test
        // itself causes. The list of cells handed out keeps growing, and a test that wants the
        // newest looks at its end.
        events.events.clear();
        events.recycled.clear();
        source.asked.clear();
        source.reused.clear();
        return table;
    }

    // The indices of the cells in use, in the order of their indices.
    std::vector<unsigned int> cellsInUse(CCTableView* table)
    {
        std::vector<unsigned int> indices;
        // One index beyond the last row is tried as well, so a cell left behind after a removal
        // would show up.
        for (unsigned int i = 0; i < source.count + 1; ++i)
        {
            if (table->cellAtIndex(i))
            {
                indices.push_back(i);
            }
        }
        return indices;
    }

    // Every cell in use sits where its index belongs in a top-down list of this height.
    void expectTopDownPlaces(CCTableView* table, float contentHeight)
    {
        for (unsigned int i : cellsInUse(table))
        {
            CCTableViewCell* cell = table->cellAtIndex(i);
            EXPECT_EQ(i, cell->getIdx());
            // Positions are measured from the bottom of the content to the lower edge of the cell.
            // With 500 points of content, cell 0 sits at 450 and cell 1 at 400.
            EXPECT_FLOAT_EQ(contentHeight - kCellHeight * (i + 1), cell->getPositionY()) << "cell " << i;
            EXPECT_EQ(table->getContainer(), cell->getParent());
        }
    }

    RowSource source{10};
    CellEvents events;
};

TEST_F(TableViewTest, TableWithoutCellsHasNoContentAndAsksForNoCell)
{
    source.count = 0;
    CCTableView* table = addTable(200.0f);
    EXPECT_TRUE(table->getContentSize().equals(CCSizeZero));
    EXPECT_TRUE(source.asked.empty());
    EXPECT_EQ(nullptr, table->cellAtIndex(0));
    EXPECT_EQ(nullptr, table->dequeueCell());
}

TEST_F(TableViewTest, TenCellsLayOutFromTheTopInEitherFillOrder)
{
    struct Case
    {
        const char* name;
        CCTableViewVerticalFillOrder order;
        std::vector<unsigned int> visible;
        unsigned int topCell;
    };
    const Case cases[] = {
        {"top-down", kCCTableViewFillTopDown, {0, 1, 2, 3, 4}, 0},
        {"bottom-up", kCCTableViewFillBottomUp, {5, 6, 7, 8, 9}, 9},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CCTableView* table = addTable(200.0f, c.order);
        EXPECT_TRUE(table->getContentSize().equals(CCSizeMake(kTableWidth, 500)));
        // The offset is 200 - 500 = -300, so the view shows content points 300 to 500, the top of
        // the list in either order. Four cells fill that range. The fifth, at 250 to 300, only
        // touches its lower edge and is kept in use as well.
        EXPECT_TRUE(table->getContentOffset().equals(ccp(0, -300)));
        EXPECT_EQ(c.visible, cellsInUse(table));
        for (unsigned int i : c.visible)
        {
            const float expectedY = c.order == kCCTableViewFillTopDown ? 450.0f - kCellHeight * i : kCellHeight * i;
            EXPECT_FLOAT_EQ(expectedY, table->cellAtIndex(i)->getPositionY()) << "cell " << i;
        }
        EXPECT_FLOAT_EQ(450.0f, table->cellAtIndex(c.topCell)->getPositionY()) << "at the top of the content";
        // The table is taken away so that the next case does not share the scene with it.
        scene->removeChild(table);
    }
}

TEST_F(TableViewTest, CellScrolledOutOfSightIsRecycledAndHandedOutAgain)
{
    CCTableView* table = addTable(200.0f);
    CCTableViewCell* first = table->cellAtIndex(0);
    ASSERT_NE(nullptr, first);

    // The view now shows points 200 to 400. Cell 0, at 450 to 500, leaves and row 5, at 200 to
    // 250, comes in. The leaving cell must be freed before the new row is requested, or the source
    // would find the queue empty and make another cell.
    table->setContentOffset(ccp(0, -200));
    EXPECT_EQ((std::vector<unsigned int>{1, 2, 3, 4, 5}), cellsInUse(table));
    EXPECT_EQ(std::vector<CCTableViewCell*>{first}, events.recycled) << "recycled once";
    EXPECT_EQ(std::vector<bool>{true}, source.reused);
    EXPECT_EQ(first, table->cellAtIndex(5)) << "the free cell came back for the new row";
    EXPECT_EQ(nullptr, table->dequeueCell()) << "the free queue is empty again";

    // Rows 1, 2 and 3 leave while 6 and 7 come in. Three cells are freed and two are used again,
    // so one stays in the queue.
    table->setContentOffset(ccp(0, -100));
    EXPECT_EQ((std::vector<unsigned int>{4, 5, 6, 7}), cellsInUse(table));
    CCTableViewCell* freed = table->dequeueCell();
    ASSERT_NE(nullptr, freed);
    // A cell waiting in the queue belongs to no row and has no parent, so it can be placed
    // anywhere.
    EXPECT_EQ(CC_INVALID_INDEX, freed->getIdx());
    EXPECT_EQ(nullptr, freed->getParent());
}

TEST_F(TableViewTest, LiftingOnTheTableTouchesTheCellAndEveryHighlightIsUndone)
{
    struct Case
    {
        const char* name;
        float liftY;
        std::vector<std::string> expected;
    };
    // Cell 0 covers the top 50 points of the table, which sits at the screen's origin;
    // both lifts stay below the drag threshold.
    const Case cases[] = {
        {"on the cell", 175.0f, {"highlight 0", "unhighlight 0", "touched 0"}},
        {"past the table's top", 205.0f, {"highlight 0", "unhighlight 0"}},
    };
    addTable(200.0f);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both cases use the same table, so the log is emptied before each touch.
        events.events.clear();
        down(0, 100, 195);
        up(0, 100, c.liftY);
        EXPECT_EQ(c.expected, events.events);
    }
}

TEST_F(TableViewTest, DragFromACellOnlyHighlightsAndUnhighlights)
{
    CCTableView* table = addTable(200.0f);
    down(0, 100, 125);
    // The finger starts on cell 1, which covers 100 to 150. These 35 points start the drag, and
    // the 30 points of the next move scroll the list.
    move(0, 100, 160);
    EXPECT_TRUE(table->isTouchMoved());
    move(0, 100, 190);
    up(0, 100, 190);
    std::vector<std::string> cellEvents;
    for (const std::string& event : events.events)
    {
        // Scrolling by 30 points pushes cell 0 out of sight, and its recycling is no concern of
        // this test.
        if (event.compare(0, 7, "recycle") != 0)
        {
            cellEvents.push_back(event);
        }
    }
    EXPECT_EQ((std::vector<std::string>{"highlight 1", "unhighlight 1"}), cellEvents);
}

TEST_F(TableViewTest, SecondFingerUnhighlightsTheTouchedCell)
{
    addTable(200.0f);
    down(0, 100, 175);
    // The second finger makes the gesture a pinch. The highlight is undone, and neither lift may
    // then count as a touch on a cell.
    down(1, 100, 25);
    up(1, 100, 25);
    up(0, 100, 175);
    EXPECT_EQ((std::vector<std::string>{"highlight 0", "unhighlight 0"}), events.events);
}

TEST_F(TableViewTest, RefusedFingerPicksNoCell)
{
    CCTableView* table = addTable(200.0f);
    down(0, 100, 30);
    move(0, 100, 60);
    ASSERT_TRUE(table->isTouchMoved());
    // The first finger has highlighted a cell by now. Clearing the log leaves only what the
    // refused finger might cause.
    events.events.clear();

    down(1, 100, 175);
    up(0, 100, 60);
    up(1, 100, 175);
    for (const std::string& event : events.events)
    {
        // The fragment matches both highlight and unhighlight. Recycling is allowed, since the
        // list may still be moving.
        EXPECT_EQ(std::string::npos, event.find("light")) << event;
        EXPECT_EQ(std::string::npos, event.find("touched")) << event;
    }
}

TEST_F(TableViewTest, ReloadReturnsToTheStartOfTheList)
{
    CCTableView* table = addTable(200.0f);
    // Moving well away from the start first makes sure that the return to -300 comes from the
    // reload.
    table->setContentOffset(ccp(0, -100));
    ASSERT_EQ((std::vector<unsigned int>{4, 5, 6, 7}), cellsInUse(table));

    table->reloadData();
    EXPECT_TRUE(table->getContentOffset().equals(ccp(0, -300)));
    EXPECT_EQ((std::vector<unsigned int>{0, 1, 2, 3, 4}), cellsInUse(table));
}

TEST_F(TableViewTest, InsertShiftsTheFollowingCellsAndGrowsTheContent)
{
    CCTableView* table = addTable(200.0f);
    source.asked.clear();
    // The count is raised before the insertion, because the table works out its new height from
    // the source: 11 × 50 = 550.
    source.count = 11;
    table->insertCellAtIndex(1);

    // Only the new row is requested. The cells behind it are renumbered and moved, not fetched
    // again.
    EXPECT_EQ(std::vector<unsigned int>{1}, source.asked);
    EXPECT_EQ(source.handedOut.back(), table->cellAtIndex(1));
    // The five cells already there stay in use beside the new one, so six are in use right after
    // the insertion.
    EXPECT_EQ((std::vector<unsigned int>{0, 1, 2, 3, 4, 5}), cellsInUse(table));
    EXPECT_TRUE(table->getContentSize().equals(CCSizeMake(kTableWidth, 550)));
    expectTopDownPlaces(table, 550.0f);
}

TEST_F(TableViewTest, RemoveRenumbersTheFollowingCellsAndTheNextScrollFillsTheGap)
{
    // A view of 260 points shows content from 240 to 500, so row 5, at 200 to 250, is partly
    // visible and six cells are in use.
    CCTableView* table = addTable(260.0f);
    ASSERT_EQ((std::vector<unsigned int>{0, 1, 2, 3, 4, 5}), cellsInUse(table));
    CCTableViewCell* formerThird = table->cellAtIndex(3);

    source.count = 9;
    table->removeCellAtIndex(2);
    EXPECT_EQ((std::vector<unsigned int>{0, 1, 2, 3, 4}), cellsInUse(table));
    // The same cell object now answers to index 2, which shows that it was renumbered and not
    // replaced.
    EXPECT_EQ(formerThird, table->cellAtIndex(2));
    expectTopDownPlaces(table, 500.0f);

    // Setting the offset to its present value moves nothing but makes the table look again at
    // which rows are visible, and that brings in row 5.
    table->setContentOffset(table->getContentOffset());
    EXPECT_EQ((std::vector<unsigned int>{0, 1, 2, 3, 4, 5}), cellsInUse(table));
    // Counting the container's children would reveal a second cell left lying under another, which
    // a lookup by index cannot show.
    EXPECT_EQ(6u, table->getContainer()->getChildrenCount()) << "one cell per row";
}

TEST_F(TableViewTest, OutOfRangeIndicesAreIgnored)
{
    CCTableView* table = addTable(200.0f);
    source.asked.clear();
    // The first value equals the row count and is the nearest index out of range. The last is the
    // marker that cells without a row carry.
    const unsigned int ignored[] = {10, 42, CC_INVALID_INDEX};
    for (unsigned int idx : ignored)
    {
        table->updateCellAtIndex(idx);
        table->insertCellAtIndex(idx);
        table->removeCellAtIndex(idx);
        EXPECT_EQ(nullptr, table->cellAtIndex(idx));
    }
    // Row 7 exists but has no cell in use, so there is nothing to remove.
    table->removeCellAtIndex(7);
    EXPECT_TRUE(source.asked.empty());
    EXPECT_EQ((std::vector<unsigned int>{0, 1, 2, 3, 4}), cellsInUse(table));
}

TEST_F(TableViewTest, RowTheSourceHasNoCellForStaysEmpty)
{
    // This is set before the table is created, because creation already asks for the first rows.
    source.missingRow = 2;
    CCTableView* table = addTable(200.0f);
    EXPECT_EQ((std::vector<unsigned int>{0, 1, 3, 4}), cellsInUse(table));
    // Updating the row asks the source again, gets null again and must leave the place empty.
    table->updateCellAtIndex(2);
    EXPECT_EQ(nullptr, table->cellAtIndex(2));
}

TEST_F(TableViewTest, UnregisterAllRemovesEveryScriptHandler)
{
    CCTableView* table = addTable(200.0f);
    for (int type = kScrollViewScroll; type <= kNumberOfCellsInTableView; ++type)
    {
        // Adding 100 gives each type its own handler number, well apart from the 0 that stands for
        // none.
        table->registerScriptHandler(100 + type, type);
    }
    table->unregisterAllScriptHandler();
    for (int type = kScrollViewScroll; type <= kNumberOfCellsInTableView; ++type)
    {
        EXPECT_EQ(0, table->getScriptHandler(type)) << "type " << type;
    }
}

} // namespace
