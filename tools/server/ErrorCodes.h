#ifndef TOOLS_SERVER_ERRORCODES_H
#define TOOLS_SERVER_ERRORCODES_H

namespace standin {

// The error codes of the stand-in's 9999 replies; the game shows the text "AA_" and the code.
namespace ErrorCodes {
const int kVersionHeader = 9001;   // the ver header is missing or not 1.0.0
const int kUnsigned = 9002;        // a game request without headers off the login path
const int kNoSession = 9003;       // no _session_id cookie, or a login of a player the world does not hold
const int kSessionGone = 9991;     // a _session_id cookie of no live login: the game sends the player to log in again
const int kWrongToken = 9004;      // the token header is not the login's token
const int kWrongSign = 9005;       // the sign matches no beat after the login's last one
const int kBadForm = 9006;         // the query or body cannot be decoded, or a field is missing
const int kWrongLogin = 9010;      // unknown account or wrong password
const int kRoleTaken = 9011;       // the player already chose a first hero
const int kUnknownHero = 9012;     // a first hero that is not on offer
const int kNameTaken = 9013;       // another player already goes by the name
const int kNoStrength = 9020;      // not enough stamina for the fight
const int kUnknownStage = 9021;    // a campaign stage the world does not hold
const int kNoGold = 9022;          // not enough gold for the purchase
const int kUnknownItem = 9023;     // an item the shop does not sell
const int kNoBattle = 9024;        // the stage's stored battle cannot be read
const int kNoAward = 9025;         // a daily award drawn when none is pending
const int kDailyLimit = 9026;      // the stage's fights for today are used up
const int kLowVip = 9027;          // the repeat-fight wait is cleared from VIP 6 on
const int kNoDrink = 9028;         // a chapter drink that is not waiting
const int kNoDraw = 9029;          // a recruit draw when the world holds none
const int kUnknownUser = 9030;     // another player's team asked of an id the world does not hold
const int kNoTeam = 9031;          // a campaign fight of a player with no hero in the line-up
const int kUnknownEquip = 9040;    // an enhancement of equipment the player does not hold
const int kEquipCap = 9041;        // an enhancement at three times the player's level
const int kNoSilver = 9042;        // not enough silver for the enhancement
const int kUnknownCard = 9043;     // a hero (or, for an awakening, souls) the player does not hold
const int kTopStage = 9044;        // an awakening of a hero at the last stage, or of a star without costs
const int kNoSouls = 9045;         // too few souls for the awakening
// Mail and friends.
const int kUnknownMail = 9050;     // a mail or friend request the player does not hold
const int kUnknownPlayer = 9051;   // a player id the world does not hold, or not a friend
const int kFriendsFull = 9052;     // an invite or acceptance past fifty friends
const int kBadOrders = 9053;       // a line-up order that is not a permutation of the team
// The bag.
const int kNoProp = 9054;          // a prop used or opened that the player does not hold
const int kNoContents = 9055;      // a box or gift pack whose contents the world does not list
// Skill upgrades.
const int kUnknownSkill = 9056;    // a skill upgrade of a skill the player does not hold
const int kBadFeed = 9057;         // a fed skill not held, named twice, or the target itself
// The siege.
const int kBadSiegeType = 9076;    // a ladder or attribute type outside 0 to 3
const int kSiegeStep = 9077;       // an attribute chosen when the siege does not offer one
// The siege's fights, exchange and awards.
const int kBadSiegeLevel = 9110;   // opponents asked for a level below 1
const int kSiegeNotNow = 9111;     // a fight, purchase or award the siege's step does not offer
const int kNoSiegeOffer = 9112;    // an offer index the exchange does not list
const int kFewStars = 9113;        // an offer that costs more stars than are left
// The crusade.
const int kCrusadeClosed = 9065;   // an attack while the crusade is not open
const int kCrusadeWaiting = 9066;  // a free attack before the wait is over
// Refinements.
const int kNoRefiningProps = 9085; // too few refining props for the refinement
const int kBadRefinement = 9086;   // a refinement type other than 0 or 1
// The market.
const int kDrawNotFree = 9080;     // a draw asked for free whose free draw is not due
// Chat and codes.
const int kNoChatItem = 9060;      // a chat line sent without a chat item (6074)
const int kUnknownCode = 9061;     // a gift code the world does not list, or one already taken
const int kOwnInvite = 9062;       // the player's own invite code
const int kUnknownInvite = 9063;   // an invite code no player holds
const int kInvitedBefore = 9064;   // a second invite code from a player who entered one
// Team slots.
const int kBadTeamPosition = 9070; // a team position past the team size + 1, or a slot code of no team hero's
const int kWrongSlotKind = 9071;   // an item put into a slot of another kind, or a skill into the own-skill slot
// The altar.
const int kBadAltarType = 9100;    // an altar type outside 0 to 3
const int kAltarLocked = 9101;     // a beast the player's level does not open yet
const int kTeamSacrifice = 9102;   // a hero of the line-up offered to the altar
const int kUnknownSouls = 9103;    // souls the player does not hold, or a count below 1
const int kEmptySacrifice = 9104;  // an altar sacrifice of nothing
// Experience transfer and soul recruits.
const int kSelfTransfer = 9095;    // a transfer of a hero's experience to itself
const int kTeamHeroConsumed = 9096; // a hero of the line-up offered up in a transfer
const int kNotARune = 9097;        // a transfer paid with a prop type that is no transfer rune
const int kGrowthCap = 9098;       // a transfer to a hero at three times the player's level
const int kHeroHeld = 9099;        // a recruit of a hero type the player already holds

const int kUnknownSlot = 9115;     // a fragment fight on a slot the last opponent list did not fill
const int kNoCombat = 9116;        // a fragment fight without combat points
const int kIncompleteSet = 9117;   // a skill compound without every fragment of the skill
// The arena.
const int kNoChallenges = 9105;    // a challenge with none of today's left
const int kLadderMoved = 9106;     // a challenged rank no longer held by the named player, or the own one
const int kOutOfReach = 9107;      // a challenge of a rank outside the five above the own one
const int kNoScore = 9108;         // a score exchange with less than one exchange's score
const int kMilestoneClosed = 9109; // a milestone not reached, not listed or already taken
} // namespace ErrorCodes

} // namespace standin

#endif
