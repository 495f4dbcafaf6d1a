#ifndef GAME_FIGHT_FIGHTDUEL_H
#define GAME_FIGHT_FIGHTDUEL_H

#include <vector>

#include "actions/CCCallFunc.h"
#include "cocoa/CCGeometry.h"
#include "cocoa/CCObject.h"

namespace engine2d {
class CCNode;
}

namespace game {
class BattleSoldier;
}

class FightHpBar;
class FightScene;
class Round3Data;

// The third round of a close fight: the survivors line up in two columns, two horses race
// across, then each side's horse charges three times while its force and hit-point bars
// drain, and the sign of the rank decides whose horse rears and whose falls. The scene pops
// itself at the end.
//
// Every step after the opening is a delayed call on the duel layer; the calls hold this
// object and the duel's data, so leaving the fight mid-duel frees both with the layer.
class FightDuel : public engine2d::CCObject
{
public:
    // Starts the duel on the scene, whose round 2 is over.
    static void play(FightScene& scene);

    explicit FightDuel(FightScene& scene);

    void playThirdRoundAnimation();
    void onRound3EnterOver();
    void onFlyHorseEnterOver(engine2d::CCObject* stage);
    void onDuelEnterOver(engine2d::CCObject* data);
    void onDuelCrash(engine2d::CCObject* data);
    void onDuelCrash2(engine2d::CCObject* data);
    void onDuelFinalFight(engine2d::CCObject* data);
    void onDuelOver(engine2d::CCObject* data);
    void onFightOver();

    // Twice the force and the blood of each side's soldiers, summed without wrapping.
    static void fillTotals(Round3Data& data, const std::vector<game::BattleSoldier>& own,
                           const std::vector<game::BattleSoldier>& enemy);
    // What a clash takes from each side: a third of the smaller of A's force and hit points
    // together and twice B's hit points, in whole numbers.
    static float clashStep(const Round3Data& data);
    // Takes the step from both sides and moves their bars; the last clash empties the loser.
    static void runForceNHpAnimation(Round3Data& data);

private:
    engine2d::CCNode* duelLayer() const;
    void lineUp(const std::vector<game::BattleSoldier>& soldiers, float startX, float top, float outward);
    void after(float delay, engine2d::SEL_CallFunc step);
    void after(float delay, engine2d::SEL_CallFuncO step, engine2d::CCObject* argument);
    // The armature stands where the horse stood, in its place on the duel layer; the old
    // horse stays when the armature cannot be made.
    void replaceHorse(engine2d::CCNode*& horse, const char* armature, bool flip);

    FightScene* m_scene;
};

#endif
