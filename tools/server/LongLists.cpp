/*
 * Builds made-up list replies of any requested length. LongLists::fill finds the reply's concrete
 * type by dynamic_cast and hands it to that list's filler, which clears the rows already there and
 * writes new ones from the row index alone, so equal counts give equal rows. serializedLists runs
 * fill over empty messages and keeps their bytes by type name. The fillers and the checks share
 * the public per-row functions at the end, so a check can work out what row i holds without
 * reading the reply.
 */
#include "LongLists.h"

#include "ArenaRules.h"
#include "game.pb.h"

#include <cerrno>
#include <cstdlib>
#include <initializer_list>
#include <string>

namespace standin {

const char LongLists::kRowsVariable[] = "STANDIN_LIST_ROWS";

namespace {

const int kFirstMailId = 1;
const int kFirstTimestamp = 1700000000;
const int kHighestLevel = 60;
const int kPriceSteps = 50;
const int kLowestPrice = 20;
const int kDiscountOff = 80;

// Rows are counted from 0 but labelled from 1: numbered("u", 0) gives "u1".
std::string numbered(const char* head, int i)
{
    return head + std::to_string(i + 1);
}

void fillMail(int rows, game::m_messages_index& list)
{
    list.clear_messages();
    for (int i = 0; i < rows; ++i)
    {
        game::Message& mail = *list.add_messages();
        mail.set_id(kFirstMailId + i);
        mail.set_sender_id("");
        mail.set_content(LongLists::mailContent(i));
        mail.set_message_type(LongLists::kMailType);
        mail.set_gift_type(0);
        mail.set_open(0);
        // Timestamps rise by one second a row, so a later row is also a newer mail and no two
        // share a time.
        mail.set_timestamp(kFirstTimestamp + i);
    }
}

void fillChat(int rows, game::m_chats_index& list)
{
    list.clear_chats();
    for (int i = 0; i < rows; ++i)
    {
        game::Chat& chat = *list.add_chats();
        chat.set_id(i + 1);
        chat.set_name(LongLists::chatName(i));
        chat.set_text(LongLists::chatText(i));
    }
}

void fillFriends(int rows, game::m_relations_index& list)
{
    list.clear_users();
    for (int i = 0; i < rows; ++i)
    {
        game::Relation& user = *list.add_users();
        user.set_id(numbered("u", i));
        user.set_name(LongLists::friendName(i));
        // Levels cycle from 1 to 60: row 59 has level 60 and row 60 starts again at 1.
        user.set_level(1 + i % kHighestLevel);
    }
}

// The shop and the packages both hold game::Item rows and differ only in how a row's type is
// chosen, so the caller passes that choice as typeOf.
void fillItems(int rows, int (*typeOf)(int), google::protobuf::RepeatedPtrField<game::Item>& items)
{
    items.Clear();
    for (int i = 0; i < rows; ++i)
    {
        game::Item& item = *items.Add();
        // Prices run from 20 to 69 and repeat every 50 rows.
        const int price = kLowestPrice + i % kPriceSteps;
        item.set_gift_type(typeOf(i));
        item.set_price(price);
        // Even rows are discounted and odd rows sell at full price, so both kinds stand side by
        // side. Row 0 has price 20 and discount 16, row 1 has 21 and 21. The product comes before
        // the division because 80 / 100 alone would be 0 in integers; row 2 gives 22 * 80 / 100 =
        // 17, rounded down.
        item.set_discount(i % 2 == 0 ? price * kDiscountOff / 100 : price);
        item.set_off(i % 2 == 0 ? kDiscountOff : 0);
    }
}

// The player stands at the bottom, below every listed row: the rows within reach take a
// challenge, the others are out of reach.
void fillLadder(int rows, game::m_ranks_index& ladder)
{
    // With 0 rows the player holds rank 1 on an empty ladder.
    const int ownRank = rows + 1;
    ladder.clear_users();
    ladder.set_rank(ownRank);
    ladder.set_max_rank(ownRank);
    for (int i = 0; i < rows; ++i)
    {
        game::Rank& entry = *ladder.add_users();
        const int rank = i + 1;
        // Levels fall from 60 to 1 down the ladder and then start over, so row 60 has level 60
        // again.
        entry.set_level(kHighestLevel - i % kHighestLevel);
        entry.set_name(LongLists::rankName(i));
        entry.set_rank(rank);
        entry.add_cards(1 + i % LongLists::kHeroTypes);
        entry.set_id(numbered("r", i));
        // The distance to the player is at least 1, for the last row, and grows upwards, so the
        // challenges sit at the end of the list.
        entry.set_type(ownRank - rank <= ArenaRules::kReach ? ArenaRules::kChallenge : ArenaRules::kOutOfReach);
    }
}

void fillProps(int rows, game::m_props_index& list)
{
    list.clear_props();
    for (int i = 0; i < rows; ++i)
    {
        game::Prop& prop = *list.add_props();
        prop.set_id(numbered("p", i));
        prop.set_prop_type(LongLists::propType(i));
        prop.set_num(1);
    }
}

void fillEquipment(int rows, game::m_equips_index& list)
{
    list.clear_equips();
    for (int i = 0; i < rows; ++i)
    {
        game::Equip& item = *list.add_equips();
        item.set_id(numbered("e", i));
        item.set_level(1 + i % 10);
        item.set_position(0);
        item.set_equip_type(LongLists::weaponType(i));
        item.set_value(0);
    }
}

} // namespace

bool LongLists::parseRows(const char* text, int& rows)
{
    // strtol would skip leading blanks and accept a sign, so the first character must be a digit.
    // This also refuses empty text, whose first character is the terminator.
    if (!text || *text < '0' || *text > '9')
    {
        return false;
    }
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an older error would
    // otherwise look like a failure here.
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    // The end test refuses trailing text such as "12x". The limit is checked while the value is
    // still a long, so the cast below cannot cut it: "100000" passes, "100001" does not. On a
    // refusal rows keeps its old value.
    if (errno != 0 || *end != '\0' || value > kMaxRows)
    {
        return false;
    }
    rows = static_cast<int>(value);
    return true;
}

bool LongLists::fill(int rows, google::protobuf::Message& reply)
{
    // A pointer dynamic_cast gives null for a type that doesn't match, so the chain falls through
    // to the next list. The row count is not checked here; parseRows is where kMaxRows applies.
    if (auto* mail = dynamic_cast<game::m_messages_index*>(&reply))
    {
        fillMail(rows, *mail);
    }
    else if (auto* chat = dynamic_cast<game::m_chats_index*>(&reply))
    {
        fillChat(rows, *chat);
    }
    else if (auto* friends = dynamic_cast<game::m_relations_index*>(&reply))
    {
        fillFriends(rows, *friends);
    }
    else if (auto* shop = dynamic_cast<game::m_stores_index*>(&reply))
    {
        fillItems(rows, &LongLists::shopType, *shop->mutable_items());
    }
    else if (auto* packages = dynamic_cast<game::m_packages_index*>(&reply))
    {
        fillItems(rows, &LongLists::packageType, *packages->mutable_items());
    }
    else if (auto* ladder = dynamic_cast<game::m_ranks_index*>(&reply))
    {
        fillLadder(rows, *ladder);
    }
    else if (auto* props = dynamic_cast<game::m_props_index*>(&reply))
    {
        fillProps(rows, *props);
    }
    else if (auto* equipment = dynamic_cast<game::m_equips_index*>(&reply))
    {
        fillEquipment(rows, *equipment);
    }
    else
    {
        return false;
    }
    return true;
}

std::map<std::string, std::string> LongLists::serializedLists(int rows)
{
    game::m_messages_index mail;
    game::m_chats_index chat;
    game::m_relations_index friends;
    game::m_stores_index shop;
    game::m_packages_index packages;
    game::m_ranks_index ladder;
    game::m_props_index props;
    game::m_equips_index equipment;
    std::map<std::string, std::string> lists;
    // The element type is spelled out because the eight pointers have different types and none
    // could be deduced. Each is a type fill knows, so its result needs no test; a list added here
    // needs a branch there too.
    for (google::protobuf::Message* list : std::initializer_list<google::protobuf::Message*>{
             &mail, &chat, &friends, &shop, &packages, &ladder, &props, &equipment})
    {
        fill(rows, *list);
        // The rows alone lack the reply's other required fields, which the reply brings.
        list->SerializePartialToString(&lists[list->GetTypeName()]);
    }
    return lists;
}

std::string LongLists::mailContent(int i) { return numbered("#", i); }
std::string LongLists::chatName(int i) { return numbered("P", i); }
std::string LongLists::chatText(int i) { return numbered("T", i); }
std::string LongLists::friendName(int i) { return numbered("F", i); }
std::string LongLists::rankName(int i) { return numbered("R", i); }
// Row 0 has type 6000, row 115 has 6115, and row 116 starts again at 6000.
int LongLists::propType(int i) { return kFirstPropType + i % kBagPropTypes; }
int LongLists::shopType(int i) { return kFirstPropType + i % kShopPropTypes; }
// Types run from 6084 to 6115, so the last one is also the last type propType gives.
int LongLists::packageType(int i) { return kFirstPackageType + i % kPackageTypes; }
int LongLists::weaponType(int i) { return kFirstWeaponType + i % kWeaponTypes; }

} // namespace standin
