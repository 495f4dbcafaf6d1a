/*
 * Turns two sides into a two-round replay whose outcome is given beforehand and not worked out
 * from the blows. Sides come from a player's line-up, a stored team or a bare list of hero types,
 * and all end up in the same simple form. Building numbers the fighters, then keeps one table of
 * remaining life by position that both rounds read and lower. Nothing is random, and ties in
 * sorting keep their stored order, so equal input replays equally.
 */
#include "BattleBuilder.h"

#include "AltarRules.h"
#include "ShownCardValues.h"

#include <algorithm>
#include <cstdlib>

namespace standin {

namespace {

// A blow in a trade takes at most one part in this many of the target's present life.
constexpr int kTradeShare = 3;
// What each level of the altar's life and qi beasts adds to every hero's figures in the line-up.
constexpr int kBloodPerAltarLevel = 6;
constexpr int kForcePerAltarLevel = 8;
// Below this magnitude the replay ends in a duel, which must find both sides standing.
constexpr int kClearResult = 2;

// Attackers start at 0 and get 0, 2, 4; defenders start at 1 and get 1, 3, 5. The two never
// collide, so one life table can serve both sides.
int positionOf(int first, int index)
{
    return first + 2 * index;
}

} // namespace

// The fight tiles show the soldiers' life, so a hero fights with the figure the line-up shows.
BattleBuilder::Fighter BattleBuilder::hero(const PlayerWorld& world, const game::Card& card)
{
    const game::Card shown = ShownCardValues::shown(world, card);
    Fighter fighter;
    fighter.cardType = card.card_type();
    fighter.blood = shown.blood();
    fighter.force = shown.force();
    return fighter;
}

BattleBuilder::Side BattleBuilder::teamOf(const PlayerWorld& world, const Player& player)
{
    std::vector<const game::Card*> fielded;
    for (const game::Card& card : player.cards())
    {
        if (card.position() > 0)
        {
            fielded.push_back(&card);
        }
    }
    // A stable sort keeps heroes with equal places in their stored order, which keeps the report
    // repeatable.
    std::stable_sort(fielded.begin(), fielded.end(),
                     [](const game::Card* a, const game::Card* b) { return a->position() < b->position(); });
    Side side;
    side.name = player.profile().name();
    side.renown = player.profile().renown();
    for (const game::Card* card : fielded)
    {
        Fighter fighter = hero(world, *card);
        // The altar holds experience totals, so they are turned into levels first: level 5 adds 30
        // blood here and 40 force below.
        fighter.blood += kBloodPerAltarLevel * AltarRules::level(world, player.altar().blood());
        fighter.force += kForcePerAltarLevel * AltarRules::level(world, player.altar().force());
        side.fighters.push_back(fighter);
    }
    return side;
}

BattleBuilder::Side BattleBuilder::sideOf(const game::BattleTeam& team)
{
    std::vector<const game::BattleSoldier*> soldiers;
    for (const game::BattleSoldier& soldier : team.soldiers())
    {
        soldiers.push_back(&soldier);
    }
    std::stable_sort(soldiers.begin(), soldiers.end(), [](const game::BattleSoldier* a, const game::BattleSoldier* b) {
        return a->position() < b->position();
    });
    Side side;
    side.name = team.name();
    side.renown = team.renown();
    for (const game::BattleSoldier* soldier : soldiers)
    {
        Fighter fighter;
        fighter.cardType = soldier->card_type();
        fighter.blood = soldier->blood();
        fighter.force = soldier->force();
        side.fighters.push_back(fighter);
    }
    return side;
}

// Only type and level are known, so the cards carry no bonuses of their own, no altar figures are
// added and renown stays 0. Fighters keep the order of the list.
BattleBuilder::Side BattleBuilder::listedTeam(const PlayerWorld& world, const std::string& name, int level,
                                              const std::vector<int>& cardTypes)
{
    Side side;
    side.name = name;
    for (int cardType : cardTypes)
    {
        game::Card card;
        card.set_card_type(cardType);
        card.set_level(level);
        side.fighters.push_back(hero(world, card));
    }
    return side;
}

game::BattleReport BattleBuilder::build(const Side& attack, const Side& defense, int rank)
{
    game::BattleReport report;
    fillTeam(attack, 0, *report.mutable_attack());
    fillTeam(defense, 1, *report.mutable_defense());
    // Life left by position, carried from the first round into the second.
    std::map<int, int> lives;
    for (const game::BattleSoldier& soldier : report.attack().soldiers())
    {
        lives[soldier.position()] = soldier.blood();
    }
    for (const game::BattleSoldier& soldier : report.defense().soldiers())
    {
        lives[soldier.position()] = soldier.blood();
    }
    tradeBlows(attack, defense, lives, *report.add_rounds());
    game::BattleRound& second = *report.add_rounds();
    // Results -1, 0 and 1 trade blows again; 2 and above let the attacker rout, -2 and below the
    // defender.
    if (std::abs(rank) < kClearResult)
    {
        tradeBlows(attack, defense, lives, second);
    }
    else if (rank > 0)
    {
        rout(attack, 0, defense, 1, lives, second);
    }
    else
    {
        rout(defense, 1, attack, 0, lives, second);
    }
    return report;
}

void BattleBuilder::fillTeam(const Side& side, int firstPosition, game::BattleTeam& team)
{
    team.set_name(side.name);
    team.set_renown(side.renown);
    for (size_t i = 0; i < side.fighters.size(); ++i)
    {
        game::BattleSoldier& soldier = *team.add_soldiers();
        soldier.set_card_type(side.fighters[i].cardType);
        // Positions come from the index and not from the hero's place, so gaps close: attackers
        // from places 2 and 5 stand at 0 and 2.
        soldier.set_position(positionOf(firstPosition, int(i)));
        soldier.set_blood(side.fighters[i].blood);
        soldier.set_force(side.fighters[i].force);
    }
}

void BattleBuilder::tradeBlows(const Side& attack, const Side& defense, std::map<int, int>& lives,
                               game::BattleRound& round)
{
    const int attackers = int(attack.fighters.size());
    const int defenders = int(defense.fighters.size());
    // Runs to the longer side's length, so its extra fighters also strike; the shorter side sits
    // those rows out.
    for (int row = 0; row < std::max(attackers, defenders); ++row)
    {
        const int own[] = {positionOf(0, row), positionOf(1, row)};
        const Side* sides[] = {&attack, &defense};
        for (int s = 0; s < 2; ++s)
        {
            const int enemies = s == 0 ? defenders : attackers;
            // The enemy side starts at 1 - s: the attacker, 0, looks among odd positions and the
            // defender, 1, among even ones.
            const int target = standingTarget(1 - s, enemies, row, lives);
            if (row >= int(sides[s]->fighters.size()) || target < 0)
            {
                continue;
            }
            // With force 40 against life 100 the damage is 33, leaving 67, and the next such blow
            // takes 22. A third is always less than the whole, so nobody falls; life below 3 gives
            // a blow of 0, which is still recorded.
            hit(own[s], target, std::min(sides[s]->fighters[row].force, lives[target] / kTradeShare), lives, round);
        }
    }
}

void BattleBuilder::rout(const Side& winner, int winnerFirst, const Side& loser, int loserFirst,
                         std::map<int, int>& lives, game::BattleRound& round)
{
    const int winners = int(winner.fighters.size());
    const int losers = int(loser.fighters.size());
    // Each blow fells one loser, so the loop ends once none stands. The test on winners prevents a
    // remainder by zero when that side is empty.
    for (int turn = 0; winners > 0; ++turn)
    {
        const int target = standingTarget(loserFirst, losers, 0, lives);
        if (target < 0)
        {
            return;
        }
        // The damage is all the life the target has left, whatever the striker's force. Two
        // attackers against five losers strike from 0, 2, 0, 2, 0.
        hit(positionOf(winnerFirst, turn % winners), target, lives[target], lives, round);
    }
}

void BattleBuilder::hit(int from, int target, int damage, std::map<int, int>& lives, game::BattleRound& round)
{
    game::BattleEvent& event = *round.add_events();
    event.set_position(from);
    event.set_skill_type(0);
    game::BattleFight& fight = *event.add_fights();
    fight.set_position(target);
    // The replay gets the life before the blow, so this must come before the table is lowered.
    fight.set_blood(lives[target]);
    fight.set_damage(damage);
    lives[target] = std::max(0, lives[target] - damage);
}

int BattleBuilder::standingTarget(int first, int count, int row, const std::map<int, int>& lives)
{
    for (int step = 0; step < count; ++step)
    {
        // Wraps round the side: from row 2 of 3 it tries 2, 0, 1, and row 4 starts at 1. With a
        // count of 0 the loop never runs, so there is no division by zero.
        const int position = positionOf(first, (row + step) % count);
        const auto life = lives.find(position);
        if (life != lives.end() && life->second > 0)
        {
            return position;
        }
    }
    return -1;
}

} // namespace standin
