#ifndef ENGINE2D_ACTIONS_CCSPLITROWS_H
#define ENGINE2D_ACTIONS_CCSPLITROWS_H

#include "actions/CCTiledGrid3DAction.h"

NS_CC_BEGIN

// Slides the rows out of the window, alternately to the left and to the right.
class CCSplitRows : public CCTiledGrid3DAction
{
public:
    CCSplitRows();

    static CCSplitRows* create(float duration, unsigned int nRows);

    using CCTiledGrid3DAction::initWithDuration;
    virtual bool initWithDuration(float duration, unsigned int nRows);

    void startWithTarget(CCNode* pTarget) override;

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;

protected:
    unsigned int m_nRows;
    CCSize m_winSize;
};

NS_CC_END

#endif
