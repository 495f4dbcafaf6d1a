/*
 * Takes keyboard input into a text label under an optional length limit and password mask. Input
 * arrives in insertText, is cut there and goes to the base class, whose delegate calls come back
 * to this same object to raise flags and to accept or refuse. Masking comes last and touches the
 * shown label only. A raised flag stays up until it is cleared through its setter.
 */
#include "Editor/GUI/UICCTextField.h"

#include <cstring>

#include "support/ccUTF8.h"

NS_CC_EXT_BEGIN

namespace {

const char kNewline[] = "\n";
const char kDefaultMask[] = "*";
const signed char kFirstPrintable = 33;
const signed char kDelete = 127;

// The first count UTF-8 characters of text, never splitting one.
std::string firstCharacters(const std::string& text, int count)
{
    int started = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        // Only lead bytes are counted, and the cut falls just before the first character too many:
        // with count 1, a two-byte character followed by another is cut after byte 2.
        if (!cc_utf8_is_continuation(static_cast<unsigned char>(text[i])))
        {
            if (started == count)
            {
                return text.substr(0, i);
            }
            ++started;
        }
    }
    return text;
}

} // namespace

UICCTextField::UICCTextField()
    : m_bMaxLengthEnabled(false),
      m_nMaxLength(0),
      m_bPasswordEnabled(false),
      m_strPasswordStyleText(kDefaultMask),
      m_bAttachWithIME(false),
      m_bDetachWithIME(false),
      m_bInsertText(false),
      m_bDeleteBackward(false)
{
}

UICCTextField* UICCTextField::create(const char* placeholder, const char* fontName, float fontSize)
{
    UICCTextField* field = new UICCTextField();
    if (!field->initWithString("", fontName, fontSize))
    {
        delete field;
        return nullptr;
    }
    field->autorelease();
    if (placeholder != nullptr)
    {
        field->setPlaceHolder(placeholder);
    }
    return field;
}

void UICCTextField::onEnter()
{
    CCTextFieldTTF::onEnter();
    setDelegate(this);
}

bool UICCTextField::onTextFieldAttachWithIME(CCTextFieldTTF*)
{
    m_bAttachWithIME = true;
    // The return value is a veto, so false lets the keyboard attach.
    return false;
}

bool UICCTextField::onTextFieldDetachWithIME(CCTextFieldTTF*)
{
    m_bDetachWithIME = true;
    return false;
}

bool UICCTextField::onTextFieldInsertText(CCTextFieldTTF*, const char* text, int nLen)
{
    // A lone newline passes without raising the flag or being held to the limit.
    if (nLen == 1 && std::strcmp(text, kNewline) == 0)
    {
        return false;
    }
    m_bInsertText = true;
    return m_bMaxLengthEnabled && getCharCount() >= m_nMaxLength;
}

bool UICCTextField::onTextFieldDeleteBackward(CCTextFieldTTF*, const char*, int)
{
    m_bDeleteBackward = true;
    return false;
}

// Typed text is cut to the characters still free, so the field never holds more than its
// maximum. A field already full gets the text whole, and refuses it in the delegate
// step, which still reports the attempt.
void UICCTextField::insertText(const char* text, int len)
{
    if (text == nullptr || len <= 0)
    {
        return;
    }
    std::string input(text, static_cast<std::size_t>(len));
    const int remaining = m_nMaxLength - getCharCount();
    if (m_bMaxLengthEnabled && input != kNewline && remaining > 0)
    {
        // With a maximum of 5 and 3 characters held, "defg" plus a newline becomes "de" plus the
        // newline, so the line end survives the cut.
        const std::string::size_type newline = input.find(kNewline);
        const std::string typed = input.substr(0, newline);
        const std::string rest = newline == std::string::npos ? std::string() : input.substr(newline);
        input = firstCharacters(typed, remaining) + rest;
    }
    CCTextFieldTTF::insertText(input.c_str(), static_cast<int>(input.size()));
    if (m_bPasswordEnabled && getCharCount() > 0)
    {
        setPasswordText(getString());
    }
}

void UICCTextField::deleteBackward()
{
    CCTextFieldTTF::deleteBackward();
    // An emptied field is skipped, since an empty mask would replace the placeholder the base
    // class shows.
    if (m_bPasswordEnabled && getCharCount() > 0)
    {
        setPasswordText(getString());
    }
}

void UICCTextField::setPasswordStyleText(const char* styleText)
{
    if (styleText == nullptr || std::strlen(styleText) != 1)
    {
        return;
    }
    // Bytes above 127 turn negative here and fail the lower bound; a space, 32, fails it too.
    const signed char value = static_cast<signed char>(styleText[0]);
    if (value < kFirstPrintable || value == kDelete)
    {
        return;
    }
    m_strPasswordStyleText = styleText;
}

void UICCTextField::setPasswordText(const char* text)
{
    const std::size_t bytes = text ? std::strlen(text) : 0;
    std::string mask;
    for (std::size_t i = 0; i < bytes; ++i)
    {
        mask += m_strPasswordStyleText;
    }
    // Calls the label's setString by name, past the text field's own, so the mask does not
    // overwrite the input.
    CCLabelTTF::setString(mask.c_str());
}

NS_CC_EXT_END
