/*
 * Draws the captured texture as separate quads, each with four vertices of its own, so that moving
 * one tile leaves its neighbours in place. Creation checks the size, and the base's initialisation
 * then calls calculateVertexPoints, which fills the arrays that blit hands to GL. Setting a tile
 * changes only its current position; the original positions stay as the reference until reuse
 * overwrites them. Tiles are ordered column by column, and tileIndex and the fill loop must agree
 * on that.
 */
#include "effects/CCTiledGrid3D.h"

#include <cstdlib>
#include <cstring>

#include "CCDirector.h"
#include "ccMacros.h"
#include "platform/CCCommon.h"
#include "platform/CCGLDispatch.h"
#include "shaders/CCGLProgram.h"
#include "shaders/ccGLStateCache.h"
#include "textures/CCTexture2D.h"

NS_CC_BEGIN

namespace {

// Two triangles of three corners each.
const unsigned int kIndicesPerTile = 6;
const unsigned int kCornersPerTile = 4;

} // namespace

CCTiledGrid3D::CCTiledGrid3D()
    : m_pTexCoordinates(nullptr)
    , m_pVertices(nullptr)
    , m_pOriginalVertices(nullptr)
    , m_pIndices(nullptr)
{
}

CCTiledGrid3D::~CCTiledGrid3D()
{
    freeArrays();
}

CCTiledGrid3D* CCTiledGrid3D::create(const CCSize& gridSize)
{
    // Tiles are counted rather than grid points, hence the extra of 0. At the limit, 16384 tiles *
    // 4 corners make 65536 vertices, so the highest index is 65535, the largest a GLushort holds.
    if (!isDrawableSize(gridSize, 0, kMaxTiles))
    {
        CCLog("engine2d: CCTiledGrid3D: unsupported grid size %g x %g.", gridSize.width, gridSize.height);
        return nullptr;
    }
    CCTiledGrid3D* pGrid = new CCTiledGrid3D();
    if (!pGrid->initWithSize(gridSize))
    {
        pGrid->release();
        return nullptr;
    }
    pGrid->autorelease();
    return pGrid;
}

void CCTiledGrid3D::freeArrays()
{
    free(m_pTexCoordinates);
    free(m_pVertices);
    free(m_pOriginalVertices);
    free(m_pIndices);
    // Clearing the pointers lets this run repeatedly: before each rebuild of the mesh and again
    // from the destructor.
    m_pTexCoordinates = nullptr;
    m_pVertices = nullptr;
    m_pOriginalVertices = nullptr;
    m_pIndices = nullptr;
}

unsigned int CCTiledGrid3D::tileIndex(const CCPoint& pos) const
{
    CCAssert(pos.x == (unsigned int)pos.x && pos.y == (unsigned int) pos.y, "Numbers must be integers");
    const unsigned int i = static_cast<unsigned int>(pos.x);
    const unsigned int j = static_cast<unsigned int>(pos.y);
    CCAssert(i < columns() && j < rows(), "Position outside the grid");
    // With 5 rows, tile (2, 3) is at 5 * 2 + 3 = 13. Multiplying by the rows, not the columns,
    // matches the fill order in calculateVertexPoints.
    return rows() * i + j;
}

ccQuad3 CCTiledGrid3D::tile(const CCPoint& pos)
{
    return m_pVertices[tileIndex(pos)];
}

ccQuad3 CCTiledGrid3D::originalTile(const CCPoint& pos)
{
    return m_pOriginalVertices[tileIndex(pos)];
}

void CCTiledGrid3D::setTile(const CCPoint& pos, const ccQuad3& coords)
{
    m_pVertices[tileIndex(pos)] = coords;
}

void CCTiledGrid3D::blit()
{
    m_pShaderProgram->use();
    m_pShaderProgram->setUniformsForBuiltins();
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_Position | kCCVertexAttribFlag_TexCoords);
    // A stride of 0 reads the quads as tightly packed corners, so the member order of ccQuad3 must
    // match the order of the texture coordinates: bl, br, tl, tr.
    glVertexAttribPointer(kCCVertexAttrib_Position, 3, GL_FLOAT, GL_FALSE, 0, m_pVertices);
    glVertexAttribPointer(kCCVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, 0, m_pTexCoordinates);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(tileCount() * kIndicesPerTile), GL_UNSIGNED_SHORT, m_pIndices);
    ++g_uNumberOfDraws;
}

void CCTiledGrid3D::reuse()
{
    // Each count pays for one reuse, which makes the current positions the new originals. At zero
    // the originals are left alone.
    if (m_nReuseGrid > 0)
    {
        memcpy(m_pOriginalVertices, m_pVertices, tileCount() * sizeof(ccQuad3));
        --m_nReuseGrid;
    }
}

void CCTiledGrid3D::calculateVertexPoints()
{
    // Texture coordinates are fractions of the whole texture, padding included: where points equal
    // pixels, the right edge of an 800 wide image in a 1024 wide texture is 800 / 1024 = 0.78125.
    const float width = static_cast<float>(m_pTexture->getPixelsWide());
    const float height = static_cast<float>(m_pTexture->getPixelsHigh());
    const float imageH = m_pTexture->getContentSizeInPixels().height;
    const unsigned int numQuads = tileCount();

    // Arrays from an earlier initialisation are dropped first, since the tile count may have
    // changed.
    freeArrays();
    m_pVertices = static_cast<ccQuad3*>(malloc(numQuads * sizeof(ccQuad3)));
    m_pOriginalVertices = static_cast<ccQuad3*>(malloc(numQuads * sizeof(ccQuad3)));
    m_pTexCoordinates = static_cast<ccVertex2F*>(malloc(numQuads * kCornersPerTile * sizeof(ccVertex2F)));
    m_pIndices = static_cast<GLushort*>(malloc(numQuads * kIndicesPerTile * sizeof(GLushort)));

    for (unsigned int x = 0; x < columns(); ++x)
    {
        for (unsigned int y = 0; y < rows(); ++y)
        {
            const unsigned int k = x * rows() + y;
            const float x1 = x * m_obStep.x;
            const float x2 = x1 + m_obStep.x;
            const float y1 = y * m_obStep.y;
            const float y2 = y1 + m_obStep.y;
            m_pVertices[k].bl = vertex3(x1, y1, 0);
            m_pVertices[k].br = vertex3(x2, y1, 0);
            m_pVertices[k].tl = vertex3(x1, y2, 0);
            m_pVertices[k].tr = vertex3(x2, y2, 0);

            // Flipping affects only where the texture is sampled, not where the tile lies: with
            // imageH 480, a corner at y 0 samples row 480.
            const float newY1 = m_bIsTextureFlipped ? imageH - y1 : y1;
            const float newY2 = m_bIsTextureFlipped ? imageH - y2 : y2;
            ccVertex2F* coords = &m_pTexCoordinates[k * kCornersPerTile];
            coords[0] = vertex2(x1 / width, newY1 / height);
            coords[1] = vertex2(x2 / width, newY1 / height);
            coords[2] = vertex2(x1 / width, newY2 / height);
            coords[3] = vertex2(x2 / width, newY2 / height);
        }
    }

    for (unsigned int k = 0; k < numQuads; ++k)
    {
        // Tile 2 owns vertices 8 to 11 and gets the indices 8, 9, 10 and 9, 10, 11, two triangles
        // that share the br-tl diagonal.
        const GLushort bl = static_cast<GLushort>(k * kCornersPerTile);
        const GLushort br = static_cast<GLushort>(bl + 1);
        const GLushort tl = static_cast<GLushort>(bl + 2);
        const GLushort tr = static_cast<GLushort>(bl + 3);
        const GLushort tileIndices[kIndicesPerTile] = {bl, br, tl, br, tl, tr};
        memcpy(&m_pIndices[k * kIndicesPerTile], tileIndices, sizeof(tileIndices));
    }
    // The originals start out equal to the current positions, so an untouched grid draws the image
    // undistorted.
    memcpy(m_pOriginalVertices, m_pVertices, numQuads * sizeof(ccQuad3));
}

NS_CC_END
