/*
 * Serves canned HTTP answers chosen by request path and keeps a list of the requests it received.
 * The base class runs serve() on one thread per connection, which reads the head, reads the body
 * by its declared length, records the request and then replies. The request list, the redirect
 * target and the stopping flag are shared between those threads and the test, so one mutex guards
 * them.
 */
#include "LocalHttpServer.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace testkit {

namespace {

const char* const kStatusPrefix = "/status/";
const char* const kUnsizedPrefix = "/unsized/";

std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// extraHeaders must be empty or end each line with CRLF, because the CRLF after it forms the blank
// line that ends the head.
std::string reply(int code, const std::string& extraHeaders, const std::string& body)
{
    std::ostringstream out;
    out << "HTTP/1.1 " << code << " Test\r\n"
        << "Content-Length: " << body.size() << "\r\n"
        << "Connection: close\r\n"
        << extraHeaders << "\r\n"
        << body;
    return out.str();
}

// Splits an HTTP head into its request line's method and path and its header lines.
LocalHttpServer::SeenRequest parseHead(const std::string& head)
{
    LocalHttpServer::SeenRequest request;
    std::istringstream lines(head);
    std::string line;
    std::getline(lines, line);
    std::istringstream requestLine(line);
    requestLine >> request.method >> request.path;
    while (std::getline(lines, line))
    {
        // getline removes the line feed but leaves the carriage return. The blank line that ends
        // the head becomes empty here and is dropped.
        if (!line.empty() && line.back() == '\r')
        {
            line.pop_back();
        }
        if (!line.empty())
        {
            request.headers.push_back(line);
        }
    }
    return request;
}

size_t contentLength(const LocalHttpServer::SeenRequest& request)
{
    for (const std::string& header : request.headers)
    {
        // The name is compared in lower case, as HTTP header names ignore case. The number starts
        // after the 15 characters of the prefix, and strtoul skips the space before it. Without
        // the header the body counts as empty.
        if (lowerCase(header).rfind("content-length:", 0) == 0)
        {
            return std::strtoul(header.c_str() + 15, nullptr, 10);
        }
    }
    return 0;
}

} // namespace

bool LocalHttpServer::SeenRequest::hasHeader(const std::string& line) const
{
    return std::find(headers.begin(), headers.end(), line) != headers.end();
}

LocalHttpServer::LocalHttpServer(bool useTLS)
    : LocalTcpServer(useTLS)
    , m_useTLS(useTLS)
    , m_stoppingFlag(false)
{
    // Started last, because a connection thread may call serve() at once and needs the members
    // above.
    start();
}

LocalHttpServer::~LocalHttpServer()
{
    // Has to happen here and not just in the base destructor: by then the mutex and the request
    // list would be gone, and onStopping() would no longer reach this class.
    stop();
}

std::string LocalHttpServer::url(const std::string& path) const
{
    return std::string(m_useTLS ? "https" : "http") + "://127.0.0.1:" + std::to_string(port()) + path;
}

std::vector<LocalHttpServer::SeenRequest> LocalHttpServer::requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

void LocalHttpServer::redirectEverythingTo(const std::string& baseUrl)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_redirectBase = baseUrl;
}

void LocalHttpServer::record(const SeenRequest& request)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_requests.push_back(request);
}

void LocalHttpServer::onStopping()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the lock so that a waiter cannot miss the notification between testing the
        // flag and going to sleep.
        m_stoppingFlag = true;
    }
    m_stoppingCondition.notify_all();
}

void LocalHttpServer::waitUntilStopping()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_stoppingCondition.wait(lock, [this] { return m_stoppingFlag; });
}

void LocalHttpServer::serve(LocalStream& stream)
{
    const std::string head = stream.readHead();
    if (head.empty())
    {
        // No complete head arrived, so nothing is recorded or answered.
        return;
    }
    SeenRequest request = parseHead(head);
    request.body.resize(contentLength(request));
    if (!request.body.empty() && !stream.readExact(&request.body[0], request.body.size()))
    {
        return;
    }
    // Recorded before the answer is sent, so a client that has its reply can already find the
    // request in requests().
    record(request);
    std::string redirectBase;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Copied so that the lock is not held while writing to the socket.
        redirectBase = m_redirectBase;
    }

    // Tested first, so a redirect target overrides the special paths too, /hang included.
    if (!redirectBase.empty())
    {
        stream.writeAll(reply(307, "Location: " + redirectBase + request.path + "\r\n", ""));
    }
    else if (request.path.rfind(kStatusPrefix, 0) == 0)
    {
        // For /status/404 this is "404", used both as the number and in the body "status 404".
        const std::string code = request.path.substr(std::string(kStatusPrefix).size());
        stream.writeAll(reply(std::atoi(code.c_str()), "", "status " + code));
    }
    else if (request.path == "/redirect")
    {
        stream.writeAll(reply(302, "Location: /echo\r\n", ""));
    }
    else if (request.path.rfind(kUnsizedPrefix, 0) == 0)
    {
        const size_t size = std::strtoul(request.path.c_str() + std::string(kUnsizedPrefix).size(), nullptr, 10);
        stream.writeAll("HTTP/1.1 200 Test\r\nConnection: close\r\n\r\n" + std::string(size, 'u'));
    }
    else if (request.path == "/hang")
    {
        // Holds this connection's thread until stop() calls onStopping(), then returns without
        // writing.
        waitUntilStopping();
    }
    else
    {
        stream.writeAll(reply(200, "X-Echo-Method: " + request.method + "\r\n",
                              request.method + " " + request.path + " " + request.body));
    }
}

} // namespace testkit
