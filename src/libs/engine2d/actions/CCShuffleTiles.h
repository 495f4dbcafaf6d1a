#ifndef ENGINE2D_ACTIONS_CCSHUFFLETILES_H
#define ENGINE2D_ACTIONS_CCSHUFFLETILES_H

#include "actions/CCTiledGrid3DAction.h"

NS_CC_BEGIN

// Where one shuffled tile is on its way: its current offset from its own place (in
// tiles), its own place, and the distance to its destination.
struct Tile
{
    CCPoint position;
    CCPoint startPosition;
    CCSize delta;
};

// Moves every tile to the place of another, in an order fixed by the seed.
class CCShuffleTiles : public CCTiledGrid3DAction
{
public:
    CCShuffleTiles();
    ~CCShuffleTiles() override;

    // A seed of (unsigned int)-1 keeps the C library generator's current sequence.
    static CCShuffleTiles* create(float duration, const CCSize& gridSize, unsigned int seed);

    using CCTiledGrid3DAction::initWithDuration;
    virtual bool initWithDuration(float duration, const CCSize& gridSize, unsigned int seed);

    void shuffle(unsigned int* pArray, unsigned int nLen);
    CCSize getDelta(const CCSize& pos);
    void placeTile(const CCPoint& pos, Tile* t);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;

protected:
    void freeTables();

    unsigned int m_nSeed;
    unsigned int m_nTilesCount;
    unsigned int* m_pTilesOrder;
    Tile* m_pTiles;
};

NS_CC_END

#endif
