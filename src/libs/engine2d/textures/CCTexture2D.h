#ifndef ENGINE2D_TEXTURES_CCTEXTURE2D_H
#define ENGINE2D_TEXTURES_CCTEXTURE2D_H

#include "ccFontDefinition.h"
#include "cocoa/CCGeometry.h"
#include "cocoa/CCObject.h"
#include "platform/CCGLDispatch.h"
#include "textures/CCTexture2DPixelFormat.h"

NS_CC_BEGIN

class CCGLProgram;
class CCImage;

// The parameters setTexParameters hands to GL.
typedef struct _ccTexParams
{
    GLuint minFilter;
    GLuint magFilter;
    GLuint wrapS;
    GLuint wrapT;
} ccTexParams;

// One GL texture holding a 2D image: its pixel format, its allocated size, the share of
// it the image covers, and whether its colours carry premultiplied alpha.
class CCTexture2D : public CCObject
{
public:
    CCTexture2D();
    ~CCTexture2D() override;

    void* keepData(void* data, unsigned int length);
    void releaseData(void* data);

    bool initWithData(const void* data, CCTexture2DPixelFormat pixelFormat, unsigned int pixelsWide,
                      unsigned int pixelsHigh, const CCSize& contentSize);
    bool initWithImage(CCImage* uiImage);
    // Renders the text with the definition's font, box, alignments, colour, shadow and
    // stroke (sizes in pixels) and uploads the bitmap; false, texture empty, on failure.
    bool initWithString(const char* text, const ccFontDefinition& textDefinition);
    bool initWithPVRFile(const char* file);
    bool initWithETCFile(const char* file);

    // Draws the whole texture with its lower-left corner at the point, or stretched over
    // the rectangle, with the current matrices.
    void drawAtPoint(const CCPoint& point);
    void drawInRect(const CCRect& rect);

    // A side that is not a power of two must clamp to its edge.
    void setTexParameters(ccTexParams* texParams);
    void setAntiAliasTexParameters();
    void setAliasTexParameters();
    // Only for textures whose sides are powers of two.
    void generateMipmap();

    const char* stringForFormat();
    unsigned int bitsPerPixelForFormat();
    unsigned int bitsPerPixelForFormat(CCTexture2DPixelFormat format);

    static void setDefaultAlphaPixelFormat(CCTexture2DPixelFormat format);
    static CCTexture2DPixelFormat defaultAlphaPixelFormat();
    static void PVRImagesHavePremultipliedAlpha(bool haveAlphaPremultiplied);

    const CCSize& getContentSizeInPixels();
    bool hasPremultipliedAlpha();
    bool hasMipmaps();
    // Every texel's alpha is full: drawn over anything, the texture shows alone.
    bool isOpaque() const { return m_bOpaque; }

    virtual CCTexture2DPixelFormat getPixelFormat() const { return m_ePixelFormat; }
    virtual unsigned int getPixelsWide() const { return m_uPixelsWide; }
    virtual unsigned int getPixelsHigh() const { return m_uPixelsHigh; }
    virtual GLuint getName() const { return m_uName; }
    virtual GLfloat getMaxS() const { return m_fMaxS; }
    virtual void setMaxS(GLfloat maxS) { m_fMaxS = maxS; }
    virtual GLfloat getMaxT() const { return m_fMaxT; }
    virtual void setMaxT(GLfloat maxT) { m_fMaxT = maxT; }
    // In points: the pixel content size divided by the director's content scale factor.
    virtual CCSize getContentSize() const;
    virtual CCGLProgram* getShaderProgram() const { return m_pShaderProgram; }
    virtual void setShaderProgram(CCGLProgram* program);

private:
    CCTexture2D(const CCTexture2D&) = delete;
    CCTexture2D& operator=(const CCTexture2D&) = delete;

    bool initPremultipliedATextureWithImage(CCImage* image, unsigned int pixelsWide, unsigned int pixelsHigh);
    void drawQuad(const GLfloat* vertices);

    CCTexture2DPixelFormat m_ePixelFormat;
    unsigned int m_uPixelsWide;
    unsigned int m_uPixelsHigh;
    GLuint m_uName;
    GLfloat m_fMaxS;
    GLfloat m_fMaxT;
    CCSize m_tContentSize;
    bool m_bHasPremultipliedAlpha;
    bool m_bHasMipmaps;
    bool m_bOpaque;
    CCGLProgram* m_pShaderProgram;
};

NS_CC_END

#endif
