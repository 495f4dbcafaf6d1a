#ifndef EXTENSIONS_NETWORK_HTTPWORKER_H
#define EXTENSIONS_NETWORK_HTTPWORKER_H

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "network/HttpTransferSettings.h"

NS_CC_EXT_BEGIN

class CCHttpResponse;

// The HTTP client's worker thread with its two queues. Responses travel through it
// unfinished (each already holding its request) and come back filled in; reference
// counts are only ever changed on the main thread, since they are not atomic.
class HttpWorker
{
public:
    explicit HttpWorker(const HttpTransferSettings& settings);
    // Stops the thread (a transfer in progress is abandoned) and releases, undelivered,
    // every response still in either queue.
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    // Main thread: queues a transfer; the worker takes over the caller's reference.
    void enqueue(CCHttpResponse* response);
    // Main thread: the oldest finished response, or null; the caller gets its reference.
    CCHttpResponse* takeResponse();

private:
    // Ends the thread, abandoning a transfer in progress; the queues are left as they are.
    void stopThread();
    void networkThread();
    CCHttpResponse* waitForRequest();
    void perform(CCHttpResponse* response);

    const HttpTransferSettings m_settings;
    std::atomic<bool> m_needQuit;
    std::mutex m_requestQueueMutex;
    std::mutex m_responseQueueMutex;
    std::condition_variable m_sleepCondition;
    std::deque<CCHttpResponse*> m_requestQueue;
    std::deque<CCHttpResponse*> m_responseQueue;
    std::thread m_thread;
};

NS_CC_EXT_END

#endif
