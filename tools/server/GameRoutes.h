#ifndef TOOLS_SERVER_GAMEROUTES_H
#define TOOLS_SERVER_GAMEROUTES_H

#include "FormFields.h"
#include "SessionTable.h"
#include "World.h"

#include <google/protobuf/message.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace standin {

// Every path of the account host and the game server: which reply (net id and message)
// it gets, and how that reply is made: computed from the world for the main road,
// from the world's fixtures for the rest.
class GameRoutes
{
public:
    enum class Host
    {
        Account, // carries only the version header
        Login,   // a game path that may come before any login, without headers
        Game,    // signed once the player holds a token
    };

    struct Call
    {
        FormFields form;
        // The request's path, for the routes that name an item in it.
        std::string path;
        // The login and its player, for a signed game request.
        const SessionTable::Session* session = nullptr;
        Player* player = nullptr;
        // Out: the cause of a refusal and the session a login opened.
        std::string cause;
        std::string openedSession;
    };

    typedef int (GameRoutes::*Handler)(Call& call, google::protobuf::Message& reply);

    struct Route
    {
        const char* method;
        const char* pattern; // ":x" matches one path segment
        const char* formMethod; // the _method field it needs, or empty
        int netId;
        const char* message;
        Host host;
        Handler handler; // null: the fixture
        std::string name() const;
    };

    struct Answer
    {
        int netId = 0;
        std::string data;
        // What the envelope grants besides the reply, which the game credits on arrival.
        std::vector<game::Gift> presents;
        // The bytes that go out: the game.m_message envelope with the net id and the data.
        std::string envelope() const;
    };

    // The content type of every reply body.
    static const char kReplyType[];

    GameRoutes(World& world, SessionTable& sessions);

    void setAddresses(const std::string& baseUrl, const std::string& pushUrl);
    void setBattleDirectory(const std::string& directory);
    // Above 0: every list reply carries that many made-up rows (LongLists) in place of the
    // world's. The lists are made here, once, so that a reply costs the same on every ask.
    void setListRows(int rows);

    // The route of a request; the path is matched without regard to case.
    const Route* match(const std::string& method, const std::string& path, const std::string& formMethod) const;
    // The reply envelope's net id and data: the route's own, or 9999 with the error.
    Answer answer(const Route& route, Call& call);
    static Answer error(int netId, int code, const std::string& reason);

    // The reply of a route without a handler: its fixture, or its message with every
    // required field at its default and "ok" at 1. Null when the fixture does not parse.
    std::unique_ptr<google::protobuf::Message> fixture(const Route& route) const;
    static const std::vector<Route>& routes();

private:
    static void addLevelGold(int levelBefore, int levelAfter, std::vector<game::Gift>& presents);
    static void playOwnTeam(const PlayerWorld& world, const Player& player, game::Battle& battle);
    // The reply's wire form, with the made-up list in place of its own when there is one.
    bool serialize(google::protobuf::Message& reply, std::string& data) const;
    int servers(Call& call, google::protobuf::Message& reply);
    int chats(Call& call, google::protobuf::Message& reply);
    int createAccount(Call& call, google::protobuf::Message& reply);
    int changePassword(Call& call, google::protobuf::Message& reply);
    int verifyAccount(Call& call, google::protobuf::Message& reply);
    int alerts(Call& call, google::protobuf::Message& reply);
    int notices(Call& call, google::protobuf::Message& reply);
    int login(Call& call, google::protobuf::Message& reply);
    int sendChat(Call& call, google::protobuf::Message& reply);
    int chooseRole(Call& call, google::protobuf::Message& reply);
    int setName(Call& call, google::protobuf::Message& reply);
    int relations(Call& call, google::protobuf::Message& reply);
    int mail(Call& call, google::protobuf::Message& reply);
    int fight(Call& call, google::protobuf::Message& reply);
    int tasks(Call& call, google::protobuf::Message& reply);
    int noWait(Call& call, google::protobuf::Message& reply);
    int drink(Call& call, google::protobuf::Message& reply);
    int cards(Call& call, google::protobuf::Message& reply);
    int souls(Call& call, google::protobuf::Message& reply);
    int equips(Call& call, google::protobuf::Message& reply);
    // GET /users/:id: the team of the player of that id, as a ranking shows it.
    int otherPlayer(Call& call, google::protobuf::Message& reply);
    int skills(Call& call, google::protobuf::Message& reply);
    int fragments(Call& call, google::protobuf::Message& reply);
    int giftBags(Call& call, google::protobuf::Message& reply);
    int shop(Call& call, google::protobuf::Message& reply);
    int buy(Call& call, google::protobuf::Message& reply);
    int props(Call& call, google::protobuf::Message& reply);
    int renowns(Call& call, google::protobuf::Message& reply);
    int sync(Call& call, google::protobuf::Message& reply);
    int pushAddress(Call& call, google::protobuf::Message& reply);
    int notify(Call& call, google::protobuf::Message& reply);
    int getAward(Call& call, google::protobuf::Message& reply);
    int draw(Call& call, google::protobuf::Message& reply);
    int drawState(Call& call, google::protobuf::Message& reply);
    int buyPackage(Call& call, google::protobuf::Message& reply);
    int share(Call& call, google::protobuf::Message& reply);
    int enhanceEquip(Call& call, google::protobuf::Message& reply);
    int spendSouls(Call& call, google::protobuf::Message& reply);
    int transferExperience(Call& call, google::protobuf::Message& reply);
    int upgradeSkill(Call& call, google::protobuf::Message& reply);
    int upgradeInnateSkill(Call& call, google::protobuf::Message& reply);
    int strengthsNeed(Call& call, google::protobuf::Message& reply);
    int combatsNeed(Call& call, google::protobuf::Message& reply);
    int buyStrength(Call& call, google::protobuf::Message& reply);
    int buyCombat(Call& call, google::protobuf::Message& reply);
    int recharges(Call& call, google::protobuf::Message& reply);
    int recharge(Call& call, google::protobuf::Message& reply);
    // Mail and friends.
    int takeMail(Call& call, google::protobuf::Message& reply);
    int writeMail(Call& call, google::protobuf::Message& reply);
    int counterAttack(Call& call, google::protobuf::Message& reply);
    // Fragment fights: the opponents for the missing fragments, and the skill compound.
    int fragmentOpponents(Call& call, google::protobuf::Message& reply);
    int compoundSkill(Call& call, google::protobuf::Message& reply);
    int invite(Call& call, google::protobuf::Message& reply);
    int dropFriend(Call& call, google::protobuf::Message& reply);
    int searchPlayers(Call& call, google::protobuf::Message& reply);
    int answerRequest(Call& call, google::protobuf::Message& reply);

    int updateOrders(Call& call, google::protobuf::Message& reply);
    // The slot picker's three team changes.
    int updateCards(Call& call, google::protobuf::Message& reply);
    int updateSkills(Call& call, google::protobuf::Message& reply);
    int updateEquips(Call& call, google::protobuf::Message& reply);

    // The equipment list's sale.
    int sellEquips(Call& call, google::protobuf::Message& reply);

    // The crusade.
    int crusadeState(Call& call, google::protobuf::Message& reply);
    int crusadeTop(Call& call, google::protobuf::Message& reply);
    int crusadeAttack(Call& call, google::protobuf::Message& reply);
    // Seconds since the routes were made: the crusade's clock.
    int secondsRunning() const;
    // Refinements: a proposal, and applying the pending one.
    int refine(Call& call, google::protobuf::Message& reply);
    int applyRefinement(Call& call, google::protobuf::Message& reply);
    // Gift and invite codes.
    int takeGiftCode(Call& call, google::protobuf::Message& reply);
    int enterInviteCode(Call& call, google::protobuf::Message& reply);

    // The bag.
    int useProp(Call& call, google::protobuf::Message& reply);
    int openTreasure(Call& call, google::protobuf::Message& reply);
    int openGift(Call& call, google::protobuf::Message& reply);

    // The siege.
    int sieges(Call& call, google::protobuf::Message& reply);
    int siegeLadder(Call& call, google::protobuf::Message& reply);
    int startSiege(Call& call, google::protobuf::Message& reply);
    int siegeAddition(Call& call, google::protobuf::Message& reply);
    // The siege's fights, exchange and awards.
    int siegeOpponents(Call& call, google::protobuf::Message& reply);
    int siegeBattle(Call& call, google::protobuf::Message& reply);
    int siegeOffers(Call& call, google::protobuf::Message& reply);
    int siegeExchange(Call& call, google::protobuf::Message& reply);
    int siegeAward(Call& call, google::protobuf::Message& reply);
    int takeSiegeAward(Call& call, google::protobuf::Message& reply);

    // The altar: a sacrifice of heroes and souls to one beast.
    int upgradeAltar(Call& call, google::protobuf::Message& reply);

    // The arena.
    int ranks(Call& call, google::protobuf::Message& reply);
    int challengeRank(Call& call, google::protobuf::Message& reply);
    int rankedTeam(Call& call, google::protobuf::Message& reply);
    int exchangeScore(Call& call, google::protobuf::Message& reply);
    int takeRankGift(Call& call, google::protobuf::Message& reply);
    // The fielded heroes, their equipment and skills, and the renowns of another player.
    template <class Team>
    void showTeam(const Player& other, Team& team) const;
    // The heroes of a listed player without an account, at the entry's level.
    template <class Team>
    void showListedTeam(const game::Rank& entry, Team& team) const;

    // The "skills" array of a skill upgrade: the ids of the fed skills.
    static std::vector<std::string> fedSkills(const Call& call);
    // The world's draw that answers the player's next draw, counted as answered.
    const game::m_explorations_create& nextDraw(Player& player);
    // A drawn card to the player: a new hero, or souls of it; the card takes the id.
    void grantCard(Player& player, game::CardGift& card);
    bool passwordMatches(const Account& account, const std::string& password) const;
    const Stage* stage(int taskType) const;

    World& m_world;
    SessionTable& m_sessions;
    std::string m_baseUrl;
    std::string m_pushUrl;
    std::string m_battleDirectory;
    // The made-up lists in their wire form, by message type; empty without them.
    std::map<std::string, std::string> m_longLists;
    // Enhancements answered so far: the next gains the world's entry of this number.
    long long m_enhancements = 0;
    std::chrono::steady_clock::time_point m_started = std::chrono::steady_clock::now();
    // Refinements answered so far: the next proposes the world's change of this number.
    long long m_refinements = 0;
};

} // namespace standin

#endif
