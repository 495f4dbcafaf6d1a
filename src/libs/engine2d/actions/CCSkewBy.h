#ifndef ENGINE2D_ACTIONS_CCSKEWBY_H
#define ENGINE2D_ACTIONS_CCSKEWBY_H

#include "actions/CCSkewTo.h"

NS_CC_BEGIN

// Skews the target by the given angles (degrees) from where it starts.
class CCSkewBy : public CCSkewTo
{
public:
    static CCSkewBy* create(float t, float deltaSkewX, float deltaSkewY);

    bool initWithDuration(float t, float deltaSkewX, float deltaSkewY) override;

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    CCActionInterval* reverse() override;
};

NS_CC_END

#endif
