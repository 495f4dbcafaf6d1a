#ifndef ENGINE2D_ACTIONS_CCINTERVALCLOCK_H
#define ENGINE2D_ACTIONS_CCINTERVALCLOCK_H

#include "ccMacros.h"

NS_CC_BEGIN

class CCFiniteTimeAction;

// Whether the action's exact class is one of the common interval actions that keep the
// interval's own step and isDone. An action that holds such an inner action calls those two
// directly, every frame, instead of through the virtual table; any other class, subclasses of
// the listed ones included, keeps the virtual calls.
bool ccKeepsTheIntervalClock(const CCFiniteTimeAction* pAction);

NS_CC_END

#endif
