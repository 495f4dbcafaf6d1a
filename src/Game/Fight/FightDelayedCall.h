#ifndef GAME_FIGHT_FIGHTDELAYEDCALL_H
#define GAME_FIGHT_FIGHTDELAYEDCALL_H

#include <functional>

#include "cocoa/CCObject.h"

namespace engine2d {
class CCFiniteTimeAction;
class CCNode;
}

// A step of the fight's timeline that runs after a delay on the node that runs it. The step
// holds its own copies of what it needs (events, hits, effect names, layer handles); the
// action owns the step, so whatever ends the action early (a skip, the scene going away)
// frees them with it.
class FightDelayedCall : public engine2d::CCObject
{
public:
    using Step = std::function<void(engine2d::CCNode*)>;

    // A new sequence of the delay and the step (not run).
    static engine2d::CCFiniteTimeAction* after(float delay, Step step);

    // Steps alive now, run or not; each goes with the action that holds it.
    static int liveCount();

    ~FightDelayedCall() override;
    void run(engine2d::CCNode* node);

private:
    explicit FightDelayedCall(Step step);

    Step m_step;
};

#endif
