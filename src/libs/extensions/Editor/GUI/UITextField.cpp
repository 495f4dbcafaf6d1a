/*
 * Wraps a UICCTextField as a widget and turns its keyboard flags into listener events. The text
 * node records what the keyboard did, and update polls those flags once per call, notifies the
 * listener and clears them. Changes to text, placeholder or font go to the node and then through
 * rescale, which either makes the widget follow the text's size or fits the text to the widget.
 */
#include "Editor/GUI/UITextField.h"

#include "Editor/GUI/UICCTextField.h"
#include "Editor/GUI/UITextureLoader.h"

NS_CC_EXT_BEGIN

namespace {

const char kPlaceHolder[] = "input words here";
const char kFontName[] = "Thonburi";
const float kFontSize = 20.0f;

} // namespace

UITextField::UITextField()
    : m_pTextFieldRenderer(nullptr), m_bUseTouchArea(false), m_pEventListener(nullptr), m_pfnEventSelector(nullptr)
{
}

UITextField::~UITextField() = default;

UITextField* UITextField::create()
{
    UITextField* field = new UITextField();
    if (!field->init())
    {
        delete field;
        return nullptr;
    }
    field->autorelease();
    return field;
}

bool UITextField::init()
{
    if (!UIWidget::init())
    {
        return false;
    }
    // Keyboard events are delivered only from update, so without this the listener would hear
    // nothing.
    setUpdateEnabled(true);
    return true;
}

void UITextField::initRenderer()
{
    // The base step comes first because the text node is added to m_pRenderer.
    UIWidget::initRenderer();
    m_pTextFieldRenderer = UICCTextField::create(kPlaceHolder, kFontName, kFontSize);
    m_pRenderer->addChild(m_pTextFieldRenderer);
}

std::string UITextField::getDescription() const
{
    return "TextField";
}

// A text set in password mode is masked at once, like typed text.
void UITextField::setText(const char* text)
{
    if (text == nullptr)
    {
        return;
    }
    // The plain text goes in before the check, since the character count is read from the node. An
    // empty text is therefore not masked.
    m_pTextFieldRenderer->setString(text);
    if (m_pTextFieldRenderer->isPasswordEnabled() && m_pTextFieldRenderer->getCharCount() > 0)
    {
        m_pTextFieldRenderer->setPasswordText(text);
    }
    rescale();
}

const char* UITextField::getStringValue()
{
    return m_pTextFieldRenderer->getString();
}

void UITextField::setPlaceHolder(const char* value)
{
    m_pTextFieldRenderer->setPlaceHolder(value);
    // A new placeholder can change the node's size, so the fit is worked out again; the font
    // setters do the same.
    rescale();
}

void UITextField::setFontSize(int size)
{
    m_pTextFieldRenderer->setFontSize(static_cast<float>(size));
    rescale();
}

void UITextField::setFontName(const char* name)
{
    if (name == nullptr)
    {
        return;
    }
    m_pTextFieldRenderer->setFontName(name);
    rescale();
}

void UITextField::setMaxLengthEnabled(bool enable)
{
    m_pTextFieldRenderer->setMaxLengthEnabled(enable);
}

bool UITextField::isMaxLengthEnabled()
{
    return m_pTextFieldRenderer->isMaxLengthEnabled();
}

void UITextField::setMaxLength(int length)
{
    m_pTextFieldRenderer->setMaxLength(length);
}

int UITextField::getMaxLength()
{
    return m_pTextFieldRenderer->getMaxLength();
}

void UITextField::setPasswordEnabled(bool enable)
{
    // setText looks at this mode when it is called, so switch it on first if that call is to mask
    // the text.
    m_pTextFieldRenderer->setPasswordEnabled(enable);
}

bool UITextField::isPasswordEnabled()
{
    return m_pTextFieldRenderer->isPasswordEnabled();
}

void UITextField::setPasswordStyleText(const char* styleText)
{
    m_pTextFieldRenderer->setPasswordStyleText(styleText);
}

void UITextField::setTouchSize(const CCSize& size)
{
    m_bUseTouchArea = true;
    m_touchSize = size;
}

void UITextField::addEventListener(CCObject* target, SEL_TextFieldEvent selector)
{
    // The target is not retained: it must outlive the field or be replaced with null.
    m_pEventListener = target;
    m_pfnEventSelector = selector;
}

void UITextField::didNotSelectSelf()
{
    // Raises no event itself; update does that when it finds the detach flag set.
    m_pTextFieldRenderer->detachWithIME();
}

bool UITextField::onTouchBegan(const CCPoint& touchPoint)
{
    const bool passed = UIWidget::onTouchBegan(touchPoint);
    // The keyboard is requested whatever the base widget answered; that answer is still what the
    // caller gets.
    m_pTextFieldRenderer->attachWithIME();
    return passed;
}

void UITextField::raise(TextFiledEventType type)
{
    if (m_pEventListener != nullptr && m_pfnEventSelector != nullptr)
    {
        (m_pEventListener->*m_pfnEventSelector)(this, type);
    }
}

// Events come in a fixed order, attach, detach, insert, delete, and not in the order they
// happened. Several inserts between two calls give one event, because a flag holds no count.
void UITextField::update(float)
{
    if (m_pTextFieldRenderer->getAttachWithIME())
    {
        raise(TEXTFIELD_EVENT_ATTACH_WITH_IME);
        // Cleared after the listener returns, so a flag of the same kind set inside the handler is
        // wiped too.
        m_pTextFieldRenderer->setAttachWithIME(false);
    }
    if (m_pTextFieldRenderer->getDetachWithIME())
    {
        raise(TEXTFIELD_EVENT_DETACH_WITH_IME);
        m_pTextFieldRenderer->setDetachWithIME(false);
    }
    if (m_pTextFieldRenderer->getInsertText())
    {
        raise(TEXTFIELD_EVENT_INSERT_TEXT);
        m_pTextFieldRenderer->setInsertText(false);
        // Runs after the listener, so the fit also takes in text that the handler changed.
        rescale();
    }
    if (m_pTextFieldRenderer->getDeleteBackward())
    {
        raise(TEXTFIELD_EVENT_DELETE_BACKWARD);
        m_pTextFieldRenderer->setDeleteBackward(false);
    }
}

void UITextField::rescale()
{
    // When following the text, m_size is overwritten with the text's natural size at scale 1.
    // Otherwise m_size is the fixed target; the content size excludes the scale, so repeated calls
    // do not add up.
    if (m_bIgnoreSize)
    {
        m_pTextFieldRenderer->setScale(1.0f);
        m_size = m_pTextFieldRenderer->getContentSize();
        return;
    }
    UITextureLoader::stretch(m_pTextFieldRenderer, m_pTextFieldRenderer->getContentSize(), m_size);
}

void UITextField::onSizeChanged()
{
    rescale();
}

const CCSize& UITextField::getContentSize() const
{
    return m_pTextFieldRenderer->getContentSize();
}

CCNode* UITextField::getVirtualRenderer()
{
    return m_pTextFieldRenderer;
}

void UITextField::setAnchorPoint(const CCPoint& anchor)
{
    UIWidget::setAnchorPoint(anchor);
    // The text is a child node with its own anchor, so it needs the same value to stay aligned
    // with the widget.
    m_pTextFieldRenderer->setAnchorPoint(anchor);
}

void UITextField::setColor(const ccColor3B& color)
{
    UIWidget::setColor(color);
    m_pTextFieldRenderer->setColor(color);
}

void UITextField::setOpacity(int opacity)
{
    UIWidget::setOpacity(opacity);
    // Expects 0 to 255: the cast keeps the low eight bits, so 256 would become 0 and hide the
    // text.
    m_pTextFieldRenderer->setOpacity(static_cast<GLubyte>(opacity));
}

NS_CC_EXT_END
