#include "actions/CCActionManager.h"

#include <cstdlib>

#include <uthash.h>

#include "actions/CCAction.h"
#include "base_nodes/CCNode.h"
#include "ccMacros.h"
#include "cocoa/CCSet.h"
#include "support/data_support/ccCArray.h"

NS_CC_BEGIN

namespace {

const unsigned int kActionArrayCapacity = 4;

} // namespace

// The actions of one target, keyed by the whole target pointer; retains the target.
struct _hashElement
{
    ccArray* actions;
    CCObject* target;
    unsigned int actionIndex;
    CCAction* currentAction;
    bool currentActionSalvaged;
    bool paused;
    UT_hash_handle hh;
};

CCActionManager::CCActionManager()
    : m_pTargets(nullptr)
    , m_pCurrentTarget(nullptr)
    , m_bCurrentTargetSalvaged(false)
{
}

CCActionManager::~CCActionManager()
{
    removeAllActions();
}

_hashElement* CCActionManager::findElement(CCObject* pTarget)
{
    _hashElement* pElement = nullptr;
    HASH_FIND_PTR(m_pTargets, &pTarget, pElement);
    return pElement;
}

void CCActionManager::deleteHashElement(_hashElement* pElement)
{
    ccArrayFree(pElement->actions);
    HASH_DEL(m_pTargets, pElement);
    pElement->target->release();
    free(pElement);
}

void CCActionManager::actionAllocWithHashElement(_hashElement* pElement)
{
    if (!pElement->actions)
    {
        pElement->actions = ccArrayNew(kActionArrayCapacity);
    }
    else if (pElement->actions->num == pElement->actions->max)
    {
        ccArrayDoubleCapacity(pElement->actions);
    }
}

void CCActionManager::removeActionAtIndex(unsigned int uIndex, _hashElement* pElement)
{
    CCAction* pAction = static_cast<CCAction*>(pElement->actions->arr[uIndex]);
    if (pAction == pElement->currentAction && !pElement->currentActionSalvaged)
    {
        // Removed during its own step: it stays alive until the step returns.
        pElement->currentAction->retain();
        pElement->currentActionSalvaged = true;
    }
    ccArrayRemoveObjectAtIndex(pElement->actions, uIndex, true);

    // Unsigned on purpose: at 0 it wraps, and the pass's increment brings it back to the
    // entry that moved into the freed place.
    if (pElement->actionIndex >= uIndex)
    {
        pElement->actionIndex--;
    }

    if (pElement->actions->num == 0)
    {
        if (m_pCurrentTarget == pElement)
        {
            m_bCurrentTargetSalvaged = true;
        }
        else
        {
            deleteHashElement(pElement);
        }
    }
}

void CCActionManager::pauseTarget(CCObject* pTarget)
{
    _hashElement* pElement = findElement(pTarget);
    if (pElement)
    {
        pElement->paused = true;
    }
}

void CCActionManager::resumeTarget(CCObject* pTarget)
{
    _hashElement* pElement = findElement(pTarget);
    if (pElement)
    {
        pElement->paused = false;
    }
}

CCSet* CCActionManager::pauseAllRunningActions()
{
    CCSet* idsWithActions = new CCSet();
    idsWithActions->autorelease();
    for (_hashElement* pElement = m_pTargets; pElement; pElement = static_cast<_hashElement*>(pElement->hh.next))
    {
        if (!pElement->paused)
        {
            pElement->paused = true;
            idsWithActions->addObject(pElement->target);
        }
    }
    return idsWithActions;
}

void CCActionManager::resumeTargets(CCSet* targetsToResume)
{
    for (CCSetIterator it = targetsToResume->begin(); it != targetsToResume->end(); ++it)
    {
        resumeTarget(*it);
    }
}

void CCActionManager::addAction(CCAction* pAction, CCNode* pTarget, bool paused)
{
    CCAssert(pAction != nullptr, "");
    CCAssert(pTarget != nullptr, "");

    CCObject* pKey = pTarget;
    _hashElement* pElement = findElement(pKey);
    if (!pElement)
    {
        pElement = static_cast<_hashElement*>(calloc(1, sizeof(_hashElement)));
        pElement->paused = paused;
        pTarget->retain();
        pElement->target = pKey;
        HASH_ADD_PTR(m_pTargets, target, pElement);
    }

    actionAllocWithHashElement(pElement);
    CCAssert(!ccArrayContainsObject(pElement->actions, pAction), "");
    ccArrayAppendObject(pElement->actions, pAction);
    pAction->startWithTarget(pTarget);
}

void CCActionManager::removeAllActions()
{
    _hashElement* pElement = m_pTargets;
    while (pElement)
    {
        _hashElement* pNext = static_cast<_hashElement*>(pElement->hh.next);
        removeAllActionsFromTarget(pElement->target);
        pElement = pNext;
    }
}

void CCActionManager::removeAllActionsFromTarget(CCObject* pTarget)
{
    if (!pTarget)
    {
        return;
    }
    _hashElement* pElement = findElement(pTarget);
    if (!pElement)
    {
        return;
    }
    if (pElement->currentAction && !pElement->currentActionSalvaged
        && ccArrayContainsObject(pElement->actions, pElement->currentAction))
    {
        pElement->currentAction->retain();
        pElement->currentActionSalvaged = true;
    }
    ccArrayRemoveAllObjects(pElement->actions);
    if (m_pCurrentTarget == pElement)
    {
        m_bCurrentTargetSalvaged = true;
    }
    else
    {
        deleteHashElement(pElement);
    }
}

void CCActionManager::removeAction(CCAction* pAction)
{
    if (!pAction)
    {
        return;
    }
    _hashElement* pElement = findElement(pAction->getOriginalTarget());
    if (!pElement)
    {
        CCLog("engine2d: removeAction: Target not found");
        return;
    }
    const unsigned int i = ccArrayGetIndexOfObject(pElement->actions, pAction);
    if (i != CC_INVALID_INDEX)
    {
        removeActionAtIndex(i, pElement);
    }
}

void CCActionManager::removeActionByTag(unsigned int tag, CCObject* pTarget)
{
    CCAssert(static_cast<int>(tag) != kCCActionTagInvalid, "");
    CCAssert(pTarget != nullptr, "");
    _hashElement* pElement = findElement(pTarget);
    if (!pElement)
    {
        return;
    }
    for (unsigned int i = 0; i < pElement->actions->num; ++i)
    {
        CCAction* pAction = static_cast<CCAction*>(pElement->actions->arr[i]);
        if (pAction->getTag() == static_cast<int>(tag) && pAction->getOriginalTarget() == pTarget)
        {
            removeActionAtIndex(i, pElement);
            break;
        }
    }
}

CCAction* CCActionManager::getActionByTag(unsigned int tag, CCObject* pTarget)
{
    CCAssert(static_cast<int>(tag) != kCCActionTagInvalid, "");
    _hashElement* pElement = findElement(pTarget);
    if (!pElement)
    {
        return nullptr;
    }
    for (unsigned int i = 0; pElement->actions && i < pElement->actions->num; ++i)
    {
        CCAction* pAction = static_cast<CCAction*>(pElement->actions->arr[i]);
        if (pAction->getTag() == static_cast<int>(tag))
        {
            return pAction;
        }
    }
    CCLog("engine2d : getActionByTag(tag = %d): Action not found", static_cast<int>(tag));
    return nullptr;
}

unsigned int CCActionManager::numberOfRunningActionsInTarget(CCObject* pTarget)
{
    _hashElement* pElement = findElement(pTarget);
    if (!pElement || !pElement->actions)
    {
        return 0;
    }
    return pElement->actions->num;
}

// Inline into update: with one action per target, the call alone costs a good part of the step.
inline void CCActionManager::stepActionsOf(_hashElement* pElement, float dt)
{
    for (pElement->actionIndex = 0; pElement->actionIndex < pElement->actions->num; pElement->actionIndex++)
    {
        pElement->currentAction = static_cast<CCAction*>(pElement->actions->arr[pElement->actionIndex]);
        if (!pElement->currentAction)
        {
            continue;
        }
        pElement->currentActionSalvaged = false;
        pElement->currentAction->step(dt);

        if (pElement->currentActionSalvaged)
        {
            pElement->currentAction->release();
        }
        else if (pElement->currentAction->isDone())
        {
            finishCurrentAction(pElement);
        }
        pElement->currentAction = nullptr;
    }
}

void CCActionManager::finishCurrentAction(_hashElement* pElement)
{
    pElement->currentAction->stop();
    CCAction* pAction = pElement->currentAction;
    pElement->currentAction = nullptr;
    removeAction(pAction);
}

void CCActionManager::update(float dt)
{
    _hashElement* pElement = m_pTargets;
    while (pElement)
    {
        m_pCurrentTarget = pElement;
        m_bCurrentTargetSalvaged = false;
        if (!pElement->paused)
        {
            stepActionsOf(pElement, dt);
        }
        pElement = static_cast<_hashElement*>(pElement->hh.next);
        if (m_bCurrentTargetSalvaged && m_pCurrentTarget->actions->num == 0)
        {
            deleteHashElement(m_pCurrentTarget);
        }
    }
    m_pCurrentTarget = nullptr;
}

NS_CC_END
