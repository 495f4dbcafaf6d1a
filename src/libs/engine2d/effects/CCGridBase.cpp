/*
 * Captures a node's drawing in a texture and puts it back on screen through a mesh that a derived
 * class supplies. Initialisation fixes the grid size, texture, step and shader, then has the
 * derived class build its mesh. Around the node's own drawing, beforeDraw redirects rendering into
 * the texture, and afterDraw ends the capture, restores the projection and calls blit. The two
 * must be paired, because the director's projection travels between them in a member.
 */
#include "effects/CCGridBase.h"

#include <cmath>
#include <cstdlib>

#include "CCCamera.h"
#include "base_nodes/CCNode.h"
#include "ccMacros.h"
#include "effects/CCGrabber.h"
#include "kazmath/GL/matrix.h"
#include "kazmath/mat4.h"
#include "platform/CCCommon.h"
#include "shaders/CCGLProgram.h"
#include "shaders/CCShaderCache.h"
#include "shaders/ccGLStateCache.h"
#include "support/ccUtils.h"
#include "textures/CCTexture2D.h"

NS_CC_BEGIN

namespace {

const unsigned int kBytesPerPixel = 4;

} // namespace

CCGridBase::CCGridBase()
    : m_bActive(false)
    , m_nReuseGrid(0)
    , m_sGridSize(CCSizeZero)
    , m_pTexture(nullptr)
    , m_obStep(CCPointZero)
    , m_pGrabber(nullptr)
    , m_bIsTextureFlipped(false)
    , m_pShaderProgram(nullptr)
    , m_directorProjection(kCCDirectorProjectionDefault)
{
}

CCGridBase::~CCGridBase()
{
    CC_SAFE_RELEASE(m_pTexture);
    CC_SAFE_RELEASE(m_pGrabber);
}

bool CCGridBase::isDrawableSize(const CCSize& gridSize, unsigned int extra, unsigned int maxCount)
{
    const float w = gridSize.width;
    const float h = gridSize.height;
    // Written as a negated test so that NaN, which fails every comparison, is rejected too.
    // Limiting each side here also keeps the casts and the product below in range.
    if (!(w >= 1.0f && h >= 1.0f) || std::floor(w) != w || std::floor(h) != h
        || w > static_cast<float>(maxCount) || h > static_cast<float>(maxCount))
    {
        return false;
    }
    // With extra 1, a 10 x 5 grid counts 11 * 6 = 66 points; with extra 0 it counts its 50 tiles.
    const unsigned long long count = static_cast<unsigned long long>(w + static_cast<float>(extra))
        * static_cast<unsigned long long>(h + static_cast<float>(extra));
    return count <= maxCount;
}

bool CCGridBase::initWithSize(const CCSize& gridSize)
{
    const CCSize s = CCDirector::sharedDirector()->getWinSizeInPixels();
    // The sides are rounded up to powers of two while s stays the content size, so an 800 x 480
    // window gets a 1024 x 512 texture that is only partly used.
    const unsigned int width = ccNextPOT(static_cast<unsigned int>(s.width));
    const unsigned int height = ccNextPOT(static_cast<unsigned int>(s.height));

    void* data = calloc(static_cast<size_t>(width) * height, kBytesPerPixel);
    if (!data)
    {
        CCLog("engine2d: CCGrid: not enough memory.");
        return false;
    }
    CCTexture2D* pTexture = new CCTexture2D();
    pTexture->initWithData(data, kCCTexture2DPixelFormat_RGBA8888, width, height, s);
    free(data);

    initWithSize(gridSize, pTexture, false);
    // The grid took its own reference in the call above, so the creating one is dropped here.
    pTexture->release();
    return true;
}

bool CCGridBase::initWithSize(const CCSize& gridSize, CCTexture2D* pTexture, bool bFlipped)
{
    CCAssert(pTexture != nullptr, "");
    m_bActive = false;
    m_nReuseGrid = 0;
    m_sGridSize = gridSize;

    // Retaining before releasing keeps the texture alive when the grid is initialised again with
    // the one it already holds.
    pTexture->retain();
    CC_SAFE_RELEASE(m_pTexture);
    m_pTexture = pTexture;
    m_bIsTextureFlipped = bFlipped;

    const CCSize texSize = m_pTexture->getContentSize();
    // The step is the size of one cell: 480 across 10 columns gives 48.
    m_obStep.x = texSize.width / m_sGridSize.width;
    m_obStep.y = texSize.height / m_sGridSize.height;

    CC_SAFE_RELEASE(m_pGrabber);
    m_pGrabber = new CCGrabber();
    m_pGrabber->grab(m_pTexture);

    m_pShaderProgram = CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTexture);
    // This comes last because a mesh is built from the texture, step and flip flag set above.
    calculateVertexPoints();
    return true;
}

void CCGridBase::setActive(bool bActive)
{
    m_bActive = bActive;
    if (!bActive)
    {
        CCDirector* pDirector = CCDirector::sharedDirector();
        pDirector->setProjection(pDirector->getProjection());
    }
}

void CCGridBase::set2DProjection()
{
    const CCSize size = CCDirector::sharedDirector()->getWinSizeInPixels();
    glViewport(0, 0, static_cast<GLsizei>(size.width), static_cast<GLsizei>(size.height));

    kmGLMatrixMode(KM_GL_PROJECTION);
    kmGLLoadIdentity();
    kmMat4 orthoMatrix;
    // One unit is one pixel with the origin at the bottom left: x = 0 maps to -1 and x =
    // size.width to 1.
    kmMat4OrthographicProjection(&orthoMatrix, 0, size.width, 0, size.height, -1, 1);
    kmGLMultMatrix(&orthoMatrix);

    kmGLMatrixMode(KM_GL_MODELVIEW);
    kmGLLoadIdentity();

    ccSetProjectionMatrixDirty();
}

void CCGridBase::beforeDraw()
{
    m_directorProjection = CCDirector::sharedDirector()->getProjection();
    set2DProjection();
    m_pGrabber->beforeRender(m_pTexture);
}

void CCGridBase::afterDraw(CCNode* pTarget)
{
    m_pGrabber->afterRender(m_pTexture);
    CCDirector::sharedDirector()->setProjection(m_directorProjection);

    CCCamera* pCamera = pTarget->getCamera();
    if (pCamera->isDirty())
    {
        // Moving to the anchor point and back makes the camera transform act about that point
        // instead of the origin.
        const CCPoint& offset = pTarget->getAnchorPointInPoints();
        kmGLTranslatef(offset.x, offset.y, 0);
        pCamera->locate();
        kmGLTranslatef(-offset.x, -offset.y, 0);
    }

    ccGLBindTexture2D(m_pTexture->getName());
    blit();
}

void CCGridBase::blit()
{
    // The base has no mesh, so derived classes must override this and the two methods below.
    CCAssert(0, "");
}

void CCGridBase::reuse()
{
    CCAssert(0, "");
}

void CCGridBase::calculateVertexPoints()
{
    CCAssert(0, "");
}

NS_CC_END
