/*
 * Keeps a tree of widgets in step with a tree of renderer nodes: a widget owns one node, and
 * adding or removing a child changes both m_children and the nodes. init creates the array and the
 * renderer, so it must succeed before the widget is used. onEnter and onExit walk the tree and
 * switch m_bIsRunning, which decides whether sizes and positions are related to the parent at once
 * or only on entry. Touches change the focus, which picks the press look, and end in the
 * listeners. Colour, actions and transforms are handed to the renderer.
 */
#include "Editor/GUI/UIWidget.h"

#include "CCDirector.h"
#include "CCScheduler.h"
#include "Editor/GUI/GUIRenderer.h"
#include "Editor/GUI/Layout.h"
#include "Editor/GUI/LayoutParameter.h"
#include "Editor/GUI/RectClippingNode.h"
#include "Editor/GUI/UIHelper.h"
#include "base_nodes/CCNode.h"
#include "base_nodes/CCRGBAProtocol.h"
#include "cocoa/CCArray.h"

NS_CC_EXT_BEGIN

namespace {

const int kUpdatePriority = 0;
// getColor returns a reference, so its fallback has to outlive the call; a local value would not.
const ccColor3B kNoColour = {255, 255, 255};
const int kNoOpacity = 255;

} // namespace

void UIWidget::Listener::call(UIWidget* sender) const
{
    if (target != nullptr && selector != nullptr)
    {
        // A handler may close the layer that holds the target and the sender; both are
        // freed after the call.
        CCObject* const called = target;
        // The pointer is held in a local because this Listener is a member of the sender: the
        // handler may set another target, and sender->release() may free the sender with the
        // Listener in it.
        called->retain();
        sender->retain();
        (called->*selector)(sender);
        sender->release();
        called->release();
    }
}

// Leaves m_children, m_pRenderer and m_pScheduler null. Methods that walk the children or touch
// the renderer do not check for that, so they may be called only after init has succeeded.
UIWidget::UIWidget()
    : m_bEnabled(true),
      m_bVisible(true),
      m_bBright(true),
      m_bTouchEnabled(false),
      m_bTouchPassedEnabled(false),
      m_bFocus(false),
      m_nWidgetZOrder(0),
      m_anchorPoint(0.5f, 0.5f),
      m_pWidgetParent(nullptr),
      m_eBrightStyle(BRIGHT_NONE),
      m_bUpdateEnabled(false),
      m_pRenderer(nullptr),
      m_pTouchEventListener(nullptr),
      m_pfnTouchEventSelector(nullptr),
      m_nWidgetTag(-1),
      m_strName("default"),
      m_WidgetType(WidgetTypeWidget),
      m_nActionTag(0),
      m_pLayoutParameter(nullptr),
      m_bIgnoreSize(false),
      m_children(nullptr),
      m_pScheduler(nullptr),
      m_eSizeType(SIZE_ABSOLUTE),
      m_ePositionType(POSITION_ABSOLUTE),
      m_bIsRunning(false)
{
}

UIWidget::~UIWidget()
{
    m_bUpdateEnabled = false;
    clearListeners();
    if (m_pScheduler != nullptr)
    {
        m_pScheduler->unscheduleUpdateForTarget(this);
    }
    // m_children is null when init never ran. The children go before the renderer because
    // removeChild detaches their nodes through m_pRenderer.
    if (m_children != nullptr)
    {
        removeAllChildren();
        m_children->release();
    }
    if (m_pRenderer != nullptr)
    {
        m_pRenderer->removeAllChildrenWithCleanup(true);
        m_pRenderer->removeFromParentAndCleanup(true);
        m_pRenderer->release();
    }
    m_pWidgetParent = nullptr;
    CC_SAFE_RELEASE(m_pLayoutParameter);
    CC_SAFE_RELEASE(m_pScheduler);
}

UIWidget* UIWidget::create()
{
    UIWidget* widget = new UIWidget();
    if (!widget->init())
    {
        // The widget has not been handed out yet, so it can be deleted directly. The destructor
        // copes with the null renderer that makes init fail.
        delete widget;
        return nullptr;
    }
    widget->autorelease();
    return widget;
}

bool UIWidget::init()
{
    m_children = CCArray::create();
    m_children->retain();
    // Virtual, so a subclass can supply another kind of node. It must leave that node in
    // m_pRenderer without a reference of its own, because the retain below is the one the
    // destructor gives back.
    initRenderer();
    if (m_pRenderer == nullptr)
    {
        return false;
    }
    m_pRenderer->retain();
    m_pRenderer->setZOrder(m_nWidgetZOrder);
    if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(m_pRenderer))
    {
        // With cascading on, a colour or opacity set on this renderer also affects the nodes below
        // it, which include the renderers of child widgets.
        rgba->setCascadeColorEnabled(true);
        rgba->setCascadeOpacityEnabled(true);
    }
    // This call and the next reach virtual methods, so a subclass's overrides run during the base
    // init. Whatever they use must be ready by then, for instance created in initRenderer.
    setBright(true);
    ignoreContentAdaptWithSize(true);
    m_pScheduler = CCDirector::sharedDirector()->getScheduler();
    CC_SAFE_RETAIN(m_pScheduler);
    return true;
}

void UIWidget::initRenderer()
{
    m_pRenderer = GUIRenderer::create();
}

// Does the destructor's clean-up early, while others may still hold references. m_pRenderer is
// null afterwards, which keeps the destructor from releasing it twice, and methods that use the
// renderer must no longer be called.
void UIWidget::releaseResoures()
{
    m_bUpdateEnabled = false;
    clearListeners();
    if (m_pScheduler != nullptr)
    {
        m_pScheduler->unscheduleUpdateForTarget(this);
    }
    removeAllChildren();
    if (m_pRenderer != nullptr)
    {
        m_pRenderer->removeAllChildrenWithCleanup(true);
        m_pRenderer->removeFromParentAndCleanup(true);
        m_pRenderer->release();
        m_pRenderer = nullptr;
    }
}

void UIWidget::clearListeners()
{
    m_pushListener = Listener();
    m_moveListener = Listener();
    m_releaseListener = Listener();
    m_cancelListener = Listener();
}

// --- state -------------------------------------------------------------------------------

void UIWidget::setRendererEnabled(bool enabled)
{
    // CCNode has no enabled switch of this kind, so the two renderer classes that have one are
    // tried in turn. Another kind of renderer is left as it is.
    if (GUIRenderer* plain = dynamic_cast<GUIRenderer*>(m_pRenderer))
    {
        plain->setEnabled(enabled);
    }
    else if (RectClippingNode* clipping = dynamic_cast<RectClippingNode*>(m_pRenderer))
    {
        clipping->setEnabled(enabled);
    }
}

void UIWidget::setEnabled(bool enabled)
{
    m_bEnabled = enabled;
    setRendererEnabled(enabled);
    // The whole subtree takes the new value and earlier settings are overwritten: a child disabled
    // on its own is enabled again when its parent is.
    for (unsigned int i = 0; i < m_children->count(); ++i)
    {
        static_cast<UIWidget*>(m_children->objectAtIndex(i))->setEnabled(enabled);
    }
}

void UIWidget::setVisible(bool visible)
{
    m_bVisible = visible;
    m_pRenderer->setVisible(visible);
}

void UIWidget::setTouchEnabled(bool enabled)
{
    m_bTouchEnabled = enabled;
}

// Turning bright on resets the style to BRIGHT_NORMAL even while the widget is focused. Turning it
// off leaves m_eBrightStyle alone, so the style does not tell whether the disabled look is
// showing.
void UIWidget::setBright(bool bright)
{
    m_bBright = bright;
    if (m_bBright)
    {
        m_eBrightStyle = BRIGHT_NORMAL;
        onPressStateChangedToNormal();
    }
    else
    {
        onPressStateChangedToDisabled();
    }
}

// Records the focus even when the widget is not bright, because onTouchEnded uses it to choose
// between release and cancel. Only the look depends on m_bBright.
void UIWidget::setFocused(bool focused)
{
    if (focused == m_bFocus)
    {
        return;
    }
    m_bFocus = focused;
    if (!m_bBright)
    {
        onPressStateChangedToDisabled();
        return;
    }
    const int style = focused ? BRIGHT_HIGHLIGHT : BRIGHT_NORMAL;
    // The style can already match although the focus changed: after setBright(true) during a press
    // it is BRIGHT_NORMAL, so losing the focus has no look left to change.
    if (m_eBrightStyle == style)
    {
        return;
    }
    m_eBrightStyle = style;
    if (focused)
    {
        onPressStateChangedToPressed();
    }
    else
    {
        onPressStateChangedToNormal();
    }
}

// The three press hooks are empty here because a bare widget has no picture to swap. setBright and
// setFocused call them, the first time from within init.
void UIWidget::onPressStateChangedToNormal()
{
}

void UIWidget::onPressStateChangedToPressed()
{
}

void UIWidget::onPressStateChangedToDisabled()
{
}

void UIWidget::setUpdateEnabled(bool enabled)
{
    m_bUpdateEnabled = enabled;
    // Before init there is no scheduler, so only the flag is recorded. init does not look at the
    // flag, so the call has to be made again afterwards to start updates.
    if (m_pScheduler == nullptr)
    {
        return;
    }
    if (enabled)
    {
        m_pScheduler->scheduleUpdateForTarget(this, kUpdatePriority, false);
    }
    else
    {
        m_pScheduler->unscheduleUpdateForTarget(this);
    }
}

// Leaves m_bUpdateEnabled unchanged, and onEnter schedules nothing, so a widget that is removed
// and added again needs a new setUpdateEnabled(true) to receive updates.
void UIWidget::disableUpdate()
{
    if (m_pScheduler != nullptr)
    {
        m_pScheduler->unscheduleUpdateForTarget(this);
    }
    for (unsigned int i = 0; i < m_children->count(); ++i)
    {
        static_cast<UIWidget*>(m_children->objectAtIndex(i))->disableUpdate();
    }
}

void UIWidget::setName(const char* name)
{
    // Building a std::string from a null pointer is undefined, so null becomes the empty name.
    m_strName = name ? name : "";
}

// --- tree --------------------------------------------------------------------------------

// Children of equal z order keep the order in which they came.
void UIWidget::insertByZOrder(UIWidget* child)
{
    const unsigned int count = m_children->count();
    const int z = child->getZOrder();
    // Scans from the back for the last sibling whose z is not greater. With z orders 0, 1, 1, 3 a
    // new child of z 1 passes the 3, stops at the second 1 and goes in at index 3, between them.
    for (unsigned int i = count; i > 0; --i)
    {
        if (z >= static_cast<UIWidget*>(m_children->objectAtIndex(i - 1))->getZOrder())
        {
            m_children->insertObject(child, i);
            return;
        }
    }
    m_children->insertObject(child, 0);
}

bool UIWidget::addChild(UIWidget* child)
{
    // Null and a child already in the array are refused, so a widget is never listed twice under
    // the same parent.
    if (child == nullptr || m_children->containsObject(child))
    {
        return false;
    }
    // The parent is set first because onEnter, further down, works out sizes and positions from
    // the parent's size.
    child->setParent(this);
    insertByZOrder(child);
    CCNode* renderer = child->getRenderer();
    // addChild without a z argument uses the node's own z order, so it is brought in line with the
    // widget's before the node is attached.
    renderer->setZOrder(child->getZOrder());
    m_pRenderer->addChild(renderer);
    // If this widget has not entered yet, the child enters later, when onEnter walks m_children.
    if (m_bIsRunning)
    {
        child->onEnter();
    }
    return true;
}

bool UIWidget::removeChild(UIWidget* child)
{
    if (child == nullptr || !m_children->containsObject(child))
    {
        return false;
    }
    // The child leaves the running state while it is still fully attached, so an onExit override
    // can still reach its parent and renderer.
    if (m_bIsRunning)
    {
        child->onExit();
    }
    child->disableUpdate();
    child->setParent(nullptr);
    m_pRenderer->removeChild(child->getRenderer(), true);
    // Comes last because the array's reference may be the only one keeping the child alive, and
    // the steps above still use it.
    m_children->removeObject(child);
    return true;
}

void UIWidget::removeFromParent()
{
    if (m_pWidgetParent != nullptr)
    {
        // The parent may hold the last reference, so this widget may be gone when the call
        // returns; touch no member after it.
        m_pWidgetParent->removeChild(this);
    }
}

void UIWidget::removeAllChildren()
{
    // The loop relies on removeChild taking the child out of m_children. An override that refuses
    // a child and leaves it in the array would keep this running forever.
    while (m_children->count() > 0)
    {
        removeChild(static_cast<UIWidget*>(m_children->lastObject()));
    }
}

// Expects a widget that is already a child, since it inserts without checking. The extra retain
// keeps the child alive between leaving the array and entering it again.
void UIWidget::reorderChild(UIWidget* child)
{
    child->retain();
    m_children->removeObject(child);
    insertByZOrder(child);
    child->release();
}

CCArray* UIWidget::getChildren()
{
    return m_children;
}

UIWidget* UIWidget::getChildByName(const char* name)
{
    return UIHelper::instance()->seekWidgetByName(this, name);
}

UIWidget* UIWidget::getChildByTag(int tag)
{
    return UIHelper::instance()->seekWidgetByTag(this, tag);
}

void UIWidget::setZOrder(int z)
{
    // Stored before the parent is called, because insertByZOrder reads the new value to find the
    // place among the siblings.
    m_nWidgetZOrder = z;
    m_pRenderer->setZOrder(z);
    if (m_pWidgetParent != nullptr)
    {
        m_pWidgetParent->reorderChild(this);
    }
}

// --- renderer ----------------------------------------------------------------------------

CCNode* UIWidget::getVirtualRenderer()
{
    return m_pRenderer;
}

void UIWidget::addRenderer(CCNode* renderer, int zOrder)
{
    m_pRenderer->addChild(renderer, zOrder);
}

// --- geometry ----------------------------------------------------------------------------

CCSize UIWidget::parentSize() const
{
    // A widget without a parent measures against zero, so on entry with SIZE_PERCENT its custom
    // size becomes 0 by 0.
    return m_pWidgetParent ? m_pWidgetParent->getSize() : CCSizeZero;
}

// A parent of size zero gives percentages that are not finite; that is all it does.
static CCPoint fractionOf(const CCSize& part, const CCSize& whole)
{
    return CCPoint(part.width / whole.width, part.height / whole.height);
}

// The requested size is kept in m_customSize even while m_bIgnoreSize is set, so that
// ignoreContentAdaptWithSize(false) can bring it into force later.
void UIWidget::setSize(const CCSize& size)
{
    m_customSize = size;
    m_size = m_bIgnoreSize ? getContentSize() : m_customSize;
    if (m_bIsRunning)
    {
        // The fraction comes from the requested size, not from m_size: 100 by 50 in a parent of
        // 400 by 200 gives 0.25 and 0.25. Before entry it is left alone, and updateSizeAndPosition
        // settles it.
        m_sizePercent = m_pWidgetParent ? fractionOf(m_customSize, parentSize()) : CCPointZero;
    }
    onSizeChanged();
}

// Does not change the size type. Under SIZE_ABSOLUTE the next updateSizeAndPosition overwrites the
// fraction from m_customSize, so a fraction set before entry needs setSizeType(SIZE_PERCENT) to
// last.
void UIWidget::setSizePercent(const CCPoint& percent)
{
    m_sizePercent = percent;
    if (!m_bIsRunning)
    {
        return;
    }
    const CCSize whole = parentSize();
    const CCSize computed(percent.x * whole.width, percent.y * whole.height);
    m_size = m_bIgnoreSize ? getContentSize() : computed;
    m_customSize = computed;
    onSizeChanged();
}

void UIWidget::ignoreContentAdaptWithSize(bool ignore)
{
    m_bIgnoreSize = ignore;
    m_size = m_bIgnoreSize ? getContentSize() : m_customSize;
    onSizeChanged();
}

// The base has no content to measure and returns its present size. With m_bIgnoreSize set, as init
// leaves it, setSize on a bare widget therefore records m_customSize but does not move m_size.
// Subclasses with a picture can override this.
const CCSize& UIWidget::getContentSize() const
{
    return m_size;
}

// Hook for subclasses to refit their contents. It runs after m_size is assigned, also when the
// value is the same as before.
void UIWidget::onSizeChanged()
{
}

// Brings the absolute and relative values into agreement, the size type and position type deciding
// which one is the source. With SIZE_PERCENT, a fraction of 0.5 in a parent 400 wide gives 200;
// with SIZE_ABSOLUTE, a width of 200 gives back 0.5. The size is settled first, so onSizeChanged
// runs before the position is applied.
void UIWidget::updateSizeAndPosition()
{
    if (m_eSizeType == SIZE_PERCENT)
    {
        const CCSize whole = parentSize();
        const CCSize computed(m_sizePercent.x * whole.width, m_sizePercent.y * whole.height);
        m_size = m_bIgnoreSize ? getContentSize() : computed;
        m_customSize = computed;
    }
    else
    {
        m_size = m_bIgnoreSize ? getContentSize() : m_customSize;
        m_sizePercent = m_pWidgetParent ? fractionOf(m_customSize, parentSize()) : CCPointZero;
    }
    onSizeChanged();

    CCPoint position = m_pRenderer->getPosition();
    if (m_ePositionType == POSITION_PERCENT)
    {
        const CCSize whole = parentSize();
        position = CCPoint(m_positionPercent.x * whole.width, m_positionPercent.y * whole.height);
    }
    else
    {
        // CCSize only carries the two coordinates here, so that fractionOf can serve positions as
        // well as sizes.
        m_positionPercent = m_pWidgetParent ? fractionOf(CCSize(position.x, position.y), parentSize()) : CCPointZero;
    }
    m_pRenderer->setPosition(position);
}

// While running, the fraction follows the position. Before entry only the node moves, and with
// POSITION_PERCENT that position is replaced on entry by the one computed from m_positionPercent.
void UIWidget::setPosition(const CCPoint& position)
{
    if (m_bIsRunning)
    {
        m_positionPercent = m_pWidgetParent ? fractionOf(CCSize(position.x, position.y), parentSize()) : CCPointZero;
    }
    m_pRenderer->setPosition(position);
}

const CCPoint& UIWidget::getPosition() const
{
    return m_pRenderer->getPosition();
}

void UIWidget::setAnchorPoint(const CCPoint& anchor)
{
    m_anchorPoint = anchor;
    m_pRenderer->setAnchorPoint(anchor);
}

// Sends the stored anchor through the virtual setAnchorPoint again, so an override also gets to
// apply it.
void UIWidget::updateAnchorPoint()
{
    setAnchorPoint(m_anchorPoint);
}

void UIWidget::setScale(float scale)
{
    m_pRenderer->setScale(scale);
}

void UIWidget::setScaleX(float scaleX)
{
    m_pRenderer->setScaleX(scaleX);
}

void UIWidget::setScaleY(float scaleY)
{
    m_pRenderer->setScaleY(scaleY);
}

float UIWidget::getScale() const
{
    return m_pRenderer->getScale();
}

float UIWidget::getScaleX() const
{
    return m_pRenderer->getScaleX();
}

float UIWidget::getScaleY() const
{
    return m_pRenderer->getScaleY();
}

void UIWidget::setRotation(float rotation)
{
    m_pRenderer->setRotation(rotation);
}

float UIWidget::getRotation() const
{
    return m_pRenderer->getRotation();
}

// Flipping needs a picture, so the base ignores the request and does not remember it: isFlipX
// stays false after setFlipX(true). The vertical pair behaves the same.
void UIWidget::setFlipX(bool)
{
}

bool UIWidget::isFlipX()
{
    return false;
}

void UIWidget::setFlipY(bool)
{
}

bool UIWidget::isFlipY()
{
    return false;
}

// A plain widget's position is that of its anchor, a container's is already its left edge. At x
// 200 with anchor 0.5 and width 100, a plain widget's left is 150 and its right 250, while a
// container's are 200 and 300. Scale and rotation are not taken into account.
float UIWidget::getLeftInParent()
{
    switch (m_WidgetType)
    {
    case WidgetTypeWidget:
        return getPosition().x - m_anchorPoint.x * m_size.width;
    case WidgetTypeContainer:
        return getPosition().x;
    default:
        return 0.0f;
    }
}

float UIWidget::getBottomInParent()
{
    switch (m_WidgetType)
    {
    case WidgetTypeWidget:
        return getPosition().y - m_anchorPoint.y * m_size.height;
    case WidgetTypeContainer:
        return getPosition().y;
    default:
        return 0.0f;
    }
}

float UIWidget::getRightInParent()
{
    return getLeftInParent() + m_size.width;
}

float UIWidget::getTopInParent()
{
    return getBottomInParent() + m_size.height;
}

void UIWidget::setLayoutParameter(LayoutParameter* parameter)
{
    // Retaining before releasing keeps the object alive when the same parameter is set again.
    CC_SAFE_RETAIN(parameter);
    CC_SAFE_RELEASE(m_pLayoutParameter);
    m_pLayoutParameter = parameter;
}

// --- touch -------------------------------------------------------------------------------

bool UIWidget::hitTest(const CCPoint& point)
{
    // In the renderer's own space the widget's rectangle lies around the origin according to the
    // anchor. With anchor 0.5, 0.5 and size 100 by 40, it spans -50 to 50 and -20 to 20, edges
    // included. The conversion undoes the position, scale and rotation of the node and its
    // ancestors.
    const CCPoint local = m_pRenderer->convertToNodeSpace(point);
    const float left = -m_anchorPoint.x * m_size.width;
    const float bottom = -m_anchorPoint.y * m_size.height;
    return local.x >= left && local.x <= left + m_size.width && local.y >= bottom
           && local.y <= bottom + m_size.height;
}

bool UIWidget::clippingParentAreaContainPoint(const CCPoint& point)
{
    for (UIWidget* ancestor = m_pWidgetParent; ancestor != nullptr; ancestor = ancestor->getParent())
    {
        Layout* layout = dynamic_cast<Layout*>(ancestor);
        if (layout != nullptr && layout->isClippingEnabled())
        {
            // The nearest clipping ancestor continues the check from its own parent, so the point
            // has to lie inside every clipping ancestor. A widget with none accepts any point.
            return layout->hitTest(point) && layout->clippingParentAreaContainPoint(point);
        }
    }
    return true;
}

void UIWidget::touchEvent(TouchEventType type)
{
    if (m_pTouchEventListener != nullptr && m_pfnTouchEventSelector != nullptr)
    {
        // The handler may register another listener, so the pointer is kept in a local to make the
        // retain and release act on the same object.
        CCObject* const listener = m_pTouchEventListener;
        listener->retain();
        retain();
        (listener->*m_pfnTouchEventSelector)(this, type);
        release();
        listener->release();
    }
}

void UIWidget::pushDownEvent()
{
    m_pushListener.call(this);
    touchEvent(TOUCH_EVENT_BEGAN);
}

void UIWidget::moveEvent()
{
    m_moveListener.call(this);
    touchEvent(TOUCH_EVENT_MOVED);
}

void UIWidget::releaseUpEvent()
{
    // The first handler may close the layer holding this widget.
    retain();
    m_releaseListener.call(this);
    touchEvent(TOUCH_EVENT_ENDED);
    release();
}

void UIWidget::cancelUpEvent()
{
    // The first handler may close the layer holding this widget.
    retain();
    m_cancelListener.call(this);
    touchEvent(TOUCH_EVENT_CANCELED);
    release();
}

bool UIWidget::onTouchBegan(const CCPoint& touchPoint)
{
    setFocused(true);
    m_touchStartPos = touchPoint;
    if (m_pWidgetParent != nullptr)
    {
        m_pWidgetParent->checkChildInfo(0, this, touchPoint);
    }
    pushDownEvent();
    return m_bTouchPassedEnabled;
}

void UIWidget::onTouchMoved(const CCPoint& touchPoint)
{
    m_touchMovePos = touchPoint;
    // The focus follows the finger: sliding off the widget shows the normal look and sliding back
    // shows the pressed one. Ancestors are told afterwards, so one that clears the focus in
    // checkChildInfo is not overruled until the next move.
    setFocused(hitTest(touchPoint));
    if (m_pWidgetParent != nullptr)
    {
        m_pWidgetParent->checkChildInfo(1, this, touchPoint);
    }
    moveEvent();
}

void UIWidget::onTouchEnded(const CCPoint& touchPoint)
{
    m_touchEndPos = touchPoint;
    // Saved before setFocused(false) wipes it. There is no new hit test here: a touch that last
    // left the widget focused counts as a release, and any other as a cancel.
    const bool focused = m_bFocus;
    setFocused(false);
    if (m_pWidgetParent != nullptr)
    {
        m_pWidgetParent->checkChildInfo(2, this, touchPoint);
    }
    if (focused)
    {
        releaseUpEvent();
    }
    else
    {
        cancelUpEvent();
    }
}

// Always ends in the cancel listeners, whatever the focus was. The point is not stored and
// checkChildInfo is not called, as its phases cover only began, moved and ended.
void UIWidget::onTouchCancelled(const CCPoint&)
{
    setFocused(false);
    cancelUpEvent();
}

void UIWidget::onTouchLongClicked(const CCPoint&)
{
}

void UIWidget::checkChildInfo(int handleState, UIWidget* sender, const CCPoint& touchPoint)
{
    // The base only relays, with the touched widget kept as sender all the way up. An override
    // that does not call on to its parent ends the chain there.
    if (m_pWidgetParent != nullptr)
    {
        m_pWidgetParent->checkChildInfo(handleState, sender, touchPoint);
    }
}

// Holds a single listener, so a second call replaces the first. The target is not retained: it
// must outlive its registration, or be replaced with null before it is freed.
void UIWidget::addTouchEventListener(CCObject* target, SEL_TouchEvent selector)
{
    m_pTouchEventListener = target;
    m_pfnTouchEventSelector = selector;
}

// This and the next three setters also store the target without retaining it. A null target or
// selector silences the event, since Listener::call checks both.
void UIWidget::setPushDownListener(CCObject* target, SEL_CallFuncO selector)
{
    m_pushListener = Listener{target, selector};
}

void UIWidget::setMoveListener(CCObject* target, SEL_CallFuncO selector)
{
    m_moveListener = Listener{target, selector};
}

void UIWidget::setReleaseListener(CCObject* target, SEL_CallFuncO selector)
{
    m_releaseListener = Listener{target, selector};
}

void UIWidget::setCancelListener(CCObject* target, SEL_CallFuncO selector)
{
    m_cancelListener = Listener{target, selector};
}

// --- colour and actions ------------------------------------------------------------------

void UIWidget::setColor(const ccColor3B& color)
{
    // A renderer without CCRGBAProtocol ignores colour and opacity settings; the getters then
    // answer white, 255 and no cascading.
    if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(m_pRenderer))
    {
        rgba->setColor(color);
    }
}

const ccColor3B& UIWidget::getColor()
{
    CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(m_pRenderer);
    return rgba ? rgba->getColor() : kNoColour;
}

void UIWidget::setOpacity(int opacity)
{
    if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(m_pRenderer))
    {
        // The cast keeps only the low eight bits, so opacities belong in 0 to 255: 300 would
        // arrive as 44.
        rgba->setOpacity(static_cast<GLubyte>(opacity));
    }
}

int UIWidget::getOpacity()
{
    CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(m_pRenderer);
    return rgba ? rgba->getOpacity() : kNoOpacity;
}

bool UIWidget::isCascadeOpacityEnabled()
{
    CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(m_pRenderer);
    return rgba ? rgba->isCascadeOpacityEnabled() : false;
}

void UIWidget::setCascadeOpacityEnabled(bool enabled)
{
    if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(m_pRenderer))
    {
        rgba->setCascadeOpacityEnabled(enabled);
    }
}

bool UIWidget::isCascadeColorEnabled()
{
    CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(m_pRenderer);
    return rgba ? rgba->isCascadeColorEnabled() : false;
}

void UIWidget::setCascadeColorEnabled(bool enabled)
{
    if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(m_pRenderer))
    {
        rgba->setCascadeColorEnabled(enabled);
    }
}

CCAction* UIWidget::runAction(CCAction* action)
{
    // The action's target is the renderer node, not the widget, so it changes the node's
    // properties directly and bypasses setters such as setPosition, which would also renew
    // m_positionPercent.
    return m_pRenderer->runAction(action);
}

void UIWidget::stopAllActions()
{
    m_pRenderer->stopAllActions();
}

void UIWidget::setActionManager(CCActionManager* actionManager)
{
    m_pRenderer->setActionManager(actionManager);
}

CCActionManager* UIWidget::getActionManager()
{
    return m_pRenderer->getActionManager();
}

std::string UIWidget::getDescription() const
{
    return "Widget";
}

// --- life cycle --------------------------------------------------------------------------

void UIWidget::onEnter()
{
    for (unsigned int i = 0; i < m_children->count(); ++i)
    {
        static_cast<UIWidget*>(m_children->objectAtIndex(i))->onEnter();
    }
    // Set before the update, so that an onSizeChanged override which calls setSize or setPosition
    // on this widget already gets its fractions renewed.
    m_bIsRunning = true;
    updateSizeAndPosition();
}

// Only flags change: sizes, positions and fractions stay as they are, and the next onEnter works
// them out again against the parent of that time.
void UIWidget::onExit()
{
    m_bIsRunning = false;
    for (unsigned int i = 0; i < m_children->count(); ++i)
    {
        static_cast<UIWidget*>(m_children->objectAtIndex(i))->onExit();
    }
}

NS_CC_EXT_END
