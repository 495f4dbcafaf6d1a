#ifndef TESTS_SUPPORT_LOCALWEBSOCKETSERVER_H
#define TESTS_SUPPORT_LOCALWEBSOCKETSERVER_H

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "LocalTcpServer.h"

namespace testkit {

// A WebSocket server on 127.0.0.1 for one client at a time. It records the handshake and
// every message the client sends, and sends, fragments or closes when the test asks.
// The wait functions block until the event or a generous deadline (false then).
class LocalWebSocketServer : public LocalTcpServer
{
public:
    struct Message
    {
        bool binary;
        std::string bytes;
    };

    explicit LocalWebSocketServer(bool useTLS = false);
    ~LocalWebSocketServer() override;

    // "ws://127.0.0.1:<port><path>" (or wss).
    std::string url(const std::string& path) const;
    // While set, upgrade requests are answered with 404.
    void setRejectHandshake(bool reject);

    bool waitForConnection();
    bool waitForMessages(size_t count);
    bool waitForDisconnect();

    std::vector<Message> messages() const;
    // The Sec-WebSocket-Protocol offer and the path of the last handshake.
    std::string offeredProtocols() const;
    std::string requestedPath() const;
    // Whether the client ended the connection with a close frame.
    bool clientSentClose() const;

    void sendText(const std::string& text);
    void sendBinary(const std::string& bytes);
    // One message as several frames of at most pieceSize bytes each.
    void sendFragmented(const std::string& bytes, bool binary, size_t pieceSize);
    // Sends a close frame and ends the connection.
    void closeConnection();

protected:
    void serve(LocalStream& stream) override;

private:
    struct Command
    {
        std::string frames;
        bool closeAfter;
    };

    bool acceptUpgrade(LocalStream& stream);
    void exchangeFrames(LocalStream& stream);
    // False when the connection ends (a close frame or the end of the stream).
    bool readFrame(LocalStream& stream);
    bool runCommands(LocalStream& stream);
    void queueCommand(const Command& command);
    bool waitFor(const std::function<bool()>& condition);

    const bool m_useTLS;
    int m_wakePipe[2];
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_rejectHandshake;
    bool m_connected;
    bool m_disconnected;
    bool m_clientSentClose;
    std::string m_offeredProtocols;
    std::string m_requestedPath;
    std::vector<Message> m_messages;
    std::deque<Command> m_commands;
    // The message being gathered from fragments.
    Message m_partial;
};

} // namespace testkit

#endif
