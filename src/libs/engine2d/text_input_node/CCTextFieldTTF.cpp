/*
 * Implements a label whose typed text lives in m_inputText, while the base label holds only what
 * is shown: that text, bullets or the placeholder. Typed text reaches insertText and
 * deleteBackward, which offer each change to the field's delegate and then go through setString,
 * where the shown string and the character count are brought back in line with the input.
 * Attaching and detaching are settled by the dispatcher first, and the view's keyboard follows
 * only when that succeeded.
 */
#include "text_input_node/CCTextFieldTTF.h"

#include <cstring>

#include "CCDirector.h"
#include "platform/linux/CCEGLView.h"
#include "support/ccUTF8.h"
#include "text_input_node/CCTextFieldDelegate.h"

NS_CC_BEGIN

namespace {

const ccColor3B kPlaceHolderGrey = { 127, 127, 127 };
// U+2022, shown once per byte of a secure input.
const char kBullet[] = "\xE2\x80\xA2";
const char kNewline = '\n';

int utf8CharCount(const std::string& text)
{
    int count = 0;
    for (char byte : text)
    {
        // Continuation bytes are skipped, so a character counts once by its lead byte: "a\xC3\xA9"
        // is three bytes but two characters.
        count += cc_utf8_is_continuation(static_cast<unsigned char>(byte)) ? 0 : 1;
    }
    return count;
}

void setKeyboardOpen(bool open)
{
    CCEGLView* view = CCDirector::sharedDirector()->getOpenGLView();
    if (view)
    {
        view->setIMEKeyboardState(open);
    }
}

} // namespace

CCTextFieldTTF::CCTextFieldTTF()
    : m_pDelegate(nullptr)
    , m_nCharCount(0)
    , m_ColorSpaceHolder(kPlaceHolderGrey)
    , m_bSecureTextEntry(false)
{
}

CCTextFieldTTF* CCTextFieldTTF::textFieldWithPlaceHolder(const char* placeholder, const CCSize& dimensions,
                                                         CCTextAlignment alignment, const char* fontName,
                                                         float fontSize)
{
    CCTextFieldTTF* field = new CCTextFieldTTF();
    // Initialised with an empty text and given the placeholder afterwards, because a placeholder
    // passed here would also become the input.
    if (!field->initWithPlaceHolder("", dimensions, alignment, fontName, fontSize))
    {
        delete field;
        return nullptr;
    }
    field->autorelease();
    if (placeholder)
    {
        field->setPlaceHolder(placeholder);
    }
    return field;
}

CCTextFieldTTF* CCTextFieldTTF::textFieldWithPlaceHolder(const char* placeholder, const char* fontName,
                                                         float fontSize)
{
    CCTextFieldTTF* field = new CCTextFieldTTF();
    if (!field->initWithString("", fontName, fontSize))
    {
        delete field;
        return nullptr;
    }
    field->autorelease();
    if (placeholder)
    {
        field->setPlaceHolder(placeholder);
    }
    return field;
}

bool CCTextFieldTTF::initWithPlaceHolder(const char* placeholder, const CCSize& dimensions,
                                         CCTextAlignment alignment, const char* fontName, float fontSize)
{
    if (placeholder)
    {
        m_placeHolder = placeholder;
    }
    // m_placeHolder is filled before this call because setString falls back to it when the text is
    // empty.
    return initWithString(m_placeHolder.c_str(), fontName, fontSize, dimensions, alignment);
}

bool CCTextFieldTTF::attachWithIME()
{
    const bool attached = CCIMEDelegate::attachWithIME();
    if (attached)
    {
        // In a hand-over the dispatcher calls the old field's didDetachWithIME, not its
        // detachWithIME, so the old field does not close the keyboard that is opened here.
        setKeyboardOpen(true);
    }
    return attached;
}

bool CCTextFieldTTF::detachWithIME()
{
    const bool detached = CCIMEDelegate::detachWithIME();
    if (detached)
    {
        setKeyboardOpen(false);
    }
    return detached;
}

bool CCTextFieldTTF::canAttachWithIME()
{
    return !m_pDelegate || !m_pDelegate->onTextFieldAttachWithIME(this);
}

bool CCTextFieldTTF::canDetachWithIME()
{
    return !m_pDelegate || !m_pDelegate->onTextFieldDetachWithIME(this);
}

void CCTextFieldTTF::insertText(const char* text, int len)
{
    if (!text || len <= 0)
    {
        return;
    }
    // Copied by length, so the incoming text needs no terminating zero.
    std::string piece(text, static_cast<std::size_t>(len));
    const std::string::size_type newline = piece.find(kNewline);
    if (newline != std::string::npos)
    {
        // Everything from the first newline on is cut off: "ab\ncd" inserts "ab", then handles the
        // newline, and "cd" is lost.
        piece.erase(newline);
    }
    if (!piece.empty())
    {
        if (m_pDelegate && m_pDelegate->onTextFieldInsertText(this, piece.c_str(), static_cast<int>(piece.size())))
        {
            // A veto of the text also skips a newline that followed it, so the field stays
            // attached.
            return;
        }
        setString((m_inputText + piece).c_str());
    }
    if (newline == std::string::npos)
    {
        return;
    }
    if (m_pDelegate && m_pDelegate->onTextFieldInsertText(this, "\n", 1))
    {
        return;
    }
    detachWithIME();
}

void CCTextFieldTTF::deleteBackward()
{
    const std::size_t length = m_inputText.size();
    if (length == 0)
    {
        return;
    }
    // Whole characters are removed, not bytes: for "a\xC3\xA9" the length is 3 and count is 2, so
    // the delegate sees the bytes from offset 1 and "a" remains.
    const std::size_t count = cc_utf8_last_char_length(m_inputText);
    if (m_pDelegate
        && m_pDelegate->onTextFieldDeleteBackward(this, m_inputText.c_str() + length - count, static_cast<int>(count)))
    {
        return;
    }
    if (count == length)
    {
        m_inputText.clear();
        m_nCharCount = 0;
        showPlaceHolder();
        return;
    }
    setString(m_inputText.substr(0, length - count).c_str());
}

void CCTextFieldTTF::draw()
{
    if (m_pDelegate && m_pDelegate->onDraw(this))
    {
        return;
    }
    if (!m_inputText.empty())
    {
        CCLabelTTF::draw();
        return;
    }
    // The placeholder colour is set only for this draw; the field's own colour is saved before and
    // put back after it, so getColor keeps answering with the latter between draws.
    const ccColor3B colour = getColor();
    CCSprite::setColor(m_ColorSpaceHolder);
    CCLabelTTF::draw();
    CCSprite::setColor(colour);
}

void CCTextFieldTTF::setString(const char* text)
{
    // Copied before anything changes: the text may be this field's own.
    m_inputText = text ? std::string(text) : std::string();
    if (m_inputText.empty())
    {
        showPlaceHolder();
    }
    else if (m_bSecureTextEntry)
    {
        std::string masked;
        // Each input byte becomes a three-byte bullet, so four bytes of input reserve 12; sizeof
        // also counts the terminating zero, hence the minus one.
        masked.reserve(m_inputText.size() * (sizeof(kBullet) - 1));
        for (std::size_t i = 0; i < m_inputText.size(); ++i)
        {
            masked += kBullet;
        }
        CCLabelTTF::setString(masked.c_str());
    }
    else
    {
        CCLabelTTF::setString(m_inputText.c_str());
    }
    // Counted from the input, so neither the placeholder nor the bullets affect it.
    m_nCharCount = utf8CharCount(m_inputText);
}

void CCTextFieldTTF::setPlaceHolder(const char* text)
{
    m_placeHolder = text ? text : "";
    if (m_inputText.empty())
    {
        showPlaceHolder();
    }
}

void CCTextFieldTTF::setSecureTextEntry(bool value)
{
    if (m_bSecureTextEntry != value)
    {
        m_bSecureTextEntry = value;
        // Setting the same input again rebuilds the shown string in the new mode.
        setString(m_inputText.c_str());
    }
}

void CCTextFieldTTF::showPlaceHolder()
{
    CCLabelTTF::setString(m_placeHolder.c_str());
}

NS_CC_END
