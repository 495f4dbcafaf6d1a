/*
 * Maps a point on a background sprite to saturation and brightness, and maps such a pair back to a
 * point. Touches pass through checkSliderPosition, which ignores points outside a circle and sends
 * an event for the others; updateDraggerWithHSV places the slider without an event. Both end in
 * updateSliderPosition, which moves the slider and recomputes the two values. The sprites and box
 * measures from initWithTargetAndPos must be in place first.
 */
#include "GUI/CCControlExtension/CCControlSaturationBrightnessPicker.h"

#include <algorithm>
#include <cmath>

#include "sprite_nodes/CCSprite.h"
#include "touch_dispatcher/CCTouch.h"

NS_CC_EXT_BEGIN

namespace {

const int kBoxPosition = 35;
const GLubyte kEnabledOpacity = 255;
const GLubyte kDisabledOpacity = 128;
const double kFullChannel = 255.0;

} // namespace

CCControlSaturationBrightnessPicker::~CCControlSaturationBrightnessPicker()
{
    removeAllChildrenWithCleanup(true);
    m_background = nullptr;
    m_overlay = nullptr;
    m_shadow = nullptr;
    m_slider = nullptr;
}

CCControlSaturationBrightnessPicker* CCControlSaturationBrightnessPicker::create(CCNode* target, CCPoint pos)
{
    auto* picker = new CCControlSaturationBrightnessPicker();
    picker->initWithTargetAndPos(target, pos);
    picker->autorelease();
    return picker;
}

bool CCControlSaturationBrightnessPicker::initWithTargetAndPos(CCNode* target, CCPoint pos)
{
    if (!CCControl::init()) return false;
    setTouchEnabled(true);
    const CCPoint corner(0, 0);
    // All four sprites share pos; the corner anchor makes it the lower-left corner of the first
    // three, while the slider is centred on it.
    m_background = CCControlUtils::addSpriteToTargetWithPosAndAnchor("colourPickerBackground.png", target, pos, corner);
    m_overlay = CCControlUtils::addSpriteToTargetWithPosAndAnchor("colourPickerOverlay.png", target, pos, corner);
    m_shadow = CCControlUtils::addSpriteToTargetWithPosAndAnchor("colourPickerShadow.png", target, pos, corner);
    m_slider = CCControlUtils::addSpriteToTargetWithPosAndAnchor("colourPicker.png", target, pos, CCPoint(0.5f, 0.5f));
    if (m_background == nullptr || m_slider == nullptr) return false;
    m_startPos = pos;
    boxPos = kBoxPosition;
    // A background 200 wide gives a box of 100 points, which starts boxPos points in from the
    // corner.
    boxSize = static_cast<int>(m_background->getContentSize().width / 2);
    return true;
}

void CCControlSaturationBrightnessPicker::setEnabled(bool enabled)
{
    CCControl::setEnabled(enabled);
    if (m_slider != nullptr) m_slider->setOpacity(enabled ? kEnabledOpacity : kDisabledOpacity);
}

// Only the hue is used: full saturation and value give the pure colour for the background.
// Channels are cut, not rounded, so 0.5 becomes 127.
void CCControlSaturationBrightnessPicker::updateWithHSV(HSV hsv)
{
    HSV hueOnly;
    hueOnly.h = hsv.h;
    hueOnly.s = 1;
    hueOnly.v = 1;
    const RGBA rgb = CCControlUtils::RGBfromHSV(hueOnly);
    m_background->setColor(ccc3(static_cast<GLubyte>(rgb.r * kFullChannel), static_cast<GLubyte>(rgb.g * kFullChannel),
                                static_cast<GLubyte>(rgb.b * kFullChannel)));
}

// Saturation runs from right to left, so it is flipped here. With a start of (0, 0), boxPos 35 and
// boxSize 100, a saturation of 0.25 and a value of 0.5 give the point (110, 85).
void CCControlSaturationBrightnessPicker::updateDraggerWithHSV(HSV hsv)
{
    const CCPoint pos(m_startPos.x + boxPos + boxSize * (1 - static_cast<float>(hsv.s)),
                      m_startPos.y + boxPos + boxSize * static_cast<float>(hsv.v));
    updateSliderPosition(pos);
}

CCPoint CCControlSaturationBrightnessPicker::backgroundCentre() const
{
    const CCSize size = m_background->boundingBox().size;
    return CCPoint(m_startPos.x + size.width * 0.5f, m_startPos.y + size.height * 0.5f);
}

void CCControlSaturationBrightnessPicker::updateSliderPosition(CCPoint location)
{
    const CCPoint centre = backgroundCentre();
    const float dx = location.x - centre.x;
    const float dy = location.y - centre.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    const float limit = m_background->getContentSize().width * 0.5f;
    if (distance > limit) {
        const float angle = std::atan2(dy, dx);
        location = CCPoint(centre.x + std::cos(angle) * limit, centre.y + std::sin(angle) * limit);
    }
    // The slider is placed before the clamp below, so it may stand outside the box while the
    // values stop at the box edge: at (20, 100), with the box from 35 to 135, saturation is 1 and
    // brightness 0.65.
    m_slider->setPosition(location);

    // The x range stops one point short of the y range.
    const float left = m_startPos.x + boxPos;
    const float bottom = m_startPos.y + boxPos;
    location.x = std::max(left, std::min(location.x, left + boxSize - 1));
    location.y = std::max(bottom, std::min(location.y, bottom + boxSize));
    m_saturation = 1.0f - std::fabs(left - location.x) / boxSize;
    m_brightness = std::fabs(bottom - location.y) / boxSize;
}

bool CCControlSaturationBrightnessPicker::checkSliderPosition(CCPoint location)
{
    const CCPoint centre = backgroundCentre();
    const float dx = location.x - centre.x;
    const float dy = location.y - centre.y;
    if (std::sqrt(dx * dx + dy * dy) > m_background->getContentSize().width * 0.5f) return false;
    updateSliderPosition(location);
    sendActionsForControlEvents(CCControlEventValueChanged);
    return true;
}

bool CCControlSaturationBrightnessPicker::ccTouchBegan(CCTouch* touch, CCEvent*)
{
    if (!isEnabled() || !isVisible()) return false;
    return checkSliderPosition(getTouchLocation(touch));
}

void CCControlSaturationBrightnessPicker::ccTouchMoved(CCTouch* touch, CCEvent*)
{
    // The result is not needed: a drag outside the circle leaves the slider and both values at
    // their last accepted point.
    checkSliderPosition(getTouchLocation(touch));
}

NS_CC_EXT_END
