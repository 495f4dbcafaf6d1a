/*
 * Checks the event constants against the dispatch table in both directions, and then the checked
 * cast from a reply to its expected type. namedEvents() is the list kept by hand: one test walks
 * it and finds the table's step through stepRaising(), the other walks the table's steps and looks
 * their ids up in a set built from the same list. Together they catch a constant whose step is
 * gone or carries another payload, and a step whose id has no constant. The table is read as data
 * and nothing is dispatched. The replyOf test stands apart: it hands messages straight to the cast
 * and reads the log.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "game.pb.h"
#include "network/GameEvent.h"
#include "network/ReplyEvent.h"
#include "network/ReplyOf.h"
#include "network/ReplyTable.h"

namespace {

// Event and message together form the key, because one reply can raise several events:
// game.m_fragments_create appears with both kFragmentsCreate and kFragmentGiftWon.
struct NamedEvent
{
    int event;
    // The full protobuf name with its package, compared as text with the table's row.message, so
    // "m_servers" without "game." would find no row.
    const char* message;
    // True expects kReplyPayload in the table's step, false expects kNoPayload.
    bool carriesReply;
};

// Each name of ReplyEvent.h with the reply that raises it and whether observers get it.
const std::vector<NamedEvent>& namedEvents()
{
    // Built on the first call and shared by both tests. An event added to the table needs an entry
    // here too, or EveryEventOfTheTableHasAName fails. The payload flag belongs to the entry and
    // not to the message: game.m_tasks_create is listed with true for kTasksCreate and with false
    // for kTasksCreateInRun.
    static const std::vector<NamedEvent> all = {
        {ReplyEvent::kServers, "game.m_servers", false},
        {ReplyEvent::kAccountVerify, "game.m_account_verify", true},
        {ReplyEvent::kAccounts, "game.m_accounts", false},
        {ReplyEvent::kChangePassword, "game.m_change_password", false},
        {ReplyEvent::kSessionsCreate, "game.m_sessions_create", true},
        {ReplyEvent::kSessionsDestroy, "game.m_sessions_destroy", false},
        {ReplyEvent::kTrailsCreate, "game.m_trails_create", true},
        {ReplyEvent::kUsersInit, "game.m_users_init", true},
        {ReplyEvent::kUsersSetName, "game.m_users_set_name", false},
        {ReplyEvent::kCardsIndex, "game.m_cards_index", false},
        {ReplyEvent::kCardGhostsIndex, "game.m_card_ghosts_index", false},
        {ReplyEvent::kSkillsIndex, "game.m_skills_index", false},
        {ReplyEvent::kEquipsIndex, "game.m_equips_index", false},
        {ReplyEvent::kTeamsUpdateCards, "game.m_teams_update_cards", true},
        {ReplyEvent::kTeamsUpdateSkills, "game.m_teams_update_skills", true},
        {ReplyEvent::kTeamsUpdateEquips, "game.m_teams_update_equips", true},
        {ReplyEvent::kEquipsUpdate, "game.m_equips_update", true},
        {ReplyEvent::kUsersInvite, "game.m_users_invite", true},
        {ReplyEvent::kPropsIndex, "game.m_props_index", true},
        {ReplyEvent::kExplorationsCreate, "game.m_explorations_create", true},
        {ReplyEvent::kEquipsSold, "game.m_equips_sold", true},
        {ReplyEvent::kSkillsUpdate, "game.m_skills_update", true},
        {ReplyEvent::kPropsDestroy, "game.m_props_destroy", true},
        {ReplyEvent::kTeamsUpgrade, "game.m_teams_upgrade", true},
        {ReplyEvent::kCardsDestroy, "game.m_cards_destroy", true},
        {ReplyEvent::kCardsUpdate, "game.m_cards_update", true},
        {ReplyEvent::kCardsApplyChange, "game.m_cards_apply_change", true},
        {ReplyEvent::kCardGhostsDestroy, "game.m_card_ghosts_destroy", true},
        {ReplyEvent::kTasksCreate, "game.m_tasks_create", true},
        {ReplyEvent::kTeamsUpdateOrders, "game.m_teams_update_orders", true},
        {ReplyEvent::kRanksIndex, "game.m_ranks_index", true},
        {ReplyEvent::kRanksCreate, "game.m_ranks_create", true},
        {ReplyEvent::kUsersGetAward, "game.m_users_get_award", true},
        {ReplyEvent::kRanksExchange, "game.m_ranks_exchange", true},
        {ReplyEvent::kRanksGift, "game.m_ranks_gift", true},
        {ReplyEvent::kSiegesIndex, "game.m_sieges_index", true},
        {ReplyEvent::kSiegesTop, "game.m_sieges_top", true},
        {ReplyEvent::kSiegesCreate, "game.m_sieges_create", true},
        {ReplyEvent::kSiegesAddition, "game.m_sieges_addition", true},
        {ReplyEvent::kSiegesShow, "game.m_sieges_show", true},
        {ReplyEvent::kSiegesBattle, "game.m_sieges_battle", true},
        {ReplyEvent::kSiegesExtra, "game.m_sieges_extra", true},
        {ReplyEvent::kSiegesExchangeExtra, "game.m_sieges_exchange_extra", true},
        {ReplyEvent::kSiegesAward, "game.m_sieges_award", true},
        {ReplyEvent::kSiegesGetAward, "game.m_sieges_get_award", true},
        {ReplyEvent::kCrusadesIndex, "game.m_crusades_index", true},
        {ReplyEvent::kCrusadesCreate, "game.m_crusades_create", true},
        {ReplyEvent::kCrusadesTop, "game.m_crusades_top", true},
        {ReplyEvent::kUsersShow, "game.m_users_show", true},
        {ReplyEvent::kAlertsIndex, "game.m_alerts_index", true},
        {ReplyEvent::kFragmentsIndex, "game.m_fragments_index", true},
        {ReplyEvent::kFragmentsCreate, "game.m_fragments_create", true},
        {ReplyEvent::kTreasuresCreate, "game.m_treasures_create", true},
        {ReplyEvent::kGiftsCreate, "game.m_gifts_create", true},
        {ReplyEvent::kFragmentsList, "game.m_fragments_list", true},
        {ReplyEvent::kSkillsCreate, "game.m_skills_create", true},
        {ReplyEvent::kPackagesIndex, "game.m_packages_index", true},
        {ReplyEvent::kStoresIndex, "game.m_stores_index", true},
        {ReplyEvent::kStoresCreate, "game.m_stores_create", true},
        {ReplyEvent::kPackagesCreate, "game.m_packages_create", true},
        {ReplyEvent::kChatsIndex, "game.m_chats_index", true},
        {ReplyEvent::kChatsCreate, "game.m_chats_create", true},
        {ReplyEvent::kRenownsIndex, "game.m_renowns_index", true},
        {ReplyEvent::kExplorationsIndex, "game.m_explorations_index", true},
        {ReplyEvent::kRechargesIndex, "game.m_recharges_index", true},
        {ReplyEvent::kRechargesCreate, "game.m_recharges_create", true},
        {ReplyEvent::kTasksCreateInRun, "game.m_tasks_create", false},
        {ReplyEvent::kTasksDrink, "game.m_tasks_drink", true},
        {ReplyEvent::kRanksShow, "game.m_ranks_show", true},
        {ReplyEvent::kMessagesUpdate, "game.m_messages_update", true},
        {ReplyEvent::kFragmentGiftWon, "game.m_fragments_create", true},
        {ReplyEvent::kUsersSetWeibo, "game.m_users_set_weibo", true},
        {ReplyEvent::kStoresBuyStrength, "game.m_stores_buy_strength", true},
        {ReplyEvent::kStoresBuyCombat, "game.m_stores_buy_combat", true},
        {ReplyEvent::kUsersNotify, "game.m_users_notify", true},
        {ReplyEvent::kEquipsDestroy, "game.m_equips_destroy", true},
        {ReplyEvent::kTasksIndex, "game.m_tasks_index", true},
        {ReplyEvent::kTasksNowait, "game.m_tasks_nowait", true},
        {ReplyEvent::kMessagesIndex, "game.m_messages_index", true},
        {ReplyEvent::kMessagesCreate, "game.m_messages_create", true},
        {ReplyEvent::kMessagesDestroy, "game.m_messages_destroy", true},
        {ReplyEvent::kRelationsDestroy, "game.m_relations_destroy", true},
        {ReplyEvent::kRelationsIndex, "game.m_relations_index", true},
        {ReplyEvent::kRelationsSearch, "game.m_relations_search", true},
        {ReplyEvent::kRelationsCreate, "game.m_relations_create", true},
        {ReplyEvent::kRelationsAccept, "game.m_relations_accept", true},
        {ReplyEvent::kNoticesIndex, "game.m_notices_index", true},
        {ReplyEvent::kCodesDestroy, "game.m_codes_destroy", true},
        {ReplyEvent::kStrengthsNeed, "game.m_strengths_need", true},
        {ReplyEvent::kStrengthsCreate, "game.m_strengths_create", true},
        {ReplyEvent::kCombatsNeed, "game.m_combats_need", true},
        {ReplyEvent::kCombatsCreate, "game.m_combats_create", true},
    };
    return all;
}

// Finds the first step that raises the event among the rows of that message, or returns null when
// there is none. A row that matches the message but lacks the event does not end the search, so
// several rows may share a message.
const ReplyTable::Step* stepRaising(const std::string& message, int event)
{
    for (const ReplyTable::Row& row : ReplyTable::rows())
    {
        if (row.message != message)
        {
            continue;
        }
        for (const ReplyTable::Step& step : row.steps)
        {
            // Steps with an effect are passed over before the id is compared, so whatever id such
            // a step holds cannot count as raising the event.
            if (!step.effect && step.event == event)
            {
                // The pointer goes into the table itself and is read after the loop has ended, so
                // it relies on rows() returning a reference to storage that lasts, not a temporary
                // copy.
                return &step;
            }
        }
    }
    return nullptr;
}

// Goes from the names to the table. A step is looked up by message and id, so an id that moved to
// another reply fails here even though the table still raises it.
TEST(ReplyEventTest, EachNameIsRaisedByItsReplyWithTheNamedPayload)
{
    for (const NamedEvent& named : namedEvents())
    {
        const ReplyTable::Step* step = stepRaising(named.message, named.event);
        // This has to be a fatal check because the next line dereferences step. It ends the test
        // at the first missing event, while a wrong payload below is reported and the loop goes
        // on.
        ASSERT_NE(nullptr, step) << named.message << " raises no event " << named.event;
        EXPECT_EQ(named.carriesReply ? ReplyTable::kReplyPayload : ReplyTable::kNoPayload, step->payload)
            << named.message << " event " << named.event;
    }
}

// Goes the other way, from the table to the names, and so finds events that namedEvents() does not
// know. The message is not compared here; the test above does that.
TEST(ReplyEventTest, EveryEventOfTheTableHasAName)
{
    // These three ids come from GameEvent and have no entry in namedEvents(), so they are put in
    // by hand. Without them the steps that raise them would be reported as unnamed.
    std::set<int> named = {GameEvent::kPlayerNumbersChanged, GameEvent::kSyncedOrRecharged, GameEvent::kServerError};
    for (const NamedEvent& event : namedEvents())
    {
        named.insert(event.event);
    }
    for (const ReplyTable::Row& row : ReplyTable::rows())
    {
        for (const ReplyTable::Step& step : row.steps)
        {
            // Effect steps pass whatever their id is, since their event is not one to be named. A
            // set holds an id at most once, so the count is either 0 or 1.
            EXPECT_TRUE(step.effect || named.count(step.event) == 1) << row.message << " raises " << step.event;
        }
    }
}

// Covers the three outcomes of the cast: the right type, another type and no reply at all.
TEST(ReplyOfTest, HandsOverTheExpectedReplyAndRefusesAnyOtherWithALogLine)
{
    testkit::LogCapture log;
    game::m_ranks_index ranks;
    game::m_sieges_index sieges;
    // Comparing addresses shows that the very same object comes back and not a copy.
    EXPECT_EQ(&ranks, replyOf<game::m_ranks_index>(&ranks));
    // Has to stand before the refused casts below, because the capture keeps collecting and their
    // lines would be in it.
    EXPECT_TRUE(log.lines().empty());

    EXPECT_EQ(nullptr, replyOf<game::m_ranks_index>(&sieges));
    EXPECT_TRUE(log.contains("Engine2d: reply: expected game.m_ranks_index, got game.m_sieges_index; ignored"));
    // A null reply is refused like a wrong type, but it gets its own wording in the log as there
    // is no type name to print.
    EXPECT_EQ(nullptr, replyOf<game::m_ranks_index>(nullptr));
    EXPECT_TRUE(log.contains("Engine2d: reply: expected game.m_ranks_index, got no reply; ignored"));

}

} // namespace
