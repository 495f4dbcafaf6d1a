/*
 * Keeps a button and a platform text field in step, so that the two behave as one input control.
 * Initialization sets up the button, then creates the field; from then on most setters store the
 * value on the box and forward it to the field. Before the field exists the forwarding is skipped
 * and nothing is replayed later, so settings meant for the field have to follow initialization. A
 * tap opens the keyboard, leaving the scene closes it, and keyboard notifications become a
 * vertical move that the field carries out.
 */
#include "GUI/CCEditBox/CCEditBox.h"

#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "GUI/CCEditBox/CCEditBoxImpl.h"
#include "cocoa/CCAffineTransform.h"
#include "platform/CCCommon.h"
#include "script_support/CCScriptSupport.h"

NS_CC_EXT_BEGIN

namespace {

// The keyboard counts as covering a box that ends this close above it.
const float kKeyboardMargin = 4.0f;

void removeScriptHandler(int handler)
{
    // There may be no script engine at all, in a purely native program for instance, and then
    // there is nothing to release.
    CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine();
    if (engine != nullptr) engine->removeScriptHandler(handler);
}

} // namespace

CCEditBox::CCEditBox()
    : m_colText(ccc3(255, 255, 255))
    , m_colPlaceHolder(ccc3(166, 166, 166))
{
}

CCEditBox::~CCEditBox()
{
    // The box owns the field. If initialization failed before the field was made, the pointer is
    // still null and delete does nothing.
    delete m_pEditBoxImpl;
    m_pEditBoxImpl = nullptr;
    unregisterScriptEditBoxHandler();
}

CCEditBox* CCEditBox::create(const CCSize& size, CCScale9Sprite* normalBackground, CCScale9Sprite* pressedBackground,
                             CCScale9Sprite* disabledBackground)
{
    CCEditBox* box = new CCEditBox();
    // A failed box is deleted directly because it has not yet been handed to the autorelease pool;
    // doing both would release it twice.
    if (!box->initWithSizeAndBackgroundSprite(size, normalBackground)) {
        delete box;
        return nullptr;
    }
    if (pressedBackground != nullptr) box->setBackgroundSpriteForState(pressedBackground, CCControlStateHighlighted);
    if (disabledBackground != nullptr) box->setBackgroundSpriteForState(disabledBackground, CCControlStateDisabled);
    // The caller gets an autoreleased box and must retain it or add it to a parent to keep it.
    box->autorelease();
    return box;
}

bool CCEditBox::initWithSizeAndBackgroundSprite(const CCSize& size, CCScale9Sprite* normalBackground)
{
    if (!initWithBackgroundSprite(normalBackground)) return false;
    // Created before the position is set below, so that the overridden setPosition reaches both
    // halves. While the button initializes above, the field is still null, which is why the
    // overridden setters test for it.
    m_pEditBoxImpl = __createSystemEditBox(this);
    m_pEditBoxImpl->initWithSize(size);
    setZoomOnTouchDown(false);
    setPreferredSize(size);
    setPosition(CCPoint(0, 0));
    // The action fires when the finger lifts inside the box, so a touch that slides off before
    // lifting does not open the keyboard.
    addTargetWithActionForControlEvent(this, cccontrol_selector(CCEditBox::touchDownAction), CCControlEventTouchUpInside);
    return true;
}

void CCEditBox::touchDownAction(CCObject*, CCControlEvent)
{
    m_pEditBoxImpl->openKeyboard();
}

void CCEditBox::setDelegate(CCEditBoxDelegate* delegate)
{
    m_pDelegate = delegate;
    if (m_pEditBoxImpl != nullptr) m_pEditBoxImpl->setDelegate(delegate);
}

void CCEditBox::registerScriptEditBoxHandler(int handler)
{
    // Only one handler is held at a time, so the previous one is released before its id is
    // overwritten and lost.
    unregisterScriptEditBoxHandler();
    m_nScriptEditBoxHandler = handler;
}

void CCEditBox::unregisterScriptEditBoxHandler()
{
    // Zero means no handler, which makes repeated calls harmless, including the one from the
    // destructor.
    if (m_nScriptEditBoxHandler == 0) return;
    removeScriptHandler(m_nScriptEditBoxHandler);
    m_nScriptEditBoxHandler = 0;
}

void CCEditBox::setText(const char* text)
{
    if (text == nullptr) return;
    m_strText = text;
    if (m_pEditBoxImpl != nullptr) m_pEditBoxImpl->setText(text);
}

const char* CCEditBox::getText()
{
    // Asks the field and not m_strText, because the stored copy only changes through setText and
    // would miss what the user typed. A null from the field, or no field, becomes an empty string,
    // so callers never receive null.
    const char* text = m_pEditBoxImpl != nullptr ? m_pEditBoxImpl->getText() : nullptr;
    return text != nullptr ? text : "";
}

void CCEditBox::setFont(const char* fontName, int fontSize)
{
    // A null name keeps the old name but still records the size, and nothing is forwarded until a
    // later call supplies what is needed.
    if (fontName != nullptr) m_strFontName = fontName;
    m_nFontSize = fontSize;
    if (fontName != nullptr && m_pEditBoxImpl != nullptr) m_pEditBoxImpl->setFont(fontName, fontSize);
}

void CCEditBox::setFontName(const char* fontName)
{
    if (fontName == nullptr) return;
    m_strFontName = fontName;
    // Name and size can arrive in either order, and the field is told once both are known. After
    // setFontSize(24) alone nothing is forwarded; setFontName("Sans") then sends "Sans" with 24.
    // The size -1 stands for not set.
    if (m_nFontSize != -1 && m_pEditBoxImpl != nullptr) m_pEditBoxImpl->setFont(fontName, m_nFontSize);
}

void CCEditBox::setFontSize(int fontSize)
{
    m_nFontSize = fontSize;
    if (!m_strFontName.empty() && m_pEditBoxImpl != nullptr) m_pEditBoxImpl->setFont(m_strFontName.c_str(), fontSize);
}

void CCEditBox::setFontColor(const ccColor3B& color)
{
    m_colText = color;
    if (m_pEditBoxImpl != nullptr) m_pEditBoxImpl->setFontColor(color);
}

void CCEditBox::setPlaceholderFont(const char* fontName, int fontSize)
{
    if (fontName != nullptr) m_strPlaceholderFontName = fontName;
    m_nPlaceholderFontSize = fontSize;
    if (fontName != nullptr && m_pEditBoxImpl != nullptr) m_pEditBoxImpl->setPlaceholderFont(fontName, fontSize);
}

void CCEditBox::setPlaceholderFontName(const char* fontName)
{
    if (fontName == nullptr) return;
    m_strPlaceholderFontName = fontName;
    if (m_nPlaceholderFontSize != -1 && m_pEditBoxImpl != nullptr) {
        m_pEditBoxImpl->setPlaceholderFont(fontName, m_nPlaceholderFontSize);
    }
}

void CCEditBox::setPlaceholderFontSize(int fontSize)
{
    m_nPlaceholderFontSize = fontSize;
    // An empty name means none has been chosen yet; the size is kept and goes out with the next
    // setPlaceholderFontName.
    if (!m_strPlaceholderFontName.empty() && m_pEditBoxImpl != nullptr) {
        m_pEditBoxImpl->setPlaceholderFont(m_strPlaceholderFontName.c_str(), fontSize);
    }
}

void CCEditBox::setPlaceholderFontColor(const ccColor3B& color)
{
    m_colPlaceHolder = color;
    if (m_pEditBoxImpl != nullptr) m_pEditBoxImpl->setPlaceholderFontColor(color);
}

void CCEditBox::setPlaceHolder(const char* text)
{
    if (text == nullptr) return;
    m_strPlaceHolder = text;
    if (m_pEditBoxImpl != nullptr) m_pEditBoxImpl->setPlaceHolder(text);
}

const char* CCEditBox::getPlaceHolder() { return m_strPlaceHolder.c_str(); }

void CCEditBox::setInputMode(EditBoxInputMode inputMode)
{
    m_eEditBoxInputMode = inputMode;
    if (m_pEditBoxImpl != nullptr) m_pEditBoxImpl->setInputMode(inputMode);
}

void CCEditBox::setMaxLength(int maxLength)
{
    m_nMaxLength = maxLength;
    if (m_pEditBoxImpl != nullptr) m_pEditBoxImpl->setMaxLength(maxLength);
}

int CCEditBox::getMaxLength() { return m_nMaxLength; }

void CCEditBox::setInputFlag(EditBoxInputFlag inputFlag)
{
    m_eEditBoxInputFlag = inputFlag;
    if (m_pEditBoxImpl != nullptr) m_pEditBoxImpl->setInputFlag(inputFlag);
}

void CCEditBox::setReturnType(KeyboardReturnType returnType)
{
    // The box keeps no copy of the return type, so a call made before the field exists has no
    // effect.
    if (m_pEditBoxImpl != nullptr) m_pEditBoxImpl->setReturnType(returnType);
}

void CCEditBox::SetLabelOffSet(float x, float y)
{
    if (m_pEditBoxImpl != nullptr) m_pEditBoxImpl->SetLabelOffSet(x, y);
}

void CCEditBox::SetHidePlaceHolder(bool hide)
{
    if (m_pEditBoxImpl != nullptr) m_pEditBoxImpl->SetHidePlaceHolder(hide);
}

CCLabelTTF* CCEditBox::getRender()
{
    return m_pEditBoxImpl != nullptr ? m_pEditBoxImpl->getRender() : nullptr;
}

void CCEditBox::setPosition(const CCPoint& pos)
{
    CCControlButton::setPosition(pos);
    // The field receives the same untransformed value as the button, in the parent's coordinates;
    // any conversion to screen coordinates is up to the field.
    if (m_pEditBoxImpl != nullptr) m_pEditBoxImpl->setPosition(pos);
}

void CCEditBox::setAnchorPoint(const CCPoint& anchorPoint)
{
    CCControlButton::setAnchorPoint(anchorPoint);
    if (m_pEditBoxImpl != nullptr) m_pEditBoxImpl->setAnchorPoint(anchorPoint);
}

void CCEditBox::setContentSize(const CCSize& size)
{
    CCControlButton::setContentSize(size);
    if (m_pEditBoxImpl != nullptr) m_pEditBoxImpl->setContentSize(size);
}

void CCEditBox::setVisible(bool visible)
{
    CCControlButton::setVisible(visible);
    if (m_pEditBoxImpl != nullptr) m_pEditBoxImpl->setVisible(visible);
}

void CCEditBox::visit()
{
    // The button is visited first so that anything the field draws lands on top of the background.
    CCControlButton::visit();
    if (m_pEditBoxImpl != nullptr) m_pEditBoxImpl->visit();
}

void CCEditBox::onEnter()
{
    CCControlButton::onEnter();
    if (m_pEditBoxImpl != nullptr) m_pEditBoxImpl->onEnter();
}

void CCEditBox::onExit()
{
    CCControlButton::onExit();
    // Without this the keyboard could stay open for a box that is no longer in the running scene.
    if (m_pEditBoxImpl != nullptr) m_pEditBoxImpl->closeKeyboard();
}

void CCEditBox::keyboardWillShow(CCIMEKeyboardNotificationInfo& info)
{
    // The box's bounds in world coordinates, so that parents' offsets and scaling count when
    // comparing with the keyboard's final rectangle.
    CCRect rect = CCRectApplyAffineTransform(CCRect(0, 0, getContentSize().width, getContentSize().height),
                                             nodeToWorldTransform());
    rect.origin.y -= kKeyboardMargin;
    if (!rect.intersectsRect(info.end)) {
        CCLog("needn't to adjust view layout.");
        return;
    }
    // Example: a box with its bottom at y 100 gets 96 after the margin; a keyboard reaching up to
    // 250 gives 250 - 96 = 154. Moving up by 154 puts the box's bottom at 254, the margin of 4
    // above the keyboard. A box with its bottom at 300 does not overlap and returns early.
    m_fAdjustHeight = info.end.getMaxY() - rect.getMinY();
    if (m_pEditBoxImpl != nullptr) m_pEditBoxImpl->doAnimationWhenKeyboardMove(info.duration, m_fAdjustHeight);
}

void CCEditBox::keyboardDidShow(CCIMEKeyboardNotificationInfo&) {}

void CCEditBox::keyboardWillHide(CCIMEKeyboardNotificationInfo& info)
{
    // Uses the stored distance with its sign reversed: a move of 154 on showing is answered by
    // -154 on hiding.
    if (m_pEditBoxImpl != nullptr) m_pEditBoxImpl->doAnimationWhenKeyboardMove(info.duration, -m_fAdjustHeight);
}

void CCEditBox::keyboardDidHide(CCIMEKeyboardNotificationInfo&) {}

NS_CC_EXT_END
