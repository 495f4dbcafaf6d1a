#ifndef GAME_RECORD_HEROLINEUP_H
#define GAME_RECORD_HEROLINEUP_H

// What a hero reads of the player who owns it: which heroes stand in the line-up (hero
// bonds) and the experience of the four altars (the bonuses of its display texts). The
// player record installs itself while it lives; with none installed a hero sees an empty
// line-up and altars without experience, as an empty player record would show.
class HeroLineup
{
public:
    enum Altar
    {
        kAttackAltar,
        kDefenceAltar,
        kLifeAltar,
        kForceAltar,
    };

    // The one the heroes read from now on; null to leave them with none.
    static void Install(HeroLineup* lineup);
    static HeroLineup* Current();

    // Whether a hero of the hero id stands in the line-up.
    virtual bool IsInLineup(int heroId) const = 0;
    virtual int GetAltarExp(Altar altar) const = 0;

protected:
    HeroLineup() = default;
    ~HeroLineup() = default;
    HeroLineup(const HeroLineup&) = default;
    HeroLineup& operator=(const HeroLineup&) = default;

private:
    static HeroLineup* s_current;
};

#endif
