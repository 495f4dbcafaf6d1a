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
    if (transition->initWithDuration(t, scene))
    {
        transition->autorelease();
        return transition;
    }
    CC_SAFE_DELETE(transition);
    return nullptr;
}

CCActionInterval* CCTransitionSplitRows::action()
{
    return CCSplitRows::create(m_fDuration / 2, kSplits);
}

NS_CC_END
