#include "LogCapture.h"

#include <algorithm>

#include "platform/CCCommon.h"

namespace testkit {

namespace {

std::vector<std::string> s_lines;

void collect(const char* line)
{
    s_lines.emplace_back(line);
}

} // namespace

LogCapture::LogCapture()
{
    s_lines.clear();
    engine2d::CCLogSetSink(collect);
}

LogCapture::~LogCapture()
{
    engine2d::CCLogSetSink(nullptr);
    s_lines.clear();
}

const std::vector<std::string>& LogCapture::lines() const
{
    return s_lines;
}

bool LogCapture::contains(const std::string& line) const
{
    return std::find(s_lines.begin(), s_lines.end(), line) != s_lines.end();
}

void LogCapture::clear()
{
    s_lines.clear();
}

} // namespace testkit
