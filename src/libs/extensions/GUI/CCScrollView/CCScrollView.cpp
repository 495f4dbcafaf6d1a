/*
 * Shows a movable, zoomable container node through a clipped window. Nodes added to the view are
 * handed to the container, whose position is the scroll offset and whose scale is the zoom.
 * Touches drag it through setContentOffset or pinch it through setZoomScale, and lifting the last
 * finger after a drag starts deaccelerateScrolling, which ends by pulling the content back within
 * its limits. Drawing sets a scissor rectangle around the children and then restores the earlier
 * state. One of the init methods must succeed first, since they set up the container and the touch
 * list.
 */
#include "GUI/CCScrollView/CCScrollView.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "CCDirector.h"
#include "actions/CCCallFuncN.h"
#include "actions/CCMoveTo.h"
#include "actions/CCSequence.h"
#include "effects/CCGridBase.h"
#include "platform/CCGLDispatch.h"
#include "platform/linux/CCDevice.h"
#include "platform/linux/CCEGLView.h"
#include "kazmath/GL/matrix.h"
#include "support/CCPointExtension.h"
#include "touch_dispatcher/CCTouch.h"
#include "touch_dispatcher/CCTouchDispatcher.h"

NS_CC_EXT_BEGIN

namespace {

// Applied once per scheduler tick, whatever the time between ticks: a speed of 20 becomes 19, then
// 18.05.
const float kScrollDeaccelRate = 0.95f;
const float kScrollDeaccelDist = 1.0f;
const float kBounceDuration = 0.15f;
// Share of the view's size by which content may pass an edge while bouncing: 40 points for a side
// of 200.
const float kInsetRatio = 0.2f;
// In inches, so the finger travel needed for a drag is the same on screens of different density.
// At 160 dots per inch it is 7 pixels.
const float kMoveInch = 7.0f / 160.0f;
const float kDefaultViewSide = 200.0f;
const unsigned int kMaxTrackedTouches = 2;
const char kZoomScaleKey[] = "zoomScale";

CCNode* nodeAt(CCArray* array, unsigned int index)
{
    return static_cast<CCNode*>(array->objectAtIndex(index));
}

float clampBetween(float value, float low, float high)
{
    // The low end wins when the limits cross (content smaller than the view).
    return std::max(low, std::min(high, value));
}

} // namespace

// These are placeholders until initWithViewSize sets the working defaults. The null container
// matters, because the size methods can run before there is one and test for it.
CCScrollView::CCScrollView()
    : m_pDelegate(nullptr)
    , m_eDirection(kCCScrollViewDirectionBoth)
    , m_bDragging(false)
    , m_pContainer(nullptr)
    , m_bTouchMoved(false)
    , m_bBounceable(false)
    , m_bClippingToBounds(false)
    , m_fTouchLength(0.0f)
    , m_pTouches(nullptr)
    , m_fMinScale(0.0f)
    , m_fMaxScale(0.0f)
    , m_bScissorRestored(false)
    , m_bSwallowsTouches(false)
{
}

CCScrollView::~CCScrollView()
{
    // The touch list is created with new and so is released here. The container needs no release,
    // as the child list holds it.
    CC_SAFE_RELEASE(m_pTouches);
    m_mapScriptHandler.clear();
}

// The result is autoreleased, so the caller must retain it or add it to a parent. A failed init
// gives null.
CCScrollView* CCScrollView::create(CCSize size, CCNode* container)
{
    CCScrollView* pRet = new CCScrollView();
    if (pRet->initWithViewSize(size, container))
    {
        pRet->autorelease();
        return pRet;
    }
    delete pRet;
    return nullptr;
}

CCScrollView* CCScrollView::create()
{
    CCScrollView* pRet = new CCScrollView();
    if (pRet->init())
    {
        pRet->autorelease();
        return pRet;
    }
    delete pRet;
    return nullptr;
}

bool CCScrollView::initWithViewSize(CCSize size, CCNode* container)
{
    if (!CCLayer::init())
    {
        return false;
    }
    m_pContainer = container;
    if (!m_pContainer)
    {
        m_pContainer = CCLayer::create();
        // A layer ignores its anchor point by default. Turning that off and anchoring at the lower
        // left makes the container's position the offset of its corner.
        m_pContainer->ignoreAnchorPointForPosition(false);
        m_pContainer->setAnchorPoint(ccp(0.0f, 0.0f));
    }
    setViewSize(size);
    setTouchEnabled(true);
    // A repeated init keeps the existing list instead of leaking it.
    if (!m_pTouches)
    {
        m_pTouches = new CCArray();
        m_pTouches->init();
    }
    m_pDelegate = nullptr;
    m_bBounceable = true;
    m_bClippingToBounds = true;
    m_eDirection = kCCScrollViewDirectionBoth;
    m_pContainer->setPosition(ccp(0.0f, 0.0f));
    m_fTouchLength = 0.0f;

    // m_pContainer must be set by now: addChild compares the node with it and puts the container
    // into this layer, but anything else into the container.
    addChild(m_pContainer);
    // Equal limits lock the zoom, as setZoomScale clamps any request to 1 until they are widened.
    m_fMinScale = m_fMaxScale = 1.0f;
    m_mapScriptHandler.clear();
    return true;
}

bool CCScrollView::init()
{
    return initWithViewSize(CCSizeMake(kDefaultViewSide, kDefaultViewSide), nullptr);
}

// Converts the window into container coordinates and tests the node's box against it. With an
// offset of -100 across, a scale of 2 and a view 200 wide, the window covers 50 to 150. The node
// must be a direct child of the container, since boundingBox is given in its parent's space.
bool CCScrollView::isNodeVisible(CCNode* node)
{
    const CCPoint offset = getContentOffset();
    const CCSize size = getViewSize();
    const float scale = getZoomScale();
    CCRect viewRect(-offset.x / scale, -offset.y / scale, size.width / scale, size.height / scale);
    return viewRect.intersectsRect(node->boundingBox());
}

// Reaches the container and its direct children, not deeper nodes. The child array can be null
// when nothing has been added.
void CCScrollView::pause(CCObject*)
{
    m_pContainer->pauseSchedulerAndActions();
    CCArray* children = m_pContainer->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
    {
        nodeAt(children, i)->pauseSchedulerAndActions();
    }
}

void CCScrollView::resume(CCObject*)
{
    CCArray* children = m_pContainer->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
    {
        nodeAt(children, i)->resumeSchedulerAndActions();
    }
    m_pContainer->resumeSchedulerAndActions();
}

void CCScrollView::setTouchEnabled(bool e)
{
    CCLayer::setTouchEnabled(e);
    if (!e)
    {
        // Drops a gesture in progress, so that enabling touches again does not start with a stale
        // finger or a half-finished drag. The list is still null if this runs before init.
        m_bDragging = false;
        m_bTouchMoved = false;
        if (m_pTouches)
        {
            m_pTouches->removeAllObjects();
        }
    }
}

// A jump is clamped only with bouncing off; otherwise the content may pass an edge until
// relocateContainer brings it back. An animated move goes to the offset exactly as given.
void CCScrollView::setContentOffset(CCPoint offset, bool animated)
{
    if (animated)
    {
        setContentOffsetInDuration(offset, kBounceDuration);
        return;
    }
    if (!m_bBounceable)
    {
        const CCPoint minOffset = minContainerOffset();
        const CCPoint maxOffset = maxContainerOffset();
        offset.x = clampBetween(offset.x, minOffset.x, maxOffset.x);
        offset.y = clampBetween(offset.y, minOffset.y, maxOffset.y);
    }
    m_pContainer->setPosition(offset);
    if (m_pDelegate)
    {
        m_pDelegate->scrollViewDidScroll(this);
    }
}

// The action moves the container directly, without setContentOffset, so performedAnimatedScroll is
// scheduled beside it to tell the delegate on each tick. The second action in the sequence ends
// that schedule.
void CCScrollView::setContentOffsetInDuration(CCPoint offset, float dt)
{
    CCFiniteTimeAction* scroll = CCMoveTo::create(dt, offset);
    CCFiniteTimeAction* expire = CCCallFuncN::create(this, callfuncN_selector(CCScrollView::stoppedAnimatedScroll));
    m_pContainer->runAction(CCSequence::createWithTwoActions(scroll, expire));
    schedule(schedule_selector(CCScrollView::performedAnimatedScroll));
}

CCPoint CCScrollView::getContentOffset()
{
    return m_pContainer->getPosition();
}

void CCScrollView::setZoomScale(float s)
{
    if (m_pContainer->getScale() == s)
    {
        return;
    }
    // During a pinch the fingers' midpoint stays put; otherwise the view's centre does.
    CCPoint center = m_fTouchLength == 0.0f
                         ? convertToWorldSpace(ccp(m_tViewSize.width * 0.5f, m_tViewSize.height * 0.5f))
                         : convertToWorldSpace(m_tTouchPoint);
    // Remembers which content point lies under the fixed point, scales, and then moves the
    // container by the distance that point has drifted. Going from scale 1 to 2 with the container
    // at 0 and the centre at 100, the point lands at 200, so the container moves by -100.
    const CCPoint oldCenter = m_pContainer->convertToNodeSpace(center);
    m_pContainer->setScale(clampBetween(s, m_fMinScale, m_fMaxScale));
    const CCPoint newCenter = m_pContainer->convertToWorldSpace(oldCenter);
    const CCPoint offset = ccpSub(center, newCenter);
    // The delegate hears of the zoom before the container is moved back into place; the scroll
    // notification follows from setContentOffset.
    if (m_pDelegate)
    {
        m_pDelegate->scrollViewDidZoom(this);
    }
    setContentOffset(ccpAdd(m_pContainer->getPosition(), offset));
}

float CCScrollView::getZoomScale()
{
    return m_pContainer->getScale();
}

void CCScrollView::setZoomScale(float s, bool animated)
{
    if (animated)
    {
        setZoomScaleInDuration(s, kBounceDuration);
    }
    else
    {
        setZoomScale(s);
    }
}

void CCScrollView::setZoomScaleInDuration(float s, float dt)
{
    if (dt <= 0.0f)
    {
        setZoomScale(s);
        return;
    }
    if (s != getZoomScale())
    {
        // The tween calls updateTweenAction with this key at each step, so every step is clamped
        // and keeps its fixed point like a direct zoom.
        runAction(CCActionTween::create(dt, kZoomScaleKey, getZoomScale(), s));
    }
}

void CCScrollView::updateTweenAction(float value, const char* key)
{
    if (key && std::strcmp(key, kZoomScaleKey) == 0)
    {
        setZoomScale(value);
    }
}

void CCScrollView::setViewSize(CCSize size)
{
    m_tViewSize = size;
    // Calls the base class on purpose: this class's own setContentSize would resize the container
    // instead of the window.
    CCLayer::setContentSize(size);
}

CCNode* CCScrollView::getContainer()
{
    return m_pContainer;
}

void CCScrollView::setContainer(CCNode* pContainer)
{
    if (!pContainer)
    {
        return;
    }
    // Removes the old container along with everything in it. The new one must be stored before
    // addChild, or it would be added to the old container.
    removeAllChildrenWithCleanup(true);
    m_pContainer = pContainer;
    m_pContainer->ignoreAnchorPointForPosition(false);
    m_pContainer->setAnchorPoint(ccp(0.0f, 0.0f));
    addChild(m_pContainer);
    setViewSize(m_tViewSize);
}

// Clamps only the axes the direction allows, and does nothing when the content is already within
// its limits, so no needless animation starts.
void CCScrollView::relocateContainer(bool animated)
{
    const CCPoint oldPoint = m_pContainer->getPosition();
    const CCPoint minOffset = minContainerOffset();
    const CCPoint maxOffset = maxContainerOffset();
    float newX = oldPoint.x;
    float newY = oldPoint.y;
    if (m_eDirection == kCCScrollViewDirectionBoth || m_eDirection == kCCScrollViewDirectionHorizontal)
    {
        newX = clampBetween(newX, minOffset.x, maxOffset.x);
    }
    if (m_eDirection == kCCScrollViewDirectionBoth || m_eDirection == kCCScrollViewDirectionVertical)
    {
        newY = clampBetween(newY, minOffset.y, maxOffset.y);
    }
    if (newY != oldPoint.y || newX != oldPoint.x)
    {
        setContentOffset(ccp(newX, newY), animated);
    }
}

// At zero the container's lower left corner meets the view's.
CCPoint CCScrollView::maxContainerOffset()
{
    return ccp(0.0f, 0.0f);
}

// The offset at which the content's far edge meets the view's. Content 500 wide in a view of 200
// gives -300, so x runs from -300 to 0. Content only 100 wide gives 100, which is above the
// maximum; clampBetween then settles on 100.
CCPoint CCScrollView::minContainerOffset()
{
    const CCSize& contentSize = m_pContainer->getContentSize();
    return ccp(m_tViewSize.width - contentSize.width * m_pContainer->getScaleX(),
               m_tViewSize.height - contentSize.height * m_pContainer->getScaleY());
}

void CCScrollView::deaccelerateScrolling(float)
{
    // A finger put down during a fling takes over at once.
    if (m_bDragging)
    {
        unschedule(schedule_selector(CCScrollView::deaccelerateScrolling));
        return;
    }
    // m_tScrollDistance is the last step of the drag and serves as the speed in points per tick.
    m_pContainer->setPosition(ccpAdd(m_pContainer->getPosition(), m_tScrollDistance));

    const CCPoint maxInset = m_bBounceable ? m_fMaxInset : maxContainerOffset();
    const CCPoint minInset = m_bBounceable ? m_fMinInset : minContainerOffset();
    // A fling overshoots an edge by the inset at most.
    const float newX = clampBetween(m_pContainer->getPositionX(), minInset.x, maxInset.x);
    const float newY = clampBetween(m_pContainer->getPositionY(), minInset.y, maxInset.y);

    m_tScrollDistance = ccpMult(m_tScrollDistance, kScrollDeaccelRate);
    // Writes the limited position over the raw one set above and informs the delegate.
    setContentOffset(ccp(newX, newY));

    // Both axes must be slow. A speed of 20 falls below 1 after 59 ticks, unless an edge ends the
    // fling sooner.
    const bool slowedDown = std::fabs(m_tScrollDistance.x) <= kScrollDeaccelDist &&
                            std::fabs(m_tScrollDistance.y) <= kScrollDeaccelDist;
    const bool atLimit = newY >= maxInset.y || newY <= minInset.y || newX >= maxInset.x || newX <= minInset.x;
    if (slowedDown || atLimit)
    {
        unschedule(schedule_selector(CCScrollView::deaccelerateScrolling));
        // Slides content that has passed an edge back to it.
        relocateContainer(true);
    }
}

void CCScrollView::stoppedAnimatedScroll(CCNode*)
{
    // Ends the reports for each tick, then sends one more for the final position.
    unschedule(schedule_selector(CCScrollView::performedAnimatedScroll));
    if (m_pDelegate)
    {
        m_pDelegate->scrollViewDidScroll(this);
    }
}

void CCScrollView::performedAnimatedScroll(float)
{
    // Dragging reports its own moves through setContentOffset, so the reports of the animation
    // stop.
    if (m_bDragging)
    {
        unschedule(schedule_selector(CCScrollView::performedAnimatedScroll));
        return;
    }
    if (m_pDelegate)
    {
        m_pDelegate->scrollViewDidScroll(this);
    }
}

const CCSize& CCScrollView::getContentSize() const
{
    // Callers get the size of the scrolled content, not of the window, once a container exists.
    return m_pContainer ? m_pContainer->getContentSize() : CCLayer::getContentSize();
}

void CCScrollView::setContentSize(const CCSize& size)
{
    if (m_pContainer)
    {
        // Without a container the size is dropped. The insets depend on the content size and so
        // must be worked out again after it changes.
        m_pContainer->setContentSize(size);
        updateInset();
    }
}

void CCScrollView::updateInset()
{
    if (!m_pContainer)
    {
        return;
    }
    const CCPoint maxOffset = maxContainerOffset();
    const CCPoint minOffset = minContainerOffset();
    // Widens the scroll range by a fifth of the view at each end: for a view of 200 and content of
    // 500, from -300 to 0 becomes from -340 to 40.
    m_fMaxInset = ccp(maxOffset.x + m_tViewSize.width * kInsetRatio, maxOffset.y + m_tViewSize.height * kInsetRatio);
    m_fMinInset = ccp(minOffset.x - m_tViewSize.width * kInsetRatio, minOffset.y - m_tViewSize.height * kInsetRatio);
}

// Whatever anchor the child had is replaced by its lower left corner, for the container as well as
// for content.
void CCScrollView::addChild(CCNode* child, int zOrder, int tag)
{
    child->ignoreAnchorPointForPosition(false);
    child->setAnchorPoint(ccp(0.0f, 0.0f));
    if (m_pContainer != child)
    {
        m_pContainer->addChild(child, zOrder, tag);
    }
    else
    {
        CCLayer::addChild(child, zOrder, tag);
    }
}

// The shorter forms take the missing values from the child and go through the routing above.
void CCScrollView::addChild(CCNode* child, int zOrder)
{
    addChild(child, zOrder, child->getTag());
}

void CCScrollView::addChild(CCNode* child)
{
    addChild(child, child->getZOrder(), child->getTag());
}

void CCScrollView::beforeDraw()
{
    CCEGLView* glView = CCDirector::sharedDirector()->getOpenGLView();
    if (!m_bClippingToBounds || !glView)
    {
        return;
    }
    // Tells afterDraw whether an outer clip was active and must be put back, or whether the
    // scissor test was off.
    m_bScissorRestored = false;
    const CCRect frame = getViewRect();
    if (glView->isScissorEnabled())
    {
        m_bScissorRestored = true;
        m_tParentScissorRect = glView->getScissorRect();
        // An enclosing clip stays in force: draw only where both rectangles meet.
        if (frame.intersectsRect(m_tParentScissorRect))
        {
            // With the frame from 0 to 200 and the outer clip from 50 to 300, drawing is limited
            // to 50 to 200.
            const float x = std::max(frame.getMinX(), m_tParentScissorRect.getMinX());
            const float y = std::max(frame.getMinY(), m_tParentScissorRect.getMinY());
            const float xx = std::min(frame.getMaxX(), m_tParentScissorRect.getMaxX());
            const float yy = std::min(frame.getMaxY(), m_tParentScissorRect.getMaxY());
            glView->setScissorInPoints(x, y, xx - x, yy - y);
        }
    }
    else
    {
        glEnable(GL_SCISSOR_TEST);
        glView->setScissorInPoints(frame.origin.x, frame.origin.y, frame.size.width, frame.size.height);
    }
}

void CCScrollView::afterDraw()
{
    CCEGLView* glView = CCDirector::sharedDirector()->getOpenGLView();
    // The same condition as in beforeDraw, so state is restored only where it was changed. The
    // clipping flag must therefore not change between the two calls.
    if (!m_bClippingToBounds || !glView)
    {
        return;
    }
    if (m_bScissorRestored)
    {
        glView->setScissorInPoints(m_tParentScissorRect.origin.x, m_tParentScissorRect.origin.y,
                                   m_tParentScissorRect.size.width, m_tParentScissorRect.size.height);
    }
    else
    {
        glDisable(GL_SCISSOR_TEST);
    }
}

// The clip has to enclose the children but not the grid: afterDraw runs before the grid draws its
// captured image, which would otherwise be cut by this view's scissor.
void CCScrollView::visit()
{
    if (!isVisible())
    {
        return;
    }
    kmGLPushMatrix();
    CCGridBase* pGrid = activeGrid();
    if (pGrid)
    {
        // Inside the grid's capture the content is drawn where it stands on screen, which
        // is where the scissor rectangle is.
        pGrid->beforeDraw();
        transformAncestors();
    }
    transform();
    beforeDraw();
    visitChildren();
    afterDraw();
    if (pGrid)
    {
        pGrid->afterDraw(this);
    }
    kmGLPopMatrix();
}

void CCScrollView::visitChildren()
{
    CCArray* children = getChildren();
    if (!children || children->count() == 0)
    {
        draw();
        return;
    }
    // The loop below stops at the first child with a z order of 0 or more, which is right only for
    // a sorted list. With orders -1, 0 and 2, the first is drawn behind this node and the others
    // in front.
    sortAllChildren();
    unsigned int i = 0;
    for (; i < children->count(); ++i)
    {
        CCNode* child = nodeAt(children, i);
        if (child->getZOrder() >= 0)
        {
            break;
        }
        child->visit();
    }
    draw();
    for (; i < children->count(); ++i)
    {
        nodeAt(children, i)->visit();
    }
}

// Drags are measured in the view's space, which stays still while the container follows the
// finger.
CCPoint CCScrollView::touchInView(CCTouch* pTouch)
{
    return convertToNodeSpace(pTouch->getLocation());
}

CCPoint CCScrollView::touchInContainer(CCTouch* pTouch)
{
    return m_pContainer->convertToNodeSpace(pTouch->getLocation());
}

// Needs two tracked touches. Measuring inside the container cancels the zoom already applied.
// Fingers that go from 100 to 150 apart at scale 1 give 1.5; at that scale the same fingers
// measure 100 again, so the zoom holds instead of growing with each event.
float CCScrollView::pinchLength()
{
    return ccpDistance(touchInContainer(static_cast<CCTouch*>(m_pTouches->objectAtIndex(0))),
                       touchInContainer(static_cast<CCTouch*>(m_pTouches->objectAtIndex(1))));
}

float CCScrollView::distanceInInches(float points)
{
    CCEGLView* glView = CCDirector::sharedDirector()->getOpenGLView();
    // Turns points into pixels with the mean of both view scales. 5 points at a scale of 2 and 160
    // dots per inch give 10 / 160 = 0.0625 inch, enough to start a drag.
    const float factor = glView ? (glView->getScaleX() + glView->getScaleY()) / 2.0f : 1.0f;
    return points * factor / static_cast<float>(CCDevice::getDPI());
}

bool CCScrollView::ccTouchBegan(CCTouch* touch, CCEvent*)
{
    if (!isVisible())
    {
        return false;
    }
    // A third finger is refused: the gestures are for one or two.
    if (m_pTouches->count() >= kMaxTrackedTouches || m_bTouchMoved ||
        !getViewRect().containsPoint(touch->getLocation()))
    {
        return false;
    }
    if (!m_pTouches->containsObject(touch))
    {
        m_pTouches->addObject(touch);
    }
    if (m_pTouches->count() == 1)
    {
        // Setting m_bDragging also stops a running fling at its next tick. A touch length of 0
        // means no pinch, so a zoom uses the view's centre.
        m_tTouchPoint = touchInView(touch);
        m_bTouchMoved = false;
        m_bDragging = true;
        m_tScrollDistance = ccp(0.0f, 0.0f);
        m_fTouchLength = 0.0f;
    }
    else if (m_pTouches->count() == 2)
    {
        // The midpoint is fixed when the second finger lands and anchors the whole pinch. With
        // dragging off, the finger left over after a pinch does not scroll.
        m_tTouchPoint = ccpMidpoint(touchInView(static_cast<CCTouch*>(m_pTouches->objectAtIndex(0))),
                                    touchInView(static_cast<CCTouch*>(m_pTouches->objectAtIndex(1))));
        m_fTouchLength = pinchLength();
        m_bDragging = false;
    }
    return true;
}

void CCScrollView::ccTouchMoved(CCTouch* touch, CCEvent*)
{
    // Ignores fingers that were dropped from the list, as when touches were disabled in the middle
    // of a gesture.
    if (!isVisible() || !m_pTouches->containsObject(touch))
    {
        return;
    }
    if (m_pTouches->count() == 1 && m_bDragging)
    {
        const CCRect frame = getViewRect();
        const CCPoint newPoint = touchInView(touch);
        CCPoint moveDistance = ccpSub(newPoint, m_tTouchPoint);

        float dis = 0.0f;
        if (m_eDirection == kCCScrollViewDirectionVertical)
        {
            dis = moveDistance.y;
        }
        else if (m_eDirection == kCCScrollViewDirectionHorizontal)
        {
            dis = moveDistance.x;
        }
        else
        {
            dis = ccpLength(moveDistance);
        }

        if (!m_bTouchMoved)
        {
            // A finger that has barely moved is a tap, not a drag.
            if (std::fabs(distanceInInches(dis)) < kMoveInch)
            {
                return;
            }
            // The step that crosses the threshold moves nothing, so the content does not jump by
            // the distance already travelled.
            moveDistance = ccp(0.0f, 0.0f);
        }
        // Updated even when the finger is outside the view, so the content does not leap when it
        // comes back in.
        m_tTouchPoint = newPoint;
        m_bTouchMoved = true;

        if (frame.containsPoint(convertToWorldSpace(newPoint)))
        {
            if (m_eDirection == kCCScrollViewDirectionVertical)
            {
                moveDistance = ccp(0.0f, moveDistance.y);
            }
            else if (m_eDirection == kCCScrollViewDirectionHorizontal)
            {
                moveDistance = ccp(moveDistance.x, 0.0f);
            }
            // Kept after cutting the blocked axis, because a fling continues with this step as its
            // speed.
            m_tScrollDistance = moveDistance;
            setContentOffset(ccpAdd(m_pContainer->getPosition(), moveDistance));
        }
    }
    else if (m_pTouches->count() == 2 && !m_bDragging && m_fTouchLength > 0.0f)
    {
        // Two fingers that started on one spot give no ratio to zoom by.
        setZoomScale(getZoomScale() * pinchLength() / m_fTouchLength);
    }
}

void CCScrollView::ccTouchEnded(CCTouch* touch, CCEvent*)
{
    if (!isVisible())
    {
        return;
    }
    if (m_pTouches->containsObject(touch))
    {
        // Checked before the touch is removed, while the count still includes it. Dragging is
        // switched off below, before the first tick, or the fling would cancel itself.
        if (m_pTouches->count() == 1 && m_bTouchMoved)
        {
            schedule(schedule_selector(CCScrollView::deaccelerateScrolling));
        }
        m_pTouches->removeObject(touch);
    }
    if (m_pTouches->count() == 0)
    {
        m_bDragging = false;
        m_bTouchMoved = false;
    }
}

void CCScrollView::ccTouchCancelled(CCTouch* touch, CCEvent*)
{
    if (!isVisible())
    {
        return;
    }
    // A cancelled touch ends the gesture without a fling.
    m_pTouches->removeObject(touch);
    if (m_pTouches->count() == 0)
    {
        m_bDragging = false;
        m_bTouchMoved = false;
    }
}

void CCScrollView::registerWithTouchDispatcher()
{
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(),
                                                                            m_bSwallowsTouches);
}

// The window as an upright rectangle in world space, used for both the scissor and the touch
// tests. Its size follows the scales of this node and all its ancestors; rotation is not taken
// into account.
CCRect CCScrollView::getViewRect()
{
    CCPoint screenPos = convertToWorldSpace(CCPointZero);
    float scaleX = getScaleX();
    float scaleY = getScaleY();
    for (CCNode* p = m_pParent; p; p = p->getParent())
    {
        scaleX *= p->getScaleX();
        scaleY *= p->getScaleY();
    }
    // A mirrored ancestor puts the view's origin on its far side.
    if (scaleX < 0.0f)
    {
        // With a scale of -1, a width of 200 and the origin at 300, the view covers 100 to 300, so
        // the origin becomes 100 and the scale 1. Without this the width would be negative.
        screenPos.x += m_tViewSize.width * scaleX;
        scaleX = -scaleX;
    }
    if (scaleY < 0.0f)
    {
        screenPos.y += m_tViewSize.height * scaleY;
        scaleY = -scaleY;
    }
    return CCRect(screenPos.x, screenPos.y, m_tViewSize.width * scaleX, m_tViewSize.height * scaleY);
}

void CCScrollView::registerScriptHandler(int nFunID, int nScriptEventType)
{
    // One handler is kept per event type; registering again replaces the earlier one.
    m_mapScriptHandler[nScriptEventType] = nFunID;
}

void CCScrollView::unregisterScriptHandler(int nScriptEventType)
{
    m_mapScriptHandler.erase(nScriptEventType);
}

int CCScrollView::getScriptHandler(int nScriptEventType)
{
    // Looks the type up without adding an entry for it; 0 means no handler is registered.
    std::map<int, int>::const_iterator it = m_mapScriptHandler.find(nScriptEventType);
    return it == m_mapScriptHandler.end() ? 0 : it->second;
}

NS_CC_EXT_END
