#ifndef TOOLS_SERVER_STANDINSERVER_H
#define TOOLS_SERVER_STANDINSERVER_H

#include "FaultPlan.h"
#include "GameRoutes.h"
#include "PackageSigner.h"
#include "PushChannel.h"
#include "ServerLog.h"
#include "SessionTable.h"
#include "World.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace standin {

// One request as it arrived, for the checks of the game's client.
struct ReceivedRequest
{
    std::string method;
    std::string target;
    std::string body;
    std::map<std::string, std::string> headers;
};

struct StandInOptions
{
    std::string worldFile;
    // Used in place of the file when not empty.
    std::string worldText;
    // 0: the system picks.
    int httpPort = 0;
    int pushPort = 0;
    // Where the stages' stored battles lie.
    std::string battleDirectory;
    // Where "ver_config" and "res_config.zip" lie; a resource a caller sets wins.
    std::string resourceDirectory;
    // The update key's private half (PEM text): with it the signature of the package's
    // manifest is served at "/res_config.zip.manifest.sig"; without it the package goes unsigned.
    std::string signingKey;
    bool echoLog = true;
    // Above 0: the list replies carry that many made-up rows (LongLists).
    int listRows = 0;
};

// The local stand-in for the game's servers, on 127.0.0.1 only: the account host, the
// game server and the resource server on one base URL, and the push channel on its own port.
class StandInServer
{
public:
    // The largest query or body accepted; a larger one gets status 413.
    static constexpr size_t kMaxBodyBytes = 64 * 1024;
    static const char kVersion[];

    explicit StandInServer(const StandInOptions& options);
    ~StandInServer();
    StandInServer(const StandInServer&) = delete;
    StandInServer& operator=(const StandInServer&) = delete;

    bool start(std::string& error);
    void stop();
    // Starts again after a stop, on the same ports, with the world, the sessions and the
    // received requests as the stop left them: to its clients the same server comes back.
    bool restart(std::string& error);

    int httpPort() const { return m_httpPort; }
    int pushPort() const { return m_push.port(); }
    std::string baseUrl() const;
    std::string pushUrl() const;

    FaultPlan& faults() { return m_faults; }
    ServerLog& log() { return m_log; }
    PushChannel& push() { return m_push; }

    // The body of a resource path ("/ver_config", "/res_config.zip", "/res_config.zip.manifest",
    // "/res_config.zip.manifest.sig") from now on. Unset, the manifest names the version file's
    // version and the package's digest, and the signature is the signing key's over the manifest.
    void setResource(const std::string& path, const std::string& bytes);
    // A login of the player with a known token and last beat, as POST "/sessions" would make
    // one; the session id its cookie carries.
    std::string openSession(const std::string& playerId, const std::string& token, long long lastBeat);
    // Every login ends, as when the stand-in's process starts again; the world stays.
    void dropSessions();
    // The list replies from now on: that many made-up rows each, or the world's own for 0.
    void setListRows(int rows);
    // A copy of the world as it stands.
    PlayerWorld world() const;
    // Every game or account request received so far, oldest first.
    std::vector<ReceivedRequest> received() const;

private:
    bool listen(int httpPort, int pushPort, std::string& error);
    void handle(const httplib::Request& request, httplib::Response& response);
    bool serveResource(const std::string& method, const std::string& path, httplib::Response& response);
    bool findResource(const std::string& path, std::string& bytes);
    bool makeManifest(std::string& manifest);
    // 0 when the request's headers suit its host; otherwise the error code, with the cause.
    int checkHeaders(const httplib::Request& request, const std::string& path, const GameRoutes::Route& route,
                     GameRoutes::Call& call, std::string& cause);
    bool playerHasLogin(const std::string& playerId, const std::string& token);
    void startPushScript(const std::string& playerId);

    StandInOptions m_options;
    ServerLog m_log;
    FaultPlan m_faults;
    mutable std::mutex m_stateMutex;
    World m_world;
    SessionTable m_sessions;
    GameRoutes m_routes;
    std::map<std::string, std::string> m_resources;
    PackageSigner m_signer;
    std::vector<ReceivedRequest> m_received;
    PushChannel m_push;
    std::unique_ptr<httplib::Server> m_http;
    std::thread m_listener;
    int m_httpPort = 0;
};

} // namespace standin

#endif
