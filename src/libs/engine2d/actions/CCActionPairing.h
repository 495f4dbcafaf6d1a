#ifndef ENGINE2D_ACTIONS_CCACTIONPAIRING_H
#define ENGINE2D_ACTIONS_CCACTIONPAIRING_H

#include "actions/ExtraAction.h"

NS_CC_BEGIN

// Folds a list of actions into pairs from the left, ((a, b), c) and so on, with the pair
// class's createWithTwoActions; a lone action is paired with an empty ExtraAction. next()
// yields the actions after the first and null at the end. No first action gives null.
template <typename TPair, typename TNext>
TPair* ccPairActionsFromTheLeft(CCFiniteTimeAction* pFirst, TNext next)
{
    if (!pFirst)
    {
        return nullptr;
    }
    CCFiniteTimeAction* pNext = next();
    if (!pNext)
    {
        return TPair::createWithTwoActions(pFirst, ExtraAction::create());
    }
    TPair* pPair = TPair::createWithTwoActions(pFirst, pNext);
    while ((pNext = next()))
    {
        pPair = TPair::createWithTwoActions(pPair, pNext);
    }
    return pPair;
}

NS_CC_END

#endif
