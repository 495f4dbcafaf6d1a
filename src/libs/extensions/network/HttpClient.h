#ifndef EXTENSIONS_NETWORK_HTTPCLIENT_H
#define EXTENSIONS_NETWORK_HTTPCLIENT_H

#include <memory>

#include "network/HttpRequest.h"
#include "network/HttpResponse.h"
#include "network/HttpTransferSettings.h"

NS_CC_EXT_BEGIN

class HttpWorker;

// Performs requests one at a time, in sending order, on one worker thread, and hands each
// response to its request's callback on the main thread, at most one per frame.
// Main thread only.
class CCHttpClient : public engine2d::CCObject
{
public:
    static CCHttpClient* getInstance();
    static void destroyInstance();

    // Queues the request; its callback follows on a later frame. The caller may release
    // its own reference at once.
    void send(CCHttpRequest* request);

    // The per-frame step: delivers the oldest finished response, if any.
    void dispatchResponseCallbacks(float delta);

    // Starts the worker on first use.
    bool lazyInitThreadSemphore();

    int getTimeoutForConnect() const { return static_cast<int>(m_settings.connectTimeoutSeconds); }
    int getTimeoutForRead() const { return static_cast<int>(m_settings.readTimeoutSeconds); }

private:
    CCHttpClient();
    ~CCHttpClient() override;

    void setDispatchPaused(bool paused);

    HttpTransferSettings m_settings;
    std::unique_ptr<HttpWorker> m_worker;
    // Requests sent whose responses have not been dispatched yet.
    int m_pendingCount;
};

NS_CC_EXT_END

#endif
