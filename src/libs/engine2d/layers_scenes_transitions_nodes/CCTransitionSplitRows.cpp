#include "layers_scenes_transitions_nodes/CCTransitionSplitRows.h"

#include "actions/CCSplitRows.h"
#include "ccMacros.h"

NS_CC_BEGIN

namespace {
const unsigned int kSplits = 3;
}

CCTransitionSplitRows* CCTransitionSplitRows::create(float t, CCScene* scene)
{
    CCTransitionSplitRows* transition = new CCTransitionSplitRows();
    // Handed to the pool first, so a script that survives a failed precondition leaks nothing.
    transition->autorelease();
    return transition->initWithDuration(t, scene) ? transition : nullptr;
}

CCActionInterval* CCTransitionSplitRows::action()
{
    return CCSplitRows::create(m_fDuration / 2, kSplits);
}

NS_CC_END
