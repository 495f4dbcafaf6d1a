#ifndef ENGINE2D_ACTIONS_CCACTION_H
#define ENGINE2D_ACTIONS_CCACTION_H

#include <cstddef>

#include "cocoa/CCObject.h"

NS_CC_BEGIN

class CCNode;
class CCZone;

// The tag of an action nobody has named.
enum {
    kCCActionTagInvalid = -1,
};

// Changes one node over time: started on a node, stepped once per frame, asked after each
// step whether it is done, then stopped.
class CCAction : public CCObject
{
public:
    CCAction();
    virtual ~CCAction();

    // Actions take their memory from CCActionAllocator.
    static void* operator new(std::size_t size);
    static void operator delete(void* pMemory, std::size_t size);

    virtual CCObject* copyWithZone(CCZone* pZone) override;

    virtual bool isDone();
    virtual void startWithTarget(CCNode* pTarget);
    virtual void stop();
    virtual void step(float dt);
    virtual void update(float time) override;

    CCNode* getTarget() const { return m_pTarget; }
    CCNode* getOriginalTarget() const { return m_pOriginalTarget; }
    int getTag() const { return m_nTag; }
    void setTag(int nTag) { m_nTag = nTag; }

    // Whether a step of the current run only reads and writes the target's position,
    // rotation and scale: no code of anyone else's runs during it, so nothing can remove or
    // add actions meanwhile. Only a looping action of known parts says so (CCRepeatForever).
    bool stepsOnlyItsTarget() const { return m_bStepsOnlyItsTarget; }

protected:
    // Not retained: the action manager keeps the target alive while the action runs.
    CCNode* m_pOriginalTarget;
    CCNode* m_pTarget;
    int m_nTag;
    bool m_bStepsOnlyItsTarget;
};

NS_CC_END

#endif
