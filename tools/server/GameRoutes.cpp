/*
 * Answers the game's requests against the simulated world. `match` picks a row of the route table,
 * and `answer` creates that row's protobuf reply, lets its handler or else the world's fixture
 * fill it, and packs the result for `envelope`. Handlers read the form or the path, leave the game
 * rules to the rule classes, and return 0 or an error code with a cause. Their changes stay in the
 * shared world and show in later replies. Addresses and the battle directory must be set before
 * the handlers that use them run.
 */
#include "GameRoutes.h"

#include "BattleBuilder.h"
#include "GuideRoad.h"
#include "LongLists.h"

#include "CampaignRules.h"
#include "CodeRules.h"
#include "AwakeningRules.h"
#include "RefinementRules.h"
#include "EquipRules.h"
#include "MarketRules.h"
#include "PropRules.h"
#include "TeamRules.h"
#include "SkillRules.h"
#include "ErrorCodes.h"
#include "FileReader.h"
#include "FragmentRules.h"
#include "RequestSignature.h"
#include "CrusadeRules.h"
#include "SocialRules.h"
#include "SiegeRules.h"
#include "AltarRules.h"
#include "TransferRules.h"
#include "SoulRecruitRules.h"
#include "ArenaRules.h"
#include "PlayerExperience.h"
#include "ShownCardValues.h"

#include "common.pb.h"
#include "game.pb.h"
#include "login.pb.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/text_format.h>

#include <algorithm>
#include <ctime>
#include <sstream>

namespace standin {

namespace {

typedef GameRoutes::Host Host;
typedef GameRoutes G;

// The outer id of an error envelope. The id of the route that failed travels inside the error
// message instead.
const int kErrorNetId = 9999;
const char kOkField[] = "ok";
// Both text limits count bytes, not characters: ten three-byte UTF-8 characters take 30 of these
// 32 bytes.
const size_t kMaxNameBytes = 32;
const size_t kMaxChatBytes = 300;
const int kMaxPurchase = 999;
// The newbie step a player reaches by choosing a first hero.
const int kRoleChosenStep = 2;
const char kAwardField[] = "1";
// Stands in for the daily award when the player's award list is empty.
const int kSilverGift = 21001;
const int kGoldGift = 21002;
// The form value of a series of repeat fights.
const char kRepeatType[] = "1";
// Must equal the net id in the table row of "POST /explorations", because `nextDraw` asks the
// guide whether it awaits this request.
const int kDrawNetId = 901;

// Whether the draw grants a hero of a type the player holds none of.
bool bringsNewHero(const Player& player, const game::m_explorations_create& draw)
{
    // Soul cards are passed over, since they add no hero. One card of a type the player lacks is
    // enough for the whole draw to count.
    return std::any_of(draw.cards().begin(), draw.cards().end(), [&player](const game::CardGift& card) {
        return !card.ghost() && std::none_of(player.cards().begin(), player.cards().end(),
                                             [&card](const game::Card& held) { return held.card_type() == card.card_type(); });
    });
}

// A leading slash gives an empty first part: "/users/7" becomes "", "users", "7". A trailing slash
// adds nothing, so "/users/7/" splits the same way and handlers can take the last part as the id.
std::vector<std::string> segments(const std::string& path)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(path);
    while (std::getline(in, part, '/'))
    {
        parts.push_back(part);
    }
    return parts;
}

// A path segment that is a whole decimal number, such as the prop type of "/props/6014".
bool segmentNumber(const std::string& text, int& out)
{
    // Nine digits at most fit an int, so `stoi` cannot throw on range. Unlike `FormFields::number`
    // this refuses signs and leading spaces, while 0 is accepted.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
    {
        return false;
    }
    out = std::stoi(text);
    return true;
}

std::string lowered(std::string text)
{
    // Changes the ASCII letters alone, independent of the locale, so the bytes of UTF-8 characters
    // pass through untouched.
    for (char& c : text)
    {
        if (c >= 'A' && c <= 'Z')
        {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

// 0 no match, 1 a pattern with placeholders, 2 an exact path (preferred).
int matchQuality(const std::string& pattern, const std::string& path)
{
    // For "/users/sync" the pattern "/users/:id" gives 1 and the pattern "/users/sync" gives 2, so
    // the exact row wins wherever it stands in the table.
    const std::vector<std::string> want = segments(pattern);
    const std::vector<std::string> got = segments(path);
    if (want.size() != got.size())
    {
        return 0;
    }
    int quality = 2;
    for (size_t i = 0; i < want.size(); ++i)
    {
        if (!want[i].empty() && want[i][0] == ':')
        {
            // A placeholder needs some text, so an empty segment does not count as an id.
            if (got[i].empty())
            {
                return 0;
            }
            quality = 1;
        }
        else if (want[i] != got[i])
        {
            return 0;
        }
    }
    return quality;
}

// Required fields the fixture leaves out take their defaults; an "ok" field says yes.
void completeRequired(google::protobuf::Message& message)
{
    using google::protobuf::FieldDescriptor;
    // Works through reflection, so it serves replies and single cards alike. Fields that are
    // already set are left alone, which is why callers fill in what they know first and call this
    // last.
    const google::protobuf::Descriptor* type = message.GetDescriptor();
    const google::protobuf::Reflection* reflection = message.GetReflection();
    for (int i = 0; i < type->field_count(); ++i)
    {
        const FieldDescriptor* field = type->field(i);
        if (!field->is_required() || reflection->HasField(message, field))
        {
            // A submessage that is present, required or optional, may still lack required fields
            // of its own, so it is walked too. Repeated submessages are not entered.
            if (field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE && !field->is_repeated() &&
                reflection->HasField(message, field))
            {
                completeRequired(*reflection->MutableMessage(&message, field));
            }
            continue;
        }
        switch (field->cpp_type())
        {
        case FieldDescriptor::CPPTYPE_INT32:
            // The yes is 1 and applies to unset int32 fields of that exact name. Other int32
            // fields take the default declared in the schema.
            reflection->SetInt32(&message, field, field->name() == kOkField ? 1 : field->default_value_int32());
            break;
        case FieldDescriptor::CPPTYPE_FLOAT:
            reflection->SetFloat(&message, field, field->default_value_float());
            break;
        case FieldDescriptor::CPPTYPE_BOOL:
            reflection->SetBool(&message, field, field->default_value_bool());
            break;
        case FieldDescriptor::CPPTYPE_STRING:
            reflection->SetString(&message, field, field->default_value_string());
            break;
        case FieldDescriptor::CPPTYPE_MESSAGE:
            // `MutableMessage` creates the missing submessage, and the recursion then fills its
            // required fields.
            completeRequired(*reflection->MutableMessage(&message, field));
            break;
        default:
            break;
        }
    }
}

// The profile's fields into the same-named fields of a session or sync reply.
void copyProfile(const Profile& profile, google::protobuf::Message& target)
{
    const google::protobuf::Reflection* from = profile.GetReflection();
    const google::protobuf::Reflection* to = target.GetReflection();
    std::vector<const google::protobuf::FieldDescriptor*> fields;
    // `ListFields` returns just the fields that are set, so a profile field without a value leaves
    // the reply's field untouched.
    from->ListFields(profile, &fields);
    for (const google::protobuf::FieldDescriptor* field : fields)
    {
        const google::protobuf::FieldDescriptor* same = target.GetDescriptor()->FindFieldByName(field->name());
        // A field the reply lacks, or holds as another type, is skipped. The profile can therefore
        // gain fields without every reply having to carry them.
        if (!same || same->cpp_type() != field->cpp_type())
        {
            continue;
        }
        if (field->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_STRING)
        {
            to->SetString(&target, same, from->GetString(profile, field));
        }
        else
        {
            // Whatever is not a string is read as int32, and reflection aborts on a type mismatch.
            // A profile field of another type that a reply shares needs its own branch here.
            to->SetInt32(&target, same, from->GetInt32(profile, field));
        }
    }
}

// The player's altar totals into a session or sync reply, when the world holds any.
template <typename Reply>
void copyAltar(const Player& player, Reply& reply)
{
    if (!player.has_altar())
    {
        return;
    }
    reply.set_attack_exp(player.altar().attack());
    reply.set_defense_exp(player.altar().defense());
    reply.set_force_exp(player.altar().force());
    reply.set_blood_exp(player.altar().blood());
}

// Looks the type up by its full name among the compiled-in protobuf messages, so a table row can
// name its reply as text. An unknown name gives null.
std::unique_ptr<google::protobuf::Message> newMessage(const char* name)
{
    const google::protobuf::Descriptor* type =
        google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(name);
    if (!type)
    {
        return nullptr;
    }
    return std::unique_ptr<google::protobuf::Message>(
        google::protobuf::MessageFactory::generated_factory()->GetPrototype(type)->New());
}

template <typename Reply>
Reply& as(google::protobuf::Message& reply)
{
    // The cast is unchecked. It holds as long as the message name in a table row is the type that
    // the row's handler asks for, so the two must be changed together.
    return static_cast<Reply&>(reply);
}

} // namespace

std::string GameRoutes::Route::name() const
{
    // This text is also the key under which a fixture is stored in the world, for example "POST
    // /relations/:id (delete)". Changing its form would detach the existing fixtures.
    std::string text = std::string(method) + " " + pattern;
    if (*formMethod)
    {
        text += std::string(" (") + formMethod + ")";
    }
    return text;
}

GameRoutes::GameRoutes(World& world, SessionTable& sessions)
    : m_world(world)
    , m_sessions(sessions)
{
}

void GameRoutes::setAddresses(const std::string& baseUrl, const std::string& pushUrl)
{
    // The base address goes to servers that list no address of their own, and the push address is
    // the answer to "/users/websocket".
    m_baseUrl = baseUrl;
    m_pushUrl = pushUrl;
}

void GameRoutes::setBattleDirectory(const std::string& directory)
{
    // Stored battles are opened as this directory, a slash and the battle's file name.
    m_battleDirectory = directory;
}

const std::vector<GameRoutes::Route>& GameRoutes::routes()
{
    // Each row holds the HTTP method, the path pattern, the form method that tells apart rows with
    // the same path, the net id, the reply's message type, the host and the handler. A null
    // handler means the reply comes from the world's fixture. Row order matters only between
    // equally good matches, where the first one is taken.
    static const std::vector<Route> kRoutes = {
        // The account host.
        {"GET", "/servers", "", 101, "game.m_servers", Host::Account, &G::servers},
        {"GET", "/chats", "", 1703, "game.m_chats_index", Host::Account, &G::chats},
        {"POST", "/accounts", "", 102, "game.m_accounts", Host::Account, &G::createAccount},
        {"POST", "/accounts/change_password", "", 103, "game.m_change_password", Host::Account, &G::changePassword},
        {"POST", "/accounts/verify", "", 100, "game.m_account_verify", Host::Account, &G::verifyAccount},
        {"GET", "/alerts", "", 1701, "game.m_alerts_index", Host::Account, &G::alerts},
        {"GET", "/notices", "", 1702, "game.m_notices_index", Host::Account, &G::notices},
        // The login road.
        {"POST", "/sessions", "", 104, "game.m_sessions_create", Host::Login, &G::login},
        {"GET", "/cards", "", 109, "game.m_cards_index", Host::Game, &G::cards},
        {"GET", "/card_ghosts", "", 110, "game.m_card_ghosts_index", Host::Game, &G::souls},
        {"GET", "/equips", "", 111, "game.m_equips_index", Host::Game, &G::equips},
        {"GET", "/skills", "", 112, "game.m_skills_index", Host::Game, &G::skills},
        // Players, social, crusades, teams and tasks.
        {"POST", "/chats", "", 1704, "game.m_chats_create", Host::Game, &G::sendChat},
        {"POST", "/users/init", "", 107, "game.m_users_init", Host::Game, &G::chooseRole},
        {"POST", "/users/set_name", "", 108, "game.m_users_set_name", Host::Game, &G::setName},
        {"POST", "/users/get_award", "", 113, "game.m_users_get_award", Host::Game, &G::getAward},
        {"GET", "/relations", "", 1301, "game.m_relations_index", Host::Game, &G::relations},
        {"POST", "/relations/search", "", 1302, "game.m_relations_search", Host::Game, &G::searchPlayers},
        {"POST", "/relations", "", 1303, "game.m_relations_create", Host::Game, &G::invite},
        {"POST", "/relations/:id", "delete", 1305, "game.m_relations_destroy", Host::Game, &G::dropFriend},
        {"POST", "/relations/accept", "", 1304, "game.m_relations_accept", Host::Game, &G::answerRequest},
        {"GET", "/messages", "", 1201, "game.m_messages_index", Host::Game, &G::mail},
        {"POST", "/messages/:id", "put", 1202, "game.m_messages_update", Host::Game, &G::takeMail},
        {"POST", "/messages", "", 1203, "game.m_messages_create", Host::Game, &G::writeMail},
        {"GET", "/crusades", "", 1501, "game.m_crusades_index", Host::Game, &G::crusadeState},
        {"GET", "/crusades/top", "", 1503, "game.m_crusades_top", Host::Game, &G::crusadeTop},
        {"POST", "/crusades", "", 1502, "game.m_crusades_create", Host::Game, &G::crusadeAttack},
        {"GET", "/users/:id", "", 116, "game.m_users_show", Host::Game, &G::otherPlayer},
        {"POST", "/teams/update_orders", "", 201, "game.m_teams_update_orders", Host::Game, &G::updateOrders},
        {"POST", "/teams/update_cards", "", 202, "game.m_teams_update_cards", Host::Game, &G::updateCards},
        {"POST", "/teams/update_skills", "", 203, "game.m_teams_update_skills", Host::Game, &G::updateSkills},
        {"POST", "/teams/update_equips", "", 204, "game.m_teams_update_equips", Host::Game, &G::updateEquips},
        {"POST", "/tasks", "", 601, "game.m_tasks_create", Host::Game, &G::fight},
        {"POST", "/tasks/drink", "", 603, "game.m_tasks_drink", Host::Game, &G::drink},
        {"GET", "/tasks", "", 602, "game.m_tasks_index", Host::Game, &G::tasks},
        // Equipment, heroes, shop, passive skills, props, arena and siege.
        {"POST", "/equips/:id", "put", 301, "game.m_equips_update", Host::Game, &G::enhanceEquip},
        {"POST", "/equips/sold", "", 303, "game.m_equips_sold", Host::Game, &G::sellEquips},
        {"POST", "/skills/:id", "put", 401, "game.m_skills_update", Host::Game, &G::upgradeSkill},
        {"POST", "/skills/talent", "", 403, "game.m_skills_talent", Host::Game, &G::upgradeInnateSkill},
        {"POST", "/cards/:id", "delete", 501, "game.m_cards_destroy", Host::Game, &G::transferExperience},
        {"POST", "/cards/:id", "put", 502, "game.m_cards_update", Host::Game, &G::refine},
        {"POST", "/cards/:id/apply_change", "", 504, "game.m_cards_apply_change", Host::Game, &G::applyRefinement},
        {"POST", "/card_ghosts/:id", "delete", 503, "game.m_card_ghosts_destroy", Host::Game, &G::spendSouls},
        {"POST", "/teams/upgrade", "", 205, "game.m_teams_upgrade", Host::Game, &G::upgradeAltar},
        {"GET", "/fragments", "", 801, "game.m_fragments_index", Host::Game, &G::fragments},
        {"GET", "/packages", "", 1603, "game.m_packages_index", Host::Game, &G::giftBags},
        {"POST", "/stores", "", 1601, "game.m_stores_create", Host::Game, &G::buy},
        {"POST", "/packages", "", 1604, "game.m_packages_create", Host::Game, &G::buyPackage},
        {"GET", "/stores", "", 1602, "game.m_stores_index", Host::Game, &G::shop},
        {"POST", "/fragments", "", 1402, "game.m_fragments_create", Host::Game, &G::counterAttack},
        {"POST", "/skills", "", 402, "game.m_skills_create", Host::Game, &G::compoundSkill},
        {"GET", "/fragments/list", "", 1401, "game.m_fragments_list", Host::Game, &G::fragmentOpponents},
        {"POST", "/explorations", "", 901, "game.m_explorations_create", Host::Game, &G::draw},
        {"GET", "/props", "", 701, "game.m_props_index", Host::Game, &G::props},
        {"POST", "/props/:id", "delete", 702, "game.m_props_destroy", Host::Game, &G::useProp},
        {"POST", "/treasures", "", 703, "game.m_treasures_create", Host::Game, &G::openTreasure},
        {"POST", "/gifts", "", 704, "game.m_gifts_create", Host::Game, &G::openGift},
        {"GET", "/ranks", "", 1001, "game.m_ranks_index", Host::Game, &G::ranks},
        {"POST", "/ranks", "", 1003, "game.m_ranks_create", Host::Game, &G::challengeRank},
        {"GET", "/ranks/:rank", "", 1002, "game.m_ranks_show", Host::Game, &G::rankedTeam},
        {"GET", "/sieges", "", 1102, "game.m_sieges_index", Host::Game, &G::sieges},
        {"GET", "/sieges/top", "", 1101, "game.m_sieges_top", Host::Game, &G::siegeLadder},
        {"POST", "/sieges", "", 1103, "game.m_sieges_create", Host::Game, &G::startSiege},
        {"POST", "/sieges/addition", "", 1104, "game.m_sieges_addition", Host::Game, &G::siegeAddition},
        {"GET", "/sieges/:number", "", 1107, "game.m_sieges_show", Host::Game, &G::siegeOpponents},
        {"POST", "/sieges/battle", "", 1108, "game.m_sieges_battle", Host::Game, &G::siegeBattle},
        {"GET", "/sieges/extra", "", 1109, "game.m_sieges_extra", Host::Game, &G::siegeOffers},
        {"POST", "/sieges/exchange_extra", "", 1110, "game.m_sieges_exchange_extra", Host::Game, &G::siegeExchange},
        {"GET", "/sieges/award", "", 1105, "game.m_sieges_award", Host::Game, &G::siegeAward},
        {"POST", "/sieges/get_award", "", 1106, "game.m_sieges_get_award", Host::Game, &G::takeSiegeAward},
        // Codes, renown, recharge, stamina, sync, sharing and the push address.
        {"POST", "/codes/:code", "delete", 1801, "game.m_codes_destroy", Host::Game, &G::takeGiftCode},
        {"POST", "/users/invite", "", 118, "game.m_users_invite", Host::Game, &G::enterInviteCode},
        {"GET", "/renowns", "", 206, "game.m_renowns_index", Host::Game, &G::renowns},
        {"GET", "/recharges", "", 1605, "game.m_recharges_index", Host::Game, &G::recharges},
        {"POST", "/recharges", "", 1606, "game.m_recharges_create", Host::Game, &G::recharge},
        {"GET", "/explorations", "", 902, "game.m_explorations_index", Host::Game, &G::drawState},
        {"POST", "/ranks/exchange", "", 1004, "game.m_ranks_exchange", Host::Game, &G::exchangeScore},
        {"POST", "/ranks/gift", "", 1005, "game.m_ranks_gift", Host::Game, &G::takeRankGift},
        {"POST", "/tasks/nowait", "", 604, "game.m_tasks_nowait", Host::Game, &G::noWait},
        {"POST", "/strengths", "", 1902, "game.m_strengths_create", Host::Game, &G::buyStrength},
        {"POST", "/combats", "", 1904, "game.m_combats_create", Host::Game, &G::buyCombat},
        {"GET", "/strengths/need", "", 1901, "game.m_strengths_need", Host::Game, &G::strengthsNeed},
        {"GET", "/combats/need", "", 1903, "game.m_combats_need", Host::Game, &G::combatsNeed},
        {"GET", "/users/sync", "", 117, "game.m_users_sync", Host::Game, &G::sync},
        {"POST", "/users/set_weibo", "", 114, "game.m_users_set_weibo", Host::Game, nullptr},
        {"GET", "/users/notify", "", 119, "game.m_users_notify", Host::Game, &G::notify},
        {"POST", "/users/share", "", 120, "game.m_users_share", Host::Game, &G::share},
        {"GET", "/users/websocket", "", 121, "game.m_users_websocket", Host::Game, &G::pushAddress},
    };
    return kRoutes;
}

const GameRoutes::Route* GameRoutes::match(const std::string& method, const std::string& path,
                                           const std::string& formMethod) const
{
    // The copies serve the comparison alone. Patterns and form methods in the table must be
    // written in lower case, or no request can match them.
    const std::string lowerPath = lowered(path);
    const std::string lowerFormMethod = lowered(formMethod);
    const Route* best = nullptr;
    int bestQuality = 0;
    for (const Route& route : routes())
    {
        // A row without a form method accepts any, while a row with one needs that value: "POST
        // /cards/:id" leads to `transferExperience` with "delete" and to `refine` with "put".
        if (method != route.method || (*route.formMethod && lowerFormMethod != route.formMethod))
        {
            continue;
        }
        const int quality = matchQuality(route.pattern, lowerPath);
        // The strict comparison keeps the earlier of two equal rows, and a quality of 0 never
        // replaces the null result.
        if (quality > bestQuality)
        {
            best = &route;
            bestQuality = quality;
        }
    }
    return best;
}

const char GameRoutes::kReplyType[] = "application/octet-stream";

std::string GameRoutes::Answer::envelope() const
{
    // The reply travels as already encoded bytes inside the outer message, so the receiver picks
    // the inner type by the net id. Presents sit beside the data and not within it.
    game::m_message message;
    message.set_id(netId);
    message.set_data(data);
    for (const game::Gift& present : presents)
    {
        *message.add_presents() = present;
    }
    std::string bytes;
    message.SerializeToString(&bytes);
    return bytes;
}

// Builds the answer without touching any state, so `FaultedResponse` can use it for planned errors
// as well. The net id given is that of the request being refused.
GameRoutes::Answer GameRoutes::error(int netId, int code, const std::string& reason)
{
    game::m_error failure;
    failure.set_id(netId);
    failure.set_error_code(code);
    failure.set_reason(reason);
    Answer answer;
    answer.netId = kErrorNetId;
    failure.SerializeToString(&answer.data);
    return answer;
}

GameRoutes::Answer GameRoutes::answer(const Route& route, Call& call)
{
    std::unique_ptr<google::protobuf::Message> reply;
    // Read before the handler runs, because the handler may raise the level and the difference
    // decides the presents.
    const int levelBefore = call.player ? call.player->profile().level() : 0;
    if (route.handler)
    {
        reply = newMessage(route.message);
        const int code = (this->*route.handler)(call, *reply);
        // A nonzero code throws the half-filled reply away, but nothing undoes changes to the
        // world. Handlers therefore have to settle their refusals before they change anything.
        if (code != 0)
        {
            return error(route.netId, code, call.cause);
        }
        // The guide moves on successful requests only. `task_type` stays 0 when the form does not
        // carry it.
        if (call.player)
        {
            int taskType = 0;
            call.form.number("task_type", taskType);
            GuideRoad::passed(*call.player, route.netId, taskType);
        }
    }
    else
    {
        // Fixture replies skip the guide, since that step belongs to the handler branch.
        reply = fixture(route);
    }
    Answer answer;
    answer.netId = route.netId;
    // A missing reply, such as a fixture whose text does not parse, ends here as an error reply
    // instead of an empty answer.
    if (!reply || !serialize(*reply, answer.data))
    {
        call.cause = "the reply of " + route.name() + " is incomplete";
        return error(route.netId, ErrorCodes::kBadForm, call.cause);
    }
    if (call.player)
    {
        addLevelGold(levelBefore, call.player->profile().level(), answer.presents);
    }
    return answer;
}

// The world credited each new level's gold with the experience; the game learns of it only
// from the envelope's presents, one for each level the reply raised.
void GameRoutes::addLevelGold(int levelBefore, int levelAfter, std::vector<game::Gift>& presents)
{
    // Going from level 4 to level 6 adds two presents, one each for levels 5 and 6. An unchanged
    // level adds none.
    for (int level = levelBefore; level < levelAfter; ++level)
    {
        game::Gift present;
        present.set_gift_type(kGoldGift);
        present.set_num(PlayerExperience::kLevelUpGold);
        presents.push_back(present);
    }
}

void GameRoutes::setListRows(int rows)
{
    // The encoded rows are prepared once for each message type and reused by `serialize`. A count
    // of 0 or less empties the map, which switches the long lists off.
    m_longLists = rows > 0 ? LongLists::serializedLists(rows) : std::map<std::string, std::string>();
}

bool GameRoutes::serialize(google::protobuf::Message& reply, std::string& data) const
{
    // Looked up by the full type name, so the long lists apply to every route that answers with
    // that message, whether from a handler or a fixture.
    const auto list = m_longLists.find(reply.GetTypeName());
    if (list == m_longLists.end())
    {
        return reply.SerializeToString(&data);
    }
    LongLists::fill(0, reply);
    if (!reply.SerializeToString(&data))
    {
        return false;
    }
    // Protobuf parsers merge concatenated encodings of one message type, so the appended bytes add
    // their rows to the repeated fields without being encoded again for each request.
    data += list->second;
    return true;
}

std::unique_ptr<google::protobuf::Message> GameRoutes::fixture(const Route& route) const
{
    std::unique_ptr<google::protobuf::Message> reply = newMessage(route.message);
    const std::string name = route.name();
    // The whole list is walked and each parse starts from a cleared message, so the last entry for
    // a route is the one that counts. With no entry the reply is made of required defaults alone,
    // and an "ok" field then answers 1.
    for (const Fixture& entry : m_world.data().fixtures())
    {
        if (entry.route() == name &&
            !google::protobuf::TextFormat::ParseFromString(entry.reply(), reply.get()))
        {
            return nullptr;
        }
    }
    completeRequired(*reply);
    return reply;
}

bool GameRoutes::passwordMatches(const Account& account, const std::string& password) const
{
    // The login panel sends the digest, the store-platform road the clear text.
    return password == account.password_md5() || RequestSignature::md5Hex(password) == account.password_md5();
}

const Stage* GameRoutes::stage(int taskType) const
{
    // Null when the world holds no such stage, which callers have to check.
    return CampaignRules::stageOf(m_world.data(), taskType);
}

int GameRoutes::servers(Call&, google::protobuf::Message& reply)
{
    game::m_servers& list = as<game::m_servers>(reply);
    list.set_version(m_world.data().server_list_version());
    for (const Server& server : m_world.data().servers())
    {
        game::m_server& entry = *list.add_servers();
        entry.set_id(server.id());
        entry.set_name(server.name());
        entry.set_power(server.power());
        // A server without its own address points back to this one, so `setAddresses` has to come
        // before the first server list.
        entry.set_url(server.has_url() ? server.url() : m_baseUrl);
    }
    return 0;
}

int GameRoutes::chats(Call& call, google::protobuf::Message& reply)
{
    int lastId = 0;
    // The result is not checked because a missing `last_id` leaves 0, which selects every chat
    // with a positive id. With last_id=5 the reply starts at id 6.
    call.form.number("last_id", lastId);
    for (const game::Chat& chat : m_world.data().chats())
    {
        if (chat.id() > lastId)
        {
            *as<game::m_chats_index>(reply).add_chats() = chat;
        }
    }
    return 0;
}

int GameRoutes::createAccount(Call& call, google::protobuf::Message& reply)
{
    const std::string email = call.form.value("email");
    const std::string password = call.form.value("password");
    // An empty field, passwords that differ or an email already in use are answered with ok 0, not
    // with an error code, and no account is added.
    const bool acceptable = !email.empty() && !password.empty() &&
                            password == call.form.value("password_confirmation") && !m_world.account(email);
    if (acceptable)
    {
        Account& created = *m_world.data().add_accounts();
        created.set_email(email);
        // The account keeps the digest, the form that `passwordMatches` and `verifyAccount`
        // compare with.
        created.set_password_md5(RequestSignature::md5Hex(password));
    }
    as<game::m_accounts>(reply).set_ok(acceptable ? 1 : 0);
    return 0;
}

int GameRoutes::changePassword(Call& call, google::protobuf::Message& reply)
{
    Account* account = m_world.account(call.form.value("email"));
    const std::string password = call.form.value("password");
    // The account test comes first, so an unknown email never reaches the dereference. The old
    // password may be the digest or the clear text, while the new one is hashed as clear text.
    const bool acceptable = account && passwordMatches(*account, call.form.value("old_password")) &&
                            !password.empty() && password == call.form.value("password_confirmation");
    if (acceptable)
    {
        account->set_password_md5(RequestSignature::md5Hex(password));
    }
    as<game::m_change_password>(reply).set_ok(acceptable ? 1 : 0);
    return 0;
}

int GameRoutes::verifyAccount(Call& call, google::protobuf::Message& reply)
{
    const Account* account = m_world.account(call.form.value("email"));
    // Compares the sent value directly with the stored digest. A clear-text password is not hashed
    // here, unlike in `passwordMatches`.
    const bool known = account && call.form.value("password") == account->password_md5();
    as<game::m_account_verify>(reply).set_ok(known ? 1 : 0);
    return 0;
}

int GameRoutes::notify(Call& call, google::protobuf::Message& reply)
{
    *as<game::m_users_notify>(reply).mutable_notifies() = call.player->pending_notifies();
    // Notices are handed over once: the copy is in the reply before the list is emptied, and the
    // next request finds only newer ones.
    call.player->clear_pending_notifies();
    return 0;
}

int GameRoutes::getAward(Call& call, google::protobuf::Message& reply)
{
    if (call.form.value("a") != kAwardField)
    {
        call.cause = "no a=1";
        return ErrorCodes::kBadForm;
    }
    Profile& profile = *call.player->mutable_profile();
    if (profile.remain_award() <= 0)
    {
        call.cause = "no daily award pending";
        return ErrorCodes::kNoAward;
    }
    // One request uses one award, and the check above keeps the counter from going below 0.
    profile.set_remain_award(profile.remain_award() - 1);
    auto& awards = *call.player->mutable_daily_awards();
    game::Gift drawn;
    // The first entry of the list is the award. With an empty list it is one gift of the silver
    // type, so a pending award always has something to give.
    drawn.set_gift_type(awards.empty() ? kSilverGift : awards.Get(0).gift_type());
    drawn.set_num(awards.empty() ? 1 : awards.Get(0).num());
    if (!awards.empty())
    {
        // Erased only after type and number have been copied out of the entry.
        awards.erase(awards.begin());
    }
    // The game adds the award to the player's record under the id the reply names.
    m_world.grant(*call.player, drawn);
    game::m_users_get_award& award = as<game::m_users_get_award>(reply);
    award.set_gift_type(drawn.gift_type());
    award.set_num(drawn.num());
    // The id is passed on only when the grant has set one.
    if (drawn.has_id())
    {
        award.set_id(drawn.id());
    }
    return 0;
}

int GameRoutes::draw(Call& call, google::protobuf::Message& reply)
{
    int type = 0;
    if (!call.form.number("type", type))
    {
        call.cause = "no type";
        return ErrorCodes::kBadForm;
    }
    const auto& draws = m_world.data().draws();
    // Checked before the draw is settled, both to refuse without touching the player and because
    // `nextDraw` divides by the number of draws.
    if (draws.empty())
    {
        call.cause = "the world holds no recruit draws";
        return ErrorCodes::kNoDraw;
    }
    const int settled =
        MarketRules::settleDraw(*call.player, type, call.form.value("use_gold") == "1", std::time(nullptr), call.cause);
    // A refused settlement returns before the draw counter moves or anything is granted.
    if (settled != 0)
    {
        return settled;
    }
    game::m_explorations_create& drawn = as<game::m_explorations_create>(reply);
    // The reply is a copy of the world's draw. The grants below write ids into it, and the listed
    // draw must stay unchanged for the next round.
    drawn = nextDraw(*call.player);
    for (game::CardGift& card : *drawn.mutable_cards())
    {
        grantCard(*call.player, card);
    }
    for (game::Gift& gift : *drawn.mutable_gifts())
    {
        m_world.grant(*call.player, gift);
    }
    return 0;
}

int GameRoutes::drawState(Call& call, google::protobuf::Message& reply)
{
    MarketRules::state(*call.player, std::time(nullptr), as<game::m_explorations_index>(reply));
    return 0;
}

int GameRoutes::buyPackage(Call& call, google::protobuf::Message& reply)
{
    int packageType = 0;
    int count = 0;
    // Both fields are needed here; whether the package and the count are acceptable is left to the
    // rule.
    if (!call.form.number("prop_type", packageType) || !call.form.number("num", count))
    {
        call.cause = "no prop_type or num";
        return ErrorCodes::kBadForm;
    }
    return MarketRules::buyPackage(m_world, *call.player, packageType, count, as<game::m_packages_create>(reply),
                                   call.cause);
}

const game::m_explorations_create& GameRoutes::nextDraw(Player& player)
{
    const auto& draws = m_world.data().draws();
    RecruitCounters& recruit = *player.mutable_recruit();
    // The draws are dealt in order and start over after the last one, with the position kept for
    // each player.
    int turn = recruit.draws_answered() % draws.size();
    // The guide's next step puts the drawn hero into the line-up: a draw of souls or of a hero
    // already held would leave it with no hero to place.
    if (GuideRoad::awaits(player, kDrawNetId))
    {
        // Tries each draw once, starting with the one whose turn it is. If none brings a new hero,
        // the normal turn stands.
        for (int ahead = 0; ahead < draws.size(); ++ahead)
        {
            const int candidate = (turn + ahead) % draws.size();
            if (bringsNewHero(player, draws.Get(candidate)))
            {
                turn = candidate;
                break;
            }
        }
    }
    // Counting goes on from the draw chosen, not from the one skipped. With 5 draws, turn 3 and a
    // hit two places ahead, draw 0 is given and 1 is stored.
    recruit.set_draws_answered(turn + 1);
    return draws.Get(turn);
}

void GameRoutes::grantCard(Player& player, game::CardGift& card)
{
    // Souls go through the world's grant as a gift, whose id is then copied back to the card. A
    // hero is added to the player directly and gets a new id of its own.
    if (card.ghost())
    {
        game::Gift souls;
        souls.set_gift_type(card.card_type());
        souls.set_num(card.num());
        m_world.grant(player, souls);
        card.set_id(souls.id());
        return;
    }
    game::Card& hero = *player.add_cards();
    hero.set_id(m_world.newId("c"));
    hero.set_card_type(card.card_type());
    // Comes after id and type are set, as it fills only the required fields still missing.
    completeRequired(hero);
    card.set_id(hero.id());
}

int GameRoutes::alerts(Call&, google::protobuf::Message& reply)
{
    *as<game::m_alerts_index>(reply).mutable_alerts() = m_world.data().alerts();
    return 0;
}

int GameRoutes::notices(Call& call, google::protobuf::Message& reply)
{
    int lastId = 0;
    // Works like the chat list: without `last_id` the notices with positive ids all go out.
    call.form.number("last_id", lastId);
    for (const game::Notice& notice : m_world.data().notices())
    {
        if (notice.id() > lastId)
        {
            *as<game::m_notices_index>(reply).add_notices() = notice;
        }
    }
    return 0;
}

int GameRoutes::login(Call& call, google::protobuf::Message& reply)
{
    const std::string email = call.form.value("email");
    const Account* account = m_world.account(email);
    // An unknown account and a wrong password share one code and one cause, so the reply does not
    // tell them apart.
    if (!account || !passwordMatches(*account, call.form.value("password")))
    {
        call.cause = "unknown account or wrong password";
        return ErrorCodes::kWrongLogin;
    }
    // An account has no player until its first login, which creates one. Later logins find the
    // same player again.
    Player* player = m_world.playerOfAccount(email);
    if (!player)
    {
        player = &m_world.createPlayer(email);
    }
    const SessionTable::Session& session = m_sessions.open(player->profile().id());
    game::m_sessions_create& created = as<game::m_sessions_create>(reply);
    // The profile fills the same-named fields first. The altar totals, the invite code and the
    // token are set afterwards by name.
    copyProfile(player->profile(), created);
    copyAltar(*player, created);
    if (player->has_invited_code())
    {
        created.set_be_invited_code(player->invited_code());
    }
    created.set_token(session.token);
    // Tells the caller which session this request opened, since the reply itself carries only the
    // token.
    call.openedSession = session.id;
    return 0;
}

int GameRoutes::sendChat(Call& call, google::protobuf::Message& reply)
{
    const std::string text = call.form.value("text");
    // An empty or overlong text is answered with ok 0 before the chat item is looked at, so it
    // costs the player nothing.
    const bool acceptable = !text.empty() && text.size() <= kMaxChatBytes;
    if (acceptable)
    {
        const int code = CodeRules::spendChatItem(*call.player, call.cause);
        if (code != 0)
        {
            return code;
        }
        int lastId = 0;
        for (const game::Chat& chat : m_world.data().chats())
        {
            // The new id is one above the highest, whatever the order of the list: ids 3, 9 and 4
            // give 10. Polling with `last_id` depends on new chats having higher ids than old
            // ones.
            lastId = std::max(lastId, chat.id());
        }
        game::Chat& chat = *m_world.data().add_chats();
        chat.set_id(lastId + 1);
        chat.set_name(call.player->profile().name());
        chat.set_text(text);
    }
    as<game::m_chats_create>(reply).set_ok(acceptable ? 1 : 0);
    return 0;
}

int GameRoutes::chooseRole(Call& call, google::protobuf::Message& reply)
{
    int heroType = 0;
    if (!call.form.number("card_type", heroType))
    {
        call.cause = "no card_type";
        return ErrorCodes::kBadForm;
    }
    const auto& offered = m_world.data().starting_heroes();
    // Only heroes on the world's starting list can be chosen, whatever number the form sends.
    if (std::find(offered.begin(), offered.end(), heroType) == offered.end())
    {
        call.cause = "a first hero that is not on offer";
        return ErrorCodes::kUnknownHero;
    }
    Player& player = *call.player;
    // The choice is open only while the player has no heroes, so a repeated request cannot add a
    // second free one.
    if (player.cards_size() > 0)
    {
        call.cause = "the player already has heroes";
        return ErrorCodes::kRoleTaken;
    }
    game::Card& card = *player.add_cards();
    card.set_id(m_world.newId("c"));
    card.set_card_type(heroType);
    // The first hero goes straight into the first place of the line-up, so the player can fight
    // without arranging a team.
    card.set_position(1);
    card.set_orderable(1);
    completeRequired(card);
    Profile& profile = *player.mutable_profile();
    // The maximum keeps a player who is already further along from being set back to this step.
    profile.set_newbie_step(std::max(profile.newbie_step(), kRoleChosenStep));
    as<game::m_users_init>(reply).set_id(card.id());
    return 0;
}

int GameRoutes::setName(Call& call, google::protobuf::Message& reply)
{
    const std::string name = call.form.value("name");
    // A taken name is a real error with its own code. The other refusals below end as ok 0.
    if (m_world.nameTaken(name, *call.player))
    {
        call.cause = "a name another player goes by";
        return ErrorCodes::kNameTaken;
    }
    bool acceptable = !name.empty() && name.size() <= kMaxNameBytes;
    int propType = 0;
    game::Prop* rename = nullptr;
    // Without `prop_type` no prop is needed. When one is named, the player must hold at least one
    // of it, or the name stays as it was.
    if (acceptable && call.form.number("prop_type", propType))
    {
        for (game::Prop& prop : *call.player->mutable_props())
        {
            if (prop.prop_type() == propType && prop.num() > 0)
            {
                rename = &prop;
            }
        }
        acceptable = rename != nullptr;
    }
    if (acceptable)
    {
        call.player->mutable_profile()->set_name(name);
        // The prop is used up together with the change of name, so a refused name costs nothing.
        // An entry that reaches 0 stays in the list and fails the count test next time.
        if (rename)
        {
            rename->set_num(rename->num() - 1);
        }
    }
    as<game::m_users_set_name>(reply).set_ok(acceptable ? 1 : 0);
    return 0;
}

int GameRoutes::relations(Call& call, google::protobuf::Message& reply)
{
    game::m_relations_index& list = as<game::m_relations_index>(reply);
    *list.mutable_users() = call.player->friends();
    *list.mutable_enemies() = call.player->enemies();
    return 0;
}

int GameRoutes::mail(Call& call, google::protobuf::Message& reply)
{
    *as<game::m_messages_index>(reply).mutable_messages() = call.player->mail();
    return 0;
}

int GameRoutes::fight(Call& call, google::protobuf::Message& reply)
{
    int taskType = 0;
    if (!call.form.number("task_type", taskType))
    {
        call.cause = "no task_type";
        return ErrorCodes::kBadForm;
    }
    // From here on the order matters: stage, line-up, daily fights, stamina and battle file are
    // all checked before the player pays. A refusal at any of these points leaves the player
    // unchanged.
    const Stage* fought = stage(taskType);
    if (!fought)
    {
        call.cause = "a stage the world does not hold";
        return ErrorCodes::kUnknownStage;
    }
    Player& player = *call.player;
    // The fight shows the player's own line-up: without one there is nobody to send.
    if (BattleBuilder::teamOf(m_world.data(), player).fighters.empty())
    {
        call.cause = "no hero in the line-up";
        return ErrorCodes::kNoTeam;
    }
    Profile& profile = *player.mutable_profile();
    const bool repeat = call.form.value("type") == kRepeatType;
    // A repeat series asks how many fights can be played in one go, and a single fight how many
    // are left. Zero refuses both.
    const int fights = repeat ? CampaignRules::repeatFights(player, *fought) : CampaignRules::fightsLeft(player, *fought);
    if (fights <= 0)
    {
        call.cause = "the stage's fights for today are used up";
        return ErrorCodes::kDailyLimit;
    }
    // A single fight counts as one even when more are left. Stamina, gifts and the recorded win
    // all use this number.
    const int played = repeat ? fights : 1;
    // The whole series must be affordable: 5 fights at a cost of 6 need 30 stamina, and 29 refuse
    // them all instead of playing 4.
    if (profile.strength() < fought->strength_cost() * played)
    {
        call.cause = "not enough stamina";
        return ErrorCodes::kNoStrength;
    }
    game::m_tasks_create& result = as<game::m_tasks_create>(reply);
    // Read before the stamina is taken, so an unreadable battle is not paid for.
    if (!FileReader::readMessage(m_battleDirectory + "/" + fought->battle(), *result.mutable_battle()))
    {
        call.cause = "the stage's stored battle cannot be read";
        return ErrorCodes::kNoBattle;
    }
    playOwnTeam(m_world.data(), player, *result.mutable_battle());
    profile.set_strength(profile.strength() - fought->strength_cost() * played);
    if (repeat)
    {
        player.set_repeat_wait_seconds(CampaignRules::kRepeatWaitSeconds);
    }
    // The rank comes from the stored battle, not from the strength of the player's team. It is
    // read once for the whole series.
    const int rank = result.battle().rank();
    // The game credits the player's experience and the stage's silver itself: on the result
    // panel of a single fight, once a fight for a repeat series.
    if (repeat)
    {
        PlayerExperience::creditRepeatSeries(m_world.data(), profile, *fought, played);
    }
    else
    {
        PlayerExperience::creditStageFight(m_world.data(), player, *fought, rank);
    }
    // A lost fight has cost its stamina, but it brings no gifts and is not recorded as a win.
    if (rank <= 0)
    {
        return 0;
    }
    for (int i = 0; i < played; ++i)
    {
        for (const game::Gift& gift : fought->gifts())
        {
            // Every fight adds its own copies of the stage's gifts: 3 fights with 2 gifts each
            // give 6 entries. Granting the copy lets it receive an id without altering the stage.
            game::Gift& granted = *result.add_gifts();
            granted = gift;
            m_world.grant(player, granted);
        }
    }
    CampaignRules::recordWin(m_world.data(), player, taskType, rank, played);
    return 0;
}

// The stage's stored battle keeps its foes and its result; the player's side is the player's
// own fielded heroes, so the fight shows the team the result panel then credits.
void GameRoutes::playOwnTeam(const PlayerWorld& world, const Player& player, game::Battle& battle)
{
    const BattleBuilder::Side own = BattleBuilder::teamOf(world, player);
    // The battle then stays as stored. Without a report there would be no defending side to build
    // from.
    if (own.fighters.empty() || !battle.has_report())
    {
        return;
    }
    *battle.mutable_report() = BattleBuilder::build(own, BattleBuilder::sideOf(battle.report().defense()), battle.rank());
}

// A share is rewarded with the gifts the world lists as the share route's fixture; each is
// granted to the player as the reply names it.
int GameRoutes::share(Call& call, google::protobuf::Message& reply)
{
    game::m_users_share& rewarded = as<game::m_users_share>(reply);
    // The route is compared as literal text, so it must stay the same as `Route::name` gives for
    // the share row. Without such an entry the gift list is empty and the share still succeeds.
    for (const Fixture& entry : m_world.data().fixtures())
    {
        if (entry.route() == "POST /users/share" && !google::protobuf::TextFormat::ParseFromString(entry.reply(), &rewarded))
        {
            call.cause = "the world's share gifts cannot be read";
            return ErrorCodes::kBadForm;
        }
    }
    for (game::Gift& gift : *rewarded.mutable_gifts())
    {
        m_world.grant(*call.player, gift);
    }
    return 0;
}

int GameRoutes::tasks(Call& call, google::protobuf::Message& reply)
{
    game::m_tasks_index& list = as<game::m_tasks_index>(reply);
    *list.mutable_tasks() = call.player->tasks();
    *list.mutable_counters() = call.player->task_counters();
    *list.mutable_drinks() = call.player->task_drinks();
    // The waiting time that a repeat series set in `fight`, as stored on the player.
    list.set_seconds(call.player->repeat_wait_seconds());
    return 0;
}

int GameRoutes::noWait(Call& call, google::protobuf::Message& reply)
{
    int type = 0;
    if (!call.form.number("type", type))
    {
        call.cause = "no type";
        return ErrorCodes::kBadForm;
    }
    int taskType = 0;
    // `task_type` is looked at only for a reset. For the other types a missing or unknown stage
    // does no harm, since just the waiting time is cleared.
    const Stage* reset = call.form.number("task_type", taskType) ? stage(taskType) : nullptr;
    if (type == CampaignRules::kResetCount && !reset)
    {
        call.cause = "no stage to reset";
        return ErrorCodes::kUnknownStage;
    }
    const int code = type == CampaignRules::kResetCount ? CampaignRules::resetCount(*call.player, *reset, call.cause)
                                                         : CampaignRules::clearWait(*call.player, call.cause);
    // The ok is set on success alone; on a refusal `answer` drops this reply and sends the error
    // instead.
    if (code == 0)
    {
        as<game::m_tasks_nowait>(reply).set_ok(1);
    }
    return code;
}

int GameRoutes::drink(Call& call, google::protobuf::Message& reply)
{
    int chapterValue = 0;
    // The form's "stage" field is handed on as the chapter value, not as a task type.
    if (!call.form.number("stage", chapterValue))
    {
        call.cause = "no stage";
        return ErrorCodes::kBadForm;
    }
    const int code = CampaignRules::takeDrink(*call.player, chapterValue, call.cause);
    if (code == 0)
    {
        as<game::m_tasks_drink>(reply).set_ok(1);
    }
    return code;
}

int GameRoutes::cards(Call& call, google::protobuf::Message& reply)
{
    *as<game::m_cards_index>(reply).mutable_cards() = call.player->cards();
    return 0;
}

int GameRoutes::souls(Call& call, google::protobuf::Message& reply)
{
    *as<game::m_card_ghosts_index>(reply).mutable_card_ghosts() = call.player->souls();
    return 0;
}

int GameRoutes::otherPlayer(Call& call, google::protobuf::Message& reply)
{
    const std::vector<std::string> parts = segments(call.path);
    const std::string id = parts.empty() ? "" : parts.back();
    // Real players come first. Ids that belong only to ladder entries have no player record, so
    // they are shown from the entry's own cards and level.
    if (const Player* other = m_world.player(id))
    {
        showTeam(*other, as<game::m_users_show>(reply));
        return 0;
    }
    const game::Rank* listed = m_world.listedPlayer(id);
    if (!listed)
    {
        call.cause = "no player " + id;
        return ErrorCodes::kUnknownUser;
    }
    showListedTeam(*listed, as<game::m_users_show>(reply));
    return 0;
}

// The team and what it wears; the pack stays the player's own business.
template <class Team>
void GameRoutes::showTeam(const Player& other, Team& team) const
{
    for (const game::Card& card : other.cards())
    {
        // A position above 0 marks a hero as placed, and equipment and skills below follow the
        // same rule.
        if (card.position() > 0)
        {
            *team.add_cards() = ShownCardValues::shown(m_world.data(), card);
        }
    }
    for (const game::Equip& item : other.equips())
    {
        if (item.position() > 0)
        {
            *team.add_equips() = item;
        }
    }
    for (const game::Skill& skill : other.skills())
    {
        if (skill.position() > 0)
        {
            *team.add_skills() = skill;
        }
    }
    *team.mutable_renowns() = other.renowns();
}

int GameRoutes::equips(Call& call, google::protobuf::Message& reply)
{
    *as<game::m_equips_index>(reply).mutable_equips() = call.player->equips();
    return 0;
}

// Souls are spent on an awakening (type 1) or on a recruit (type 0).
int GameRoutes::spendSouls(Call& call, google::protobuf::Message& reply)
{
    const std::vector<std::string> parts = segments(call.path);
    const std::string soulId = parts.empty() ? "" : parts.back();
    const std::string type = call.form.value("type");
    if (type == "0")
    {
        // The id is made here so that the recruited card and the reply name the same one.
        const std::string cardId = m_world.newId("c");
        const int code = SoulRecruitRules::recruit(m_world.data(), *call.player, soulId, call.form.value("card_type"),
                                                   cardId, call.cause);
        if (code == 0)
        {
            game::m_card_ghosts_destroy& recruited = as<game::m_card_ghosts_destroy>(reply);
            recruited.set_id(cardId);
            recruited.set_level(1);
        }
        return code;
    }
    // Any other value is refused before souls are touched, including a missing type, which reads
    // as an empty string.
    if (type != "1")
    {
        call.cause = "soul use type \"" + type + "\" is neither a recruit (0) nor an awakening (1)";
        return ErrorCodes::kBadForm;
    }
    const std::string cardId = call.form.value("card_id");
    int level = 0;
    // `level` is written by the rule and goes into the reply only after a success.
    const int code = AwakeningRules::awaken(m_world.data(), *call.player, soulId, cardId, level, call.cause);
    if (code == 0)
    {
        game::m_card_ghosts_destroy& awakened = as<game::m_card_ghosts_destroy>(reply);
        awakened.set_id(cardId);
        awakened.set_level(level);
    }
    return code;
}

// The consumed hero is the path's; the receiver and the rune come in the form.
int GameRoutes::transferExperience(Call& call, google::protobuf::Message& reply)
{
    const std::vector<std::string> parts = segments(call.path);
    int level = 0;
    int exp = 0;
    // A path without an id passes an empty string on, so the refusal comes from the rule together
    // with its cause.
    const int code =
        TransferRules::transfer(m_world.data(), *call.player, parts.empty() ? "" : parts.back(),
                                call.form.value("card_id"), call.form.value("prop_type"), level, exp, call.cause);
    if (code == 0)
    {
        game::m_cards_destroy& result = as<game::m_cards_destroy>(reply);
        result.set_level(level);
        result.set_exp(exp);
    }
    return code;
}

int GameRoutes::refine(Call& call, google::protobuf::Message& reply)
{
    const std::vector<std::string> parts = segments(call.path);
    RefinementChange proposal;
    // The changes go into `proposal` and from there into the reply for the player to judge.
    // Applying them is a separate request, handled by `applyRefinement`.
    const int code =
        RefinementRules::propose(m_world.data(), *call.player, parts.empty() ? "" : parts.back(), call.form.value("type"),
                                 call.form.value("use_gold") == "1", m_refinements, proposal, call.cause);
    if (code == 0)
    {
        // Counts successful proposals across all players, and the count is an input of the next
        // one. A refused request leaves it as it was.
        ++m_refinements;
        game::m_cards_update& update = as<game::m_cards_update>(reply);
        update.set_attack(proposal.attack());
        update.set_defense(proposal.defense());
        update.set_blood(proposal.blood());
        update.set_force(proposal.force());
    }
    return code;
}

// With nothing pending for the hero (none proposed, or applied already) the answer is ok 0.
int GameRoutes::applyRefinement(Call& call, google::protobuf::Message& reply)
{
    const std::vector<std::string> parts = segments(call.path);
    // The id is the last part but one: "/cards/c7/apply_change" splits into "", "cards", "c7",
    // "apply_change". A shorter path gives an empty id.
    const std::string cardId = parts.size() >= 2 ? parts[parts.size() - 2] : std::string();
    as<game::m_cards_apply_change>(reply).set_ok(RefinementRules::apply(*call.player, cardId) ? 1 : 0);
    return 0;
}

int GameRoutes::updateOrders(Call& call, google::protobuf::Message& reply)
{
    const auto orders = call.form.arrays().find("orders");
    // A form without "orders" is passed on as an empty list, so the rule makes the decision and
    // names the cause.
    const int code = TeamRules::reorder(*call.player,
                                        orders == call.form.arrays().end() ? std::vector<std::string>() : orders->second,
                                        call.cause);
    if (code == 0)
    {
        as<game::m_teams_update_orders>(reply).set_ok(1);
    }
    return code;
}

int GameRoutes::updateCards(Call& call, google::protobuf::Message& reply)
{
    // Position and ids are handed over as the text of the form; a missing field arrives as an
    // empty string. The two methods below do the same for skills and equipment.
    const int code = TeamRules::placeCard(*call.player, call.form.value("card_id"), call.form.value("position"),
                                          call.form.value("old_card_id"), call.cause);
    if (code == 0)
    {
        as<game::m_teams_update_cards>(reply).set_ok(1);
    }
    return code;
}

int GameRoutes::updateSkills(Call& call, google::protobuf::Message& reply)
{
    const int code = TeamRules::placeSkill(*call.player, call.form.value("skill_id"), call.form.value("position"),
                                           call.form.value("old_skill_id"), call.cause);
    if (code == 0)
    {
        as<game::m_teams_update_skills>(reply).set_ok(1);
    }
    return code;
}

int GameRoutes::updateEquips(Call& call, google::protobuf::Message& reply)
{
    const int code = TeamRules::placeEquip(*call.player, call.form.value("equip_id"), call.form.value("position"),
                                           call.form.value("old_equip_id"), call.cause);
    if (code == 0)
    {
        as<game::m_teams_update_equips>(reply).set_ok(1);
    }
    return code;
}

// A refused sale is no error: the answer is ok 0 and the world stays as it was.
int GameRoutes::sellEquips(Call& call, google::protobuf::Message& reply)
{
    const auto equips = call.form.arrays().find("equips");
    // The result is a plain bool, so a refusal goes into the reply's ok field and not into an
    // error code.
    const bool sold = EquipRules::sell(m_world.data(), *call.player,
                                       equips == call.form.arrays().end() ? std::vector<std::string>() : equips->second,
                                       call.cause);
    as<game::m_equips_sold>(reply).set_ok(sold ? 1 : 0);
    return 0;
}

int GameRoutes::enhanceEquip(Call& call, google::protobuf::Message& reply)
{
    const std::vector<std::string> parts = segments(call.path);
    int level = 0;
    // The number of successful enhancements so far is an input of the rule. It counts for all
    // players together and grows only after a success.
    const int code = EquipRules::enhance(m_world.data(), *call.player, parts.empty() ? "" : parts.back(),
                                         m_enhancements, level, call.cause);
    if (code == 0)
    {
        ++m_enhancements;
        as<game::m_equips_update>(reply).set_level(level);
    }
    return code;
}

int GameRoutes::upgradeSkill(Call& call, google::protobuf::Message& reply)
{
    const std::vector<std::string> parts = segments(call.path);
    SkillRules::Result result;
    // The path names the skill to raise, and the form lists the skills fed into it.
    const int code = SkillRules::upgrade(m_world.data(), *call.player, parts.empty() ? "" : parts.back(),
                                         fedSkills(call), result, call.cause);
    if (code == 0)
    {
        as<game::m_skills_update>(reply).set_level(result.level);
        as<game::m_skills_update>(reply).set_exp(result.exp);
    }
    return code;
}

int GameRoutes::upgradeInnateSkill(Call& call, google::protobuf::Message& reply)
{
    SkillRules::Result result;
    // Here the hero comes from the form, as this route has no id in its path. The fed skills are
    // read just as for an ordinary skill.
    const int code = SkillRules::upgradeInnate(m_world.data(), *call.player, call.form.value("card_id"),
                                               fedSkills(call), result, call.cause);
    if (code == 0)
    {
        as<game::m_skills_talent>(reply).set_level(result.level);
        as<game::m_skills_talent>(reply).set_exp(result.exp);
    }
    return code;
}

std::vector<std::string> GameRoutes::fedSkills(const Call& call)
{
    const auto found = call.form.arrays().find("skills");
    // No "skills" array gives an empty list, which the rule has to deal with.
    return found == call.form.arrays().end() ? std::vector<std::string>() : found->second;
}

int GameRoutes::skills(Call& call, google::protobuf::Message& reply)
{
    *as<game::m_skills_index>(reply).mutable_skills() = call.player->skills();
    return 0;
}

int GameRoutes::fragments(Call& call, google::protobuf::Message& reply)
{
    *as<game::m_fragments_index>(reply).mutable_fragments() = call.player->fragments();
    return 0;
}

int GameRoutes::giftBags(Call&, google::protobuf::Message& reply)
{
    *as<game::m_packages_index>(reply).mutable_items() = m_world.data().gift_bags();
    return 0;
}

int GameRoutes::shop(Call&, google::protobuf::Message& reply)
{
    *as<game::m_stores_index>(reply).mutable_items() = m_world.data().shop();
    return 0;
}

int GameRoutes::buy(Call& call, google::protobuf::Message& reply)
{
    int propType = 0;
    int count = 0;
    // The range is checked before the price is worked out, so a negative count cannot turn a
    // purchase into income.
    if (!call.form.number("prop_type", propType) || !call.form.number("num", count) || count < 1 ||
        count > kMaxPurchase)
    {
        call.cause = "no prop_type, or a count outside 1 to 999";
        return ErrorCodes::kBadForm;
    }
    const game::Item* item = nullptr;
    for (const game::Item& entry : m_world.data().shop())
    {
        // Once an item is found it is kept, so the first shop entry of a type sets the price.
        item = !item && entry.gift_type() == propType ? &entry : item;
    }
    if (!item)
    {
        call.cause = "an item the shop does not sell";
        return ErrorCodes::kUnknownItem;
    }
    Profile& profile = *call.player->mutable_profile();
    // The product is formed in 64 bits: 999 pieces at 3,000,000 would come to 2,997,000,000, more
    // than an int can hold.
    const long long cost = static_cast<long long>(count) * item->discount();
    if (cost > profile.gold())
    {
        call.cause = "not enough gold";
        return ErrorCodes::kNoGold;
    }
    // The check above keeps the remainder at 0 or more, so it fits an int again.
    profile.set_gold(static_cast<int>(profile.gold() - cost));
    game::Gift& bought = *as<game::m_stores_create>(reply).add_gifts();
    bought.set_gift_type(propType);
    bought.set_num(count);
    // The bought gift is part of the reply, so an id given by the grant is sent along.
    m_world.grant(*call.player, bought);
    return 0;
}

int GameRoutes::props(Call& call, google::protobuf::Message& reply)
{
    *as<game::m_props_index>(reply).mutable_props() = call.player->props();
    return 0;
}

int GameRoutes::useProp(Call& call, google::protobuf::Message& reply)
{
    const std::vector<std::string> parts = segments(call.path);
    int propType = 0;
    if (parts.empty() || !segmentNumber(parts.back(), propType))
    {
        call.cause = "a prop path without a prop type";
        return ErrorCodes::kBadForm;
    }
    // Setting ok ahead of the rule is harmless, because `answer` discards the reply when the code
    // is not 0.
    as<game::m_props_destroy>(reply).set_ok(1);
    return PropRules::use(m_world.data(), *call.player, propType, call.cause);
}

int GameRoutes::openTreasure(Call& call, google::protobuf::Message& reply)
{
    int propType = 0;
    if (!call.form.number("type", propType))
    {
        call.cause = "no box type";
        return ErrorCodes::kBadForm;
    }
    // The rule writes the opened gifts straight into the reply's list, as it also does for gift
    // packs in `openGift`.
    return PropRules::open(m_world, *call.player, propType, *as<game::m_treasures_create>(reply).mutable_gifts(),
                           call.cause);
}

int GameRoutes::openGift(Call& call, google::protobuf::Message& reply)
{
    int propType = 0;
    if (!call.form.number("type", propType))
    {
        call.cause = "no gift pack type";
        return ErrorCodes::kBadForm;
    }
    return PropRules::open(m_world, *call.player, propType, *as<game::m_gifts_create>(reply).mutable_gifts(),
                           call.cause);
}

int GameRoutes::renowns(Call& call, google::protobuf::Message& reply)
{
    *as<game::m_renowns_index>(reply).mutable_renowns() = call.player->renowns();
    return 0;
}

int GameRoutes::sync(Call& call, google::protobuf::Message& reply)
{
    game::m_users_sync& synced = as<game::m_users_sync>(reply);
    copyProfile(call.player->profile(), synced);
    copyAltar(*call.player, synced);
    // Needs an open session on the call. The token is the current one, so the game can compare it
    // or store it again.
    synced.set_token(call.session->token);
    return 0;
}

int GameRoutes::pushAddress(Call&, google::protobuf::Message& reply)
{
    as<game::m_users_websocket>(reply).set_url(m_pushUrl);
    return 0;
}

namespace {

long long refillPrice(const Refill& refill, int bought)
{
    // The price rises with every refill bought: with a base of 20 and a step of 10, the third one
    // (2 bought before) costs 40. The multiplication is done in 64 bits.
    return refill.gold_base() + static_cast<long long>(refill.gold_step()) * bought;
}

// The offer of the next refill; the two offers share their fields.
template <class Offer>
void fillOffer(const Refill& refill, int bought, Offer& offer)
{
    offer.set_num(refill.num());
    // Uses the same formula as the purchase, so the price shown is the price charged while the
    // count stays the same.
    offer.set_need_gold(static_cast<int>(refillPrice(refill, bought)));
    offer.set_count(bought);
    offer.set_max_count(refill.max_count());
    offer.set_upgrade_level(refill.upgrade_level());
    offer.set_upgrade_max(refill.upgrade_max());
}

// Takes the price and counts the refill; the code of the refusal, or 0.
int buyRefill(const Refill& refill, int& bought, Profile& profile, std::string& cause)
{
    // The limit is tested before the gold, so a player who has used up the day's refills hears of
    // that first.
    if (bought >= refill.max_count())
    {
        cause = "today's refills are used up";
        return ErrorCodes::kDailyLimit;
    }
    const long long price = refillPrice(refill, bought);
    if (price > profile.gold())
    {
        cause = "not enough gold";
        return ErrorCodes::kNoGold;
    }
    profile.set_gold(static_cast<int>(profile.gold() - price));
    // This changes the caller's variable. The caller has to store it back on the player, or the
    // limit and the price would stand still.
    ++bought;
    return 0;
}

} // namespace

int GameRoutes::strengthsNeed(Call& call, google::protobuf::Message& reply)
{
    // The counter comes from the player and the terms from the world, so players see different
    // prices for the same refill.
    fillOffer(m_world.data().strength_refill(), call.player->strengths_bought(), as<game::m_strengths_need>(reply));
    return 0;
}

int GameRoutes::combatsNeed(Call& call, google::protobuf::Message& reply)
{
    fillOffer(m_world.data().combat_refill(), call.player->combats_bought(), as<game::m_combats_need>(reply));
    return 0;
}

int GameRoutes::buyStrength(Call& call, google::protobuf::Message& reply)
{
    const Refill& refill = m_world.data().strength_refill();
    // A local copy, because `buyRefill` counts through a reference and the player's counter has
    // only a getter and a setter.
    int bought = call.player->strengths_bought();
    Profile& profile = *call.player->mutable_profile();
    const int code = buyRefill(refill, bought, profile, call.cause);
    if (code != 0)
    {
        return code;
    }
    // Price, counter and stamina change together, after the last point of refusal. The refill adds
    // to the stamina left and applies no upper limit here.
    call.player->set_strengths_bought(bought);
    profile.set_strength(profile.strength() + refill.num());
    as<game::m_strengths_create>(reply).set_ok(1);
    return 0;
}

int GameRoutes::buyCombat(Call& call, google::protobuf::Message& reply)
{
    const Refill& refill = m_world.data().combat_refill();
    // Mirrors `buyStrength` with its own counter and terms, so buying one kind does not raise the
    // price of the other.
    int bought = call.player->combats_bought();
    Profile& profile = *call.player->mutable_profile();
    const int code = buyRefill(refill, bought, profile, call.cause);
    if (code != 0)
    {
        return code;
    }
    call.player->set_combats_bought(bought);
    profile.set_combat(profile.combat() + refill.num());
    as<game::m_combats_create>(reply).set_ok(1);
    return 0;
}

int GameRoutes::recharges(Call& call, google::protobuf::Message& reply)
{
    game::m_recharges_index& list = as<game::m_recharges_index>(reply);
    *list.mutable_products() = m_world.data().products();
    list.set_total(static_cast<float>(call.player->recharge_total()));
    // The first-charge gifts are shown under the same condition under which `recharge` grants
    // them: nothing recharged so far.
    if (call.player->recharge_total() == 0)
    {
        *list.mutable_first_charge() = m_world.data().first_charge();
    }
    return 0;
}

// Credits a receipt once: the same receipt again answers the balance and credits nothing.
int GameRoutes::recharge(Call& call, google::protobuf::Message& reply)
{
    const std::string productId = call.form.value("product_id");
    const std::string receipt = call.form.value("receipt");
    const game::Product* product = nullptr;
    for (const game::Product& entry : m_world.data().products())
    {
        // Keeps the first product with the id, as the shop search does.
        product = !product && entry.product_id() == productId ? &entry : product;
    }
    // An empty receipt is refused because receipts are what tells one purchase from another.
    if (!product || receipt.empty())
    {
        call.cause = "an unknown product or no receipt";
        return ErrorCodes::kBadForm;
    }
    Player& player = *call.player;
    Profile& profile = *player.mutable_profile();
    game::m_recharges_create& credit = as<game::m_recharges_create>(reply);
    // The search comes before any credit. A client that missed the answer can send the receipt
    // again and still gets the right balance.
    for (const std::string& credited : player.credited_receipts())
    {
        if (credited == receipt)
        {
            credit.set_gold(profile.gold());
            return 0;
        }
    }
    // Remembered on the player, so the check above covers this player's receipts and not those of
    // others.
    player.add_credited_receipts(receipt);
    // Has to be tested before the total is raised below, or the first recharge would never count
    // as the first.
    if (player.recharge_total() == 0)
    {
        for (const game::Gift& gift : m_world.data().first_charge())
        {
            game::Gift& granted = *credit.add_gifts();
            granted = gift;
            m_world.grant(player, granted);
        }
    }
    // The VIP thresholds and the recharge screen's line count ingots bought, not the price paid.
    player.set_recharge_total(player.recharge_total() + product->num());
    // The bonus counts for the balance but not for the total: a product of 60 with an addition of
    // 6 raises the gold by 66 and the recharge total by 60.
    profile.set_gold(profile.gold() + product->num() + product->addition());
    credit.set_gold(profile.gold());
    return 0;
}

// --- mail and friends ---

int GameRoutes::takeMail(Call& call, google::protobuf::Message& reply)
{
    const std::vector<std::string> parts = segments(call.path);
    int mailId = 0;
    // The text is turned into an id by the mail rules, not by `segmentNumber`, so those rules
    // decide which ids are valid.
    if (parts.empty() || !SocialRules::mailIdOf(parts.back(), mailId))
    {
        call.cause = "no mail id";
        return ErrorCodes::kBadForm;
    }
    return SocialRules::takeMail(m_world, *call.player, mailId, as<game::m_messages_update>(reply), call.cause);
}

int GameRoutes::writeMail(Call& call, google::protobuf::Message& reply)
{
    const int code = SocialRules::writeMail(m_world, *call.player, call.form.value("user_id"),
                                            call.form.value("content"), call.cause);
    // On a refusal the 0 written here is not sent, since `answer` replaces the reply with an
    // error.
    as<game::m_messages_create>(reply).set_ok(code == 0 ? 1 : 0);
    return code;
}

int GameRoutes::counterAttack(Call& call, google::protobuf::Message& reply)
{
    int slot = 0;
    // Two kinds of fight share this route. A "type" field means a fragment hunt on an offered
    // slot; without it the form must name a fragment type and the user to strike back at.
    if (call.form.number("type", slot))
    {
        const int code = FragmentRules::fight(m_world, *call.player, slot, m_battleDirectory,
                                              as<game::m_fragments_create>(reply), call.cause);
        // The fragment hunt ends on the game's result panel, which credits the experience; a
        // counter-attack's panel credits none.
        if (code == 0)
        {
            PlayerExperience::creditOtherFight(m_world.data(), *call.player,
                                               as<game::m_fragments_create>(reply).battle().rank());
        }
        return code;
    }
    int fragmentType = 0;
    if (!call.form.number("frag_type", fragmentType))
    {
        call.cause = "no frag_type";
        return ErrorCodes::kBadForm;
    }
    return SocialRules::counterAttack(m_world, *call.player, call.form.value("user_id"), fragmentType,
                                      m_battleDirectory, as<game::m_fragments_create>(reply), call.cause);
}

int GameRoutes::fragmentOpponents(Call& call, google::protobuf::Message& reply)
{
    std::vector<int> fragmentTypes;
    const auto asked = call.form.arrays().find("frag_types");
    // No array means no types, and `FragmentRules::offer` then clears the earlier offer and lists
    // nobody.
    for (const std::string& value : asked == call.form.arrays().end() ? std::vector<std::string>() : asked->second)
    {
        int fragmentType = 0;
        // One bad value refuses the whole request before `offer` runs, so the earlier offer stays
        // in force.
        if (!segmentNumber(value, fragmentType))
        {
            call.cause = "a fragment type that is no number";
            return ErrorCodes::kBadForm;
        }
        fragmentTypes.push_back(fragmentType);
    }
    FragmentRules::offer(m_world, *call.player, fragmentTypes, as<game::m_fragments_list>(reply));
    return 0;
}

int GameRoutes::compoundSkill(Call& call, google::protobuf::Message& reply)
{
    int skillType = 0;
    if (!call.form.number("skill_type", skillType))
    {
        call.cause = "no skill_type";
        return ErrorCodes::kBadForm;
    }
    // Both the unknown skill and the incomplete set are refused inside the rule, before any
    // fragment is taken.
    return FragmentRules::compound(m_world, *call.player, skillType, as<game::m_skills_create>(reply), call.cause);
}

int GameRoutes::secondsRunning() const
{
    // The steady clock does not jump when the system time is changed. The crusade's state, top
    // list and attacks all take their time from here, so they agree on how far it has run.
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - m_started).count());
}

int GameRoutes::crusadeState(Call& call, google::protobuf::Message& reply)
{
    CrusadeRules::state(m_world, *call.player, secondsRunning(), as<game::m_crusades_index>(reply));
    return 0;
}

int GameRoutes::crusadeTop(Call&, google::protobuf::Message& reply)
{
    CrusadeRules::top(m_world, secondsRunning(), as<game::m_crusades_top>(reply));
    return 0;
}

int GameRoutes::crusadeAttack(Call& call, google::protobuf::Message& reply)
{
    int type = 0;
    if (!call.form.number("type", type))
    {
        call.cause = "no type";
        return ErrorCodes::kBadForm;
    }
    // The attack gets the same running time that the state reply was built from, only later by the
    // time passed in between.
    return CrusadeRules::attack(m_world, *call.player, type, secondsRunning(), as<game::m_crusades_create>(reply),
                                call.cause);
}

int GameRoutes::invite(Call& call, google::protobuf::Message& reply)
{
    const int code = SocialRules::invite(m_world, *call.player, call.form.value("user_id"), call.cause);
    // Only a success gets through with this reply; a refusal is sent as an error with the rule's
    // code.
    as<game::m_relations_create>(reply).set_ok(code == 0 ? 1 : 0);
    return code;
}

int GameRoutes::dropFriend(Call& call, google::protobuf::Message& reply)
{
    const std::vector<std::string> parts = segments(call.path);
    // Finding nobody to drop is no error: the answer is ok 0.
    const bool dropped = SocialRules::drop(*call.player, parts.empty() ? "" : parts.back());
    as<game::m_relations_destroy>(reply).set_ok(dropped ? 1 : 0);
    return 0;
}

int GameRoutes::searchPlayers(Call& call, google::protobuf::Message& reply)
{
    SocialRules::search(m_world, *call.player, call.form.value("key"), as<game::m_relations_search>(reply));
    return 0;
}

int GameRoutes::answerRequest(Call& call, google::protobuf::Message& reply)
{
    int mailId = 0;
    int answer = 0;
    // Both fields are required, because a missing answer would otherwise count as type 0.
    if (!call.form.number("message_id", mailId) || !call.form.number("type", answer))
    {
        call.cause = "no message_id or type";
        return ErrorCodes::kBadForm;
    }
    return SocialRules::answerRequest(m_world, *call.player, mailId, answer, as<game::m_relations_accept>(reply),
                                      call.cause);
}

// The siege.
int GameRoutes::sieges(Call& call, google::protobuf::Message& reply)
{
    SiegeRules::index(*call.player, as<game::m_sieges_index>(reply));
    return 0;
}

int GameRoutes::siegeLadder(Call& call, google::protobuf::Message& reply)
{
    return SiegeRules::top(m_world.data(), call.form, as<game::m_sieges_top>(reply), call.cause);
}

int GameRoutes::startSiege(Call& call, google::protobuf::Message& reply)
{
    bool started = false;
    const int code = SiegeRules::start(*call.player, call.form, started, call.cause);
    // The flag is separate from the code, so a siege that does not start can be answered with ok 0
    // and no error.
    as<game::m_sieges_create>(reply).set_ok(started ? 1 : 0);
    return code;
}

int GameRoutes::siegeAddition(Call& call, google::protobuf::Message& reply)
{
    return SiegeRules::addition(*call.player, call.form, as<game::m_sieges_addition>(reply), call.cause);
}

// The siege's fights, exchange and awards.
int GameRoutes::siegeOpponents(Call& call, google::protobuf::Message& reply)
{
    const std::vector<std::string> parts = segments(call.path);
    int level = 0;
    // The level is the last part of the path, digits only. An exact route such as "/sieges/top"
    // never comes here, as `matchQuality` prefers it.
    if (parts.empty() || !segmentNumber(parts.back(), level))
    {
        call.cause = "no siege level in the path";
        return ErrorCodes::kBadSiegeLevel;
    }
    return SiegeRules::opponents(m_world.data().siege_course(), level, as<game::m_sieges_show>(reply), call.cause);
}

int GameRoutes::siegeBattle(Call& call, google::protobuf::Message& reply)
{
    int opponent = 0;
    std::string battle;
    // Picks the opponent and the name of the stored battle, or refuses. The file is opened only
    // after that.
    const int code =
        SiegeRules::battleFor(m_world.data().siege_course(), *call.player, call.form, opponent, battle, call.cause);
    if (code != 0)
    {
        return code;
    }
    // Read into a local message because the reply has another type. Only the rank of the stored
    // battle is used, and its report is replaced by one built from the current sides.
    game::Battle played;
    if (!FileReader::readMessage(m_battleDirectory + "/" + battle, played))
    {
        call.cause = "the siege's stored battle cannot be read";
        return ErrorCodes::kNoBattle;
    }
    game::m_sieges_battle& result = as<game::m_sieges_battle>(reply);
    result.set_rank(played.rank());
    *result.mutable_report() =
        BattleBuilder::build(BattleBuilder::teamOf(m_world.data(), *call.player),
                             SiegeRules::opponentSide(m_world.data(), *call.player, opponent), played.rank());
    // Comes last: both sides of the report are built from the player's state before the fight, and
    // an unreadable battle is not recorded.
    SiegeRules::fought(*call.player, opponent, played.rank());
    return 0;
}

int GameRoutes::siegeOffers(Call&, google::protobuf::Message& reply)
{
    SiegeRules::exchangeList(m_world.data().siege_course(), as<game::m_sieges_extra>(reply));
    return 0;
}

int GameRoutes::siegeExchange(Call& call, google::protobuf::Message& reply)
{
    return SiegeRules::exchange(m_world.data().siege_course(), *call.player, call.form,
                                as<game::m_sieges_exchange_extra>(reply), call.cause);
}

int GameRoutes::siegeAward(Call& call, google::protobuf::Message& reply)
{
    SiegeRules::award(m_world.data().siege_course(), *call.player, as<game::m_sieges_award>(reply));
    return 0;
}

int GameRoutes::takeSiegeAward(Call& call, google::protobuf::Message& reply)
{
    auto& gifts = *as<game::m_sieges_get_award>(reply).mutable_gifts();
    const int code = SiegeRules::takeAward(m_world.data().siege_course(), *call.player, call.form, gifts, call.cause);
    // Nothing is granted on a refusal, even if the rule has already put gifts in the list.
    if (code != 0)
    {
        return code;
    }
    // Granted by reference, so ids set by the grant appear in the reply.
    for (game::Gift& gift : gifts)
    {
        m_world.grant(*call.player, gift);
    }
    return 0;
}

// Gift and invite codes.
int GameRoutes::takeGiftCode(Call& call, google::protobuf::Message& reply)
{
    const std::vector<std::string> parts = segments(call.path);
    // The path segment is converted by the code rules first, so the gift code is looked up in
    // their form and not in the raw spelling of the path.
    const std::string code = parts.empty() ? std::string() : CodeRules::codeOfSegment(parts.back());
    return CodeRules::takeGiftCode(m_world, *call.player, code, *as<game::m_codes_destroy>(reply).mutable_gifts(),
                                   call.cause);
}

int GameRoutes::enterInviteCode(Call& call, google::protobuf::Message& reply)
{
    return CodeRules::enterInviteCode(m_world, *call.player, call.form.value("code"),
                                      *as<game::m_users_invite>(reply).mutable_gifts(), call.cause);
}

int GameRoutes::upgradeAltar(Call& call, google::protobuf::Message& reply)
{
    const auto cards = call.form.arrays().find("cards");
    // "card_ghosts" is the map form, "card_ghosts[][id]" followed by "card_ghosts[][num]", so each
    // soul id comes with its own amount as text. Heroes come as a plain array of ids.
    const auto souls = call.form.maps().find("card_ghosts");
    as<game::m_teams_upgrade>(reply).set_ok(1);
    return AltarRules::sacrifice(m_world.data(), *call.player, call.form.value("type"),
                                 cards == call.form.arrays().end() ? std::vector<std::string>() : cards->second,
                                 souls == call.form.maps().end() ? std::map<std::string, std::string>() : souls->second,
                                 call.cause);
}

// The arena.
int GameRoutes::ranks(Call& call, google::protobuf::Message& reply)
{
    ArenaRules::index(m_world.data(), *call.player, as<game::m_ranks_index>(reply));
    return 0;
}

int GameRoutes::challengeRank(Call& call, google::protobuf::Message& reply)
{
    game::Battle stored;
    // Loaded before the challenge, so an unreadable file refuses it without any change to the
    // player or the ladder.
    if (!FileReader::readMessage(m_battleDirectory + "/" + m_world.data().arena_battle(), stored))
    {
        call.cause = "the arena's stored battle cannot be read";
        return ErrorCodes::kNoBattle;
    }
    const int code = ArenaRules::challenge(m_world.data(), *call.player, call.form, stored,
                                           as<game::m_ranks_create>(reply), call.cause);
    // Won or lost, the challenge ends on the game's result panel, which credits the experience.
    if (code == 0)
    {
        PlayerExperience::creditOtherFight(m_world.data(), *call.player, as<game::m_ranks_create>(reply).rank());
    }
    return code;
}

// A listed player with an account shows the team it fields; one without shows its heroes
// at the entry's level.
int GameRoutes::rankedTeam(Call& call, google::protobuf::Message& reply)
{
    const std::vector<std::string> parts = segments(call.path);
    int rank = 0;
    // A last part that is not a number gives null just like a rank nobody holds, and both are
    // answered as a ladder that has moved.
    const game::Rank* entry =
        !parts.empty() && segmentNumber(parts.back(), rank) ? ArenaRules::entryAt(m_world.data(), rank) : nullptr;
    if (!entry)
    {
        call.cause = "no player at that rank";
        return ErrorCodes::kLadderMoved;
    }
    game::m_ranks_show& team = as<game::m_ranks_show>(reply);
    // The entry's id decides: with a player record behind it the current team is shown, not the
    // cards stored on the ladder.
    if (const Player* other = m_world.player(entry->id()))
    {
        showTeam(*other, team);
        return 0;
    }
    showListedTeam(*entry, team);
    return 0;
}

template <class Team>
void GameRoutes::showListedTeam(const game::Rank& entry, Team& team) const
{
    for (int i = 0; i < entry.cards_size(); ++i)
    {
        game::Card card;
        // The ids are made up for this reply and count from 1, as do position and order: the first
        // card is "ladder1" in place 1. They repeat from one entry to the next, so they cannot be
        // used to look a card up.
        card.set_id("ladder" + std::to_string(i + 1));
        card.set_card_type(entry.cards(i));
        card.set_level(entry.level());
        card.set_position(i + 1);
        card.set_orderable(i + 1);
        // The card is completed before its shown values are worked out, so these start from a card
        // with all its required fields.
        completeRequired(card);
        *team.add_cards() = ShownCardValues::shown(m_world.data(), card);
    }
}

int GameRoutes::exchangeScore(Call& call, google::protobuf::Message& reply)
{
    game::m_ranks_exchange& exchanged = as<game::m_ranks_exchange>(reply);
    const int code = ArenaRules::exchange(*call.player, exchanged, call.cause);
    // The loop does not look at the code. It relies on the rule leaving the gift list empty when
    // it refuses.
    for (game::Gift& gift : *exchanged.mutable_gifts())
    {
        m_world.grant(*call.player, gift);
    }
    return code;
}

int GameRoutes::takeRankGift(Call& call, google::protobuf::Message& reply)
{
    game::m_ranks_gift& granted = as<game::m_ranks_gift>(reply);
    const int code = ArenaRules::takeMilestone(*call.player, call.form, granted, call.cause);
    // The same condition holds here: a refused milestone must not leave gifts in the reply,
    // because what is listed gets granted.
    for (game::Gift& gift : *granted.mutable_gifts())
    {
        m_world.grant(*call.player, gift);
    }
    return code;
}

} // namespace standin
