/*
 * Runs a loopback WebSocket server on two threads. The service thread drives libwebsockets, whose
 * callbacks reach onEvent; the timer thread moves frames from m_timed into the outboxes of the
 * player's sockets once they fall due. State shared between threads changes under m_mutex, and
 * wakeService then makes the service thread ask for a writable event on each socket with work,
 * which sends the frame or closes the socket. A socket receives frames only after its register
 * frame has passed m_check.
 */
#include "PushChannel.h"

#include "notify.pb.h"

#include <libwebsockets.h>

#include <algorithm>
#include <cstring>

namespace standin {

namespace {

const int32_t kNotifyFrameId = 6000;
const int32_t kRegisterFrameId = 6001;
const char kLoopback[] = "127.0.0.1";
const char kProtocolName[] = "standin-push";
// The name the game's client offers when it asks for no sub-protocol of its own.
const char kClientDefaultProtocolName[] = "default-protocol";

// The context's user pointer leads from the C callback back to the channel. Per-socket state is
// kept in m_connections, so the protocols ask for no session memory and that argument stays
// unnamed.
int serviceCallback(lws* socket, lws_callback_reasons reason, void*, void* in, size_t length)
{
    lws_context* context = lws_get_context(socket);
    PushChannel* channel = context ? static_cast<PushChannel*>(lws_context_user(context)) : nullptr;
    return channel ? channel->onEvent(socket, reason, in, length) : 0;
}

const lws_protocols kProtocols[] = {
    {kProtocolName, serviceCallback, 0, PushChannel::kMaxFrameBytes, 0, nullptr, 0},
    {kClientDefaultProtocolName, serviceCallback, 0, PushChannel::kMaxFrameBytes, 0, nullptr, 0},
    {nullptr, nullptr, 0, 0, 0, nullptr, 0},
};

// The register frame's player id and token, or an empty id with the cause.
std::string registeredPlayer(const std::string& bytes, std::string& token, std::string& cause)
{
    game::s_message frame;
    if (!frame.ParseFromString(bytes))
    {
        cause = "not an s_message";
        return std::string();
    }
    if (frame.id() != kRegisterFrameId)
    {
        cause = "frame id " + std::to_string(frame.id()) + " before registering";
        return std::string();
    }
    game::c_register registration;
    if (!registration.ParseFromString(frame.data()) || registration.id().empty())
    {
        cause = "an unreadable c_register";
        return std::string();
    }
    token = registration.token();
    return registration.id();
}

} // namespace

PushChannel::PushChannel(ServerLog& log, RegisterCheck check, RegisteredHook registered)
    : m_log(log)
    , m_check(std::move(check))
    , m_registered(std::move(registered))
{
}

PushChannel::~PushChannel()
{
    stop();
}

bool PushChannel::start(int port, std::string& error)
{
    lws_set_log_level(LLL_ERR, nullptr);
    lws_context_creation_info info;
    std::memset(&info, 0, sizeof(info));
    info.port = port;
    info.iface = kLoopback;
    info.protocols = kProtocols;
    info.user = this;
    info.gid = -1;
    info.uid = -1;
    info.options = LWS_SERVER_OPTION_DISABLE_IPV6;
    m_context = lws_create_context(&info);
    if (!m_context)
    {
        error = "the push channel cannot listen on port " + std::to_string(port);
        return false;
    }
    // Read back from the listening vhost, so that port() holds the real number when 0 was asked
    // for and the system chose one.
    m_port = lws_get_vhost_listen_port(lws_get_vhost_by_name(m_context, "default"));
    // Must be set before the threads start, since both loops end as soon as they find it false.
    m_running = true;
    m_service = std::thread(&PushChannel::serviceLoop, this);
    m_timer = std::thread(&PushChannel::timerLoop, this);
    return true;
}

// Does nothing when the channel is not running, so the destructor can follow an explicit stop. It
// joins both threads, so it must not be called from m_check or m_registered, which run on the
// service thread.
void PushChannel::stop()
{
    if (!m_context)
    {
        return;
    }
    {
        // Changed under the lock so that the timer thread cannot miss the wake-up between testing
        // the flag and starting to wait.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_running = false;
    }
    m_timerWake.notify_all();
    lws_cancel_service(m_context);
    m_service.join();
    m_timer.join();
    // Both threads use the context and must have ended first. Closing the sockets can call onEvent
    // on this thread, so m_mutex must not be held here.
    lws_context_destroy(m_context);
    m_context = nullptr;
    m_connections.clear();
}

void PushChannel::serviceLoop()
{
    for (;;)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (!m_running)
            {
                return;
            }
        }
        // Called without the lock, because the callbacks it runs lock m_mutex themselves.
        lws_service(m_context, 0);
    }
}

void PushChannel::timerLoop()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (m_running)
    {
        const auto now = std::chrono::steady_clock::now();
        // An idle thread sleeps an hour at most. With frames due in 200 and 900 ms it wakes at
        // 200, queues the first and waits for the second; a new frame wakes it to work out the
        // time again.
        auto next = now + std::chrono::hours(1);
        bool delivered = false;
        for (auto it = m_timed.begin(); it != m_timed.end();)
        {
            if (it->due <= now)
            {
                deliver(it->playerId, it->frame);
                delivered = true;
                it = m_timed.erase(it);
            }
            else
            {
                next = std::min(next, it->due);
                ++it;
            }
        }
        if (delivered)
        {
            wakeService();
        }
        m_timerWake.wait_until(lock, next);
    }
}

void PushChannel::notify(const std::string& playerId, const std::vector<std::pair<int32_t, int32_t>>& notifies,
                         int delayMs)
{
    game::m_notifies batch;
    for (const auto& entry : notifies)
    {
        game::CNotify& notify = *batch.add_notifies();
        notify.set_notify_type(entry.first);
        notify.set_seconds(entry.second);
    }
    game::s_message frame;
    frame.set_id(kNotifyFrameId);
    batch.SerializeToString(frame.mutable_data());
    Timed timed;
    // A negative delay counts as 0. Even then the timer thread delivers the frame, so the player's
    // sockets are looked up when it falls due, not now.
    timed.due = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(delayMs, 0));
    timed.playerId = playerId;
    frame.SerializeToString(&timed.frame);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_timed.push_back(timed);
    }
    m_timerWake.notify_all();
}

void PushChannel::deliver(const std::string& playerId, const std::string& frame)
{
    bool anyone = false;
    for (auto& entry : m_connections)
    {
        if (entry.second.playerId == playerId)
        {
            entry.second.outbox.push_back(frame);
            anyone = true;
        }
    }
    // Nothing is kept for a player who registers later.
    if (!anyone)
    {
        m_log.write("push: no registered socket for player " + playerId + ", frame dropped");
    }
}

void PushChannel::wakeService()
{
    if (m_context)
    {
        // This call is allowed from other threads; asking for a writable event is not, so that is
        // left to the service thread.
        lws_cancel_service(m_context);
    }
}

void PushChannel::sendRaw(const std::string& playerId, const std::string& bytes)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        deliver(playerId, bytes);
    }
    wakeService();
}

void PushChannel::closePlayer(const std::string& playerId)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto& entry : m_connections)
        {
            if (entry.second.playerId == playerId)
            {
                // Only marks the socket: its queued frames go out before the writable event closes
                // it.
                entry.second.closing = true;
            }
        }
    }
    wakeService();
}

std::vector<std::string> PushChannel::registrations() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_registrations;
}

std::vector<std::string> PushChannel::registerFrames() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_registerFrames;
}

size_t PushChannel::connectionCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_connections.size();
}

int PushChannel::onEvent(lws* socket, int reason, void* in, size_t length)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    switch (reason)
    {
    case LWS_CALLBACK_ESTABLISHED:
        m_connections[socket] = Connection();
        return 0;
    case LWS_CALLBACK_CLOSED:
        m_connections.erase(socket);
        return 0;
    case LWS_CALLBACK_EVENT_WAIT_CANCELLED:
        for (auto& entry : m_connections)
        {
            if (!entry.second.outbox.empty() || entry.second.closing)
            {
                lws_callback_on_writable(entry.first);
            }
        }
        return 0;
    case LWS_CALLBACK_RECEIVE:
    {
        Connection& connection = m_connections[socket];
        connection.received.append(static_cast<const char*>(in), length);
        // The limit covers the whole message gathered from its fragments; 4096 bytes pass, 4097
        // close the socket.
        if (connection.received.size() > kMaxFrameBytes)
        {
            m_log.write("push: a frame over the size limit, socket closed");
            return -1;
        }
        if (!lws_is_final_fragment(socket))
        {
            return 0;
        }
        const std::string bytes = connection.received;
        connection.received.clear();
        if (!connection.playerId.empty())
        {
            return 0;
        }
        std::string cause;
        std::string token;
        const std::string playerId = registeredPlayer(bytes, token, cause);
        // m_check comes from the channel's owner and may call back into the channel, which would
        // deadlock on m_mutex. The entry may change meanwhile, so it is looked up again afterwards
        // and connection is no longer used.
        lock.unlock();
        const bool accepted = !playerId.empty() && m_check(playerId, token);
        lock.lock();
        auto found = m_connections.find(socket);
        if (found == m_connections.end())
        {
            return 0;
        }
        if (!accepted)
        {
            m_log.write("push: register refused: " + (cause.empty() ? "no live login of the player with that token" : cause));
            found->second.closing = true;
            lws_callback_on_writable(socket);
            return 0;
        }
        // Set before the hook runs, so that a frame sent from the hook finds this socket.
        found->second.playerId = playerId;
        m_registrations.push_back(playerId);
        m_registerFrames.push_back(bytes);
        m_log.write("push: registered player " + playerId);
        lock.unlock();
        m_registered(playerId);
        return 0;
    }
    case LWS_CALLBACK_SERVER_WRITEABLE:
    {
        Connection& connection = m_connections[socket];
        if (connection.outbox.empty())
        {
            if (connection.closing)
            {
                lws_close_reason(socket, LWS_CLOSE_STATUS_POLICY_VIOLATION, nullptr, 0);
                return -1;
            }
            return 0;
        }
        const std::string frame = connection.outbox.front();
        connection.outbox.pop_front();
        // lws_write puts the frame header into the LWS_PRE bytes ahead of the payload, so the
        // buffer must provide that room.
        std::vector<unsigned char> buffer(LWS_PRE + frame.size());
        std::memcpy(buffer.data() + LWS_PRE, frame.data(), frame.size());
        if (lws_write(socket, buffer.data() + LWS_PRE, frame.size(), LWS_WRITE_BINARY) < static_cast<int>(frame.size()))
        {
            return -1;
        }
        // One write is made for each writable event, so the rest needs another: two queued frames
        // and a close take three events.
        if (!connection.outbox.empty() || connection.closing)
        {
            lws_callback_on_writable(socket);
        }
        return 0;
    }
    default:
        return 0;
    }
}

} // namespace standin
