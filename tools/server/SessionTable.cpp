/*
 * Holds logins in a map keyed by session id and checks signed requests against them. open stores a
 * login under a random id; verify finds it again through the cookie, compares the token and
 * searches for the beat whose sign matches. The matching beat becomes the login's last one, so a
 * beat counts only once.
 */
#include "SessionTable.h"

#include "ErrorCodes.h"
#include "RequestSignature.h"

#include <random>

namespace standin {

namespace {

const char kCookieName[] = "_session_id=";

} // namespace

// The reference points into the map: opening further logins leaves it valid, forgetAll ends it.
// Earlier logins of the same player stay in place.
const SessionTable::Session& SessionTable::open(const std::string& playerId, const std::string& token,
                                                long long lastBeat)
{
    Session session;
    session.id = randomHex(16);
    session.playerId = playerId;
    session.token = token.empty() ? randomHex(16) : token;
    session.lastBeat = lastBeat;
    return m_sessions[session.id] = session;
}

// When a player has several logins, this finds the one with the smallest id; ids are random, so
// that need not be the newest.
const SessionTable::Session* SessionTable::findByPlayer(const std::string& playerId) const
{
    for (const auto& entry : m_sessions)
    {
        if (entry.second.playerId == playerId)
        {
            return &entry.second;
        }
    }
    return nullptr;
}

bool SessionTable::hasLogin(const std::string& playerId, const std::string& token) const
{
    for (const auto& entry : m_sessions)
    {
        if (!token.empty() && entry.second.playerId == playerId && entry.second.token == token)
        {
            return true;
        }
    }
    return false;
}

void SessionTable::forgetAll()
{
    m_sessions.clear();
}

int SessionTable::verify(const std::string& method, const std::string& path, const Credentials& credentials,
                         const Session*& session, std::string& cause)
{
    session = nullptr;
    const std::string id = sessionIdOf(credentials.cookie);
    if (id.empty())
    {
        cause = "no session cookie";
        return ErrorCodes::kNoSession;
    }
    auto it = m_sessions.find(id);
    if (it == m_sessions.end())
    {
        cause = "a session cookie of no live login";
        return ErrorCodes::kSessionGone;
    }
    Session& live = it->second;
    if (credentials.token != live.token)
    {
        cause = "a token that is not the login's";
        return ErrorCodes::kWrongToken;
    }
    // The credentials hold no beat, so each candidate is signed in turn: after beat 10 the loop
    // tries 11 to 4106. A search without a match leaves lastBeat as it was.
    for (long long beat = live.lastBeat + 1; beat <= live.lastBeat + kBeatWindow; ++beat)
    {
        if (RequestSignature::sign(method, path, live.playerId, beat, live.token) == credentials.sign)
        {
            // Skipped beats are used up too: accepting 15 after 10 rules out 11 to 14.
            live.lastBeat = beat;
            session = &live;
            return 0;
        }
    }
    cause = "a sign of no beat after the last (wrong sign or repeated beat)";
    return ErrorCodes::kWrongSign;
}

std::string SessionTable::sessionIdOf(const std::string& cookieHeader)
{
    const std::string name(kCookieName);
    size_t at = 0;
    while ((at = cookieHeader.find(name, at)) != std::string::npos)
    {
        // The name must begin a cookie: in "my_session_id=a; _session_id=b" the first hit follows
        // a "y" and is passed over, so the answer is b.
        if (at == 0 || cookieHeader[at - 1] == ' ' || cookieHeader[at - 1] == ';')
        {
            const size_t start = at + name.size();
            const size_t end = cookieHeader.find(';', start);
            return cookieHeader.substr(start, end == std::string::npos ? std::string::npos : end - start);
        }
        at += name.size();
    }
    return std::string();
}

std::string SessionTable::randomHex(size_t bytes)
{
    // The system's entropy source: ids and tokens must not be guessable from earlier ones.
    std::random_device source;
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < bytes; ++i)
    {
        const unsigned int c = source() & 0xFF;
        out.push_back(kHex[c >> 4]);
        out.push_back(kHex[c & 0x0F]);
    }
    return out;
}

} // namespace standin
