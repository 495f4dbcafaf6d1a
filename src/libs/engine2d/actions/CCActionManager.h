#ifndef ENGINE2D_ACTIONS_CCACTIONMANAGER_H
#define ENGINE2D_ACTIONS_CCACTIONMANAGER_H

#include "cocoa/CCObject.h"

NS_CC_BEGIN

class CCAction;
class CCNode;
class CCSet;
struct _hashElement;

// Runs every top-level action of the program, one record per target, and lets an action
// remove itself, its siblings or add new actions while it is being stepped.
class CCActionManager : public CCObject
{
public:
    CCActionManager();
    virtual ~CCActionManager();

    void addAction(CCAction* pAction, CCNode* pTarget, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(CCObject* pTarget);
    void removeAction(CCAction* pAction);
    void removeActionByTag(unsigned int tag, CCObject* pTarget);
    CCAction* getActionByTag(unsigned int tag, CCObject* pTarget);
    unsigned int numberOfRunningActionsInTarget(CCObject* pTarget);

    void pauseTarget(CCObject* pTarget);
    void resumeTarget(CCObject* pTarget);
    CCSet* pauseAllRunningActions();
    void resumeTargets(CCSet* targetsToResume);

    virtual void update(float dt) override;

private:
    struct ElementBlock;

    _hashElement* newElement();
    _hashElement* findElement(CCObject* pTarget);
    void removeActionAtIndex(unsigned int uIndex, _hashElement* pElement);
    void deleteHashElement(_hashElement* pElement);
    void stepActionsOf(_hashElement* pElement, float dt);
    // Out of line and marked cold: an action finishes once, but is stepped every frame, and
    // the removal would otherwise weigh down the loop that steps it.
    [[gnu::cold]] void finishCurrentAction(_hashElement* pElement);

    _hashElement* m_pTargets;
    ElementBlock* m_pBlocks;
    _hashElement* m_pFreeElements;
    _hashElement* m_pCurrentTarget;
    bool m_bCurrentTargetSalvaged;
};

NS_CC_END

#endif
