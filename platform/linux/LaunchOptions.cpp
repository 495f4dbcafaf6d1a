/*
 * Turns the command line into the fields of LaunchOptions. parse() looks for a help argument
 * first, then walks the arguments from left to right, pairs options with their values and hands
 * both to parseOption(), which picks the parser. A parser either stores its result and returns
 * true, or leaves its field alone and returns fail(), which keeps the message for error(). The
 * first failure ends the parse, but options accepted before it stay set. A repeated option
 * overwrites the earlier value.
 */
#include "LaunchOptions.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char kShortHelp[] = "-h";
const char kLongHelp[] = "--help";
const char kHeadless[] = "--headless";
const char kSizeSeparator = 'x';
// Ten digits hold every value up to kMaxFrames without overflowing 64 bits.
const std::size_t kMaxNumberDigits = 10;

bool isHelp(const char* argument)
{
    return std::strcmp(argument, kShortHelp) == 0 || std::strcmp(argument, kLongHelp) == 0;
}

// The cast matters: a plain char may be negative for bytes above 127, and std::isdigit is
// undefined for negative values other than EOF.
bool isDigit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Digits only, nothing else: no sign, no blanks, no trailing text.
bool parseWholeNumber(const std::string& text, unsigned long long minimum, unsigned long long maximum,
                      unsigned long long& out)
{
    // The length is tested before the conversion, so leading zeros count too: eleven digits are
    // refused even if their value is 1. Empty text needs its own test because all_of is true for
    // an empty range.
    if (text.empty() || text.size() > kMaxNumberDigits || !std::all_of(text.begin(), text.end(), isDigit))
    {
        return false;
    }
    // Written before the range is checked, so after a false result it may hold a value outside the
    // range; callers use it only after true.
    out = std::strtoull(text.c_str(), nullptr, 10);
    return out >= minimum && out <= maximum;
}

std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The text must be strictly longer than the ending, so a bare ".png" with no name before it does
// not count.
bool endsWith(const std::string& text, const std::string& ending)
{
    return text.size() > ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// %g drops trailing zeros: 4.0 becomes "4", where std::to_string would give "4.000000".
std::string numberText(double number)
{
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%g", number);
    return buffer;
}

} // namespace

const char* LaunchOptions::usage()
{
    // Static, so it is built once on the first call and the returned pointer stays valid
    // afterwards.
    static const std::string text =
        "usage: game [--headless] [--frames N] [--screenshot FILE] [--size WIDTHxHEIGHT]\n"
        "            [--scale S] [--resources DIR] [--writable DIR] [-h | --help]\n"
        "  --headless     draw without a window (on Mesa's surfaceless EGL platform);\n"
        "                 chosen by itself when there is no display\n"
        "  --frames N     exit after N frames, 1 to " + std::to_string(kMaxFrames) + " (headless frames are 1/60 s\n"
        "                 apart); without it the run lasts until the window is closed or\n"
        "                 the program gets Ctrl-C (SIGINT) or SIGTERM\n"
        "  --screenshot   write the last frame to FILE, a .png, .jpg or .jpeg file\n"
        "  --size         drawing surface in pixels, each side 1 to " + std::to_string(kMaxSurfaceSide)
        + " (default 640x960, in a\n"
        "                 window scaled down to fit the display)\n"
        "  --scale        pixels per point of the screen, above 0 and at most " + numberText(kMaxScreenScale)
        + " (default 2)\n"
        "  --resources    read-only resource root (default: the working directory)\n"
        "  --writable     writable directory (default: $XDG_DATA_HOME/<program name>)\n"
        "  -h, --help     show this help and exit\n";
    return text.c_str();
}

LaunchOptions::Outcome LaunchOptions::parse(int argc, char** argv)
{
    // The search ignores position, so a help word standing where a value belongs, as in "--frames
    // -h", also gives help.
    if (std::any_of(argv + 1, argv + argc, isHelp))
    {
        return kHelp;
    }
    for (int i = 1; i < argc; ++i)
    {
        const std::string option = argv[i];
        const char* value = nullptr;
        // Whatever starts with "--", except --headless, takes the next argument as its value, even
        // one that starts with a dash: "--frames --headless" fails with "--headless" as the bad
        // number. An unknown option takes a value as well, which changes nothing because
        // parseOption() then fails. As the last argument an option gets no value; the null pointer
        // lets parseOption() report that it needs one.
        if (option != kHeadless && option.compare(0, 2, "--") == 0 && i + 1 < argc)
        {
            value = argv[++i];
        }
        if (!parseOption(option, value))
        {
            return kUsageError;
        }
    }
    return kRun;
}

// Returns false so that a parser can record the reason and report failure in a single return
// statement.
bool LaunchOptions::fail(const std::string& reason)
{
    m_error = reason;
    return false;
}

bool LaunchOptions::parseOption(const std::string& option, const char* value)
{
    if (option == kHeadless)
    {
        headless = true;
        return true;
    }
    typedef bool (LaunchOptions::*ValueParser)(const std::string&);
    struct ValueOption
    {
        const char* name;
        ValueParser parse;
    };
    static const ValueOption kValueOptions[] = {
        {"--frames", &LaunchOptions::parseFrames},
        {"--size", &LaunchOptions::parseSize},
        {"--scale", &LaunchOptions::parseScale},
        {"--screenshot", &LaunchOptions::parseScreenshot},
    };
    for (const ValueOption& known : kValueOptions)
    {
        if (option == known.name)
        {
            return value ? (this->*known.parse)(value) : fail(option + " needs a value");
        }
    }
    // These two stand outside the table because they share one parser, which also needs the
    // option's name for its message and the field to fill.
    if (option == "--resources" || option == "--writable")
    {
        std::string& target = option == "--resources" ? resourceRoot : writableDirectory;
        return value ? parseDirectory(option, value, target) : fail(option + " needs a value");
    }
    if (option.empty() || option[0] != '-')
    {
        return fail("unexpected argument " + option);
    }
    return fail("unknown option " + option);
}

bool LaunchOptions::parseFrames(const std::string& text)
{
    unsigned long long frames = 0;
    if (!parseWholeNumber(text, 1, kMaxFrames, frames))
    {
        return fail("--frames wants a whole number from 1 to " + std::to_string(kMaxFrames) + ", not '" + text + "'");
    }
    frameLimit = static_cast<unsigned int>(frames);
    return true;
}

bool LaunchOptions::parseSize(const std::string& text)
{
    // The first x splits the text: "640x960" gives 640 and 960, while "640x960x2" leaves "960x2"
    // for the height, which is refused as not all digits. A capital X is not a separator.
    const std::size_t separator = text.find(kSizeSeparator);
    unsigned long long width = 0;
    unsigned long long height = 0;
    if (separator == std::string::npos
        || !parseWholeNumber(text.substr(0, separator), 1, kMaxSurfaceSide, width)
        || !parseWholeNumber(text.substr(separator + 1), 1, kMaxSurfaceSide, height))
    {
        return fail("--size wants WIDTHxHEIGHT, each a whole number of pixels from 1 to "
                    + std::to_string(kMaxSurfaceSide) + ", not '" + text + "'");
    }
    // Stored only once both sides have passed, so a bad height never leaves a new width behind.
    widthInPixels = static_cast<int>(width);
    heightInPixels = static_cast<int>(height);
    sizeChosen = true;
    return true;
}

bool LaunchOptions::parseScale(const std::string& text)
{
    // Digits with at most one point: strtod alone would also take blanks, signs,
    // exponents, hexadecimal, "inf" and "nan".
    const bool plainDecimal = std::any_of(text.begin(), text.end(), isDigit)
                           && std::count(text.begin(), text.end(), '.') <= 1
                           && std::all_of(text.begin(), text.end(), [](char c) { return isDigit(c) || c == '.'; });
    // Text that is not a plain decimal, such as an empty string or a lone point, becomes 0.0 and
    // so fails the same test as a scale that is out of range.
    const double scale = plainDecimal ? std::strtod(text.c_str(), nullptr) : 0.0;
    if (scale <= 0.0 || scale > kMaxScreenScale)
    {
        return fail("--scale wants a number above 0 and at most " + numberText(kMaxScreenScale) + ", not '" + text
                    + "'");
    }
    screenScale = static_cast<float>(scale);
    return true;
}

bool LaunchOptions::parseScreenshot(const std::string& text)
{
    // The lower-case copy serves the check only; the path is stored as typed, so "Shot.PNG" keeps
    // its capitals.
    const std::string lower = lowerCase(text);
    if (!endsWith(lower, ".png") && !endsWith(lower, ".jpg") && !endsWith(lower, ".jpeg"))
    {
        return fail("--screenshot wants a file name ending in .png, .jpg or .jpeg, not '" + text + "'");
    }
    screenshotPath = text;
    return true;
}

bool LaunchOptions::parseDirectory(const std::string& option, const std::string& text, std::string& target)
{
    if (text.empty())
    {
        return fail(option + " wants a directory");
    }
    target = text;
    return true;
}
