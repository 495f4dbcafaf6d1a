/*
 * Handles the chat item, gift codes and invite codes directly on the player world's messages. Each
 * changing operation runs its checks first and writes only once they have passed, so a refusal
 * leaves player and world as they were. Both code paths end in one shared granting step, which
 * also lists the granted gifts for the caller.
 */
#include "CodeRules.h"

#include "ErrorCodes.h"
#include "PercentDecoder.h"

namespace standin {

int CodeRules::spendChatItem(Player& player, std::string& cause)
{
    auto* props = player.mutable_props();
    for (int i = 0; i < props->size(); ++i)
    {
        game::Prop& prop = *props->Mutable(i);
        if (prop.prop_type() != kChatItem || prop.num() <= 0)
        {
            continue;
        }
        prop.set_num(prop.num() - 1);
        // A used-up stack leaves the bag entirely. Deleting inside the loop is fine only because
        // the function returns straight after.
        if (prop.num() == 0)
        {
            props->DeleteSubrange(i, 1);
        }
        return 0;
    }
    cause = "no chat item";
    return ErrorCodes::kNoChatItem;
}

std::string CodeRules::codeOfSegment(const std::string& segment)
{
    return PercentDecoder::decode(segment);
}

GiftCode* CodeRules::giftCode(PlayerWorld& world, const std::string& code)
{
    for (GiftCode& entry : *world.mutable_gift_codes())
    {
        if (entry.code() == code)
        {
            return &entry;
        }
    }
    return nullptr;
}

bool CodeRules::inviteCodeHeld(const PlayerWorld& world, const std::string& code)
{
    for (const Player& each : world.players())
    {
        // Presence is tested first, since an unset protobuf string still reads back as its
        // default.
        if (each.profile().has_invite_code() && each.profile().invite_code() == code)
        {
            return true;
        }
    }
    return false;
}

void CodeRules::grantAll(World& world, Player& player, const google::protobuf::RepeatedPtrField<game::Gift>& gifts,
                         google::protobuf::RepeatedPtrField<game::Gift>& granted)
{
    for (const game::Gift& gift : gifts)
    {
        // The grant works on the copy in the caller's list, so the world's seeded gift stays
        // unchanged.
        game::Gift& given = *granted.Add();
        given = gift;
        world.grant(player, given);
    }
}

int CodeRules::takeGiftCode(World& world, Player& player, const std::string& code,
                            google::protobuf::RepeatedPtrField<game::Gift>& granted, std::string& cause)
{
    GiftCode* entry = giftCode(world.data(), code);
    // An unknown code and a taken one share one error code; only the cause differs.
    if (!entry || entry->has_taken_by())
    {
        cause = entry ? "the gift code was taken before" : "no such gift code";
        return ErrorCodes::kUnknownCode;
    }
    // Marking the taker is what makes the code single-use, for all players.
    entry->set_taken_by(player.profile().id());
    grantAll(world, player, entry->gifts(), granted);
    return 0;
}

int CodeRules::enterInviteCode(World& world, Player& player, const std::string& code,
                               google::protobuf::RepeatedPtrField<game::Gift>& granted, std::string& cause)
{
    if (player.has_invited_code())
    {
        cause = "an invite code was entered before";
        return ErrorCodes::kInvitedBefore;
    }
    if (code == player.profile().invite_code())
    {
        cause = "the player's own invite code";
        return ErrorCodes::kOwnInvite;
    }
    if (code.empty() || !inviteCodeHeld(world.data(), code))
    {
        cause = "no player holds the invite code";
        return ErrorCodes::kUnknownInvite;
    }
    player.set_invited_code(code);
    grantAll(world, player, world.data().invite_gifts(), granted);
    return 0;
}

} // namespace standin
