#include "network/Client.h"

#include <cstdio>
#include <cstdlib>

#include "Game/Record/PlayerRecord.h"
#include "common.pb.h"
#include "login.pb.h"
#include "network/GameEvent.h"
#include "network/MD5.h"
#include "network/MessageCenter.h"
#include "platform/CCCommon.h"
#include "support/user_default/CCUserDefault.h"

using engine2d::extension::CCHttpClient;
using engine2d::extension::CCHttpRequest;
using engine2d::extension::CCHttpResponse;

const char Client::kAccountHostSetting[] = "GAME_ACCOUNT_HOST";
const char Client::kServerUrlSetting[] = "GAME_SERVER_URL";
const char Client::kDefaultHost[] = "http://127.0.0.1:3000";
const char Client::kVersion[] = "1.0.0";

Client* Client::s_instance = nullptr;

namespace {

// Tags telling a completed request's host, so that a failure is judged by its own kind.
const char kAccountHostTag[] = "account";
const char kGameServerTag[] = "game";
const char kCookieName[] = "_session_id=";

std::string number(int value)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%d", value);
    return text;
}

std::string lowerCase(std::string text)
{
    for (char& c : text)
    {
        if (c >= 'A' && c <= 'Z')
        {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

const char* requestWord(CCHttpRequest::HttpRequestType type)
{
    switch (type)
    {
    case CCHttpRequest::kHttpGet:
        return "GET ";
    case CCHttpRequest::kHttpPost:
        return "POST ";
    default:
        return "";
    }
}

} // namespace

Client* Client::getInstance()
{
    if (!s_instance)
    {
        s_instance = new Client();
    }
    return s_instance;
}

void Client::purge()
{
    if (s_instance)
    {
        for (game::m_server* server : s_instance->m_servers)
        {
            delete server;
        }
        s_instance->m_servers.clear();
        CCHttpClient::getInstance();
        CCHttpClient::destroyInstance();
        delete s_instance;
        s_instance = nullptr;
    }
    engine2d::CCUserDefault::purgeSharedUserDefault();
}

Client::Client()
    : m_isLogin(false)
    , m_serverURL(setting(kServerUrlSetting))
    , m_selectedServer(nullptr)
    , m_recentServer1(nullptr)
    , m_recentServer2(nullptr)
    , m_isLoginRequest(false)
{
}

Client::~Client()
{
    delete m_recentServer1;
    delete m_recentServer2;
}

std::string Client::setting(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value ? value : kDefaultHost;
}

void Client::setServerURL(const std::string& url)
{
    m_serverURL = url;
}

void Client::setSelectedServer(game::m_server* server)
{
    m_selectedServer = server;
}

std::vector<game::m_server*>* Client::getServers()
{
    return &m_servers;
}

void Client::send(const std::string& path, RequestType type, const RequestData* data)
{
    m_isLoginRequest = false;
    std::string body;
    if (data)
    {
        body = data->encode(true);
        engine2d::CCLog("request data: \n%s", data->describe().c_str());
    }
    issue(m_serverURL + path, type, data ? &body : nullptr, signedHeaders(path, type), kGameServerTag);
}

void Client::sendLogin(const std::string& path, RequestType type, const RequestData* data)
{
    m_isLoginRequest = true;
    std::string body;
    if (data)
    {
        body = data->encode(false);
    }
    char url[2048];
    std::snprintf(url, sizeof(url), "%s%s", setting(kAccountHostSetting).c_str(), path.c_str());
    issue(url, type, data ? &body : nullptr, {std::string("ver: ") + kVersion}, kAccountHostTag);
}

std::vector<std::string> Client::signedHeaders(const std::string& path, RequestType type)
{
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    const std::string token = player->getToken();
    if (token.empty())
    {
        return {};
    }
    MD5 digest;
    digest.update(std::string(requestWord(type)) + lowerCase(path) + "\nID=" + player->getID() +
                  "\nBEAT=" + number(player->getBeat()) + "\nTOKEN=" + token);
    return {std::string("ver: ") + kVersion, "Cookie: " + std::string(kCookieName) + m_sessionId, "token: " + token,
            "sign: " + digest.toString()};
}

void Client::issue(const std::string& url, RequestType type, const std::string* body,
                   const std::vector<std::string>& headers, const char* hostTag)
{
    CCHttpRequest* request = new CCHttpRequest();
    std::string target = url;
    if (body && type == CCHttpRequest::kHttpGet)
    {
        target += "?" + *body;
    }
    else if (body && type == CCHttpRequest::kHttpPost && !body->empty())
    {
        request->setRequestData(body->data(), static_cast<unsigned int>(body->size()));
    }
    request->setUrl(target.c_str());
    request->setRequestType(type);
    request->setHeaders(headers);
    request->setTag(hostTag);
    request->setResponseCallback(this, httpresponse_selector(Client::onHttpRequestCompleted));
    CCHttpClient::getInstance()->send(request);
    request->release();
}

void Client::onHttpRequestCompleted(CCHttpClient*, CCHttpResponse* response)
{
    if (!response)
    {
        return;
    }
    if (!response->isSucceeded())
    {
        engine2d::CCLog("response failed");
        engine2d::CCLog("error buffer: %s", response->getErrorBuffer());
        const CCHttpRequest* request = response->getHttpRequest();
        if (request && std::string(request->getTag()) == kGameServerTag)
        {
            MessageCenter::getInstance()->pushMessage(GameEvent::kTransportFailure, nullptr);
        }
        return;
    }
    const std::vector<char>* header = response->getResponseHeader();
    keepSessionCookie(std::string(header->begin(), header->end()));
    const std::vector<char>* body = response->getResponseData();
    game::m_message message;
    if (body->empty() || !message.ParseFromArray(body->data(), static_cast<int>(body->size())))
    {
        engine2d::CCLog("parse message error .");
        return;
    }
    parseMessage(message);
}

void Client::keepSessionCookie(const std::string& header)
{
    const size_t start = header.find(kCookieName);
    if (start == std::string::npos || start == 0)
    {
        return;
    }
    const std::string rest = header.substr(start + sizeof(kCookieName) - 1);
    const size_t end = rest.find(';');
    if (end == std::string::npos || end == 0)
    {
        return;
    }
    m_sessionId = rest.substr(0, end);
}

void Client::parseMessage(const game::m_message& message)
{
    engine2d::CCLog("reply %d with %u bytes", message.id(), static_cast<unsigned int>(message.data().size()));
}

bool Client::selectedServerId(std::string& id) const
{
    if (!m_selectedServer)
    {
        engine2d::CCLog("no server selected: request not sent");
        return false;
    }
    id = m_selectedServer->id();
    return true;
}
