#ifndef ENGINE2D_ACTIONS_CCCALLFUNCND_H
#define ENGINE2D_ACTIONS_CCCALLFUNCND_H

#include "actions/CCCallFuncN.h"

NS_CC_BEGIN

// Calls back with the node that runs the action and a data pointer the caller owns.
class CCCallFuncND : public CCCallFuncN
{
public:
    CCCallFuncND();

    static CCCallFuncND* create(CCObject* pSelectorTarget, SEL_CallFuncND selector, void* d);

    using CCCallFuncN::initWithTarget;

    CCObject* copyWithZone(CCZone* pZone) override;
    void execute() override;
    long getClassTypeInfo() override;

    virtual bool initWithTarget(CCObject* pSelectorTarget, SEL_CallFuncND selector, void* d);

private:
    SEL_CallFuncND m_pCallFuncND;
    void* m_pData;
};

NS_CC_END

#endif
