/*
 * Extends the plain call-function action with a selector that takes a node, and mixes in TypeInfo
 * for a run-time class id.
 */
#ifndef ENGINE2D_ACTIONS_CCCALLFUNCN_H
#define ENGINE2D_ACTIONS_CCCALLFUNCN_H

#include "actions/CCCallFunc.h"
#include "ccTypeInfo.h"

NS_CC_BEGIN

// Calls back with the node that runs the action.
class CCCallFuncN : public CCCallFunc, public TypeInfo
{
public:
    CCCallFuncN();

    static CCCallFuncN* create(CCObject* pSelectorTarget, SEL_CallFuncN selector);
    static CCCallFuncN* create(int nHandler);

    using CCCallFunc::initWithTarget;

    CCObject* copyWithZone(CCZone* pZone) override;
    void execute() override;

    long getClassTypeInfo() override;
    // Declaring this overload would hide the inherited one-argument form without the using line
    // above.
    virtual bool initWithTarget(CCObject* pSelectorTarget, SEL_CallFuncN selector);

private:
    SEL_CallFuncN m_pCallFuncN;
};

NS_CC_END

#endif
