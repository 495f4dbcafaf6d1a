#ifndef TOOLS_SERVER_SERVERLOG_H
#define TOOLS_SERVER_SERVERLOG_H

#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace standin {

// The stand-in's log: each line goes to standard error (unless quiet) and the most
// recent lines are kept for whoever started the stand-in in-process. Callers never
// hand it a password, a token, a sign or a query text.
class ServerLog
{
public:
    explicit ServerLog(bool echo = true);

    void write(const std::string& line);
    std::vector<std::string> lines() const;
    bool contains(const std::string& fragment) const;

private:
    static const size_t kKeptLines = 1000;

    const bool m_echo;
    mutable std::mutex m_mutex;
    std::deque<std::string> m_lines;
};

} // namespace standin

#endif
