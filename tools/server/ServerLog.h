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
    // The kept lines written after the first `seen` lines ever written, and in `written`
    // how many lines were ever written, for a reader that follows the log as it grows.
    std::vector<std::string> linesAfter(size_t seen, size_t& written) const;

private:
    static const size_t kKeptLines = 1000;

    const bool m_echo;
    mutable std::mutex m_mutex;
    std::deque<std::string> m_lines;
    size_t m_written = 0;
};

} // namespace standin

#endif
