#ifndef ENGINE2D_ACTIONS_CCPROGRESSTO_H
#define ENGINE2D_ACTIONS_CCPROGRESSTO_H

#include "actions/CCActionInterval.h"

NS_CC_BEGIN

// Moves a progress timer's percentage from where it stands to the given one.
class CCProgressTo : public CCActionInterval
{
public:
    CCProgressTo();

    static CCProgressTo* create(float duration, float fPercent);
    bool initWithDuration(float duration, float fPercent);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;

protected:
    float m_fTo;
    float m_fFrom;
};

NS_CC_END

#endif
