#ifndef GAME_FIGHT_FIGHTTRACE_H
#define GAME_FIGHT_FIGHTTRACE_H

#include <string>

// What the fight playback shows, step by step, for whoever listens (the playback tests
// compare it with known lists). Nothing is recorded while no sink is set.
class FightTrace
{
public:
    enum Kind
    {
        kEnter,
        kArmature,
        kNumber,
        kHitPoints,
        kStamp,
        kBanner,
        kMark,
        kAttack,
        kPop,
        kMusic,
        // A skill's animation starts (position: attacker, name: "small" or "big", number:
        // skill id); a big skill's damage step (number: the damage shown) and its end.
        kSkill,
        kSkillDamage,
        kSkillEnd,
        // The band picture of a big skill (name).
        kBand,
        // A clash of the duel: its number (from 0) and the step it takes from each side.
        kClash,
    };

    class Sink
    {
    public:
        virtual ~Sink() {}
        virtual void record(Kind kind, int position, const std::string& name, int number) = 0;
    };

    // Not owned; null stops the recording.
    static void setSink(Sink* sink);
    static void record(Kind kind, int position, const std::string& name = std::string(), int number = 0);
};

#endif
