/*
 * Puts two integers into a format only after proving that printf will read exactly those two. The
 * format is scanned first, then measured, then printed, and a failure at either check returns it
 * unformatted.
 */
#include "Common/InviteText.h"

#include <cctype>
#include <cstdio>
#include <vector>

namespace {

const int kInviteConversions = 2;
const char kFlags[] = "-+ #0";
// A width in the downloaded format must not make the text take any memory it likes.
const int kMaxLength = 4096;

} // namespace

std::string InviteText::compose(const std::string& format, int friendCount, int level)
{
    if (integerConversions(format) != kInviteConversions)
    {
        return format;
    }
    // This dry run returns the length without the terminator, hence the + 1 below. "%5000d and %d"
    // passes the count but exceeds 4096 here.
    const int length = std::snprintf(nullptr, 0, format.c_str(), friendCount, level);
    if (length < 0 || length > kMaxLength)
    {
        return format;
    }
    std::vector<char> text(static_cast<size_t>(length) + 1);
    std::snprintf(text.data(), text.size(), format.c_str(), friendCount, level);
    return std::string(text.data(), static_cast<size_t>(length));
}

size_t InviteText::conversionLetter(const std::string& format, size_t position)
{
    while (position < format.size() && std::string(kFlags).find(format[position]) != std::string::npos)
    {
        ++position;
    }
    while (position < format.size() && std::isdigit(static_cast<unsigned char>(format[position])))
    {
        ++position;
    }
    if (position < format.size() && format[position] == '.')
    {
        ++position;
        while (position < format.size() && std::isdigit(static_cast<unsigned char>(format[position])))
        {
            ++position;
        }
    }
    return position;
}

int InviteText::integerConversions(const std::string& format)
{
    int count = 0;
    for (size_t i = 0; i < format.size(); ++i)
    {
        if (format[i] != '%')
        {
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%')
        {
            // Skips the second percent sign, so the "d" in "%%d" stays plain text.
            ++i;
            continue;
        }
        const size_t letter = conversionLetter(format, i + 1);
        // "%ld" and "%*d" stop at "l" and "*", and a lone "%" runs off the end: each gives -1, as
        // printf would not read plain ints in order.
        if (letter >= format.size() || (format[letter] != 'd' && format[letter] != 'i'))
        {
            return -1;
        }
        ++count;
        i = letter;
    }
    return count;
}
