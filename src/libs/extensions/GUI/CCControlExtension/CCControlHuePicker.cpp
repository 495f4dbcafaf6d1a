/*
 * Turns touches on a ring into a hue from 0 to 360 degrees and moves a slider to match. A touch
 * goes through checkSliderPosition to setHue and setHuePercentage, which places the slider, and
 * then a value-changed event is sent. Setting the hue from code takes the same path without the
 * event, so a listener can do it without causing a loop.
 */
#include "GUI/CCControlExtension/CCControlHuePicker.h"

#include <cmath>

#include "GUI/CCControlExtension/CCControlUtils.h"
#include "sprite_nodes/CCSprite.h"
#include "touch_dispatcher/CCTouch.h"

NS_CC_EXT_BEGIN

namespace {

const float kRingInnerRadius = 59;
const float kRingOuterRadius = 80;
const float kRingCentreOffsetX = -10;
const float kSliderInset = 15;
const float kFullTurnDegrees = 360;
const float kHalfTurnDegrees = 180;
const double kPi = 3.14159265358979323846;
const GLubyte kEnabledOpacity = 255;
const GLubyte kDisabledOpacity = 128;

void retainSet(CCSprite*& field, CCSprite* value)
{
    if (field == value) return;
    CC_SAFE_RETAIN(value);
    CC_SAFE_RELEASE(field);
    field = value;
}

} // namespace

CCControlHuePicker::~CCControlHuePicker()
{
    removeAllChildrenWithCleanup(true);
    CC_SAFE_RELEASE(m_background);
    CC_SAFE_RELEASE(m_slider);
}

CCControlHuePicker* CCControlHuePicker::create(CCNode* target, CCPoint pos)
{
    CCControlHuePicker* picker = new CCControlHuePicker();
    picker->initWithTargetAndPos(target, pos);
    picker->autorelease();
    return picker;
}

bool CCControlHuePicker::initWithTargetAndPos(CCNode* target, CCPoint pos)
{
    if (!CCControl::init()) return false;
    setTouchEnabled(true);
    setBackground(CCControlUtils::addSpriteToTargetWithPosAndAnchor("huePickerBackground.png", target, pos, CCPoint(0, 0)));
    setSlider(CCControlUtils::addSpriteToTargetWithPosAndAnchor("colourPicker.png", target, pos, CCPoint(0.5f, 0.5f)));
    if (m_background == nullptr || m_slider == nullptr) return false;
    // The slider starts at the middle of the left edge, the side where hue 0 lies.
    m_slider->setPosition(CCPoint(pos.x, pos.y + m_background->boundingBox().size.height * 0.5f));
    m_startPos = pos;
    m_hue = 0;
    m_huePercentage = 0;
    return true;
}

void CCControlHuePicker::setBackground(CCSprite* sprite) { retainSet(m_background, sprite); }
void CCControlHuePicker::setSlider(CCSprite* sprite) { retainSet(m_slider, sprite); }

// Stores the degrees and lets setHuePercentage derive the fraction, so both fields agree: 90
// becomes 0.25. Values outside 0 to 360 aren't clamped.
void CCControlHuePicker::setHue(float hueValue)
{
    m_hue = hueValue;
    setHuePercentage(m_hue / kFullTurnDegrees);
}

CCPoint CCControlHuePicker::ringCentre() const
{
    const CCSize size = m_background->boundingBox().size;
    return CCPoint(m_startPos.x + size.width * 0.5f, m_startPos.y + size.height * 0.5f);
}

void CCControlHuePicker::setHuePercentage(float hueValueInPercent)
{
    m_huePercentage = hueValueInPercent;
    m_hue = m_huePercentage * kFullTurnDegrees;
    // The values above are stored even when there are no sprites to move.
    if (m_background == nullptr || m_slider == nullptr) return;
    const CCPoint centre = ringCentre();
    const float limit = m_background->boundingBox().size.width * 0.5f - kSliderInset;
    // The half-turn shift puts hue 0 on the left: 0 gives -180 degrees, 0.25 gives -90 (below the
    // centre) and 0.5 gives 0 (on the right).
    const double angle = (m_huePercentage * kFullTurnDegrees - kHalfTurnDegrees) * kPi / kHalfTurnDegrees;
    m_slider->setPosition(CCPoint(centre.x + limit * static_cast<float>(std::cos(angle)),
                                  centre.y + limit * static_cast<float>(std::sin(angle))));
}

void CCControlHuePicker::setEnabled(bool enabled)
{
    CCControl::setEnabled(enabled);
    if (m_slider != nullptr) m_slider->setOpacity(enabled ? kEnabledOpacity : kDisabledOpacity);
}

bool CCControlHuePicker::checkSliderPosition(CCPoint location)
{
    const float dx = location.x - kRingCentreOffsetX;
    const float distance = std::sqrt(dx * dx + location.y * location.y);
    // Both bounds are exclusive, so a distance of exactly 59 or 80 is a miss.
    if (!(kRingInnerRadius < distance && distance < kRingOuterRadius)) return false;
    const CCPoint centre = ringCentre();
    const double angle = std::atan2(location.y - centre.y, location.x - centre.x);
    // Undoes the shift in setHuePercentage: atan2 covers -180 to 180 degrees, and adding 180 makes
    // that 0 to 360. A touch straight above the centre is at 90 and yields 270.
    setHue(static_cast<float>(angle * kHalfTurnDegrees / kPi + kHalfTurnDegrees));
    sendActionsForControlEvents(CCControlEventValueChanged);
    return true;
}

bool CCControlHuePicker::ccTouchBegan(CCTouch* touch, CCEvent*)
{
    if (!isEnabled() || !isVisible()) return false;
    return checkSliderPosition(getTouchLocation(touch));
}

// A drag that leaves the ring keeps the last hue and picks up again when it comes back.
void CCControlHuePicker::ccTouchMoved(CCTouch* touch, CCEvent*)
{
    checkSliderPosition(getTouchLocation(touch));
}

NS_CC_EXT_END
