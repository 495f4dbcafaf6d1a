/*
 * Builds a GL texture from raw pixels, a decoded image, rendered text or a PVR file, and draws it
 * as a quad. Text is rendered into an image first, and images get a format choice and possibly a
 * pixel conversion; both end in initWithData, which charges the script texture budget, creates the
 * GL name and records format and sizes. The PVR path adopts a name its loader made. Two file-level
 * settings, the default alpha format and the PVR premultiplied flag, are read at load time, so
 * they must be set beforehand.
 */
#include "textures/CCTexture2D.h"
#include "textures/ScriptTextureBudget.h"

#include <cstdlib>
#include <vector>

#include "CCConfiguration.h"
#include "CCDirector.h"
#include "ccMacros.h"
#include "platform/CCCommon.h"
#include "platform/CCImage.h"
#include "shaders/CCGLProgram.h"
#include "shaders/CCShaderCache.h"
#include "shaders/ccGLStateCache.h"
#include "support/ccUtils.h"
#include "textures/CCTextBox.h"
#include "textures/CCTextureETC.h"
#include "textures/CCTexturePVR.h"
#include "textures/CCTexturePixelConverter.h"

NS_CC_BEGIN

namespace {

struct FormatInfo
{
    // Passed to GL both as the internal format and as the format of the incoming data.
    GLenum glFormat;
    GLenum glType;
    unsigned int bitsPerPixel;
    const char* name;
    // False for the compressed rows, whose GL enums are zero and so cannot go through glTexImage2D
    // in initWithData.
    bool uploadsRaw;
};

// Indexed by CCTexture2DPixelFormat.
const FormatInfo kFormatInfo[] = {
    {GL_RGBA, GL_UNSIGNED_BYTE, 32, "RGBA8888", true},
    {GL_RGB, GL_UNSIGNED_BYTE, 32, "RGB888", true},
    {GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 16, "RGB565", true},
    {GL_ALPHA, GL_UNSIGNED_BYTE, 8, "A8", true},
    {GL_LUMINANCE, GL_UNSIGNED_BYTE, 8, "I8", true},
    {GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 16, "AI88", true},
    {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 16, "RGBA4444", true},
    {GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 16, "RGB5A1", true},
    {0, 0, 4, "PVRTC4", false},
    {0, 0, 2, "PVRTC2", false},
};
const int kFormatCount = sizeof(kFormatInfo) / sizeof(kFormatInfo[0]);

// RGB888 rows hold 3 bytes per pixel even though the format reports 32 bits.
const unsigned int kRGB888RowBits = 24;
const int kQuadVertices = 4;
const unsigned int kImageChannels = 4;
const unsigned int kImageAlphaChannel = 3;
const unsigned char kOpaqueAlpha = 255;

// A8 and AI88 carry alpha and are left out; so are the PVRTC formats, which therefore never count
// as opaque by format alone.
bool formatHasNoAlpha(CCTexture2DPixelFormat format)
{
    return format == kCCTexture2DPixelFormat_RGB888 || format == kCCTexture2DPixelFormat_RGB565
           || format == kCCTexture2DPixelFormat_I8;
}

// Pictures stored with an alpha channel are often opaque all over; knowing it lets sprites
// draw them without blending. Every alpha format keeps a full alpha at its maximum.
bool everyPixelOpaque(const unsigned char* rgba, unsigned int pixels)
{
    // Expects four bytes per pixel and looks at bytes 3, 7, 11 and so on, stopping at the first
    // that is not 255. Zero pixels count as opaque.
    for (unsigned int i = 0; i < pixels; ++i)
    {
        if (rgba[i * kImageChannels + kImageAlphaChannel] != kOpaqueAlpha)
        {
            return false;
        }
    }
    return true;
}

// Read when an image with alpha is loaded; changing it leaves existing textures as they are.
CCTexture2DPixelFormat g_defaultAlphaPixelFormat = kCCTexture2DPixelFormat_Default;
bool PVRHaveAlphaPremultiplied_ = false;

// Null for a value outside the table, such as -1 or 10, so callers check the result before using
// it.
const FormatInfo* formatInfo(CCTexture2DPixelFormat format)
{
    const int index = static_cast<int>(format);
    return (index >= 0 && index < kFormatCount) ? &kFormatInfo[index] : nullptr;
}

// GL assumes each row starts at a multiple of the alignment, so this picks the largest one that
// divides the row length and leaves no padding to expect. A row of 400 bytes gives 8, 30 bytes
// gives 2 and 9 bytes gives 1.
GLint unpackAlignment(unsigned int bytesPerRow)
{
    if (bytesPerRow % 8 == 0)
    {
        return 8;
    }
    if (bytesPerRow % 4 == 0)
    {
        return 4;
    }
    return bytesPerRow % 2 == 0 ? 2 : 1;
}

// Rounding up to the next power of two changes every other size: 64 stays 64, but 100 becomes 128.
bool isPowerOfTwo(unsigned int value)
{
    return ccNextPOT(value) == value;
}

// Acts on whichever texture is bound, so callers bind theirs first.
void setFilters(GLint minFilter, GLint magFilter)
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
}

} // namespace

CCTexture2D::CCTexture2D()
    : m_ePixelFormat(kCCTexture2DPixelFormat_Default)
    , m_uPixelsWide(0)
    , m_uPixelsHigh(0)
    , m_uName(0)
    , m_fMaxS(0.0f)
    , m_fMaxT(0.0f)
    , m_tContentSize(CCSizeZero)
    , m_bHasPremultipliedAlpha(false)
    , m_bHasMipmaps(false)
    , m_bOpaque(false)
    , m_pShaderProgram(nullptr)
{
}

CCTexture2D::~CCTexture2D()
{
    // The charge is recorded against this object's address, so it has to be given back before the
    // object goes away.
    ScriptTextureBudget::refund(this);
    CC_SAFE_RELEASE(m_pShaderProgram);
    if (m_uName != 0)
    {
        ccGLDeleteTexture(m_uName);
    }
}

// No copy is made: the caller gets its own pointer back, and releaseData later passes it to free,
// so it must come from malloc.
void* CCTexture2D::keepData(void* data, unsigned int length)
{
    CC_UNUSED_PARAM(length);
    return data;
}

void CCTexture2D::releaseData(void* data)
{
    free(data);
}

CCSize CCTexture2D::getContentSize() const
{
    // At a scale factor of 2, an image 200 pixels wide reports 100 points.
    const float scale = CCDirector::sharedDirector()->getContentScaleFactor();
    return CCSizeMake(m_tContentSize.width / scale, m_tContentSize.height / scale);
}

const CCSize& CCTexture2D::getContentSizeInPixels()
{
    return m_tContentSize;
}

void CCTexture2D::setShaderProgram(CCGLProgram* program)
{
    // Retaining before releasing keeps the program alive when the same one is set again. Null
    // clears it, and drawQuad then falls back to the shared program.
    CC_SAFE_RETAIN(program);
    CC_SAFE_RELEASE(m_pShaderProgram);
    m_pShaderProgram = program;
}

bool CCTexture2D::hasPremultipliedAlpha()
{
    return m_bHasPremultipliedAlpha;
}

bool CCTexture2D::hasMipmaps()
{
    return m_bHasMipmaps;
}

bool CCTexture2D::initWithData(const void* data, CCTexture2DPixelFormat pixelFormat, unsigned int pixelsWide,
                               unsigned int pixelsHigh, const CCSize& contentSize)
{
    // The table's 32 bits would overstate RGB888 rows: 10 pixels take 30 bytes, not 40, and an
    // alignment chosen for 40 would make GL read the rows skewed.
    const unsigned int bitsPerPixel =
        pixelFormat == kCCTexture2DPixelFormat_RGB888 ? kRGB888RowBits : bitsPerPixelForFormat(pixelFormat);
    // Charged before any GL object exists, so a refusal leaves the texture name at zero. A 256 x
    // 256 RGBA8888 texture costs 262144 bytes.
    if (!ScriptTextureBudget::charge(this, static_cast<std::size_t>(pixelsWide) * pixelsHigh * bitsPerPixel / 8))
    {
        return false;
    }
    // This is global GL state, left over from the previous upload, so it is set again before
    // glTexImage2D reads the rows.
    glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment(pixelsWide * bitsPerPixel / 8));

    glGenTextures(1, &m_uName);
    ccGLBindTexture2D(m_uName);
    // GL's default minifying filter expects mipmaps; with only level 0 uploaded, the texture would
    // be incomplete until the filter is changed.
    setFilters(GL_LINEAR, GL_LINEAR);
    // Clamping is what OpenGL ES 2 requires for sides that are not powers of two, so it is a
    // starting value that suits any size.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    const FormatInfo* info = formatInfo(pixelFormat);
    CCAssert(info && info->uploadsRaw, "NSInternalInconsistencyException");
    // Null data is allowed: GL then allocates the storage and leaves its contents undefined.
    glTexImage2D(GL_TEXTURE_2D, 0, info->glFormat, static_cast<GLsizei>(pixelsWide),
                 static_cast<GLsizei>(pixelsHigh), 0, info->glFormat, info->glType, data);

    m_tContentSize = contentSize;
    m_uPixelsWide = pixelsWide;
    m_uPixelsHigh = pixelsHigh;
    m_ePixelFormat = pixelFormat;
    // The share of the allocated side that the image covers: 100 pixels of content in a side of
    // 128 gives 0.78125.
    m_fMaxS = contentSize.width / static_cast<float>(pixelsWide);
    m_fMaxT = contentSize.height / static_cast<float>(pixelsHigh);
    m_bHasPremultipliedAlpha = false;
    m_bHasMipmaps = false;
    // Judged by format alone; initPremultipliedATextureWithImage may raise it after looking at the
    // pixels.
    m_bOpaque = formatHasNoAlpha(pixelFormat);

    setShaderProgram(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTexture));
    return true;
}

bool CCTexture2D::initWithImage(CCImage* uiImage)
{
    if (!uiImage)
    {
        CCLog("engine2d: CCTexture2D. Can't create Texture. UIImage is nil");
        return false;
    }
    const unsigned int imageWidth = uiImage->getWidth();
    const unsigned int imageHeight = uiImage->getHeight();
    const unsigned int maxTextureSize =
        static_cast<unsigned int>(CCConfiguration::sharedConfiguration()->getMaxTextureSize());
    // A side equal to the limit still passes. The check comes before any pixels are scanned or
    // converted.
    if (imageWidth > maxTextureSize || imageHeight > maxTextureSize)
    {
        CCLog("engine2d: WARNING: Image (%u x %u) is bigger than the supported %u x %u", imageWidth, imageHeight,
              maxTextureSize, maxTextureSize);
        return false;
    }
    return initPremultipliedATextureWithImage(uiImage, imageWidth, imageHeight);
}

// Chooses the upload format, converts the pixels if needed, uploads them through initWithData and
// then records what only the image knows: premultiplication and opacity.
bool CCTexture2D::initPremultipliedATextureWithImage(CCImage* image, unsigned int width, unsigned int height)
{
    const unsigned char* pixels = image->getData();
    const bool hasAlpha = image->hasAlpha();
    // The scan runs only for 8-bit components with alpha. Without alpha the answer is known at
    // once, and missing pixels or other depths count as not opaque.
    const bool opaque = !hasAlpha
                        || (pixels && image->getBitsPerComponent() == 8 && everyPixelOpaque(pixels, width * height));
    const CCSize imageSize = CCSizeMake(image->getWidth(), image->getHeight());

    CCTexture2DPixelFormat pixelFormat = g_defaultAlphaPixelFormat;
    // The default alpha format applies only to images with alpha; the others get a format without
    // it, picked by component depth.
    if (!hasAlpha)
    {
        pixelFormat = image->getBitsPerComponent() >= 8 ? kCCTexture2DPixelFormat_RGB888
                                                        : kCCTexture2DPixelFormat_RGB565;
    }

    // Must outlive the initWithData call, since pixels may point into it. When convert returns
    // false, the image's own data is uploaded unchanged.
    std::vector<unsigned char> converted;
    if (pixels && CCTexturePixelConverter::convert(pixels, width * height, hasAlpha, pixelFormat, converted))
    {
        pixels = converted.data();
    }
    initWithData(pixels, pixelFormat, width, height, imageSize);

    // These two follow initWithData because it resets both. An opaque picture stored as RGBA4444
    // gets false from the format and true from the scan, and ends up opaque.
    m_bHasPremultipliedAlpha = image->isPremultipliedAlpha();
    m_bOpaque = m_bOpaque || opaque;
    return true;
}

bool CCTexture2D::initWithString(const char* text, const ccFontDefinition& textDefinition)
{
    const CCImage::ETextAlign align = ccTextAlignFor(textDefinition);
    // Brings colour bytes into the range 0 to 1: 51 becomes 0.2.
    const float colourScale = 1.0f / 255.0f;
    const ccFontShadow& shadow = textDefinition.m_shadow;
    const ccFontStroke& stroke = textDefinition.m_stroke;
    const ccFontShadow noShadow;
    // With the shadow off, a default-constructed one is sent, so values left in the definition do
    // not reach the renderer. The stroke gets the same treatment through a zero scale and size.
    const ccFontShadow& shadowSent = shadow.m_shadowEnabled ? shadow : noShadow;
    const float strokeScale = stroke.m_strokeEnabled ? colourScale : 0.0f;
    CCImage* image = new CCImage();
    const bool rendered = image->initWithStringShadowStroke(
        text, ccTextBoxSide(textDefinition.m_dimensions.width), ccTextBoxSide(textDefinition.m_dimensions.height), align,
        textDefinition.m_fontName.c_str(), textDefinition.m_fontSize, textDefinition.m_fontFillColor.r * colourScale,
        textDefinition.m_fontFillColor.g * colourScale, textDefinition.m_fontFillColor.b * colourScale,
        shadow.m_shadowEnabled, shadowSent.m_shadowOffset.width, shadowSent.m_shadowOffset.height,
        shadowSent.m_shadowOpacity, shadowSent.m_shadowBlur, stroke.m_strokeEnabled,
        stroke.m_strokeColor.r * strokeScale, stroke.m_strokeColor.g * strokeScale,
        stroke.m_strokeColor.b * strokeScale, stroke.m_strokeEnabled ? stroke.m_strokeSize : 0.0f);
    // The upload is skipped when rendering failed. The image is only a carrier and is released
    // either way.
    const bool uploaded = rendered && initWithImage(image);
    image->release();
    return uploaded;
}

bool CCTexture2D::initWithPVRFile(const char* file)
{
    CCTexturePVR* pvr = new CCTexturePVR();
    if (!pvr->initWithContentsOfFile(file))
    {
        CCLog("engine2d: Couldn't load PVR image %s", file);
        return false;
    }
    // The name is taken over below and used after the loader is released, so the loader has to be
    // told to leave it alive first.
    pvr->setRetainName(true);
    m_uName = pvr->getName();
    // Content and allocated size are the same here, so the image covers the whole texture.
    m_fMaxS = 1.0f;
    m_fMaxT = 1.0f;
    m_uPixelsWide = pvr->getWidth();
    m_uPixelsHigh = pvr->getHeight();
    m_tContentSize = CCSizeMake(static_cast<float>(m_uPixelsWide), static_cast<float>(m_uPixelsHigh));
    // Taken from the file-level setting, whereas the image path asks the image itself.
    m_bHasPremultipliedAlpha = PVRHaveAlphaPremultiplied_;
    m_ePixelFormat = pvr->getFormat();
    m_bHasMipmaps = pvr->getNumberOfMipmaps() > 1;
    m_bOpaque = formatHasNoAlpha(m_ePixelFormat);
    pvr->release();
    return true;
}

bool CCTexture2D::initWithETCFile(const char* file)
{
    CCTextureETC* etc = new CCTextureETC();
    const bool loaded = etc->initWithFile(file);
    etc->release();
    if (!loaded)
    {
        CCLog("engine2d: Couldn't load ETC image %s", file);
    }
    return loaded;
}

void CCTexture2D::drawAtPoint(const CCPoint& point)
{
    // Allocated side times covered share gives back the image's own size: 128 x 0.78125 is 100.
    const GLfloat width = static_cast<GLfloat>(m_uPixelsWide) * m_fMaxS;
    const GLfloat height = static_cast<GLfloat>(m_uPixelsHigh) * m_fMaxT;
    const GLfloat vertices[] = {
        point.x, point.y, width + point.x, point.y, point.x, height + point.y, width + point.x, height + point.y,
    };
    drawQuad(vertices);
}

void CCTexture2D::drawInRect(const CCRect& rect)
{
    const GLfloat left = rect.origin.x;
    const GLfloat bottom = rect.origin.y;
    const GLfloat right = rect.origin.x + rect.size.width;
    const GLfloat top = rect.origin.y + rect.size.height;
    // Lower left, lower right, upper left, upper right: the strip order that drawQuad's texture
    // coordinates are paired with.
    const GLfloat vertices[] = {left, bottom, right, bottom, left, top, right, top};
    drawQuad(vertices);
}

void CCTexture2D::drawQuad(const GLfloat* vertices)
{
    // The lower corners take m_fMaxT and the upper ones 0, because the first uploaded row is the
    // top of the picture.
    const GLfloat coordinates[] = {0.0f, m_fMaxT, m_fMaxS, m_fMaxT, 0.0f, 0.0f, m_fMaxS, 0.0f};
    // Textures loaded from PVR files keep no program; they draw with the plain textured one.
    CCGLProgram* program = m_pShaderProgram ? m_pShaderProgram
                                            : CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTexture);
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_Position | kCCVertexAttribFlag_TexCoords);
    program->use();
    program->setUniformsForBuiltins();
    ccGLBindTexture2D(m_uName);
    // Both pointers are addresses in client memory, so no array buffer may be bound here; GL would
    // read them as offsets into it.
    glVertexAttribPointer(kCCVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, vertices);
    glVertexAttribPointer(kCCVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, 0, coordinates);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, kQuadVertices);
}

void CCTexture2D::setTexParameters(ccTexParams* texParams)
{
    // A 100 x 128 texture may repeat vertically but must clamp horizontally.
    CCAssert((isPowerOfTwo(m_uPixelsWide) || texParams->wrapS == GL_CLAMP_TO_EDGE)
                 && (isPowerOfTwo(m_uPixelsHigh) || texParams->wrapT == GL_CLAMP_TO_EDGE),
             "GL_CLAMP_TO_EDGE should be used in NPOT dimensions");
    ccGLBindTexture2D(m_uName);
    setFilters(texParams->minFilter, texParams->magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, texParams->wrapS);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, texParams->wrapT);
}

void CCTexture2D::setAliasTexParameters()
{
    ccGLBindTexture2D(m_uName);
    // The minifying filter has to name a mipmap mode for the smaller levels to be used at all, so
    // the choice depends on m_bHasMipmaps.
    setFilters(m_bHasMipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST, GL_NEAREST);
}

void CCTexture2D::setAntiAliasTexParameters()
{
    ccGLBindTexture2D(m_uName);
    setFilters(m_bHasMipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR, GL_LINEAR);
}

void CCTexture2D::generateMipmap()
{
    CCAssert(isPowerOfTwo(m_uPixelsWide) && isPowerOfTwo(m_uPixelsHigh), "Mipmap texture only works in POT textures");
    ccGLBindTexture2D(m_uName);
    glGenerateMipmap(GL_TEXTURE_2D);
    // The filters stay as they were; a later call to setAliasTexParameters or
    // setAntiAliasTexParameters reads this flag and switches to a mipmap mode.
    m_bHasMipmaps = true;
}

const char* CCTexture2D::stringForFormat()
{
    const FormatInfo* info = formatInfo(m_ePixelFormat);
    CCAssert(info, "unrecognized pixel format");
    return info->name;
}

unsigned int CCTexture2D::bitsPerPixelForFormat()
{
    return bitsPerPixelForFormat(m_ePixelFormat);
}

unsigned int CCTexture2D::bitsPerPixelForFormat(CCTexture2DPixelFormat format)
{
    // Gives the table's figure, so RGB888 reports 32 here while initWithData counts 24 for its
    // rows.
    const FormatInfo* info = formatInfo(format);
    CCAssert(info, "unrecognized pixel format");
    return info->bitsPerPixel;
}

void CCTexture2D::setDefaultAlphaPixelFormat(CCTexture2DPixelFormat format)
{
    g_defaultAlphaPixelFormat = format;
}

CCTexture2DPixelFormat CCTexture2D::defaultAlphaPixelFormat()
{
    return g_defaultAlphaPixelFormat;
}

void CCTexture2D::PVRImagesHavePremultipliedAlpha(bool haveAlphaPremultiplied)
{
    // Textures already loaded keep the value they recorded in initWithPVRFile.
    PVRHaveAlphaPremultiplied_ = haveAlphaPremultiplied;
}

NS_CC_END
