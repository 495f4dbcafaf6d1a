#ifndef TOOLS_SERVER_PROPRULES_H
#define TOOLS_SERVER_PROPRULES_H

#include "World.h"

#include <string>

namespace standin {

// The bag's props put to use: one prop of a type consumed with its effect on the player,
// and treasure boxes and gift packs opened for the contents the world lists for them.
// Each answers 0 or the error code, with the cause.
class PropRules
{
public:
    // Stamina props (6014-6018) add their effect to stamina, combat props (6019-6023) to
    // combat points; 6116 and 6117 add the count held to silver and gold. Refused when the
    // player holds none of the type.
    static int use(const PlayerWorld& world, Player& player, int propType, std::string& cause);
    // Takes one box or pack of the type and grants the world's contents into opened.
    // Refused when none is held or the world lists no contents for the type.
    static int open(World& world, Player& player, int propType, google::protobuf::RepeatedPtrField<game::Gift>& opened,
                    std::string& cause);

private:
    static game::Prop* held(Player& player, int propType);
    static int effectOf(const PlayerWorld& world, int propType);
    static void applyEffect(const PlayerWorld& world, Player& player, const game::Prop& prop);
};

} // namespace standin

#endif
