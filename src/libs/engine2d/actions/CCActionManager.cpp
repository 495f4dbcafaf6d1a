#include "actions/CCActionManager.h"

#include <cstdlib>
#include <cstring>

#include <uthash.h>

#include "actions/CCAction.h"
#include "base_nodes/CCNode.h"
#include "ccMacros.h"
#include "cocoa/CCSet.h"

NS_CC_BEGIN

namespace {

// Most targets run one or two actions: those live in the record itself.
const unsigned int kInlineActions = 2;
// Records are made this many at a time, side by side, so that a frame walks them in order
// through memory instead of chasing one allocation each.
const unsigned int kElementsPerBlock = 256;

} // namespace

// The actions of one target, keyed by the whole target pointer; retains the target and its
// actions. What a frame reads comes first.
struct _hashElement
{
    CCAction** actions;
    unsigned int num;
    unsigned int max;
    unsigned int actionIndex;
    bool currentActionSalvaged;
    bool paused;
    CCAction* currentAction;
    CCObject* target;
    CCAction* inlineActions[kInlineActions];
    UT_hash_handle hh;
};

struct CCActionManager::ElementBlock
{
    _hashElement elements[kElementsPerBlock];
    ElementBlock* next;
};

namespace {

bool containsAction(const _hashElement* pElement, const CCAction* pAction)
{
    for (unsigned int i = 0; i < pElement->num; ++i)
    {
        if (pElement->actions[i] == pAction)
        {
            return true;
        }
    }
    return false;
}

void appendAction(_hashElement* pElement, CCAction* pAction)
{
    if (pElement->num == pElement->max)
    {
        const unsigned int capacity = pElement->max * 2;
        CCAction** grown = static_cast<CCAction**>(malloc(capacity * sizeof(CCAction*)));
        memcpy(grown, pElement->actions, pElement->num * sizeof(CCAction*));
        if (pElement->actions != pElement->inlineActions)
        {
            free(pElement->actions);
        }
        pElement->actions = grown;
        pElement->max = capacity;
    }
    pAction->retain();
    pElement->actions[pElement->num++] = pAction;
}

void removeActionFromList(_hashElement* pElement, unsigned int uIndex)
{
    CCAction* pAction = pElement->actions[uIndex];
    --pElement->num;
    memmove(&pElement->actions[uIndex], &pElement->actions[uIndex + 1],
            (pElement->num - uIndex) * sizeof(CCAction*));
    pAction->release();
}

// A frame's step chases pointers from record to action to target, each in memory of its own:
// asking for the next record's first action and target while this one steps hides part of
// that wait.
inline void prefetchNextStep(const _hashElement* pNext)
{
    if (pNext && pNext->num > 0)
    {
        __builtin_prefetch(pNext->actions[0]);
        __builtin_prefetch(pNext->target);
    }
}

void releaseAllActions(_hashElement* pElement)
{
    while (pElement->num > 0)
    {
        pElement->actions[--pElement->num]->release();
    }
}

} // namespace

CCActionManager::CCActionManager()
    : m_pTargets(nullptr)
    , m_pBlocks(nullptr)
    , m_pFreeElements(nullptr)
    , m_pCurrentTarget(nullptr)
    , m_bCurrentTargetSalvaged(false)
{
}

CCActionManager::~CCActionManager()
{
    removeAllActions();
    while (m_pBlocks)
    {
        ElementBlock* pNext = m_pBlocks->next;
        delete m_pBlocks;
        m_pBlocks = pNext;
    }
}

_hashElement* CCActionManager::newElement()
{
    if (!m_pFreeElements)
    {
        ElementBlock* pBlock = new ElementBlock();
        pBlock->next = m_pBlocks;
        m_pBlocks = pBlock;
        // Handed out from the front of the block first, so records made one after another
        // lie one after another.
        for (unsigned int i = kElementsPerBlock; i-- > 0;)
        {
            pBlock->elements[i].hh.next = m_pFreeElements;
            m_pFreeElements = &pBlock->elements[i];
        }
    }
    _hashElement* pElement = m_pFreeElements;
    m_pFreeElements = static_cast<_hashElement*>(pElement->hh.next);
    memset(pElement, 0, sizeof(*pElement));
    pElement->actions = pElement->inlineActions;
    pElement->max = kInlineActions;
    return pElement;
}

_hashElement* CCActionManager::findElement(CCObject* pTarget)
{
    _hashElement* pElement = nullptr;
    HASH_FIND_PTR(m_pTargets, &pTarget, pElement);
    return pElement;
}

void CCActionManager::deleteHashElement(_hashElement* pElement)
{
    releaseAllActions(pElement);
    if (pElement->actions != pElement->inlineActions)
    {
        free(pElement->actions);
    }
    HASH_DEL(m_pTargets, pElement);
    // The record is back in the pool before the target goes: the target's end may end this
    // manager too.
    CCObject* pTarget = pElement->target;
    pElement->hh.next = m_pFreeElements;
    m_pFreeElements = pElement;
    pTarget->release();
}

void CCActionManager::removeActionAtIndex(unsigned int uIndex, _hashElement* pElement)
{
    CCAction* pAction = pElement->actions[uIndex];
    if (pAction == pElement->currentAction && !pElement->currentActionSalvaged)
    {
        // Removed during its own step: it stays alive until the step returns.
        pElement->currentAction->retain();
        pElement->currentActionSalvaged = true;
    }
    removeActionFromList(pElement, uIndex);

    // Unsigned on purpose: at 0 it wraps, and the pass's increment brings it back to the
    // entry that moved into the freed place.
    if (pElement->actionIndex >= uIndex)
    {
        pElement->actionIndex--;
    }

    if (pElement->num == 0)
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
        pElement = newElement();
        pElement->paused = paused;
        pTarget->retain();
        pElement->target = pKey;
        HASH_ADD_PTR(m_pTargets, target, pElement);
    }

    CCAssert(!containsAction(pElement, pAction), "");
    appendAction(pElement, pAction);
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
    if (pElement->currentAction && !pElement->currentActionSalvaged && containsAction(pElement, pElement->currentAction))
    {
        pElement->currentAction->retain();
        pElement->currentActionSalvaged = true;
    }
    releaseAllActions(pElement);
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
    for (unsigned int i = 0; i < pElement->num; ++i)
    {
        if (pElement->actions[i] == pAction)
        {
            removeActionAtIndex(i, pElement);
            return;
        }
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
    for (unsigned int i = 0; i < pElement->num; ++i)
    {
        CCAction* pAction = pElement->actions[i];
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
    for (unsigned int i = 0; i < pElement->num; ++i)
    {
        CCAction* pAction = pElement->actions[i];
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
    return pElement ? pElement->num : 0;
}

// Inline into update: with one action per target, the call alone costs a good part of the step.
inline void CCActionManager::stepActionsOf(_hashElement* pElement, float dt)
{
    for (pElement->actionIndex = 0; pElement->actionIndex < pElement->num; pElement->actionIndex++)
    {
        pElement->currentAction = pElement->actions[pElement->actionIndex];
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
        prefetchNextStep(static_cast<const _hashElement*>(pElement->hh.next));
        if (!pElement->paused)
        {
            stepActionsOf(pElement, dt);
        }
        pElement = static_cast<_hashElement*>(pElement->hh.next);
        if (m_bCurrentTargetSalvaged && m_pCurrentTarget->num == 0)
        {
            deleteHashElement(m_pCurrentTarget);
        }
    }
    m_pCurrentTarget = nullptr;
}

NS_CC_END
