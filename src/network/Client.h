#ifndef GAME_NETWORK_CLIENT_H
#define GAME_NETWORK_CLIENT_H

#include <string>
#include <utility>
#include <vector>

#include "cocoa/CCObject.h"
// The recent servers are handed out by value.
#include "login.pb.h"
#include "network/HttpClient.h"
#include "network/RequestData.h"
#include "network/WebSocket.h"
#include "network/st_order.h"

namespace game {
class m_message;
} // namespace game

// The game's single network client: addresses, signs and issues every request of the game
// API and takes its completion back on the main thread. It owns the push socket and is its
// delegate, and keeps the login and purchase state that outlives a run.
class Client : public engine2d::CCObject, public engine2d::extension::WebSocket::Delegate
{
public:
    // The account host's base URL, from its setting.
    static std::string getAccountHost();
    typedef engine2d::extension::CCHttpRequest::HttpRequestType RequestType;

    // Settings naming the two hosts; unset, both are the compiled-in address.
    static const char kAccountHostSetting[];
    static const char kServerUrlSetting[];
    static const char kDefaultHost[];
    static const char kVersion[];

    static Client* getInstance();
    static void purge();

    void setServerURL(const std::string& url);
    void setSelectedServer(game::m_server* server);
    std::vector<game::m_server*>* getServers();

    void send(const std::string& path, RequestType type, const RequestData* data);
    void sendLogin(const std::string& path, RequestType type, const RequestData* data);
    void onHttpRequestCompleted(engine2d::extension::CCHttpClient* client,
                                engine2d::extension::CCHttpResponse* response);
    void parseMessage(const game::m_message& message);

    const std::string& getSessionId() const { return m_sessionId; }

    // Closes the push socket held, if any, and connects a new one to the address; a socket
    // that cannot be started is dropped and none is held.
    void replacePushSocket(const std::string& url);
    // Closes and disposes of the push socket held, if any.
    void closePushSocket();
    // Null while none is held.
    engine2d::extension::WebSocket* getPushSocket() const { return m_webSocket; }

    // The push socket's callbacks: the open registers the player, each frame's notifications
    // become badge events, a close disposes of the socket and an error is only logged.
    void onOpen(engine2d::extension::WebSocket* ws) override;
    void onMessage(engine2d::extension::WebSocket* ws, const engine2d::extension::WebSocket::Data& data) override;
    void onClose(engine2d::extension::WebSocket* ws) override;
    void onError(engine2d::extension::WebSocket* ws, const engine2d::extension::WebSocket::ErrorCode& error) override;

    void request_server_list();
    void request_chat_list();
    void request_chat_list(int lastId);
    void request_register(const char* email, const char* password);
    void request_change_password(const char* email, const char* oldPassword, const char* newPassword);
    void request_login(const char* email, const char* password);
    void request_chat(const char* message);
    void request_select_hero(int heroType);
    void request_set_name(const char* name);
    void request_reset_name(const char* name);
    void request_get_award();
    void request_relations();
    void request_relations_search(const char* key);
    void request_relations_add(const char* userId);
    void request_relations_abandon(const char* userId);
    void request_relations_accep(int messageId, int type);
    void request_messages();
    void request_messages_Put(int messageId, int messageType);
    void request_messages_Content(const char* userId, const char* content);
    void request_crusades();
    void request_crusades_rank();
    void request_crusades_start(int type);
    void resquest_crusades_hero(const char* userId);
    void request_team_update_orders(const std::vector<int>& orders);
    void request_team_update_cards(const char* cardId, int position, const char* oldCardId);
    void request_team_update_skills(const char* skillId, int position, const char* oldSkillId);
    void request_team_update_equips(const char* equipId, int position, const char* oldEquipId);
    void request_tasks(int taskType, bool flag);
    void request_tasks_driank(int stage);
    void request_tasks_index();

    void request_equip_update(const char* equipId);
    void request_equip_sell(const std::vector<std::string>& equipIds);
    void request_skill_update(const char* skillId, const std::vector<std::string>& skillIds);
    void request_skill_talent_update(const char* cardId, const std::vector<std::string>& skillIds);
    void request_hero_destory(const char* firstCardId, const char* secondCardId, int propType);
    void request_hero_update(const char* cardId, int type, bool useGold);
    void request_hero_update_apply(const char* cardId);
    void request_hero_recruit(const char* soulId, int heroType);
    void request_hero_break(const char* soulId, const char* cardId);
    // The soul stacks go out in the order given: the order the player chose them.
    void request_team_upgrade(int type, const std::vector<std::string>& cardIds,
                              const std::vector<std::pair<std::string, int>>& souls);
    void request_fragment_list();
    void request_get_package_bag_list();
    void request_buy_item(int propType, int count);
    void request_buy_gift(int propType, int count);
    void request_get_item_to_buy_list();
    void request_pskill_fight(int type);
    void request_pskill_compound(int skillType);
    void request_fragment_get(const char* userId, int fragmentType);
    void request_get_fight_pskill_list(const std::vector<int>& fragmentTypes);
    void request_explorations(int type, bool useGold);
    void request_props_list();
    void request_props_use(int propId);
    void request_props_treasures(int type);
    void request_props_gift(int type);
    void request_ranks();
    void request_rank(int rank, const char* userId);
    void request_rank_view(int rank);
    void request_sieges();
    void request_sieges_rank(int type);
    void request_sieges_start();
    void request_sieges_addition(int type);
    void request_sieges_npcs(int number);
    void request_sieges_fight(int type);
    void request_sieges_exchange_list();
    void request_sieges_exchange(int type);
    void request_sieges_award_list();
    void request_sieges_get_award();

    void request_alerts();
    void request_message_duihuan(const char* code);
    void request_message_YaoQin(const char* code);
    void request_notices(int lastId);
    void request_renowns();
    void request_recharges();
    void request_recharge(const char* productId, const char* receipt);
    void request_explorations();
    void request_ranks_exchange();
    void request_ranks_gift(int type);
    void request_nowait(int type, int taskType);
    void request_buy_strength();
    void request_buy_combat();
    void request_need_stregth();
    void request_need_combats();
    void request_sync();
    void request_set_weibo(const char* weiboId);
    void request_notify();
    void request_share(int channel);
    void request_wesocket();

    bool m_isLogin;

    // --- persisted login and purchase state ---
    static const char kRecentServerKey[];
    static const char kPreviousServerKey[];
    static const char kAccountKey[];
    static const char kPasswordKey[];
    static const char kOrdersKey[];
    static const int kMaxOrderTries = 5;
    static const float kOrderRetryDelay;

    void loadRecentLoginServerData();
    void setRecentLoginServer(game::m_server* server);
    std::vector<game::m_server> getRecentLoginServer();
    game::m_server* getRecentLoginServer(int index);
    // The password is the lower-case MD5 hex of what the player typed: anything else is
    // not stored, so the settings file never holds a password in clear.
    void saveAccountData(const std::string& account, const std::string& password);
    std::vector<std::string> loadAccountData();
    void loadOrders();
    void saveOrders();
    // Takes ownership of the order; a receipt already listed drops it.
    void addOrder(st_order* order);
    void deleteOrder(st_order* order);
    // One step of the retry of the pending orders.
    void queryOrder(float elapsed);
    // Points the base scene's answers to errors 9102 (try the next order) and 9103 (drop
    // the order sent last) at the client; the application calls it once at launch.
    static void installOrderHooks();
    st_order* getCurrentOrder() const { return m_currentOrder; }
    // The receipt of the recharge request sent last, which the next credit reply answers.
    const std::string& getLastRechargeReceipt() const { return m_lastRechargeReceipt; }
    // The queued order of the receipt, or null.
    st_order* findOrder(const std::string& receipt) const;
    const std::vector<st_order*>& getOrders() const { return m_orders; }
    unsigned int getOrderIndex() const { return m_orderIndex; }

private:
    Client();
    ~Client() override;

    static std::string setting(const char* name);
    void issue(const std::string& url, RequestType type, const std::string* body, const std::vector<std::string>& headers,
               const char* hostTag);
    std::vector<std::string> signedHeaders(const std::string& path, RequestType type);
    void keepSessionCookie(const std::string& header);
    // Gold, VIP level and renown of the envelope's presents at once, and every present kept
    // for display.
    void applyPresents(const game::m_message& message);
    bool selectedServerId(std::string& id) const;

    static Client* s_instance;

    void stopOrderQuery();
    void restartOrderQuery();
    void clearOrders();

    std::string m_serverURL;
    game::m_server* m_selectedServer;
    game::m_server* m_recentServer1;
    game::m_server* m_recentServer2;
    std::string m_account;
    std::string m_password;
    std::string m_sessionId;
    std::vector<game::m_server*> m_servers;
    bool m_isLoginRequest;
    unsigned int m_orderIndex;
    st_order* m_currentOrder;
    std::vector<st_order*> m_orders;
    std::string m_lastRechargeReceipt;
    engine2d::extension::WebSocket* m_webSocket;
};

#endif
