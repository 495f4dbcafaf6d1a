/*
 * Renders into a texture through a framebuffer object of its own, shows the result with a sprite
 * and reads it back for images and files. Initialisation sizes the texture in pixels, attaches it
 * to the framebuffer and builds the sprite. After that, begin saves the matrices and the bound
 * framebuffer and redirects drawing, and end puts them back. The two must be paired and can't be
 * nested on one object, as m_nOldFBO holds a single saved framebuffer. Clearing colour or depth
 * and reading pixels back run inside such a pair.
 */
#include "misc_nodes/CCRenderTexture.h"
#include "textures/ScriptTextureBudget.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "CCConfiguration.h"
#include "CCDirector.h"
#include "base_nodes/CCDrawCulling.h"
#include "ccMacros.h"
#include "effects/CCGridBase.h"
#include "kazmath/GL/matrix.h"
#include "kazmath/mat4.h"
#include "platform/CCCommon.h"
#include "platform/CCFileUtils.h"
#include "platform/CCGLDispatch.h"
#include "sprite_nodes/CCSprite.h"
#include "support/ccUtils.h"
#include "textures/CCTexture2D.h"

NS_CC_BEGIN

namespace {

const char* const kQualcommExtension = "GL_QCOM";
const char* const kNoAlphaOnly = "only RGB and RGBA formats are valid for a render texture";
const int kBytesPerPixel = 4;

} // namespace

CCRenderTexture::CCRenderTexture()
    : m_pSprite(nullptr)
    , m_uFBO(0)
    , m_uDepthRenderBufffer(0)
    , m_nOldFBO(0)
    , m_pTexture(nullptr)
    , m_pTextureCopy(nullptr)
    , m_ePixelFormat(kCCTexture2DPixelFormat_RGBA8888)
{
}

CCRenderTexture::~CCRenderTexture()
{
    CC_SAFE_RELEASE(m_pSprite);
    CC_SAFE_RELEASE(m_pTextureCopy);
    CC_SAFE_RELEASE(m_pTexture);
    if (m_uFBO)
    {
        glDeleteFramebuffers(1, &m_uFBO);
    }
    if (m_uDepthRenderBufffer)
    {
        glDeleteRenderbuffers(1, &m_uDepthRenderBufffer);
    }
}

CCRenderTexture* CCRenderTexture::create(int w, int h, CCTexture2DPixelFormat eFormat, GLuint uDepthStencilFormat)
{
    // Checked before allocating too, so an assertion a script survives leaks nothing.
    CCAssert(eFormat != kCCTexture2DPixelFormat_A8, kNoAlphaOnly);
    CCRenderTexture* pRet = new CCRenderTexture();
    if (pRet->initWithWidthAndHeight(w, h, eFormat, uDepthStencilFormat))
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_DELETE(pRet);
    return nullptr;
}

CCRenderTexture* CCRenderTexture::create(int w, int h, CCTexture2DPixelFormat eFormat)
{
    return create(w, h, eFormat, 0);
}

CCRenderTexture* CCRenderTexture::create(int w, int h)
{
    return create(w, h, kCCTexture2DPixelFormat_RGBA8888, 0);
}

bool CCRenderTexture::initWithWidthAndHeight(int w, int h, CCTexture2DPixelFormat eFormat)
{
    return initWithWidthAndHeight(w, h, eFormat, 0);
}

// Returns false when the budget, memory or the texture refuses. Those exits come before the new
// framebuffer is bound, so they have no framebuffer binding to restore. A depth format of 0 means
// no depth buffer.
bool CCRenderTexture::initWithWidthAndHeight(int w, int h, CCTexture2DPixelFormat eFormat,
                                             GLuint uDepthStencilFormat)
{
    CCAssert(eFormat != kCCTexture2DPixelFormat_A8, kNoAlphaOnly);

    // Sizes come in points and are turned into pixels, with fractions dropped: 101 at a scale of
    // 1.5 gives 151.
    const float scale = CCDirector::sharedDirector()->getContentScaleFactor();
    w = static_cast<int>(w * scale);
    h = static_cast<int>(h * scale);

    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_nOldFBO);

    unsigned int powW = static_cast<unsigned int>(w);
    unsigned int powH = static_cast<unsigned int>(h);
    CCConfiguration* configuration = CCConfiguration::sharedConfiguration();
    // Without support for other sizes the storage grows to the next power of two while the content
    // size stays: 200 by 100 pixels are stored as 256 by 128.
    if (!configuration->supportsNPOT())
    {
        powW = ccNextPOT(powW);
        powH = ccNextPOT(powH);
    }

    // Tested on the padded size, before the buffer is allocated: 256 by 128 at 4 bytes is 131072
    // bytes. The cast comes first so that the product is computed in size_t.
    if (!ScriptTextureBudget::fits(static_cast<size_t>(powW) * powH * kBytesPerPixel))
    {
        return false;
    }
    std::vector<unsigned char> zeros;
    try
    {
        zeros.assign(static_cast<size_t>(powW) * powH * kBytesPerPixel, 0);
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }

    m_ePixelFormat = eFormat;
    const CCSize contentSize(static_cast<float>(w), static_cast<float>(h));
    CC_SAFE_RELEASE(m_pTexture);
    m_pTexture = new CCTexture2D();
    if (!m_pTexture->initWithData(zeros.data(), m_ePixelFormat, powW, powH, contentSize))
    {
        CC_SAFE_RELEASE_NULL(m_pTexture);
        return false;
    }

    GLint oldRBO = 0;
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &oldRBO);

    if (configuration->checkForGLExtension(kQualcommExtension))
    {
        CC_SAFE_RELEASE(m_pTextureCopy);
        m_pTextureCopy = new CCTexture2D();
        m_pTextureCopy->initWithData(zeros.data(), m_ePixelFormat, powW, powH, contentSize);
    }

    glGenFramebuffers(1, &m_uFBO);
    glBindFramebuffer(GL_FRAMEBUFFER, m_uFBO);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_pTexture->getName(), 0);

    if (uDepthStencilFormat != 0)
    {
        glGenRenderbuffers(1, &m_uDepthRenderBufffer);
        glBindRenderbuffer(GL_RENDERBUFFER, m_uDepthRenderBufffer);
        // The storage has the texture's padded size, not the content size, as OpenGL ES 2 wants
        // the attachments of one framebuffer equal in size.
        glRenderbufferStorage(GL_RENDERBUFFER, uDepthStencilFormat, static_cast<GLsizei>(powW),
                              static_cast<GLsizei>(powH));
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_uDepthRenderBufffer);
        // This format packs depth and stencil together, so the one renderbuffer serves as both
        // attachments. With any other format no stencil is attached.
        if (uDepthStencilFormat == GL_DEPTH24_STENCIL8_OES)
        {
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_uDepthRenderBufffer);
        }
    }

    CCAssert(glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE,
             "Could not attach texture to framebuffer");

    m_pTexture->setAliasTexParameters();

    // The render texture keeps its own reference, so the texture it draws into lives as
    // long as it does even when its sprite is replaced.
    setSprite(CCSprite::createWithTexture(m_pTexture));
    // GL stores the bottom row of a drawing first while a sprite takes the first row as its top,
    // so the sprite is mirrored to stand upright.
    m_pSprite->setScaleY(-1);
    ccBlendFunc blend = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    m_pSprite->setBlendFunc(blend);

    glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(oldRBO));
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_nOldFBO));

    addChild(m_pSprite);
    return true;
}

CCSprite* CCRenderTexture::getSprite()
{
    return m_pSprite;
}

// Only swaps the reference: the child list is left alone, and visit draws whatever m_pSprite
// points to. Retaining first keeps the sprite alive when the same one is passed again.
void CCRenderTexture::setSprite(CCSprite* sprite)
{
    CC_SAFE_RETAIN(sprite);
    CC_SAFE_RELEASE(m_pSprite);
    m_pSprite = sprite;
}

void CCRenderTexture::begin()
{
    // What lands in the texture is cut by the texture's bounds, not by the window's boxes.
    CCDrawCulling::openWhole();
    // Both stacks are pushed here and popped in end, so the matrix changes below don't outlast the
    // pair.
    kmGLMatrixMode(KM_GL_PROJECTION);
    kmGLPushMatrix();
    kmGLMatrixMode(KM_GL_MODELVIEW);
    kmGLPushMatrix();

    CCDirector* director = CCDirector::sharedDirector();
    director->setProjection(director->getProjection());

    const CCSize& texSize = m_pTexture->getContentSizeInPixels();
    const CCSize size = director->getWinSizeInPixels();
    const float widthRatio = size.width / texSize.width;
    const float heightRatio = size.height / texSize.height;

    glViewport(0, 0, static_cast<GLsizei>(texSize.width), static_cast<GLsizei>(texSize.height));

    // Content laid out for the window lands in the texture at the same pixel scale.
    kmMat4 orthoMatrix;
    // The box from -1/ratio to 1/ratio scales by the ratio. For a 960 pixel window and a 240 pixel
    // texture the ratio is 4 and the box runs from -0.25 to 0.25, so drawing grows fourfold to
    // offset a viewport a quarter as wide.
    kmMat4OrthographicProjection(&orthoMatrix, -1.0f / widthRatio, 1.0f / widthRatio, -1.0f / heightRatio,
                                 1.0f / heightRatio, -1, 1);
    kmGLMultMatrix(&orthoMatrix);

    // Read on each begin, since the target in force may differ from the one at creation. A second
    // begin before end would store m_uFBO here and lose the outer target.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_nOldFBO);
    glBindFramebuffer(GL_FRAMEBUFFER, m_uFBO);

    if (m_pTextureCopy)
    {
        // Clearing happens with the copy attached, so the colours in the real texture are kept; a
        // depth buffer stays attached throughout and is cleared.
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_pTextureCopy->getName(), 0);
        CHECK_GL_ERROR_DEBUG();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_pTexture->getName(), 0);
    }
}

void CCRenderTexture::beginWithClear(float r, float g, float b, float a)
{
    beginWithClear(r, g, b, a, 0, 0, GL_COLOR_BUFFER_BIT);
}

void CCRenderTexture::beginWithClear(float r, float g, float b, float a, float depthValue)
{
    beginWithClear(r, g, b, a, depthValue, 0, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void CCRenderTexture::beginWithClear(float r, float g, float b, float a, float depthValue, int stencilValue)
{
    beginWithClear(r, g, b, a, depthValue, stencilValue,
                   GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void CCRenderTexture::beginWithClear(float r, float g, float b, float a, float depthValue, int stencilValue,
                                     GLbitfield flags)
{
    // Has to come first because glClear acts on the framebuffer bound at that moment.
    begin();

    GLfloat clearColor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    GLfloat depthClearValue = 0.0f;
    GLint stencilClearValue = 0;
    // Just the clear values named by the flags are read, changed and later restored, so code
    // outside that relies on its own clear colour, depth or stencil isn't affected.
    if (flags & GL_COLOR_BUFFER_BIT)
    {
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor);
        glClearColor(r, g, b, a);
    }
    if (flags & GL_DEPTH_BUFFER_BIT)
    {
        glGetFloatv(GL_DEPTH_CLEAR_VALUE, &depthClearValue);
        glClearDepthf(depthValue);
    }
    if (flags & GL_STENCIL_BUFFER_BIT)
    {
        glGetIntegerv(GL_STENCIL_CLEAR_VALUE, &stencilClearValue);
        glClearStencil(stencilValue);
    }

    glClear(flags);

    if (flags & GL_COLOR_BUFFER_BIT)
    {
        glClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]);
    }
    if (flags & GL_DEPTH_BUFFER_BIT)
    {
        glClearDepthf(depthClearValue);
    }
    if (flags & GL_STENCIL_BUFFER_BIT)
    {
        glClearStencil(stencilClearValue);
    }
}

// Undoes begin: the framebuffer saved there is bound again and the viewport reset before the two
// matrix stacks are popped. The mode is left at model-view. Calling it without begin would pop
// matrices that belong to someone else.
void CCRenderTexture::end()
{
    CCDirector* director = CCDirector::sharedDirector();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_nOldFBO));
    director->setViewport();

    kmGLMatrixMode(KM_GL_PROJECTION);
    kmGLPopMatrix();
    kmGLMatrixMode(KM_GL_MODELVIEW);
    kmGLPopMatrix();
    CCDrawCulling::restore();
}

void CCRenderTexture::clear(float r, float g, float b, float a)
{
    beginWithClear(r, g, b, a);
    end();
}

void CCRenderTexture::clearDepth(float depthValue)
{
    begin();
    GLfloat depthClearValue = 0.0f;
    glGetFloatv(GL_DEPTH_CLEAR_VALUE, &depthClearValue);
    glClearDepthf(depthValue);
    glClear(GL_DEPTH_BUFFER_BIT);
    glClearDepthf(depthClearValue);
    end();
}

void CCRenderTexture::clearStencil(int stencilValue)
{
    GLint stencilClearValue = 0;
    glGetIntegerv(GL_STENCIL_CLEAR_VALUE, &stencilClearValue);
    glClearStencil(stencilValue);
    glClear(GL_STENCIL_BUFFER_BIT);
    glClearStencil(stencilClearValue);
}

// Replaces the usual child traversal: m_pSprite and draw are all that is shown, so other nodes
// added as children don't appear.
void CCRenderTexture::visit()
{
    if (!m_bVisible)
    {
        return;
    }
    kmGLPushMatrix();
    CCGridBase* pGrid = activeGrid();
    if (pGrid)
    {
        pGrid->beforeDraw();
        transformAncestors();
    }
    transform();
    if (m_pSprite)
    {
        m_pSprite->visit();
    }
    draw();
    if (pGrid)
    {
        pGrid->afterDraw(this);
    }
    kmGLPopMatrix();
    m_uOrderOfArrival = 0;
}

void CCRenderTexture::draw()
{
}

// Reads the texture back through begin and end, then gives the pixels to a new image. Null means
// there was no texture or no memory for the two buffers, which are allocated before begin so that
// a failure can't leave the pair open.
CCImage* CCRenderTexture::newCCImage(bool flipImage)
{
    CCAssert(m_ePixelFormat == kCCTexture2DPixelFormat_RGBA8888, "only RGBA8888 can be saved as image");
    if (!m_pTexture)
    {
        return nullptr;
    }
    const CCSize& s = m_pTexture->getContentSizeInPixels();
    const int nSavedBufferWidth = static_cast<int>(s.width);
    const int nSavedBufferHeight = static_cast<int>(s.height);
    const size_t rowBytes = static_cast<size_t>(nSavedBufferWidth) * kBytesPerPixel;
    const size_t total = rowBytes * static_cast<size_t>(nSavedBufferHeight);

    std::vector<unsigned char> pTempData;
    std::vector<unsigned char> pBuffer;
    try
    {
        pTempData.resize(total);
        pBuffer.resize(total);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }

    begin();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, nSavedBufferWidth, nSavedBufferHeight, GL_RGBA, GL_UNSIGNED_BYTE, pTempData.data());
    end();

    unsigned char* rows = pTempData.data();
    if (flipImage)
    {
        // glReadPixels delivers the bottom row first. With a height of 50, row 0 of the result is
        // taken from row 49 and row 49 from row 0.
        for (int i = 0; i < nSavedBufferHeight; ++i)
        {
            memcpy(&pBuffer[i * rowBytes], &pTempData[(nSavedBufferHeight - i - 1) * rowBytes], rowBytes);
        }
        rows = pBuffer.data();
    }

    CCImage* pImage = new CCImage();
    pImage->initWithImageData(rows, static_cast<int>(total), CCImage::kFmtRawData, nSavedBufferWidth,
                              nSavedBufferHeight, 8);
    return pImage;
}

bool CCRenderTexture::saveToFile(const char* szFilePath)
{
    // Flipped, as image files commonly run from the top row down.
    CCImage* pImage = newCCImage(true);
    if (!pImage)
    {
        return false;
    }
    const bool bRet = pImage->saveToFile(szFilePath, false);
    delete pImage;
    return bRet;
}

bool CCRenderTexture::saveToFile(const char* name, tCCImageFormat format)
{
    CCAssert(format == kCCImageFormatJPEG || format == kCCImageFormatPNG,
             "the image can only be saved as JPG or PNG format");
    if (!name || ccFileNameClimbsOut(name))
    {
        CCLog("engine2d: CCRenderTexture: refused file name %s", name ? name : "(null)");
        return false;
    }
    CCImage* pImage = newCCImage(true);
    if (!pImage)
    {
        return false;
    }
    // The name is joined on with no separator, so the writable path has to end in one.
    const std::string fullpath = CCFileUtils::sharedFileUtils()->getWritablePath() + name;
    const bool bRet = pImage->saveToFile(fullpath.c_str(), true);
    delete pImage;
    return bRet;
}

NS_CC_END
