#ifndef TESTS_TOOLS_SERVER_STANDINCLIENT_H
#define TESTS_TOOLS_SERVER_STANDINCLIENT_H

#include "common.pb.h"

#include <map>
#include <string>
#include <vector>

// What the tests say to the stand-in, written byte by byte over plain sockets: the
// game's own network client plays no part.
namespace standintest {

struct HttpReply
{
    bool complete = false; // the whole head and the announced body arrived
    int status = 0;
    std::map<std::string, std::string> headers; // names lower-cased
    std::string body;

    // The body as the reply envelope; id -1 when it does not parse.
    game::m_message envelope() const;
    // The error code of a 9999 reply, or 0.
    int errorCode() const;
};

// The player's side of a login: what a signed request needs.
struct Login
{
    std::string sessionId;
    std::string playerId;
    std::string token;
    long long beat = 0;
};

std::string md5Hex(const std::string& bytes);

// One request over a fresh connection; `headers` are whole lines without the line end.
HttpReply sendRaw(int port, const std::string& request);
HttpReply send(int port, const std::string& method, const std::string& target, const std::string& body,
               const std::vector<std::string>& headers);
// With the version header only, as the account host expects.
HttpReply sendToAccountHost(int port, const std::string& method, const std::string& target,
                            const std::string& body = std::string());
// Signed with the login's next beat; `path` is what is signed, `query` goes after a "?".
HttpReply sendSigned(int port, Login& login, const std::string& method, const std::string& path,
                     const std::string& form = std::string());
// POST "/sessions" without headers; an empty session id when it was refused.
Login logIn(int port, const std::string& email, const std::string& password);

// A WebSocket client for the push channel.
class PushSocket
{
public:
    PushSocket();
    ~PushSocket();
    PushSocket(const PushSocket&) = delete;
    PushSocket& operator=(const PushSocket&) = delete;

    // Connects and upgrades to the ws URL's path; false when either fails.
    bool open(const std::string& url);
    bool sendBinary(const std::string& bytes);
    // The next data frame's payload; false when the socket closed (or after a long wait).
    bool receive(std::string& payload);

private:
    bool readExact(char* out, size_t count);

    int m_fd;
};

} // namespace standintest

#endif
