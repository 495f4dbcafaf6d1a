/*
 * Queues HTTP requests from the main thread and delivers their responses there, while a worker
 * thread does the transfers. send() wraps the request in a response object, counts it as pending
 * and hands it to the worker. The scheduler then calls dispatchResponseCallbacks(), which takes
 * finished responses back and runs their callbacks. The pending count decides whether that
 * scheduled call is running or paused.
 */
#include "network/HttpClient.h"

#include <mutex>

#include <curl/curl.h>

#include "CCConfiguration.h"
#include "CCDirector.h"
#include "CCScheduler.h"
#include "ccMacros.h"
#include "network/CURLLibrary.h"
#include "network/HttpWorker.h"

NS_CC_EXT_BEGIN

namespace {

const double kDefaultConnectTimeoutSeconds = 30;
const double kDefaultReadTimeoutSeconds = 60;
const bool kDefaultVerifyPeer = true;
const double kDefaultMaxReplyBytes = 4 * 1024 * 1024;

CCHttpClient* s_pHttpClient = nullptr;

HttpTransferSettings readSettings()
{
    engine2d::CCConfiguration* conf = engine2d::CCConfiguration::sharedConfiguration();
    HttpTransferSettings settings;
    // The cast drops fractions: a setting of 2.5 gives 2 seconds.
    settings.connectTimeoutSeconds =
        static_cast<long>(conf->getNumber("engine2d.http.connect_timeout", kDefaultConnectTimeoutSeconds));
    settings.readTimeoutSeconds =
        static_cast<long>(conf->getNumber("engine2d.http.read_timeout", kDefaultReadTimeoutSeconds));
    settings.verifyPeer = conf->getBool("engine2d.network.verify_peer", kDefaultVerifyPeer);
    // No value turns the cap off: a setting of zero or less keeps the default.
    const double maxReplyBytes = conf->getNumber("engine2d.http.max_reply_bytes", kDefaultMaxReplyBytes);
    settings.maxReplyBytes = static_cast<size_t>(maxReplyBytes > 0 ? maxReplyBytes : kDefaultMaxReplyBytes);
    return settings;
}

engine2d::CCScheduler* scheduler()
{
    return engine2d::CCDirector::sharedDirector()->getScheduler();
}

} // namespace

// The configuration is read when the instance is made, so later changes to it count only after
// destroyInstance() and a new call here.
CCHttpClient* CCHttpClient::getInstance()
{
    if (!s_pHttpClient)
    {
        s_pHttpClient = new CCHttpClient();
    }
    return s_pHttpClient;
}

void CCHttpClient::destroyInstance()
{
    CCAssert(s_pHttpClient, "s_pHttpClient");
    // Unscheduled before the release, so no later frame calls into a client that is gone.
    scheduler()->unscheduleSelector(schedule_selector(CCHttpClient::dispatchResponseCallbacks), s_pHttpClient);
    CCHttpClient* client = s_pHttpClient;
    s_pHttpClient = nullptr;
    client->release();
}

CCHttpClient::CCHttpClient()
    : m_settings(readSettings())
    , m_pendingCount(0)
{
    scheduler()->scheduleSelector(schedule_selector(CCHttpClient::dispatchResponseCallbacks), this, 0, false);
    setDispatchPaused(true);
}

CCHttpClient::~CCHttpClient()
{
    // Joins the network thread and drops undelivered responses, whose callbacks then never run.
    m_worker.reset();
}

bool CCHttpClient::lazyInitThreadSemphore()
{
    if (!m_worker)
    {
        // The transport's global set-up is not thread-safe; it runs once, here on the main thread.
        static std::once_flag s_globalInit;
        // libcurl is loaded here, before the first request, when it was not needed earlier.
        std::call_once(s_globalInit, [] {
            const CURLLibrary& curl = CURLLibrary::shared();
            if (curl.isLoaded())
            {
                curl.global_init(CURL_GLOBAL_ALL);
            }
        });
        // The worker is made even when libcurl could not be loaded; each GET, POST, PUT or DELETE
        // then fails with the library's reason and still reaches its callback.
        m_worker.reset(new HttpWorker(m_settings));
    }
    return true;
}

void CCHttpClient::send(CCHttpRequest* request)
{
    lazyInitThreadSemphore();
    // A null request starts the worker but leaves the pending count alone, as no response would
    // ever lower it again.
    if (!request)
    {
        return;
    }
    ++m_pendingCount;
    // The worker never touches the scheduler: the dispatch runs while anything is pending
    // and looks for finished responses itself.
    setDispatchPaused(false);
    // The response retains the request, and its own first reference passes to the worker.
    m_worker->enqueue(new CCHttpResponse(request));
}

void CCHttpClient::dispatchResponseCallbacks(float delta)
{
    CC_UNUSED_PARAM(delta);
    CCHttpResponse* response = m_worker ? m_worker->takeResponse() : nullptr;
    if (response)
    {
        // The pause test below comes after the callback, so a callback that sends another request
        // keeps the dispatch running: the count goes 1, 0, 1.
        --m_pendingCount;
        CCHttpRequest* request = response->getHttpRequest();
        engine2d::CCObject* pTarget = request->getTarget();
        SEL_HttpResponse pSelector = request->getSelector();
        if (pTarget && pSelector)
        {
            (pTarget->*pSelector)(this, response);
        }
        // Drops the reference taken from the worker; a callback that needs the response for longer
        // has to retain it.
        response->release();
    }
    if (m_pendingCount == 0)
    {
        setDispatchPaused(true);
    }
}

void CCHttpClient::setDispatchPaused(bool paused)
{
    if (paused)
    {
        scheduler()->pauseTarget(this);
    }
    else
    {
        scheduler()->resumeTarget(this);
    }
}

NS_CC_EXT_END
