/*
 * Runs a slider whose value follows a touch along a track. A touch is turned into a point on the
 * track by locationFromTouch, into a value by valueForLocation, and then handed to setValue, which
 * clamps it, lets needsLayout move the thumb and cut the progress bar, and sends the event. The
 * range must not be empty when a value is set, since the layout divides by it.
 */
#include "GUI/CCControlExtension/CCControlSlider.h"

#include <algorithm>

#include "GUI/CCControlExtension/CCControlUtils.h"
#include "ccMacros.h"
#include "sprite_nodes/CCSprite.h"
#include "touch_dispatcher/CCTouch.h"

NS_CC_EXT_BEGIN

namespace {

const GLubyte kEnabledOpacity = 255;
const GLubyte kDisabledOpacity = 128;
const ccColor3B kHeldTint = {166, 166, 166};
const ccColor3B kReleasedTint = {255, 255, 255};

// Retains before releasing, so the new sprite cannot be freed by the release of the old one; the
// same pointer is left alone and null clears the field.
void retainSet(CCSprite*& field, CCSprite* value)
{
    if (field == value) return;
    CC_SAFE_RETAIN(value);
    CC_SAFE_RELEASE(field);
    field = value;
}

} // namespace

CCControlSlider::~CCControlSlider()
{
    CC_SAFE_RELEASE(m_thumbSprite);
    CC_SAFE_RELEASE(m_progressSprite);
    CC_SAFE_RELEASE(m_backgroundSprite);
}

CCControlSlider* CCControlSlider::create(const char* bgFile, const char* progressFile, const char* thumbFile)
{
    return create(CCSprite::create(bgFile), CCSprite::create(progressFile), CCSprite::create(thumbFile));
}

CCControlSlider* CCControlSlider::create(CCSprite* backgroundSprite, CCSprite* progressSprite, CCSprite* thumbSprite)
{
    CCControlSlider* slider = new CCControlSlider();
    slider->initWithSprites(backgroundSprite, progressSprite, thumbSprite);
    slider->autorelease();
    return slider;
}

bool CCControlSlider::initWithSprites(CCSprite* backgroundSprite, CCSprite* progressSprite, CCSprite* thumbSprite)
{
    if (!CCControl::init()) return false;
    CCAssert(backgroundSprite != nullptr, "Background sprite must be not nil");
    CCAssert(progressSprite != nullptr, "Progress sprite must be not nil");
    CCAssert(thumbSprite != nullptr, "Thumb sprite must be not nil");
    if (backgroundSprite == nullptr || progressSprite == nullptr || thumbSprite == nullptr) return false;

    ignoreAnchorPointForPosition(false);
    setTouchEnabled(true);
    setBackgroundSprite(backgroundSprite);
    setProgressSprite(progressSprite);
    setThumbSprite(thumbSprite);

    const CCRect bounds = CCControlUtils::CCRectUnion(backgroundSprite->boundingBox(), thumbSprite->boundingBox());
    setContentSize(bounds.size);
    const CCSize size = getContentSize();

    backgroundSprite->setAnchorPoint(CCPoint(0.5f, 0.5f));
    backgroundSprite->setPosition(CCPoint(size.width / 2, size.height / 2));
    addChild(backgroundSprite);
    // Anchored at its left edge, so that a change of width in needsLayout moves only the right
    // end.
    progressSprite->setAnchorPoint(CCPoint(0, 0.5f));
    progressSprite->setPosition(CCPoint(0, size.height / 2));
    addChild(progressSprite);
    thumbSprite->setPosition(CCPoint(0, size.height / 2));
    addChild(thumbSprite);

    // Both limits start at 0, so they are set before setValue to give the layout a range to divide
    // by.
    m_minimumValue = 0;
    m_maximumValue = 1;
    setValue(m_minimumValue);
    return true;
}

void CCControlSlider::setThumbSprite(CCSprite* sprite) { retainSet(m_thumbSprite, sprite); }
void CCControlSlider::setProgressSprite(CCSprite* sprite) { retainSet(m_progressSprite, sprite); }
void CCControlSlider::setBackgroundSprite(CCSprite* sprite) { retainSet(m_backgroundSprite, sprite); }

void CCControlSlider::setEnabled(bool enabled)
{
    CCControl::setEnabled(enabled);
    if (m_thumbSprite != nullptr) m_thumbSprite->setOpacity(enabled ? kEnabledOpacity : kDisabledOpacity);
}

void CCControlSlider::setValue(float value)
{
    m_value = std::max(m_minimumValue, std::min(value, m_maximumValue));
    needsLayout();
    sendActionsForControlEvents(CCControlEventValueChanged);
}

void CCControlSlider::setMinimumValue(float value)
{
    m_minimumValue = value;
    m_minimumAllowedValue = value;
    if (m_minimumValue >= m_maximumValue) m_maximumValue = m_minimumValue + 1;
    // The value may be unchanged, but its place on the track is not: 5 is halfway in 0 to 10 and
    // at the left end in 5 to 10.
    setValue(m_value);
}

void CCControlSlider::setMaximumValue(float value)
{
    m_maximumValue = value;
    m_maximumAllowedValue = value;
    // Keeps the range from being empty: a maximum of -3 against a minimum of 0 moves the minimum
    // to -4.
    if (m_maximumValue <= m_minimumValue) m_minimumValue = m_maximumValue - 1;
    setValue(m_value);
}

bool CCControlSlider::isTouchInside(CCTouch* touch)
{
    CCPoint location = touch->getLocation();
    if (getParent() != nullptr) location = getParent()->convertToNodeSpace(location);
    CCRect box = boundingBox();
    const float thumbWidth = m_thumbSprite != nullptr ? m_thumbSprite->getContentSize().width : 0;
    // Widened by half a thumb at each end, because the thumb's position runs to the very ends of
    // the track: a thumb 40 wide adds 20 on either side.
    box.size.width += thumbWidth;
    box.origin.x -= thumbWidth / 2;
    return box.containsPoint(location);
}

// Touches past either end count as the end itself; y is passed through and plays no part in the
// value.
CCPoint CCControlSlider::locationFromTouch(CCTouch* touch)
{
    CCPoint location = convertToNodeSpace(touch->getLocation());
    location.x = std::max(0.0f, std::min(location.x, m_backgroundSprite->getContentSize().width));
    return location;
}

// With a range of 0 to 10, allowed limits of 0 and 10 and a track 200 wide, an x of 50 gives 2.5.
// The allowed limits cut the result last, and the minimum wins if they cross.
float CCControlSlider::valueForLocation(CCPoint location) const
{
    const float width = m_backgroundSprite->getContentSize().width;
    float value = m_minimumValue + (location.x / width) * (m_maximumValue - m_minimumValue);
    value = std::min(value, m_maximumAllowedValue);
    return std::max(value, m_minimumAllowedValue);
}

bool CCControlSlider::ccTouchBegan(CCTouch* touch, CCEvent*)
{
    if (!isTouchInside(touch) || !isEnabled() || !isVisible()) return false;
    setSelected(true);
    m_thumbSprite->setColor(kHeldTint);
    setValue(valueForLocation(locationFromTouch(touch)));
    return true;
}

void CCControlSlider::ccTouchMoved(CCTouch* touch, CCEvent*)
{
    setValue(valueForLocation(locationFromTouch(touch)));
}

void CCControlSlider::ccTouchEnded(CCTouch*, CCEvent*)
{
    // Reads the value back from where the thumb stands, so a release point away from it has no
    // effect.
    if (isSelected()) setValue(valueForLocation(m_thumbSprite->getPosition()));
    m_thumbSprite->setColor(kReleasedTint);
    setSelected(false);
}

void CCControlSlider::needsLayout()
{
    if (m_thumbSprite == nullptr || m_backgroundSprite == nullptr || m_progressSprite == nullptr) return;
    const float fraction = (m_value - m_minimumValue) / (m_maximumValue - m_minimumValue);
    CCPoint thumb = m_thumbSprite->getPosition();
    thumb.x = fraction * m_backgroundSprite->getContentSize().width;
    m_thumbSprite->setPosition(thumb);

    // The bar is cropped, not scaled: at a fraction of 0.25 on a track 200 wide, the thumb sits at
    // x 50 and the bar is cut to a width of 50.
    CCRect rect = m_progressSprite->getTextureRect();
    rect.size.width = thumb.x;
    m_progressSprite->setTextureRect(rect, m_progressSprite->isTextureRectRotated(), rect.size);
}

NS_CC_EXT_END
