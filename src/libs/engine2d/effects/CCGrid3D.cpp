/*
 * Holds a grid of textured points that can be moved one by one and draws it as indexed triangles.
 * calculateVertexPoints builds the flat mesh, setVertex bends it, and blit draws the current
 * positions. A second copy of the positions serves as the undeformed reference until reuse
 * replaces it with the current shape.
 */
#include "effects/CCGrid3D.h"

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

const unsigned int kIndicesPerCell = 6;

} // namespace

CCGrid3D::CCGrid3D()
    : m_pTexCoordinates(nullptr)
    , m_pVertices(nullptr)
    , m_pOriginalVertices(nullptr)
    , m_pIndices(nullptr)
{
}

CCGrid3D::~CCGrid3D()
{
    freeArrays();
}

CCGrid3D* CCGrid3D::create(const CCSize& gridSize)
{
    if (!isDrawableSize(gridSize, 1, kMaxPoints))
    {
        CCLog("engine2d: CCGrid3D: unsupported grid size %g x %g.", gridSize.width, gridSize.height);
        return nullptr;
    }
    CCGrid3D* pGrid = new CCGrid3D();
    // A new object already holds one reference, so release is what destroys it after a failed
    // init.
    if (!pGrid->initWithSize(gridSize))
    {
        pGrid->release();
        return nullptr;
    }
    pGrid->autorelease();
    return pGrid;
}

void CCGrid3D::freeArrays()
{
    free(m_pTexCoordinates);
    free(m_pVertices);
    free(m_pOriginalVertices);
    free(m_pIndices);
    // Nulling the pointers makes a second call harmless; both the destructor and
    // calculateVertexPoints come through here.
    m_pTexCoordinates = nullptr;
    m_pVertices = nullptr;
    m_pOriginalVertices = nullptr;
    m_pIndices = nullptr;
}

unsigned int CCGrid3D::vertexIndex(const CCPoint& pos) const
{
    CCAssert(pos.x == (unsigned int)pos.x && pos.y == (unsigned int) pos.y, "Numbers must be integers");
    const unsigned int i = static_cast<unsigned int>(pos.x);
    const unsigned int j = static_cast<unsigned int>(pos.y);
    CCAssert(i <= columns() && j <= rows(), "Position outside the grid");
    // Points are stored column by column, each column holding rows + 1 of them. With 3 rows, point
    // (2, 1) is at 2 * 4 + 1 = 9. calculateVertexPoints must number its corners the same way.
    return i * (rows() + 1) + j;
}

ccVertex3F CCGrid3D::vertex(const CCPoint& pos)
{
    return m_pVertices[vertexIndex(pos)];
}

ccVertex3F CCGrid3D::originalVertex(const CCPoint& pos)
{
    return m_pOriginalVertices[vertexIndex(pos)];
}

void CCGrid3D::setVertex(const CCPoint& pos, const ccVertex3F& vertex)
{
    m_pVertices[vertexIndex(pos)] = vertex;
}

void CCGrid3D::blit()
{
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_Position | kCCVertexAttribFlag_TexCoords);
    m_pShaderProgram->use();
    m_pShaderProgram->setUniformsForBuiltins();
    // The pointers refer to client memory, so no array or element buffer may be bound here.
    glVertexAttribPointer(kCCVertexAttrib_Position, 3, GL_FLOAT, GL_FALSE, 0, m_pVertices);
    glVertexAttribPointer(kCCVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, 0, m_pTexCoordinates);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(columns() * rows() * kIndicesPerCell), GL_UNSIGNED_SHORT,
                   m_pIndices);
    ++g_uNumberOfDraws;
}

void CCGrid3D::reuse()
{
    if (m_nReuseGrid > 0)
    {
        // Makes the present shape the new reference, so that whatever reads originalVertex next
        // starts from it. Each use takes one off the count.
        memcpy(m_pOriginalVertices, m_pVertices, pointCount() * sizeof(ccVertex3F));
        --m_nReuseGrid;
    }
}

void CCGrid3D::calculateVertexPoints()
{
    const float width = static_cast<float>(m_pTexture->getPixelsWide());
    const float height = static_cast<float>(m_pTexture->getPixelsHigh());
    const float imageH = m_pTexture->getContentSizeInPixels().height;
    const unsigned int w = columns();
    const unsigned int h = rows();

    // Frees the old arrays before replacing them, so a recalculation also discards any
    // deformation.
    freeArrays();
    m_pTexCoordinates = static_cast<ccVertex2F*>(malloc(pointCount() * sizeof(ccVertex2F)));
    m_pVertices = static_cast<ccVertex3F*>(malloc(pointCount() * sizeof(ccVertex3F)));
    m_pOriginalVertices = static_cast<ccVertex3F*>(malloc(pointCount() * sizeof(ccVertex3F)));
    m_pIndices = static_cast<GLushort*>(malloc(w * h * kIndicesPerCell * sizeof(GLushort)));

    for (unsigned int x = 0; x < w; ++x)
    {
        for (unsigned int y = 0; y < h; ++y)
        {
            // Cells are counted row by row, unlike the points. This only decides where the cell's
            // six indices go.
            const unsigned int idx = (y * w) + x;
            const float x1 = x * m_obStep.x;
            const float x2 = x1 + m_obStep.x;
            const float y1 = y * m_obStep.y;
            const float y2 = y1 + m_obStep.y;

            // Corners run round the cell from its origin. With h = 3, cell (0, 0) has a = 0, b =
            // 4, c = 5 and d = 1. The casts lose nothing while the grid has at most kMaxPoints
            // points, as the highest index is then 65535.
            const GLushort a = static_cast<GLushort>(x * (h + 1) + y);
            const GLushort b = static_cast<GLushort>((x + 1) * (h + 1) + y);
            const GLushort c = static_cast<GLushort>((x + 1) * (h + 1) + (y + 1));
            const GLushort d = static_cast<GLushort>(x * (h + 1) + (y + 1));
            // Two triangles that share the diagonal from b to d.
            const GLushort cellIndices[kIndicesPerCell] = {a, b, d, b, c, d};
            memcpy(&m_pIndices[idx * kIndicesPerCell], cellIndices, sizeof(cellIndices));

            const GLushort corners[4] = {a, b, c, d};
            const ccVertex3F positions[4] = {vertex3(x1, y1, 0), vertex3(x2, y1, 0), vertex3(x2, y2, 0),
                                             vertex3(x1, y2, 0)};
            for (int k = 0; k < 4; ++k)
            {
                // Neighbouring cells write their shared corners again, at the same grid position.
                m_pVertices[corners[k]] = positions[k];
                // A flipped texture is mirrored within the image height, not the texture height:
                // in an image 320 pixels high, y = 0 reads from 320. Dividing by the full texture
                // size then keeps any padding beyond the image out of the mesh.
                const float v = m_bIsTextureFlipped ? imageH - positions[k].y : positions[k].y;
                m_pTexCoordinates[corners[k]] = vertex2(positions[k].x / width, v / height);
            }
        }
    }
    memcpy(m_pOriginalVertices, m_pVertices, pointCount() * sizeof(ccVertex3F));
}

NS_CC_END
