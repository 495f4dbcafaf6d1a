#ifndef PLATFORM_LINUX_LAUNCHOPTIONS_H
#define PLATFORM_LINUX_LAUNCHOPTIONS_H

#include <string>

// What the command line asks of a run of the program.
class LaunchOptions
{
public:
    enum Outcome
    {
        kRun,
        kHelp,
        // The reason is in error().
        kUsageError,
    };

    // The largest surface side the program offers; the GL surface made may allow less.
    static const int kMaxSurfaceSide = 8192;
    static const unsigned int kMaxFrames = 2147483647u;
    static constexpr double kMaxScreenScale = 4.0;

    // Help anywhere on the line wins over every other argument, good or bad.
    Outcome parse(int argc, char** argv);
    const std::string& error() const { return m_error; }
    static const char* usage();

    std::string resourceRoot;
    std::string writableDirectory;
    int widthInPixels = 640;
    int heightInPixels = 960;
    // --size was given: the window keeps that size even where it does not fit the display.
    bool sizeChosen = false;
    float screenScale = 2.0f;
    bool headless = false;
    // 0 runs until the window is closed or the program is told to stop.
    unsigned int frameLimit = 0;
    // Ends in .png, .jpg or .jpeg (in any case), which says how it is written.
    std::string screenshotPath;

private:
    bool parseOption(const std::string& option, const char* value);
    bool parseFrames(const std::string& text);
    bool parseSize(const std::string& text);
    bool parseScale(const std::string& text);
    bool parseScreenshot(const std::string& text);
    bool parseDirectory(const std::string& option, const std::string& text, std::string& target);
    bool fail(const std::string& reason);

    std::string m_error;
};

#endif
