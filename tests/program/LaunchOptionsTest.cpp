/*
 * Checks how the game's command line is judged, both by calling LaunchOptions::parse in this
 * process and by running the game executable. One table of refused and help lines feeds two
 * parameterized tests: the first compares the outcome and the reason, the second the exit status
 * and the exact text printed. Accepted lines are parsed in process only and checked field by
 * field. In-process tests go through a local helper that puts a program name in front of the
 * arguments, as a real argv has.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "LaunchOptions.h"

namespace {

// Differs from the status 1 the program ends with when a resource or writable location cannot
// serve, so a script can tell a mistyped option from a bad location.
const int kUsageExit = 2;
const int kHelpExit = 0;

// Each command line that is refused or answered with help, with what the program says.
struct RefusedCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    // Without the program name: argvOf and ChildProcess each supply their own program.
    std::vector<std::string> arguments;
    LaunchOptions::Outcome outcome;
    // The reason given for a usage error.
    std::string error;
};

// GoogleTest finds this overload through the type's namespace and prints the name in failures,
// where it would otherwise dump the struct's bytes.
void PrintTo(const RefusedCase& c, std::ostream* os)
{
    *os << c.name;
}

// These four strings must stay above kRefusedCases. Objects in one source file are initialized in
// order of definition, and the table's rows append the rejected value, in quotes, to strings that
// have to exist by then.
const std::string kFramesWants = "--frames wants a whole number from 1 to 2147483647, not ";
const std::string kSizeWants = "--size wants WIDTHxHEIGHT, each a whole number of pixels from 1 to 8192, not ";
const std::string kScaleWants = "--scale wants a number above 0 and at most 4, not ";
const std::string kScreenshotWants = "--screenshot wants a file name ending in .png, .jpg or .jpeg, not ";

// The numbers sit on edges where a careless conversion would slip through. 4294967297 is 2^32 + 1
// and becomes 1 when cut to 32 bits, 4294967295 becomes -1 as a signed 32-bit width, and
// 2147483648 is one more than --frames allows. A help row has an empty reason, because help wins
// wherever it stands: "--frames -1 -h" yields kHelp although the bad value comes first.
const RefusedCase kRefusedCases[] = {
    {"FramesNegative", {"--frames", "-1"}, LaunchOptions::kUsageError, kFramesWants + "'-1'"},
    {"FramesPastEveryInteger", {"--frames", "99999999999999999999"}, LaunchOptions::kUsageError,
     kFramesWants + "'99999999999999999999'"},
    {"FramesWrappingToOne", {"--frames", "4294967297"}, LaunchOptions::kUsageError, kFramesWants + "'4294967297'"},
    {"FramesJustPastTheMaximum", {"--frames", "2147483648"}, LaunchOptions::kUsageError,
     kFramesWants + "'2147483648'"},
    {"FramesZero", {"--frames", "0"}, LaunchOptions::kUsageError, kFramesWants + "'0'"},
    {"FramesWithSign", {"--frames", "+3"}, LaunchOptions::kUsageError, kFramesWants + "'+3'"},
    {"FramesWithBlank", {"--frames", " 3"}, LaunchOptions::kUsageError, kFramesWants + "' 3'"},
    {"FramesWithTrailingText", {"--frames", "3x"}, LaunchOptions::kUsageError, kFramesWants + "'3x'"},
    {"FramesEmpty", {"--frames", ""}, LaunchOptions::kUsageError, kFramesWants + "''"},
    {"FramesWithoutValue", {"--headless", "--frames"}, LaunchOptions::kUsageError, "--frames needs a value"},
    {"SizeNegativeWidth", {"--size", "-640x960"}, LaunchOptions::kUsageError, kSizeWants + "'-640x960'"},
    {"SizeNegativeHeight", {"--size", "640x-1"}, LaunchOptions::kUsageError, kSizeWants + "'640x-1'"},
    {"SizeWrappingWidth", {"--size", "4294967295x1"}, LaunchOptions::kUsageError, kSizeWants + "'4294967295x1'"},
    {"SizeFarPastTheMaximum", {"--size", "100000x100000"}, LaunchOptions::kUsageError,
     kSizeWants + "'100000x100000'"},
    {"SizePastTheMaximum", {"--size", "30000x30000"}, LaunchOptions::kUsageError, kSizeWants + "'30000x30000'"},
    {"SizeOnePastTheMaximum", {"--size", "8193x1"}, LaunchOptions::kUsageError, kSizeWants + "'8193x1'"},
    {"SizeZero", {"--size", "0x960"}, LaunchOptions::kUsageError, kSizeWants + "'0x960'"},
    {"SizeWithBlanks", {"--size", " 640x 960"}, LaunchOptions::kUsageError, kSizeWants + "' 640x 960'"},
    {"SizeWithThreeParts", {"--size", "640x960x1"}, LaunchOptions::kUsageError, kSizeWants + "'640x960x1'"},
    {"SizeWithoutHeight", {"--size", "640"}, LaunchOptions::kUsageError, kSizeWants + "'640'"},
    {"SizeUpperCaseSeparator", {"--size", "640X960"}, LaunchOptions::kUsageError, kSizeWants + "'640X960'"},
    {"ScaleWithTrailingText", {"--scale", "2abc"}, LaunchOptions::kUsageError, kScaleWants + "'2abc'"},
    {"ScaleInfinite", {"--scale", "inf"}, LaunchOptions::kUsageError, kScaleWants + "'inf'"},
    {"ScaleNotANumber", {"--scale", "nan"}, LaunchOptions::kUsageError, kScaleWants + "'nan'"},
    {"ScaleHuge", {"--scale", "1e30"}, LaunchOptions::kUsageError, kScaleWants + "'1e30'"},
    {"ScaleJustPastTheMaximum", {"--scale", "4.01"}, LaunchOptions::kUsageError, kScaleWants + "'4.01'"},
    {"ScaleZero", {"--scale", "0"}, LaunchOptions::kUsageError, kScaleWants + "'0'"},
    {"ScaleNegative", {"--scale", "-1"}, LaunchOptions::kUsageError, kScaleWants + "'-1'"},
    {"ScaleWithBlank", {"--scale", " 2"}, LaunchOptions::kUsageError, kScaleWants + "' 2'"},
    {"ScaleHexadecimal", {"--scale", "0x2"}, LaunchOptions::kUsageError, kScaleWants + "'0x2'"},
    {"ScreenshotUnknownExtension", {"--screenshot", "shot.gif"}, LaunchOptions::kUsageError,
     kScreenshotWants + "'shot.gif'"},
    {"ScreenshotWithoutExtension", {"--screenshot", "shot"}, LaunchOptions::kUsageError, kScreenshotWants + "'shot'"},
    {"ScreenshotOnlyAnExtension", {"--screenshot", ".png"}, LaunchOptions::kUsageError,
     kScreenshotWants + "'.png'"},
    {"ScreenshotWithoutValue", {"--screenshot"}, LaunchOptions::kUsageError, "--screenshot needs a value"},
    {"ResourcesEmpty", {"--resources", ""}, LaunchOptions::kUsageError, "--resources wants a directory"},
    {"WritableWithoutValue", {"--writable"}, LaunchOptions::kUsageError, "--writable needs a value"},
    {"UnknownLongOption", {"--foo"}, LaunchOptions::kUsageError, "unknown option --foo"},
    {"UnknownOptionBeforeAValue", {"--foo", "3", "--headless"}, LaunchOptions::kUsageError, "unknown option --foo"},
    {"UnknownShortOption", {"-x"}, LaunchOptions::kUsageError, "unknown option -x"},
    {"OptionWithEquals", {"--frames=3"}, LaunchOptions::kUsageError, "unknown option --frames=3"},
    {"StrayArgument", {"--headless", "extra"}, LaunchOptions::kUsageError, "unexpected argument extra"},
    {"ShortHelp", {"-h"}, LaunchOptions::kHelp, ""},
    {"LongHelp", {"--help"}, LaunchOptions::kHelp, ""},
    {"HelpBeforeAnUnknownOption", {"--help", "--bogus"}, LaunchOptions::kHelp, ""},
    {"HelpAfterABadValue", {"--frames", "-1", "-h"}, LaunchOptions::kHelp, ""},
    {"HelpAmongGoodOptions", {"--headless", "--size", "10x10", "--help"}, LaunchOptions::kHelp, ""},
};

// The result points into the caller's strings, so the vector must outlive it and stay unchanged
// meanwhile. {"--frames", "3"} gives three pointers, the program name first.
std::vector<char*> argvOf(std::vector<std::string>& arguments)
{
    // Static because the returned pointer outlives this call, and an array because argv needs
    // writable characters, which a string literal does not offer.
    static char program[] = "game";
    std::vector<char*> argv = {program};
    for (std::string& argument : arguments)
    {
        // Valid for an empty argument too: element 0 is then the terminating null, so "" arrives
        // as an empty value and not as a missing one.
        argv.push_back(&argument[0]);
    }
    return argv;
}

// Taking the arguments by value gives argvOf writable strings that last through the parse. They
// are gone on return, so the options have to hold copies of whatever is read from them later.
LaunchOptions::Outcome parse(std::vector<std::string> arguments, LaunchOptions& options)
{
    std::vector<char*> argv = argvOf(arguments);
    return options.parse(static_cast<int>(argv.size()), argv.data());
}

class RefusedCommandLine : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedCommandLine, IsRefusedWithItsReason)
{
    LaunchOptions options;
    EXPECT_EQ(GetParam().outcome, parse(GetParam().arguments, options));
    EXPECT_EQ(GetParam().error, options.error());
}

// The program built by this tree: exit 2 with the reason and the usage on standard error
// for a usage error, exit 0 with the usage for help; neither opens a surface.
TEST_P(RefusedCommandLine, EndsTheProgramWithItsExitStatus)
{
    programtest::ChildProcess game(GetParam().arguments, {}, programtest::ChildProcess::kSkipLeakCheck);
    ASSERT_TRUE(game.started());
    // Must precede the comparisons below: it reads until the output ends, and the whole text is
    // compared, so a single extra log line fails the test.
    const int status = game.finish();
    const std::string& output = game.output();
    if (GetParam().outcome == LaunchOptions::kHelp)
    {
        EXPECT_EQ(kHelpExit, status);
        EXPECT_EQ(LaunchOptions::usage(), output);
    }
    else
    {
        EXPECT_EQ(kUsageExit, status);
        // For "--foo" this is "game: unknown option --foo", a line break, then the usage. Both
        // streams share one pipe, so the test sees the order of the text but not which stream
        // carried it.
        EXPECT_EQ("game: " + GetParam().error + "\n" + LaunchOptions::usage(), output);
    }
}

// The last argument replaces GoogleTest's running numbers with the row's name, giving for example
// CommandLines/RefusedCommandLine.IsRefusedWithItsReason/FramesZero.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, RefusedCommandLine, ::testing::ValuesIn(kRefusedCases),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST(AcceptedCommandLine, EmptyLineKeepsTheDefaults)
{
    LaunchOptions options;
    ASSERT_EQ(LaunchOptions::kRun, parse({}, options));
    EXPECT_FALSE(options.headless);
    // --frames refuses 0, so this value can only mean that no limit was given.
    EXPECT_EQ(0u, options.frameLimit);
    EXPECT_EQ(640, options.widthInPixels);
    EXPECT_EQ(960, options.heightInPixels);
    // Tells the default size from the same 640x960 asked for with --size, which the two numbers
    // alone cannot.
    EXPECT_FALSE(options.sizeChosen);
    EXPECT_EQ(2.0f, options.screenScale);
    EXPECT_EQ("", options.screenshotPath);
    EXPECT_EQ("", options.resourceRoot);
    EXPECT_EQ("", options.writableDirectory);
}

// Each value given differs from its default, so an option that was accepted but ignored would fail
// its check.
TEST(AcceptedCommandLine, EveryOptionIsRead)
{
    LaunchOptions options;
    ASSERT_EQ(LaunchOptions::kRun,
              parse({"--headless", "--frames", "12", "--size", "320x480", "--scale", "1.5", "--screenshot", "a/shot.png",
                     "--resources", "res", "--writable", "save"},
                    options));
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(12u, options.frameLimit);
    EXPECT_EQ(320, options.widthInPixels);
    EXPECT_EQ(480, options.heightInPixels);
    EXPECT_TRUE(options.sizeChosen);
    // Exact comparison works because 1.5, like the 2, 4 and 0.25 used in the other tests, has an
    // exact binary form.
    EXPECT_EQ(1.5f, options.screenScale);
    EXPECT_EQ("a/shot.png", options.screenshotPath);
    EXPECT_EQ("res", options.resourceRoot);
    EXPECT_EQ("save", options.writableDirectory);
}

TEST(AcceptedCommandLine, LimitsAreInclusive)
{
    LaunchOptions options;
    // --frames appears twice on purpose: the maximum must be accepted, and the later 1 must then
    // replace it.
    ASSERT_EQ(LaunchOptions::kRun,
              parse({"--frames", "2147483647", "--size", "8192x1", "--scale", "4", "--frames", "1"}, options));
    EXPECT_EQ(1u, options.frameLimit);
    EXPECT_EQ(8192, options.widthInPixels);
    EXPECT_EQ(1, options.heightInPixels);
    EXPECT_EQ(4.0f, options.screenScale);
    // Parses again into the same object, now with the maximum as the only --frames, so that its
    // value can be read back. The scale also shows that a number may start with its decimal point.
    ASSERT_EQ(LaunchOptions::kRun, parse({"--frames", "2147483647", "--scale", ".25"}, options));
    EXPECT_EQ(2147483647u, options.frameLimit);
    EXPECT_EQ(0.25f, options.screenScale);
}

} // namespace
