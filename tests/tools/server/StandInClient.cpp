/*
 * Speaks HTTP/1.1 and WebSocket to a server on 127.0.0.1. Each HTTP call opens a new connection,
 * writes the request, reads until the peer closes and cuts the bytes into status, headers and
 * body. logIn() fills a Login, and sendSigned() raises its beat and hashes it into the signature,
 * so one Login must be carried through a run of signed requests in order. PushSocket instead keeps
 * its connection: open() has to succeed before frames are sent or received. A failed connection
 * shows as status 0, an empty Login or false.
 */
#include "StandInClient.h"

#include "game.pb.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

// The one-shot digest keeps no per-thread state in the library, unlike the EVP interface.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/md5.h>

#include <cstdlib>
#include <sstream>

namespace standintest {

namespace {

// Limits each single wait for data, not a whole reply: every arriving piece starts a new ten
// seconds.
const int kWaitLimitMs = 10000;
const char kVersionLine[] = "ver: 1.0.0";

int connectLoopback(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
    {
        if (fd >= 0)
        {
            ::close(fd);
        }
        return -1;
    }
    return fd;
}

bool writeAll(int fd, const std::string& bytes)
{
    size_t sent = 0;
    while (sent < bytes.size())
    {
        // The kernel may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write
        // to a closed peer into an error return; without it SIGPIPE would end the test process.
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
        {
            return false;
        }
        sent += static_cast<size_t>(n);
    }
    return true;
}

// Everything until the peer closes (or the wait limit passes).
std::string readToClose(int fd)
{
    std::string all;
    char buffer[8192];
    for (;;)
    {
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, kWaitLimitMs) <= 0)
        {
            return all;
        }
        const ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
        if (n <= 0)
        {
            return all;
        }
        all.append(buffer, static_cast<size_t>(n));
    }
}

std::string lowered(std::string text)
{
    for (char& c : text)
    {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// Without the blank line that ends the head, the reply keeps its defaults: status 0 and not
// complete.
HttpReply parseReply(const std::string& raw)
{
    HttpReply reply;
    const size_t headEnd = raw.find("\r\n\r\n");
    if (headEnd == std::string::npos)
    {
        return reply;
    }
    std::istringstream head(raw.substr(0, headEnd));
    std::string line;
    std::getline(head, line);
    std::istringstream statusLine(line);
    std::string version;
    statusLine >> version >> reply.status;
    while (std::getline(head, line))
    {
        // getline() cuts at the line feed only, so the carriage return of each line end is still
        // there.
        if (!line.empty() && line.back() == '\r')
        {
            line.pop_back();
        }
        const size_t colon = line.find(':');
        if (colon != std::string::npos)
        {
            // Lower-cased names let the lookups below work whatever case the server writes. A
            // repeated header keeps its last value.
            reply.headers[lowered(line.substr(0, colon))] = line.substr(line.find_first_not_of(' ', colon + 1));
        }
    }
    reply.body = raw.substr(headEnd + 4);
    const auto length = reply.headers.find("content-length");
    // With no Content-Length the body counts as complete as it stands. With one, the sizes must
    // match: 7 bytes received of an announced 10 leave complete false.
    const size_t expected = length == reply.headers.end() ? reply.body.size() : std::strtoul(length->second.c_str(), nullptr, 10);
    reply.complete = reply.body.size() == expected;
    return reply;
}

} // namespace

game::m_message HttpReply::envelope() const
{
    game::m_message message;
    if (!message.ParseFromString(body))
    {
        // A failed parse can leave some fields set, so they are wiped before the marker id goes
        // in.
        message.Clear();
        message.set_id(-1);
    }
    return message;
}

int HttpReply::errorCode() const
{
    const game::m_message message = envelope();
    game::m_error failure;
    // 0 also comes back when the body or the error payload does not parse, so 0 alone does not
    // prove that a request succeeded.
    return message.id() == 9999 && failure.ParseFromString(message.data()) ? failure.error_code() : 0;
}

std::string md5Hex(const std::string& bytes)
{
    unsigned char digest[MD5_DIGEST_LENGTH];
    const unsigned int length = MD5_DIGEST_LENGTH;
    MD5(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i)
    {
        // High half first, so the byte 0xAF becomes "af" and the result has 32 characters.
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 0x0F];
    }
    return out;
}

HttpReply sendRaw(int port, const std::string& request)
{
    const int fd = connectLoopback(port);
    if (fd < 0)
    {
        return HttpReply();
    }
    std::string raw;
    // After a failed write nothing is read, and the empty text parses to the default reply.
    if (writeAll(fd, request))
    {
        raw = readToClose(fd);
    }
    ::close(fd);
    return parseReply(raw);
}

HttpReply send(int port, const std::string& method, const std::string& target, const std::string& body,
               const std::vector<std::string>& headers)
{
    // Reading stops only when the peer closes, so the server is asked to close; a connection kept
    // open would hold each call until the wait limit.
    std::string request = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
    for (const std::string& header : headers)
    {
        request += header + "\r\n";
    }
    if (method == "POST")
    {
        // A POST with an empty body still announces a length of 0.
        request += "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                   std::to_string(body.size()) + "\r\n";
    }
    return sendRaw(port, request + "\r\n" + body);
}

HttpReply sendToAccountHost(int port, const std::string& method, const std::string& target, const std::string& body)
{
    return send(port, method, target, body, {kVersionLine});
}

HttpReply sendSigned(int port, Login& login, const std::string& method, const std::string& path,
                     const std::string& form)
{
    std::string signedPath = path;
    for (char& c : signedPath)
    {
        // Only the signed copy is lower-cased, and only A to Z; the request itself goes out with
        // the path as given.
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    // Raised before signing, so the first request after logIn() signs BEAT=1. The number is sent
    // only inside the hash, and it goes up even when the request is refused.
    ++login.beat;
    const std::string sign = md5Hex(method + " " + signedPath + "\nID=" + login.playerId + "\nBEAT=" +
                                    std::to_string(login.beat) + "\nTOKEN=" + login.token);
    // A GET carries the form as its query and a POST as its body; other methods drop it. The
    // signature covers neither, only the method and path.
    const std::string target = method == "GET" && !form.empty() ? path + "?" + form : path;
    return send(port, method, target, method == "POST" ? form : std::string(),
                {kVersionLine, "Cookie: _session_id=" + login.sessionId, "token: " + login.token, "sign: " + sign});
}

Login logIn(int port, const std::string& email, const std::string& password)
{
    Login login;
    const HttpReply reply =
        send(port, "POST", "/sessions", "email=" + email + "&password=" + password + "&udid=u1&source=pp&", {});
    const game::m_message message = reply.envelope();
    game::m_sessions_create session;
    const std::string cookie = reply.headers.count("set-cookie") ? reply.headers.at("set-cookie") : std::string();
    const size_t start = cookie.find("_session_id=");
    // All three are needed: the envelope id of a login reply, a session that parses and the
    // cookie. Otherwise the Login goes back empty.
    if (message.id() != 104 || !session.ParseFromString(message.data()) || start == std::string::npos)
    {
        return login;
    }
    const size_t valueStart = start + std::string("_session_id=").size();
    // "_session_id=abc; path=/" gives "abc". Without a semicolon the count is larger than the text
    // left, so substr() takes the rest.
    login.sessionId = cookie.substr(valueStart, cookie.find(';', valueStart) - valueStart);
    login.playerId = session.id();
    login.token = session.token();
    return login;
}

PushSocket::PushSocket()
    : m_fd(-1)
{
}

PushSocket::~PushSocket()
{
    if (m_fd >= 0)
    {
        ::close(m_fd);
    }
}

bool PushSocket::open(const std::string& url)
{
    const std::string prefix = "ws://127.0.0.1:";
    if (url.compare(0, prefix.size(), prefix) != 0)
    {
        return false;
    }
    const size_t pathStart = url.find('/', prefix.size());
    const int port = std::atoi(url.substr(prefix.size(), pathStart - prefix.size()).c_str());
    const std::string path = pathStart == std::string::npos ? "/" : url.substr(pathStart);
    m_fd = connectLoopback(port);
    const std::string upgrade = "GET " + path +
                                " HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                                "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
    if (m_fd < 0 || !writeAll(m_fd, upgrade))
    {
        // A descriptor that did connect stays in m_fd and is closed by the destructor.
        return false;
    }
    std::string head;
    char c = 0;
    // Read one byte at a time, because a frame may follow the head at once; a larger read would
    // swallow bytes that receive() needs.
    while (head.find("\r\n\r\n") == std::string::npos && readExact(&c, 1))
    {
        head += c;
    }
    return head.compare(0, 12, "HTTP/1.1 101") == 0;
}

bool PushSocket::sendBinary(const std::string& bytes)
{
    // A client frame is always masked; the mask here is fixed, which the protocol allows
    // the server to accept.
    const unsigned char mask[4] = {0x12, 0x34, 0x56, 0x78};
    std::string frame;
    // 0x80 marks a final fragment and 2 is the opcode for binary data.
    frame += static_cast<char>(0x82);
    if (bytes.size() < 126)
    {
        frame += static_cast<char>(0x80 | bytes.size());
    }
    else
    {
        // 126 announces a two-byte length, high byte first: 300 bytes go out as 0x01 0x2C. This
        // form reaches up to 65535 bytes.
        frame += static_cast<char>(0x80 | 126);
        frame += static_cast<char>(bytes.size() >> 8);
        frame += static_cast<char>(bytes.size() & 0xFF);
    }
    frame.append(reinterpret_cast<const char*>(mask), 4);
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        frame += static_cast<char>(bytes[i] ^ mask[i % 4]);
    }
    return writeAll(m_fd, frame);
}

// Frames that are neither text, binary nor close, such as pings, are read whole and dropped
// unanswered. The payload is overwritten by each frame, so its content means something only when
// true is returned.
bool PushSocket::receive(std::string& payload)
{
    for (;;)
    {
        unsigned char head[2];
        if (!readExact(reinterpret_cast<char*>(head), 2))
        {
            return false;
        }
        uint64_t length = head[1] & 0x7F;
        const int extra = length == 126 ? 2 : (length == 127 ? 8 : 0);
        unsigned char bytes[8];
        if (extra && !readExact(reinterpret_cast<char*>(bytes), extra))
        {
            return false;
        }
        if (extra)
        {
            // The 7-bit field held only the marker 126 or 127, so the real length is built from
            // zero.
            length = 0;
            for (int i = 0; i < extra; ++i)
            {
                length = (length << 8) | bytes[i];
            }
        }
        // Read before the opcode is looked at, so that the stream stands at the next frame's head
        // even after a frame that is skipped.
        payload.assign(length, '\0');
        if (length && !readExact(&payload[0], length))
        {
            return false;
        }
        const unsigned char opcode = head[0] & 0x0F;
        if (opcode == 0x8)
        {
            return false;
        }
        if (opcode == 0x1 || opcode == 0x2)
        {
            return true;
        }
    }
}

// One recv() may return less than asked, so it repeats until the count is reached. After false,
// part of the data may already be consumed and the stream no longer stands at a frame's start.
bool PushSocket::readExact(char* out, size_t count)
{
    size_t got = 0;
    while (got < count)
    {
        pollfd ready{m_fd, POLLIN, 0};
        if (::poll(&ready, 1, kWaitLimitMs) <= 0)
        {
            return false;
        }
        const ssize_t n = ::recv(m_fd, out + got, count - got, 0);
        if (n <= 0)
        {
            return false;
        }
        got += static_cast<size_t>(n);
    }
    return true;
}

} // namespace standintest
