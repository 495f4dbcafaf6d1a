#include "StandInRequests.h"

#include "Awaiting.h"

namespace testkit {

std::unique_ptr<standin::StandInServer> startWorldStandIn(std::string& error)
{
    standin::StandInOptions options;
    options.worldFile = STANDIN_WORLD_FILE;
    options.echoLog = false;
    std::unique_ptr<standin::StandInServer> server(new standin::StandInServer(options));
    if (!server->start(error))
    {
        server.reset();
    }
    return server;
}

std::vector<standin::ReceivedRequest> awaitRequests(const standin::StandInServer& server, const std::string& method,
                                                    const std::string& path, size_t expected,
                                                    const std::function<void()>& step,
                                                    std::chrono::milliseconds limit)
{
    std::vector<standin::ReceivedRequest> found;
    const auto collect = [&] {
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
    collect();
    return found;
}

} // namespace testkit
