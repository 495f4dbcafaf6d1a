/*
 * Shows one title, label and background at a time, chosen from tables kept per control state, and
 * sizes the button around them. The create and init variants lead to
 * initWithLabelAndBackgroundSprite, which makes the tables before any setter writes to them.
 * Storing an entry for a state runs a layout only if that state is the current one. Touch handlers
 * turn a finger's path into highlight changes and control events; setHighlighted sets the state,
 * and needsLayout reads it.
 */
#include "GUI/CCControlExtension/CCControlButton.h"

#include "GUI/CCControlExtension/CCControlUtils.h"
#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "actions/CCScaleTo.h"
#include "ccMacros.h"
#include "base_nodes/CCLabelProtocol.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCDictionary.h"
#include "cocoa/CCInteger.h"
#include "cocoa/CCString.h"
#include "label_nodes/CCLabelBMFont.h"
#include "label_nodes/CCLabelTTF.h"

NS_CC_EXT_BEGIN

namespace {

// Marks the zoom action so setHighlighted can stop a running one before it starts another.
const int kZoomActionTag = 0xCCCB0001;
const float kZoomDuration = 0.05f;
const float kZoomedScale = 1.1f;
const int kTitleLabelZOrder = 1;
const int kBackgroundZOrder = 0;
const char* const kDefaultFont = "Helvetica";
const float kDefaultFontSize = 12;
const char* const kBackgroundOnlyFont = "Arial";
const float kBackgroundOnlyFontSize = 30;
const ccColor3B kWhiteTitle = {255, 255, 255};

// Swaps a retained reference. The new value is retained before the old one is released, so a value
// kept alive only through the old object survives the swap. Null is accepted on either side.
template <typename T>
void retainSet(T*& field, T* value)
{
    if (field == value) return;
    CC_SAFE_RETAIN(value);
    CC_SAFE_RELEASE(field);
    field = value;
}

// Returns an autoreleased button, so a caller that wants to keep it must retain it or add it to a
// parent. With deleteOnFailure set, a failed init deletes the button and yields nullptr.
template <typename Init>
CCControlButton* createWith(Init init, bool deleteOnFailure)
{
    CCControlButton* button = new CCControlButton();
    if (!init(button) && deleteOnFailure) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

CCPoint centreOf(const CCSize& size)
{
    return CCPoint(size.width / 2, size.height / 2);
}

} // namespace

CCControlButton::CCControlButton()
    : m_currentTitleColor(kWhiteTitle)
{
}

CCControlButton::~CCControlButton()
{
    CC_SAFE_RELEASE(m_currentTitle);
    CC_SAFE_RELEASE(m_titleLabel);
    CC_SAFE_RELEASE(m_titleDispatchTable);
    CC_SAFE_RELEASE(m_titleColorDispatchTable);
    CC_SAFE_RELEASE(m_titleLabelDispatchTable);
    CC_SAFE_RELEASE(m_backgroundSpriteDispatchTable);
    CC_SAFE_RELEASE(m_backgroundSprite);
}

CCControlButton* CCControlButton::create()
{
    return createWith([](CCControlButton* b) { return b->init(); }, true);
}

CCControlButton* CCControlButton::create(CCNode* label, CCScale9Sprite* backgroundSprite)
{
    return createWith([&](CCControlButton* b) { return b->initWithLabelAndBackgroundSprite(label, backgroundSprite); }, false);
}

CCControlButton* CCControlButton::create(std::string title, const char* fontName, float fontSize)
{
    return createWith([&](CCControlButton* b) { return b->initWithTitleAndFontNameAndFontSize(title, fontName, fontSize); }, false);
}

CCControlButton* CCControlButton::create(CCScale9Sprite* sprite)
{
    return createWith([&](CCControlButton* b) { return b->initWithBackgroundSprite(sprite); }, false);
}

bool CCControlButton::init()
{
    return initWithLabelAndBackgroundSprite(CCLabelTTF::create("", kDefaultFont, kDefaultFontSize), CCScale9Sprite::create());
}

bool CCControlButton::initWithTitleAndFontNameAndFontSize(std::string title, const char* fontName, float fontSize)
{
    return initWithLabelAndBackgroundSprite(CCLabelTTF::create(title.c_str(), fontName, fontSize), CCScale9Sprite::create());
}

bool CCControlButton::initWithBackgroundSprite(CCScale9Sprite* sprite)
{
    return initWithLabelAndBackgroundSprite(CCLabelTTF::create("", kBackgroundOnlyFont, kBackgroundOnlyFontSize), sprite);
}

// The other initialisers end here. The label must implement both CCLabelProtocol and
// CCRGBAProtocol, since its text and colour become the Normal entries. If it doesn't, or the
// sprite is null, the method returns false before any table is made, even where CCAssert is
// compiled out.
bool CCControlButton::initWithLabelAndBackgroundSprite(CCNode* label, CCScale9Sprite* backgroundSprite)
{
    if (!CCControl::init()) return false;
    CCAssert(label != nullptr, "Label must not be nil.");
    CCAssert(backgroundSprite != nullptr, "Background sprite must not be nil.");
    auto* labelText = dynamic_cast<CCLabelProtocol*>(label);
    auto* labelColour = dynamic_cast<CCRGBAProtocol*>(label);
    CCAssert(labelText != nullptr && labelColour != nullptr, "Label must not be nil.");
    if (labelText == nullptr || labelColour == nullptr || backgroundSprite == nullptr) return false;

    // From here needsLayout does real work. The tables follow at once because the per-state
    // setters below write to them without checking for null.
    m_bParentInited = true;
    setTitleDispatchTable(CCDictionary::create());
    setTitleColorDispatchTable(CCDictionary::create());
    setTitleLabelDispatchTable(CCDictionary::create());
    setBackgroundSpriteDispatchTable(CCDictionary::create());
    setTouchEnabled(true);
    m_isPushed = false;
    m_zoomOnTouchDown = true;
    CC_SAFE_RELEASE(m_currentTitle);
    m_currentTitle = nullptr;

    setAdjustBackgroundImage(true);
    setPreferredSize(CCSize(0, 0));
    m_zoomOnTouchDown = true;
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(CCPoint(0.5f, 0.5f));

    setTitleLabel(label);
    setBackgroundSprite(backgroundSprite);
    setColor(ccc3(255, 255, 255));
    setOpacity(255);
    setOpacityModifyRGB(true);

    // Copies the label's own text and colour into the tables. Layout writes the table's colour
    // back to the label, so without an entry the label would turn white.
    setTitleForState(CCString::create(labelText->getString()), CCControlStateNormal);
    setTitleColorForState(labelColour->getColor(), CCControlStateNormal);
    setTitleLabelForState(label, CCControlStateNormal);
    setBackgroundSpriteForState(backgroundSprite, CCControlStateNormal);

    setLabelAnchorPoint(CCPoint(0.5f, 0.5f));
    needsLayout();
    return true;
}

// These setters only swap references. They neither add children nor run a layout, and the next
// needsLayout reloads the current label and sprite from the tables.
void CCControlButton::setTitleLabel(CCNode* label) { retainSet(m_titleLabel, label); }
void CCControlButton::setBackgroundSprite(CCScale9Sprite* sprite) { retainSet(m_backgroundSprite, sprite); }
void CCControlButton::setTitleDispatchTable(CCDictionary* table) { retainSet(m_titleDispatchTable, table); }
void CCControlButton::setTitleColorDispatchTable(CCDictionary* table) { retainSet(m_titleColorDispatchTable, table); }
void CCControlButton::setTitleLabelDispatchTable(CCDictionary* table) { retainSet(m_titleLabelDispatchTable, table); }
void CCControlButton::setBackgroundSpriteDispatchTable(CCDictionary* table) { retainSet(m_backgroundSpriteDispatchTable, table); }

// Looks up the state's own entry, then the Normal one. If only Normal has a title, asking for the
// Highlighted title returns the Normal title. The result is null when neither exists.
CCObject* CCControlButton::entryForState(CCDictionary* table, CCControlState state)
{
    if (table == nullptr) return nullptr;
    CCObject* entry = table->objectForKey(static_cast<int>(state));
    return entry != nullptr ? entry : table->objectForKey(static_cast<int>(CCControlStateNormal));
}

// Gives an empty string when there is no table, but null when the table holds neither this state
// nor Normal.
CCString* CCControlButton::getTitleForState(CCControlState state)
{
    if (m_titleDispatchTable == nullptr) return CCString::create("");
    return static_cast<CCString*>(entryForState(m_titleDispatchTable, state));
}

// A null title just removes the entry, so the state goes back to using the Normal title.
void CCControlButton::setTitleForState(CCString* title, CCControlState state)
{
    m_titleDispatchTable->removeObjectForKey(static_cast<int>(state));
    if (title != nullptr) m_titleDispatchTable->setObject(title, static_cast<int>(state));
    if (getState() == state) needsLayout();
}

ccColor3B CCControlButton::getTitleColorForState(CCControlState state)
{
    auto* colour = static_cast<CCColor3bObject*>(entryForState(m_titleColorDispatchTable, state));
    return colour != nullptr ? colour->value : kWhiteTitle;
}

void CCControlButton::setTitleColorForState(ccColor3B color, CCControlState state)
{
    m_titleColorDispatchTable->removeObjectForKey(static_cast<int>(state));
    // CCDictionary holds only CCObject pointers, so the plain colour struct is wrapped. The
    // table's reference keeps the wrapper alive after the autorelease.
    CCColor3bObject* colour = new CCColor3bObject(color);
    colour->autorelease();
    m_titleColorDispatchTable->setObject(colour, static_cast<int>(state));
    if (getState() == state) needsLayout();
}

CCNode* CCControlButton::getTitleLabelForState(CCControlState state)
{
    return static_cast<CCNode*>(entryForState(m_titleLabelDispatchTable, state));
}

// Looks up the exact state and not entryForState, whose fallback could return the Normal node and
// have it removed. The new node stays hidden until needsLayout picks it, so nodes for inactive
// states can all be children at once.
void CCControlButton::replaceChildForState(CCDictionary* table, CCNode* node, CCControlState state, int zOrder)
{
    if (auto* previous = static_cast<CCNode*>(table->objectForKey(static_cast<int>(state)))) {
        removeChild(previous, true);
        table->removeObjectForKey(static_cast<int>(state));
    }
    table->setObject(node, static_cast<int>(state));
    node->setVisible(false);
    node->setAnchorPoint(CCPoint(0.5f, 0.5f));
    addChild(node, zOrder);
}

void CCControlButton::setTitleLabelForState(CCNode* label, CCControlState state)
{
    replaceChildForState(m_titleLabelDispatchTable, label, state, kTitleLabelZOrder);
    if (getState() == state) needsLayout();
}

// Builds a new label from the title that applies to this state, at the default size of 12. A size
// set earlier isn't carried over.
void CCControlButton::setTitleTTFForState(const char* fntFile, CCControlState state)
{
    CCString* title = getTitleForState(state);
    setTitleLabelForState(CCLabelTTF::create(title != nullptr ? title->getCString() : "", fntFile, kDefaultFontSize), state);
}

const char* CCControlButton::getTitleTTFForState(CCControlState state)
{
    auto* label = dynamic_cast<CCLabelTTF*>(getTitleLabelForState(state));
    return label != nullptr ? label->getFontName() : "";
}

// Acts on the label the lookup finds, so a state without its own label resizes the Normal one.
// Labels of other types are left alone.
void CCControlButton::setTitleTTFSizeForState(float size, CCControlState state)
{
    if (auto* label = dynamic_cast<CCLabelTTF*>(getTitleLabelForState(state))) label->setFontSize(size);
}

float CCControlButton::getTitleTTFSizeForState(CCControlState state)
{
    auto* label = dynamic_cast<CCLabelTTF*>(getTitleLabelForState(state));
    return label != nullptr ? label->getFontSize() : 0;
}

void CCControlButton::setTitleBMFontForState(const char* fntFile, CCControlState state)
{
    CCString* title = getTitleForState(state);
    setTitleLabelForState(CCLabelBMFont::create(title != nullptr ? title->getCString() : "", fntFile), state);
}

const char* CCControlButton::getTitleBMFontForState(CCControlState state)
{
    auto* label = dynamic_cast<CCLabelBMFont*>(getTitleLabelForState(state));
    return label != nullptr ? label->getFntFile() : "";
}

CCScale9Sprite* CCControlButton::getBackgroundSpriteForState(CCControlState state)
{
    return static_cast<CCScale9Sprite*>(entryForState(m_backgroundSpriteDispatchTable, state));
}

void CCControlButton::setBackgroundSpriteForState(CCScale9Sprite* sprite, CCControlState state)
{
    replaceChildForState(m_backgroundSpriteDispatchTable, sprite, state, kBackgroundZOrder);
    // setPreferredSize reaches just the sprites in the table when it is called, so a sprite added
    // later gets the size here.
    if (!m_preferredSize.equals(CCSize(0, 0))) sprite->setPreferredSize(m_preferredSize);
    if (getState() == state) needsLayout();
}

void CCControlButton::setBackgroundSpriteFrameForState(CCSpriteFrame* spriteFrame, CCControlState state)
{
    setBackgroundSpriteForState(CCScale9Sprite::createWithSpriteFrame(spriteFrame), state);
}

// Zero in both dimensions clears the preference and lets the background follow the title. Any
// other size turns that off and goes to the sprites of all states, not just the one on show.
void CCControlButton::setPreferredSize(CCSize size)
{
    if (size.equals(CCSize(0, 0))) {
        m_doesAdjustBackgroundImage = true;
    } else {
        m_doesAdjustBackgroundImage = false;
        CCArray* keys = m_backgroundSpriteDispatchTable->allKeys();
        for (unsigned int i = 0; keys != nullptr && i < keys->count(); ++i) {
            auto* key = static_cast<CCInteger*>(keys->objectAtIndex(i));
            static_cast<CCScale9Sprite*>(m_backgroundSpriteDispatchTable->objectForKey(key->getValue()))->setPreferredSize(size);
        }
    }
    m_preferredSize = size;
    needsLayout();
}

void CCControlButton::setAdjustBackgroundImage(bool adjust)
{
    m_doesAdjustBackgroundImage = adjust;
    needsLayout();
}

void CCControlButton::setMargins(int marginH, int marginV)
{
    m_marginV = marginV;
    m_marginH = marginH;
    needsLayout();
}

void CCControlButton::setLabelAnchorPoint(CCPoint point)
{
    m_labelAnchorPoint = point;
    if (m_titleLabel != nullptr) m_titleLabel->setAnchorPoint(point);
}

void CCControlButton::setEnabled(bool enabled)
{
    CCControl::setEnabled(enabled);
    needsLayout();
}

void CCControlButton::setSelected(bool selected)
{
    CCControl::setSelected(selected);
    needsLayout();
}

// Sets the state before the layout, since needsLayout picks its entries by m_eState. The zoom goes
// to 1.1 for a button that is highlighted, enabled and not selected, and to 1.0 in any other case.
void CCControlButton::setHighlighted(bool highlighted)
{
    m_eState = highlighted ? CCControlStateHighlighted : CCControlStateNormal;
    CCControl::setHighlighted(highlighted);
    // Two scale actions running together would fight over the node's scale.
    stopActionByTag(kZoomActionTag);
    needsLayout();
    if (!m_zoomOnTouchDown) return;
    const float scale = (isHighlighted() && isEnabled() && !isSelected()) ? kZoomedScale : 1.0f;
    CCAction* zoom = CCScaleTo::create(kZoomDuration, scale);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

GLubyte CCControlButton::getOpacity() { return _realOpacity; }
const ccColor3B& CCControlButton::getColor() { return _realColor; }

// Reaches the sprites of all states, so a later state change shows the same opacity. The null
// check lets the call work before the tables exist.
void CCControlButton::setOpacity(GLubyte opacity)
{
    CCControl::setOpacity(opacity);
    CCArray* keys = m_backgroundSpriteDispatchTable != nullptr ? m_backgroundSpriteDispatchTable->allKeys() : nullptr;
    for (unsigned int i = 0; keys != nullptr && i < keys->count(); ++i) {
        auto* key = static_cast<CCInteger*>(keys->objectAtIndex(i));
        static_cast<CCScale9Sprite*>(m_backgroundSpriteDispatchTable->objectForKey(key->getValue()))->setOpacity(opacity);
    }
}

void CCControlButton::setColor(const ccColor3B& color)
{
    CCControl::setColor(color);
    CCArray* keys = m_backgroundSpriteDispatchTable != nullptr ? m_backgroundSpriteDispatchTable->allKeys() : nullptr;
    for (unsigned int i = 0; keys != nullptr && i < keys->count(); ++i) {
        auto* key = static_cast<CCInteger*>(keys->objectAtIndex(i));
        static_cast<CCScale9Sprite*>(m_backgroundSpriteDispatchTable->objectForKey(key->getValue()))->setColor(color);
    }
}

// Rebuilds the visible button from the tables. The order matters: the title is measured only after
// its text is set, the background is sized from that measurement, the content size encloses both,
// and the final centre depends on the content size.
void CCControlButton::needsLayout()
{
    if (!m_bParentInited) return;
    // The old nodes remain children when the state changes, so they have to be hidden before
    // others are chosen.
    if (m_titleLabel != nullptr) m_titleLabel->setVisible(false);
    if (m_backgroundSprite != nullptr) m_backgroundSprite->setVisible(false);

    setLabelAnchorPoint(m_labelAnchorPoint);
    retainSet(m_currentTitle, getTitleForState(m_eState));
    m_currentTitleColor = getTitleColorForState(m_eState);
    setTitleLabel(getTitleLabelForState(m_eState));

    if (m_titleLabel != nullptr) {
        auto* text = dynamic_cast<CCLabelProtocol*>(m_titleLabel);
        // States can share one label, so its text and colour are written on each pass.
        if (text != nullptr && m_currentTitle != nullptr) text->setString(m_currentTitle->getCString());
        if (auto* colour = dynamic_cast<CCRGBAProtocol*>(m_titleLabel)) colour->setColor(m_currentTitleColor);
        // Label and sprite get the same provisional centre, so the union below isn't stretched by
        // an old offset between them.
        m_titleLabel->setPosition(centreOf(getContentSize()));
    }
    setBackgroundSprite(getBackgroundSpriteForState(m_eState));
    if (m_backgroundSprite != nullptr) m_backgroundSprite->setPosition(centreOf(getContentSize()));

    const CCSize titleSize = m_titleLabel != nullptr ? m_titleLabel->boundingBox().size : CCSize(0, 0);
    if (m_backgroundSprite != nullptr) {
        if (m_doesAdjustBackgroundImage) {
            // With the default margins of 8 and 2, a title of 40 by 20 gives a background of 56 by
            // 24.
            m_backgroundSprite->setContentSize(
                CCSize(titleSize.width + 2 * m_marginH, titleSize.height + 2 * m_marginV));
        } else {
            CCSize preferred = m_backgroundSprite->getPreferredSize();
            // A dimension that isn't positive comes from the title: a preference of 100 by 0 with
            // a title of 40 by 20 gives 100 by 20.
            if (preferred.width <= 0) preferred.width = titleSize.width;
            if (preferred.height <= 0) preferred.height = titleSize.height;
            m_backgroundSprite->setContentSize(preferred);
        }
    }

    const CCRect labelBox = m_titleLabel != nullptr ? m_titleLabel->boundingBox() : CCRect();
    const CCRect backgroundBox = m_backgroundSprite != nullptr ? m_backgroundSprite->boundingBox() : CCRect();
    // For centred boxes of 40 by 20 and 56 by 24 the union is 56 by 24, and the centre below
    // becomes (28, 12).
    setContentSize(CCControlUtils::CCRectUnion(labelBox, backgroundBox).size);

    const CCPoint centre = centreOf(getContentSize());
    if (m_titleLabel != nullptr) {
        m_titleLabel->setPosition(centre);
        m_titleLabel->setVisible(true);
    }
    if (m_backgroundSprite != nullptr) {
        m_backgroundSprite->setPosition(centre);
        m_backgroundSprite->setVisible(true);
    }
}

// Returning false declines the touch. Otherwise the highlight is set before the event goes out, so
// a listener finds the button already highlighted.
bool CCControlButton::ccTouchBegan(CCTouch* touch, CCEvent*)
{
    if (!isTouchInside(touch) || !isEnabled() || !isVisible() || !hasVisibleParents()) return false;
    m_isPushed = true;
    setHighlighted(true);
    sendActionsForControlEvents(CCControlEventTouchDown);
    return true;
}

// The highlight doubles as a record of whether the finger was inside at the last move. Inside
// without a highlight means it has just entered; outside with one means it has just left.
void CCControlButton::ccTouchMoved(CCTouch* touch, CCEvent*)
{
    // A button disabled or selected in the middle of a drag drops its highlight and sends no drag
    // events.
    if (!isEnabled() || !m_isPushed || isSelected()) {
        if (isHighlighted()) setHighlighted(false);
        return;
    }
    const bool inside = isTouchInside(touch);
    if (inside && !isHighlighted()) {
        setHighlighted(true);
        sendActionsForControlEvents(CCControlEventTouchDragEnter);
    } else if (inside) {
        sendActionsForControlEvents(CCControlEventTouchDragInside);
    } else if (isHighlighted()) {
        setHighlighted(false);
        sendActionsForControlEvents(CCControlEventTouchDragExit);
    } else {
        sendActionsForControlEvents(CCControlEventTouchDragOutside);
    }
}

// Clears the push and the highlight before sending, so a listener sees the button at rest. The
// release point alone decides between the inside and outside events.
void CCControlButton::ccTouchEnded(CCTouch* touch, CCEvent*)
{
    m_isPushed = false;
    setHighlighted(false);
    sendActionsForControlEvents(isTouchInside(touch) ? CCControlEventTouchUpInside : CCControlEventTouchUpOutside);
}

void CCControlButton::ccTouchCancelled(CCTouch*, CCEvent*)
{
    m_isPushed = false;
    setHighlighted(false);
    sendActionsForControlEvents(CCControlEventTouchCancel);
}

NS_CC_EXT_END
