/*
 * Gives the playback its display hooks through one process-wide pointer, with a shared default
 * object behind it. The default passive and skill hooks return zero, so they report no displays
 * and add no time to the timeline.
 */
#include "Game/Fight/FightAnimationHooks.h"

#include "Game/Fight/FightDuel.h"
#include "Game/Fight/FightScene.h"
#include "game.pb.h"
#include "platform/CCCommon.h"

namespace {

FightAnimationHooks* s_hooks = nullptr;

} // namespace

int FightAnimationHooks::playPassives(FightScene&, FightItem&, const game::BattleSoldier& soldier)
{
    engine2d::CCLog("fight: passives of position %d not shown", soldier.position());
    return 0;
}

float FightAnimationHooks::playSmallSkill(FightScene&, const game::BattleEvent& event, float)
{
    engine2d::CCLog("fight: small skill %d of position %d not shown", event.skill_type(), event.position());
    return 0.0f;
}

float FightAnimationHooks::playBigSkill(FightScene&, const game::BattleEvent& event, float)
{
    engine2d::CCLog("fight: big skill %d of position %d not shown", event.skill_type(), event.position());
    return 0.0f;
}

std::vector<std::string> FightAnimationHooks::armaturesOf(const game::BattleReport&)
{
    return {};
}

void FightAnimationHooks::playDuel(FightScene& scene)
{
    FightDuel::play(scene);
}

FightAnimationHooks& FightAnimationHooks::current()
{
    // Built on the first call and kept until the program ends, so a reference to it stays valid
    // when hooks are set or removed.
    static FightAnimationHooks defaults;
    return s_hooks ? *s_hooks : defaults;
}

void FightAnimationHooks::setCurrent(FightAnimationHooks* hooks)
{
    s_hooks = hooks;
}
