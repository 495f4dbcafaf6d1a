/*
 * Declares a table that shows a long list through a scroll view, together with the two interfaces
 * it talks to. The data source supplies the count, the sizes and the cells, while the delegate
 * receives touches and recycling notices. The table is itself the delegate of its base class:
 * scrolling arrives in scrollViewDidScroll, which decides which cells to recycle and which to
 * request. After the data changes, the table has to be told through reloadData or one of the calls
 * for a single index.
 */
#ifndef EXTENSIONS_GUI_CCSCROLLVIEW_CCTABLEVIEW_H
#define EXTENSIONS_GUI_CCSCROLLVIEW_CCTABLEVIEW_H

#include <set>
#include <vector>

#include "GUI/CCScrollView/CCScrollView.h"
#include "GUI/CCScrollView/CCTableViewCell.h"
#include "support/data_support/ccCArray.h"

NS_CC_EXT_BEGIN

class CCTableView;
class CCArrayForObjectSorting;

typedef enum {
    // Index 0 sits at the top with this order and at the bottom with the other one.
    kCCTableViewFillTopDown,
    kCCTableViewFillBottomUp
} CCTableViewVerticalFillOrder;

// Hears about touches on cells, their highlighting and their recycling.
class CCTableViewDelegate : public CCScrollViewDelegate
{
public:
    virtual void tableCellTouched(CCTableView* table, CCTableViewCell* cell) = 0;
    virtual void tableCellHighlight(CCTableView*, CCTableViewCell*) {}
    virtual void tableCellUnhighlight(CCTableView*, CCTableViewCell*) {}
    virtual void tableCellWillRecycle(CCTableView*, CCTableViewCell*) {}
};

// Answers how many cells there are, how big each is, and the cell for an index.
class CCTableViewDataSource
{
public:
    virtual ~CCTableViewDataSource() {}
    // Sources with cells of one size override only cellSizeForTable; this default passes every
    // index on to it.
    virtual CCSize tableCellSizeForIndex(CCTableView* table, unsigned int idx)
    {
        (void)idx;
        return cellSizeForTable(table);
    }
    virtual CCSize cellSizeForTable(CCTableView*) { return CCSizeZero; }
    // May reuse a cell from dequeueCell. The table does not release the returned cell; it holds it
    // through the container and its own array. Null leaves the index empty until it is requested
    // again.
    virtual CCTableViewCell* tableCellAtIndex(CCTableView* table, unsigned int idx) = 0;
    // Asked again on every scroll, while the cell positions are rebuilt only on a reload, insert
    // or remove. A changed count therefore needs one of those before the next scroll.
    virtual unsigned int numberOfCellsInTableView(CCTableView* table) = 0;
};

// A scroll view over a long list that keeps only the visible cells alive and recycles the
// others through a free queue the data source can draw from.
class CCTableView : public CCScrollView, public CCScrollViewDelegate
{
public:
    CCTableView();
    virtual ~CCTableView();

    static CCTableView* create(CCTableViewDataSource* dataSource, CCSize size);
    static CCTableView* create(CCTableViewDataSource* dataSource, CCSize size, CCNode* container);

    bool initWithViewSize(CCSize size, CCNode* container = nullptr);

    CCTableViewDataSource* getDataSource() { return m_pDataSource; }
    // Only stores the pointer; reloadData brings in the new source's cells.
    void setDataSource(CCTableViewDataSource* source) { m_pDataSource = source; }
    CCTableViewDelegate* getDelegate() { return m_pTableViewDelegate; }
    void setDelegate(CCTableViewDelegate* pDelegate) { m_pTableViewDelegate = pDelegate; }

    void setVerticalFillOrder(CCTableViewVerticalFillOrder order);
    CCTableViewVerticalFillOrder getVerticalFillOrder();

    void updateCellAtIndex(unsigned int idx);
    void insertCellAtIndex(unsigned int idx);
    void removeCellAtIndex(unsigned int idx);
    void reloadData();
    CCTableViewCell* dequeueCell();
    CCTableViewCell* cellAtIndex(unsigned int idx);

    void unregisterAllScriptHandler();
    // Recomputes the content size from the cell sizes; scripts call it after changing them.
    void _updateContentSize();

    void scrollViewDidScroll(CCScrollView* view) override;
    void scrollViewDidZoom(CCScrollView* view) override;

    bool ccTouchBegan(CCTouch* pTouch, CCEvent* pEvent) override;
    void ccTouchMoved(CCTouch* pTouch, CCEvent* pEvent) override;
    void ccTouchEnded(CCTouch* pTouch, CCEvent* pEvent) override;
    void ccTouchCancelled(CCTouch* pTouch, CCEvent* pEvent) override;

protected:
    // The names with two underscores work on distances along the list; those with one also convert
    // for the top-down order.
    int __indexFromOffset(CCPoint offset);
    unsigned int _indexFromOffset(CCPoint offset);
    CCPoint __offsetFromIndex(unsigned int index);
    CCPoint _offsetFromIndex(unsigned int index);

    void _moveCellOutOfSight(CCTableViewCell* cell);
    void _setIndexForCell(unsigned int index, CCTableViewCell* cell);
    void _addCellIfNecessary(CCTableViewCell* cell);
    void _updateCellPositions();

    // Null unless a single finger is resting on a cell; no reference is taken.
    CCTableViewCell* m_pTouchedCell;
    CCTableViewVerticalFillOrder m_eVordering;
    // The indices of the cells in m_pCellsUsed, kept for a quick test of whether an index has a
    // cell.
    std::set<unsigned int>* m_pIndices;
    // Start of each cell plus the total length: sizes 40, 60, 50 give 0, 40, 100, 150.
    std::vector<float> m_vCellsPositions;
    CCArrayForObjectSorting* m_pCellsUsed;
    // Used as a plain queue, added to at the end and drawn from at the front; its cells carry no
    // valid index.
    CCArrayForObjectSorting* m_pCellsFreed;
    CCTableViewDataSource* m_pDataSource;
    CCTableViewDelegate* m_pTableViewDelegate;
    // The direction of the last layout; a difference from m_eDirection sends the view back to the
    // first cell.
    CCScrollViewDirection m_eOldDirection;

private:
    unsigned int numberOfCells();
    CCTableViewCell* usedCellAt(unsigned int position);
    void resetIndicesFromUsedCells();
    void placeUsedCells();
    void forgetTouchedCell();
};

NS_CC_EXT_END

#endif
