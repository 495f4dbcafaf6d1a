/*
 * Steps a number up or down from touches on two sprites set side by side. A press picks the side
 * and can start a repeating timer, moves change or cancel the side, and a release inside adds one
 * more step. Steps end in setValueWithSendingEvent, which applies the limits or wraps, recolours
 * the labels and may send the event. m_eTouchedPart links the touch handlers to the timer.
 */
#include "GUI/CCControlExtension/CCControlStepper.h"

#include "CCTimer.h"
#include "GUI/CCControlExtension/CCControlUtils.h"
#include "ccMacros.h"
#include "label_nodes/CCLabelTTF.h"
#include "sprite_nodes/CCSprite.h"
#include "touch_dispatcher/CCTouch.h"

NS_CC_EXT_BEGIN

namespace {

const ccColor3B kLabelEnabled = {55, 55, 55};
const ccColor3B kLabelDisabled = {147, 147, 147};
const ccColor3B kPressedTint = {166, 166, 166};
const ccColor3B kReleasedTint = {255, 255, 255};
const char* const kLabelFont = "CourierNewPSMT";
const float kLabelFontSize = 40;
const float kAutorepeatInterval = 0.15f;
const float kAutorepeatDelay = 0.45f;
const int kSlowTicks = 12;
const int kSlowTickDivisor = 3;

// Retains the new object before releasing the old; an equal pointer is skipped, so its count stays
// the same.
template <typename T>
void retainSet(T*& field, T* value)
{
    if (field == value) return;
    CC_SAFE_RETAIN(value);
    CC_SAFE_RELEASE(field);
    field = value;
}

CCLabelTTF* centredLabel(const char* text, ccColor3B colour, CCSprite* on)
{
    CCLabelTTF* label = CCLabelTTF::create(text, kLabelFont, kLabelFontSize);
    label->setColor(colour);
    label->setPosition(CCPoint(on->getContentSize().width / 2, on->getContentSize().height / 2));
    on->addChild(label);
    return label;
}

} // namespace

CCControlStepper::~CCControlStepper()
{
    // Ends a repeat that is still running before the labels it recolours are released.
    unscheduleAllSelectors();
    CC_SAFE_RELEASE(m_pMinusSprite);
    CC_SAFE_RELEASE(m_pPlusSprite);
    CC_SAFE_RELEASE(m_pMinusLabel);
    CC_SAFE_RELEASE(m_pPlusLabel);
}

CCControlStepper* CCControlStepper::create(CCSprite* minusSprite, CCSprite* plusSprite)
{
    CCControlStepper* stepper = new CCControlStepper();
    if (!stepper->initWithMinusSpriteAndPlusSprite(minusSprite, plusSprite)) {
        delete stepper;
        return nullptr;
    }
    stepper->autorelease();
    return stepper;
}

bool CCControlStepper::initWithMinusSpriteAndPlusSprite(CCSprite* minusSprite, CCSprite* plusSprite)
{
    if (!CCControl::init()) return false;
    CCAssert(minusSprite != nullptr, "Minus sprite must be not nil");
    CCAssert(plusSprite != nullptr, "Plus sprite must be not nil");
    if (minusSprite == nullptr || plusSprite == nullptr) return false;

    setTouchEnabled(true);
    m_bAutorepeat = true;
    m_bContinuous = true;
    // These fields are written directly, not through setValue, which would recolour labels that do
    // not exist yet.
    m_dMinimumValue = 0;
    m_dMaximumValue = 100;
    m_dValue = 0;
    m_dStepValue = 1;
    m_bWraps = false;
    ignoreAnchorPointForPosition(false);

    const CCSize minusSize = minusSprite->getContentSize();
    const CCSize plusSize = plusSprite->getContentSize();
    setMinusSprite(minusSprite);
    minusSprite->setPosition(CCPoint(minusSize.width / 2, minusSize.height / 2));
    addChild(minusSprite);
    // Starts in the disabled colour because the value 0 is already the minimum.
    setMinusLabel(centredLabel("-", kLabelDisabled, minusSprite));

    setPlusSprite(plusSprite);
    // Sprites 80 and 60 wide put the plus centre at x 110 and make the control 140 wide.
    plusSprite->setPosition(CCPoint(minusSize.width + plusSize.width / 2, minusSize.height / 2));
    addChild(plusSprite);
    setPlusLabel(centredLabel("+", kLabelEnabled, plusSprite));

    const CCRect united = CCControlUtils::CCRectUnion(minusSprite->boundingBox(), plusSprite->boundingBox());
    setContentSize(CCSize(minusSize.width + plusSize.width, united.size.height));
    return true;
}

void CCControlStepper::setMinusSprite(CCSprite* sprite) { retainSet(m_pMinusSprite, sprite); }
void CCControlStepper::setPlusSprite(CCSprite* sprite) { retainSet(m_pPlusSprite, sprite); }
void CCControlStepper::setMinusLabel(CCLabelTTF* label) { retainSet(m_pMinusLabel, label); }
void CCControlStepper::setPlusLabel(CCLabelTTF* label) { retainSet(m_pPlusLabel, label); }

void CCControlStepper::setWraps(bool wraps)
{
    m_bWraps = wraps;
    // While wrapping, setValueWithSendingEvent leaves the labels alone, so both are enabled here;
    // with wrapping off, the setValue call below restores the colours for the current value.
    if (wraps) {
        m_pMinusLabel->setColor(kLabelEnabled);
        m_pPlusLabel->setColor(kLabelEnabled);
    }
    setValue(m_dValue);
}

void CCControlStepper::setMinimumValue(double minimumValue)
{
    CCAssert(minimumValue < m_dMaximumValue, "Must be numerically less than maximumValue.");
    // Holds the rule where the assertion does not stop the program; equal limits are refused too,
    // and the old minimum stays.
    if (minimumValue >= m_dMaximumValue) return;
    m_dMinimumValue = minimumValue;
    setValue(m_dValue);
}

void CCControlStepper::setMaximumValue(double maximumValue)
{
    CCAssert(maximumValue > m_dMinimumValue, "Must be numerically greater than minimumValue.");
    if (maximumValue <= m_dMinimumValue) return;
    m_dMaximumValue = maximumValue;
    setValue(m_dValue);
}

void CCControlStepper::setValue(double value)
{
    setValueWithSendingEvent(value, true);
}

void CCControlStepper::setStepValue(double stepValue)
{
    CCAssert(stepValue > 0, "Must be numerically greater than 0.");
    // The negated test also refuses NaN, which a plain stepValue <= 0 would let through.
    if (!(stepValue > 0)) return;
    m_dStepValue = stepValue;
}

// Wrapping jumps to the opposite limit and drops the excess: with limits 0 and 100, a value of 103
// becomes 0, not 2. A value equal to a limit is in range and stays.
void CCControlStepper::setValueWithSendingEvent(double value, bool send)
{
    if (value < m_dMinimumValue) {
        value = m_bWraps ? m_dMaximumValue : m_dMinimumValue;
    } else if (value > m_dMaximumValue) {
        value = m_bWraps ? m_dMinimumValue : m_dMaximumValue;
    }
    m_dValue = value;
    if (!m_bWraps) {
        m_pMinusLabel->setColor(value == m_dMinimumValue ? kLabelDisabled : kLabelEnabled);
        m_pPlusLabel->setColor(value == m_dMaximumValue ? kLabelDisabled : kLabelEnabled);
    }
    if (send) sendActionsForControlEvents(CCControlEventValueChanged);
}

void CCControlStepper::startAutorepeat()
{
    // update adds one before testing, so the first tick counts as 0 and takes a step.
    m_nAutorepeatCount = -1;
    schedule(schedule_selector(CCControlStepper::update), kAutorepeatInterval, kCCRepeatForever, kAutorepeatDelay);
}

void CCControlStepper::stopAutorepeat()
{
    unschedule(schedule_selector(CCControlStepper::update));
}

// Steps on ticks 0, 3, 6 and 9, then on each tick from 12 on, so at 0.15 seconds a tick the pace
// rises from one step in 0.45 seconds to one in 0.15. Events are sent only if m_bContinuous is
// set.
void CCControlStepper::update(float)
{
    m_nAutorepeatCount++;
    if (m_nAutorepeatCount < kSlowTicks && m_nAutorepeatCount % kSlowTickDivisor != 0) return;
    if (m_eTouchedPart == kCCControlStepperPartMinus) {
        setValueWithSendingEvent(m_dValue - m_dStepValue, m_bContinuous);
    } else if (m_eTouchedPart == kCCControlStepperPartPlus) {
        setValueWithSendingEvent(m_dValue + m_dStepValue, m_bContinuous);
    }
}

// A side whose limit is already reached gets no tint and no part, which leaves update nothing to
// do. The boundary x itself belongs to plus.
void CCControlStepper::updateLayoutUsingTouchLocation(CCPoint location)
{
    const float minusWidth = m_pMinusSprite->getContentSize().width;
    if (location.x < minusWidth && m_dValue > m_dMinimumValue) {
        m_eTouchedPart = kCCControlStepperPartMinus;
        m_pMinusSprite->setColor(kPressedTint);
        m_pPlusSprite->setColor(kReleasedTint);
    } else if (location.x >= minusWidth && m_dValue < m_dMaximumValue) {
        m_eTouchedPart = kCCControlStepperPartPlus;
        m_pMinusSprite->setColor(kReleasedTint);
        m_pPlusSprite->setColor(kPressedTint);
    } else {
        m_eTouchedPart = kCCControlStepperPartNone;
        m_pMinusSprite->setColor(kReleasedTint);
        m_pPlusSprite->setColor(kReleasedTint);
    }
}

bool CCControlStepper::ccTouchBegan(CCTouch* touch, CCEvent*)
{
    if (!isTouchInside(touch) || !isEnabled() || !isVisible()) return false;
    updateLayoutUsingTouchLocation(getTouchLocation(touch));
    m_bTouchInsideFlag = true;
    if (m_bAutorepeat) startAutorepeat();
    return true;
}

void CCControlStepper::ccTouchMoved(CCTouch* touch, CCEvent*)
{
    if (isTouchInside(touch)) {
        updateLayoutUsingTouchLocation(getTouchLocation(touch));
        // Restarts only on re-entry; doing so on every move would reset the count and the delay,
        // and a moving finger could hold off the repeat.
        if (!m_bTouchInsideFlag) {
            m_bTouchInsideFlag = true;
            if (m_bAutorepeat) startAutorepeat();
        }
        return;
    }
    m_bTouchInsideFlag = false;
    m_eTouchedPart = kCCControlStepperPartNone;
    m_pMinusSprite->setColor(kReleasedTint);
    m_pPlusSprite->setColor(kReleasedTint);
    if (m_bAutorepeat) stopAutorepeat();
}

void CCControlStepper::ccTouchEnded(CCTouch* touch, CCEvent*)
{
    m_pMinusSprite->setColor(kReleasedTint);
    m_pPlusSprite->setColor(kReleasedTint);
    if (m_bAutorepeat) stopAutorepeat();
    if (!isTouchInside(touch)) return;
    const CCPoint location = getTouchLocation(touch);
    // The step is taken on release, so a tap shorter than the 0.45 second delay steps once. The
    // release point picks the side, not m_eTouchedPart, and the event is sent whatever
    // m_bContinuous says.
    setValue(m_dValue + (location.x < m_pMinusSprite->getContentSize().width ? -m_dStepValue : m_dStepValue));
}

NS_CC_EXT_END
