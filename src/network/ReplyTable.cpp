/*
 * Turns the raw data of a reply into a typed protobuf message and carries out what its net id
 * calls for. A caller looks up the row with find() and passes it with the data to dispatch(). The
 * row's handler, an instance of parseAndRun() for its message type, parses into an arena and hands
 * the message to run(), which calls effects directly and pushes events to the MessageCenter. The
 * table is built once and searched by bisection, so its rows must stay in ascending net id order.
 * The message dies with the arena when the handler returns.
 */
#include "network/ReplyTable.h"

#include <sys/mman.h>

#include <algorithm>
#include <new>

#include <google/protobuf/arena.h>

#include "common.pb.h"
#include "game.pb.h"
#include "login.pb.h"
#include "network/DataContainer.h"
#include "network/MessageCenter.h"
#include "network/ReplyEffects.h"
#include "platform/CCCommon.h"

using google::protobuf::Message;

namespace {

// CCLog receives this as the format string itself, so the text must not contain a percent sign.
const char kParseError[] = "parse message error .";
const int kOk = 1;

// Blocks of a reply's arena, mapped apart from the heap: the heap keeps what it frees, so a
// long reply's many small messages would stay with the process, under the script hook's byte
// table that comes after them; mapped, they go back to the system with the reply.
const size_t kFirstReplyBlockBytes = 64 << 10;
// Blocks double from the first size up to this cap: 64 KiB, 128 KiB and so on to 1 MiB. A single
// allocation too big for the cap still gets a block large enough for it.
const size_t kReplyBlockBytes = 1 << 20;

void* mapBlock(size_t size)
{
    void* block = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // mmap reports failure with MAP_FAILED, which is not null; a null test would hand the bad
    // address to the arena.
    if (block == MAP_FAILED)
    {
        throw std::bad_alloc();
    }
    return block;
}

// Needs the same size that mapBlock() was given, because munmap takes the length from its caller;
// the arena passes it back with the block.
void unmapBlock(void* block, size_t size)
{
    munmap(block, size);
}

// The two hooks belong together: a block mapped by one has to be released by the other and cannot
// go to the heap's free.
google::protobuf::ArenaOptions replyArenaOptions()
{
    google::protobuf::ArenaOptions options;
    options.start_block_size = kFirstReplyBlockBytes;
    options.max_block_size = kReplyBlockBytes;
    options.block_alloc = &mapBlock;
    options.block_dealloc = &unmapBlock;
    return options;
}

// Each message type gets its own instance, which lets a row reach its type through a plain
// function pointer. The result tells only whether the parse succeeded: it is true even when
// conditions held back the row's events.
template <class Reply>
bool parseAndRun(const ReplyTable::Row& row, const std::string& data)
{
    // The arena owns the reply, so nothing deletes it, and every way out of the function, an
    // exception included, releases both. Pointers into the reply are dead after that.
    google::protobuf::Arena arena(replyArenaOptions());
    Reply& reply = *google::protobuf::Arena::CreateMessage<Reply>(&arena);
    const bool parsed = reply.ParseFromString(data);
    // Stands before the check of the parse, so an inspector can be handed a message that is only
    // partly filled. Row 113 is the one that sets it.
    if (row.inspect)
    {
        row.inspect(reply);
    }
    if (!parsed)
    {
        if (row.logsParseError)
        {
            engine2d::CCLog(kParseError);
        }
        // Unreadable data skips the steps as a whole; no effect or event of the row runs on a
        // half-filled message.
        return false;
    }
    ReplyTable::run(row, reply);
    return true;
}

// The template argument supplies both the handler and the message name, so the two cannot
// disagree.
template <class Reply>
ReplyTable::Row row(int netId, std::vector<ReplyTable::Step> steps, ReplyTable::Effect inspect = nullptr)
{
    return {netId, &parseAndRun<Reply>, true, inspect, std::move(steps), Reply::default_instance().GetTypeName()};
}

// A row whose unreadable data passes without a log line.
template <class Reply>
ReplyTable::Row quietRow(int netId, std::vector<ReplyTable::Step> steps)
{
    return {netId, &parseAndRun<Reply>, false, nullptr, std::move(steps), Reply::default_instance().GetTypeName()};
}

typedef ReplyTable T;
typedef ReplyEffects E;
const T::Payload kReply = T::kReplyPayload;
const T::Payload kNone = T::kNoPayload;

// Rows go in ascending net id, or find() can miss them. Net ids and event ids are separate
// numberings that only look alike: net id 111 raises event 113, net id 112 raises event 112, and
// event 173 comes from four rows. Where an effect stands before an event, observers find the
// records already changed, so swapping steps changes what they see. The message type has to be the
// one the row's effects and conditions expect.
std::vector<T::Row> makeRows()
{
    using namespace game;
    // Row 601 shows how steps mix: stageResult runs first, event 174 goes out only during a
    // consecutive fight, then keepFightResult and event 130 follow in either case. A failed
    // condition drops its own event and not the steps after it.
    return {
        row<m_account_verify>(100, {T::event(102, kReply)}),
        row<m_servers>(101, {T::effect(E::serverList), T::event(101, kNone)}),
        row<m_accounts>(102, {T::event(103, kNone, T::okIsOne)}),
        row<m_change_password>(103, {T::event(104, kNone, T::okIsOne)}),
        row<m_sessions_create>(104, {T::effect(E::sessionCreated), T::event(105, kReply)}),
        row<m_trails_create>(105, {T::effect(E::trialCreated), T::event(107, kReply)}),
        row<m_sessions_destroy>(106, {T::event(106, kNone, T::okIsOne)}),
        row<m_users_init>(107, {T::event(108, kReply)}),
        row<m_users_set_name>(108, {T::event(109, kNone, T::okIsOne)}),
        row<m_cards_index>(109, {T::effect(E::heroCards), T::event(110, kNone)}),
        row<m_card_ghosts_index>(110, {T::effect(E::souls), T::event(111, kNone)}),
        row<m_equips_index>(111, {T::effect(E::equipment), T::event(113, kNone)}),
        row<m_skills_index>(112, {T::effect(E::skills), T::event(112, kNone)}),
        row<m_users_get_award>(113, {T::effect(E::award), T::event(134, kReply)}, E::printAwardType),
        row<m_users_set_weibo>(114, {T::event(185, kReply, T::okIsOne)}),
        row<m_users_beat>(115, {T::effect(E::beat)}),
        row<m_users_show>(116, {T::event(150, kReply)}),
        row<m_users_sync>(117, {T::effect(E::userSynced), T::event(173, kNone), T::event(183, kNone)}),
        row<m_users_invite>(118, {T::event(118, kReply)}),
        row<m_users_notify>(119, {T::event(189, kReply)}),
        row<m_users_share>(120, {T::effect(E::shareReward)}),
        row<m_users_websocket>(121, {T::effect(E::pushAddress)}),
        row<m_teams_update_orders>(201, {T::event(131, kReply)}),
        row<m_teams_update_cards>(202, {T::event(114, kReply, T::okIsOne)}),
        row<m_teams_update_skills>(203, {T::event(115, kReply)}),
        row<m_teams_update_equips>(204, {T::event(116, kReply)}),
        row<m_teams_upgrade>(205, {T::event(124, kReply, T::okIsOne)}),
        row<m_renowns_index>(206, {T::effect(E::renowns), T::event(166, kReply)}),
        row<m_equips_update>(301, {T::event(117, kReply)}),
        row<m_equips_destroy>(302, {T::event(301, kReply)}),
        row<m_equips_sold>(303, {T::event(121, kReply, T::okIsOne)}),
        row<m_skills_update>(401, {T::event(122, kReply)}),
        row<m_skills_create>(402, {T::event(159, kReply)}),
        row<m_skills_talent>(403, {T::event(122, kReply)}),
        row<m_cards_destroy>(501, {T::event(126, kReply)}),
        row<m_cards_update>(502, {T::event(127, kReply)}),
        row<m_card_ghosts_destroy>(503, {T::event(129, kReply)}),
        row<m_cards_apply_change>(504, {T::event(128, kReply, T::okIsOne)}),
        row<m_tasks_create>(601, {T::effect(E::stageResult), T::event(174, kNone, T::duringConsecutiveFight),
                                  T::effect(E::keepFightResult), T::event(130, kReply)}),
        row<m_tasks_index>(602, {T::effect(E::tasks), T::event(601, kReply)}),
        // Observers of 177 see the stamina before the drink.
        row<m_tasks_drink>(603, {T::event(177, kReply), T::effect(E::drink), T::event(173, kNone)}),
        row<m_tasks_nowait>(604, {T::event(604, kReply)}),
        row<m_props_index>(701, {T::effect(E::props), T::event(119, kReply)}),
        row<m_props_destroy>(702, {T::event(123, kReply)}),
        row<m_treasures_create>(703, {T::event(155, kReply)}),
        row<m_gifts_create>(704, {T::event(156, kReply)}),
        row<m_fragments_index>(801, {T::effect(E::fragments), T::event(152, kReply)}),
        row<m_explorations_create>(901, {T::effect(E::recruitment), T::event(120, kReply)}),
        row<m_explorations_index>(902, {T::event(167, kReply)}),
        row<m_ranks_index>(1001, {T::event(132, kReply)}),
        row<m_ranks_show>(1002, {T::event(178, kReply)}),
        row<m_ranks_create>(1003, {T::event(133, kReply)}),
        row<m_ranks_exchange>(1004, {T::event(135, kReply)}),
        row<m_ranks_gift>(1005, {T::event(136, kReply)}),
        row<m_sieges_top>(1101, {T::event(138, kReply)}),
        row<m_sieges_index>(1102, {T::event(137, kReply)}),
        row<m_sieges_create>(1103, {T::event(139, kReply, T::okIsOne)}),
        row<m_sieges_addition>(1104, {T::event(140, kReply)}),
        row<m_sieges_award>(1105, {T::event(145, kReply)}),
        row<m_sieges_get_award>(1106, {T::event(146, kReply)}),
        row<m_sieges_show>(1107, {T::event(141, kReply)}),
        row<m_sieges_battle>(1108, {T::event(142, kReply)}),
        row<m_sieges_extra>(1109, {T::event(143, kReply)}),
        row<m_sieges_exchange_extra>(1110, {T::event(144, kReply)}),
        row<m_messages_index>(1201, {T::effect(E::mail), T::event(1301, kReply)}),
        row<m_messages_update>(1202, {T::effect(E::mailGifts), T::event(173, kNone), T::event(181, kReply)}),
        row<m_messages_create>(1203, {T::event(1303, kReply)}),
        row<m_messages_destroy>(1204, {T::event(1304, kReply)}),
        row<m_relations_index>(1301, {T::effect(E::relations), T::event(1401, kReply)}),
        row<m_relations_search>(1302, {T::effect(E::relationSearch), T::event(1402, kReply)}),
        row<m_relations_create>(1303, {T::event(1403, kReply)}),
        row<m_relations_accept>(1304, {T::event(1404, kReply)}),
        row<m_relations_destroy>(1305, {T::event(1305, kReply)}),
        row<m_fragments_list>(1401, {T::event(157, kReply)}),
        row<m_fragments_create>(1402, {T::effect(E::fragmentFight), T::event(154, kReply), T::event(173, kNone),
                                       T::event(182, kReply, T::giftGranted)}),
        row<m_crusades_index>(1501, {T::event(147, kReply)}),
        row<m_crusades_create>(1502, {T::event(148, kReply)}),
        row<m_crusades_top>(1503, {T::event(149, kReply)}),
        row<m_stores_create>(1601, {T::effect(E::purchase), T::event(162, kReply)}),
        row<m_stores_index>(1602, {T::effect(E::shopList), T::event(161, kReply)}),
        row<m_packages_index>(1603, {T::effect(E::giftBags), T::event(160, kReply)}),
        row<m_packages_create>(1604, {T::event(163, kReply)}),
        row<m_recharges_index>(1605, {T::event(168, kReply)}),
        row<m_recharges_create>(1606, {T::event(169, kReply)}),
        row<m_stores_buy_strength>(1607, {T::event(187, kReply)}),
        row<m_stores_buy_combat>(1608, {T::event(188, kReply)}),
        row<m_alerts_index>(1701, {T::event(151, kReply)}),
        quietRow<m_notices_index>(1702, {T::event(1702, kReply)}),
        quietRow<m_chats_index>(1703, {T::event(164, kReply)}),
        row<m_chats_create>(1704, {T::event(165, kReply)}),
        row<m_codes_destroy>(1801, {T::event(1801, kReply)}),
        row<m_strengths_need>(1901, {T::event(1901, kReply)}),
        row<m_strengths_create>(1902, {T::event(1902, kReply)}),
        row<m_combats_need>(1903, {T::event(1903, kReply)}),
        row<m_combats_create>(1904, {T::event(1904, kReply)}),
        row<m_error>(9999, {T::effect(E::serverError), T::event(9999, kReply)}),
    };
}

// Row on the left and plain id on the right is the argument order lower_bound uses.
bool byNetId(const ReplyTable::Row& row, int netId)
{
    return row.netId < netId;
}

} // namespace

// Built on the first call and unchanged afterwards, so the row pointers find() returns stay valid
// while the program runs.
const std::vector<ReplyTable::Row>& ReplyTable::rows()
{
    static const std::vector<Row> table = makeRows();
    return table;
}

// lower_bound gives the first row whose id is not below the one asked for, so the id still has to
// be compared. Asking for 122 lands on row 201 and yields null; asking for 10000 reaches the end,
// which is tested before the row is read.
const ReplyTable::Row* ReplyTable::find(int netId)
{
    const std::vector<Row>& table = rows();
    const auto found = std::lower_bound(table.begin(), table.end(), netId, byNetId);
    return found != table.end() && found->netId == netId ? &*found : nullptr;
}

bool ReplyTable::dispatch(const Row& row, const std::string& data)
{
    return row.handle(row, data);
}

// The effect pointer is what run() tells the two kinds of step apart by, so it must not be null
// here: such a step would be pushed as event 0.
ReplyTable::Step ReplyTable::effect(Effect apply)
{
    return {apply, 0, kNoPayload, nullptr};
}

ReplyTable::Step ReplyTable::event(int id, Payload payload, Condition condition)
{
    return {nullptr, id, payload, condition};
}

// Looks the field up by name through reflection, so one condition serves different message types.
// A message with no "ok" field, or with one that is not an int32, counts as not ok, and its event
// is silently held back.
bool ReplyTable::okIsOne(const Message& reply)
{
    const google::protobuf::FieldDescriptor* ok = reply.GetDescriptor()->FindFieldByName("ok");
    return ok && ok->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_INT32 &&
           reply.GetReflection()->GetInt32(reply, ok) == kOk;
}

// Ignores the reply and asks the DataContainer at the moment the step is reached, after the
// effects listed before it have run.
bool ReplyTable::duringConsecutiveFight(const Message&)
{
    return DataContainer::getInstance()->getIsLianZhan();
}

// The cast is unchecked, so this condition fits only the row of m_fragments_create. A reply
// without a gift is no special case: gift() then returns the default instance instead of null.
bool ReplyTable::giftGranted(const Message& reply)
{
    return static_cast<const game::m_fragments_create&>(reply).gift().gift_type() != 0;
}

// Runs on the caller's thread, one step after another. Conditions apply to events only; an effect
// runs unconditionally.
void ReplyTable::run(const Row& row, Message& reply)
{
    for (const Step& step : row.steps)
    {
        if (step.effect)
        {
            step.effect(reply);
        }
        else if (!step.condition || step.condition(reply))
        {
            // The payload travels as an untyped pointer and replyOf() casts it back to Message, so
            // the address passed has to be that of the Message base, as it is here.
            MessageCenter::getInstance()->pushMessage(step.event, step.payload == kReplyPayload ? &reply : nullptr);
        }
    }
}
