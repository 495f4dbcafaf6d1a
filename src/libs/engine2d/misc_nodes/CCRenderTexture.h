#ifndef ENGINE2D_MISC_NODES_CCRENDERTEXTURE_H
#define ENGINE2D_MISC_NODES_CCRENDERTEXTURE_H

#include "base_nodes/CCNode.h"
#include "platform/CCImage.h"
#include "textures/CCTexture2DPixelFormat.h"

NS_CC_BEGIN

class CCSprite;
class CCTexture2D;

typedef enum eImageFormat
{
    kCCImageFormatJPEG = 0,
    kCCImageFormatPNG = 1,
} tCCImageFormat;

// An off-screen target: what is drawn between begin and end lands in a texture, which a
// sprite shows and which can be read back or saved.
class CCRenderTexture : public CCNode
{
public:
    CCRenderTexture();
    virtual ~CCRenderTexture();

    static CCRenderTexture* create(int w, int h, CCTexture2DPixelFormat eFormat, GLuint uDepthStencilFormat);
    static CCRenderTexture* create(int w, int h, CCTexture2DPixelFormat eFormat);
    static CCRenderTexture* create(int w, int h);

    bool initWithWidthAndHeight(int w, int h, CCTexture2DPixelFormat eFormat);
    bool initWithWidthAndHeight(int w, int h, CCTexture2DPixelFormat eFormat, GLuint uDepthStencilFormat);

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void beginWithClear(float r, float g, float b, float a, float depthValue);
    void beginWithClear(float r, float g, float b, float a, float depthValue, int stencilValue);
    void end();
    void clear(float r, float g, float b, float a);
    void clearDepth(float depthValue);
    void clearStencil(int stencilValue);

    // The texture's pixels in a new image the caller deletes; rows top-down when flipped.
    CCImage* newCCImage(bool flipImage = true);
    // Writes to the path as given, alpha kept where the file type allows it.
    bool saveToFile(const char* szFilePath);
    // Writes under the writable directory, without alpha. Names that climb out of it are
    // refused.
    bool saveToFile(const char* name, tCCImageFormat format);

    void visit() override;
    void draw() override;

    virtual CCSprite* getSprite();
    virtual void setSprite(CCSprite* sprite);

    GLuint getFramebuffer() const { return m_uFBO; }
    GLuint getDepthRenderBuffer() const { return m_uDepthRenderBufffer; }
    CCTexture2D* getTexture() const { return m_pTexture; }

protected:
    void beginWithClear(float r, float g, float b, float a, float depthValue, int stencilValue, GLbitfield flags);

    CCSprite* m_pSprite;
    GLuint m_uFBO;
    GLuint m_uDepthRenderBufffer;
    GLint m_nOldFBO;
    CCTexture2D* m_pTexture;
    CCTexture2D* m_pTextureCopy;
    CCTexture2DPixelFormat m_ePixelFormat;
};

NS_CC_END

#endif
