#ifndef GAME_FIGHT_ROUND3DATA_H
#define GAME_FIGHT_ROUND3DATA_H

#include "cocoa/CCObject.h"

namespace engine2d {
class CCNode;
}

class FightHpBar;

// What the duel carries from clash to clash. Each delayed step of the duel holds it, so it
// lives exactly as long as a step is still to come: a fight left mid-duel frees it with the
// actions that held it.
class Round3Data : public engine2d::CCObject
{
public:
    // Autoreleased; the counter and totals start at 0, the nodes and bars are null.
    static Round3Data* create();

    Round3Data();

    int rank;
    int clashes;
    int forceA;
    int forceB;
    int hpA;
    int hpB;
    // What the current clash takes from each side: force first, then hit points.
    float step;
    // Children of the duel layer, which owns them.
    engine2d::CCNode* horseA;
    engine2d::CCNode* horseB;
    FightHpBar* barA;
    FightHpBar* barB;
};

#endif
