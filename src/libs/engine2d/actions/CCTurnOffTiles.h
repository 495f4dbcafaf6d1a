#ifndef ENGINE2D_ACTIONS_CCTURNOFFTILES_H
#define ENGINE2D_ACTIONS_CCTURNOFFTILES_H

#include "actions/CCTiledGrid3DAction.h"

NS_CC_BEGIN

// Hides the tiles one after another, in an order fixed by the seed.
class CCTurnOffTiles : public CCTiledGrid3DAction
{
public:
    CCTurnOffTiles();
    ~CCTurnOffTiles() override;

    // Seed 0.
    static CCTurnOffTiles* create(float duration, const CCSize& gridSize);
    // A seed of (unsigned int)-1 keeps the C library generator's current sequence.
    static CCTurnOffTiles* create(float duration, const CCSize& gridSize, unsigned int seed);

    using CCTiledGrid3DAction::initWithDuration;
    virtual bool initWithDuration(float duration, const CCSize& gridSize, unsigned int seed);

    void shuffle(unsigned int* pArray, unsigned int nLen);
    void turnOnTile(const CCPoint& pos);
    void turnOffTile(const CCPoint& pos);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;

protected:
    void freeTable();

    unsigned int m_nSeed;
    unsigned int m_nTilesCount;
    unsigned int* m_pTilesOrder;
};

NS_CC_END

#endif
