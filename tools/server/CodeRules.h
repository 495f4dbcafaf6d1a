#ifndef TOOLS_SERVER_CODERULES_H
#define TOOLS_SERVER_CODERULES_H

#include "World.h"

#include <string>

namespace standin {

// Gift codes, invite codes and the chat item on the player world. Each changing operation
// answers 0 or the error code, with the cause.
class CodeRules
{
public:
    static constexpr int kChatItem = 6074;

    // Takes one chat item from the player; refused when none is held.
    static int spendChatItem(Player& player, std::string& cause);
    // The code of a "/codes/<code>" path segment, its percent escapes decoded.
    static std::string codeOfSegment(const std::string& segment);
    // Grants the gifts of a listed code that nobody has taken yet, once.
    static int takeGiftCode(World& world, Player& player, const std::string& code,
                            google::protobuf::RepeatedPtrField<game::Gift>& granted, std::string& cause);
    // Stores another player's invite code as the player's, once, and grants the world's
    // invite gifts.
    static int enterInviteCode(World& world, Player& player, const std::string& code,
                               google::protobuf::RepeatedPtrField<game::Gift>& granted, std::string& cause);

private:
    static GiftCode* giftCode(PlayerWorld& world, const std::string& code);
    static bool inviteCodeHeld(const PlayerWorld& world, const std::string& code);
    static void grantAll(World& world, Player& player, const google::protobuf::RepeatedPtrField<game::Gift>& gifts,
                         google::protobuf::RepeatedPtrField<game::Gift>& granted);
};

} // namespace standin

#endif
