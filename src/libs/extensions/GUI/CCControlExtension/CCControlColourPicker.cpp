/*
 * Combines a hue ring and a saturation/brightness square into one control that keeps a single HSV
 * value. A move on either child arrives as a value-changed event, updates its part of that value,
 * and goes on as RGB to the base class and then as an event to this control's own listeners.
 * setColor runs the other way, from RGB to HSV and out to both children.
 */
#include "GUI/CCControlExtension/CCControlColourPicker.h"

#include "GUI/CCControlExtension/CCControlHuePicker.h"
#include "GUI/CCControlExtension/CCControlSaturationBrightnessPicker.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteBatchNode.h"
#include "sprite_nodes/CCSpriteFrameCache.h"

NS_CC_EXT_BEGIN

namespace {

const char* const kSheetPlist = "extensions/CCControlColourPickerSpriteSheet.plist";
const char* const kSheetImage = "extensions/CCControlColourPickerSpriteSheet.png";
const unsigned int kSheetCapacity = 29;
const CCPoint kHueRingInset(8, 8);
const CCPoint kSquareInset(28, 28);
const double kFullChannel = 255.0;

template <typename T>
void retainSet(T*& field, T* value)
{
    if (field == value) return;
    CC_SAFE_RETAIN(value);
    CC_SAFE_RELEASE(field);
    field = value;
}

void detachFromParent(CCNode* node)
{
    if (node != nullptr) node->removeFromParentAndCleanup(true);
}

} // namespace

// Parents hold references of their own, so the nodes are detached first. The field's reference
// keeps each node alive during that step and is released last.
CCControlColourPicker::~CCControlColourPicker()
{
    detachFromParent(m_background);
    detachFromParent(m_huePicker);
    detachFromParent(m_colourPicker);
    CC_SAFE_RELEASE(m_background);
    CC_SAFE_RELEASE(m_huePicker);
    CC_SAFE_RELEASE(m_colourPicker);
}

CCControlColourPicker* CCControlColourPicker::create()
{
    CCControlColourPicker* picker = new CCControlColourPicker();
    picker->init();
    picker->autorelease();
    return picker;
}

bool CCControlColourPicker::init()
{
    if (!CCControl::init()) return false;
    setTouchEnabled(true);
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(kSheetPlist);
    CCSpriteBatchNode* sheet = CCSpriteBatchNode::create(kSheetImage, kSheetCapacity);
    // Without its sheet the picker has nothing to draw or touch.
    if (sheet == nullptr) return false;
    addChild(sheet);

    m_hsv = HSV();
    setBackground(CCControlUtils::addSpriteToTargetWithPosAndAnchor("menuColourPanelBackground.png", sheet, CCPointZero,
                                                                    CCPoint(0.5f, 0.5f)));
    if (m_background == nullptr) return false;
    const CCSize half(m_background->getContentSize().width / 2, m_background->getContentSize().height / 2);
    // The background is anchored at its middle, so half its size is subtracted to reach the
    // bottom-left corner. With a width of 200 at x 0 the corner is at -100 and the ring is placed
    // at -92.
    const CCPoint corner(m_background->getPosition().x - half.width, m_background->getPosition().y - half.height);

    CCControlHuePicker* hue = new CCControlHuePicker();
    hue->initWithTargetAndPos(sheet, CCPoint(corner.x + kHueRingInset.x, corner.y + kHueRingInset.y));
    setHuePicker(hue);
    // The setter has retained the picker, so this drops the reference from new and leaves the
    // field as owner.
    hue->release();
    CCControlSaturationBrightnessPicker* square = new CCControlSaturationBrightnessPicker();
    square->initWithTargetAndPos(sheet, CCPoint(corner.x + kSquareInset.x, corner.y + kSquareInset.y));
    setcolourPicker(square);
    square->release();

    m_huePicker->addTargetWithActionForControlEvents(this, cccontrol_selector(CCControlColourPicker::hueSliderValueChanged),
                                                     CCControlEventValueChanged);
    m_colourPicker->addTargetWithActionForControlEvents(
        this, cccontrol_selector(CCControlColourPicker::colourSliderValueChanged), CCControlEventValueChanged);

    m_huePicker->setHue(static_cast<float>(m_hsv.h));
    m_colourPicker->updateWithHSV(m_hsv);
    m_colourPicker->updateDraggerWithHSV(m_hsv);
    addChild(m_huePicker);
    addChild(m_colourPicker);
    setContentSize(m_background->getContentSize());
    return true;
}

void CCControlColourPicker::setcolourPicker(CCControlSaturationBrightnessPicker* picker) { retainSet(m_colourPicker, picker); }
void CCControlColourPicker::setHuePicker(CCControlHuePicker* picker) { retainSet(m_huePicker, picker); }
void CCControlColourPicker::setBackground(CCSprite* sprite) { retainSet(m_background, sprite); }

// Calls the base setColor, not this class's override. The override would rebuild m_hsv from
// rounded RGB, and black or grey carries no hue to rebuild, so the chosen hue would be lost.
void CCControlColourPicker::applyHSVColour()
{
    const RGBA rgb = CCControlUtils::RGBfromHSV(m_hsv);
    // The cast truncates: a channel of 0.5 gives 127.5 and is stored as 127.
    CCControl::setColor(ccc3(static_cast<GLubyte>(rgb.r * kFullChannel), static_cast<GLubyte>(rgb.g * kFullChannel),
                             static_cast<GLubyte>(rgb.b * kFullChannel)));
}

// The cast relies on init registering this handler on the hue picker alone. The square is told the
// new hue, but its dragger isn't updated because saturation and brightness haven't changed.
void CCControlColourPicker::hueSliderValueChanged(CCObject* sender, CCControlEvent)
{
    m_hsv.h = static_cast<CCControlHuePicker*>(sender)->getHue();
    applyHSVColour();
    sendActionsForControlEvents(CCControlEventValueChanged);
    m_huePicker->setHue(static_cast<float>(m_hsv.h));
    m_colourPicker->updateWithHSV(m_hsv);
}

void CCControlColourPicker::colourSliderValueChanged(CCObject* sender, CCControlEvent)
{
    auto* square = static_cast<CCControlSaturationBrightnessPicker*>(sender);
    m_hsv.s = square->getSaturation();
    m_hsv.v = square->getBrightness();
    applyHSVColour();
    sendActionsForControlEvents(CCControlEventValueChanged);
}

// Brings the children in line with a colour set from code. Channels are scaled to the range 0 to
// 1, so 51 becomes 0.2. Before init has made the children, only the base colour and m_hsv are
// updated.
void CCControlColourPicker::setColor(const ccColor3B& colorValue)
{
    CCControl::setColor(colorValue);
    RGBA rgba;
    rgba.r = colorValue.r / kFullChannel;
    rgba.g = colorValue.g / kFullChannel;
    rgba.b = colorValue.b / kFullChannel;
    rgba.a = 1.0;
    m_hsv = CCControlUtils::HSVfromRGB(rgba);
    if (m_huePicker == nullptr || m_colourPicker == nullptr) return;
    m_huePicker->setHue(static_cast<float>(m_hsv.h));
    m_colourPicker->updateWithHSV(m_hsv);
    m_colourPicker->updateDraggerWithHSV(m_hsv);
}

void CCControlColourPicker::setEnabled(bool enabled)
{
    CCControl::setEnabled(enabled);
    if (m_huePicker != nullptr) m_huePicker->setEnabled(enabled);
    if (m_colourPicker != nullptr) m_colourPicker->setEnabled(enabled);
}

// Never claims the touch itself, which leaves it to the hue ring and the square as controls of
// their own.
bool CCControlColourPicker::ccTouchBegan(CCTouch*, CCEvent*)
{
    return false;
}

NS_CC_EXT_END
