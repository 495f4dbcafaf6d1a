/*
 * Fills a printf-like pattern from a list of typed arguments and checks each conversion against
 * its argument. Apply runs fill, which copies plain characters and passes what follows a percent
 * sign to parseConversion and then appendConversion; the read index and the count of used
 * arguments travel along by reference. The first failure ends the walk: Apply then returns false
 * with an empty text, while Text logs the mismatch and returns the raw pattern.
 */
#include "Common/CheckedFormat.h"

#include "platform/CCCommon.h"

#include <utility>

namespace {

const char kPercent = '%';
const char kLeftFlag = '-';
const char kSignFlag = '+';
const char kSpaceFlag = ' ';
const char kZeroFlag = '0';
const char* const kMismatchLog = "text format does not match its arguments, shown raw: %s";

// What one conversion asks for: "%-8s" gives left, width 8 and kind 's'.
struct Conversion
{
    bool left = false;
    bool sign = false;
    bool space = false;
    bool zero = false;
    int width = 0;
    char kind = 0;
};

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads flags, width and the conversion letter after a '%'; false for a malformed one.
bool parseConversion(const std::string& format, size_t& i, Conversion& conversion)
{
    // Flags may come in any order and repeat. A leading 0 is taken here as a flag, so "%05d" gives
    // zero and width 5.
    for (; i < format.size(); ++i)
    {
        const char c = format[i];
        if (c == kLeftFlag)
            conversion.left = true;
        else if (c == kSignFlag)
            conversion.sign = true;
        else if (c == kSpaceFlag)
            conversion.space = true;
        else if (c == kZeroFlag)
            conversion.zero = true;
        else
            break;
    }
    for (; i < format.size() && isDigit(format[i]); ++i)
    {
        conversion.width = conversion.width * 10 + (format[i] - '0');
        // Tested after each digit, so a long run of digits stops at the first value past the
        // limit.
        if (conversion.width > CheckedFormat::kMaxWidth)
        {
            return false;
        }
    }
    if (i >= format.size())
    {
        return false;
    }
    // The index stays on the letter, and the loop in fill steps past it. Any character is accepted
    // here; appendConversion refuses the unknown ones, such as the '.' of "%.2f".
    conversion.kind = format[i];
    return true;
}

// The width is a minimum and counts bytes: longer text is never cut, and a multi-byte character
// uses up more than one place.
void pad(std::string& text, const std::string& body, const Conversion& conversion, size_t signLength)
{
    const size_t width = static_cast<size_t>(conversion.width);
    if (body.size() >= width)
    {
        text += body;
        return;
    }
    const size_t fill = width - body.size();
    // Left wins over zero, so "%-05d" with 42 gives 42 and three spaces.
    if (conversion.left)
    {
        text += body;
        text.append(fill, ' ');
    }
    else if (conversion.zero)
    {
        // The zeros go between sign and digits: "%05d" with -42 has a fill of 2 and gives -0042.
        text.append(body, 0, signLength);
        text.append(fill, '0');
        text.append(body, signLength, std::string::npos);
    }
    else
    {
        text.append(fill, ' ');
        text += body;
    }
}

void appendNumber(std::string& text, long long number, const Conversion& conversion)
{
    std::string body = std::to_string(number);
    if (number >= 0 && (conversion.sign || conversion.space))
    {
        // A plus wins over a space when both flags are set; a negative number already has its
        // sign.
        body.insert(body.begin(), conversion.sign ? kSignFlag : kSpaceFlag);
    }
    const bool hasSign = !body.empty() && (body[0] == '-' || body[0] == kSignFlag || body[0] == kSpaceFlag);
    pad(text, body, conversion, hasSign ? 1 : 0);
}

// Appends one conversion's output; false when it is not allowed or its argument does not suit it.
bool appendConversion(const Conversion& conversion, const std::vector<FormatArgument>& arguments, size_t& used,
                      std::string& text)
{
    const bool wantsNumber = conversion.kind == 'd' || conversion.kind == 'i';
    if (!wantsNumber && conversion.kind != 's')
    {
        return false;
    }
    // Text takes only the left flag and a width.
    if (!wantsNumber && (conversion.sign || conversion.space || conversion.zero))
    {
        return false;
    }
    // Arguments are taken in order, and the type has to match exactly: a number is not turned into
    // text for "%s".
    if (used >= arguments.size() || arguments[used].isNumber != wantsNumber)
    {
        return false;
    }
    const FormatArgument& argument = arguments[used++];
    if (wantsNumber)
    {
        appendNumber(text, argument.number, conversion);
    }
    else
    {
        pad(text, argument.text, conversion, 0);
    }
    return true;
}

bool fill(const std::string& format, const std::vector<FormatArgument>& arguments, std::string& text, size_t& used)
{
    for (size_t i = 0; i < format.size(); ++i)
    {
        if (format[i] != kPercent)
        {
            text += format[i];
            continue;
        }
        ++i;
        // A doubled percent sign prints one and uses no argument.
        if (i < format.size() && format[i] == kPercent)
        {
            text += kPercent;
            continue;
        }
        Conversion conversion;
        if (!parseConversion(format, i, conversion) || !appendConversion(conversion, arguments, used, text))
        {
            return false;
        }
    }
    return true;
}

} // namespace

FormatArgument::FormatArgument(int value) : isNumber(true), number(value) {}

FormatArgument::FormatArgument(long long value) : isNumber(true), number(value) {}

// A null pointer becomes empty text, since a std::string must not be built from null.
FormatArgument::FormatArgument(const char* value) : isNumber(false), text(value ? value : ""), number(0) {}

FormatArgument::FormatArgument(std::string value) : isNumber(false), text(std::move(value)), number(0) {}

bool CheckedFormat::Apply(const std::string& format, const std::vector<FormatArgument>& arguments, std::string& text,
                          Unused unused)
{
    text.clear();
    size_t used = 0;
    if (!fill(format, arguments, text, used) || (unused == Unused::Refused && used != arguments.size()))
    {
        // Output written before the failure is dropped, so the caller never gets a half-filled
        // text.
        text.clear();
        return false;
    }
    return true;
}

std::string CheckedFormat::Text(const std::string& format, const std::vector<FormatArgument>& arguments)
{
    std::string text;
    if (!Apply(format, arguments, text))
    {
        engine2d::CCLog(kMismatchLog, format.c_str());
        return format;
    }
    return text;
}
