/*
 * Runs a socket's worker thread and carries messages both ways through two queues, each under its
 * own mutex. The worker calls the socket's start, loop and end methods in that order, while the
 * scheduler calls update() on the main thread to deliver one event per frame. A third mutex and a
 * condition variable let a quit request wake the worker from its pause. Stopping takes two calls,
 * quitSubThread() and then joinSubThread().
 */
#include "network/WsThreadHelper.h"

#include <chrono>
#include <system_error>

#include "CCDirector.h"
#include "CCScheduler.h"
#include "network/NetworkWorkers.h"
#include "network/WebSocket.h"
#include "network/WsMessage.h"

NS_CC_EXT_BEGIN

namespace {

// The worker services the connection at most twenty times a second.
const std::chrono::milliseconds kRoundPause(50);

engine2d::CCScheduler* scheduler()
{
    return engine2d::CCDirector::sharedDirector()->getScheduler();
}

void deleteAll(std::list<WsMessage*>& queue)
{
    for (WsMessage* msg : queue)
    {
        delete msg;
    }
    queue.clear();
}

} // namespace

WsThreadHelper::WsThreadHelper()
    : m_ws(nullptr)
    , m_needQuit(false)
    , m_threadCreated(false)
{
    scheduler()->scheduleUpdateForTarget(this, 0, false);
}

WsThreadHelper::~WsThreadHelper()
{
    // The registered callback holds this pointer, so it is removed before anything is torn down.
    NetworkWorkers::remove(this);
    joinSubThread();
    // With the worker joined, nothing else uses the queues, so no lock is taken.
    deleteAll(m_UIWsMessageQueue);
    deleteAll(m_subThreadWsMessageQueue);
}

bool WsThreadHelper::createThread(WebSocket* ws)
{
    m_ws = ws;
    NetworkWorkers::add(this, [this] {
        quitSubThread();
        joinSubThread();
    });
    try
    {
        m_subThreadInstance = std::thread(wsThreadEntry, this);
    }
    catch (const std::system_error&)
    {
        // The thread object stays empty, so a later joinSubThread() does nothing.
        return false;
    }
    m_threadCreated = true;
    return true;
}

void WsThreadHelper::wsThreadEntry(WsThreadHelper* helper)
{
    WebSocket* ws = helper->m_ws;
    ws->onSubThreadStarted();
    while (!helper->m_needQuit && !ws->onSubThreadLoop())
    {
    }
    ws->onSubThreadEnded();
}

void WsThreadHelper::joinSubThread()
{
    if (m_subThreadInstance.joinable())
    {
        m_subThreadInstance.join();
    }
}

void WsThreadHelper::quitSubThread()
{
    {
        // The flag is set under the mutex that sleepRound() holds while it tests it; otherwise the
        // wake-up could fall between the test and the wait and be lost.
        std::lock_guard<std::mutex> lock(m_sleepMutex);
        m_needQuit = true;
    }
    m_wakeUp.notify_all();
}

void WsThreadHelper::sleepRound()
{
    std::unique_lock<std::mutex> lock(m_sleepMutex);
    // The predicate ends the wait at once if the quit came before it, and ignores spurious
    // wake-ups.
    m_wakeUp.wait_for(lock, kRoundPause, [this] { return m_needQuit.load(); });
}

void WsThreadHelper::sendMessageToUIThread(WsMessage* msg)
{
    std::lock_guard<std::mutex> lock(m_UIWsMessageQueueMutex);
    m_UIWsMessageQueue.push_back(msg);
}

void WsThreadHelper::sendMessageToSubThread(WsMessage* msg)
{
    std::lock_guard<std::mutex> lock(m_subThreadWsMessageQueueMutex);
    m_subThreadWsMessageQueue.push_back(msg);
}

WsMessage* WsThreadHelper::takeSubThreadMessage()
{
    std::lock_guard<std::mutex> lock(m_subThreadWsMessageQueueMutex);
    if (m_subThreadWsMessageQueue.empty())
    {
        return nullptr;
    }
    WsMessage* msg = m_subThreadWsMessageQueue.front();
    m_subThreadWsMessageQueue.pop_front();
    return msg;
}

bool WsThreadHelper::hasSubThreadMessages()
{
    std::lock_guard<std::mutex> lock(m_subThreadWsMessageQueueMutex);
    return !m_subThreadWsMessageQueue.empty();
}

void WsThreadHelper::update(float dt)
{
    CC_UNUSED_PARAM(dt);
    WsMessage* msg = nullptr;
    {
        // The lock covers only the removal, so the worker can go on queueing while the delegate
        // runs.
        std::lock_guard<std::mutex> lock(m_UIWsMessageQueueMutex);
        if (!m_UIWsMessageQueue.empty())
        {
            msg = m_UIWsMessageQueue.front();
            m_UIWsMessageQueue.pop_front();
        }
    }
    if (msg)
    {
        // The delegate may destroy the socket (and let go of this helper) in there.
        m_ws->onUIThreadReceiveMessage(msg);
        // Uses only the local pointer: after the call above no member may be touched, as this
        // helper may be gone.
        delete msg;
    }
}

void WsThreadHelper::unscheduleUpdate()
{
    scheduler()->unscheduleUpdateForTarget(this);
}

NS_CC_EXT_END
