#ifndef TESTS_SUPPORT_LOGCAPTURE_H
#define TESTS_SUPPORT_LOGCAPTURE_H

#include <string>
#include <vector>

namespace testkit {

// Captures every engine log line while it lives (one capture at a time), from any thread.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Read it only while no other thread logs; contains() may be used at any time.
    const std::vector<std::string>& lines() const;
    bool contains(const std::string& line) const;
    // The lines that hold the text anywhere; may be used at any time.
    int countContaining(const std::string& text) const;
    void clear();
};

} // namespace testkit

#endif
