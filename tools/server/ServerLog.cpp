/*
 * Keeps a bounded history of log lines and a running total of lines written, both guarded by one
 * mutex. The total lets a reader's absolute position be turned into an index even after old lines
 * were dropped.
 */
#include "ServerLog.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>

namespace standin {

ServerLog::ServerLog(bool echo)
    : m_echo(echo)
{
}

void ServerLog::write(const std::string& line)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_echo)
    {
        std::fprintf(stderr, "standin: %s\n", line.c_str());
    }
    m_lines.push_back(line);
    ++m_written;
    if (m_lines.size() > kKeptLines)
    {
        m_lines.pop_front();
    }
}

std::vector<std::string> ServerLog::lines() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::vector<std::string>(m_lines.begin(), m_lines.end());
}

std::vector<std::string> ServerLog::linesAfter(size_t seen, size_t& written) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    written = m_written;
    // The count of lines already dropped: with 1200 written and 1000 kept it is 200, so seen 1150
    // starts at index 950 and seen 50 at index 0.
    const size_t firstKept = m_written - m_lines.size();
    const size_t from = std::max(seen, firstKept) - firstKept;
    return std::vector<std::string>(m_lines.begin() + static_cast<std::ptrdiff_t>(std::min(from, m_lines.size())),
                                    m_lines.end());
}

bool ServerLog::contains(const std::string& fragment) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const std::string& line : m_lines)
    {
        if (line.find(fragment) != std::string::npos)
        {
            return true;
        }
    }
    return false;
}

} // namespace standin
