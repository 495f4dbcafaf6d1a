/*
 * Feeds engine log lines through a sink into one vector shared by the whole process, which the
 * methods search and empty under one mutex. A capture installs the sink when built and removes it
 * when destroyed.
 */
#include "LogCapture.h"

#include <algorithm>
#include <mutex>

#include "platform/CCCommon.h"

namespace testkit {

namespace {

// Worker threads log too, so every access to the lines is serialised.
std::mutex s_linesMutex;
std::vector<std::string> s_lines;

void collect(const char* line)
{
    std::lock_guard<std::mutex> lock(s_linesMutex);
    s_lines.emplace_back(line);
}

} // namespace

LogCapture::LogCapture()
{
    std::lock_guard<std::mutex> lock(s_linesMutex);
    // Lines left from before this capture must not count as its own.
    s_lines.clear();
    engine2d::CCLogSetSink(collect);
}

LogCapture::~LogCapture()
{
    // Detached before emptying, so a line logged in between does not stay behind.
    engine2d::CCLogSetSink(nullptr);
    std::lock_guard<std::mutex> lock(s_linesMutex);
    s_lines.clear();
}

const std::vector<std::string>& LogCapture::lines() const
{
    return s_lines;
}

bool LogCapture::contains(const std::string& line) const
{
    std::lock_guard<std::mutex> lock(s_linesMutex);
    // The whole line must match, unlike in countContaining.
    return std::find(s_lines.begin(), s_lines.end(), line) != s_lines.end();
}

int LogCapture::countContaining(const std::string& text) const
{
    std::lock_guard<std::mutex> lock(s_linesMutex);
    // A line holding the text twice counts once.
    return static_cast<int>(std::count_if(s_lines.begin(), s_lines.end(), [&text](const std::string& line) {
        return line.find(text) != std::string::npos;
    }));
}

void LogCapture::clear()
{
    std::lock_guard<std::mutex> lock(s_linesMutex);
    s_lines.clear();
}

} // namespace testkit
