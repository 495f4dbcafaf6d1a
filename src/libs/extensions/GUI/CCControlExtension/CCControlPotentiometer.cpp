/*
 * Turns a drag around a centre point into a value between a minimum and a maximum, shown by a
 * progress timer and a rotated thumb. A touch that starts inside the circle records its location;
 * each move measures the angle swept since the last location and adds the matching share of the
 * range. The result goes through setValue, which clamps, redraws and sends the event. Timer and
 * thumb must both be set before it runs.
 */
#include "GUI/CCControlExtension/CCControlPotentiometer.h"

#include <algorithm>
#include <cmath>

#include "ccMacros.h"
#include "misc_nodes/CCProgressTimer.h"
#include "sprite_nodes/CCSprite.h"
#include "touch_dispatcher/CCTouch.h"

NS_CC_EXT_BEGIN

namespace {

const GLubyte kEnabledOpacity = 255;
const GLubyte kDisabledOpacity = 128;
const ccColor3B kHeldTint = {166, 166, 166};
const ccColor3B kReleasedTint = {255, 255, 255};
const int kThumbZOrder = 2;
const int kTimerZOrder = 1;
const float kFullTurn = 360;
const float kHalfTurn = 180;
const float kPercent = 100;
const float kPi = 3.14159265358979323846f;

// Takes the new reference before dropping the old one, so the release cannot free an object that
// the new value still needs. Setting the same pointer again changes no count, and null clears the
// field.
template <typename T>
void retainSet(T*& field, T* value)
{
    if (field == value) return;
    CC_SAFE_RETAIN(value);
    CC_SAFE_RELEASE(field);
    field = value;
}

} // namespace

CCControlPotentiometer::~CCControlPotentiometer()
{
    CC_SAFE_RELEASE(m_pThumbSprite);
    CC_SAFE_RELEASE(m_pProgressTimer);
}

CCControlPotentiometer* CCControlPotentiometer::create(const char* trackFile, const char* progressFile, const char* thumbFile)
{
    CCControlPotentiometer* control = new CCControlPotentiometer();
    CCSprite* track = CCSprite::create(trackFile);
    CCSprite* progress = CCSprite::create(progressFile);
    CCSprite* thumb = CCSprite::create(thumbFile);
    CCProgressTimer* timer = progress != nullptr ? CCProgressTimer::create(progress) : nullptr;
    if (track == nullptr || timer == nullptr || thumb == nullptr
        || !control->initWithTrackSprite_ProgressTimer_ThumbSprite(track, timer, thumb)) {
        delete control;
        return nullptr;
    }
    control->autorelease();
    return control;
}

bool CCControlPotentiometer::initWithTrackSprite_ProgressTimer_ThumbSprite(CCSprite* trackSprite,
                                                                           CCProgressTimer* progressTimer,
                                                                           CCSprite* thumbSprite)
{
    if (!CCControl::init()) return false;
    setTouchEnabled(true);
    setProgressTimer(progressTimer);
    setThumbSprite(thumbSprite);
    thumbSprite->setPosition(progressTimer->getPosition());

    addChild(thumbSprite, kThumbZOrder);
    addChild(progressTimer, kTimerZOrder);
    addChild(trackSprite);
    setContentSize(trackSprite->getContentSize());

    // The range must be set before setValue runs, because both limits start at 0 and the fraction
    // would otherwise be 0 / 0.
    m_fMinimumValue = 0;
    m_fMaximumValue = 1;
    setValue(m_fMinimumValue);
    return true;
}

void CCControlPotentiometer::setThumbSprite(CCSprite* sprite) { retainSet(m_pThumbSprite, sprite); }
void CCControlPotentiometer::setProgressTimer(CCProgressTimer* timer) { retainSet(m_pProgressTimer, timer); }

void CCControlPotentiometer::setEnabled(bool enabled)
{
    CCControl::setEnabled(enabled);
    if (m_pThumbSprite != nullptr) m_pThumbSprite->setOpacity(enabled ? kEnabledOpacity : kDisabledOpacity);
}

// Redraws and sends the event on every call, even if the value stays the same. In a range of 0 to
// 10, a value of 2.5 gives the fraction 0.25, so the timer shows 25 percent and the thumb stands
// at 90 degrees.
void CCControlPotentiometer::setValue(float value)
{
    m_fValue = std::max(m_fMinimumValue, std::min(value, m_fMaximumValue));
    const float fraction = (m_fValue - m_fMinimumValue) / (m_fMaximumValue - m_fMinimumValue);
    m_pProgressTimer->setPercentage(fraction * kPercent);
    m_pThumbSprite->setRotation(fraction * kFullTurn);
    sendActionsForControlEvents(CCControlEventValueChanged);
}

void CCControlPotentiometer::setMinimumValue(float value)
{
    m_fMinimumValue = value;
    // Keeps the range from being empty, since setValue divides by it: a minimum of 5 against a
    // maximum of 1 lifts the maximum to 6.
    if (m_fMinimumValue >= m_fMaximumValue) m_fMaximumValue = m_fMinimumValue + 1;
    setValue(m_fMaximumValue);
}

void CCControlPotentiometer::setMaximumValue(float value)
{
    m_fMaximumValue = value;
    if (m_fMaximumValue <= m_fMinimumValue) m_fMinimumValue = m_fMaximumValue - 1;
    setValue(m_fMinimumValue);
}

// The hit area is a circle around the timer, not the content rectangle: a size of 100 by 80 gives
// a radius of 40, with the edge itself outside.
bool CCControlPotentiometer::isTouchInside(CCTouch* touch)
{
    const CCPoint location = getTouchLocation(touch);
    const float distance = distanceBetweenPointAndPoint(m_pProgressTimer->getPosition(), location);
    const CCSize size = getContentSize();
    return distance < std::min(size.width, size.height) / 2;
}

float CCControlPotentiometer::distanceBetweenPointAndPoint(CCPoint point1, CCPoint point2)
{
    return std::hypot(point2.x - point1.x, point2.y - point1.y);
}

float CCControlPotentiometer::angleInDegreesBetweenLineFromPoint_toPoint_toLineFromPoint_toPoint(
    CCPoint beginLineA, CCPoint endLineA, CCPoint beginLineB, CCPoint endLineB)
{
    // With x passed first, the angle is measured from the upward axis and grows clockwise: a line
    // to the right gives 90 degrees, one straight up 0.
    const float a = std::atan2(endLineA.x - beginLineA.x, endLineA.y - beginLineA.y);
    const float b = std::atan2(endLineB.x - beginLineB.x, endLineB.y - beginLineB.y);
    return (a - b) * kHalfTurn / kPi;
}

bool CCControlPotentiometer::ccTouchBegan(CCTouch* touch, CCEvent*)
{
    if (!isTouchInside(touch) || !isEnabled() || !isVisible()) return false;
    m_tPreviousLocation = getTouchLocation(touch);
    potentiometerBegan(m_tPreviousLocation);
    return true;
}

void CCControlPotentiometer::ccTouchMoved(CCTouch* touch, CCEvent*) { potentiometerMoved(getTouchLocation(touch)); }

void CCControlPotentiometer::ccTouchEnded(CCTouch* touch, CCEvent*) { potentiometerEnded(getTouchLocation(touch)); }

void CCControlPotentiometer::potentiometerBegan(CCPoint)
{
    setSelected(true);
    m_pThumbSprite->setColor(kHeldTint);
}

void CCControlPotentiometer::potentiometerMoved(CCPoint location)
{
    const CCPoint centre = m_pProgressTimer->getPosition();
    float angle = angleInDegreesBetweenLineFromPoint_toPoint_toLineFromPoint_toPoint(centre, location, centre,
                                                                                     m_tPreviousLocation);
    // The raw difference jumps by a full turn where the angle passes straight down. Going from 170
    // to -170 degrees gives -340, which becomes 20, the short way round.
    if (angle > kHalfTurn) angle -= kFullTurn;
    if (angle < -kHalfTurn) angle += kFullTurn;
    setValue(m_fValue + angle / kFullTurn * (m_fMaximumValue - m_fMinimumValue));
    // Moves on even when setValue clamped the result, so turning back from a limit acts at once.
    m_tPreviousLocation = location;
}

void CCControlPotentiometer::potentiometerEnded(CCPoint)
{
    m_pThumbSprite->setColor(kReleasedTint);
    setSelected(false);
}

NS_CC_EXT_END
