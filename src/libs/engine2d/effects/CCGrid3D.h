#ifndef ENGINE2D_EFFECTS_CCGRID3D_H
#define ENGINE2D_EFFECTS_CCGRID3D_H

#include "ccTypes.h"
#include "effects/CCGridBase.h"

NS_CC_BEGIN

// One mesh whose neighbouring cells share their corner vertices.
class CCGrid3D : public CCGridBase
{
public:
    CCGrid3D();
    virtual ~CCGrid3D();

    // Null for sizes without a cell or with more grid points than 16-bit indices reach.
    static CCGrid3D* create(const CCSize& gridSize);

    ccVertex3F vertex(const CCPoint& pos);
    ccVertex3F originalVertex(const CCPoint& pos);
    void setVertex(const CCPoint& pos, const ccVertex3F& vertex);

    void blit() override;
    void reuse() override;
    void calculateVertexPoints() override;

    // Points a grid may hold at most.
    static const unsigned int kMaxPoints = 65536;

private:
    unsigned int pointCount() const { return (columns() + 1) * (rows() + 1); }
    unsigned int vertexIndex(const CCPoint& pos) const;
    void freeArrays();

    ccVertex2F* m_pTexCoordinates;
    ccVertex3F* m_pVertices;
    ccVertex3F* m_pOriginalVertices;
    GLushort* m_pIndices;
};

NS_CC_END

#endif
