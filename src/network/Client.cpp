/*
 * Talks to two HTTP hosts and one push socket. Request methods fill a RequestData and pass it to
 * sendLogin (account host) or send (game server, signed once a token exists). Both go through
 * issue, and answers return to onHttpRequestCompleted, which keeps the session cookie, parses the
 * envelope and lets parseMessage apply presents, dispatch the reply and call the hook. The single
 * instance also keeps recent servers, account data and purchase orders in CCUserDefault, resends
 * unfinished orders with the scheduler's help, and turns push notifications into MessageCenter
 * events.
 */
#include "network/Client.h"

#include <cstdio>
#include <cstdlib>

#include "CCDirector.h"
#include "CCScheduler.h"
#include "Common/Device_UUID.h"
#include "Common/Helper.h"
#include "Common/ShellHooks.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/RecordMath.h"
#include "common.pb.h"
#include "login.pb.h"
#include "PushChannelCodec.h"
#include "network/GameEvent.h"
#include "network/MD5.h"
#include "network/DataContainer.h"
#include "network/MessageCenter.h"
#include "network/NetResponseHook.h"
#include "network/ReplyTable.h"
#include "network/ServerUrlPolicy.h"
#include "platform/CCCommon.h"
#include "support/user_default/CCUserDefault.h"

using engine2d::extension::CCHttpClient;
using engine2d::extension::CCHttpRequest;
using engine2d::extension::CCHttpResponse;
using engine2d::extension::WebSocket;

const char Client::kAccountHostSetting[] = "GAME_ACCOUNT_HOST";
const char Client::kServerUrlSetting[] = "GAME_SERVER_URL";
const char Client::kDefaultHost[] = "http://127.0.0.1:3000";
const char Client::kVersion[] = "1.0.0";

Client* Client::s_instance = nullptr;

namespace {

// Tags telling a completed request's host, so that a failure is judged by its own kind.
const char kAccountHostTag[] = "account";
const char kGameServerTag[] = "game";
// The '=' belongs to the name: the same text is searched for in response headers and written
// before the id in the Cookie header.
const char kCookieName[] = "_session_id=";
const char kPresentsFrame[] = "************************************";
// Present types applied as they arrive.
const int kGoldPresent = 21002;
const int kVipPresent = 21006;
// Both ends are included: 23000 and 23999 count as renown, 24000 does not.
const int kRenownPresentFirst = 23000;
const int kRenownPresentLast = 23999;

// Sixteen bytes are enough for a 32-bit int: "-2147483648" takes 11 characters and the terminating
// zero.
std::string number(int value)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%d", value);
    return text;
}

// Changes only ASCII A to Z, so the result does not depend on the locale. Percent escapes in a
// path are folded as well: "%E4" becomes "%e4" in the signed text, while the URL keeps its own
// spelling.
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

// The trailing space parts the word from the path in the signed text. A type other than GET or
// POST gives no word, so the signed text then starts with the path.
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

const char kSource[] = "pp";
const char kRenamePropType[] = "6071";
const int kWeixinChannel = 2;

std::vector<std::string> numbers(const std::vector<int>& values)
{
    std::vector<std::string> texts;
    for (int value : values)
    {
        texts.push_back(number(value));
    }
    return texts;
}

// Constructing a std::string from null is undefined, so a null argument becomes an empty field
// value here.
std::string text(const char* value)
{
    return value ? value : "";
}

// False for null and for an empty text alike, so an optional old id is left out of the request in
// both cases.
bool present(const char* value)
{
    return value && *value;
}

// An identifier placed in a path cannot add segments or a query.
std::string withIdentifier(const char* prefix, const std::string& identifier)
{
    return prefix + RequestData::percentEncode(identifier);
}

std::string deviceId()
{
    return Device_UUID::getUUID();
}

} // namespace

// The stored servers and orders are loaded once per instance, after construction has set the
// fields they fill. After purge the next call builds a new client and reads them again.
Client* Client::getInstance()
{
    if (!s_instance)
    {
        s_instance = new Client();
        s_instance->loadRecentLoginServerData();
        s_instance->loadOrders();
    }
    return s_instance;
}

// The scheduled order query, the push socket and the HTTP client all hold this client as their
// callback target, so they are shut down before it is deleted. The order must stay that way, or a
// late callback would reach freed memory.
void Client::purge()
{
    if (s_instance)
    {
        // The listed servers are freed here because the destructor covers only the two recent
        // servers, the socket and the orders.
        for (game::m_server* server : s_instance->m_servers)
        {
            delete server;
        }
        s_instance->m_servers.clear();
        s_instance->stopOrderQuery();
        s_instance->closePushSocket();
        CCHttpClient::getInstance();
        CCHttpClient::destroyInstance();
        delete s_instance;
        s_instance = nullptr;
    }
    // Stands outside the test, so the shared store is released even when no client was ever
    // created.
    engine2d::CCUserDefault::purgeSharedUserDefault();
}

// The game server address is read from the environment once, here, and stays until setServerURL
// replaces it. The account host is read anew for each sendLogin.
Client::Client()
    : m_isLogin(false)
    , m_serverURL(setting(kServerUrlSetting))
    , m_selectedServer(nullptr)
    , m_recentServer1(nullptr)
    , m_recentServer2(nullptr)
    , m_isLoginRequest(false)
    , m_orderIndex(0)
    , m_currentOrder(nullptr)
    , m_webSocket(nullptr)
{
}

// After purge the socket is already gone, so closePushSocket finds null and returns at once. The
// recent servers may be null too, which delete accepts.
Client::~Client()
{
    delete m_recentServer1;
    delete m_recentServer2;
    closePushSocket();
    clearOrders();
}

std::string Client::getAccountHost()
{
    return setting(kAccountHostSetting);
}

// An unset variable and one set to an empty text both give the default host. The value is copied
// into the returned string, because a later getenv or setenv may overwrite the buffer behind the
// pointer.
std::string Client::setting(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value ? value : kDefaultHost;
}

void Client::setServerURL(const std::string& url)
{
    m_serverURL = url;
}

// Keeps the pointer and not a copy: the server must stay alive while it is selected, since
// selectedServerId reads its id at each request that needs one.
void Client::setSelectedServer(game::m_server* server)
{
    m_selectedServer = server;
}

// Hands out the client's own list, not a copy. purge deletes each entry, so servers put into it
// must come from new and must not be deleted elsewhere while they are listed.
std::vector<game::m_server*>* Client::getServers()
{
    return &m_servers;
}

// Null data means a request without body or query. The signature covers the bare path given here;
// the server address in front of it and the query that issue appends for a GET are not part of the
// signed text.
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

// The account host gets the version header alone: no token, cookie or signature. Its address does
// not depend on setServerURL, so these requests work before a game server is chosen.
void Client::sendLogin(const std::string& path, RequestType type, const RequestData* data)
{
    m_isLoginRequest = true;
    std::string body;
    if (data)
    {
        body = data->encode(false);
    }
    issue(setting(kAccountHostSetting) + path, type, data ? &body : nullptr, {std::string("ver: ") + kVersion}, kAccountHostTag);
}

std::vector<std::string> Client::signedHeaders(const std::string& path, RequestType type)
{
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    const std::string token = player->getToken();
    // Before a token is known no headers are returned at all, not even the version.
    if (token.empty())
    {
        return {};
    }
    MD5 digest;
    // For id 7, beat 3 and token abc, a GET of "/Users/Sync" signs four lines: "GET /users/sync",
    // "ID=7", "BEAT=3" and "TOKEN=abc", with no newline at the end. Any change in their order,
    // spelling or case gives another digest.
    digest.update(std::string(requestWord(type)) + lowerCase(path) + "\nID=" + player->getID() +
                  "\nBEAT=" + number(player->getBeat()) + "\nTOKEN=" + token);
    // While no session id has been kept, the Cookie header ends at the '='.
    return {std::string("ver: ") + kVersion, "Cookie: " + std::string(kCookieName) + m_sessionId, "token: " + token,
            "sign: " + digest.toString()};
}

// Common last step of send and sendLogin. The encoded data goes into the query of a GET or the
// body of a POST, and a POST with empty data sets no body. The host tag travels with the request
// so that the completion callback can tell the two hosts apart.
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
    // The headers and body carry the password, device id, token and signature: a redirect
    // would hand them to whatever host it names, possibly over plain http.
    request->setFollowRedirects(false);
    // The request names this client as the target of its callback, so the client has to outlive
    // it; purge therefore destroys the HTTP client first.
    request->setResponseCallback(this, httpresponse_selector(Client::onHttpRequestCompleted));
    CCHttpClient::getInstance()->send(request);
    // Gives up the reference held since new; the request must not be used after this.
    request->release();
}

// Both hosts report here. A transport failure becomes kTransportFailure for the game server and
// kAccountHostFailure for the account host, while a request with another tag or none is only
// logged. A successful answer goes on to the cookie, the envelope and parseMessage, in that order.
void Client::onHttpRequestCompleted(CCHttpClient*, CCHttpResponse* response)
{
    if (!response)
    {
        return;
    }
    const CCHttpRequest* request = response->getHttpRequest();
    const std::string hostTag = request ? request->getTag() : "";
    const bool fromAccountHost = hostTag == kAccountHostTag;
    if (!response->isSucceeded())
    {
        engine2d::CCLog("response failed");
        engine2d::CCLog("error buffer: %s", response->getErrorBuffer());
        if (hostTag == kGameServerTag)
        {
            MessageCenter::getInstance()->pushMessage(GameEvent::kTransportFailure, nullptr);
        }
        else if (fromAccountHost)
        {
            MessageCenter::getInstance()->pushMessage(GameEvent::kAccountHostFailure, nullptr);
        }
        return;
    }
    const std::vector<char>* header = response->getResponseHeader();
    // Done before the body is looked at, so an answer with an unreadable body can still renew the
    // session id.
    keepSessionCookie(std::string(header->begin(), header->end()));
    std::vector<char>* body = response->getResponseData();
    game::m_message message;
    // Protobuf can accept zero bytes as a message with no fields set, so an empty body is ruled
    // out by its own test.
    const bool parsed = !body->empty() && message.ParseFromArray(body->data(), static_cast<int>(body->size()));
    // The envelope holds its own copy of the payload: the body goes before the reply is
    // parsed from it, so that a long list is not held three times at once.
    std::vector<char>().swap(*body);
    if (!parsed)
    {
        engine2d::CCLog("parse message error .");
        // The account host answers every request with an envelope; without one the login
        // has no server list and would wait for ever.
        if (fromAccountHost)
        {
            MessageCenter::getInstance()->pushMessage(GameEvent::kAccountHostFailure, nullptr);
        }
        return;
    }
    parseMessage(message);
}

// Takes the id from the raw header text. In "Set-Cookie: _session_id=ab12; path=/" the name is
// found at 12, the rest after its 12 characters is "ab12; path=/", the ';' is at 4 and the id is
// "ab12". A missing name, a name at the very start, a missing ';' or an empty value leaves the
// earlier id in place.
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

// Presents are applied first, so the reply's handler and the hook already see the new gold, VIP
// level and renown. The hook gets every parsed reply, including one whose id has no row in the
// table, and it runs after the handler.
void Client::parseMessage(const game::m_message& message)
{
    applyPresents(message);
    const ReplyTable::Row* row = ReplyTable::find(message.id());
    if (row)
    {
        ReplyTable::dispatch(*row, message.data());
    }
    NetResponseHook* hook = NetResponseHook::Current();
    if (hook)
    {
        hook->onNetResponse(message.id(), message.data());
    }
}

void Client::applyPresents(const game::m_message& message)
{
    const int count = message.presents_size();
    if (count > 0)
    {
        engine2d::CCLog(kPresentsFrame);
        for (const game::Gift& present : message.presents())
        {
            engine2d::CCLog("** \t%d : %d\t **", present.gift_type(), present.num());
        }
        engine2d::CCLog(kPresentsFrame);
    }
    DataContainer* state = DataContainer::getInstance();
    // The flag speaks of the current reply only, so it is reset even when the reply brings no
    // presents.
    state->setRenown(false);
    if (count == 0)
    {
        return;
    }
    // Reached only when presents arrived: the recorded list of an earlier reply survives replies
    // without any, and is replaced, not extended, by the next reply that has some.
    state->clearRenownData();
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    for (const game::Gift& present : message.presents())
    {
        const int type = present.gift_type();
        if (type == kGoldPresent)
        {
            // The sum is formed in 64 bits, since 2147483600 + 100 would already overflow an int;
            // Saturate receives the exact value.
            player->setGoldNum(RecordMath::Saturate(static_cast<long long>(player->getGoldNum()) + present.num()));
            state->UPLevelGold(present.num());
        }
        else if (type == kVipPresent)
        {
            // This present carries its value in level, not in num, and replaces the old level.
            player->setVipLevel(present.level());
        }
        else if (type >= kRenownPresentFirst && type <= kRenownPresentLast)
        {
            // Renown is set to num, not raised by it as gold is, so with several renown presents
            // in one reply the last one decides.
            player->setRenown(present.num());
            state->setRenown(true);
        }
        // Recorded for each present, also for types that none of the branches above applies.
        state->setRenownData(type, present.id(), present.num(), present.level());
    }
}

// The address is checked before anything is closed, so a refused one leaves the present socket
// running. Past that check the old socket goes first, and if the new one fails to start the client
// is left with none.
void Client::replacePushSocket(const std::string& url)
{
    if (!ServerUrlPolicy::acceptsPushAddress(url))
    {
        engine2d::CCLog("client: push address refused, it must be wss: %s", url.c_str());
        return;
    }
    // Must come before m_webSocket is overwritten: onClose and closePushSocket recognise the
    // current socket by comparing it with that field.
    closePushSocket();
    m_webSocket = new WebSocket();
    if (!m_webSocket->init(*this, url, nullptr))
    {
        delete m_webSocket;
        m_webSocket = nullptr;
    }
}

void Client::closePushSocket()
{
    // onClose may run inside close(), and it deletes the socket and clears m_webSocket. The local
    // copy is therefore only compared afterwards, and used again only if the field still holds it.
    WebSocket* socket = m_webSocket;
    if (!socket)
    {
        return;
    }
    socket->close();
    // A socket that had already stopped reports no close; it is disposed of here instead.
    if (m_webSocket == socket)
    {
        m_webSocket = nullptr;
        delete socket;
    }
}

// Without a selected server this returns false and leaves id as it was. Callers must then send
// nothing, and no reply will follow.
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


// Goes to the account host, so it needs neither a selected server nor a token.
void Client::request_server_list()
{
    RequestData data;
    data.addField("source", kSource);
    sendLogin("/servers", CCHttpRequest::kHttpGet, &data);
}

void Client::request_chat_list()
{
    std::string serverId;
    if (!selectedServerId(serverId))
    {
        return;
    }
    RequestData data;
    data.addField("server_id", serverId.c_str());
    sendLogin("/chats", CCHttpRequest::kHttpGet, &data);
}

void Client::request_chat_list(int lastId)
{
    std::string serverId;
    if (!selectedServerId(serverId))
    {
        return;
    }
    RequestData data;
    data.addField("server_id", serverId.c_str());
    data.addField("last_id", number(lastId).c_str());
    sendLogin("/chats", CCHttpRequest::kHttpGet, &data);
}

// One argument fills both the password and its confirmation, so comparing two typed entries is up
// to the caller.
void Client::request_register(const char* email, const char* password)
{
    RequestData data;
    data.addField("email", text(email).c_str());
    data.addField("password", text(password).c_str());
    data.addField("password_confirmation", text(password).c_str());
    data.addField("source", kSource);
    sendLogin("/accounts", CCHttpRequest::kHttpPost, &data);
}

void Client::request_change_password(const char* email, const char* oldPassword, const char* newPassword)
{
    RequestData data;
    data.addField("email", text(email).c_str());
    data.addField("old_password", text(oldPassword).c_str());
    data.addField("password", text(newPassword).c_str());
    data.addField("password_confirmation", text(newPassword).c_str());
    sendLogin("/accounts/change_password", CCHttpRequest::kHttpPost, &data);
}

// Unlike the registration, this goes to the game server, so m_serverURL must already hold the
// chosen server's address. It also names the device, which the registration does not.
void Client::request_login(const char* email, const char* password)
{
    RequestData data;
    data.addField("email", text(email).c_str());
    data.addField("password", text(password).c_str());
    data.addField("udid", deviceId().c_str());
    data.addField("source", kSource);
    send("/sessions", CCHttpRequest::kHttpPost, &data);
}

void Client::request_chat(const char* message)
{
    RequestData data;
    data.addField("text", text(message).c_str());
    send("/chats", CCHttpRequest::kHttpPost, &data);
}

void Client::request_select_hero(int heroType)
{
    RequestData data;
    data.addField("card_type", number(heroType).c_str());
    send("/users/init", CCHttpRequest::kHttpPost, &data);
}

void Client::request_set_name(const char* name)
{
    RequestData data;
    data.addField("name", text(name).c_str());
    send("/users/set_name", CCHttpRequest::kHttpPost, &data);
}

// Uses the same path as request_set_name; the added prop_type is what tells the two requests
// apart.
void Client::request_reset_name(const char* name)
{
    RequestData data;
    data.addField("name", text(name).c_str());
    data.addField("prop_type", kRenamePropType);
    send("/users/set_name", CCHttpRequest::kHttpPost, &data);
}

void Client::request_get_award()
{
    RequestData data;
    // The request has no parameters of its own, and this field gives the POST a body, since issue
    // sets none for empty data. Other methods here do the same.
    data.addField("a", "1");
    send("/users/get_award", CCHttpRequest::kHttpPost, &data);
}

void Client::request_relations()
{
    send("/relations", CCHttpRequest::kHttpGet, nullptr);
}

void Client::request_relations_search(const char* key)
{
    RequestData data;
    data.addField("key", text(key).c_str());
    send("/relations/search", CCHttpRequest::kHttpPost, &data);
}

void Client::request_relations_add(const char* userId)
{
    RequestData data;
    data.addField("user_id", text(userId).c_str());
    send("/relations", CCHttpRequest::kHttpPost, &data);
}

// The wanted verb travels in the _method field while the request is sent, and signed, as a POST.
// The put and delete requests further down work the same way.
void Client::request_relations_abandon(const char* userId)
{
    RequestData data;
    data.addField("_method", "delete");
    send(withIdentifier("/relations/", text(userId)), CCHttpRequest::kHttpPost, &data);
}

void Client::request_relations_accep(int messageId, int type)
{
    RequestData data;
    data.addField("message_id", number(messageId).c_str());
    data.addField("type", number(type).c_str());
    send("/relations/accept", CCHttpRequest::kHttpPost, &data);
}

void Client::request_messages()
{
    send("/messages", CCHttpRequest::kHttpGet, nullptr);
}

void Client::request_messages_Put(int messageId, int messageType)
{
    RequestData data;
    data.addField("_method", "put");
    data.addField("message_type", number(messageType).c_str());
    send(withIdentifier("/messages/", number(messageId)), CCHttpRequest::kHttpPost, &data);
}

void Client::request_messages_Content(const char* userId, const char* content)
{
    RequestData data;
    data.addField("user_id", text(userId).c_str());
    data.addField("content", text(content).c_str());
    send("/messages", CCHttpRequest::kHttpPost, &data);
}

void Client::request_crusades()
{
    send("/crusades", CCHttpRequest::kHttpGet, nullptr);
}

void Client::request_crusades_rank()
{
    send("/crusades/top", CCHttpRequest::kHttpGet, nullptr);
}

void Client::request_crusades_start(int type)
{
    RequestData data;
    data.addField("type", number(type).c_str());
    send("/crusades", CCHttpRequest::kHttpPost, &data);
}

void Client::resquest_crusades_hero(const char* userId)
{
    send(withIdentifier("/users/", text(userId)), CCHttpRequest::kHttpGet, nullptr);
}

// An empty list sends nothing, so no reply comes either and the caller must not wait for one.
void Client::request_team_update_orders(const std::vector<int>& orders)
{
    if (orders.empty())
    {
        return;
    }
    RequestData data;
    data.addFields("orders", numbers(orders));
    send("/teams/update_orders", CCHttpRequest::kHttpPost, &data);
}

// A null or empty old card id leaves the field out instead of sending it empty. The skill and
// equipment methods below follow the same rule.
void Client::request_team_update_cards(const char* cardId, int position, const char* oldCardId)
{
    RequestData data;
    data.addField("card_id", text(cardId).c_str());
    data.addField("position", number(position).c_str());
    if (present(oldCardId))
    {
        data.addField("old_card_id", oldCardId);
    }
    send("/teams/update_cards", CCHttpRequest::kHttpPost, &data);
}

void Client::request_team_update_skills(const char* skillId, int position, const char* oldSkillId)
{
    RequestData data;
    data.addField("skill_id", text(skillId).c_str());
    data.addField("position", number(position).c_str());
    if (present(oldSkillId))
    {
        data.addField("old_skill_id", oldSkillId);
    }
    send("/teams/update_skills", CCHttpRequest::kHttpPost, &data);
}

void Client::request_team_update_equips(const char* equipId, int position, const char* oldEquipId)
{
    RequestData data;
    data.addField("equip_id", text(equipId).c_str());
    data.addField("position", number(position).c_str());
    if (present(oldEquipId))
    {
        data.addField("old_equip_id", oldEquipId);
    }
    send("/teams/update_equips", CCHttpRequest::kHttpPost, &data);
}

// With flag false the type field is absent, not "0". The plain listing of the same path is the GET
// in request_tasks_index.
void Client::request_tasks(int taskType, bool flag)
{
    RequestData data;
    data.addField("task_type", number(taskType).c_str());
    if (flag)
    {
        data.addField("type", "1");
    }
    send("/tasks", CCHttpRequest::kHttpPost, &data);
}

void Client::request_tasks_driank(int stage)
{
    RequestData data;
    data.addField("stage", number(stage).c_str());
    send("/tasks/drink", CCHttpRequest::kHttpPost, &data);
}

void Client::request_tasks_index()
{
    send("/tasks", CCHttpRequest::kHttpGet, nullptr);
}

void Client::request_equip_update(const char* equipId)
{
    RequestData data;
    data.addField("_method", "put");
    send(withIdentifier("/equips/", text(equipId)), CCHttpRequest::kHttpPost, &data);
}

// As with the team orders, an empty list sends no request.
void Client::request_equip_sell(const std::vector<std::string>& equipIds)
{
    if (equipIds.empty())
    {
        return;
    }
    RequestData data;
    data.addFields("equips", equipIds);
    send("/equips/sold", CCHttpRequest::kHttpPost, &data);
}

void Client::request_skill_update(const char* skillId, const std::vector<std::string>& skillIds)
{
    RequestData data;
    data.addField("_method", "put");
    data.addFields("skills", skillIds);
    send(withIdentifier("/skills/", text(skillId)), CCHttpRequest::kHttpPost, &data);
}

void Client::request_skill_talent_update(const char* cardId, const std::vector<std::string>& skillIds)
{
    RequestData data;
    data.addField("card_id", text(cardId).c_str());
    data.addFields("skills", skillIds);
    send("/skills/talent", CCHttpRequest::kHttpPost, &data);
}

// The first card is named in the path and the second in card_id. Both arguments have the same
// type, so the compiler will not notice if a caller swaps them.
void Client::request_hero_destory(const char* firstCardId, const char* secondCardId, int propType)
{
    RequestData data;
    data.addField("_method", "delete");
    data.addField("card_id", text(secondCardId).c_str());
    data.addField("prop_type", number(propType).c_str());
    send(withIdentifier("/cards/", text(firstCardId)), CCHttpRequest::kHttpPost, &data);
}

void Client::request_hero_update(const char* cardId, int type, bool useGold)
{
    RequestData data;
    data.addField("_method", "put");
    data.addField("type", number(type).c_str());
    if (useGold)
    {
        data.addField("use_gold", "1");
    }
    send(withIdentifier("/cards/", text(cardId)), CCHttpRequest::kHttpPost, &data);
}

void Client::request_hero_update_apply(const char* cardId)
{
    RequestData data;
    data.addField("a", "1");
    // The suffix is added after the id has been encoded, so its slash stays a path separator.
    send(withIdentifier("/cards/", text(cardId)) + "/apply_change", CCHttpRequest::kHttpPost, &data);
}

// Shares the path and the _method field with request_hero_break; type is "0" here and "1" there,
// and the further field names a hero type here and a card there.
void Client::request_hero_recruit(const char* soulId, int heroType)
{
    RequestData data;
    data.addField("_method", "delete");
    data.addField("type", "0");
    data.addField("card_type", number(heroType).c_str());
    send(withIdentifier("/card_ghosts/", text(soulId)), CCHttpRequest::kHttpPost, &data);
}

void Client::request_hero_break(const char* soulId, const char* cardId)
{
    RequestData data;
    data.addField("_method", "delete");
    data.addField("type", "1");
    data.addField("card_id", text(cardId).c_str());
    send(withIdentifier("/card_ghosts/", text(soulId)), CCHttpRequest::kHttpPost, &data);
}

// The card list is always passed on, while card_ghosts is left out when there are no souls. Each
// number becomes text first because addPairFields takes pairs of strings: {"s1", 3} is passed as
// {"s1", "3"}.
void Client::request_team_upgrade(int type, const std::vector<std::string>& cardIds,
                                  const std::vector<std::pair<std::string, int>>& souls)
{
    RequestData data;
    data.addField("type", number(type).c_str());
    data.addFields("cards", cardIds);
    if (!souls.empty())
    {
        std::vector<std::pair<std::string, std::string>> counts;
        for (const auto& soul : souls)
        {
            counts.emplace_back(soul.first, number(soul.second));
        }
        data.addPairFields("card_ghosts", counts);
    }
    send("/teams/upgrade", CCHttpRequest::kHttpPost, &data);
}

void Client::request_fragment_list()
{
    send("/fragments", CCHttpRequest::kHttpGet, nullptr);
}

void Client::request_get_package_bag_list()
{
    send("/packages", CCHttpRequest::kHttpGet, nullptr);
}

void Client::request_buy_item(int propType, int count)
{
    RequestData data;
    data.addField("prop_type", number(propType).c_str());
    data.addField("num", number(count).c_str());
    send("/stores", CCHttpRequest::kHttpPost, &data);
}

// Sends the same two fields as request_buy_item; only the path differs, "/packages" here and
// "/stores" there.
void Client::request_buy_gift(int propType, int count)
{
    RequestData data;
    data.addField("prop_type", number(propType).c_str());
    data.addField("num", number(count).c_str());
    send("/packages", CCHttpRequest::kHttpPost, &data);
}

void Client::request_get_item_to_buy_list()
{
    send("/stores", CCHttpRequest::kHttpGet, nullptr);
}

void Client::request_pskill_fight(int type)
{
    RequestData data;
    data.addField("type", number(type).c_str());
    send("/fragments", CCHttpRequest::kHttpPost, &data);
}

void Client::request_pskill_compound(int skillType)
{
    RequestData data;
    data.addField("skill_type", number(skillType).c_str());
    send("/skills", CCHttpRequest::kHttpPost, &data);
}

// Posts to the same path as request_pskill_fight, but with user_id and frag_type in place of type.
void Client::request_fragment_get(const char* userId, int fragmentType)
{
    RequestData data;
    data.addField("user_id", text(userId).c_str());
    data.addField("frag_type", number(fragmentType).c_str());
    send("/fragments", CCHttpRequest::kHttpPost, &data);
}

// A GET with data: issue puts the whole list of types into the query string.
void Client::request_get_fight_pskill_list(const std::vector<int>& fragmentTypes)
{
    RequestData data;
    data.addFields("frag_types", numbers(fragmentTypes));
    send("/fragments/list", CCHttpRequest::kHttpGet, &data);
}

void Client::request_explorations(int type, bool useGold)
{
    RequestData data;
    data.addField("type", number(type).c_str());
    if (useGold)
    {
        data.addField("use_gold", "1");
    }
    send("/explorations", CCHttpRequest::kHttpPost, &data);
}

void Client::request_props_list()
{
    send("/props", CCHttpRequest::kHttpGet, nullptr);
}

void Client::request_props_use(int propId)
{
    RequestData data;
    data.addField("_method", "delete");
    send(withIdentifier("/props/", number(propId)), CCHttpRequest::kHttpPost, &data);
}

void Client::request_props_treasures(int type)
{
    RequestData data;
    data.addField("type", number(type).c_str());
    send("/treasures", CCHttpRequest::kHttpPost, &data);
}

void Client::request_props_gift(int type)
{
    RequestData data;
    data.addField("type", number(type).c_str());
    send("/gifts", CCHttpRequest::kHttpPost, &data);
}

void Client::request_ranks()
{
    send("/ranks", CCHttpRequest::kHttpGet, nullptr);
}

void Client::request_rank(int rank, const char* userId)
{
    RequestData data;
    data.addField("rank", number(rank).c_str());
    // Only null leaves the field out. An empty user id is sent as an empty field, unlike the old
    // ids of the team methods.
    if (userId)
    {
        data.addField("user_id", userId);
    }
    send("/ranks", CCHttpRequest::kHttpPost, &data);
}

void Client::request_rank_view(int rank)
{
    send(withIdentifier("/ranks/", number(rank)), CCHttpRequest::kHttpGet, nullptr);
}

void Client::request_sieges()
{
    send("/sieges", CCHttpRequest::kHttpGet, nullptr);
}

void Client::request_sieges_rank(int type)
{
    RequestData data;
    data.addField("type", number(type).c_str());
    send("/sieges/top", CCHttpRequest::kHttpGet, &data);
}

void Client::request_sieges_start()
{
    RequestData data;
    data.addField("a", "1");
    send("/sieges", CCHttpRequest::kHttpPost, &data);
}

void Client::request_sieges_addition(int type)
{
    RequestData data;
    data.addField("type", number(type).c_str());
    send("/sieges/addition", CCHttpRequest::kHttpPost, &data);
}

void Client::request_sieges_npcs(int number)
{
    // The parameter hides the helper function of the same name, so the call needs the leading
    // "::".
    send(withIdentifier("/sieges/", ::number(number)), CCHttpRequest::kHttpGet, nullptr);
}

void Client::request_sieges_fight(int type)
{
    RequestData data;
    data.addField("type", number(type).c_str());
    send("/sieges/battle", CCHttpRequest::kHttpPost, &data);
}

void Client::request_sieges_exchange_list()
{
    send("/sieges/extra", CCHttpRequest::kHttpGet, nullptr);
}

void Client::request_sieges_exchange(int type)
{
    RequestData data;
    data.addField("type", number(type).c_str());
    send("/sieges/exchange_extra", CCHttpRequest::kHttpPost, &data);
}

void Client::request_sieges_award_list()
{
    send("/sieges/award", CCHttpRequest::kHttpGet, nullptr);
}

void Client::request_sieges_get_award()
{
    RequestData data;
    data.addField("a", "1");
    send("/sieges/get_award", CCHttpRequest::kHttpPost, &data);
}

// Sent to the account host and, unlike the chat and notice requests, without a server id, so it
// works with no server selected.
void Client::request_alerts()
{
    sendLogin("/alerts", CCHttpRequest::kHttpGet, nullptr);
}

void Client::request_message_duihuan(const char* code)
{
    RequestData data;
    data.addField("_method", "delete");
    send(withIdentifier("/codes/", text(code)), CCHttpRequest::kHttpPost, &data);
}

void Client::request_message_YaoQin(const char* code)
{
    RequestData data;
    data.addField("code", text(code).c_str());
    send("/users/invite", CCHttpRequest::kHttpPost, &data);
}

void Client::request_notices(int lastId)
{
    std::string serverId;
    if (!selectedServerId(serverId))
    {
        return;
    }
    RequestData data;
    data.addField("server_id", serverId.c_str());
    data.addField("last_id", number(lastId).c_str());
    sendLogin("/notices", CCHttpRequest::kHttpGet, &data);
}

void Client::request_renowns()
{
    send("/renowns", CCHttpRequest::kHttpGet, nullptr);
}

void Client::request_recharges()
{
    RequestData data;
    data.addField("source", kSource);
    send("/recharges", CCHttpRequest::kHttpGet, &data);
}

void Client::request_recharge(const char* productId, const char* receipt)
{
    RequestData data;
    data.addField("product_id", text(productId).c_str());
    data.addField("receipt", text(receipt).c_str());
    data.addField("source", kSource);
    // queryOrder sends its orders through this method too, so the field holds the receipt of the
    // latest attempt, whether it is a new purchase or a repeated one.
    m_lastRechargeReceipt = text(receipt);
    send("/recharges", CCHttpRequest::kHttpPost, &data);
}

// Shares its name and path with the two-argument overload, but is a GET without parameters; the
// other one is a POST.
void Client::request_explorations()
{
    send("/explorations", CCHttpRequest::kHttpGet, nullptr);
}

void Client::request_ranks_exchange()
{
    RequestData data;
    data.addField("a", "1");
    send("/ranks/exchange", CCHttpRequest::kHttpPost, &data);
}

void Client::request_ranks_gift(int type)
{
    RequestData data;
    data.addField("type", number(type).c_str());
    send("/ranks/gift", CCHttpRequest::kHttpPost, &data);
}

void Client::request_nowait(int type, int taskType)
{
    RequestData data;
    data.addField("type", number(type).c_str());
    // taskType is sent for type 0 only and ignored for other values.
    if (type == 0)
    {
        data.addField("task_type", number(taskType).c_str());
    }
    send("/tasks/nowait", CCHttpRequest::kHttpPost, &data);
}

void Client::request_buy_strength()
{
    RequestData data;
    data.addField("use_gold", "1");
    send("/strengths", CCHttpRequest::kHttpPost, &data);
}

void Client::request_buy_combat()
{
    RequestData data;
    data.addField("use_gold", "1");
    send("/combats", CCHttpRequest::kHttpPost, &data);
}

void Client::request_need_stregth()
{
    // Empty data is not the same as null: issue still appends "?" to the address of a GET, which
    // it does not do for request_sync.
    RequestData data;
    send("/strengths/need", CCHttpRequest::kHttpGet, &data);
}

void Client::request_need_combats()
{
    RequestData data;
    send("/combats/need", CCHttpRequest::kHttpGet, &data);
}

void Client::request_sync()
{
    send("/users/sync", CCHttpRequest::kHttpGet, nullptr);
}

void Client::request_set_weibo(const char* weiboId)
{
    RequestData data;
    data.addField("wid", text(weiboId).c_str());
    send("/users/set_weibo", CCHttpRequest::kHttpPost, &data);
}

void Client::request_notify()
{
    send("/users/notify", CCHttpRequest::kHttpGet, nullptr);
}

// Channel 2 is reported as "weixin"; any other number is reported as "weibo".
void Client::request_share(int channel)
{
    RequestData data;
    data.addField("source", channel == kWeixinChannel ? "weixin" : "weibo");
    send("/users/share", CCHttpRequest::kHttpPost, &data);
}

void Client::request_wesocket()
{
    send("/users/websocket", CCHttpRequest::kHttpGet, nullptr);
}

// --- persisted login and purchase state ----------------------------------------------------

const char Client::kRecentServerKey[] = "server1";
const char Client::kPreviousServerKey[] = "server2";
const char Client::kAccountKey[] = "account";
const char Client::kPasswordKey[] = "password";
const char Client::kOrdersKey[] = "orders";
// Seconds from the end of one pass over the orders to the start of the next.
const float Client::kOrderRetryDelay = 10.0f;

namespace {

// Nothing escapes these separators, so a stored field must contain neither of them: the readers
// below accept a record only if it splits into exactly three fields.
const char kFieldSeparator[] = ",";
const char kOrderSeparator[] = ";";
const size_t kServerFields = 3;
const size_t kOrderFields = 3;
const size_t kDigestLength = 32;

engine2d::CCUserDefault* store()
{
    return engine2d::CCUserDefault::sharedUserDefault();
}

engine2d::CCScheduler* scheduler()
{
    return engine2d::CCDirector::sharedDirector()->getScheduler();
}

// The order id, url, name must match the field indexes in serverFromText. setRecentLoginServer
// also compares this text to see whether the server has changed.
std::string serverText(const game::m_server& server)
{
    return server.id() + kFieldSeparator + server.url() + kFieldSeparator + server.name();
}

// A server from its stored text, or null when the text has not exactly three fields.
game::m_server* serverFromText(const std::string& text)
{
    std::vector<std::string> fields;
    if (Helper::str_split(text, kFieldSeparator, fields) != static_cast<int>(kServerFields))
    {
        return nullptr;
    }
    // The new object belongs to the caller; loadRecentLoginServerData keeps it in a member that
    // the destructor deletes.
    game::m_server* server = new game::m_server();
    server->set_id(fields[0]);
    server->set_url(fields[1]);
    server->set_name(fields[2]);
    return server;
}

// Accepts exactly 32 lowercase hex digits, the length of an MD5 digest written out. The same
// digest in capitals is refused.
bool isDigest(const std::string& text)
{
    if (text.size() != kDigestLength)
    {
        return false;
    }
    for (char c : text)
    {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
        {
            return false;
        }
    }
    return true;
}

} // namespace

// Without a most recent server the second key is not read and both pointers stay null. The
// pointers are assigned without freeing earlier objects, so this must run no more than once per
// instance, as getInstance arranges.
void Client::loadRecentLoginServerData()
{
    const std::string recent = store()->getStringForKey(kRecentServerKey);
    if (recent.empty())
    {
        return;
    }
    m_recentServer1 = serverFromText(recent);
    m_recentServer2 = serverFromText(store()->getStringForKey(kPreviousServerKey));
}

// Moves the stored pair along by one: with A and B stored, choosing C stores C and A, choosing B
// stores B and A, and choosing A changes nothing. Only the store is written; the loaded servers
// that getRecentLoginServer returns stay as they were until a new client reads them.
void Client::setRecentLoginServer(game::m_server* server)
{
    if (!server)
    {
        return;
    }
    const std::string text = serverText(*server);
    const std::string recent = store()->getStringForKey(kRecentServerKey);
    if (text == recent)
    {
        return;
    }
    store()->setStringForKey(kPreviousServerKey, recent);
    store()->setStringForKey(kRecentServerKey, text);
    store()->flush();
}

// Returns copies, the most recent first, and skips an empty slot, so a position in the result need
// not match a slot.
std::vector<game::m_server> Client::getRecentLoginServer()
{
    std::vector<game::m_server> servers;
    for (const game::m_server* server : {m_recentServer1, m_recentServer2})
    {
        if (server)
        {
            servers.push_back(*server);
        }
    }
    return servers;
}

// Keeps the two slots apart, so either may give null. The server returned still belongs to the
// client and must not be deleted.
game::m_server* Client::getRecentLoginServer(int index)
{
    switch (index)
    {
    case 0:
        return m_recentServer1;
    case 1:
        return m_recentServer2;
    default:
        return nullptr;
    }
}

// The account is stored in any case. A password that isDigest refuses is replaced by an empty
// text, which also overwrites one stored earlier; the log line does not show the value.
void Client::saveAccountData(const std::string& account, const std::string& password)
{
    m_account = account;
    m_password = isDigest(password) ? password : std::string();
    if (m_password.empty() && !password.empty())
    {
        engine2d::CCLog("Client: the password is not a digest and is not stored");
    }
    store()->setStringForKey(kAccountKey, m_account);
    store()->setStringForKey(kPasswordKey, m_password);
}

// Refreshes the members from the store and returns two entries, the account first and the password
// second. A value never stored comes back as the store's default.
std::vector<std::string> Client::loadAccountData()
{
    m_account = store()->getStringForKey(kAccountKey);
    m_password = store()->getStringForKey(kPasswordKey);
    return {m_account, m_password};
}

// m_currentOrder may point into the list, so it is cleared together with it.
void Client::clearOrders()
{
    for (st_order* order : m_orders)
    {
        delete order;
    }
    m_orders.clear();
    m_currentOrder = nullptr;
}

// Replaces the whole list in memory. The stored text ends with a separator, and an empty piece
// after it would fail the three-field test and be skipped, just as a damaged record is.
void Client::loadOrders()
{
    clearOrders();
    const std::string text = store()->getStringForKey(kOrdersKey);
    if (text.empty())
    {
        return;
    }
    std::vector<std::string> records;
    Helper::str_split(text, kOrderSeparator, records);
    for (const std::string& record : records)
    {
        std::vector<std::string> fields;
        if (Helper::str_split(record, kFieldSeparator, fields) != static_cast<int>(kOrderFields))
        {
            continue;
        }
        st_order* order = new st_order();
        order->productId = fields[0];
        order->receipt = fields[1];
        // atoi gives 0 for text that is no number, so such an order starts with all its tries.
        order->tries = std::atoi(fields[2].c_str());
        m_orders.push_back(order);
    }
}

void Client::saveOrders()
{
    std::string text;
    for (const st_order* order : m_orders)
    {
        // Product "p1" with receipt "r1" after two tries is written as "p1,r1,2;". The field order
        // must match the indexes in loadOrders.
        text += order->productId + kFieldSeparator + order->receipt + kFieldSeparator + number(order->tries) +
                kOrderSeparator;
    }
    // A paid order that never reached the disk would be lost with the run that held it.
    store()->setStringForKey(kOrdersKey, text);
    store()->flush();
}

// Takes over the order, which must be a newly created object. The receipt identifies an order: if
// it is already listed the new object is deleted, so the caller must not use the pointer after
// this call in either case.
void Client::addOrder(st_order* order)
{
    if (!order)
    {
        return;
    }
    for (const st_order* listed : m_orders)
    {
        if (listed->receipt == order->receipt)
        {
            delete order;
            return;
        }
    }
    m_orders.push_back(order);
    saveOrders();
}

// Finds the entry by receipt, so the argument may be the listed object itself or a separate one
// with the same receipt. On a match both are freed, a shared object just once, and the list is
// stored. Without a match nothing is freed and the argument still belongs to the caller.
void Client::deleteOrder(st_order* order)
{
    if (!order)
    {
        return;
    }
    for (auto it = m_orders.begin(); it != m_orders.end(); ++it)
    {
        st_order* listed = *it;
        if (listed->receipt != order->receipt)
        {
            continue;
        }
        // Erasing invalidates the iterator, so the pointer was read before this and the method
        // returns without continuing the loop.
        m_orders.erase(it);
        if (m_currentOrder == listed || m_currentOrder == order)
        {
            m_currentOrder = nullptr;
        }
        if (listed != order)
        {
            delete listed;
        }
        delete order;
        saveOrders();
        return;
    }
}

// The order found stays in the list's ownership, and the pointer is good only until the order is
// deleted or the list is cleared or reloaded.
st_order* Client::findOrder(const std::string& receipt) const
{
    for (st_order* listed : m_orders)
    {
        if (listed->receipt == receipt)
        {
            return listed;
        }
    }
    return nullptr;
}

// The hooks fetch the instance when they run and do not capture it, so they remain usable after
// purge. With no order in progress the delete hook passes null, which deleteOrder ignores.
void Client::installOrderHooks()
{
    ShellHooks::queryOrder = [] { Client::getInstance()->queryOrder(0); };
    ShellHooks::deleteOrder = [] {
        Client* client = Client::getInstance();
        client->deleteOrder(client->m_currentOrder);
    };
}

void Client::stopOrderQuery()
{
    scheduler()->unscheduleSelector(schedule_selector(Client::queryOrder), this);
}

// Only resets the position in the list; it neither sends nor schedules anything.
void Client::restartOrderQuery()
{
    m_orderIndex = 0;
    m_currentOrder = nullptr;
}

// Sends at most one order per call and moves the index on, so further calls are needed to work
// through the list. With two orders that have tries left and stay listed, the first two calls send
// one each; the third finds index 2, returns to 0 and schedules the next pass in ten seconds.
void Client::queryOrder(float)
{
    // The scheduler repeats a selector until it is removed, and a direct call may come while a
    // retry is still waiting. Removing it first leaves one chain of queries instead of two.
    stopOrderQuery();
    if (m_orders.empty())
    {
        return;
    }
    if (m_orderIndex >= m_orders.size())
    {
        restartOrderQuery();
        scheduler()->scheduleSelector(schedule_selector(Client::queryOrder), this, kOrderRetryDelay, false);
        return;
    }
    // Orders that have used up their tries are passed over, but they stay in the list and in the
    // store.
    while (m_orderIndex < m_orders.size() && m_orders[m_orderIndex]->tries >= kMaxOrderTries)
    {
        ++m_orderIndex;
    }
    // No order from the current position on has tries left. Unlike the end of a pass above, this
    // sets no timer, so nothing more is sent until queryOrder is called again.
    if (m_orderIndex >= m_orders.size())
    {
        restartOrderQuery();
        return;
    }
    st_order* order = m_orders[m_orderIndex];
    request_recharge(order->productId.c_str(), order->receipt.c_str());
    ++order->tries;
    // The delete hook removes whatever this names, so it has to be the order just sent.
    m_currentOrder = order;
    ++m_orderIndex;
}

// --- push channel --------------------------------------------------------------------------

void Client::onOpen(engine2d::extension::WebSocket* ws)
{
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    // The first frame on a new connection registers the player. Id and token are read when the
    // socket opens, not when it was created, so they are the current ones.
    const std::string bytes = PushChannelCodec::encodeRegister(player->getID(), player->getToken());
    ws->send(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned int>(bytes.size()));
}

void Client::onMessage(engine2d::extension::WebSocket*, const engine2d::extension::WebSocket::Data& data)
{
    // Notification types 1 to 9, in order.
    static const int kNotifyEvents[] = {GameEvent::kBadgeMessages, GameEvent::kBadgeWelfareDrink,
                                        GameEvent::kBadgeLineUp,   GameEvent::kBadgeMarket,
                                        GameEvent::kBadgeWelfare5, GameEvent::kBadgeWelfare6,
                                        GameEvent::kBadgeWelfare7, GameEvent::kBadgeTraining,
                                        GameEvent::kBadgeCampaign};
    // Refuses a null pointer or a negative length before a string is built from them; an empty
    // frame still goes to the decoder.
    if (!data.bytes || data.len < 0)
    {
        return;
    }
    const PushChannelCodec::DecodedFrame frame = PushChannelCodec::decode(std::string(data.bytes, data.len));
    if (frame.kind == PushChannelCodec::FrameKind::UnreadablePayload)
    {
        engine2d::CCLog("parse message error .");
        return;
    }
    const int known = static_cast<int>(sizeof(kNotifyEvents) / sizeof(kNotifyEvents[0]));
    for (int type : frame.notifyTypes)
    {
        // Type 1 gives the first entry, kBadgeMessages, and type 9 the last, kBadgeCampaign. Types
        // such as 0 or 10 are ignored, and a type listed twice pushes its event twice.
        if (type >= 1 && type <= known)
        {
            MessageCenter::getInstance()->pushMessage(kNotifyEvents[type - 1], nullptr);
        }
    }
}

// Deletes the socket that closed, whichever it is. m_webSocket is cleared only if it names that
// socket, so a late close of an earlier one does not make the client forget its successor.
// closePushSocket relies on this clearing to avoid a second delete.
void Client::onClose(engine2d::extension::WebSocket* ws)
{
    engine2d::CCLog("websocket instance (%p) closed.", static_cast<void*>(ws));
    if (ws == m_webSocket)
    {
        m_webSocket = nullptr;
    }
    delete ws;
}

// Only logs. The socket is neither closed nor deleted here; that is left to onClose and
// closePushSocket.
void Client::onError(engine2d::extension::WebSocket*, const engine2d::extension::WebSocket::ErrorCode& error)
{
    engine2d::CCLog("Error was fired, error code: %d", static_cast<int>(error));
}
