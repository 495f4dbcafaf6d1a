/*
 * Lays out a long list of cells in a scroll view and holds cells only for the visible indices.
 * _updateCellPositions sums the data source's cell sizes into start positions, and
 * _updateContentSize takes the content size from their total. scrollViewDidScroll then maps the
 * visible window back to an index range, recycles cells that left it and fetches those that
 * entered. Cells in use sit in an array sorted by index, mirrored by a set of the same indices,
 * and both have to change together. Top-down cells are placed against the content height, so a new
 * height moves them.
 */
#include "GUI/CCScrollView/CCTableView.h"


#include "GUI/CCScrollView/CCSorting.h"
#include "support/CCPointExtension.h"
#include "touch_dispatcher/CCTouch.h"

NS_CC_EXT_BEGIN

CCTableView::CCTableView()
    : m_pTouchedCell(nullptr)
    , m_eVordering(kCCTableViewFillBottomUp)
    , m_pIndices(nullptr)
    , m_pCellsUsed(nullptr)
    , m_pCellsFreed(nullptr)
    , m_pDataSource(nullptr)
    , m_pTableViewDelegate(nullptr)
    , m_eOldDirection(kCCScrollViewDirectionNone)
{
}

CCTableView::~CCTableView()
{
    // The set and both arrays are still null if initialization failed early; delete and the
    // release macro both accept that.
    delete m_pIndices;
    CC_SAFE_RELEASE(m_pCellsUsed);
    CC_SAFE_RELEASE(m_pCellsFreed);
    unregisterAllScriptHandler();
}

CCTableView* CCTableView::create(CCTableViewDataSource* dataSource, CCSize size)
{
    return CCTableView::create(dataSource, size, nullptr);
}

CCTableView* CCTableView::create(CCTableViewDataSource* dataSource, CCSize size, CCNode* container)
{
    CCTableView* table = new CCTableView();
    if (!table->initWithViewSize(size, container))
    {
        // The table is not in the autorelease pool yet, so it is deleted directly.
        delete table;
        return nullptr;
    }
    table->autorelease();
    // The order matters: the sizes come from the data source, and the content size is read from
    // the positions filled just before it.
    table->setDataSource(dataSource);
    table->_updateCellPositions();
    table->_updateContentSize();
    return table;
}

bool CCTableView::initWithViewSize(CCSize size, CCNode* container)
{
    if (!CCScrollView::initWithViewSize(size, container))
    {
        return false;
    }
    // A repeated call keeps the existing arrays and set, and with them the cells they hold.
    if (!m_pCellsUsed)
    {
        m_pCellsUsed = new CCArrayForObjectSorting();
        m_pCellsUsed->init();
        m_pCellsFreed = new CCArrayForObjectSorting();
        m_pCellsFreed->init();
        m_pIndices = new std::set<unsigned int>();
    }
    m_eVordering = kCCTableViewFillBottomUp;
    setDirection(kCCScrollViewDirectionVertical);
    // The table listens to its own scrolling. The call is qualified because
    // CCTableView::setDelegate hides this one and stores the receiver of cell events instead.
    CCScrollView::setDelegate(this);
    return true;
}

unsigned int CCTableView::numberOfCells()
{
    return m_pDataSource ? m_pDataSource->numberOfCellsInTableView(this) : 0;
}

CCTableViewCell* CCTableView::usedCellAt(unsigned int position)
{
    return dynamic_cast<CCTableViewCell*>(m_pCellsUsed->objectAtIndex(position));
}

void CCTableView::setVerticalFillOrder(CCTableViewVerticalFillOrder fillOrder)
{
    if (m_eVordering == fillOrder)
    {
        return;
    }
    m_eVordering = fillOrder;
    // With no cells in use there is nothing to move; the next layout simply reads the new order.
    if (m_pCellsUsed->count() > 0)
    {
        reloadData();
    }
}

CCTableViewVerticalFillOrder CCTableView::getVerticalFillOrder()
{
    return m_eVordering;
}

void CCTableView::reloadData()
{
    // Makes _updateContentSize below see a changed direction, so a reload also returns to the
    // first cell.
    m_eOldDirection = kCCScrollViewDirectionNone;
    // Walks the array without removing anything and replaces it afterwards. Calling
    // _moveCellOutOfSight here would shrink the array under the index and skip every second cell.
    for (unsigned int i = 0; i < m_pCellsUsed->count(); ++i)
    {
        CCTableViewCell* cell = usedCellAt(i);
        if (m_pTableViewDelegate)
        {
            m_pTableViewDelegate->tableCellWillRecycle(this, cell);
        }
        // The free queue takes its reference before the container and the old array drop theirs,
        // which keeps the cell alive for reuse.
        m_pCellsFreed->addObject(cell);
        cell->reset();
        if (cell->getParent() == getContainer())
        {
            getContainer()->removeChild(cell, true);
        }
    }
    m_pIndices->clear();
    m_pCellsUsed->release();
    m_pCellsUsed = new CCArrayForObjectSorting();
    m_pCellsUsed->init();

    _updateCellPositions();
    _updateContentSize();
    if (numberOfCells() > 0)
    {
        // Called directly so that cells are fetched even if the offset did not change.
        scrollViewDidScroll(this);
    }
}

CCTableViewCell* CCTableView::cellAtIndex(unsigned int idx)
{
    // The set rules out an index without a cell before the array is walked. Null means that no
    // cell is in use for the index, not that the index is out of range.
    if (m_pIndices->find(idx) == m_pIndices->end())
    {
        return nullptr;
    }
    return dynamic_cast<CCTableViewCell*>(m_pCellsUsed->objectWithObjectID(idx));
}

void CCTableView::updateCellAtIndex(unsigned int idx)
{
    if (idx == CC_INVALID_INDEX)
    {
        return;
    }
    const unsigned int uCountOfItems = numberOfCells();
    // Zero is tested first because the unsigned count - 1 would wrap to the largest value and let
    // every index through.
    if (uCountOfItems == 0 || idx > uCountOfItems - 1)
    {
        return;
    }
    if (CCTableViewCell* old = cellAtIndex(idx))
    {
        // Recycled before the data source is asked, so dequeueCell may hand this same cell back
        // for the new content.
        _moveCellOutOfSight(old);
    }
    CCTableViewCell* cell = m_pDataSource->tableCellAtIndex(this, idx);
    if (!cell)
    {
        return;
    }
    // The index has to be set first, since _addCellIfNecessary sorts the cell by it.
    _setIndexForCell(idx, cell);
    _addCellIfNecessary(cell);
}

void CCTableView::insertCellAtIndex(unsigned int idx)
{
    if (idx == CC_INVALID_INDEX)
    {
        return;
    }
    // The data source must already count the new cell: appending to 5 cells means index 5, which
    // passes only once the count is 6.
    const unsigned int uCountOfItems = numberOfCells();
    if (uCountOfItems == 0 || idx > uCountOfItems - 1)
    {
        return;
    }
    if (CCTableViewCell* displaced = cellAtIndex(idx))
    {
        // Cells from here on move up by one: with 3, 4, 5 in use, an insert at 3 turns them into
        // 4, 5, 6. They are visited by array position, so two of them briefly sharing an index
        // does not disturb the loop. Their places still come from the old layout and are redone by
        // placeUsedCells at the end.
        const unsigned int first = m_pCellsUsed->indexOfSortedObject(displaced);
        for (unsigned int i = first; i < m_pCellsUsed->count(); ++i)
        {
            CCTableViewCell* cell = usedCellAt(i);
            _setIndexForCell(cell->getIdx() + 1, cell);
        }
        resetIndicesFromUsedCells();
    }
    CCTableViewCell* cell = m_pDataSource->tableCellAtIndex(this, idx);
    if (cell)
    {
        _setIndexForCell(idx, cell);
        _addCellIfNecessary(cell);
    }
    _updateCellPositions();
    _updateContentSize();
    // The content grew: cells counted from the top move with its new height.
    placeUsedCells();
}

void CCTableView::removeCellAtIndex(unsigned int idx)
{
    if (idx == CC_INVALID_INDEX)
    {
        return;
    }
    const unsigned int uCountOfItems = numberOfCells();
    if (uCountOfItems == 0 || idx > uCountOfItems - 1)
    {
        return;
    }
    CCTableViewCell* cell = cellAtIndex(idx);
    if (!cell)
    {
        return;
    }
    // Looked up before _moveCellOutOfSight resets the cell's index. Once the cell is gone, its
    // first follower sits at this array position.
    const unsigned int newIdx = m_pCellsUsed->indexOfSortedObject(cell);
    _moveCellOutOfSight(cell);
    _updateCellPositions();
    // Runs from the count down, so the unsigned i - 1 stays at or above newIdx. After cell 3 is
    // removed, 5 becomes 4 and then 4 becomes 3.
    for (unsigned int i = m_pCellsUsed->count(); i > newIdx; --i)
    {
        CCTableViewCell* follower = usedCellAt(i - 1);
        _setIndexForCell(follower->getIdx() - 1, follower);
    }
    resetIndicesFromUsedCells();
}

CCTableViewCell* CCTableView::dequeueCell()
{
    if (m_pCellsFreed->count() == 0)
    {
        return nullptr;
    }
    CCTableViewCell* cell = dynamic_cast<CCTableViewCell*>(m_pCellsFreed->objectAtIndex(0));
    // Removing the cell from the queue releases it, so this reference keeps it alive until
    // autorelease hands it to the caller. The oldest recycled cell goes first.
    cell->retain();
    m_pCellsFreed->removeObjectAtIndex(0);
    cell->autorelease();
    return cell;
}

void CCTableView::_addCellIfNecessary(CCTableViewCell* cell)
{
    if (cell->getParent() != getContainer())
    {
        getContainer()->addChild(cell);
    }
    // Duplicates are not checked here: callers recycle or renumber a cell already holding the
    // index first.
    m_pCellsUsed->insertSortedObject(cell);
    m_pIndices->insert(cell->getIdx());
}

void CCTableView::_updateContentSize()
{
    CCSize size = CCSizeZero;
    const unsigned int cellsCount = numberOfCells();
    if (cellsCount > 0)
    {
        // The entry after the last cell holds the total length, so _updateCellPositions must have
        // run for the current count.
        const float maxPosition = m_vCellsPositions[cellsCount];
        if (getDirection() == kCCScrollViewDirectionHorizontal)
        {
            size = CCSizeMake(maxPosition, m_tViewSize.height);
        }
        else
        {
            size = CCSizeMake(m_tViewSize.width, maxPosition);
        }
    }
    setContentSize(size);

    if (m_eOldDirection != m_eDirection)
    {
        // A new layout starts at the first cell: the left edge, or the top.
        if (m_eDirection == kCCScrollViewDirectionHorizontal)
        {
            setContentOffset(ccp(0.0f, 0.0f));
        }
        else
        {
            // Offset zero would show the bottom of the content, because y grows upwards.
            setContentOffset(ccp(0.0f, minContainerOffset().y));
        }
        m_eOldDirection = m_eDirection;
    }
}

CCPoint CCTableView::_offsetFromIndex(unsigned int index)
{
    CCPoint offset = __offsetFromIndex(index);
    if (m_eVordering == kCCTableViewFillTopDown)
    {
        const CCSize cellSize = m_pDataSource->tableCellSizeForIndex(this, index);
        // Turns a distance from the top into the y of the cell's lower edge: with content 300
        // high, a cell starting at 40 and 60 high lands at 300 - 40 - 60 = 200.
        offset.y = getContainer()->getContentSize().height - offset.y - cellSize.height;
    }
    return offset;
}

CCPoint CCTableView::__offsetFromIndex(unsigned int index)
{
    if (getDirection() == kCCScrollViewDirectionHorizontal)
    {
        return ccp(m_vCellsPositions[index], 0.0f);
    }
    return ccp(0.0f, m_vCellsPositions[index]);
}

unsigned int CCTableView::_indexFromOffset(CCPoint offset)
{
    const unsigned int maxIdx = numberOfCells() - 1;
    if (m_eVordering == kCCTableViewFillTopDown)
    {
        // The positions count from the top here: in content 300 high, a point at y 270 is 30 into
        // the list.
        offset.y = getContainer()->getContentSize().height - offset.y;
    }
    const int index = __indexFromOffset(offset);
    if (index < 0 || static_cast<unsigned int>(index) > maxIdx)
    {
        return CC_INVALID_INDEX;
    }
    return static_cast<unsigned int>(index);
}

// Binary search over the start positions. With starts 0, 40, 100 and a total of 150, 120 gives
// cell 2, -5 gives 0 and 160 gives -1. A shared edge belongs to the cell probed first, so 100
// gives cell 1.
int CCTableView::__indexFromOffset(CCPoint offset)
{
    int low = 0;
    int high = static_cast<int>(numberOfCells()) - 1;
    const float search = getDirection() == kCCScrollViewDirectionHorizontal ? offset.x : offset.y;
    while (high >= low)
    {
        const int index = low + (high - low) / 2;
        const float cellStart = m_vCellsPositions[index];
        const float cellEnd = m_vCellsPositions[index + 1];
        if (search >= cellStart && search <= cellEnd)
        {
            return index;
        }
        if (search < cellStart)
        {
            high = index - 1;
        }
        else
        {
            low = index + 1;
        }
    }
    // Before the first cell counts as the first; past the last, as none.
    return low <= 0 ? 0 : -1;
}

void CCTableView::_moveCellOutOfSight(CCTableViewCell* cell)
{
    // The delegate is told while the cell still has its index and its parent.
    if (m_pTableViewDelegate)
    {
        m_pTableViewDelegate->tableCellWillRecycle(this, cell);
    }
    // Queued first so that the cell survives leaving the array. The removals from the array and
    // the set both need its index, so reset has to wait until after them.
    m_pCellsFreed->addObject(cell);
    m_pCellsUsed->removeSortedObject(cell);
    m_pIndices->erase(cell->getIdx());
    cell->reset();
    if (cell->getParent() == getContainer())
    {
        getContainer()->removeChild(cell, true);
    }
}

void CCTableView::_setIndexForCell(unsigned int index, CCTableViewCell* cell)
{
    // The computed offset is the cell's lower left corner, so the anchor has to be there too.
    cell->setAnchorPoint(ccp(0.0f, 0.0f));
    cell->setPosition(_offsetFromIndex(index));
    cell->setIdx(index);
}

void CCTableView::_updateCellPositions()
{
    const unsigned int cellsCount = numberOfCells();
    // One entry more than there are cells, so that cell i always spans entries i to i + 1, the
    // last cell included.
    m_vCellsPositions.resize(cellsCount + 1, 0.0f);
    float currentPos = 0.0f;
    for (unsigned int i = 0; i < cellsCount; ++i)
    {
        m_vCellsPositions[i] = currentPos;
        const CCSize cellSize = m_pDataSource->tableCellSizeForIndex(this, i);
        currentPos += getDirection() == kCCScrollViewDirectionHorizontal ? cellSize.width : cellSize.height;
    }
    m_vCellsPositions[cellsCount] = currentPos;
}

void CCTableView::resetIndicesFromUsedCells()
{
    // Renumbered cells take their new indices into the set, so the visible range is
    // filled where the old numbers would have left gaps.
    m_pIndices->clear();
    for (unsigned int i = 0; i < m_pCellsUsed->count(); ++i)
    {
        m_pIndices->insert(usedCellAt(i)->getIdx());
    }
}

// Giving each cell its own index again recomputes its place from the current positions and content
// height.
void CCTableView::placeUsedCells()
{
    for (unsigned int i = 0; i < m_pCellsUsed->count(); ++i)
    {
        CCTableViewCell* cell = usedCellAt(i);
        _setIndexForCell(cell->getIdx(), cell);
    }
}

void CCTableView::scrollViewDidScroll(CCScrollView*)
{
    const unsigned int uCountOfItems = numberOfCells();
    if (uCountOfItems == 0)
    {
        return;
    }
    if (m_pTableViewDelegate)
    {
        m_pTableViewDelegate->scrollViewDidScroll(this);
    }

    const unsigned int maxIdx = uCountOfItems - 1;
    // Negating the offset gives the visible corner in content terms. With ten cells of 40 filled
    // from the top, a view 100 high and an offset of -300, the window runs from y 300 to 400. Its
    // upper edge is 0 into the list and gives cell 0, its lower edge is 100 in and gives cell 2.
    CCPoint offset = ccpMult(getContentOffset(), -1.0f);
    // The view's size in the container's units: at scale 2, a view 100 high covers 50 of the
    // content.
    const float viewHeight = m_tViewSize.height / getContainer()->getScaleY();
    const float viewWidth = m_tViewSize.width / getContainer()->getScaleX();

    if (m_eVordering == kCCTableViewFillTopDown)
    {
        offset.y += viewHeight;
    }
    unsigned int startIdx = _indexFromOffset(offset);
    if (startIdx == CC_INVALID_INDEX)
    {
        // An edge before the first cell already counts as cell 0, so an invalid index means past
        // the end and becomes the last cell.
        startIdx = maxIdx;
    }

    offset.y += m_eVordering == kCCTableViewFillTopDown ? -viewHeight : viewHeight;
    offset.x += viewWidth;
    unsigned int endIdx = _indexFromOffset(offset);
    if (endIdx == CC_INVALID_INDEX)
    {
        endIdx = maxIdx;
    }

    // Sorted order means that only the two ends need trimming. Position 0 is read anew each time
    // because a removal shifts the rest down.
    while (m_pCellsUsed->count() > 0 && usedCellAt(0)->getIdx() < startIdx)
    {
        _moveCellOutOfSight(usedCellAt(0));
    }
    while (m_pCellsUsed->count() > 0)
    {
        CCTableViewCell* last = usedCellAt(m_pCellsUsed->count() - 1);
        if (last->getIdx() > maxIdx || last->getIdx() <= endIdx)
        {
            break;
        }
        _moveCellOutOfSight(last);
    }
    for (unsigned int i = startIdx; i <= endIdx; ++i)
    {
        // Cells still in view are kept as they are; the data source is asked only for the missing
        // ones.
        if (m_pIndices->find(i) == m_pIndices->end())
        {
            updateCellAtIndex(i);
        }
    }
}

// The interface requires this method; zooms are not passed on to the table's own delegate.
void CCTableView::scrollViewDidZoom(CCScrollView*)
{
}

// Clearing the pointer makes later calls do nothing, so a highlight is undone only once.
void CCTableView::forgetTouchedCell()
{
    if (m_pTouchedCell && m_pTableViewDelegate)
    {
        m_pTableViewDelegate->tableCellUnhighlight(this, m_pTouchedCell);
    }
    m_pTouchedCell = nullptr;
}

bool CCTableView::ccTouchBegan(CCTouch* pTouch, CCEvent* pEvent)
{
    if (!isVisible())
    {
        return false;
    }
    const bool touchResult = CCScrollView::ccTouchBegan(pTouch, pEvent);
    // A refused touch never reaches its end here, so it must not pick a cell.
    if (!touchResult)
    {
        return false;
    }
    if (m_pTouches->count() == 1)
    {
        // Container space already accounts for scrolling and zoom, so the point can be compared
        // with the cell positions.
        const CCPoint point = getContainer()->convertToNodeSpace(pTouch->getLocation());
        const unsigned int index = _indexFromOffset(point);
        m_pTouchedCell = index == CC_INVALID_INDEX ? nullptr : cellAtIndex(index);
        if (m_pTouchedCell && m_pTableViewDelegate)
        {
            m_pTableViewDelegate->tableCellHighlight(this, m_pTouchedCell);
        }
    }
    else
    {
        // A second finger starts a pinch, which must not end as a touch on a cell.
        forgetTouchedCell();
    }
    return touchResult;
}

void CCTableView::ccTouchMoved(CCTouch* pTouch, CCEvent* pEvent)
{
    // The base class handles the move first, so isTouchMoved already reflects it. Once the finger
    // drags, no touch on the cell is reported at the end.
    CCScrollView::ccTouchMoved(pTouch, pEvent);
    if (m_pTouchedCell && isTouchMoved())
    {
        forgetTouchedCell();
    }
}

void CCTableView::ccTouchEnded(CCTouch* pTouch, CCEvent* pEvent)
{
    if (!isVisible())
    {
        return;
    }
    if (m_pTouchedCell)
    {
        // Copied because forgetTouchedCell clears the member before the touch is reported.
        CCTableViewCell* cell = m_pTouchedCell;
        CCRect bb = boundingBox();
        if (m_pParent)
        {
            bb.origin = m_pParent->convertToWorldSpace(bb.origin);
        }
        // Every highlight gets its unhighlight, even when the finger lifts off the table.
        forgetTouchedCell();
        if (bb.containsPoint(pTouch->getLocation()) && m_pTableViewDelegate)
        {
            m_pTableViewDelegate->tableCellTouched(this, cell);
        }
    }
    CCScrollView::ccTouchEnded(pTouch, pEvent);
}

void CCTableView::ccTouchCancelled(CCTouch* pTouch, CCEvent* pEvent)
{
    CCScrollView::ccTouchCancelled(pTouch, pEvent);
    forgetTouchedCell();
}

void CCTableView::unregisterAllScriptHandler()
{
    // Relies on the event types being consecutive, with these two as the first and the last.
    for (int type = kScrollViewScroll; type <= kNumberOfCellsInTableView; ++type)
    {
        unregisterScriptHandler(type);
    }
}

NS_CC_EXT_END
