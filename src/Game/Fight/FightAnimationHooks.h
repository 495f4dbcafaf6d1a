#ifndef GAME_FIGHT_FIGHTANIMATIONHOOKS_H
#define GAME_FIGHT_FIGHTANIMATIONHOOKS_H

#include <string>
#include <vector>

namespace game {
class BattleEvent;
class BattleReport;
class BattleSoldier;
}

class FightItem;
class FightScene;

// The parts of the fight playback that show passives, skills and the horse duel. The
// playback asks these at the times its timeline gives. The passive and skill defaults only
// log what would play, so a fight still runs from entry to its end without them; the
// default duel is the real one.
class FightAnimationHooks
{
public:
    virtual ~FightAnimationHooks() {}

    // The passives of one living soldier on its tile; the number of displays shown.
    virtual int playPassives(FightScene& scene, FightItem& tile, const game::BattleSoldier& soldier);
    // A skill event starting at t; the length it adds to the timeline.
    virtual float playSmallSkill(FightScene& scene, const game::BattleEvent& event, float t);
    virtual float playBigSkill(FightScene& scene, const game::BattleEvent& event, float t);
    // The armature names the skills of a report will play; the playback loads them in the
    // background while the teams enter.
    virtual std::vector<std::string> armaturesOf(const game::BattleReport& report);
    // The third round; ends with `FightScene::fightOver`. The default plays the horse duel.
    virtual void playDuel(FightScene& scene);

    // The hooks in use; the logging defaults when none were set.
    static FightAnimationHooks& current();
    // Not owned; null restores the defaults.
    static void setCurrent(FightAnimationHooks* hooks);
};

#endif
