#ifndef ENGINE2D_ACTIONS_CCINTERVALCLOCK_H
#define ENGINE2D_ACTIONS_CCINTERVALCLOCK_H

#include "ccMacros.h"

NS_CC_BEGIN

class CCFiniteTimeAction;
class CCNode;

// Whether the action's exact class is one of the common interval actions that keep the
// interval's own step and isDone. An action that holds such an inner action calls those two
// directly, every frame, instead of through the virtual table; any other class, subclasses of
// the listed ones included, keeps the virtual calls.
bool ccKeepsTheIntervalClock(const CCFiniteTimeAction* pAction);

// The update an action's exact class runs, for the few classes that looping motions are made
// of; an action holding such an inner action calls that update directly (ccUpdateDirectly),
// so the compiler can inline it. Any other class, subclasses of the listed ones included, is
// updated through the virtual table. Every listed class keeps the interval's clock.
enum class CCIntervalUpdate : unsigned char
{
    Virtual,
    Sequence,
    EaseIn,
    EaseOut,
    EaseInOut,
    MoveBy,
    RotateBy,
    ScaleTo,
};

CCIntervalUpdate ccIntervalUpdateOf(const CCFiniteTimeAction* pAction);

// Whether the action and everything it holds are of the listed classes: starting, stepping or
// stopping it then only reads and writes its target's position, rotation and scale.
bool ccUpdatesOnlyTheListedWay(const CCFiniteTimeAction* pAction);

// Whether the node's exact class keeps the node's own position, rotation and scale accessors:
// reading and writing them then runs no code of anyone else's.
bool ccKeepsTheNodeAccessors(const CCNode* pNode);

NS_CC_END

#endif
