/*
 * Runs a grid effect on the transition node itself, so it covers whichever scene is showing:
 * columns part on the out scene, the scenes are swapped, and the same split played backwards
 * closes on the in scene. One ease spans both halves. A subclass changes the shape of the split by
 * overriding action alone.
 */
#include "layers_scenes_transitions_nodes/CCTransitionSplitCols.h"

#include "actions/CCCallFunc.h"
#include "actions/CCEaseInOut.h"
#include "actions/CCReverseTime.h"
#include "actions/CCSequence.h"
#include "actions/CCSplitCols.h"
#include "actions/CCStopGrid.h"
#include "ccMacros.h"

NS_CC_BEGIN

namespace {
const unsigned int kSplits = 3;
}

CCTransitionSplitCols* CCTransitionSplitCols::create(float t, CCScene* scene)
{
    CCTransitionSplitCols* transition = new CCTransitionSplitCols();
    // Handed to the pool first, so a script that survives a failed precondition leaks nothing.
    transition->autorelease();
    return transition->initWithDuration(t, scene) ? transition : nullptr;
}

void CCTransitionSplitCols::onEnter()
{
    CCTransitionScene::onEnter();
    // The in scene stays hidden until hideOutShowIn runs at the midpoint.
    m_pInScene->setVisible(false);

    CCActionInterval* split = action();
    CCActionInterval* openAndClose = CCSequence::create(
        split,
        CCCallFunc::create(this, callfunc_selector(CCTransitionScene::hideOutShowIn)),
        CCReverseTime::create(split),
        nullptr);
    runAction(CCSequence::create(
        easeActionWithAction(openAndClose),
        CCCallFunc::create(this, callfunc_selector(CCTransitionScene::finish)),
        CCStopGrid::create(),
        nullptr));
}

CCActionInterval* CCTransitionSplitCols::action()
{
    // Half the duration, because the split is played twice: for 2 seconds, 1 opening and 1
    // closing.
    return CCSplitCols::create(m_fDuration / 2, kSplits);
}

CCActionInterval* CCTransitionSplitCols::easeActionWithAction(CCActionInterval* action)
{
    return CCEaseInOut::create(action, 3.0f);
}

NS_CC_END
