/*
 * Fills printf-style texts from a list of typed arguments without calling printf, cuts texts to a
 * byte limit without splitting a UTF-8 character, and reads a leading integer from a text. Format
 * walks its text once, taking arguments in order through appendConversion, and finishes with
 * CutAtBoundary. A failed Format leaves the output empty, while surplus arguments are ignored.
 */
#include "Game/SLayer/NoticeText.h"

#include <cctype>
#include <climits>

namespace {

const char kConversion = '%';

bool isContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Appends one conversion's output; false when the argument does not suit it.
bool appendConversion(char conversion, const std::vector<NoticeArgument>& arguments, size_t& used,
                      std::string& text)
{
    if (conversion == kConversion)
    {
        text += kConversion;
        return true;
    }
    const bool wantsNumber = conversion == 'd' || conversion == 'i';
    if (!wantsNumber && conversion != 's')
    {
        return false;
    }
    if (used >= arguments.size())
    {
        return false;
    }
    const NoticeArgument& argument = arguments[used++];
    if (argument.isNumber != wantsNumber)
    {
        return false;
    }
    text += wantsNumber ? std::to_string(argument.number) : argument.text;
    return true;
}

} // namespace

bool NoticeText::Format(const std::string& format, const std::vector<NoticeArgument>& arguments, std::string& text)
{
    text.clear();
    size_t used = 0;
    for (size_t i = 0; i < format.size(); ++i)
    {
        // The step past the conversion character lets "%%" give a single sign; a '%' at the very
        // end fails.
        if (format[i] != kConversion)
        {
            text += format[i];
        }
        else if (i + 1 >= format.size() || !appendConversion(format[++i], arguments, used, text))
        {
            text.clear();
            return false;
        }
    }
    CutAtBoundary(text, kMaxBytes);
    return true;
}

void NoticeText::CutAtBoundary(std::string& text, size_t limit)
{
    if (text.size() <= limit)
    {
        return;
    }
    // With limit 4 and a three-byte character at bytes 2 to 4, end steps back from 4 to the lead
    // byte and 2 bytes are kept.
    size_t end = limit;
    while (end > 0 && isContinuationByte(text[end]))
    {
        --end;
    }
    text.resize(end);
}

int NoticeText::ItemId(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
    {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
    {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
    {
        value = value * 10 + (text[i] - '0');
        // Clamping after each digit keeps the next multiplication in range; one above INT_MAX is
        // allowed so that "-2147483648" still gives INT_MIN.
        if (value > static_cast<long long>(INT_MAX) + 1)
        {
            value = static_cast<long long>(INT_MAX) + 1;
        }
    }
    if (negative)
    {
        return static_cast<int>(-value);
    }
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}
