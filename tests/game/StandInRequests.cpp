/*
 * Polls the server's request list between steps and returns the matching requests, even when fewer
 * than expected came in time.
 */
#include "StandInRequests.h"

#include "Awaiting.h"

namespace testkit {

std::vector<standin::ReceivedRequest> awaitRequests(const standin::StandInServer& server, const std::string& method,
                                                    const std::string& path, size_t expected,
                                                    const std::function<void()>& step,
                                                    std::chrono::milliseconds limit)
{
    std::vector<standin::ReceivedRequest> found;
    const auto collect = [&] {
        // Each poll reads the whole list again, so keeping the old matches would count them twice.
        found.clear();
        for (const standin::ReceivedRequest& request : server.received())
        {
            if (request.method == method && request.target.rfind(path, 0) == 0)
            {
                found.push_back(request);
            }
        }
        return found.size() >= expected;
    };
    awaitWithSteps(collect, step, limit);
    // Picks up requests that arrived after the last poll.
    collect();
    return found;
}

} // namespace testkit
