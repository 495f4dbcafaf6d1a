#ifndef ENGINE2D_ACTIONS_CCFLIPX3D_H
#define ENGINE2D_ACTIONS_CCFLIPX3D_H

#include "actions/CCGrid3DAction.h"

NS_CC_BEGIN

// Turns the picture over about its vertical axis; mirrored left to right at the end.
class CCFlipX3D : public CCGrid3DAction
{
public:
    static CCFlipX3D* create(float duration);

    using CCGrid3DAction::initWithDuration;
    virtual bool initWithDuration(float duration);
    // The grid size must be 1 x 1: the flip moves the four corners of one cell.
    virtual bool initWithSize(const CCSize& gridSize, float duration);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;

protected:
    // Turns the one cell over across the given coordinate of its corners: one edge swings
    // out towards the viewer while the opposite edge falls back behind it.
    void flipAcross(float time, float ccVertex3F::*coordinate);
};

NS_CC_END

#endif
