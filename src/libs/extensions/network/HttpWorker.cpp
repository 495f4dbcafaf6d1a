/*
 * Runs queued HTTP transfers one after another on a single thread. enqueue() puts a response
 * object in the request queue and wakes the thread, which takes it out, fills it in perform() and
 * moves it to the response queue for takeResponse(). Each queue has its own mutex, and neither is
 * held during a transfer. m_needQuit ends both the wait for work and a running transfer.
 */
#include "network/HttpWorker.h"

#include <string>

#include "network/CURLRaii.h"
#include "network/HttpResponse.h"
#include "network/NetworkWorkers.h"

NS_CC_EXT_BEGIN

namespace {

const long kHttpOk = 200;
const char* const kUnknownTypeError = "request type not set";

void releaseAll(std::deque<CCHttpResponse*>& queue)
{
    for (CCHttpResponse* response : queue)
    {
        response->release();
    }
    queue.clear();
}

} // namespace

HttpWorker::HttpWorker(const HttpTransferSettings& settings)
    : m_settings(settings)
    , m_needQuit(false)
{
    // Registered before the thread starts, so the exit handler already knows of it. The thread
    // starts last, when every member it uses is built.
    NetworkWorkers::add(this, [this] { stopThread(); });
    m_thread = std::thread(&HttpWorker::networkThread, this);
}

HttpWorker::~HttpWorker()
{
    // Removed first, so a later stopAll() does not call into a destroyed worker. The queues are
    // emptied only after the join, when no other thread uses them.
    NetworkWorkers::remove(this);
    stopThread();
    releaseAll(m_requestQueue);
    releaseAll(m_responseQueue);
}

void HttpWorker::stopThread()
{
    {
        std::lock_guard<std::mutex> lock(m_requestQueueMutex);
        // Set under the mutex although it is atomic: otherwise the worker could test it, miss the
        // notification and then sleep for good, leaving the join below waiting.
        m_needQuit = true;
    }
    m_sleepCondition.notify_one();
    // The exit handler and the destructor may both come here; the second call finds nothing to
    // join.
    if (m_thread.joinable())
    {
        m_thread.join();
    }
}

void HttpWorker::enqueue(CCHttpResponse* response)
{
    {
        std::lock_guard<std::mutex> lock(m_requestQueueMutex);
        m_requestQueue.push_back(response);
    }
    m_sleepCondition.notify_one();
}

CCHttpResponse* HttpWorker::takeResponse()
{
    std::lock_guard<std::mutex> lock(m_responseQueueMutex);
    if (m_responseQueue.empty())
    {
        return nullptr;
    }
    CCHttpResponse* response = m_responseQueue.front();
    m_responseQueue.pop_front();
    return response;
}

void HttpWorker::networkThread()
{
    while (CCHttpResponse* response = waitForRequest())
    {
        // A transfer cut short by quitting is queued like any other, so the destructor finds and
        // releases it.
        perform(response);
        std::lock_guard<std::mutex> lock(m_responseQueueMutex);
        m_responseQueue.push_back(response);
    }
}

// The next queued transfer, or null once the worker is told to quit. The queue is checked
// under the mutex before sleeping, so a request queued meanwhile is never missed.
CCHttpResponse* HttpWorker::waitForRequest()
{
    std::unique_lock<std::mutex> lock(m_requestQueueMutex);
    m_sleepCondition.wait(lock, [this] { return m_needQuit || !m_requestQueue.empty(); });
    // Quitting goes before waiting work: requests still queued are not started.
    if (m_needQuit)
    {
        return nullptr;
    }
    CCHttpResponse* response = m_requestQueue.front();
    m_requestQueue.pop_front();
    return response;
}

void HttpWorker::perform(CCHttpResponse* response)
{
    CCHttpRequest* request = response->getHttpRequest();
    // A new handle for each request, so no option or header carries over from the one before.
    CURLRaii curl;
    bool ok = false;
    switch (request->getRequestType())
    {
    case CCHttpRequest::kHttpGet:
        ok = curl.init(request, response, m_settings, &m_needQuit)
            && curl.setOption(CURLOPT_FOLLOWLOCATION, curl.mayFollowRedirects(request) ? 1L : 0L);
        break;
    // libcurl does not copy the POSTFIELDS bytes; they stay valid because the response holds the
    // request. Redirects are left at libcurl's default, which is not to follow them.
    case CCHttpRequest::kHttpPost:
    case CCHttpRequest::kHttpPut:
        // An empty body is still a body: without fields the transport would read standard input.
        ok = curl.init(request, response, m_settings, &m_needQuit)
            && (request->getRequestType() == CCHttpRequest::kHttpPost
                    ? curl.setOption(CURLOPT_POST, 1L)
                    : curl.setOption(CURLOPT_CUSTOMREQUEST, "PUT"))
            && curl.setOption(CURLOPT_POSTFIELDS, request->getRequestDataSize() > 0 ? request->getRequestData() : "")
            && curl.setOption(CURLOPT_POSTFIELDSIZE, static_cast<long>(request->getRequestDataSize()));
        break;
    case CCHttpRequest::kHttpDelete:
        ok = curl.init(request, response, m_settings, &m_needQuit)
            && curl.setOption(CURLOPT_CUSTOMREQUEST, "DELETE")
            && curl.setOption(CURLOPT_FOLLOWLOCATION, curl.mayFollowRedirects(request) ? 1L : 0L);
        break;
    default:
        response->setSucceeded(false);
        response->setResponseCode(-1);
        response->setErrorBuffer(kUnknownTypeError);
        return;
    }
    long code = -1;
    ok = ok && curl.perform(&code);
    // Only 200 counts as success. A 404 that arrives whole gives code 404, not succeeded, with an
    // empty error text; a failed transfer gives -1 and a reason.
    response->setResponseCode(ok ? static_cast<int>(code) : -1);
    response->setSucceeded(ok && code == kHttpOk);
    response->setErrorBuffer(curl.errorText().c_str());
}

NS_CC_EXT_END
