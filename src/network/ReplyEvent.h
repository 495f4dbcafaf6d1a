#ifndef GAME_NETWORK_REPLYEVENT_H
#define GAME_NETWORK_REPLYEVENT_H

// The message-bus events the reply dispatch raises, one name for each, after the reply
// message that raises it; the comment names what an observer is handed. The reply table
// pairs each reply with its events, and a test holds these names to it. Events raised
// outside the dispatch, and the few the dispatch shares with them, are in GameEvent.h.
namespace ReplyEvent {

constexpr int kServers = 101;               // no payload
constexpr int kAccountVerify = 102;         // game::m_account_verify
constexpr int kAccounts = 103;              // no payload, when ok is 1
constexpr int kChangePassword = 104;        // no payload, when ok is 1
constexpr int kSessionsCreate = 105;        // game::m_sessions_create
constexpr int kSessionsDestroy = 106;       // no payload, when ok is 1
constexpr int kTrailsCreate = 107;          // game::m_trails_create
constexpr int kUsersInit = 108;             // game::m_users_init
constexpr int kUsersSetName = 109;          // no payload, when ok is 1
constexpr int kCardsIndex = 110;            // no payload
constexpr int kCardGhostsIndex = 111;       // no payload
constexpr int kSkillsIndex = 112;           // no payload
constexpr int kEquipsIndex = 113;           // no payload
constexpr int kTeamsUpdateCards = 114;      // game::m_teams_update_cards, when ok is 1
constexpr int kTeamsUpdateSkills = 115;     // game::m_teams_update_skills
constexpr int kTeamsUpdateEquips = 116;     // game::m_teams_update_equips
constexpr int kEquipsUpdate = 117;          // game::m_equips_update
constexpr int kUsersInvite = 118;           // game::m_users_invite
constexpr int kPropsIndex = 119;            // game::m_props_index
constexpr int kExplorationsCreate = 120;    // game::m_explorations_create
constexpr int kEquipsSold = 121;            // game::m_equips_sold, when ok is 1
constexpr int kSkillsUpdate = 122;          // game::m_skills_update or game::m_skills_talent
constexpr int kPropsDestroy = 123;          // game::m_props_destroy
constexpr int kTeamsUpgrade = 124;          // game::m_teams_upgrade, when ok is 1
constexpr int kCardsDestroy = 126;          // game::m_cards_destroy
constexpr int kCardsUpdate = 127;           // game::m_cards_update
constexpr int kCardsApplyChange = 128;      // game::m_cards_apply_change, when ok is 1
constexpr int kCardGhostsDestroy = 129;     // game::m_card_ghosts_destroy
constexpr int kTasksCreate = 130;           // game::m_tasks_create
constexpr int kTeamsUpdateOrders = 131;     // game::m_teams_update_orders
constexpr int kRanksIndex = 132;            // game::m_ranks_index
constexpr int kRanksCreate = 133;           // game::m_ranks_create
constexpr int kUsersGetAward = 134;         // game::m_users_get_award
constexpr int kRanksExchange = 135;         // game::m_ranks_exchange
constexpr int kRanksGift = 136;             // game::m_ranks_gift
constexpr int kSiegesIndex = 137;           // game::m_sieges_index
constexpr int kSiegesTop = 138;             // game::m_sieges_top
constexpr int kSiegesCreate = 139;          // game::m_sieges_create, when ok is 1
constexpr int kSiegesAddition = 140;        // game::m_sieges_addition
constexpr int kSiegesShow = 141;            // game::m_sieges_show
constexpr int kSiegesBattle = 142;          // game::m_sieges_battle
constexpr int kSiegesExtra = 143;           // game::m_sieges_extra
constexpr int kSiegesExchangeExtra = 144;   // game::m_sieges_exchange_extra
constexpr int kSiegesAward = 145;           // game::m_sieges_award
constexpr int kSiegesGetAward = 146;        // game::m_sieges_get_award
constexpr int kCrusadesIndex = 147;         // game::m_crusades_index
constexpr int kCrusadesCreate = 148;        // game::m_crusades_create
constexpr int kCrusadesTop = 149;           // game::m_crusades_top
constexpr int kUsersShow = 150;             // game::m_users_show
constexpr int kAlertsIndex = 151;           // game::m_alerts_index
constexpr int kFragmentsIndex = 152;        // game::m_fragments_index
constexpr int kFragmentsCreate = 154;       // game::m_fragments_create
constexpr int kTreasuresCreate = 155;       // game::m_treasures_create
constexpr int kGiftsCreate = 156;           // game::m_gifts_create
constexpr int kFragmentsList = 157;         // game::m_fragments_list
constexpr int kSkillsCreate = 159;          // game::m_skills_create
constexpr int kPackagesIndex = 160;         // game::m_packages_index
constexpr int kStoresIndex = 161;           // game::m_stores_index
constexpr int kStoresCreate = 162;          // game::m_stores_create
constexpr int kPackagesCreate = 163;        // game::m_packages_create
constexpr int kChatsIndex = 164;            // game::m_chats_index
constexpr int kChatsCreate = 165;           // game::m_chats_create
constexpr int kRenownsIndex = 166;          // game::m_renowns_index
constexpr int kExplorationsIndex = 167;     // game::m_explorations_index
constexpr int kRechargesIndex = 168;        // game::m_recharges_index
constexpr int kRechargesCreate = 169;       // game::m_recharges_create
constexpr int kTasksCreateInRun = 174;      // no payload; a stage fight of a consecutive run
constexpr int kTasksDrink = 177;            // game::m_tasks_drink
constexpr int kRanksShow = 178;             // game::m_ranks_show
constexpr int kMessagesUpdate = 181;        // game::m_messages_update
constexpr int kFragmentGiftWon = 182;       // game::m_fragments_create, when a gift was won
constexpr int kUsersSetWeibo = 185;         // game::m_users_set_weibo, when ok is 1
constexpr int kStoresBuyStrength = 187;     // game::m_stores_buy_strength
constexpr int kStoresBuyCombat = 188;       // game::m_stores_buy_combat
constexpr int kUsersNotify = 189;           // game::m_users_notify
constexpr int kEquipsDestroy = 301;         // game::m_equips_destroy
constexpr int kTasksIndex = 601;            // game::m_tasks_index
constexpr int kTasksNowait = 604;           // game::m_tasks_nowait
constexpr int kMessagesIndex = 1301;        // game::m_messages_index
constexpr int kMessagesCreate = 1303;       // game::m_messages_create
constexpr int kMessagesDestroy = 1304;      // game::m_messages_destroy
constexpr int kRelationsDestroy = 1305;     // game::m_relations_destroy
constexpr int kRelationsIndex = 1401;       // game::m_relations_index
constexpr int kRelationsSearch = 1402;      // game::m_relations_search
constexpr int kRelationsCreate = 1403;      // game::m_relations_create
constexpr int kRelationsAccept = 1404;      // game::m_relations_accept
constexpr int kNoticesIndex = 1702;         // game::m_notices_index
constexpr int kCodesDestroy = 1801;         // game::m_codes_destroy
constexpr int kStrengthsNeed = 1901;        // game::m_strengths_need
constexpr int kStrengthsCreate = 1902;      // game::m_strengths_create
constexpr int kCombatsNeed = 1903;          // game::m_combats_need
constexpr int kCombatsCreate = 1904;        // game::m_combats_create

} // namespace ReplyEvent

#endif
