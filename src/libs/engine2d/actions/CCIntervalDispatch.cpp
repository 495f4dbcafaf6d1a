/*
 * Compiles the shared bodies for the two instantiations that the header declares extern, so each
 * including unit calls them instead of generating its own.
 */
#include "actions/CCIntervalDispatch.h"

NS_CC_BEGIN

template <bool TargetKeepsAccessors>
void ccUpdateNestedDirectly(CCIntervalUpdate kind, CCFiniteTimeAction* pAction, float time)
{
    ccUpdateDirectly<TargetKeepsAccessors>(kind, pAction, time);
}

template void ccUpdateNestedDirectly<false>(CCIntervalUpdate, CCFiniteTimeAction*, float);
template void ccUpdateNestedDirectly<true>(CCIntervalUpdate, CCFiniteTimeAction*, float);

NS_CC_END
