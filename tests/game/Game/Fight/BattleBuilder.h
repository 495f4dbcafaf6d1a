/*
 * Assembles a game::Battle message through chained calls that each change the one message held by
 * the builder and return the builder. Soldiers go to the attacking or defending team in call
 * order, and events go to the newest round, so round() has to come before the events meant for it.
 * Nothing is checked or worked out: positions, blood and damage are stored as given.
 */
#ifndef TESTS_GAME_GAME_FIGHT_BATTLEBUILDER_H
#define TESTS_GAME_GAME_FIGHT_BATTLEBUILDER_H

#include <initializer_list>
#include <string>

#include "game.pb.h"

// Builds the battle records the playback tests hand to the fight scene:
//   BattleBuilder().rank(2).attacker(0, 1, 3000).defender(1, 8007, 5000)
//       .round().attack(0, 1, 5000, 1200).build();
class BattleBuilder
{
public:
    BattleBuilder& rank(int rank)
    {
        m_battle.set_rank(rank);
        return *this;
    }
    BattleBuilder& renown(int attack, int defense)
    {
        report()->mutable_attack()->set_renown(attack);
        report()->mutable_defense()->set_renown(defense);
        return *this;
    }
    BattleBuilder& defenseName(const std::string& name)
    {
        report()->mutable_defense()->set_name(name);
        return *this;
    }
    BattleBuilder& attacker(int position, int cardType, int blood, std::initializer_list<int> skills = {})
    {
        soldier(report()->mutable_attack(), position, cardType, blood, skills);
        return *this;
    }
    BattleBuilder& defender(int position, int cardType, int blood, std::initializer_list<int> skills = {})
    {
        soldier(report()->mutable_defense(), position, cardType, blood, skills);
        return *this;
    }
    BattleBuilder& round()
    {
        report()->add_rounds();
        return *this;
    }
    // An event of the last round with one hit; skill 0 is a plain attack.
    BattleBuilder& attack(int from, int skill, int target, int blood, int damage)
    {
        game::BattleEvent* event = lastRound()->add_events();
        event->set_position(from);
        event->set_skill_type(skill);
        game::BattleFight* fight = event->add_fights();
        fight->set_position(target);
        // The caller keeps the running blood: after a hit of 100 on 90000, the next event has to
        // pass 89900.
        fight->set_blood(blood);
        fight->set_damage(damage);
        return *this;
    }
    BattleBuilder& emptyEvent(int from, int skill)
    {
        game::BattleEvent* event = lastRound()->add_events();
        event->set_position(from);
        event->set_skill_type(skill);
        return *this;
    }
    // Refers to the builder's own message. From a temporary builder it must be copied within the
    // same statement, and later calls on a named builder show through it.
    const game::Battle& build() const { return m_battle; }

private:
    game::BattleReport* report() { return m_battle.mutable_report(); }
    game::BattleRound* lastRound()
    {
        // An event added before any round() opens the first round itself, which keeps the index
        // below from becoming -1.
        if (report()->rounds_size() == 0)
        {
            report()->add_rounds();
        }
        return report()->mutable_rounds(report()->rounds_size() - 1);
    }
    static void soldier(game::BattleTeam* team, int position, int cardType, int blood, std::initializer_list<int> skills)
    {
        game::BattleSoldier* soldier = team->add_soldiers();
        soldier->set_position(position);
        soldier->set_card_type(cardType);
        soldier->set_blood(blood);
        // The force is the same for each soldier; a test that needs another sets it on a copy of
        // the built message.
        soldier->set_force(100);
        for (int skill : skills)
        {
            soldier->add_skills(skill);
        }
    }

    game::Battle m_battle;
};

#endif
