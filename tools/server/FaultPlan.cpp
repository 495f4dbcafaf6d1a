/*
 * Parses command-style fault specs and keeps at most one pending fault for each route. A parsed
 * fault goes in through `set`, and each request takes its own copy with `take`, which also counts
 * down the uses. A request whose fault is a stall then waits in `stall` until its time runs out or
 * `releaseStalls` raises the release counter. One mutex guards both the map and that counter, so
 * requests on several threads can share a plan.
 */
#include "FaultPlan.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace standin {

namespace {

std::vector<std::string> split(const std::string& text, char separator)
{
    // A trailing separator adds no empty part, so "stall:" yields one part and fails the argument
    // count in `parseKind`.
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
    {
        parts.push_back(part);
    }
    return parts;
}

bool positive(const std::string& text, int& out)
{
    // Nine digits at most keep the value within an int, so `atoi` cannot overflow. Signs and
    // spaces are refused too.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
    {
        return false;
    }
    out = std::atoi(text.c_str());
    return out > 0;
}

bool parseKind(const std::vector<std::string>& parts, Fault& fault)
{
    const std::string& name = parts[0];
    const size_t arguments = parts.size() - 1;
    if (name == "500" && arguments == 0)
    {
        fault.kind = Fault::Kind::Status500;
        return true;
    }
    if (name == "empty" && arguments == 0)
    {
        fault.kind = Fault::Kind::EmptyBody;
        return true;
    }
    if (name == "close" && arguments == 0)
    {
        fault.kind = Fault::Kind::CloseSocket;
        return true;
    }
    if (name == "stall" && arguments == 1)
    {
        fault.kind = Fault::Kind::Stall;
        return positive(parts[1], fault.value);
    }
    if (name == "error" && arguments == 1)
    {
        fault.kind = Fault::Kind::ErrorReply;
        return positive(parts[1], fault.value);
    }
    if (name == "throttle" && arguments == 2)
    {
        fault.kind = Fault::Kind::Throttle;
        return positive(parts[1], fault.value) && positive(parts[2], fault.pauseMs);
    }
    return false;
}

} // namespace

bool FaultPlan::parse(const std::string& spec, std::string& route, Fault& fault)
{
    // The last equals sign splits the spec, so a path may contain one: "GET /a=b=500" gives the
    // route "GET /a=b".
    const size_t equals = spec.rfind('=');
    if (equals == std::string::npos || equals == 0)
    {
        return false;
    }
    route = spec.substr(0, equals);
    std::string what = spec.substr(equals + 1);
    fault = Fault();
    // No fault name contains an "x", so the last one can only start the use count: "stall:200x3"
    // leaves "stall:200" with 3 uses.
    const size_t times = what.rfind('x');
    if (times != std::string::npos && times > 0)
    {
        if (!positive(what.substr(times + 1), fault.uses))
        {
            return false;
        }
        what = what.substr(0, times);
    }
    const std::vector<std::string> parts = split(what, ':');
    // A route needs the space between method and path, as requests are looked up by both.
    return route.find(' ') != std::string::npos && !parts.empty() && parseKind(parts, fault);
}

void FaultPlan::set(const std::string& route, const Fault& fault)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_faults[route] = fault;
}

void FaultPlan::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_faults.clear();
}

bool FaultPlan::take(const std::string& route, Fault& fault)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_faults.find(route);
    if (it == m_faults.end())
    {
        return false;
    }
    fault = it->second;
    fault.releaseMark = m_releaseCount;
    // Zero uses means no countdown, so that fault stays. The caller already holds its copy when
    // the last use erases the entry.
    if (it->second.uses > 0 && --it->second.uses == 0)
    {
        m_faults.erase(it);
    }
    return true;
}

void FaultPlan::stall(const Fault& fault)
{
    const int ms = std::min(std::max(fault.value, 0), kMaxStallMs);
    std::unique_lock<std::mutex> lock(m_mutex);
    // Comparing with the mark from `take` catches a release that came before this wait began, and
    // ignores spurious wake-ups. The mutex is free while waiting.
    m_released.wait_for(lock, std::chrono::milliseconds(ms), [&] { return m_releaseCount != fault.releaseMark; });
}

void FaultPlan::releaseStalls()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_releaseCount;
    }
    m_released.notify_all();
}

} // namespace standin
