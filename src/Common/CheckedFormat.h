#ifndef COMMON_CHECKEDFORMAT_H
#define COMMON_CHECKEDFORMAT_H

#include <string>
#include <vector>

// One value for a string-table format: a text for "%s" or a number for "%d".
struct FormatArgument
{
    FormatArgument(int value);
    FormatArgument(long long value);
    FormatArgument(const char* value);
    FormatArgument(std::string value);

    bool isNumber;
    std::string text;
    long long number;
};

// Fills the formats of the string table. Those texts arrive with hot updates, so none of them
// ever reaches printf: "%d" (or "%i") takes a number, "%s" a text and "%%" is a percent sign;
// a conversion may carry the flags "-", "+", " " and "0" (only "-" for a text) and a width of
// at most kMaxWidth. Anything else - precision, length modifiers, "%n", "%p", "*", a number
// where a text is due or the reverse, or a count of arguments that differs from the count of
// conversions - is a mismatch.
class CheckedFormat
{
public:
    static constexpr int kMaxWidth = 255;

    // Whether arguments beyond the last conversion are a mismatch too.
    enum class Unused
    {
        Refused,
        Allowed
    };

    // The filled text in text and true; on a mismatch false and text empty.
    static bool Apply(const std::string& format, const std::vector<FormatArgument>& arguments, std::string& text,
                      Unused unused = Unused::Refused);
    // The filled text; on a mismatch the raw format itself, and the mismatch is logged.
    static std::string Text(const std::string& format, const std::vector<FormatArgument>& arguments);
};

#endif
