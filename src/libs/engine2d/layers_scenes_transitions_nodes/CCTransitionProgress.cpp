/*
 * Replaces one scene by a still picture of it and animates that picture with a progress timer.
 * onEnter calls setupTransition to choose the scene and the percentage range, draws that scene
 * into a render texture, and asks progressTimerNodeWithRenderTexture for the node to show. The
 * timer's action sequence ends in finish, and onExit removes the node. Subclasses vary the two
 * hooks and leave the rest alone.
 */
#include "layers_scenes_transitions_nodes/CCTransitionProgress.h"

#include "CCDirector.h"
#include "actions/CCCallFunc.h"
#include "actions/CCProgressFromTo.h"
#include "actions/CCSequence.h"
#include "ccMacros.h"
#include "misc_nodes/CCProgressTimer.h"
#include "misc_nodes/CCRenderTexture.h"
#include "sprite_nodes/CCSprite.h"

NS_CC_BEGIN

namespace {
// Lets onExit find the timer again, as no member keeps a pointer to it.
const int kSceneRadialTag = 0xC001;
// Children with a non-negative order are drawn after the transition's own draw, so the timer
// covers both scenes.
const int kProgressZOrder = 2;
} // namespace

CCTransitionProgress::CCTransitionProgress()
    : m_fTo(0.0f)
    , m_fFrom(0.0f)
    , m_pSceneToBeModified(nullptr)
{
}

CCTransitionProgress* CCTransitionProgress::create(float t, CCScene* scene)
{
    CCTransitionProgress* transition = new CCTransitionProgress();
    // Handed to the pool first, so a script that survives a failed precondition leaks nothing.
    transition->autorelease();
    return transition->initWithDuration(t, scene) ? transition : nullptr;
}

void CCTransitionProgress::onEnter()
{
    CCTransitionScene::onEnter();
    // Has to come before the snapshot and the action, which read the scene and the range it sets.
    setupTransition();

    const CCSize size = CCDirector::sharedDirector()->getWinSize();
    CCRenderTexture* texture = CCRenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (texture == nullptr)
    {
        // Without a snapshot nothing would ever call finish and touches would stay off
        // for good; show the in scene and hand over at once.
        hideOutShowIn();
        finish();
        return;
    }
    texture->getSprite()->setAnchorPoint(CCPoint(0.5f, 0.5f));
    texture->setPosition(CCPoint(size.width / 2, size.height / 2));
    texture->setAnchorPoint(CCPoint(0.5f, 0.5f));

    // Opaque black, so areas the scene leaves unpainted hide what lies behind the snapshot.
    texture->clear(0, 0, 0, 1);
    texture->begin();
    m_pSceneToBeModified->visit();
    texture->end();

    // The snapshot now stands in for the out scene. Were the live one left visible, the wipe would
    // uncover it instead of the in scene. A subclass that snapshots the in scene keeps the out
    // scene showing as the backdrop.
    if (m_pSceneToBeModified == m_pOutScene)
    {
        hideOutShowIn();
    }
    CCProgressTimer* node = progressTimerNodeWithRenderTexture(texture);
    node->runAction(CCSequence::create(
        CCProgressFromTo::create(m_fDuration, m_fFrom, m_fTo),
        CCCallFunc::create(this, callfunc_selector(CCTransitionScene::finish)),
        nullptr));
    addChild(node, kProgressZOrder, kSceneRadialTag);
}

void CCTransitionProgress::onExit()
{
    removeChildByTag(kSceneRadialTag, true);
    CCTransitionScene::onExit();
}

void CCTransitionProgress::sceneOrder()
{
    // Keeps the live out scene above the in scene, which matters when the out scene stays visible
    // during the effect.
    m_bIsInSceneOnTop = false;
}

void CCTransitionProgress::setupTransition()
{
    // The default is a wipe away: the out scene's picture runs from full to empty, so a two second
    // transition stands at 50 after one second.
    m_pSceneToBeModified = m_pOutScene;
    m_fFrom = 100;
    m_fTo = 0;
}

// Every concrete subclass has to return a real timer, because onEnter runs an action on it
// straight away.
CCProgressTimer* CCTransitionProgress::progressTimerNodeWithRenderTexture(CCRenderTexture*)
{
    CCAssert(false, "override me - abstract class");
    return nullptr;
}

// Leaves type and percentage to the caller, whose starting percentage should equal m_fFrom so that
// the picture does not jump when the action begins.
CCProgressTimer* CCTransitionProgress::centredTimer(CCRenderTexture* texture)
{
    const CCSize size = CCDirector::sharedDirector()->getWinSize();
    CCProgressTimer* node = CCProgressTimer::create(texture->getSprite());
    // The snapshot is stored upside down.
    node->getSprite()->setFlipY(true);
    node->setPosition(CCPoint(size.width / 2, size.height / 2));
    node->setAnchorPoint(CCPoint(0.5f, 0.5f));
    return node;
}

NS_CC_END
