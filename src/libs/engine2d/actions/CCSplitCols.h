/*
 * Declares a tiled grid effect set up from a column count alone, with the grid one tile high.
 */
#ifndef ENGINE2D_ACTIONS_CCSPLITCOLS_H
#define ENGINE2D_ACTIONS_CCSPLITCOLS_H

#include "actions/CCTiledGrid3DAction.h"

NS_CC_BEGIN

// Slides the columns out of the window, alternately down and up.
class CCSplitCols : public CCTiledGrid3DAction
{
public:
    CCSplitCols();

    static CCSplitCols* create(float duration, unsigned int nCols);

    using CCTiledGrid3DAction::initWithDuration;
    // The using line keeps the base overloads visible, which this one would otherwise hide.
    virtual bool initWithDuration(float duration, unsigned int nCols);

    void startWithTarget(CCNode* pTarget) override;

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;

protected:
    unsigned int m_nCols;
    // In pixels, read at each start.
    CCSize m_winSize;
};

NS_CC_END

#endif
