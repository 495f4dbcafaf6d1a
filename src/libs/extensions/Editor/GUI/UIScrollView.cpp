/*
 * Shows a window onto one inner container and scrolls by moving that container along a single
 * axis. Child and layout calls are forwarded to it, so callers work with the content and not with
 * the view's own child list. Drags and flicks both end in scrollChildren, which stops at the edges
 * and reports them to the listeners. A press starts a timer that update advances, a release turns
 * distance and time into a speed, and update then slows the flick down. The last move direction is
 * shared by all these steps and gives the flick its sign.
 */
#include "Editor/GUI/UIScrollView.h"

#include <algorithm>
#include <cmath>

#include "base_nodes/CCNode.h"
#include "cocoa/CCArray.h"
#include "platform/CCCommon.h"

NS_CC_EXT_BEGIN

namespace {

// Speed lost per second during a flick: one that starts at 300 lasts about half a second.
const float kAutoScrollAcceleration = 600.0f;
const float kChildFocusCancelOffset = 5.0f;
// A press shorter than this is a tap, not a flick.
const float kShortestFlick = 0.016f;

} // namespace

UIScrollView::UIScrollView()
    : m_pInnerContainer(nullptr),
      m_eDirection(SCROLLVIEW_DIR_VERTICAL),
      m_eMoveDirection(SCROLLVIEW_MOVE_DIR_NONE),
      m_fTouchStartLocation(0.0f),
      m_fTouchEndLocation(0.0f),
      m_fTouchMoveStartLocation(0.0f),
      m_fTopBoundary(0.0f),
      m_fBottomBoundary(0.0f),
      m_fLeftBoundary(0.0f),
      m_fRightBoundary(0.0f),
      m_bTopEnd(false),
      m_bBottomEnd(false),
      m_bLeftEnd(false),
      m_bRightEnd(false),
      m_bAutoScroll(false),
      m_fAutoScrollSpeed(0.0f),
      m_fAutoScrollAcceleration(kAutoScrollAcceleration),
      m_bBePressed(false),
      m_fSlidTime(0.0f),
      m_fChildFocusCancelOffset(kChildFocusCancelOffset),
      m_pEventListener(nullptr),
      m_pfnEventSelector(nullptr)
{
}

// The inner container needs no release here, since the view holds it only as a child.
UIScrollView::~UIScrollView() = default;

UIScrollView* UIScrollView::create()
{
    UIScrollView* view = new UIScrollView();
    if (!view->init())
    {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool UIScrollView::init()
{
    if (!Layout::init())
    {
        return false;
    }
    setUpdateEnabled(true);
    setTouchEnabled(true);
    setClippingEnabled(true);
    // Drags are handled by the view, so the container takes no touches of its own.
    m_pInnerContainer->setTouchEnabled(false);
    return true;
}

// init uses the container right after Layout::init returns, so it has to be created in this step
// of the base set-up.
void UIScrollView::initRenderer()
{
    Layout::initRenderer();
    m_pInnerContainer = Layout::create();
    // The base version is called by name because this class's addChild forwards to the inner
    // container, which would then be added to itself.
    UIWidget::addChild(m_pInnerContainer);
}

std::string UIScrollView::getDescription() const
{
    return "ScrollView";
}

// --- inner container ---------------------------------------------------------------------

void UIScrollView::placeInnerAtTop()
{
    // With y pointing up, a view 300 high and a container 800 high give y = -500, which puts the
    // container's top edge at 300, level with the view's.
    m_pInnerContainer->setPosition(CCPoint(0.0f, m_size.height - m_pInnerContainer->getSize().height));
}

// Keeps the container at least as large as the view in both directions, so its opposite edges can
// never both lie inside the view. A height of 200 in a view 300 high becomes 300. The scroll
// position goes back to the top each time.
void UIScrollView::setInnerContainerSize(const CCSize& size)
{
    CCSize inner = size;
    if (m_size.width > inner.width)
    {
        CCLog("Inner width <= scrollview width, it will be force sized!");
        inner.width = m_size.width;
    }
    if (m_size.height > inner.height)
    {
        CCLog("Inner height <= scrollview height, it will be force sized!");
        inner.height = m_size.height;
    }
    m_pInnerContainer->setSize(inner);
    placeInnerAtTop();
}

const CCSize& UIScrollView::getInnerContainerSize() const
{
    return m_pInnerContainer->getSize();
}

void UIScrollView::onSizeChanged()
{
    Layout::onSizeChanged();
    m_fTopBoundary = m_size.height;
    m_fRightBoundary = m_size.width;
    const CCSize inner = m_pInnerContainer->getSize();
    // The container only grows here: a view enlarged from 300 to 400 lifts a container of 350 to
    // 400, while a shrinking view leaves it as it was. The bottom and left boundaries stay at 0.
    m_pInnerContainer->setSize(CCSize(std::max(inner.width, m_size.width), std::max(inner.height, m_size.height)));
    placeInnerAtTop();
}

// --- content forwarded to the inner container --------------------------------------------

bool UIScrollView::addChild(UIWidget* child)
{
    // Content hangs on the container, so moving that one node scrolls everything.
    return m_pInnerContainer->addChild(child);
}

bool UIScrollView::removeChild(UIWidget* child)
{
    return m_pInnerContainer->removeChild(child);
}

void UIScrollView::removeAllChildren()
{
    // The container itself stays in place, as the rest of the class uses it without a null check.
    m_pInnerContainer->removeAllChildren();
}

CCArray* UIScrollView::getChildren()
{
    return m_pInnerContainer->getChildren();
}

void UIScrollView::setLayoutType(LayoutType type)
{
    m_pInnerContainer->setLayoutType(type);
}

LayoutType UIScrollView::getLayoutType() const
{
    return m_pInnerContainer->getLayoutType();
}

void UIScrollView::doLayout()
{
    m_pInnerContainer->doLayout();
}

// --- listeners ---------------------------------------------------------------------------

void UIScrollView::addEventListener(CCObject* target, SEL_ScrollViewEvent selector)
{
    // Targets are stored as plain pointers without a retain, so they have to stay alive while
    // registered.
    m_pEventListener = target;
    m_pfnEventSelector = selector;
}

void UIScrollView::addScrollToTopListener(CCObject* target, SEL_CallFuncO selector)
{
    m_scrollToTopListener = Listener{target, selector};
}

void UIScrollView::addScrollToBottomListener(CCObject* target, SEL_CallFuncO selector)
{
    m_scrollToBottomListener = Listener{target, selector};
}

void UIScrollView::addScrollToLeftListener(CCObject* target, SEL_CallFuncO selector)
{
    m_scrollToLeftListener = Listener{target, selector};
}

void UIScrollView::addScrollToRightListener(CCObject* target, SEL_CallFuncO selector)
{
    m_scrollToRightListener = Listener{target, selector};
}

// The listener for the particular end is called first, then the general one with the event type. A
// further drag step against the same end is stopped again and so reported again.
void UIScrollView::reachEnd(bool& endFlag, const Listener& listener, ScrollviewEventType type)
{
    endFlag = true;
    if (listener.target != nullptr && listener.selector != nullptr)
    {
        (listener.target->*listener.selector)(this);
    }
    if (m_pEventListener != nullptr && m_pfnEventSelector != nullptr)
    {
        (m_pEventListener->*m_pfnEventSelector)(this, type);
    }
}

// --- scrolling ---------------------------------------------------------------------------

void UIScrollView::moveChildren(float offset)
{
    const CCPoint position = m_pInnerContainer->getPosition();
    switch (m_eDirection)
    {
    case SCROLLVIEW_DIR_VERTICAL:
        m_pInnerContainer->setPosition(CCPoint(position.x, position.y + offset));
        break;
    case SCROLLVIEW_DIR_HORIZONTAL:
        m_pInnerContainer->setPosition(CCPoint(position.x + offset, position.y));
        break;
    default:
        break;
    }
}

// Moves the container by the offset but never lets an edge come inside the view, checking only the
// edge the movement could expose. Moving down with the container's top at 320, a view 300 high and
// an offset of -50, the sum 270 falls below 300, so it moves just -20 and reports the top. False
// means it was stopped, which also ends a flick.
bool UIScrollView::scrollChildren(float offset)
{
    if (m_eDirection == SCROLLVIEW_DIR_VERTICAL)
    {
        if (m_eMoveDirection == SCROLLVIEW_MOVE_DIR_DOWN)
        {
            const float top = m_pInnerContainer->getTopInParent();
            if (top + offset <= m_fTopBoundary)
            {
                moveChildren(m_fTopBoundary - top);
                reachEnd(m_bTopEnd, m_scrollToTopListener, SCROLLVIEW_EVENT_SCROLL_TO_TOP);
                return false;
            }
        }
        else if (m_eMoveDirection == SCROLLVIEW_MOVE_DIR_UP)
        {
            const float bottom = m_pInnerContainer->getBottomInParent();
            if (bottom + offset >= m_fBottomBoundary)
            {
                moveChildren(m_fBottomBoundary - bottom);
                reachEnd(m_bBottomEnd, m_scrollToBottomListener, SCROLLVIEW_EVENT_SCROLL_TO_BOTTOM);
                return false;
            }
        }
        // A free move leaves both ends, so both flags are cleared.
        moveChildren(offset);
        m_bTopEnd = false;
        m_bBottomEnd = false;
        return true;
    }
    if (m_eDirection == SCROLLVIEW_DIR_HORIZONTAL)
    {
        if (m_eMoveDirection == SCROLLVIEW_MOVE_DIR_RIGHT)
        {
            const float left = m_pInnerContainer->getLeftInParent();
            if (left + offset >= m_fLeftBoundary)
            {
                moveChildren(m_fLeftBoundary - left);
                reachEnd(m_bLeftEnd, m_scrollToLeftListener, SCROLLVIEW_EVENT_SCROLL_TO_LEFT);
                return false;
            }
        }
        else if (m_eMoveDirection == SCROLLVIEW_MOVE_DIR_LEFT)
        {
            const float right = m_pInnerContainer->getRightInParent();
            if (right + offset <= m_fRightBoundary)
            {
                moveChildren(m_fRightBoundary - right);
                reachEnd(m_bRightEnd, m_scrollToRightListener, SCROLLVIEW_EVENT_SCROLL_TO_RIGHT);
                return false;
            }
        }
        moveChildren(offset);
        m_bLeftEnd = false;
        m_bRightEnd = false;
        return true;
    }
    // With any other direction nothing can move, which callers see as being stopped.
    return false;
}

void UIScrollView::stopAutoScroll()
{
    m_bAutoScroll = false;
    m_fAutoScrollSpeed = 0.0f;
}

void UIScrollView::autoScrollChildren(float dt)
{
    const bool vertical = m_eDirection == SCROLLVIEW_DIR_VERTICAL
                          && (m_eMoveDirection == SCROLLVIEW_MOVE_DIR_UP || m_eMoveDirection == SCROLLVIEW_MOVE_DIR_DOWN);
    const bool horizontal = m_eDirection == SCROLLVIEW_DIR_HORIZONTAL
                            && (m_eMoveDirection == SCROLLVIEW_MOVE_DIR_LEFT
                                || m_eMoveDirection == SCROLLVIEW_MOVE_DIR_RIGHT);
    // A move direction that is unset or belongs to the other axis gives the flick no sign, so no
    // step is taken.
    if (!vertical && !horizontal)
    {
        return;
    }
    // The speed drops before the step is taken.
    m_fAutoScrollSpeed -= dt * m_fAutoScrollAcceleration;
    // At speed 300 a frame of 0.1 seconds first lowers the speed to 240 and then steps 24.
    float step = dt * m_fAutoScrollSpeed;
    if (step <= 0.0f)
    {
        stopAutoScroll();
        step = 0.0f;
    }
    // The speed is a plain magnitude; moving down or left lowers the coordinate, so the step is
    // negated.
    if (m_eMoveDirection == SCROLLVIEW_MOVE_DIR_DOWN || m_eMoveDirection == SCROLLVIEW_MOVE_DIR_LEFT)
    {
        step = -step;
    }
    if (!scrollChildren(step))
    {
        stopAutoScroll();
    }
}

void UIScrollView::update(float dt)
{
    if (m_bAutoScroll)
    {
        autoScrollChildren(dt);
    }
    // The press time is the sum of frame times, so its precision is one frame.
    if (m_bBePressed)
    {
        m_fSlidTime += dt;
    }
}

// --- touch -------------------------------------------------------------------------------

float UIScrollView::axisCoordinate(const CCPoint& touchPoint) const
{
    // Taken in the view's own space, which does not move with the container, so scrolling leaves
    // the measured offsets undisturbed.
    const CCPoint local = m_pRenderer->convertToNodeSpace(touchPoint);
    switch (m_eDirection)
    {
    case SCROLLVIEW_DIR_VERTICAL:
        return local.y;
    case SCROLLVIEW_DIR_HORIZONTAL:
        return local.x;
    default:
        return 0.0f;
    }
}

void UIScrollView::handlePressLogic(const CCPoint& touchPoint)
{
    m_fTouchStartLocation = axisCoordinate(touchPoint);
    m_fTouchMoveStartLocation = m_fTouchStartLocation;
    // m_children is the view's own list, so this asks for the inner container and not for content.
    // A new press halts a running flick and restarts the timer.
    if (m_children->count() > 0)
    {
        stopAutoScroll();
        m_bBePressed = true;
        m_fSlidTime = 0.0f;
    }
}

void UIScrollView::handleMoveLogic(const CCPoint& touchPoint)
{
    const float coordinate = axisCoordinate(touchPoint);
    const float offset = coordinate - m_fTouchMoveStartLocation;
    m_fTouchMoveStartLocation = coordinate;
    const bool vertical = m_eDirection == SCROLLVIEW_DIR_VERTICAL;
    // A coordinate going from 100 to 88 gives -12, so the content moves down or left. A zero
    // offset keeps the earlier direction.
    if (offset < 0.0f)
    {
        m_eMoveDirection = vertical ? SCROLLVIEW_MOVE_DIR_DOWN : SCROLLVIEW_MOVE_DIR_LEFT;
    }
    else if (offset > 0.0f)
    {
        m_eMoveDirection = vertical ? SCROLLVIEW_MOVE_DIR_UP : SCROLLVIEW_MOVE_DIR_RIGHT;
    }
    scrollChildren(offset);
}

void UIScrollView::handleReleaseLogic(const CCPoint& touchPoint)
{
    m_fTouchEndLocation = axisCoordinate(touchPoint);
    endRecordSlidAction();
}

void UIScrollView::endRecordSlidAction()
{
    // Too short a press starts no flick, and this check also keeps the division below away from a
    // time of zero.
    if (m_children->count() == 0 || m_fSlidTime <= kShortestFlick)
    {
        return;
    }
    // This is the average speed over the whole gesture: 150 units in 0.5 seconds give 300. The
    // direction comes from the last move alone, so a drag that turned back at the end flicks the
    // way it was last going.
    m_fAutoScrollSpeed = std::fabs(m_fTouchEndLocation - m_fTouchStartLocation) / m_fSlidTime;
    m_bAutoScroll = true;
    m_bBePressed = false;
    // A second release without a new press now finds a time of 0 and returns at the check above.
    m_fSlidTime = 0.0f;
}

// Only travel along the scrolling axis counts, so a sideways swipe over a vertical view leaves the
// focus with the child.
float UIScrollView::childTouchTravel(const CCPoint& start, const CCPoint& touchPoint) const
{
    if (m_eDirection == SCROLLVIEW_DIR_VERTICAL)
    {
        return std::fabs(start.y - touchPoint.y);
    }
    if (m_eDirection == SCROLLVIEW_DIR_HORIZONTAL)
    {
        return std::fabs(start.x - touchPoint.x);
    }
    return 0.0f;
}

float UIScrollView::childFocusCancelOffset() const
{
    return m_fChildFocusCancelOffset;
}

void UIScrollView::checkChildInfo(int handleState, UIWidget* sender, const CCPoint& touchPoint)
{
    // Touches that began on a descendant end up in the same press, move and release handlers as
    // the view's own.
    interceptTouchEvent(handleState, sender, touchPoint);
}

bool UIScrollView::onTouchBegan(const CCPoint& touchPoint)
{
    const bool passed = Layout::onTouchBegan(touchPoint);
    handlePressLogic(touchPoint);
    return passed;
}

void UIScrollView::onTouchMoved(const CCPoint& touchPoint)
{
    Layout::onTouchMoved(touchPoint);
    handleMoveLogic(touchPoint);
}

void UIScrollView::onTouchEnded(const CCPoint& touchPoint)
{
    Layout::onTouchEnded(touchPoint);
    // Called after the base class has dealt with the end of the touch; the flick it may start
    // first moves in a later update.
    handleReleaseLogic(touchPoint);
}

NS_CC_EXT_END
