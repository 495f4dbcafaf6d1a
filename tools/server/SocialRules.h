#ifndef TOOLS_SERVER_SOCIALRULES_H
#define TOOLS_SERVER_SOCIALRULES_H

#include "World.h"

#include <string>

namespace standin {

// Mail and friends on the player world: taking a mail's gift, writing to another player,
// counter-attacking a fragment thief, and inviting, searching, accepting and dropping
// friends. Each changing operation answers 0 or the error code, with the cause.
class SocialRules
{
public:
    static constexpr int kMostFriends = 50;
    static constexpr int kMostCharacters = 20;
    static constexpr int kMostFound = 10;
    static constexpr int kGuestbookType = 1;
    static constexpr int kFriendRequestType = 10;
    static constexpr int kAccept = 0;

    // The mail id of a path segment; false unless it is a decimal number.
    static bool mailIdOf(const std::string& segment, int& mailId);
    // Marks the mail taken and grants its gift once: the package's gifts the world lists,
    // else the gift type itself.
    static int takeMail(World& world, Player& player, int mailId, game::m_messages_update& reply, std::string& cause);
    // Leaves a guestbook mail with the text for the addressee.
    static int writeMail(World& world, const Player& sender, const std::string& addressee, const std::string& text,
                         std::string& cause);
    // The stored battle of a counter-attack on the player; the fragment goes to the winner.
    static int counterAttack(World& world, Player& player, const std::string& rival, int fragmentType,
                             const std::string& battleDirectory, game::m_fragments_create& reply, std::string& cause);
    static int invite(World& world, Player& player, const std::string& userId, std::string& cause);
    // False when the player was no friend: nothing to drop.
    static bool drop(Player& player, const std::string& userId);
    // Other players whose name holds the key (every one for an empty key), friends left out.
    static void search(const World& world, const Player& player, const std::string& key,
                       game::m_relations_search& reply);
    static int answerRequest(World& world, Player& player, int mailId, int answer, game::m_relations_accept& reply,
                             std::string& cause);

private:
    static game::Message* mailOf(Player& player, int mailId);
    static bool isFriend(const Player& player, const std::string& userId);
    static void addFriend(Player& player, const Player& other);
};

} // namespace standin

#endif
