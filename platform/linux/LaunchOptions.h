#ifndef PLATFORM_LINUX_LAUNCHOPTIONS_H
#define PLATFORM_LINUX_LAUNCHOPTIONS_H

#include <string>

// What the command line asks of a run of the program.
class LaunchOptions
{
public:
    // False, with the reason in error(), when the arguments cannot be understood.
    bool parse(int argc, char** argv);
    const std::string& error() const { return m_error; }
    static const char* usage();

    std::string resourceRoot;
    std::string writableDirectory;
    int widthInPixels = 640;
    int heightInPixels = 960;
    float screenScale = 2.0f;
    bool headless = false;
    // 0 runs until the window is closed.
    unsigned int frameLimit = 0;
    std::string screenshotPath;
    bool helpRequested = false;

private:
    bool parseOption(const std::string& option, const char* value);
    bool parseSize(const std::string& text);

    std::string m_error;
};

#endif
