/*
 * Declares an interval action that keeps start, end and difference for each skew axis; the end
 * comes from init, the other two are set from the target at start.
 */
#ifndef ENGINE2D_ACTIONS_CCSKEWTO_H
#define ENGINE2D_ACTIONS_CCSKEWTO_H

#include "actions/CCActionInterval.h"

NS_CC_BEGIN

// Skews the target to the given angles (degrees).
class CCSkewTo : public CCActionInterval
{
public:
    CCSkewTo();

    static CCSkewTo* create(float t, float sx, float sy);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;

    virtual bool initWithDuration(float t, float sx, float sy);

protected:
    float m_skewX;
    float m_skewY;
    float m_startSkewX;
    float m_startSkewY;
    float m_endSkewX;
    float m_endSkewY;
    // What ccActionShortTurn returns for end and start; zero until the first start.
    float m_deltaX;
    float m_deltaY;
};

NS_CC_END

#endif
