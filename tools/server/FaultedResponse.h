#ifndef TOOLS_SERVER_FAULTEDRESPONSE_H
#define TOOLS_SERVER_FAULTEDRESPONSE_H

#include "FaultPlan.h"
#include "ServerLog.h"

#include <string>

namespace httplib {
struct Response;
} // namespace httplib

namespace standin {

// The response to one request under the fault plan. The fault of its route ("METHOD /path")
// is taken, and logged, as the request comes in; it may answer in place of the reply (a
// status 500, an empty body, an error reply), hold the request first (a stall), or change
// how the body goes out (throttled, or cut off after the head).
class FaultedResponse
{
public:
    FaultedResponse(FaultPlan& plan, ServerLog& log, const std::string& route);

    // True when the fault has answered the request, an error reply under `errorNetId`. A
    // stall holds the request here, then leaves the answer to the caller.
    bool answeredByFault(int errorNetId, httplib::Response& response);
    // The body as the fault lets it go out.
    void send(const std::string& body, httplib::Response& response) const;

private:
    void sendThrottled(const std::string& body, httplib::Response& response) const;

    FaultPlan& m_plan;
    ServerLog& m_log;
    const std::string m_route;
    Fault m_fault;
    const bool m_faulted;
};

} // namespace standin

#endif
