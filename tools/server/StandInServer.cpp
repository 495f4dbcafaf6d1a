/*
 * Runs an HTTP server and a push channel that answer a game client from one in-memory world. A
 * request passes through the resource paths, the request record, form decoding, route matching,
 * planned faults, header checks and finally GameRoutes, leaving at the first stage that settles
 * it. HTTP handlers, push callbacks and the owner's calls share the world, sessions, resources and
 * record, which m_stateMutex guards. That mutex is not recursive, so methods that lock it must be
 * called without it held. Starting loads the world before any port opens, and stopping keeps it
 * for a restart.
 */
#include "StandInServer.h"

#include "ErrorCodes.h"
#include "FaultedResponse.h"
#include "FileReader.h"

#include "common.pb.h"

#include <httplib.h>

namespace standin {

namespace {

const char kLoopback[] = "127.0.0.1";
const char kVersionHeader[] = "ver";
const char kTokenHeader[] = "token";
const char kSignHeader[] = "sign";
const char kCookieHeader[] = "Cookie";
const char kPushPath[] = "/push";
const int kReadTimeoutSeconds = 5;
// An answer with this net id is logged as a refusal, with the error code read out of its data.
const int kErrorNetId = 9999;
const char kVersionPath[] = "/ver_config";
const char kPackagePath[] = "/res_config.zip";
const char kManifestPath[] = "/res_config.zip.manifest";
const char kSignaturePath[] = "/res_config.zip.manifest.sig";
// serveResource handles only these exact paths; all others go on to the game routes.
const char* const kResourcePaths[] = {kVersionPath, kPackagePath, kManifestPath, kSignaturePath};

} // namespace

const char StandInServer::kVersion[] = "1.0.0";

// m_routes is built on m_world and m_sessions, so they must stay declared before it in the class.
// Both push callbacks lock m_stateMutex and must not run on a thread that already holds it.
StandInServer::StandInServer(const StandInOptions& options)
    : m_options(options)
    , m_log(options.echoLog)
    , m_routes(m_world, m_sessions)
    , m_push(
          m_log, [this](const std::string& playerId, const std::string& token) { return playerHasLogin(playerId, token); },
          [this](const std::string& playerId) { startPushScript(playerId); })
{
    m_routes.setListRows(options.listRows);
}

StandInServer::~StandInServer()
{
    // Destroying a std::thread that was not joined ends the process; stop joins the listener, and
    // does nothing when the server is already stopped.
    stop();
}

std::string StandInServer::baseUrl() const
{
    return std::string("http://") + kLoopback + ":" + std::to_string(m_httpPort);
}

std::string StandInServer::pushUrl() const
{
    return std::string("ws://") + kLoopback + ":" + std::to_string(m_push.port()) + kPushPath;
}

bool StandInServer::start(std::string& error)
{
    // A non-empty world text wins over the file, which is then not read.
    const bool loaded = m_options.worldText.empty() ? m_world.loadFile(m_options.worldFile, error)
                                                    : m_world.loadText(m_options.worldText, error);
    if (!loaded)
    {
        error = "the world cannot be loaded: " + error;
        return false;
    }
    // Without a key the signer stays unloaded, and the signature path is served only if a caller
    // or the resource directory supplies it.
    if (!m_options.signingKey.empty() && !m_signer.load(m_options.signingKey, error))
    {
        return false;
    }
    return listen(m_options.httpPort, m_options.pushPort, error);
}

bool StandInServer::restart(std::string& error)
{
    // m_http is set exactly while the server runs, so it serves as the running flag here and in
    // stop.
    if (m_http)
    {
        error = "the stand-in is running";
        return false;
    }
    // The ports actually bound are passed on, so a port the system picked for a requested 0 is
    // asked for again by number.
    return listen(m_httpPort, m_push.port(), error);
}

bool StandInServer::listen(int httpPort, int pushPort, std::string& error)
{
    m_http.reset(new httplib::Server);
    m_http->set_payload_max_length(kMaxBodyBytes);
    m_http->set_read_timeout(kReadTimeoutSeconds, 0);
    const httplib::Server::Handler handler = [this](const httplib::Request& request, httplib::Response& response) {
        handle(request, response);
    };
    m_http->Get(".*", handler);
    m_http->Post(".*", handler);
    // A body over the limit is turned away by the library before handle sees it, so this is where
    // it gets logged; it does not enter the received requests.
    m_http->set_error_handler([this](const httplib::Request& request, httplib::Response& response) {
        if (response.status == 413)
        {
            m_log.write("refused " + request.method + ": a request over the size limit");
        }
    });
    // Both ways of binding report failure as a value of 0 or less: port 0 lets the system choose
    // and returns its choice, while a fixed port that cannot be bound becomes -1.
    m_httpPort = httpPort == 0 ? m_http->bind_to_any_port(kLoopback)
                               : (m_http->bind_to_port(kLoopback, httpPort) ? httpPort : -1);
    if (m_httpPort <= 0)
    {
        error = "cannot listen on " + std::string(kLoopback) + ":" + std::to_string(httpPort);
        m_http.reset();
        return false;
    }
    // The listener thread does not exist yet, so a push failure needs no join, only the release of
    // the bound HTTP server. Clearing m_http also lets start or restart be tried again.
    if (!m_push.start(pushPort, error))
    {
        m_http.reset();
        return false;
    }
    // The addresses can only be built now, when both ports are known, and must be set before the
    // listener starts answering requests.
    m_routes.setAddresses(baseUrl(), pushUrl());
    m_routes.setBattleDirectory(m_options.battleDirectory);
    m_listener = std::thread([this] { m_http->listen_after_bind(); });
    // A stop before the listener runs would go unseen and leave it running for ever.
    while (!m_http->is_running())
    {
        std::this_thread::yield();
    }
    return true;
}

void StandInServer::stop()
{
    if (!m_http)
    {
        return;
    }
    // The order matters: a handler held in a stall would keep the join waiting, so stalls are
    // released first. The listener thread uses m_http, so it must have ended before the server
    // object is destroyed.
    m_faults.releaseStalls();
    m_http->stop();
    m_listener.join();
    m_http.reset();
    m_push.stop();
}

void StandInServer::setResource(const std::string& path, const std::string& bytes)
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_resources[path] = bytes;
}

std::string StandInServer::openSession(const std::string& playerId, const std::string& token, long long lastBeat)
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    // The id is copied out while the lock is still held, so the caller keeps no reference into the
    // session table.
    return m_sessions.open(playerId, token, lastBeat).id;
}

void StandInServer::dropSessions()
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_sessions.forgetAll();
}

std::vector<ReceivedRequest> StandInServer::received() const
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_received;
}

void StandInServer::setListRows(int rows)
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_routes.setListRows(rows);
}

PlayerWorld StandInServer::world() const
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_world.data();
}

bool StandInServer::playerHasLogin(const std::string& playerId, const std::string& token)
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_sessions.hasLogin(playerId, token);
}

void StandInServer::startPushScript(const std::string& playerId)
{
    // The script is copied under the lock and sent after its release, because the push channel's
    // login callback takes the same mutex. An unknown player leaves the script empty and nothing
    // is sent.
    std::vector<PushStep> script;
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        const Player* player = m_world.player(playerId);
        if (player)
        {
            script.assign(player->push_script().begin(), player->push_script().end());
        }
    }
    for (const PushStep& step : script)
    {
        std::vector<std::pair<int32_t, int32_t>> notifies;
        for (const game::CNotify& notify : step.notifies())
        {
            notifies.emplace_back(notify.notify_type(), notify.seconds());
        }
        m_push.notify(playerId, notifies, step.delay_ms());
    }
}

void StandInServer::handle(const httplib::Request& request, httplib::Response& response)
{
    const std::string& target = request.target;
    // "/a?b=1" splits into path "/a" and query "b=1". Without a question mark the position is
    // npos, so the first substr takes the whole target.
    const size_t question = target.find('?');
    const std::string path = target.substr(0, question);
    const std::string query = question == std::string::npos ? std::string() : target.substr(question + 1);
    // Resources are answered before the recording step, so they do not appear among the received
    // requests.
    if (serveResource(request.method, path, response))
    {
        return;
    }
    {
        // Recording comes before decoding and routing, so requests refused later are kept as well.
        // Of headers spelled the same, the map keeps the first value.
        ReceivedRequest received{request.method, target, request.body, {}};
        for (const auto& header : request.headers)
        {
            received.headers.insert(header);
        }
        std::lock_guard<std::mutex> lock(m_stateMutex);
        m_received.push_back(received);
    }
    GameRoutes::Call call;
    call.path = path;
    // A GET carries its form in the query, any other method in the body.
    if (!call.form.decode(request.method == "GET" ? query : request.body))
    {
        m_log.write("refused " + request.method + " " + path + ": an undecodable form (code " +
                    std::to_string(ErrorCodes::kBadForm) + ")");
        // No route is known yet, so the error goes out under net id 0.
        response.set_content(GameRoutes::error(0, ErrorCodes::kBadForm, "undecodable form").envelope(),
                             GameRoutes::kReplyType);
        return;
    }
    // The form's "_method" value goes into the match, which is why the form has to be decoded
    // first.
    const GameRoutes::Route* route = m_routes.match(request.method, path, call.form.value("_method"));
    if (!route)
    {
        m_log.write("no route for " + request.method + " " + path);
        response.status = 404;
        return;
    }
    const std::string key = request.method + " " + path;
    // Faults are looked up by method and path, such as "POST /sessions". One that answers by
    // itself returns here, before the headers are checked or the world is changed.
    FaultedResponse faulted(m_faults, m_log, key);
    if (faulted.answeredByFault(route->netId, response))
    {
        return;
    }
    GameRoutes::Answer answer;
    {
        // One lock spans the header check and the answer, because the check leaves call.session
        // and call.player pointing at shared state that the route then uses.
        std::lock_guard<std::mutex> lock(m_stateMutex);
        std::string cause;
        const int code = checkHeaders(request, path, *route, call, cause);
        answer = code != 0 ? GameRoutes::error(route->netId, code, cause) : m_routes.answer(*route, call);
        if (code != 0 || answer.netId == kErrorNetId)
        {
            // A refusal by the header check leaves its reason in `cause`, one by the route in
            // call.cause.
            const std::string why = code != 0 ? cause : call.cause;
            game::m_error failure;
            failure.ParseFromString(answer.data);
            m_log.write("refused " + key + ": " + why + " (code " + std::to_string(failure.error_code()) + ")");
        }
        else
        {
            m_log.write(key + " -> " + std::to_string(answer.netId));
        }
    }
    if (!call.openedSession.empty())
    {
        response.set_header("Set-Cookie", "_session_id=" + call.openedSession + "; path=/; HttpOnly");
    }
    // Sending happens after the lock is released, so a slow reply does not hold up other requests.
    faulted.send(answer.envelope(), response);
}

int StandInServer::checkHeaders(const httplib::Request& request, const std::string& path,
                                const GameRoutes::Route& route, GameRoutes::Call& call, std::string& cause)
{
    // Exactly one ver header is wanted; a repeated one is refused even if both values are right.
    const bool versioned = request.get_header_value_count(kVersionHeader) == 1 &&
                           request.get_header_value(kVersionHeader) == kVersion;
    // Account requests need the version alone. The cause is filled in before the result is known,
    // and handle reads it only when the code is not 0.
    if (route.host == GameRoutes::Host::Account)
    {
        cause = "the ver header is missing or not 1.0.0";
        return versioned ? 0 : ErrorCodes::kVersionHeader;
    }
    // Bare means that all three headers are absent; a request with just one of them must pass the
    // version and session checks, even on the login host.
    const bool bare = !request.has_header(kVersionHeader) && !request.has_header(kTokenHeader) &&
                      !request.has_header(kSignHeader);
    if (bare)
    {
        cause = "a request without headers off the login path";
        return route.host == GameRoutes::Host::Login ? 0 : ErrorCodes::kUnsigned;
    }
    if (!versioned)
    {
        cause = "the ver header is missing or not 1.0.0";
        return ErrorCodes::kVersionHeader;
    }
    SessionTable::Credentials credentials;
    credentials.cookie = request.get_header_value(kCookieHeader);
    credentials.token = request.get_header_value(kTokenHeader);
    credentials.sign = request.get_header_value(kSignHeader);
    // The session must be verified first, since the player is looked up by the id it holds. Bare
    // and account requests never get this far, so checkHeaders leaves their session and player
    // unset.
    const int code = m_sessions.verify(request.method, path, credentials, call.session, cause);
    if (code != 0)
    {
        return code;
    }
    call.player = m_world.player(call.session->playerId);
    if (!call.player)
    {
        cause = "a login of a player the world does not hold";
        return ErrorCodes::kNoSession;
    }
    return 0;
}

// True means the response is settled, be it with bytes, a fault or a 404; false sends handle on to
// the game routes, as for a POST to a resource path.
bool StandInServer::serveResource(const std::string& method, const std::string& path, httplib::Response& response)
{
    bool known = false;
    for (const char* resource : kResourcePaths)
    {
        known = known || path == resource;
    }
    if (!known || method != "GET")
    {
        return false;
    }
    const std::string key = method + " " + path;
    std::string bytes;
    // A body set by a caller or found in the directory comes first; the manifest and signature are
    // made only when neither exists.
    bool found = findResource(path, bytes);
    if (!found && path == kManifestPath)
    {
        found = makeManifest(bytes);
    }
    if (!found && path == kSignaturePath && m_signer.loaded())
    {
        std::string manifest;
        // The signature covers the manifest that would be served now, whether supplied or made, so
        // the two agree.
        found = findResource(kManifestPath, manifest) || makeManifest(manifest);
        bytes = found ? m_signer.sign(manifest) : std::string();
    }
    FaultedResponse faulted(m_faults, m_log, key);
    // Faults are asked before the 404 below, so they also apply to a resource that does not exist.
    if (faulted.answeredByFault(0, response))
    {
        return true;
    }
    if (!found)
    {
        m_log.write("no resource " + path);
        response.status = 404;
        return true;
    }
    m_log.write(key + " -> " + std::to_string(bytes.size()) + " bytes");
    faulted.send(bytes, response);
    return true;
}

// The manifest of the version file's version and the package served now.
bool StandInServer::makeManifest(std::string& manifest)
{
    // Both parts are required, so without either one there is no manifest. Trimming "1.2\r\n"
    // finds the last other character at index 2 and erases from 3; a version of line breaks alone
    // finds npos, which wraps to 0 and erases everything.
    std::string version;
    std::string package;
    if (!findResource(kVersionPath, version) || !findResource(kPackagePath, package))
    {
        return false;
    }
    // The version file may end in a line break, which a version line cannot hold; the client
    // reads the signed version, so the manifest carries the version without it.
    version.erase(version.find_last_not_of("\r\n") + 1);
    manifest = PackageSigner::manifest(version, package);
    // An empty result counts as no manifest, so its path gets a 404 and no signature is made.
    return !manifest.empty();
}

bool StandInServer::findResource(const std::string& path, std::string& bytes)
{
    {
        // The lock covers the map alone and is gone before the disk is read. A resource set to
        // empty bytes still counts as found and hides the file.
        std::lock_guard<std::mutex> lock(m_stateMutex);
        auto it = m_resources.find(path);
        if (it != m_resources.end())
        {
            bytes = it->second;
            return true;
        }
    }
    // The path starts with a slash, so it joins the directory without a separator. Only the fixed
    // resource paths are passed in, so a request cannot name another file.
    return !m_options.resourceDirectory.empty() && FileReader::read(m_options.resourceDirectory + path, bytes);
}

} // namespace standin
