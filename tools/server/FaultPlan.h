#ifndef TOOLS_SERVER_FAULTPLAN_H
#define TOOLS_SERVER_FAULTPLAN_H

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>

namespace standin {

// What goes wrong with one path ("GET /servers", "GET /res_config.zip", ...), set by a
// test or a command-line option. A fault applies to its next `uses` requests (0: all).
struct Fault
{
    enum class Kind
    {
        Status500,   // status 500 with an empty body
        Stall,       // the answer waits `value` ms (bounded) or until the stalls are released
        EmptyBody,   // status 200 with no body
        ErrorReply,  // a 9999 reply with the error code `value`
        Throttle,    // the body goes out `value` bytes at a time, `pauseMs` apart
        CloseSocket, // the connection closes after the head, before any byte of the body
    };

    Kind kind = Kind::Status500;
    int value = 0;
    int pauseMs = 0;
    int uses = 0;
    // Set when the fault is taken: a stall ends at the first release after it.
    unsigned long releaseMark = 0;
};

class FaultPlan
{
public:
    // The longest a stall may hold a request, whatever was asked.
    static constexpr int kMaxStallMs = 30000;

    // "METHOD /path=500", "=stall:MS", "=empty", "=error:CODE", "=throttle:BYTES:MS", "=close",
    // each optionally followed by "xN" for N uses. False on anything else.
    static bool parse(const std::string& spec, std::string& route, Fault& fault);

    void set(const std::string& route, const Fault& fault);
    void clear();
    // Takes one use of the route's fault; false when the route has none.
    bool take(const std::string& route, Fault& fault);

    // Holds the calling request for the fault's time or until `releaseStalls`.
    void stall(const Fault& fault);
    void releaseStalls();

private:
    std::mutex m_mutex;
    std::condition_variable m_released;
    std::map<std::string, Fault> m_faults;
    unsigned long m_releaseCount = 0;
};

} // namespace standin

#endif
