#ifndef TOOLS_SERVER_SESSIONTABLE_H
#define TOOLS_SERVER_SESSIONTABLE_H

#include <map>
#include <string>

namespace standin {

// The live logins and the check of every signed game request against them.
class SessionTable
{
public:
    struct Session
    {
        std::string id;
        std::string playerId;
        std::string token;
        long long lastBeat = 0;
    };

    // The headers of one request that bear on the check; empty when absent.
    struct Credentials
    {
        std::string cookie;
        std::string token;
        std::string sign;
    };

    // How far past the last accepted beat a sign is looked for.
    static constexpr long long kBeatWindow = 4096;

    // A new login of the player with a fresh session id; an empty token gets a fresh one too.
    const Session& open(const std::string& playerId, const std::string& token = std::string(),
                        long long lastBeat = 0);
    const Session* findByPlayer(const std::string& playerId) const;
    // Whether one of the player's live logins holds this token; an empty token holds none.
    bool hasLogin(const std::string& playerId, const std::string& token) const;
    // Every login ends, as when the server starts again.
    void forgetAll();

    // 0 and the session when the request is signed by a live login with a beat after its
    // last one (which it then becomes); otherwise an error code and the cause in words.
    int verify(const std::string& method, const std::string& path, const Credentials& credentials,
               const Session*& session, std::string& cause);

    // The _session_id value of a Cookie header, or empty.
    static std::string sessionIdOf(const std::string& cookieHeader);

private:
    static std::string randomHex(size_t bytes);

    std::map<std::string, Session> m_sessions;
};

} // namespace standin

#endif
