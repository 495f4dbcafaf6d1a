#include "LaunchOptions.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool takesValue(const std::string& option)
{
    return option != "--headless" && option != "--help";
}

bool parsePositive(const char* text, unsigned long& out)
{
    char* end = nullptr;
    out = std::strtoul(text, &end, 10);
    return end != text && *end == '\0' && out > 0;
}

} // namespace

const char* LaunchOptions::usage()
{
    return "usage: game [--headless] [--frames N] [--screenshot FILE.png] [--size WIDTHxHEIGHT]\n"
           "            [--scale S] [--resources DIR] [--writable DIR]\n"
           "  --headless     draw without a window (on Mesa's surfaceless EGL platform)\n"
           "  --frames N     exit after N frames (headless frames are 1/60 s apart)\n"
           "  --screenshot   write the last frame as a PNG file\n"
           "  --size         drawing surface in pixels (default 640x960)\n"
           "  --scale        pixels per point of the screen (default 2)\n"
           "  --resources    read-only resource root (default: the working directory)\n"
           "  --writable     writable directory (default: $XDG_DATA_HOME/<program name>)\n";
}

bool LaunchOptions::parse(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
    {
        std::string option = argv[i];
        const char* value = nullptr;
        if (takesValue(option))
        {
            if (i + 1 >= argc)
            {
                m_error = option + " needs a value";
                return false;
            }
            value = argv[++i];
        }
        if (!parseOption(option, value))
        {
            return false;
        }
    }
    return true;
}

bool LaunchOptions::parseOption(const std::string& option, const char* value)
{
    unsigned long number = 0;
    if (option == "--headless")
    {
        headless = true;
    }
    else if (option == "--help")
    {
        helpRequested = true;
    }
    else if (option == "--frames" && parsePositive(value, number))
    {
        frameLimit = static_cast<unsigned int>(number);
    }
    else if (option == "--screenshot")
    {
        screenshotPath = value;
    }
    else if (option == "--size")
    {
        return parseSize(value);
    }
    else if (option == "--scale" && std::strtof(value, nullptr) > 0.0f)
    {
        screenScale = std::strtof(value, nullptr);
    }
    else if (option == "--resources")
    {
        resourceRoot = value;
    }
    else if (option == "--writable")
    {
        writableDirectory = value;
    }
    else
    {
        m_error = value ? "bad option or value: " + option + " " + value : "unknown option: " + option;
        return false;
    }
    return true;
}

bool LaunchOptions::parseSize(const std::string& text)
{
    unsigned int width = 0;
    unsigned int height = 0;
    char trailing = '\0';
    if (std::sscanf(text.c_str(), "%ux%u%c", &width, &height, &trailing) != 2 || width == 0 || height == 0)
    {
        m_error = "bad size: " + text + " (WIDTHxHEIGHT in pixels)";
        return false;
    }
    widthInPixels = static_cast<int>(width);
    heightInPixels = static_cast<int>(height);
    return true;
}
