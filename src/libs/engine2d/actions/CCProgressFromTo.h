/*
 * Declares the interval action that drives a progress timer between two percentages, both supplied
 * by the caller, which is what lets it offer a reverse.
 */
#ifndef ENGINE2D_ACTIONS_CCPROGRESSFROMTO_H
#define ENGINE2D_ACTIONS_CCPROGRESSFROMTO_H

#include "actions/CCActionInterval.h"

NS_CC_BEGIN

// Moves a progress timer's percentage between two given values.
class CCProgressFromTo : public CCActionInterval
{
public:
    CCProgressFromTo();

    static CCProgressFromTo* create(float duration, float fFromPercentage, float fToPercentage);
    bool initWithDuration(float duration, float fFromPercentage, float fToPercentage);

    CCObject* copyWithZone(CCZone* pZone) override;
    CCActionInterval* reverse() override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;

protected:
    // The percentages reached at time 1 and time 0, in that order.
    float m_fTo;
    float m_fFrom;
};

NS_CC_END

#endif
