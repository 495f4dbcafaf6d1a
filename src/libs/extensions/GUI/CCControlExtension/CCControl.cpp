/*
 * Turns control events into calls on native targets and script handlers. Targets are filed per
 * event as invocations in lists held by a dictionary, script handlers in a map. Sending splits an
 * event mask into single bits and, for each, runs the native list before it looks for a script
 * handler. The flag setters store their value and then call needsLayout. init must run before
 * targets are added, removed or notified, since it creates the dictionary.
 */
#include "GUI/CCControlExtension/CCControl.h"

#include "CCDirector.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCDictionary.h"
#include "cocoa/CCInteger.h"
#include "cocoa/CCString.h"
#include "script_support/CCScriptSupport.h"
#include "touch_dispatcher/CCTouch.h"
#include "touch_dispatcher/CCTouchDispatcher.h"

NS_CC_EXT_BEGIN

namespace {

const int kControlTouchPriority = 1;
const int kNoScriptHandler = -1;

} // namespace

CCControl::CCControl() = default;

CCControl::~CCControl()
{
    CC_SAFE_RELEASE(m_pDispatchTable);
}

bool CCControl::init()
{
    if (!CCLayer::init()) return false;
    m_eState = CCControlStateNormal;
    // These setters reach a subclass's needsLayout before init has returned, on a first init even
    // before the dispatch table exists, so an override must cope with a half-built control.
    setEnabled(true);
    setSelected(false);
    setHighlighted(false);
    setTouchPriority(kControlTouchPriority);
    CC_SAFE_RELEASE(m_pDispatchTable);
    m_pDispatchTable = new CCDictionary();
    m_mapHandleOfControlEvent.clear();
    return true;
}

void CCControl::onEnter()
{
    CCLayer::onEnter();
}

void CCControl::onExit()
{
    CCLayer::onExit();
}

void CCControl::registerWithTouchDispatcher()
{
    // The last argument makes the dispatcher swallow a touch this control claims, so delegates
    // after it do not get that touch.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(), true);
}

void CCControl::setOpacityModifyRGB(bool value)
{
    m_bOpacityModifyRGB = value;
    CCArray* children = getChildren();
    if (children == nullptr) return;
    for (unsigned int i = 0; i < children->count(); ++i) {
        if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(children->objectAtIndex(i))) rgba->setOpacityModifyRGB(value);
    }
}

bool CCControl::isOpacityModifyRGB() { return m_bOpacityModifyRGB; }

CCControlState CCControl::getState() const { return m_eState; }

void CCControl::setEnabled(bool enabled)
{
    m_bEnabled = enabled;
    // The previous state is overwritten here, whatever it was, while the selected and highlighted
    // setters leave m_eState alone.
    m_eState = enabled ? CCControlStateNormal : CCControlStateDisabled;
    needsLayout();
}

bool CCControl::isEnabled() { return m_bEnabled; }

void CCControl::setSelected(bool selected)
{
    m_bSelected = selected;
    needsLayout();
}

bool CCControl::isSelected() { return m_bSelected; }

void CCControl::setHighlighted(bool highlighted)
{
    m_bHighlighted = highlighted;
    needsLayout();
}

bool CCControl::isHighlighted() { return m_bHighlighted; }

void CCControl::needsLayout() {}

CCArray* CCControl::dispatchListforControlEvent(CCControlEvent controlEvent)
{
    CCArray* list = static_cast<CCArray*>(m_pDispatchTable->objectForKey(static_cast<int>(controlEvent)));
    if (list == nullptr) {
        // The new array is autoreleased, and the dictionary's reference keeps it alive. The key is
        // the event bit itself, so touch up inside is filed under 32, not 5.
        list = CCArray::create();
        m_pDispatchTable->setObject(list, static_cast<int>(controlEvent));
    }
    return list;
}

void CCControl::sendActionsForControlEvents(CCControlEvent controlEvents)
{
    // Keep the control alive while targets run: a handler may remove it from its parent.
    retain();
    for (int i = 0; i < kControlEventTotalNumber; ++i) {
        // With a mask of 33 only i = 0 (touch down, 1) and i = 5 (touch up inside, 32) pass the
        // test below; bits from 512 up are ignored.
        const CCControlEvent event = 1u << i;
        if ((controlEvents & event) == 0) continue;
        CCArray* list = dispatchListforControlEvent(event);
        list->retain();
        for (unsigned int k = 0; k < list->count(); ++k) {
            static_cast<CCInvocation*>(list->objectAtIndex(k))->invoke(this);
        }
        list->release();
        if (m_eScriptType == kScriptTypeNone) continue;
        auto handler = m_mapHandleOfControlEvent.find(static_cast<int>(controlEvents));
        if (handler == m_mapHandleOfControlEvent.end() || handler->second == kNoScriptHandler) continue;
        CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine();
        if (engine == nullptr) continue;
        CCArray* args = CCArray::create();
        args->addObject(CCString::create(""));
        args->addObject(this);
        args->addObject(CCInteger::create(static_cast<int>(event)));
        engine->executeEventWithArgs(handler->second, args);
    }
    // This may drop the last reference and delete the control, so no member may be touched after
    // it.
    release();
}

void CCControl::addTargetWithActionForControlEvents(CCObject* target, SEL_CCControlHandler action, CCControlEvent controlEvents)
{
    for (int i = 0; i < kControlEventTotalNumber; ++i) {
        if ((controlEvents & (1u << i)) != 0) addTargetWithActionForControlEvent(target, action, 1u << i);
    }
}

void CCControl::addTargetWithActionForControlEvent(CCObject* target, SEL_CCControlHandler action, CCControlEvent controlEvent)
{
    // Duplicates are not looked for: the same target and action added twice give two entries in
    // the list.
    dispatchListforControlEvent(controlEvent)->addObject(CCInvocation::create(target, action, controlEvent));
}

void CCControl::removeTargetWithActionForControlEvents(CCObject* target, SEL_CCControlHandler action, CCControlEvent controlEvents)
{
    for (int i = 0; i < kControlEventTotalNumber; ++i) {
        if ((controlEvents & (1u << i)) != 0) removeTargetWithActionForControlEvent(target, action, 1u << i);
    }
}

void CCControl::removeTargetWithActionForControlEvent(CCObject* target, SEL_CCControlHandler action, CCControlEvent controlEvent)
{
    CCArray* list = dispatchListforControlEvent(controlEvent);
    // Null for both empties the list; null for just one of them matches any value in the loop
    // below.
    if (target == nullptr && action == nullptr) {
        list->removeAllObjects();
        return;
    }
    // Going from the end keeps the indices still to be visited valid when an entry is removed.
    for (unsigned int k = list->count(); k > 0; --k) {
        auto* invocation = static_cast<CCInvocation*>(list->objectAtIndex(k - 1));
        const bool targetMatches = target == nullptr || invocation->getTarget() == target;
        const bool actionMatches = action == nullptr || invocation->getAction() == action;
        if (targetMatches && actionMatches) list->removeObjectAtIndex(k - 1);
    }
}

CCPoint CCControl::getTouchLocation(CCTouch* touch)
{
    return convertToNodeSpace(touch->getLocation());
}

bool CCControl::isTouchInside(CCTouch* touch)
{
    CCPoint location = touch->getLocation();
    // boundingBox is in the parent's coordinates, so the touch is brought into that space before
    // the two are compared.
    if (getParent() != nullptr) location = getParent()->convertToNodeSpace(location);
    return boundingBox().containsPoint(location);
}

bool CCControl::hasVisibleParents()
{
    // The walk starts at the parent, so the control's own visibility is not tested; without a
    // parent the answer is true.
    for (CCNode* parent = getParent(); parent != nullptr; parent = parent->getParent()) {
        if (!parent->isVisible()) return false;
    }
    return true;
}

void CCControl::addHandleOfControlEvent(int handler, CCControlEvent controlEvent)
{
    m_mapHandleOfControlEvent[static_cast<int>(controlEvent)] = handler;
}

void CCControl::removeHandleOfControlEvent(CCControlEvent controlEvent)
{
    m_mapHandleOfControlEvent.erase(static_cast<int>(controlEvent));
}

NS_CC_EXT_END
