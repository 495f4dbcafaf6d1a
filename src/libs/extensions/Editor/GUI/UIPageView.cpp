/*
 * Lays pages in a row around the current one and turns finger movement into shifts of the whole
 * row. A drag runs through the press, move and release handlers; the release chooses a page,
 * scrollToPage records the snap, and update plays it out frame by frame through scrollPages. Page
 * positions are the only record of how far the row has moved, so each step reads them afresh. The
 * direction of the last finger move decides which end of the row scrollPages checks.
 */
#include "Editor/GUI/UIPageView.h"

#include <cmath>

#include "base_nodes/CCNode.h"
#include "cocoa/CCArray.h"
#include "platform/CCCommon.h"

NS_CC_EXT_BEGIN

namespace {

const float kChildFocusCancelOffset = 5.0f;
// Every snap takes this long, whatever the distance.
const float kSnapDuration = 0.2f;
// Both direction fields use these values for the way the row moves; moving left brings pages with
// higher indexes into view.
const int kMoveLeft = 0;
const int kMoveRight = 1;

} // namespace

UIPageView::UIPageView()
    : m_nCurPageIdx(0),
      m_pages(nullptr),
      m_nTouchMoveDir(kMoveLeft),
      m_fTouchStartLocation(0.0f),
      m_fTouchMoveStartLocation(0.0f),
      m_pLeftChild(nullptr),
      m_pRightChild(nullptr),
      m_fLeftBoundary(0.0f),
      m_fRightBoundary(0.0f),
      m_bAutoScroll(false),
      m_fAutoScrollDistance(0.0f),
      m_fAutoScrollSpeed(0.0f),
      m_nAutoScrollDir(kMoveLeft),
      m_fChildFocusCancelOffset(kChildFocusCancelOffset),
      m_pEventListener(nullptr),
      m_pfnEventSelector(nullptr),
      m_pPageTurningListener(nullptr),
      m_pfnPageTurningSelector(nullptr)
{
}

UIPageView::~UIPageView()
{
    // The pointer starts as null, so this also holds for a view destroyed before init created the
    // array.
    CC_SAFE_RELEASE(m_pages);
}

UIPageView* UIPageView::create()
{
    UIPageView* view = new UIPageView();
    if (!view->init())
    {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool UIPageView::init()
{
    // The layout's init already resizes the view, which places the pages.
    m_pages = CCArray::create();
    // CCArray::create returns an autoreleased array, which would be gone after the current pool
    // drains without this retain.
    m_pages->retain();
    if (!Layout::init())
    {
        return false;
    }
    // Neighbouring pages stand beside the view's own area and must be clipped away. Snaps advance
    // in update, so updates are switched on too.
    setClippingEnabled(true);
    setUpdateEnabled(true);
    return true;
}

std::string UIPageView::getDescription() const
{
    return "PageView";
}

// Left empty so that a layout pass cannot disturb the positions given by updatePages and
// movePages.
void UIPageView::doLayout()
{
}

// --- pages -------------------------------------------------------------------------------

void UIPageView::addPage(Layout* page)
{
    // A page added twice would claim two slots in the array while having only one position, so
    // duplicates are turned away along with null and non-container widgets.
    if (page == nullptr || page->getWidgetType() != WidgetTypeContainer || m_pages->containsObject(page))
    {
        return;
    }
    const CCSize pageSize = page->getSize();
    if (pageSize.width != m_size.width || pageSize.height != m_size.height)
    {
        CCLog("page size does not match pageview size, it will be force sized!");
        page->setSize(m_size);
    }
    // The count is read before the page joins, so it equals the new page's index. With two pages
    // held and page 1 current, the slot is 2 - 1 = 1, one view width to the right.
    const float slot = static_cast<float>(static_cast<int>(m_pages->count()) - m_nCurPageIdx);
    page->setPosition(CCPoint(m_size.width * slot, 0.0f));
    m_pages->addObject(page);
    UIWidget::addChild(page);
    updateBoundaryPages();
}

// The two end pointers hold no reference of their own. Run this after every change to m_pages, or
// scrollPages would measure a page that has left.
void UIPageView::updateBoundaryPages()
{
    if (m_pages->count() == 0)
    {
        m_pLeftChild = nullptr;
        m_pRightChild = nullptr;
        return;
    }
    m_pLeftChild = static_cast<UIWidget*>(m_pages->objectAtIndex(0));
    m_pRightChild = static_cast<UIWidget*>(m_pages->lastObject());
}

// Rewrites every position from the index, which drops any drag offset. With width 480, three pages
// and page 1 current, the pages land at -480, 0 and 480.
void UIPageView::updatePages()
{
    const int count = static_cast<int>(m_pages->count());
    if (count == 0)
    {
        m_nCurPageIdx = 0;
        return;
    }
    if (m_nCurPageIdx >= count)
    {
        m_nCurPageIdx = count - 1;
    }
    for (int i = 0; i < count; ++i)
    {
        UIWidget* page = static_cast<UIWidget*>(m_pages->objectAtIndex(static_cast<unsigned int>(i)));
        page->setPosition(CCPoint(m_size.width * static_cast<float>(i - m_nCurPageIdx), 0.0f));
    }
}

bool UIPageView::removeChild(UIWidget* widget)
{
    if (widget == nullptr || !m_pages->containsObject(widget))
    {
        return false;
    }
    // The array may hold the last reference; the page stays alive until it has left.
    widget->retain();
    m_pages->removeObject(widget);
    const bool removed = UIWidget::removeChild(widget);
    widget->release();
    updateBoundaryPages();
    return removed;
}

void UIPageView::removeAllChildren()
{
    m_pages->removeAllObjects();
    while (m_children->count() > 0)
    {
        // The base version is called by name because this class's removeChild refuses widgets
        // missing from m_pages, which is already empty here, and the loop would never end.
        UIWidget::removeChild(static_cast<UIWidget*>(m_children->lastObject()));
    }
    updateBoundaryPages();
}

void UIPageView::onSizeChanged()
{
    Layout::onSizeChanged();
    // The left boundary stays at 0, so only the right one follows the width.
    m_fRightBoundary = m_size.width;
    for (unsigned int i = 0; i < m_pages->count(); ++i)
    {
        static_cast<UIWidget*>(m_pages->objectAtIndex(i))->setSize(m_size);
    }
    updatePages();
}

// --- scrolling ---------------------------------------------------------------------------

void UIPageView::movePages(float offset)
{
    for (unsigned int i = 0; i < m_pages->count(); ++i)
    {
        UIWidget* page = static_cast<UIWidget*>(m_pages->objectAtIndex(i));
        const CCPoint position = page->getPosition();
        page->setPosition(CCPoint(position.x + offset, position.y));
    }
}

// Only the end the finger is heading for is checked, so handleMoveLogic sets the direction before
// calling. Going right with the first page's left edge at -30 and an offset of 50, the sum 20
// passes 0, so the row moves just 30 and the answer is false. Landing exactly on the edge also
// answers false.
bool UIPageView::scrollPages(float offset)
{
    if (m_pages->count() == 0 || m_pLeftChild == nullptr || m_pRightChild == nullptr)
    {
        return false;
    }
    if (m_nTouchMoveDir == kMoveRight)
    {
        const float left = m_pLeftChild->getLeftInParent();
        if (m_fLeftBoundary <= offset + left)
        {
            movePages(m_fLeftBoundary - left);
            return false;
        }
    }
    else if (m_nTouchMoveDir == kMoveLeft)
    {
        const float right = m_pRightChild->getRightInParent();
        if (m_fRightBoundary >= offset + right)
        {
            movePages(m_fRightBoundary - right);
            return false;
        }
    }
    movePages(offset);
    return true;
}

void UIPageView::scrollToPage(int idx)
{
    if (idx < 0 || idx >= static_cast<int>(m_pages->count()))
    {
        return;
    }
    // The index changes at once, before the pages have moved, so getCurPageIndex already names the
    // target during the snap.
    m_nCurPageIdx = idx;
    const float x = static_cast<UIWidget*>(m_pages->objectAtIndex(static_cast<unsigned int>(idx)))->getPosition().x;
    m_nAutoScrollDir = x < 0.0f ? kMoveRight : kMoveLeft;
    // The distance is signed and the speed is not. A target at x = 480 gives distance -480,
    // direction left and speed 480 / 0.2 = 2400 per second. A target already at 0 gives speed 0,
    // so the next update finishes at once and still sends the event.
    m_fAutoScrollDistance = -x;
    m_fAutoScrollSpeed = std::fabs(x) / kSnapDuration;
    m_bAutoScroll = true;
}

void UIPageView::addEventListener(CCObject* target, SEL_PageViewEvent selector)
{
    // The target is stored without a retain, so it has to stay alive for as long as it is
    // registered.
    m_pEventListener = target;
    m_pfnEventSelector = selector;
}

void UIPageView::addPageTurningListener(CCObject* target, SEL_CallFuncO selector)
{
    m_pPageTurningListener = target;
    m_pfnPageTurningSelector = selector;
}

void UIPageView::pageTurningEvent()
{
    if (m_pPageTurningListener != nullptr && m_pfnPageTurningSelector != nullptr)
    {
        (m_pPageTurningListener->*m_pfnPageTurningSelector)(this);
    }
    if (m_pEventListener != nullptr && m_pfnEventSelector != nullptr)
    {
        (m_pEventListener->*m_pfnEventSelector)(this, PAGEVIEW_EVENT_TURNING);
    }
}

// The last step of a snap covers what is left of the distance; the page-turning event
// comes once the pages stand where the snap put them.
void UIPageView::update(float dt)
{
    if (!m_bAutoScroll)
    {
        return;
    }
    // At speed 2400 a frame of 0.01 seconds steps 24, taking a distance of -480 to -456.
    const float step = dt * m_fAutoScrollSpeed;
    bool finished = false;
    float offset = 0.0f;
    if (m_nAutoScrollDir == kMoveRight)
    {
        finished = m_fAutoScrollDistance - step <= 0.0f;
        offset = finished ? m_fAutoScrollDistance : step;
        m_fAutoScrollDistance = finished ? 0.0f : m_fAutoScrollDistance - step;
    }
    else
    {
        finished = m_fAutoScrollDistance + step >= 0.0f;
        offset = finished ? m_fAutoScrollDistance : -step;
        m_fAutoScrollDistance = finished ? 0.0f : m_fAutoScrollDistance + step;
    }
    if (finished)
    {
        // Cleared before the event goes out, so a listener may call scrollToPage and the new snap
        // survives.
        m_bAutoScroll = false;
    }
    scrollPages(offset);
    if (finished)
    {
        pageTurningEvent();
    }
}

// --- touch -------------------------------------------------------------------------------

float UIPageView::touchX(const CCPoint& touchPoint) const
{
    // Measured in the view's own space, which stays put while the pages move, so shifting them
    // does not disturb the next offset.
    return m_pRenderer->convertToNodeSpace(touchPoint).x;
}

void UIPageView::handlePressLogic(const CCPoint& touchPoint)
{
    m_fTouchStartLocation = touchX(touchPoint);
    m_fTouchMoveStartLocation = m_fTouchStartLocation;
}

void UIPageView::handleMoveLogic(const CCPoint& touchPoint)
{
    const float x = touchX(touchPoint);
    const float offset = x - m_fTouchMoveStartLocation;
    m_fTouchMoveStartLocation = x;
    // A move with no sideways change keeps the previous direction.
    if (offset < 0.0f)
    {
        m_nTouchMoveDir = kMoveLeft;
    }
    else if (offset > 0.0f)
    {
        m_nTouchMoveDir = kMoveRight;
    }
    scrollPages(offset);
}

// Turns at most one page per release, judged by the current page's position. With width 480, x =
// -250 goes to the next page, while x = -200 snaps back; exactly half a width turns. An empty view
// returns early.
void UIPageView::handleReleaseLogic(const CCPoint&)
{
    const int count = static_cast<int>(m_pages->count());
    if (m_nCurPageIdx < 0 || m_nCurPageIdx >= count)
    {
        return;
    }
    UIWidget* page = static_cast<UIWidget*>(m_pages->objectAtIndex(static_cast<unsigned int>(m_nCurPageIdx)));
    const float x = page->getPosition().x;
    const float halfWidth = m_size.width / 2.0f;
    if (x <= -halfWidth)
    {
        if (m_nCurPageIdx + 1 < count)
        {
            scrollToPage(m_nCurPageIdx + 1);
        }
        else
        {
            // No page follows, so the row goes straight back by -x, without a snap and so without
            // a page-turning event.
            scrollPages(-x);
        }
    }
    else if (x >= halfWidth)
    {
        if (m_nCurPageIdx > 0)
        {
            scrollToPage(m_nCurPageIdx - 1);
        }
        else
        {
            scrollPages(-x);
        }
    }
    else
    {
        scrollToPage(m_nCurPageIdx);
    }
}

float UIPageView::childTouchTravel(const CCPoint& start, const CCPoint& touchPoint) const
{
    return std::fabs(start.x - touchPoint.x);
}

float UIPageView::childFocusCancelOffset() const
{
    return m_fChildFocusCancelOffset;
}

void UIPageView::checkChildInfo(int handleState, UIWidget* sender, const CCPoint& touchPoint)
{
    interceptTouchEvent(handleState, sender, touchPoint);
}

bool UIPageView::onTouchBegan(const CCPoint& touchPoint)
{
    // The drag start is recorded whatever the base class answers, and that answer is passed on
    // unchanged.
    const bool passed = Layout::onTouchBegan(touchPoint);
    handlePressLogic(touchPoint);
    return passed;
}

// Leaving the view while dragging releases the pages there.
void UIPageView::onTouchMoved(const CCPoint& touchPoint)
{
    m_touchMovePos = touchPoint;
    handleMoveLogic(touchPoint);
    if (m_pWidgetParent != nullptr)
    {
        // State 1 means moved. A parent such as UIScrollView passes it to interceptTouchEvent and
        // may scroll along.
        m_pWidgetParent->checkChildInfo(1, this, touchPoint);
    }
    moveEvent();
    if (!hitTest(touchPoint))
    {
        setFocused(false);
        onTouchEnded(touchPoint);
    }
}

void UIPageView::onTouchEnded(const CCPoint& touchPoint)
{
    Layout::onTouchEnded(touchPoint);
    handleReleaseLogic(touchPoint);
}

NS_CC_EXT_END
