#ifndef ENGINE2D_ACTIONS_CCFADETO_H
#define ENGINE2D_ACTIONS_CCFADETO_H

#include "actions/CCActionInterval.h"

NS_CC_BEGIN

// Changes the target's opacity from its value at start to the given one.
class CCFadeTo : public CCActionInterval
{
public:
    CCFadeTo();

    static CCFadeTo* create(float duration, unsigned char opacity);

    bool initWithDuration(float duration, unsigned char opacity);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;

private:
    unsigned char m_toOpacity;
    unsigned char m_fromOpacity;
};

NS_CC_END

#endif
