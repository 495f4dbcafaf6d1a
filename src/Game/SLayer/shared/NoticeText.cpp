/*
 * Turns notice formats and their arguments into text of bounded length, and reads item ids from
 * text. Format hands typed values to CheckedFormat and, only when that succeeds, trims the result
 * with CutAtBoundary.
 */
#include "Game/SLayer/shared/NoticeText.h"

#include "Common/CheckedFormat.h"

#include <cctype>
#include <climits>

namespace {

bool isContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

bool NoticeText::Format(const std::string& format, const std::vector<NoticeArgument>& arguments, std::string& text)
{
    std::vector<FormatArgument> values;
    values.reserve(arguments.size());
    for (const NoticeArgument& argument : arguments)
    {
        values.push_back(argument.isNumber ? FormatArgument(argument.number) : FormatArgument(argument.text));
    }
    if (!CheckedFormat::Apply(format, values, text, CheckedFormat::Unused::Allowed))
    {
        return false;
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
    // text[end] is the first byte dropped; while it continues a character, the cut moves back to
    // that character's lead byte. A three-byte character at 254 to 256 with limit 255 ends the
    // text at 254.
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
        // Held at INT_MAX + 1, so long digit runs cannot overflow the next multiplication and a
        // negative text can still reach INT_MIN.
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
