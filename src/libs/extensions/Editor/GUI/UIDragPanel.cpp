/*
 * Moves an inner container behind a clipped window, driven by finger drags, by offsets set from
 * code and by an eased animation that update() steps. A press records its place and restarts a
 * timer, moves shift the content by the finger's change, and a release starts a bounce back or a
 * glide. Both fill the same move state, so one animation runs at a time and m_eMoveType tells
 * which. The container's edges in panel space, with y growing upward, decide clamping, bounces and
 * berth events. Children and layout calls go to the inner container, so initRenderer() must have
 * created it first.
 */
#include "Editor/GUI/UIDragPanel.h"

#include <algorithm>
#include <cmath>

#include "base_nodes/CCNode.h"
#include "cocoa/CCArray.h"
#include "platform/CCCommon.h"
#include "support/CCPointExtension.h"

NS_CC_EXT_BEGIN

namespace {

const float kDefaultMoveDuration = 0.5f;
const float kDefaultEaseRate = 2.0f;
const float kChildFocusCancelOffset = 5.0f;
// Durations of zero would divide by zero; they count as this instead.
const float kShortestDuration = 1.1920929e-07f;
// A glide follows only a press between these two lengths, in seconds.
const float kShortestFlick = 0.016f;
const float kLongestFlick = 0.3f;
// A one-axis panel glides only after the finger covered this many points on its axis.
const float kShortestVerticalFlick = 100.0f;
const float kShortestHorizontalFlick = 70.0f;
// Points per second of finger travel that make one second of glide.
const float kGlideSpeedPerSecond = 500.0f;
const int kBounceOverEventBase = 8;

float atLeastShortest(float duration)
{
    return std::max(duration, kShortestDuration);
}

} // namespace

UIDragPanel::UIDragPanel()
    : m_eDirection(DRAGPANEL_DIR_BOTH),
      m_pInnerContainer(nullptr),
      m_nOffsetY(0),
      m_bOffsetYEnabled(false),
      m_bTouchPressed(false),
      m_bBounceLocked(false),
      m_fSlidTime(0.0f),
      m_eMoveType(DRAGPANEL_MOVE_TYPE_AUTOMOVE),
      m_fAutoMoveDuration(kDefaultMoveDuration),
      m_fAutoMoveEaseRate(kDefaultEaseRate),
      m_eBerthDirection(DRAGPANEL_BERTH_DIR_NONE),
      m_bBounceEnable(false),
      m_eBounceDirection(DRAGPANEL_BERTH_DIR_NONE),
      m_fBounceDuration(kDefaultMoveDuration),
      m_fBounceEaseRate(kDefaultEaseRate),
      m_pEventListener(nullptr),
      m_pfnEventSelector(nullptr),
      m_bRunningAction(false),
      m_fActionDuration(0.0f),
      m_fActionElapsed(0.0f),
      m_bFirstTick(false)
{
}

UIDragPanel::~UIDragPanel() = default;

UIDragPanel* UIDragPanel::create()
{
    UIDragPanel* panel = new UIDragPanel();
    if (!panel->init())
    {
        delete panel;
        return nullptr;
    }
    // The new panel starts with one reference, which the autorelease pool drops later. A caller
    // that keeps the panel must retain it or add it to a parent.
    panel->autorelease();
    return panel;
}

bool UIDragPanel::init()
{
    if (!Layout::init())
    {
        return false;
    }
    // Both the move animation and the timing of a press advance in update(), so without this the
    // content would follow the finger but never glide or bounce.
    setUpdateEnabled(true);
    setTouchEnabled(true);
    setClippingEnabled(true);
    return true;
}

void UIDragPanel::initRenderer()
{
    Layout::initRenderer();
    m_pInnerContainer = Layout::create();
    // The base class is named because this class's own addChild() forwards to the inner container,
    // which would then be added to itself.
    UIWidget::addChild(m_pInnerContainer);
}

std::string UIDragPanel::getDescription() const
{
    return "DragPanel";
}

// --- inner container ---------------------------------------------------------------------

void UIDragPanel::setInnerContainerSize(const CCSize& size)
{
    // A side smaller than the panel is raised to the panel's. For a panel of 300 by 200 and a size
    // of 100 by 500 the container becomes 300 by 500 and is placed at y = 200 - 500 = -300, which
    // shows the top of the content first.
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
    m_pInnerContainer->setPosition(CCPoint(0.0f, m_size.height - inner.height));
}

const CCSize& UIDragPanel::getInnerContainerSize() const
{
    return m_pInnerContainer->getContentSize();
}

const CCPoint& UIDragPanel::getInnerContainerPosition() const
{
    return m_pInnerContainer->getPosition();
}

void UIDragPanel::setInnerContainerPosition(const CCPoint& point, bool animated)
{
    // An absolute position is turned into an offset so that clamping and berth checks are done in
    // one place.
    setInnerContainerOffset(point - m_pInnerContainer->getPosition(), animated);
}

void UIDragPanel::setInnerContainerOffset(const CCPoint& offset, bool animated)
{
    CCPoint delta = offset;
    // Offsets set from code are clamped whether or not bounce is on; only a drag or a glide may
    // carry the content past an edge.
    if (checkToBoundaryWithDeltaPosition(delta))
    {
        delta = calculateToBoundaryDeltaPosition(delta);
    }
    if (animated)
    {
        startMoveBy(m_fAutoMoveDuration, delta);
        return;
    }
    moveInner(keepToDirection(delta));
    // The content has already arrived on this path, so an edge it touches is reported at once.
    if (checkBerth())
    {
        berthEvent();
    }
}

void UIDragPanel::setOffsetYInnerContainer(int offsetY)
{
    m_nOffsetY = offsetY;
    m_bOffsetYEnabled = true;
}

void UIDragPanel::onSizeChanged()
{
    Layout::onSizeChanged();
    // Each side can only grow here. A container smaller than the panel would leave a gap at some
    // edge wherever it stood, and the edge tests could not be satisfied.
    const CCSize inner = m_pInnerContainer->getSize();
    m_pInnerContainer->setSize(CCSize(std::max(inner.width, m_size.width), std::max(inner.height, m_size.height)));
}

// --- content forwarded to the inner container --------------------------------------------

bool UIDragPanel::addChild(UIWidget* child)
{
    return m_pInnerContainer->addChild(child);
}

bool UIDragPanel::removeChild(UIWidget* child)
{
    return m_pInnerContainer->removeChild(child);
}

void UIDragPanel::removeAllChildren()
{
    m_pInnerContainer->removeAllChildren();
}

CCArray* UIDragPanel::getChildren()
{
    // Code that walks the widget tree, such as the searches in UIHelper, gets the content from the
    // panel directly and passes over the inner container.
    return m_pInnerContainer->getChildren();
}

void UIDragPanel::setLayoutType(LayoutType type)
{
    m_pInnerContainer->setLayoutType(type);
}

LayoutType UIDragPanel::getLayoutType() const
{
    return m_pInnerContainer->getLayoutType();
}

void UIDragPanel::doLayout()
{
    m_pInnerContainer->doLayout();
}

// --- listeners ---------------------------------------------------------------------------

void UIDragPanel::addEventListener(CCObject* target, SEL_DragPanelEvent selector)
{
    // The target is not retained, so it must outlive the panel or be replaced by null before it
    // goes.
    m_pEventListener = target;
    m_pfnEventSelector = selector;
}

void UIDragPanel::addBerthListener(DRAGPANEL_BERTH_DIR direction, CCObject* target, SEL_CallFuncO selector)
{
    // Directions 1 to 8 use slots 0 to 7. NONE has no slot and is ignored, as is a value out of
    // range, and a second call for the same direction replaces the first listener.
    if (direction > DRAGPANEL_BERTH_DIR_NONE && direction <= kEdgeCount)
    {
        m_berthListeners[direction - 1] = Listener{target, selector};
    }
}

void UIDragPanel::addBounceOverListener(DRAGPANEL_BERTH_DIR direction, CCObject* target, SEL_CallFuncO selector)
{
    if (direction > DRAGPANEL_BERTH_DIR_NONE && direction <= kEdgeCount)
    {
        m_bounceOverListeners[direction - 1] = Listener{target, selector};
    }
}

// The listener of the single edge is called before the general one. Each is skipped if its target
// or selector is null, and the general one hears the event even when the edge has no listener.
void UIDragPanel::raise(const Listener& listener, int eventType)
{
    if (listener.target != nullptr && listener.selector != nullptr)
    {
        (listener.target->*listener.selector)(this);
    }
    if (m_pEventListener != nullptr && m_pfnEventSelector != nullptr)
    {
        (m_pEventListener->*m_pfnEventSelector)(this, static_cast<DragPanelEventType>(eventType));
    }
}

void UIDragPanel::berthEvent()
{
    if (m_eBerthDirection > DRAGPANEL_BERTH_DIR_NONE && m_eBerthDirection <= kEdgeCount)
    {
        raise(m_berthListeners[m_eBerthDirection - 1], m_eBerthDirection - 1);
    }
}

// --- edges -------------------------------------------------------------------------------

UIDragPanel::Edges UIDragPanel::edges(bool withOffsetY)
{
    Edges e{m_pInnerContainer->getLeftInParent(), m_pInnerContainer->getRightInParent(),
            m_pInnerContainer->getTopInParent(), m_pInnerContainer->getBottomInParent()};
    // With an offset of 20 in a panel 200 high, a top edge at 200 is read as 180. A bounce then
    // moves the content up by 20, and it comes to rest with its real top at 220.
    if (withOffsetY && m_bOffsetYEnabled)
    {
        e.top -= m_nOffsetY;
        e.bottom -= m_nOffsetY;
    }
    return e;
}

bool UIDragPanel::checkToBoundaryWithDeltaPosition(const CCPoint& delta)
{
    // The comparisons are strict, so landing exactly on an edge is still inside. With the left
    // edge at -10, a delta of 10 passes and one of 12 counts as past the boundary.
    const Edges e = edges(false);
    return e.left + delta.x > 0.0f || e.right + delta.x < m_size.width || e.top + delta.y < m_size.height
           || e.bottom + delta.y > 0.0f;
}

// Puts the content exactly on the edge or corner the delta would carry it past.
CCPoint UIDragPanel::calculateToBoundaryDeltaPosition(const CCPoint& delta)
{
    const Edges e = edges(false);
    const float W = m_size.width;
    const float H = m_size.height;
    const bool leftGap = e.left + delta.x > 0.0f;
    const bool rightGap = e.right + delta.x < W;
    const bool topGap = e.top + delta.y < H;
    const bool bottomGap = e.bottom + delta.y > 0.0f;
    // Corners come before single sides, because a corner also satisfies both side tests and the
    // first of these would leave the other axis uncorrected. With left at -10, top at 210, a
    // height of 200 and a delta of (30, -25), both gaps open and the result is (10, -10).
    if (leftGap && bottomGap)
    {
        return CCPoint(-e.left, -e.bottom);
    }
    if (leftGap && topGap)
    {
        return CCPoint(-e.left, H - e.top);
    }
    if (rightGap && bottomGap)
    {
        return CCPoint(W - e.right, -e.bottom);
    }
    if (rightGap && topGap)
    {
        return CCPoint(W - e.right, H - e.top);
    }
    // From here on one axis is past its edge, and the other keeps the delta it was given.
    if (leftGap)
    {
        return CCPoint(-e.left, delta.y);
    }
    if (rightGap)
    {
        return CCPoint(W - e.right, delta.y);
    }
    if (topGap)
    {
        return CCPoint(delta.x, H - e.top);
    }
    if (bottomGap)
    {
        return CCPoint(delta.x, -e.bottom);
    }
    return delta;
}

bool UIDragPanel::checkNeedBounce()
{
    // The y offset is included here as in bounceToCorner(), so a bounce starts only when that
    // method will find a gap to close. The clamping tests leave the offset out.
    const Edges e = edges(true);
    return e.left > 0.0f || e.right < m_size.width || e.top < m_size.height || e.bottom > 0.0f;
}

bool UIDragPanel::checkBerth()
{
    const Edges e = edges(false);
    const float W = m_size.width;
    const float H = m_size.height;
    int found = DRAGPANEL_BERTH_DIR_NONE;
    // Only exact contact counts, and corners are tested first because a single side would hide
    // them. Content exactly as wide as the panel has left at 0 and right at W together, and then
    // the left cases win.
    if (e.left == 0.0f && e.bottom == 0.0f)
    {
        found = DRAGPANEL_BERTH_DIR_LEFTBOTTOM;
    }
    else if (e.left == 0.0f && e.top == H)
    {
        found = DRAGPANEL_BERTH_DIR_LEFTTOP;
    }
    else if (e.right == W && e.bottom == 0.0f)
    {
        found = DRAGPANEL_BERTH_DIR_RIGHTBOTTOM;
    }
    else if (e.right == W && e.top == H)
    {
        found = DRAGPANEL_BERTH_DIR_RIGHTTOP;
    }
    else if (e.left == 0.0f)
    {
        found = DRAGPANEL_BERTH_DIR_LEFT;
    }
    else if (e.top == H)
    {
        found = DRAGPANEL_BERTH_DIR_TOP;
    }
    else if (e.right == W)
    {
        found = DRAGPANEL_BERTH_DIR_RIGHT;
    }
    else if (e.bottom == 0.0f)
    {
        found = DRAGPANEL_BERTH_DIR_BOTTOM;
    }
    if (found != DRAGPANEL_BERTH_DIR_NONE)
    {
        m_eBerthDirection = found;
        return true;
    }
    // With no edge touched now, an earlier berth still counts. This is why handleMoveLogic()
    // clears the field first when it wants to report only the contact made by its own move.
    return m_eBerthDirection != DRAGPANEL_BERTH_DIR_NONE;
}

// --- moving the content ------------------------------------------------------------------

void UIDragPanel::moveInner(const CCPoint& delta)
{
    // Nothing is clamped here; a caller that must stay inside the edges shortens the delta
    // beforehand.
    m_pInnerContainer->setPosition(m_pInnerContainer->getPosition() + delta);
}

CCPoint UIDragPanel::keepToDirection(const CCPoint& delta) const
{
    // Clamping works on both axes, so this filter comes after it and also drops a correction on
    // the locked axis.
    switch (m_eDirection)
    {
    case DRAGPANEL_DIR_VERTICAL:
        return CCPoint(0.0f, delta.y);
    case DRAGPANEL_DIR_HORIZONTAL:
        return CCPoint(delta.x, 0.0f);
    default:
        return delta;
    }
}

void UIDragPanel::bounceToCorner()
{
    const Edges e = edges(true);
    const float W = m_size.width;
    const float H = m_size.height;
    CCPoint delta = CCPointZero;
    // The delta is the way back to the edge, and the direction is kept for bounceOver() to report.
    // With left at 30, top at 180 and a height of 200 this gives LEFTTOP and a delta of (-30, 20).
    if (e.left > 0.0f && e.bottom > 0.0f)
    {
        m_eBounceDirection = DRAGPANEL_BERTH_DIR_LEFTBOTTOM;
        delta = CCPoint(-e.left, -e.bottom);
    }
    else if (e.left > 0.0f && e.top < H)
    {
        m_eBounceDirection = DRAGPANEL_BERTH_DIR_LEFTTOP;
        delta = CCPoint(-e.left, H - e.top);
    }
    else if (e.right < W && e.bottom > 0.0f)
    {
        m_eBounceDirection = DRAGPANEL_BERTH_DIR_RIGHTBOTTOM;
        delta = CCPoint(W - e.right, -e.bottom);
    }
    else if (e.right < W && e.top < H)
    {
        m_eBounceDirection = DRAGPANEL_BERTH_DIR_RIGHTTOP;
        delta = CCPoint(W - e.right, H - e.top);
    }
    else if (e.left > 0.0f)
    {
        m_eBounceDirection = DRAGPANEL_BERTH_DIR_LEFT;
        delta = CCPoint(-e.left, 0.0f);
    }
    else if (e.top < H)
    {
        m_eBounceDirection = DRAGPANEL_BERTH_DIR_TOP;
        delta = CCPoint(0.0f, H - e.top);
    }
    else if (e.right < W)
    {
        m_eBounceDirection = DRAGPANEL_BERTH_DIR_RIGHT;
        delta = CCPoint(W - e.right, 0.0f);
    }
    else if (e.bottom > 0.0f)
    {
        m_eBounceDirection = DRAGPANEL_BERTH_DIR_BOTTOM;
        delta = CCPoint(0.0f, -e.bottom);
    }
    startMoveBy(m_fBounceDuration, delta);
}

void UIDragPanel::startBounce()
{
    stopMoveBy();
    // The type has to be set before the next step, since moveByUpdate() chooses the ease rate by
    // it and stepMoveBy() the event to raise at the end.
    m_eMoveType = DRAGPANEL_MOVE_TYPE_BOUNCE;
    bounceToCorner();
}

void UIDragPanel::bounceOver()
{
    m_eMoveType = DRAGPANEL_MOVE_TYPE_NONE;
    if (m_eBounceDirection > DRAGPANEL_BERTH_DIR_NONE && m_eBounceDirection <= kEdgeCount)
    {
        // A bounce to the top edge has direction 6, which uses slot 5 and gives event 5 + 8 = 13,
        // DRAGPANEL_EVENT_BOUNCE_TOP.
        raise(m_bounceOverListeners[m_eBounceDirection - 1], m_eBounceDirection - 1 + kBounceOverEventBase);
    }
    m_eBounceDirection = DRAGPANEL_BERTH_DIR_NONE;
}

void UIDragPanel::startAutoMove()
{
    // A press of exactly 0.016 seconds may glide and one of exactly 0.3 may not. The lower limit
    // also keeps zero out of the divisions by m_fSlidTime below.
    if (m_fSlidTime >= kLongestFlick || m_fSlidTime < kShortestFlick)
    {
        m_fSlidTime = 0.0f;
        return;
    }
    m_eMoveType = DRAGPANEL_MOVE_TYPE_AUTOMOVE;
    stopMoveBy();
    // The flick's own travel decides whether it glides, also when it began on a row's
    // control: an earlier touch on the panel itself says nothing about this one.
    const CCPoint travel = m_touchReleasePoint - m_touchPressPoint;
    // The travel per second serves as the whole distance of the glide, not as a speed that is
    // applied in each frame.
    CCPoint velocity = travel / m_fSlidTime;
    float distance = 0.0f;
    if (m_eDirection == DRAGPANEL_DIR_HORIZONTAL)
    {
        velocity.y = 0.0f;
        distance = travel.x;
    }
    else if (m_eDirection == DRAGPANEL_DIR_VERTICAL)
    {
        velocity.x = 0.0f;
        distance = travel.y;
    }
    // With bounce on the glide may run past the edge, and moveByUpdate() turns it into a bounce
    // there. Without it the target is cut to the edge now.
    if (!m_bBounceEnable && checkToBoundaryWithDeltaPosition(velocity))
    {
        velocity = calculateToBoundaryDeltaPosition(velocity);
    }
    if ((m_eDirection == DRAGPANEL_DIR_VERTICAL && std::fabs(distance) < kShortestVerticalFlick)
        || (m_eDirection == DRAGPANEL_DIR_HORIZONTAL && std::fabs(distance) < kShortestHorizontalFlick))
    {
        m_fSlidTime = 0.0f;
        return;
    }
    // On a vertical panel, 120 points in 0.2 seconds give a glide of 600 points lasting 600 / 500
    // = 1.2 seconds. Clamping shortens the way but not this time, which comes from the finger
    // alone.
    const float duration = std::fabs(distance) / m_fSlidTime / kGlideSpeedPerSecond;
    m_fSlidTime = 0.0f;
    startMoveBy(duration, velocity);
}

// --- the eased move animation ------------------------------------------------------------

void UIDragPanel::startMoveBy(float duration, const CCPoint& delta)
{
    // A move already running is replaced, and the new one starts from wherever the content is now.
    // The kind of move is not set here: startBounce() and startAutoMove() choose it before they
    // call.
    m_bRunningAction = true;
    m_fActionDuration = atLeastShortest(duration);
    m_fActionElapsed = 0.0f;
    m_bFirstTick = true;
    m_moveDelta = delta;
    m_moveStart = m_pInnerContainer->getPosition();
    m_movePrevious = m_moveStart;
}

void UIDragPanel::stopMoveBy()
{
    m_bRunningAction = false;
}

void UIDragPanel::stepMoveBy(float dt)
{
    // The end is tested before time advances, so the final position is shown for one frame before
    // the events go out. With a duration of 0.5 and steps of 0.2 the elapsed time runs 0, 0.2,
    // 0.4, 0.6, and the fifth call finishes.
    if (m_fActionElapsed >= m_fActionDuration)
    {
        if (m_eMoveType == DRAGPANEL_MOVE_TYPE_BOUNCE)
        {
            bounceOver();
        }
        else if (m_eMoveType == DRAGPANEL_MOVE_TYPE_AUTOMOVE)
        {
            m_eMoveType = DRAGPANEL_MOVE_TYPE_NONE;
            if (checkBerth())
            {
                berthEvent();
                // The berth has been reported, so it is forgotten; otherwise checkBerth() would
                // count it again after the content has left the edge.
                m_eBerthDirection = DRAGPANEL_BERTH_DIR_NONE;
            }
        }
        stopMoveBy();
        return;
    }
    // The first step shows the start position and ignores dt, which may cover time from before the
    // move began.
    if (m_bFirstTick)
    {
        m_bFirstTick = false;
        m_fActionElapsed = 0.0f;
    }
    else
    {
        m_fActionElapsed += dt;
    }
    const float t = std::min(1.0f, std::max(0.0f, m_fActionElapsed / m_fActionDuration));
    moveByUpdate(t);
}

// An ease-out: t to the power 1 / rate. A rate of zero (or a meaningless negative one from
// a layout file) holds the content at its start until the very end.
void UIDragPanel::moveByUpdate(float t)
{
    float rate = 0.0f;
    if (m_eMoveType == DRAGPANEL_MOVE_TYPE_BOUNCE)
    {
        rate = m_fBounceEaseRate;
    }
    else if (m_eMoveType == DRAGPANEL_MOVE_TYPE_AUTOMOVE)
    {
        rate = m_fAutoMoveEaseRate;
    }
    float eased = t >= 1.0f ? 1.0f : 0.0f;
    if (rate > 0.0f)
    {
        // With a rate of 2 and t at 0.25 this gives 0.5, so half the way is done in the first
        // quarter of the time.
        eased = std::pow(t, 1.0f / rate);
    }
    // Whoever else moved the content meanwhile keeps that share of the move.
    const CCPoint current = m_pInnerContainer->getPosition();
    // If the last step left the content at y = 40 and it is now at 45, the start shifts by 5 and
    // the later positions with it.
    m_moveStart = m_moveStart + (current - m_movePrevious);
    const CCPoint next = m_moveStart + m_moveDelta * eased;
    m_pInnerContainer->setPosition(next);
    m_movePrevious = next;
    // This check has to stay last: startBounce() overwrites the start, the delta and the previous
    // position, and a write after it would spoil the new move.
    if (m_eMoveType == DRAGPANEL_MOVE_TYPE_AUTOMOVE && m_bBounceEnable && checkNeedBounce())
    {
        startBounce();
    }
}

void UIDragPanel::update(float dt)
{
    if (m_bRunningAction)
    {
        stepMoveBy(dt);
    }
    // Time counts for as long as the finger is down, even at rest, so a slow drag or a long hold
    // grows past the flick limit and ends without a glide.
    if (m_bTouchPressed)
    {
        m_fSlidTime += dt;
    }
}

// --- touch -------------------------------------------------------------------------------

void UIDragPanel::handlePressLogic(const CCPoint& touchPoint)
{
    const CCSize inner = m_pInnerContainer->getSize();
    // Content that fits on both axes has nothing to drag. Clearing the flag makes the move and
    // release handlers ignore the rest of this touch.
    if (m_size.width >= inner.width && m_size.height >= inner.height)
    {
        m_bTouchPressed = false;
        return;
    }
    m_bTouchPressed = true;
    m_bBounceLocked = false;
    // A flick is timed from its own press, whatever ended the touch before.
    m_fSlidTime = 0.0f;
    if (m_bRunningAction)
    {
        if (m_eMoveType == DRAGPANEL_MOVE_TYPE_BOUNCE)
        {
            // A bounce is not caught by the finger: it runs to its end and this touch drags
            // nothing. A glide, in contrast, stops under the finger and the drag takes over.
            m_bTouchPressed = false;
        }
        else if (m_eMoveType == DRAGPANEL_MOVE_TYPE_AUTOMOVE)
        {
            m_eMoveType = DRAGPANEL_MOVE_TYPE_NONE;
            stopMoveBy();
        }
    }
    // Dragging compares points in the panel's own space, so the content keeps up with the finger
    // on a scaled panel. The press point stays unconverted because the release point it is
    // subtracted from is unconverted too.
    m_lastTouchLocation = m_pRenderer->convertToNodeSpace(touchPoint);
    m_touchPressPoint = touchPoint;
}

void UIDragPanel::handleMoveLogic(const CCPoint& touchPoint)
{
    if (!m_bTouchPressed || m_bBounceLocked)
    {
        return;
    }
    const CCPoint local = m_pRenderer->convertToNodeSpace(touchPoint);
    CCPoint delta = local - m_lastTouchLocation;
    // The finger's place is stored before clamping, so travel past an edge is not saved up and
    // turning back moves the content at once.
    m_lastTouchLocation = local;
    if (!m_bBounceEnable)
    {
        m_eBerthDirection = DRAGPANEL_BERTH_DIR_NONE;
        if (checkToBoundaryWithDeltaPosition(delta))
        {
            delta = calculateToBoundaryDeltaPosition(delta);
        }
    }
    moveInner(keepToDirection(delta));
    if (!m_bBounceEnable)
    {
        // This is raised for every move that ends on an edge, including repeated ones while the
        // content rests there, so a listener must accept the same event many times in one touch.
        if (checkBerth())
        {
            berthEvent();
        }
        return;
    }
    // While the finger is inside the panel the content may be pulled past its edges; the way back
    // starts on leaving or on release.
    if (hitTest(touchPoint))
    {
        return;
    }
    // The finger left the panel: the content springs back now, and the rest of this
    // touch moves nothing.
    if (checkNeedBounce())
    {
        m_bBounceLocked = true;
        // A bounce under way is left alone, since starting again would reset its time and stretch
        // the way back.
        if (!(m_bRunningAction && m_eMoveType == DRAGPANEL_MOVE_TYPE_BOUNCE))
        {
            startBounce();
        }
    }
}

void UIDragPanel::handleReleaseLogic(const CCPoint& touchPoint)
{
    if (!m_bTouchPressed)
    {
        return;
    }
    m_bTouchPressed = false;
    m_bBounceLocked = false;
    // A finger lifted outside the panel starts no glide. Content out of bounds is dealt with by
    // the move handler when the finger leaves.
    if (!hitTest(touchPoint))
    {
        return;
    }
    m_touchReleasePoint = touchPoint;
    if (m_bBounceEnable && checkNeedBounce())
    {
        m_bBounceLocked = true;
        if (!(m_bRunningAction && m_eMoveType == DRAGPANEL_MOVE_TYPE_BOUNCE))
        {
            startBounce();
        }
        return;
    }
    startAutoMove();
}

float UIDragPanel::childTouchTravel(const CCPoint& start, const CCPoint& touchPoint) const
{
    // The distance is measured over both axes, so sideways travel counts on a vertical panel as
    // well.
    return ccpDistance(start, touchPoint);
}

float UIDragPanel::childFocusCancelOffset() const
{
    return kChildFocusCancelOffset;
}

void UIDragPanel::checkChildInfo(int handleState, UIWidget* sender, const CCPoint& touchPoint)
{
    interceptTouchEvent(handleState, sender, touchPoint);
}

bool UIDragPanel::onTouchBegan(const CCPoint& touchPoint)
{
    // The base result is returned unchanged, so a panel with nothing to drag still answers the
    // touch as Layout does.
    const bool passed = Layout::onTouchBegan(touchPoint);
    handlePressLogic(touchPoint);
    return passed;
}

void UIDragPanel::onTouchMoved(const CCPoint& touchPoint)
{
    Layout::onTouchMoved(touchPoint);
    handleMoveLogic(touchPoint);
}

void UIDragPanel::onTouchEnded(const CCPoint& touchPoint)
{
    Layout::onTouchEnded(touchPoint);
    handleReleaseLogic(touchPoint);
}

NS_CC_EXT_END
