/*
 * Declares the relative form of CCScaleTo, which adds no fields: the inherited m_endScaleX and
 * m_endScaleY hold factors here, not final scales.
 */
#ifndef ENGINE2D_ACTIONS_CCSCALEBY_H
#define ENGINE2D_ACTIONS_CCSCALEBY_H

#include "actions/CCScaleTo.h"

NS_CC_BEGIN

// Multiplies the target's scale by the given factors.
class CCScaleBy : public CCScaleTo
{
public:
    static CCScaleBy* create(float duration, float s);
    static CCScaleBy* create(float duration, float sx, float sy);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    CCActionInterval* reverse() override;
};

NS_CC_END

#endif
