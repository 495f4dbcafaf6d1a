#ifndef TOOLS_SERVER_PUSHCHANNEL_H
#define TOOLS_SERVER_PUSHCHANNEL_H

#include "ServerLog.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct lws;
struct lws_context;

namespace standin {

// The push channel's WebSocket server on 127.0.0.1: it checks and records the register
// frame each socket sends first, and sends notification frames to a registered player,
// at once or after a delay.
class PushChannel
{
public:
    // Whether a player id may register: it has a live login with this session token.
    typedef std::function<bool(const std::string& playerId, const std::string& token)> RegisterCheck;
    // Called, outside the channel's lock, once a player's socket has registered.
    typedef std::function<void(const std::string& playerId)> RegisteredHook;

    static constexpr size_t kMaxFrameBytes = 4096;

    PushChannel(ServerLog& log, RegisterCheck check, RegisteredHook registered);
    ~PushChannel();
    PushChannel(const PushChannel&) = delete;
    PushChannel& operator=(const PushChannel&) = delete;

    bool start(int port, std::string& error);
    void stop();
    int port() const { return m_port; }

    // One `m_notifies` frame with these notification types (and their seconds) to every
    // socket the player registered, after the delay.
    void notify(const std::string& playerId, const std::vector<std::pair<int32_t, int32_t>>& notifies,
                int delayMs = 0);

    // Any bytes as one binary frame to every socket the player registered, at once.
    void sendRaw(const std::string& playerId, const std::string& bytes);
    // Closes every socket the player registered, from the server's side.
    void closePlayer(const std::string& playerId);

    // The player ids of every accepted register frame, in order of arrival.
    std::vector<std::string> registrations() const;
    // The bytes of every accepted register frame, in order of arrival.
    std::vector<std::string> registerFrames() const;
    // Sockets open now.
    size_t connectionCount() const;

    // libwebsockets' callback enters here.
    int onEvent(lws* socket, int reason, void* in, size_t length);

private:
    struct Connection
    {
        std::string playerId;
        std::string received;
        std::deque<std::string> outbox;
        bool closing = false;
    };

    struct Timed
    {
        std::chrono::steady_clock::time_point due;
        std::string playerId;
        std::string frame;
    };

    void serviceLoop();
    void timerLoop();
    // Under the lock: queues the frame on every socket of the player.
    void deliver(const std::string& playerId, const std::string& frame);
    void wakeService();

    ServerLog& m_log;
    RegisterCheck m_check;
    RegisteredHook m_registered;
    lws_context* m_context = nullptr;
    int m_port = 0;
    bool m_running = false;
    std::thread m_service;
    std::thread m_timer;
    mutable std::mutex m_mutex;
    std::condition_variable m_timerWake;
    std::map<lws*, Connection> m_connections;
    std::vector<Timed> m_timed;
    std::vector<std::string> m_registrations;
    std::vector<std::string> m_registerFrames;
};

} // namespace standin

#endif
