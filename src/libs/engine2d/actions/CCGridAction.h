#ifndef ENGINE2D_ACTIONS_CCGRIDACTION_H
#define ENGINE2D_ACTIONS_CCGRIDACTION_H

#include "actions/CCActionInterval.h"
#include "cocoa/CCGeometry.h"

NS_CC_BEGIN

class CCGridBase;

// An interval action that draws its target through a grid: it installs a fresh grid of
// its size when it starts, or takes over the target's grid when that one is to be reused.
class CCGridAction : public CCActionInterval
{
public:
    CCGridAction();

    static CCGridAction* create(float duration, const CCSize& gridSize);

    using CCActionInterval::initWithDuration;
    virtual bool initWithDuration(float duration, const CCSize& gridSize);
    // A new autoreleased grid of the kind the action deforms.
    virtual CCGridBase* getGrid();

    const CCSize& getGridSize() const { return m_sGridSize; }

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    CCActionInterval* reverse() override;

protected:
    // Whether the target has a grid to deform; without one an update leaves it alone.
    bool hasGrid() const;
    // The grid size as whole counts of columns and rows.
    unsigned int gridColumns() const { return static_cast<unsigned int>(m_sGridSize.width); }
    unsigned int gridRows() const { return static_cast<unsigned int>(m_sGridSize.height); }

    CCSize m_sGridSize;
};

NS_CC_END

#endif
