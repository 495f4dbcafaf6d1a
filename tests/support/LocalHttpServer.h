#ifndef TESTS_SUPPORT_LOCALHTTPSERVER_H
#define TESTS_SUPPORT_LOCALHTTPSERVER_H

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "LocalTcpServer.h"

namespace testkit {

// A small HTTP/1.1 server on 127.0.0.1 that answers by path and records what it was asked:
//   /status/N    code N, body "status N"
//   /redirect    302 to /echo
//   /unsized/N   200 with N bytes of body and no length: the closed connection ends it
//   /hang        no answer until the server stops
//   any other    200 with the header "X-Echo-Method: <method>" and the body
//                "<method> <path> <request body>"
// Every answer closes its connection. Once redirectEverythingTo is called, every request is
// answered with a 307 to the same path on the given base URL instead.
class LocalHttpServer : public LocalTcpServer
{
public:
    struct SeenRequest
    {
        std::string method;
        std::string path;
        // Header lines as received, without their line ends.
        std::vector<std::string> headers;
        std::string body;

        bool hasHeader(const std::string& line) const;
    };

    explicit LocalHttpServer(bool useTLS = false);
    ~LocalHttpServer() override;

    // "http://127.0.0.1:<port><path>" (or https).
    std::string url(const std::string& path) const;
    std::vector<SeenRequest> requests() const;
    void redirectEverythingTo(const std::string& baseUrl);

protected:
    void serve(LocalStream& stream) override;
    void onStopping() override;

private:
    void record(const SeenRequest& request);
    void waitUntilStopping();

    const bool m_useTLS;
    mutable std::mutex m_mutex;
    std::condition_variable m_stoppingCondition;
    bool m_stoppingFlag;
    std::vector<SeenRequest> m_requests;
    std::string m_redirectBase;
};

} // namespace testkit

#endif
