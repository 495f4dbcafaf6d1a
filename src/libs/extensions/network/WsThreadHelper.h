#ifndef EXTENSIONS_NETWORK_WSTHREADHELPER_H
#define EXTENSIONS_NETWORK_WSTHREADHELPER_H

#include <atomic>
#include <condition_variable>
#include <list>
#include <mutex>
#include <thread>

#include "ExtensionMacros.h"
#include "cocoa/CCObject.h"

NS_CC_EXT_BEGIN

class WebSocket;
struct WsMessage;

// A socket's worker thread and the two queues between it and the main thread. Its update,
// scheduled every frame, hands the main thread one message per frame.
class WsThreadHelper : public engine2d::CCObject
{
public:
    WsThreadHelper();
    ~WsThreadHelper() override;

    // Starts the worker for the socket; false when the thread could not be made.
    bool createThread(WebSocket* ws);
    // Asks the worker to end and waits for it; nothing when it never started.
    void joinSubThread();
    // Ends the worker's loop after its current round.
    void quitSubThread();
    // Whether createThread ever started a worker.
    bool createdThread() const { return m_threadCreated; }

    // Worker: waits one round's pause, cut short when asked to quit.
    void sleepRound();

    void sendMessageToUIThread(WsMessage* msg);
    void sendMessageToSubThread(WsMessage* msg);
    // Worker: the oldest message for it, or null; the caller frees it.
    WsMessage* takeSubThreadMessage();
    bool hasSubThreadMessages();

    void update(float dt) override;
    // Stops the per-frame delivery; messages still queued for the main thread are dropped.
    void unscheduleUpdate();

private:
    static void wsThreadEntry(WsThreadHelper* helper);

    std::list<WsMessage*> m_UIWsMessageQueue;
    std::list<WsMessage*> m_subThreadWsMessageQueue;
    std::mutex m_UIWsMessageQueueMutex;
    std::mutex m_subThreadWsMessageQueueMutex;
    std::mutex m_sleepMutex;
    std::condition_variable m_wakeUp;
    std::thread m_subThreadInstance;
    WebSocket* m_ws;
    std::atomic<bool> m_needQuit;
    bool m_threadCreated;
};

NS_CC_EXT_END

#endif
