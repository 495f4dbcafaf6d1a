#ifndef ENGINE2D_EFFECTS_CCTILEDGRID3D_H
#define ENGINE2D_EFFECTS_CCTILEDGRID3D_H

#include "ccTypes.h"
#include "effects/CCGridBase.h"

NS_CC_BEGIN

// One independent quad per cell, so each tile moves alone.
class CCTiledGrid3D : public CCGridBase
{
public:
    CCTiledGrid3D();
    virtual ~CCTiledGrid3D();

    // Null for sizes without a tile or with more tiles than 16-bit indices reach.
    static CCTiledGrid3D* create(const CCSize& gridSize);

    ccQuad3 tile(const CCPoint& pos);
    ccQuad3 originalTile(const CCPoint& pos);
    void setTile(const CCPoint& pos, const ccQuad3& coords);

    void blit() override;
    void reuse() override;
    void calculateVertexPoints() override;

    // Tiles a grid may hold at most.
    static const unsigned int kMaxTiles = 16384;

private:
    unsigned int tileCount() const { return columns() * rows(); }
    unsigned int tileIndex(const CCPoint& pos) const;
    void freeArrays();

    ccVertex2F* m_pTexCoordinates;
    ccQuad3* m_pVertices;
    ccQuad3* m_pOriginalVertices;
    GLushort* m_pIndices;
};

NS_CC_END

#endif
