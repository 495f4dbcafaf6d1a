/*
 * Runs a player's siege as a state machine whose whole state is the player's SiegeState. start
 * resets the run, and step then decides what may follow: the attribute choice, a fight, a star
 * exchange or an award. For a fight, battleFor checks the request, and fought records the result
 * and either picks the next step or ends the siege. The won levels drive everything: they set the
 * opponents' strength, the battle replayed and when exchanges and awards come.
 */
#include "SiegeRules.h"

#include "ErrorCodes.h"

#include <algorithm>

namespace standin {

namespace {

const char kStartField[] = "1";
const int kSilverType = 21001;

// These numbers are matched against both the form's "type" and the type of an exchange offer, so
// renumbering them changes what each of those selects.
enum Attribute
{
    kHp = 0,
    kAttack = 1,
    kDefence = 2,
    kForce = 3,
};

} // namespace

bool SiegeRules::typeOf(const FormFields& form, int& type)
{
    return form.number("type", type) && type >= 0 && type < kTypes;
}

void SiegeRules::index(const Player& player, game::m_sieges_index& reply)
{
    const SiegeState& siege = player.siege();
    reply.set_remain_siege(siege.remain_siege());
    reply.set_siege_round(siege.siege_round());
    reply.set_siege_star(siege.siege_star());
    reply.set_siege_last_star(siege.siege_last_star());
    reply.set_step(siege.step());
    reply.set_round(siege.round());
    reply.set_star(siege.star());
    reply.set_used_star(siege.used_star());
    reply.set_attack(siege.attack());
    reply.set_defense(siege.defense());
    reply.set_blood(siege.blood());
    reply.set_force(siege.force());
    reply.set_rank(siege.rank());
}

int SiegeRules::top(const PlayerWorld& world, const FormFields& form, game::m_sieges_top& reply, std::string& cause)
{
    int type = 0;
    if (!typeOf(form, type))
    {
        cause = "no ladder type 0 to 3";
        return ErrorCodes::kBadSiegeType;
    }
    for (const SiegeLadder& ladder : world.siege_ladders())
    {
        if (ladder.type() == type)
        {
            *reply.mutable_users() = ladder.users();
            return 0;
        }
    }
    // A valid type without a ladder in the world is no error; the reply just gets no users.
    return 0;
}

// Having no siege left also answers 0, so the caller must look at started and not only at the
// code.
int SiegeRules::start(Player& player, const FormFields& form, bool& started, std::string& cause)
{
    started = false;
    if (form.value("a") != kStartField)
    {
        cause = "no a=1";
        return ErrorCodes::kBadForm;
    }
    SiegeState& siege = *player.mutable_siege();
    if (siege.remain_siege() <= 0)
    {
        return 0;
    }
    // These five values outlast a run. Clear drops the rest, such as the bonuses, the stage stars
    // and the spent stars, so they must be read before it and set again after.
    const int remain = siege.remain_siege() - 1;
    const int lastStar = siege.siege_last_star();
    const int siegeRound = siege.siege_round();
    const int siegeStar = siege.siege_star();
    const int rank = siege.rank();
    siege.Clear();
    siege.set_remain_siege(remain);
    siege.set_siege_last_star(lastStar);
    siege.set_siege_round(siegeRound);
    siege.set_siege_star(siegeStar);
    siege.set_rank(rank);
    // Without stars from the last siege there is nothing to turn into a bonus, so the fights begin
    // at once.
    siege.set_step(lastStar >= 1 ? kChoosing : kFighting);
    started = true;
    return 0;
}

int SiegeRules::addition(Player& player, const FormFields& form, game::m_sieges_addition& reply, std::string& cause)
{
    int type = 0;
    if (!typeOf(form, type))
    {
        cause = "no attribute type 0 to 3";
        return ErrorCodes::kBadSiegeType;
    }
    SiegeState& siege = *player.mutable_siege();
    if (siege.step() != kChoosing)
    {
        cause = "the siege offers no attribute now";
        return ErrorCodes::kSiegeStep;
    }
    // Whole percents only: 10 stars give 3 and the odd star counts for nothing.
    const int bonus = siege.siege_last_star() / kStarsPerPercent;
    switch (type)
    {
    case kHp:
        siege.set_blood(siege.blood() + bonus);
        break;
    case kAttack:
        siege.set_attack(siege.attack() + bonus);
        break;
    case kDefence:
        siege.set_defense(siege.defense() + bonus);
        break;
    // typeOf let only 0 to 3 through, so this case is kForce.
    default:
        siege.set_force(siege.force() + bonus);
        break;
    }
    // Leaving kChoosing is what limits a siege to one attribute choice.
    siege.set_step(kFighting);
    reply.set_attack(siege.attack());
    reply.set_defense(siege.defense());
    reply.set_blood(siege.blood());
    reply.set_force(siege.force());
    return 0;
}

// The listed numbers are those of level 1 and grow in proportion: a num of 20 is sent as 60 at
// level 3. Opponents are appended, so the reply should come in empty.
int SiegeRules::opponents(const SiegeCourse& course, int level, game::m_sieges_show& reply, std::string& cause)
{
    if (level < 1)
    {
        cause = "no siege level below 1";
        return ErrorCodes::kBadSiegeLevel;
    }
    for (const game::SiegeBattleUser& listed : course.opponents())
    {
        game::SiegeBattleUser& opponent = *reply.add_users();
        opponent = listed;
        opponent.set_num(listed.num() * level);
        opponent.set_card_num(listed.card_num() * level);
    }
    return 0;
}

// Changes nothing in the player. The opponent it reads from the form is the number that
// opponentSide and fought take.
int SiegeRules::battleFor(const SiegeCourse& course, const Player& player, const FormFields& form, int& opponent,
                          std::string& battle, std::string& cause)
{
    if (!form.number("type", opponent) || opponent < 0 || opponent >= kOpponents)
    {
        cause = "no opponent type 0 to 2";
        return ErrorCodes::kBadSiegeType;
    }
    if (player.siege().step() != kFighting)
    {
        cause = "the siege offers no fight now";
        return ErrorCodes::kSiegeNotNow;
    }
    if (course.battles().empty())
    {
        cause = "the world lists no siege battle";
        return ErrorCodes::kNoBattle;
    }
    // Stored battles repeat in turn: with 4 of them and 6 levels won, index 2 is replayed. The
    // check for an empty list above also keeps this from dividing by zero.
    battle = course.battles(player.siege().round() % course.battles_size());
    return 0;
}

// Takes the level under way from the levels won, so it must run before fought counts the win;
// afterwards it would build the next level's team.
BattleBuilder::Side SiegeRules::opponentSide(const PlayerWorld& world, const Player& player, int opponent)
{
    const SiegeCourse& course = world.siege_course();
    const int level = player.siege().round() + 1;
    const BattleBuilder::Side team = BattleBuilder::teamOf(world, player);
    // A course listing fewer opponents yields card type 0 instead of a read past its end.
    const int cardType = opponent < course.opponents_size() ? course.opponents(opponent).card_type() : 0;
    // At least one hero stands even when the player's team is empty, and all of them are of the
    // same type.
    const std::vector<int> heroes(std::max<size_t>(1, team.fighters.size()), cardType);
    return BattleBuilder::listedTeam(world, "第" + std::to_string(level) + "关", level, heroes);
}

void SiegeRules::fought(Player& player, int opponent, int result)
{
    SiegeState& siege = *player.mutable_siege();
    if (result < 1)
    {
        endSiege(siege);
        return;
    }
    const int round = siege.round() + 1;
    // Lower opponent numbers pay more: a result of 3 earns 9 stars against opponent 0, 6 against 1
    // and 3 against 2.
    const int gain = result * (kOpponents - opponent);
    siege.set_round(round);
    siege.set_star(siege.star() + gain);
    // Counted apart from the siege's total because passAward sets it back to zero for the next
    // stage.
    siege.set_stage_star(siege.stage_star() + gain);
    // The award is tested first because both can fall on one level: after level 15 the award comes
    // up, and passAward then leads on to the exchange.
    if (round % kLevelsPerStage == 0)
    {
        siege.set_step(kAward);
    }
    else
    {
        siege.set_step(round % kLevelsPerExchange == 0 ? kExchange : kFighting);
    }
}

void SiegeRules::endSiege(SiegeState& siege)
{
    // The levels won and the stars of the siege stand on the ladder when they beat today's best,
    // and the stars carry over to the next siege's attribute choice.
    siege.set_siege_round(std::max(siege.siege_round(), siege.round()));
    siege.set_siege_star(std::max(siege.siege_star(), siege.star()));
    // Not a maximum like the two above: a poor siege lowers what the next one can choose with.
    siege.set_siege_last_star(siege.star());
    // Clearing comes last because the figures above are taken from round and star. The sieges
    // remaining and the rank are left alone.
    siege.clear_step();
    siege.clear_round();
    siege.clear_star();
    siege.clear_used_star();
    siege.clear_attack();
    siege.clear_defense();
    siege.clear_blood();
    siege.clear_force();
    siege.clear_stage_star();
}

void SiegeRules::exchangeList(const SiegeCourse& course, game::m_sieges_extra& reply)
{
    *reply.mutable_extras() = course.extras();
}

int SiegeRules::exchange(const SiegeCourse& course, Player& player, const FormFields& form,
                         game::m_sieges_exchange_extra& reply, std::string& cause)
{
    int offer = 0;
    if (!form.number("type", offer) || offer < 0 || offer >= course.extras_size())
    {
        cause = "no offer of that index";
        return ErrorCodes::kNoSiegeOffer;
    }
    SiegeState& siege = *player.mutable_siege();
    if (siege.step() != kExchange)
    {
        cause = "the siege offers no exchange now";
        return ErrorCodes::kSiegeNotNow;
    }
    const game::SiegeExtra& extra = course.extras(offer);
    // The offer's num is both its price and its bonus: with 20 stars and 15 used, an offer of 5
    // passes and one of 6 does not. A num below 1 is refused, as it would cost nothing.
    if (extra.num() < 1 || siege.star() - siege.used_star() < extra.num())
    {
        cause = "the offer costs more stars than are left";
        return ErrorCodes::kFewStars;
    }
    switch (extra.type())
    {
    case kHp:
        siege.set_blood(siege.blood() + extra.num());
        break;
    case kAttack:
        siege.set_attack(siege.attack() + extra.num());
        break;
    case kDefence:
        siege.set_defense(siege.defense() + extra.num());
        break;
    default:
        siege.set_force(siege.force() + extra.num());
        break;
    }
    // Spent stars are counted aside and star stays whole, since endSiege compares and carries over
    // the full total.
    siege.set_used_star(siege.used_star() + extra.num());
    // One purchase ends the exchange, and the next fight is due.
    siege.set_step(kFighting);
    reply.set_attack(siege.attack());
    reply.set_defense(siege.defense());
    reply.set_blood(siege.blood());
    reply.set_force(siege.force());
    return 0;
}

bool SiegeRules::awardEarned(const SiegeCourse& course, const SiegeState& siege)
{
    return siege.step() == kAward && siege.stage_star() >= course.award_stars();
}

// Starts the next stage's star count and moves on: after level 15 to the exchange, after level 5
// or 10 to a fight.
void SiegeRules::passAward(SiegeState& siege)
{
    siege.set_stage_star(0);
    siege.set_step(siege.round() % kLevelsPerExchange == 0 ? kExchange : kFighting);
}

// Mostly a listing, but a stage short of stars is passed over right here. An earned award stays
// due until takeAward collects it.
void SiegeRules::award(const SiegeCourse& course, Player& player, game::m_sieges_award& reply)
{
    SiegeState& siege = *player.mutable_siege();
    // Set before passAward can zero the count, so the reply shows what the stage really earned.
    reply.set_stage_max_star(course.award_stars());
    reply.set_stage_star(siege.stage_star());
    if (siege.step() != kAward)
    {
        return;
    }
    if (!awardEarned(course, siege))
    {
        passAward(siege);
        return;
    }
    for (const game::Gift& gift : course.award_gifts())
    {
        game::SiegeAward& listed = *reply.add_gifts();
        listed.set_gift_type(gift.gift_type());
        listed.set_num(gift.num());
    }
    // Stars above the threshold are paid in silver: 20 stars against 15 at 100 each make 500.
    // Exactly 15 adds no silver entry.
    const int silver = (siege.stage_star() - course.award_stars()) * course.silver_per_star();
    if (silver > 0)
    {
        game::SiegeAward& listed = *reply.add_gifts();
        listed.set_gift_type(kSilverType);
        listed.set_num(silver);
    }
}

int SiegeRules::takeAward(const SiegeCourse& course, Player& player, const FormFields& form,
                          google::protobuf::RepeatedPtrField<game::Gift>& gifts, std::string& cause)
{
    if (form.value("a") != kStartField)
    {
        cause = "no a=1";
        return ErrorCodes::kBadForm;
    }
    SiegeState& siege = *player.mutable_siege();
    if (!awardEarned(course, siege))
    {
        cause = "the siege has no award due";
        return ErrorCodes::kSiegeNotNow;
    }
    // Building the gifts through award keeps what is granted equal to what was listed. As the
    // award is known to be earned, that call leaves the siege unchanged.
    game::m_sieges_award listed;
    award(course, player, listed);
    for (const game::SiegeAward& entry : listed.gifts())
    {
        game::Gift& gift = *gifts.Add();
        gift.set_gift_type(entry.gift_type());
        gift.set_num(entry.num());
    }
    // Must follow award, which reads the step and stage stars this resets. Once it has run, a
    // repeated call finds no award due.
    passAward(siege);
    return 0;
}

} // namespace standin
