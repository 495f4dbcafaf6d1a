#ifndef ENGINE2D_ACTIONS_CCTINTBY_H
#define ENGINE2D_ACTIONS_CCTINTBY_H

#include "actions/CCActionInterval.h"
#include "ccTypes.h"

NS_CC_BEGIN

// Changes each channel of the target's colour by a signed amount; a channel taken past
// 255 or below 0 wraps round.
class CCTintBy : public CCActionInterval
{
public:
    CCTintBy();

    static CCTintBy* create(float duration, GLshort deltaRed, GLshort deltaGreen, GLshort deltaBlue);

    bool initWithDuration(float duration, GLshort deltaRed, GLshort deltaGreen, GLshort deltaBlue);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;
    CCActionInterval* reverse() override;

private:
    GLshort m_deltaR;
    GLshort m_deltaG;
    GLshort m_deltaB;
    GLshort m_fromR;
    GLshort m_fromG;
    GLshort m_fromB;
};

NS_CC_END

#endif
