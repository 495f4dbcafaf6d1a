#ifndef ENGINE2D_ACTIONS_CCCALLFUNC_H
#define ENGINE2D_ACTIONS_CCCALLFUNC_H

#include "actions/CCActionInstant.h"

NS_CC_BEGIN

class CCNode;

// The member functions the call-function actions call back.
typedef void (CCObject::*SEL_CallFunc)();
typedef void (CCObject::*SEL_CallFuncN)(CCNode*);
typedef void (CCObject::*SEL_CallFuncND)(CCNode*, void*);
typedef void (CCObject::*SEL_CallFuncO)(CCObject*);

#define callfunc_selector(_SELECTOR) static_cast<::engine2d::SEL_CallFunc>(&_SELECTOR)
#define callfuncN_selector(_SELECTOR) static_cast<::engine2d::SEL_CallFuncN>(&_SELECTOR)
#define callfuncND_selector(_SELECTOR) static_cast<::engine2d::SEL_CallFuncND>(&_SELECTOR)
#define callfuncO_selector(_SELECTOR) static_cast<::engine2d::SEL_CallFuncO>(&_SELECTOR)

// Calls a member function of a retained object, a script function named by a handler id,
// or both (the member function first).
class CCCallFunc : public CCActionInstant
{
public:
    CCCallFunc();
    ~CCCallFunc() override;

    static CCCallFunc* create(CCObject* pSelectorTarget, SEL_CallFunc selector);
    static CCCallFunc* create(int nHandler);

    int getScriptHandler() const { return m_nScriptHandler; }

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;

    virtual bool initWithTarget(CCObject* pSelectorTarget);
    virtual void execute();

protected:
    // Hands the script engine this action and the object its script function receives.
    void executeScript(CCObject* pArgument);

    CCObject* m_pSelectorTarget;
    int m_nScriptHandler;

private:
    SEL_CallFunc m_pCallFunc;
};

NS_CC_END

#endif
