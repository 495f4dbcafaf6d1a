/*
 * Carries out mail and friend operations directly on the player messages held by the world. Mails
 * and friends are found by scanning the player's own lists, and where an operation can refuse, its
 * checks come before its writes to a player. Gifts are first written into the reply and then
 * granted through World from there. Callers must pass the world's own Player object, since some
 * checks compare addresses.
 */
#include "SocialRules.h"

#include "ErrorCodes.h"
#include "FileReader.h"
#include "ItemIndex.h"

#include <algorithm>

namespace standin {

namespace {

constexpr int kOpen = 1;
// Nine digits always fit an int.
constexpr size_t kMostIdDigits = 9;

// The UTF-8 characters of a text: every byte that does not continue a character.
int characterCount(const std::string& text)
{
    // A byte of the form 10xxxxxx continues a character and adds 0, any other byte adds 1. The two
    // bytes C3 A9 (one accented letter) therefore count as 1, and an empty text as 0.
    int count = 0;
    for (unsigned char byte : text)
    {
        count += (byte & 0xC0) == 0x80 ? 0 : 1;
    }
    return count;
}

// Answers the first package of the type, as a pointer into the world's list, or null when the
// world lists none; takeMail relies on the null to choose its single-gift path.
const MailPackage* packageOf(const PlayerWorld& world, int packageType)
{
    for (const MailPackage& package : world.mail_packages())
    {
        if (package.package_type() == packageType)
        {
            return &package;
        }
    }
    return nullptr;
}

} // namespace

bool SocialRules::mailIdOf(const std::string& segment, int& mailId)
{
    // These tests must come before std::stoi, which throws when it finds no digits or a value too
    // large for an int. The largest segment let through is 999999999; leading zeros are accepted,
    // so "007" gives 7.
    if (segment.empty() || segment.size() > kMostIdDigits ||
        segment.find_first_not_of("0123456789") != std::string::npos)
    {
        return false;
    }
    mailId = std::stoi(segment);
    return true;
}

game::Message* SocialRules::mailOf(Player& player, int mailId)
{
    for (game::Message& mail : *player.mutable_mail())
    {
        if (mail.id() == mailId)
        {
            return &mail;
        }
    }
    return nullptr;
}

bool SocialRules::isFriend(const Player& player, const std::string& userId)
{
    for (const game::Relation& friendship : player.friends())
    {
        if (friendship.id() == userId)
        {
            return true;
        }
    }
    return false;
}

void SocialRules::addFriend(Player& player, const Player& other)
{
    game::Relation& added = *player.add_friends();
    added.set_id(other.profile().id());
    added.set_name(other.profile().name());
    added.set_level(other.profile().level());
}

int SocialRules::takeMail(World& world, Player& player, int mailId, game::m_messages_update& reply, std::string& cause)
{
    game::Message* mail = mailOf(player, mailId);
    if (!mail)
    {
        cause = "no such mail";
        return ErrorCodes::kUnknownMail;
    }
    if (mail->open() == kOpen)
    {
        // Taken before: nothing more to grant.
        return 0;
    }
    // The mark is set before the gift is looked at, so a mail without a gift becomes open too, and
    // a second call stops at the check above instead of granting again.
    mail->set_open(kOpen);
    if (mail->gift_type() == 0)
    {
        return 0;
    }
    // The mail's gift type doubles as a package type: a listed package replaces it with all its
    // gifts, while an unlisted type is itself the gift, one piece of it.
    const MailPackage* package = packageOf(world.data(), mail->gift_type());
    if (!package)
    {
        game::Gift& single = *reply.add_gifts();
        single.set_gift_type(mail->gift_type());
        single.set_num(1);
    }
    else
    {
        *reply.mutable_gifts() = package->gifts();
    }
    // The grants run over the reply's list, so what the client is told and what the player gets
    // come from the same entries.
    for (game::Gift& gift : *reply.mutable_gifts())
    {
        world.grant(player, gift);
    }
    return 0;
}

int SocialRules::writeMail(World& world, const Player& sender, const std::string& addressee, const std::string& text,
                           std::string& cause)
{
    Player* reader = world.player(addressee);
    if (!reader)
    {
        cause = "no player of that id";
        return ErrorCodes::kUnknownPlayer;
    }
    // The limit counts characters, not bytes: 20 characters of three bytes each are 60 bytes and
    // still pass.
    if (text.empty() || characterCount(text) > kMostCharacters)
    {
        cause = "a message of no text or over 20 characters";
        return ErrorCodes::kBadForm;
    }
    // The new id is one above the highest in this reader's mail: ids 3, 7 and 5 give 8, and no
    // mail gives 1. Ids are thus distinct only within one player's mail.
    int nextId = 1;
    for (const game::Message& mail : reader->mail())
    {
        nextId = std::max(nextId, mail.id() + 1);
    }
    game::Message& mail = *reader->add_mail();
    mail.set_id(nextId);
    mail.set_sender_id(sender.profile().id());
    // The mail screen reads a guestbook mail as "<content> left you a message": the content is
    // who wrote it. A mail has no field for the words themselves.
    mail.set_content(sender.profile().name());
    mail.set_message_type(kGuestbookType);
    mail.set_gift_type(0);
    mail.set_open(0);
    mail.set_timestamp(0);
    return 0;
}

int SocialRules::counterAttack(World& world, Player& player, const std::string& rival, int fragmentType,
                               const std::string& battleDirectory, game::m_fragments_create& reply, std::string& cause)
{
    const CounterAttack* attack = nullptr;
    for (const CounterAttack& entry : world.data().counter_attacks())
    {
        // The scan does not stop at a match, so when several entries name the rival, the last one
        // counts.
        attack = entry.user_id() == rival ? &entry : attack;
    }
    if (!attack)
    {
        cause = "no counter-attack on that player";
        return ErrorCodes::kUnknownPlayer;
    }
    // The battle is read straight into the reply, and a failed read returns before anything is
    // granted.
    if (!FileReader::readMessage(battleDirectory + "/" + attack->battle(), *reply.mutable_battle()))
    {
        cause = "the counter-attack's stored battle cannot be read";
        return ErrorCodes::kNoBattle;
    }
    // A rank of 0 or less is a lost battle: the call still succeeds and the reply carries the
    // battle, but no gift.
    if (reply.battle().rank() <= 0)
    {
        return 0;
    }
    game::Gift& gift = *reply.mutable_gift();
    gift.set_gift_type(fragmentType);
    gift.set_num(1);
    gift.set_level(0);
    world.grant(player, gift);
    return 0;
}

int SocialRules::invite(World& world, Player& player, const std::string& userId, std::string& cause)
{
    const Player* other = world.player(userId);
    // Self-invitation is recognised by address, so a copy of the player would pass as somebody
    // else.
    if (!other || other == &player)
    {
        cause = "no other player of that id";
        return ErrorCodes::kUnknownPlayer;
    }
    // This check precedes the one for an existing friend, so with 50 friends even a repeated
    // invitation answers kFriendsFull.
    if (player.friends_size() >= kMostFriends)
    {
        cause = "the friend list is full";
        return ErrorCodes::kFriendsFull;
    }
    // Inviting a friend again succeeds without a second entry. Only the inviting player's list
    // grows.
    if (!isFriend(player, userId))
    {
        addFriend(player, *other);
    }
    return 0;
}

bool SocialRules::drop(Player& player, const std::string& userId)
{
    const int friendship = ItemIndex::of(player.friends(), userId);
    if (friendship == ItemIndex::kAbsent)
    {
        return false;
    }
    player.mutable_friends()->DeleteSubrange(friendship, 1);
    return true;
}

void SocialRules::search(const World& world, const Player& player, const std::string& key,
                         game::m_relations_search& reply)
{
    for (const Player& other : world.data().players())
    {
        const Profile& profile = other.profile();
        // An empty key is found at position 0 of every name, so it matches all named players. Once
        // the reply holds kMostFound rows, the remaining players are skipped.
        if (&other == &player || profile.name().empty() || isFriend(player, profile.id()) ||
            profile.name().find(key) == std::string::npos || reply.users_size() >= kMostFound)
        {
            continue;
        }
        game::Relation& found = *reply.add_users();
        found.set_id(profile.id());
        found.set_name(profile.name());
        found.set_level(profile.level());
    }
}

int SocialRules::answerRequest(World& world, Player& player, int mailId, int answer, game::m_relations_accept& reply,
                               std::string& cause)
{
    game::Message* mail = mailOf(player, mailId);
    if (!mail || mail->message_type() != kFriendRequestType)
    {
        cause = "no friend request of that id";
        return ErrorCodes::kUnknownMail;
    }
    const Player* asker = world.player(mail->sender_id());
    if (!asker)
    {
        cause = "the asking player is gone";
        return ErrorCodes::kUnknownPlayer;
    }
    // Only the first acceptance can add a friend; a request already open falls through and gets
    // the same successful reply.
    if (answer == kAccept && mail->open() != kOpen)
    {
        // Returning here leaves the request unopened, so it can be accepted later, once a friend
        // has been dropped.
        if (player.friends_size() >= kMostFriends)
        {
            cause = "the friend list is full";
            return ErrorCodes::kFriendsFull;
        }
        if (!isFriend(player, asker->profile().id()))
        {
            addFriend(player, *asker);
        }
    }
    // A refusal reaches this line too, so it closes the request and a later acceptance adds
    // nobody.
    mail->set_open(kOpen);
    reply.set_id(asker->profile().id());
    reply.set_name(asker->profile().name());
    reply.set_level(asker->profile().level());
    return 0;
}

} // namespace standin
