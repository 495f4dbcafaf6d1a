/*
 * Handles touches on a layer of items and lays those items out. ccTouchBegan takes the menu from
 * waiting to tracking, ccTouchMoved shifts the selection as the finger crosses items, and ended or
 * cancelled returns it to waiting, with ended also activating the selection. itemForTouch is the
 * hit test behind began and moved. The align methods first measure the children and then place
 * them, so they must be called again after children are added or resized.
 */
#include "menu_nodes/CCMenu.h"

#include <cmath>

#include "CCDirector.h"
#include "ccMacros.h"
#include "cocoa/CCInteger.h"
#include "support/CCPointExtension.h"
#include "touch_dispatcher/CCTouch.h"
#include "touch_dispatcher/CCTouchDispatcher.h"

NS_CC_BEGIN

namespace {

const float kDefaultPadding = 5.0f;
const int kRowSpacing = 5;
const int kColumnMeasureSpacing = 10;
const int kColumnPlaceSpacing = 5;
const float kItemPlaceSpacing = 10.0f;
const char* const kNotAMenuItem = "Menu only supports MenuItem objects as children";

CCNode* childAt(CCArray* children, unsigned int i)
{
    return static_cast<CCNode*>(children->objectAtIndex(i));
}

// The larger of the kept size and the child's, truncated; a size that is not a number
// leaves the kept one.
unsigned int grownTo(unsigned int kept, float size)
{
    // Converting a NaN to an integer is undefined, so it is caught first. A kept 30 against 32.9
    // gives 32, and a negative size leaves the kept value.
    if (std::isnan(size) || static_cast<float>(kept) >= size)
    {
        return kept;
    }
    return static_cast<unsigned int>(size);
}

} // namespace

std::vector<uint32_t> ccarray_to_std_vector(CCArray* pArray)
{
    std::vector<uint32_t> values;
    if (!pArray)
    {
        return values;
    }
    for (unsigned int i = 0; i < pArray->count(); ++i)
    {
        // Each element must really be a CCInteger, as the cast is unchecked; a negative value
        // wraps to a huge count.
        values.push_back(static_cast<uint32_t>(static_cast<CCInteger*>(pArray->objectAtIndex(i))->getValue()));
    }
    return values;
}

CCMenu::CCMenu()
    : m_bEnabled(false)
    , m_eState(kCCMenuStateWaiting)
    , m_pSelectedItem(nullptr)
{
}

CCMenu::~CCMenu()
{
}

CCMenu* CCMenu::create()
{
    return create(nullptr, nullptr);
}

CCMenu* CCMenu::create(CCMenuItem* item, ...)
{
    va_list args;
    va_start(args, item);
    CCMenu* pRet = createWithItems(item, args);
    va_end(args);
    return pRet;
}

CCMenu* CCMenu::createWithItems(CCMenuItem* firstItem, va_list args)
{
    // With no first item the argument list is not read at all; otherwise it must end in a null
    // pointer, which stops the loop.
    if (!firstItem)
    {
        return createWithArray(nullptr);
    }
    CCArray* items = CCArray::create(firstItem, nullptr);
    for (CCMenuItem* item = va_arg(args, CCMenuItem*); item; item = va_arg(args, CCMenuItem*))
    {
        items->addObject(item);
    }
    return createWithArray(items);
}

CCMenu* CCMenu::createWithItem(CCMenuItem* item)
{
    return create(item, nullptr);
}

CCMenu* CCMenu::createWithArray(CCArray* pArrayOfItems)
{
    CCMenu* pRet = new CCMenu();
    // The pool takes over only after a successful init; on failure the menu is deleted here and
    // the caller gets null.
    if (pRet->initWithArray(pArrayOfItems))
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_DELETE(pRet);
    return nullptr;
}

bool CCMenu::init()
{
    return initWithArray(nullptr);
}

bool CCMenu::initWithArray(CCArray* pArrayOfItems)
{
    if (!CCLayer::init())
    {
        return false;
    }
    setTouchPriority(kCCMenuHandlerPriority);
    setTouchMode(kCCTouchesOneByOne);
    setTouchEnabled(true);
    m_bEnabled = true;

    // With the anchor ignored the menu's origin sits at the window's centre, which every
    // layout centres on.
    CCSize s = CCDirector::sharedDirector()->getWinSize();
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(ccp(0.5f, 0.5f));
    setContentSize(s);
    setPosition(ccp(s.width / 2, s.height / 2));

    if (pArrayOfItems)
    {
        for (unsigned int z = 0; z < pArrayOfItems->count(); ++z)
        {
            // The array index becomes the z order, so later items are drawn over earlier ones.
            addChild(static_cast<CCMenuItem*>(pArrayOfItems->objectAtIndex(z)), static_cast<int>(z));
        }
    }
    m_pSelectedItem = nullptr;
    m_eState = kCCMenuStateWaiting;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void CCMenu::addChild(CCNode* child, int zOrder, int tag)
{
    CCAssert(dynamic_cast<CCMenuItem*>(child) != nullptr, kNotAMenuItem);
    CCLayerRGBA::addChild(child, zOrder, tag);
}

void CCMenu::removeChild(CCNode* child, bool cleanup)
{
    CCAssert(dynamic_cast<CCMenuItem*>(child) != nullptr, kNotAMenuItem);
    // Drops the pointer before the item can be released. The state stays tracking, so a finger
    // still down can go on to select another item.
    if (m_pSelectedItem == child)
    {
        m_pSelectedItem = nullptr;
    }
    CCLayerRGBA::removeChild(child, cleanup);
}

void CCMenu::setOpacityModifyRGB(bool bValue)
{
    CC_UNUSED_PARAM(bValue);
}

bool CCMenu::isOpacityModifyRGB()
{
    return false;
}

void CCMenu::registerWithTouchDispatcher()
{
    // The last argument makes the dispatcher swallow a touch that ccTouchBegan claims, so targets
    // behind the menu do not get it.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(), true);
}

void CCMenu::setHandlerPriority(int newPriority)
{
    // A later registerWithTouchDispatcher goes back to getTouchPriority, so a value set here does
    // not survive it.
    CCDirector::sharedDirector()->getTouchDispatcher()->setPriority(newPriority, this);
}

void CCMenu::onExit()
{
    // A touch in progress is dropped without activating its item. Left in the tracking state, the
    // menu would refuse new touches once it returned to the stage.
    if (m_eState == kCCMenuStateTrackingTouch)
    {
        if (m_pSelectedItem)
        {
            m_pSelectedItem->unselected();
            m_pSelectedItem = nullptr;
        }
        m_eState = kCCMenuStateWaiting;
    }
    CCLayerRGBA::onExit();
}

bool CCMenu::ancestorsVisible()
{
    // Starts at the parent, since ccTouchBegan checks the menu's own flag itself. One hidden
    // ancestor is enough to refuse the touch.
    for (CCNode* c = m_pParent; c; c = c->getParent())
    {
        if (!c->isVisible())
        {
            return false;
        }
    }
    return true;
}

CCMenuItem* CCMenu::itemForTouch(CCTouch* touch)
{
    CCPoint touchLocation = touch->getLocation();
    if (!m_pChildren || m_pChildren->count() == 0)
    {
        return nullptr;
    }
    // The first match in child order wins, so where two items overlap the earlier one is taken.
    for (unsigned int i = 0; i < m_pChildren->count(); ++i)
    {
        CCNode* child = childAt(m_pChildren, i);
        if (!child)
        {
            break;
        }
        CCMenuItem* item = dynamic_cast<CCMenuItem*>(child);
        if (!item || !item->isVisible() || !item->isEnabled())
        {
            continue;
        }
        CCPoint local = item->convertToNodeSpace(touchLocation);
        // rect is in the parent's space but the point is in the item's own, so the origin is
        // zeroed: an item of 100 by 40 covers local points from (0, 0) to (100, 40). The
        // conversion has already accounted for scale and rotation.
        CCRect r = item->rect();
        r.origin = CCPointZero;
        if (r.containsPoint(local))
        {
            return item;
        }
    }
    return nullptr;
}

bool CCMenu::ccTouchBegan(CCTouch* touch, CCEvent* event)
{
    CC_UNUSED_PARAM(event);
    // The state test keeps a second finger from starting while one is tracked. Returning false
    // leaves the touch to others.
    if (m_eState != kCCMenuStateWaiting || !m_bVisible || !m_bEnabled || !ancestorsVisible())
    {
        return false;
    }
    m_pSelectedItem = itemForTouch(touch);
    if (!m_pSelectedItem)
    {
        return false;
    }
    m_eState = kCCMenuStateTrackingTouch;
    m_pSelectedItem->selected();
    return true;
}

// Moved, ended and cancelled can reach a waiting menu only when it left the stage during
// the dispatch of its touch; that touch is over for the menu, so they are ignored.
void CCMenu::ccTouchMoved(CCTouch* touch, CCEvent* event)
{
    CC_UNUSED_PARAM(event);
    if (m_eState != kCCMenuStateTrackingTouch)
    {
        return;
    }
    CCMenuItem* current = itemForTouch(touch);
    if (current == m_pSelectedItem)
    {
        return;
    }
    if (m_pSelectedItem)
    {
        m_pSelectedItem->unselected();
    }
    // Becomes null when the finger is off the items; tracking goes on, and lifting there activates
    // nothing.
    m_pSelectedItem = current;
    if (m_pSelectedItem)
    {
        m_pSelectedItem->selected();
    }
}

void CCMenu::ccTouchEnded(CCTouch* touch, CCEvent* event)
{
    CC_UNUSED_PARAM(touch);
    CC_UNUSED_PARAM(event);
    if (m_eState != kCCMenuStateTrackingTouch)
    {
        return;
    }
    if (m_pSelectedItem)
    {
        // Unselecting comes first, so the handler run by activate finds the item no longer
        // selected.
        m_pSelectedItem->unselected();
        m_pSelectedItem->activate();
    }
    m_eState = kCCMenuStateWaiting;
}

void CCMenu::ccTouchCancelled(CCTouch* touch, CCEvent* event)
{
    CC_UNUSED_PARAM(touch);
    CC_UNUSED_PARAM(event);
    if (m_eState != kCCMenuStateTrackingTouch)
    {
        return;
    }
    if (m_pSelectedItem)
    {
        m_pSelectedItem->unselected();
    }
    m_eState = kCCMenuStateWaiting;
}

void CCMenu::alignItemsVertically()
{
    alignItemsVerticallyWithPadding(kDefaultPadding);
}

void CCMenu::alignItemsVerticallyWithPadding(float padding)
{
    if (!m_pChildren)
    {
        return;
    }
    // Starts one padding short because n items have n - 1 gaps. Two items 40 high with padding 5
    // give -5 + 45 + 45 = 85.
    float height = -padding;
    for (unsigned int i = 0; i < m_pChildren->count(); ++i)
    {
        CCNode* child = childAt(m_pChildren, i);
        height += child->getContentSize().height * child->getScaleY() + padding;
    }
    float y = height / 2.0f;
    for (unsigned int i = 0; i < m_pChildren->count(); ++i)
    {
        CCNode* child = childAt(m_pChildren, i);
        const float h = child->getContentSize().height * child->getScaleY();
        // y is the item's top edge and the position its centre, given the 0.5 anchor that
        // initWithTarget sets. From a height of 85, y starts at 42.5 and the centres are 22.5 and
        // -22.5.
        child->setPosition(ccp(0, y - h / 2.0f));
        y -= h + padding;
    }
}

void CCMenu::alignItemsHorizontally()
{
    alignItemsHorizontallyWithPadding(kDefaultPadding);
}

void CCMenu::alignItemsHorizontallyWithPadding(float padding)
{
    if (!m_pChildren)
    {
        return;
    }
    float width = -padding;
    for (unsigned int i = 0; i < m_pChildren->count(); ++i)
    {
        CCNode* child = childAt(m_pChildren, i);
        width += child->getContentSize().width * child->getScaleX() + padding;
    }
    // This is the left edge: widths 100 and 60 with padding 5 total 165, so x starts at -82.5 and
    // the centres are -32.5 and 52.5.
    float x = -width / 2.0f;
    for (unsigned int i = 0; i < m_pChildren->count(); ++i)
    {
        CCNode* child = childAt(m_pChildren, i);
        const float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(ccp(x + w / 2.0f, 0));
        x += w + padding;
    }
}

// Each array entry is the number of items in one row, filled in child order from the top. Content
// sizes are used without the scale that the padding layouts apply.
void CCMenu::alignItemsInColumnsWithArray(CCArray* rowsArray)
{
    std::vector<uint32_t> rows = ccarray_to_std_vector(rowsArray);
    const unsigned int childCount = m_pChildren ? m_pChildren->count() : 0;

    int height = -kRowSpacing;
    unsigned int row = 0;
    unsigned int rowHeight = 0;
    unsigned int columnsOccupied = 0;
    for (unsigned int i = 0; i < childCount; ++i)
    {
        CCNode* child = childAt(m_pChildren, i);
        // There must be an entry, and a nonzero one, for each row the children reach.
        CCAssert(row < rows.size(), "");
        const unsigned int rowColumns = rows[row];
        CCAssert(rowColumns, "");
        rowHeight = grownTo(rowHeight, child->getContentSize().height);
        ++columnsOccupied;
        if (columnsOccupied >= rowColumns)
        {
            height += static_cast<int>(rowHeight) + kRowSpacing;
            columnsOccupied = 0;
            rowHeight = 0;
            ++row;
        }
    }
    // The last row begun must be full, and the second pass relies on this count being back at
    // zero.
    CCAssert(!columnsOccupied, "");

    const float winWidth = CCDirector::sharedDirector()->getWinSize().width;
    row = 0;
    rowHeight = 0;
    unsigned int rowColumns = 0;
    float w = 0.0f;
    float x = 0.0f;
    // Row heights of 40 and 20 give -5 + 45 + 25 = 65, and the integer halving starts y at 32.
    float y = static_cast<float>(height / 2);
    for (unsigned int i = 0; i < childCount; ++i)
    {
        CCNode* child = childAt(m_pChildren, i);
        if (rowColumns == 0)
        {
            rowColumns = rows[row];
            // n columns need n + 1 steps to keep the window's edges free: two columns on a width
            // of 480 step by 160 and land at -80 and 80.
            w = winWidth / (1 + rowColumns);
            x = w;
        }
        rowHeight = grownTo(rowHeight, child->getContentSize().height);
        // Items hang from the row's top edge, so a shorter one is not centred in its row.
        child->setPosition(ccp(x - winWidth / 2, y - child->getContentSize().height / 2));
        x += w;
        ++columnsOccupied;
        if (columnsOccupied >= rowColumns)
        {
            y -= rowHeight + kRowSpacing;
            columnsOccupied = 0;
            rowColumns = 0;
            rowHeight = 0;
            ++row;
        }
    }
}

// Each array entry is the number of items stacked in one column, with columns running left to
// right. The first pass records the column sizes, because the second needs them before it has gone
// through a column's items.
void CCMenu::alignItemsInRowsWithArray(CCArray* columnArray)
{
    std::vector<uint32_t> columns = ccarray_to_std_vector(columnArray);
    std::vector<uint32_t> columnWidths;
    std::vector<uint32_t> columnHeights;
    const unsigned int childCount = m_pChildren ? m_pChildren->count() : 0;

    int width = -kColumnMeasureSpacing;
    int columnHeight = -kRowSpacing;
    unsigned int column = 0;
    unsigned int columnWidth = 0;
    unsigned int rowsOccupied = 0;
    for (unsigned int i = 0; i < childCount; ++i)
    {
        CCNode* child = childAt(m_pChildren, i);
        CCAssert(column < columns.size(), "");
        const unsigned int columnRows = columns[column];
        CCAssert(columnRows, "");
        columnWidth = grownTo(columnWidth, child->getContentSize().width);
        columnHeight += static_cast<int>(child->getContentSize().height + kRowSpacing);
        ++rowsOccupied;
        if (rowsOccupied >= columnRows)
        {
            columnWidths.push_back(columnWidth);
            columnHeights.push_back(static_cast<uint32_t>(columnHeight));
            width += static_cast<int>(columnWidth) + kColumnMeasureSpacing;
            rowsOccupied = 0;
            columnWidth = 0;
            columnHeight = -kRowSpacing;
            ++column;
        }
    }
    CCAssert(!rowsOccupied, "");

    const float winHeight = CCDirector::sharedDirector()->getWinSize().height;
    column = 0;
    columnWidth = 0;
    unsigned int columnRows = 0;
    // Columns 100 and 60 wide give a width of -10 + 110 + 70 = 170, so x starts at -85.
    float x = static_cast<float>((0 - width) / 2);
    float y = 0.0f;
    for (unsigned int i = 0; i < childCount; ++i)
    {
        CCNode* child = childAt(m_pChildren, i);
        if (columnRows == 0)
        {
            columnRows = columns[column];
            y = static_cast<float>(columnHeights[column]);
        }
        columnWidth = grownTo(columnWidth, child->getContentSize().width);
        // Items in a column share one centre line, half the recorded width from the column's left
        // edge.
        child->setPosition(ccp(x + static_cast<float>(columnWidths[column] / 2), y - winHeight / 2));
        y -= child->getContentSize().height + kItemPlaceSpacing;
        ++rowsOccupied;
        if (rowsOccupied >= columnRows)
        {
            x += columnWidth + kColumnPlaceSpacing;
            rowsOccupied = 0;
            columnRows = 0;
            columnWidth = 0;
            ++column;
        }
    }
}

NS_CC_END
