#ifndef ENGINE2D_ACTIONS_CCEASEELASTIC_H
#define ENGINE2D_ACTIONS_CCEASEELASTIC_H

#include "actions/CCActionEase.h"

NS_CC_BEGIN

// The base of the springing eases, which swing with a period; on its own it passes the
// time through and has no reverse.
class CCEaseElastic : public CCActionEase
{
public:
    CCEaseElastic();

    static CCEaseElastic* create(CCActionInterval* pAction, float fPeriod);

    bool initWithAction(CCActionInterval* pAction, float fPeriod);

    float getPeriod() const { return m_fPeriod; }
    void setPeriod(float fPeriod) { m_fPeriod = fPeriod; }

    CCObject* copyWithZone(CCZone* pZone) override;
    CCActionInterval* reverse() override;

protected:
    float m_fPeriod;
};

NS_CC_END

#endif
