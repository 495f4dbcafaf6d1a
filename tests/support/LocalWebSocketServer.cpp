/*
 * Runs a WebSocket server that a test drives from its own thread. The connection thread answers
 * the upgrade request, then waits on the socket and a wake pipe together: incoming frames are
 * joined into messages, and the pipe signals queued commands, whose frames it writes out. All
 * socket writes therefore stay on the connection thread. Results and flags are shared under
 * m_mutex, and waitFor sleeps on m_changed until they satisfy a condition. The state describes one
 * connection at a time.
 */
#include "LocalWebSocketServer.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <sstream>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <openssl/evp.h>
#include <openssl/sha.h>

namespace testkit {

namespace {

const char* const kAcceptGuid = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
const std::chrono::seconds kWaitLimit(10);

// The two flags have the same value but belong to different bytes of a frame: kFin to the first,
// kMasked to the second.
const unsigned char kFin = 0x80;
const unsigned char kMasked = 0x80;
enum Opcode : unsigned char
{
    kContinuation = 0x0,
    kText = 0x1,
    kBinary = 0x2,
    kClose = 0x8,
    kPing = 0x9,
    kPong = 0xA,
};

// Returns the first matching line's value, or an empty string if there is none. The name is
// matched letter for letter, followed by a colon and one space.
std::string headerValue(const std::string& head, const std::string& name)
{
    std::istringstream lines(head);
    std::string line;
    const std::string prefix = name + ": ";
    while (std::getline(lines, line))
    {
        if (!line.empty() && line.back() == '\r')
        {
            line.pop_back();
        }
        if (line.compare(0, prefix.size(), prefix) == 0)
        {
            return line.substr(prefix.size());
        }
    }
    return std::string();
}

// The handshake proof: the client's key joined with the fixed GUID, hashed with SHA-1 and encoded
// in Base64.
std::string acceptKey(const std::string& key)
{
    const std::string text = key + kAcceptGuid;
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    // Base64 turns each 3 bytes, or part of them, into 4 characters: a 20-byte digest gives 4 * 7
    // = 28, plus one for the terminating zero that EVP_EncodeBlock adds.
    unsigned char encoded[4 * ((SHA_DIGEST_LENGTH + 2) / 3) + 1];
    EVP_EncodeBlock(encoded, digest, SHA_DIGEST_LENGTH);
    return reinterpret_cast<char*>(encoded);
}

// A server frame: never masked.
std::string frame(unsigned char opcode, bool fin, const std::string& payload)
{
    std::string out;
    out.push_back(static_cast<char>((fin ? kFin : 0) | opcode));
    const uint64_t len = payload.size();
    // Lengths below 126 fit in the second byte. Otherwise 126 or 127 there announces a length of 2
    // or 8 bytes, highest byte first: 300 is written as 126, 1, 44.
    if (len < 126)
    {
        out.push_back(static_cast<char>(len));
    }
    else if (len <= 0xFFFF)
    {
        out.push_back(126);
        out.push_back(static_cast<char>(len >> 8));
        out.push_back(static_cast<char>(len & 0xFF));
    }
    else
    {
        out.push_back(127);
        for (int shift = 56; shift >= 0; shift -= 8)
        {
            out.push_back(static_cast<char>((len >> shift) & 0xFF));
        }
    }
    return out + payload;
}

} // namespace

LocalWebSocketServer::LocalWebSocketServer(bool useTLS)
    : LocalTcpServer(useTLS)
    , m_useTLS(useTLS)
    , m_rejectHandshake(false)
    , m_connected(false)
    , m_disconnected(false)
    , m_clientSentClose(false)
    , m_partial{false, std::string()}
{
    // Neither end may block: runCommands reads until the pipe is empty, and a test thread must not
    // hang on a full pipe.
    if (::pipe2(m_wakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
    {
        m_wakePipe[0] = m_wakePipe[1] = -1;
    }
    start();
}

LocalWebSocketServer::~LocalWebSocketServer()
{
    // The connection threads poll the pipe, so they must have ended before it is closed.
    stop();
    ::close(m_wakePipe[0]);
    ::close(m_wakePipe[1]);
}

std::string LocalWebSocketServer::url(const std::string& path) const
{
    return std::string(m_useTLS ? "wss" : "ws") + "://127.0.0.1:" + std::to_string(port()) + path;
}

void LocalWebSocketServer::setRejectHandshake(bool reject)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_rejectHandshake = reject;
}

bool LocalWebSocketServer::waitFor(const std::function<bool()>& condition)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // The condition runs with m_mutex held, so it reads the members directly and must not call the
    // public getters, which lock the same mutex. The result is false if it still does not hold
    // after ten seconds.
    return m_changed.wait_for(lock, kWaitLimit, condition);
}

bool LocalWebSocketServer::waitForConnection()
{
    return waitFor([this] { return m_connected; });
}

bool LocalWebSocketServer::waitForMessages(size_t count)
{
    // Counts all messages since the server was created, not those since the last wait.
    return waitFor([this, count] { return m_messages.size() >= count; });
}

bool LocalWebSocketServer::waitForDisconnect()
{
    // The flag stays set after a connection ends until the next one is accepted.
    return waitFor([this] { return m_disconnected; });
}

std::vector<LocalWebSocketServer::Message> LocalWebSocketServer::messages() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_messages;
}

std::string LocalWebSocketServer::offeredProtocols() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_offeredProtocols;
}

std::string LocalWebSocketServer::requestedPath() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requestedPath;
}

bool LocalWebSocketServer::clientSentClose() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_clientSentClose;
}

void LocalWebSocketServer::sendText(const std::string& text)
{
    queueCommand({frame(kText, true, text), false});
}

void LocalWebSocketServer::sendBinary(const std::string& bytes)
{
    queueCommand({frame(kBinary, true, bytes), false});
}

void LocalWebSocketServer::sendFragmented(const std::string& bytes, bool binary, size_t pieceSize)
{
    std::string frames;
    // Ten bytes in pieces of 4 give frames at offsets 0, 4 and 8: the first carries the type, the
    // others are continuations, and the last has the final bit since 8 + 4 >= 10. pieceSize must
    // be above 0 for the offset to advance, and empty input yields no frame.
    for (size_t offset = 0; offset < bytes.size(); offset += pieceSize)
    {
        const unsigned char opcode = offset == 0 ? (binary ? kBinary : kText) : kContinuation;
        frames += frame(opcode, offset + pieceSize >= bytes.size(), bytes.substr(offset, pieceSize));
    }
    // Queued as one command so that no other queued frame can land between the fragments.
    queueCommand({frames, false});
}

void LocalWebSocketServer::closeConnection()
{
    // Status 1000, a normal closure.
    queueCommand({frame(kClose, true, std::string("\x03\xE8", 2)), true});
}

void LocalWebSocketServer::queueCommand(const Command& command)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Queued before the wake byte is written, so the woken thread finds it. A command queued
        // before a client connects stays here, with its byte in the pipe, until exchangeFrames
        // starts.
        m_commands.push_back(command);
    }
    const char wake = 1;
    // If the write fails because the pipe is full, unread wake bytes are already waiting and the
    // command is still picked up.
    if (::write(m_wakePipe[1], &wake, 1) != 1)
    {
        return;
    }
}

void LocalWebSocketServer::serve(LocalStream& stream)
{
    if (!acceptUpgrade(stream))
    {
        return;
    }
    {
        // Set after the upgrade reply was written, so waitForConnection returns once the handshake
        // is answered.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_connected = true;
        m_disconnected = false;
    }
    m_changed.notify_all();
    exchangeFrames(stream);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_connected = false;
        m_disconnected = true;
    }
    m_changed.notify_all();
}

bool LocalWebSocketServer::acceptUpgrade(LocalStream& stream)
{
    const std::string head = stream.readHead();
    std::istringstream requestLine(head);
    std::string method;
    std::string path;
    requestLine >> method >> path;
    const std::string protocols = headerValue(head, "Sec-WebSocket-Protocol");
    bool reject = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Stored before the decision to reject, so a test can inspect a refused handshake as well.
        m_offeredProtocols = protocols;
        m_requestedPath = path;
        reject = m_rejectHandshake;
    }
    if (head.empty() || reject)
    {
        stream.writeAll("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        return false;
    }
    std::string reply = "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                        "Sec-WebSocket-Accept: " + acceptKey(headerValue(head, "Sec-WebSocket-Key")) + "\r\n";
    if (!protocols.empty())
    {
        // Accepts the first protocol offered: "chat, superchat" is answered with "chat".
        reply += "Sec-WebSocket-Protocol: " + protocols.substr(0, protocols.find(',')) + "\r\n";
    }
    return stream.writeAll(reply + "\r\n");
}

void LocalWebSocketServer::exchangeFrames(LocalStream& stream)
{
    for (;;)
    {
        // One TLS read can decrypt more than the frame asked for. Those bytes no longer show on
        // the socket, so poll could sleep while a frame is waiting.
        if (stream.hasBufferedBytes())
        {
            if (!readFrame(stream))
            {
                return;
            }
            continue;
        }
        // Waits without a time limit. A queued command wakes it through the pipe, and stop() wakes
        // it by shutting the socket down.
        pollfd fds[2] = {{stream.fd(), POLLIN, 0}, {m_wakePipe[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0)
        {
            return;
        }
        if ((fds[1].revents & POLLIN) && !runCommands(stream))
        {
            return;
        }
        // A hang-up or error also goes to readFrame, whose failed read ends the loop.
        if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) && !readFrame(stream))
        {
            return;
        }
    }
}

bool LocalWebSocketServer::runCommands(LocalStream& stream)
{
    char drained[64];
    // Drained before the queue is taken: a command added after this leaves a new byte and wakes
    // the next poll. In the other order its byte could be swallowed while it stays queued.
    while (::read(m_wakePipe[0], drained, sizeof(drained)) > 0)
    {
    }
    std::deque<Command> commands;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Taken in one swap so that the lock is not held during socket writes.
        commands.swap(m_commands);
    }
    for (const Command& command : commands)
    {
        // After a closing command the rest of the batch is dropped, and the connection ends
        // without waiting for the client's close frame.
        if (!stream.writeAll(command.frames) || command.closeAfter)
        {
            return false;
        }
    }
    return true;
}

bool LocalWebSocketServer::readFrame(LocalStream& stream)
{
    unsigned char head[2];
    if (!stream.readExact(reinterpret_cast<char*>(head), 2))
    {
        return false;
    }
    const bool fin = head[0] & kFin;
    const unsigned char opcode = head[0] & 0x0F;
    uint64_t len = head[1] & 0x7F;
    const int extraLengthBytes = len == 126 ? 2 : (len == 127 ? 8 : 0);
    if (extraLengthBytes)
    {
        unsigned char bytes[8];
        if (!stream.readExact(reinterpret_cast<char*>(bytes), extraLengthBytes))
        {
            return false;
        }
        len = 0;
        for (int i = 0; i < extraLengthBytes; ++i)
        {
            // Highest byte first: the bytes 1 and 44 give 1 * 256 + 44 = 300.
            len = (len << 8) | bytes[i];
        }
    }
    // An unmasked frame keeps the zero mask, and XOR with 0 leaves its payload as it is.
    unsigned char mask[4] = {0, 0, 0, 0};
    if ((head[1] & kMasked) && !stream.readExact(reinterpret_cast<char*>(mask), 4))
    {
        return false;
    }
    std::string payload(len, '\0');
    if (len > 0 && !stream.readExact(&payload[0], len))
    {
        return false;
    }
    for (size_t i = 0; i < payload.size(); ++i)
    {
        payload[i] = static_cast<char>(payload[i] ^ mask[i % 4]);
    }

    switch (opcode)
    {
    case kClose:
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Not announced through m_changed here; serve() notifies when the connection ends, so a
        // test can read the flag after waitForDisconnect.
        m_clientSentClose = true;
    }
        // Echoes the two-byte status code without the reason text; an empty close gets an empty
        // reply.
        stream.writeAll(frame(kClose, true, payload.substr(0, 2)));
        return false;
    case kPing:
        return stream.writeAll(frame(kPong, true, payload));
    case kText:
    case kBinary:
        // Starts a new message and fixes its type, which continuation frames do not carry. A ping
        // between fragments leaves the collected bytes alone.
        m_partial = Message{opcode == kBinary, std::string()};
        break;
    default:
        break;
    }
    if (opcode == kText || opcode == kBinary || opcode == kContinuation)
    {
        m_partial.bytes += payload;
        // A message is published once its final frame is in, so messages() never shows a partial
        // one.
        if (fin)
        {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_messages.push_back(m_partial);
            }
            m_changed.notify_all();
        }
    }
    return true;
}

} // namespace testkit
