/*
 * Declares a callback action that keeps one object beside its selector and hands that object over
 * when it executes.
 */
#ifndef ENGINE2D_ACTIONS_CCCALLFUNCO_H
#define ENGINE2D_ACTIONS_CCCALLFUNCO_H

#include "actions/CCCallFunc.h"
#include "ccTypeInfo.h"

NS_CC_BEGIN

// Calls back with an object the action retains.
class CCCallFuncO : public CCCallFunc, public TypeInfo
{
public:
    CCCallFuncO();
    ~CCCallFuncO() override;

    static CCCallFuncO* create(CCObject* pSelectorTarget, SEL_CallFuncO selector, CCObject* pObject);

    using CCCallFunc::initWithTarget;

    CCObject* copyWithZone(CCZone* pZone) override;
    void execute() override;

    long getClassTypeInfo() override;
    // Adds a three-argument form; the using-declaration above keeps the inherited forms callable,
    // which this name would otherwise hide.
    virtual bool initWithTarget(CCObject* pSelectorTarget, SEL_CallFuncO selector, CCObject* pObject);

private:
    SEL_CallFuncO m_pCallFuncO;
    CCObject* m_pObject;
};

NS_CC_END

#endif
