#include "ServerLog.h"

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
