#ifndef ENGINE2D_ACTIONS_CCREUSEGRID_H
#define ENGINE2D_ACTIONS_CCREUSEGRID_H

#include "actions/CCActionInstant.h"

NS_CC_BEGIN

// Lets the next grid actions take the target's active grid over, deformation included.
class CCReuseGrid : public CCActionInstant
{
public:
    CCReuseGrid();

    static CCReuseGrid* create(int times);

    bool initWithTimes(int times);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;

private:
    int m_nTimes;
};

NS_CC_END

#endif
