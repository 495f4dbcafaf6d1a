#ifndef GAME_NETWORK_REPLYEFFECTS_H
#define GAME_NETWORK_REPLYEFFECTS_H

namespace google {
namespace protobuf {
class Message;
}
} // namespace google

// What the replies change in the player record, the stores, the client state container and
// the client. Each takes the parsed reply of its row's type.
class ReplyEffects
{
public:
    typedef google::protobuf::Message Reply;

    // The session snapshots of the login, the trial login and the sync.
    static void sessionCreated(const Reply& reply);
    static void trialCreated(const Reply& reply);
    static void userSynced(const Reply& reply);
    static void serverList(const Reply& reply);
    static void heroCards(const Reply& reply);
    static void souls(const Reply& reply);
    static void equipment(const Reply& reply);
    static void skills(const Reply& reply);
    static void printAwardType(const Reply& reply);
    static void award(const Reply& reply);
    static void beat(const Reply& reply);
    static void shareReward(const Reply& reply);
    static void pushAddress(const Reply& reply);
    static void renowns(const Reply& reply);
    static void stageResult(const Reply& reply);
    static void keepFightResult(const Reply& reply);
    static void tasks(const Reply& reply);
    static void drink(const Reply& reply);
    static void props(const Reply& reply);
    static void fragments(const Reply& reply);
    static void recruitment(const Reply& reply);
    static void mail(const Reply& reply);
    static void mailGifts(const Reply& reply);
    static void relations(const Reply& reply);
    static void relationSearch(const Reply& reply);
    static void fragmentFight(const Reply& reply);
    static void purchase(const Reply& reply);
    static void shopList(const Reply& reply);
    static void giftBags(const Reply& reply);
    static void serverError(const Reply& reply);
};

#endif
