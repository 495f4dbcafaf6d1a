/*
 * Applies a route's planned fault to one HTTP response. The constructor takes the fault once,
 * `answeredByFault` then either fills the response itself or lets the caller build a reply, and
 * `send` puts that reply out whole, in pieces or not at all. Callers should therefore ask
 * `answeredByFault` first and call `send` only when it returned false.
 */
#include "FaultedResponse.h"

#include "GameRoutes.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

namespace standin {

namespace {

const char* faultName(Fault::Kind kind)
{
    switch (kind)
    {
    case Fault::Kind::Status500:
        return "status 500";
    case Fault::Kind::Stall:
        return "stall";
    case Fault::Kind::EmptyBody:
        return "empty body";
    case Fault::Kind::ErrorReply:
        return "error reply";
    case Fault::Kind::Throttle:
        return "throttled body";
    case Fault::Kind::CloseSocket:
        return "socket close";
    }
    return "";
}

} // namespace

// The initialiser of `m_faulted` fills `m_fault`, so `m_fault` must stay declared before it in the
// class; otherwise its own construction would wipe the fault taken.
FaultedResponse::FaultedResponse(FaultPlan& plan, ServerLog& log, const std::string& route)
    : m_plan(plan)
    , m_log(log)
    , m_route(route)
    , m_faulted(plan.take(route, m_fault))
{
    if (m_faulted)
    {
        m_log.write("fault: " + std::string(faultName(m_fault.kind)) + " on " + m_route);
    }
}

bool FaultedResponse::answeredByFault(int errorNetId, httplib::Response& response)
{
    if (!m_faulted)
    {
        return false;
    }
    switch (m_fault.kind)
    {
    case Fault::Kind::Status500:
        response.status = 500;
        return true;
    case Fault::Kind::EmptyBody:
        response.set_content(std::string(), GameRoutes::kReplyType);
        return true;
    case Fault::Kind::ErrorReply:
        response.set_content(GameRoutes::error(errorNetId, m_fault.value, "fault").envelope(), GameRoutes::kReplyType);
        return true;
    case Fault::Kind::Stall:
        m_plan.stall(m_fault);
        return false;
    // Throttle and socket close need the finished body, so they wait for `send`.
    default:
        return false;
    }
}

void FaultedResponse::send(const std::string& body, httplib::Response& response) const
{
    // The announced length is at least 1 even for an empty body, so that there is a first piece to
    // refuse.
    if (m_faulted && m_fault.kind == Fault::Kind::CloseSocket)
    {
        // Refusing the first piece makes the server drop the connection after the head.
        response.set_content_provider(std::max<size_t>(body.size(), 1), GameRoutes::kReplyType,
                                      [](size_t, size_t, httplib::DataSink&) { return false; });
        return;
    }
    if (m_faulted && m_fault.kind == Fault::Kind::Throttle)
    {
        sendThrottled(body, response);
        return;
    }
    response.set_content(body, GameRoutes::kReplyType);
}

void FaultedResponse::sendThrottled(const std::string& body, httplib::Response& response) const
{
    // The provider runs after this method has returned, so it owns the body and the route through
    // its captures. The log is captured by pointer and must outlive the response.
    auto shared = std::make_shared<std::string>(body);
    const size_t piece = static_cast<size_t>(m_fault.value);
    const auto pause = std::chrono::milliseconds(m_fault.pauseMs);
    ServerLog* log = &m_log;
    const std::string route = m_route;
    response.set_content_provider(
        shared->size(), GameRoutes::kReplyType,
        [shared, piece, pause, log, route](size_t offset, size_t length, httplib::DataSink& sink) {
            if (offset > 0)
            {
                std::this_thread::sleep_for(pause);
            }
            // The last piece may be shorter: 10 bytes in pieces of 4 go out as 4, 4 and 2, and the
            // rounded-up division below logs (10 + 3) / 4 = 3 pieces. `parse` lets no piece size
            // of 0 through.
            const size_t count = std::min(piece, length);
            const bool written = sink.write(shared->data() + offset, count);
            if (written && offset + count == shared->size())
            {
                log->write("fault: " + route + " sent in " + std::to_string((shared->size() + piece - 1) / piece) +
                           " pieces");
            }
            return written;
        });
}

} // namespace standin
