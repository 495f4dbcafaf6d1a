/*
 * Turns touches into the offset of a strip of images and into an on/off state. A touch that begins
 * inside records its distance from the strip's offset, moves drag the strip at that distance, and
 * the release hands the outcome to setOn, which stores the state, moves the strip and sends the
 * value-changed event. The picture is a CCControlSwitchSprite made in initWithMaskSprite, so setOn
 * and the touch methods need a successful init first.
 */
#include "GUI/CCControlExtension/CCControlSwitch.h"

#include "GUI/CCControlExtension/CCControlSwitchSprite.h"
#include "actions/CCActionTween.h"
#include "ccMacros.h"
#include "label_nodes/CCLabelTTF.h"
#include "touch_dispatcher/CCTouch.h"

NS_CC_EXT_BEGIN

namespace {

const GLubyte kEnabledOpacity = 255;
const GLubyte kDisabledOpacity = 128;
const ccColor3B kHeldTint = {166, 166, 166};
const ccColor3B kReleasedTint = {255, 255, 255};
const float kSlideDuration = 0.2f;
const char* const kSliderKey = "sliderXPosition";

} // namespace

CCControlSwitch::~CCControlSwitch()
{
    CC_SAFE_RELEASE(m_pSwitchSprite);
}

CCControlSwitch* CCControlSwitch::create(CCSprite* maskSprite, CCSprite* onSprite, CCSprite* offSprite, CCSprite* thumbSprite)
{
    return create(maskSprite, onSprite, offSprite, thumbSprite, nullptr, nullptr);
}

CCControlSwitch* CCControlSwitch::create(CCSprite* maskSprite, CCSprite* onSprite, CCSprite* offSprite, CCSprite* thumbSprite,
                                         CCLabelTTF* onLabel, CCLabelTTF* offLabel)
{
    CCControlSwitch* control = new CCControlSwitch();
    if (!control->initWithMaskSprite(maskSprite, onSprite, offSprite, thumbSprite, onLabel, offLabel)) {
        delete control;
        return nullptr;
    }
    control->autorelease();
    return control;
}

bool CCControlSwitch::initWithMaskSprite(CCSprite* maskSprite, CCSprite* onSprite, CCSprite* offSprite, CCSprite* thumbSprite)
{
    return initWithMaskSprite(maskSprite, onSprite, offSprite, thumbSprite, nullptr, nullptr);
}

bool CCControlSwitch::initWithMaskSprite(CCSprite* maskSprite, CCSprite* onSprite, CCSprite* offSprite, CCSprite* thumbSprite,
                                         CCLabelTTF* onLabel, CCLabelTTF* offLabel)
{
    if (!CCControl::init()) return false;
    CCAssert(maskSprite != nullptr, "Mask must not be nil.");
    CCAssert(onSprite != nullptr, "onSprite must not be nil.");
    CCAssert(offSprite != nullptr, "offSprite must not be nil.");
    CCAssert(thumbSprite != nullptr, "thumbSprite must not be nil.");
    // Asserts can be compiled out, so the same conditions also end init with false.
    if (maskSprite == nullptr || onSprite == nullptr || offSprite == nullptr || thumbSprite == nullptr) return false;

    setTouchEnabled(true);
    // The strip starts at its on position, so the flag must start as on too. Setting it directly
    // sends no event.
    m_bOn = true;

    // The reference from new belongs to m_pSwitchSprite, and addChild takes its own. If the next
    // step fails, create deletes the control and the destructor drops this reference.
    m_pSwitchSprite = new CCControlSwitchSprite();
    if (!m_pSwitchSprite->initWithMaskSprite(maskSprite, onSprite, offSprite, thumbSprite, onLabel, offLabel)) return false;
    const CCSize size = m_pSwitchSprite->getContentSize();
    m_pSwitchSprite->setPosition(CCPoint(size.width / 2, size.height / 2));
    addChild(m_pSwitchSprite);

    ignoreAnchorPointForPosition(false);
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    setContentSize(m_pSwitchSprite->getContentSize());
    return true;
}

void CCControlSwitch::setOn(bool isOn) { setOn(isOn, false); }

// The state changes at once and the event goes out before an animated slide has finished, so a
// handler reads the new state while the strip may still be moving. The event is sent even when
// isOn equals the former state.
void CCControlSwitch::setOn(bool isOn, bool animated)
{
    m_bOn = isOn;
    const float target = m_bOn ? m_pSwitchSprite->getOnPosition() : m_pSwitchSprite->getOffPosition();
    if (animated) {
        // Starts from where the strip stands now, so a slide after a drag carries on without a
        // jump. The tween reports its steps to updateTweenAction.
        m_pSwitchSprite->runAction(
            CCActionTween::create(kSlideDuration, kSliderKey, m_pSwitchSprite->getSliderXPosition(), target));
    } else {
        m_pSwitchSprite->setSliderXPosition(target);
    }
    sendActionsForControlEvents(CCControlEventValueChanged);
}

void CCControlSwitch::setEnabled(bool enabled)
{
    m_bEnabled = enabled;
    // Before init has made the picture, the flag alone is recorded.
    if (m_pSwitchSprite != nullptr) m_pSwitchSprite->setOpacity(enabled ? kEnabledOpacity : kDisabledOpacity);
}

CCPoint CCControlSwitch::locationFromTouch(CCTouch* touch)
{
    return convertToNodeSpace(touch->getLocation());
}

bool CCControlSwitch::ccTouchBegan(CCTouch* touch, CCEvent*)
{
    if (!isTouchInside(touch) || !isEnabled() || !isVisible()) return false;
    m_bMoved = false;
    // Keeps the distance between finger and strip so that the strip does not jump to the finger.
    // With the strip at 0, a touch at x = 50 stores 50, and a move to x = 30 gives an offset of 30
    // - 50 = -20.
    m_fInitialTouchXPosition = locationFromTouch(touch).x - m_pSwitchSprite->getSliderXPosition();
    m_pSwitchSprite->getThumbSprite()->setColor(kHeldTint);
    m_pSwitchSprite->needsLayout();
    return true;
}

void CCControlSwitch::ccTouchMoved(CCTouch* touch, CCEvent*)
{
    // One move callback, however short, makes the release go by position instead of toggling.
    m_bMoved = true;
    m_pSwitchSprite->setSliderXPosition(locationFromTouch(touch).x - m_fInitialTouchXPosition);
}

void CCControlSwitch::ccTouchEnded(CCTouch* touch, CCEvent*) { releaseTouch(touch); }

void CCControlSwitch::ccTouchCancelled(CCTouch* touch, CCEvent*) { releaseTouch(touch); }

// A tap without moves flips the state. After a drag, the half in which the finger lifts decides:
// with a picture 100 wide, x = 50 and above means on, anything below means off.
void CCControlSwitch::releaseTouch(CCTouch* touch)
{
    m_pSwitchSprite->getThumbSprite()->setColor(kReleasedTint);
    if (m_bMoved) {
        setOn(locationFromTouch(touch).x >= m_pSwitchSprite->getContentSize().width / 2, true);
    } else {
        setOn(!m_bOn, true);
    }
}

NS_CC_EXT_END
