#include "layers_scenes_transitions_nodes/CCTransitionJumpZoom.h"

#include "CCDirector.h"
#include "actions/CCCallFunc.h"
#include "actions/CCDelayTime.h"
#include "actions/CCJumpBy.h"
#include "actions/CCScaleTo.h"
#include "actions/CCSequence.h"
#include "ccMacros.h"

NS_CC_BEGIN

CCTransitionJumpZoom* CCTransitionJumpZoom::create(float t, CCScene* scene)
{
    CCTransitionJumpZoom* transition = new CCTransitionJumpZoom();
    // Handed to the pool first, so a script that survives a failed precondition leaks nothing.
    transition->autorelease();
    return transition->initWithDuration(t, scene) ? transition : nullptr;
}

void CCTransitionJumpZoom::onEnter()
{
    CCTransitionScene::onEnter();
    const CCSize s = CCDirector::sharedDirector()->getWinSize();

    m_pInScene->setScale(0.5f);
    m_pInScene->setPosition(CCPoint(s.width, 0));
    m_pInScene->setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_pOutScene->setAnchorPoint(CCPoint(0.5f, 0.5f));

    // One jump serves both scenes, a quarter apart; each start aims it at its own scene.
    CCActionInterval* jump = CCJumpBy::create(m_fDuration / 4, CCPoint(-s.width, 0), s.width / 4, 2);
    CCActionInterval* scaleIn = CCScaleTo::create(m_fDuration / 4, 1.0f);
    CCActionInterval* scaleOut = CCScaleTo::create(m_fDuration / 4, 0.5f);

    m_pOutScene->runAction(CCSequence::create(scaleOut, jump, nullptr));
    m_pInScene->runAction(CCSequence::create(
        CCDelayTime::create(m_fDuration / 2),
        jump,
        scaleIn,
        CCCallFunc::create(this, callfunc_selector(CCTransitionScene::finish)),
        nullptr));
}

NS_CC_END
