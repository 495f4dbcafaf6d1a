/*
 * Fills a bitmap from an encoded file or memory block, from raw pixels or from drawn text, and
 * writes it out again as PNG or JPEG. File loading reads the bytes and passes them to
 * initWithImageData, which picks the decoding path; the text methods gather their settings in a
 * tImageInfo for the renderer. Each path ends by handing a finished buffer to adoptPixels, with
 * the size and alpha flags set beside it. When a decoder or the renderer reports failure, that
 * step is not reached and the image keeps what it held.
 */
#include "platform/CCImage.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include <webp/decode.h>

#include "platform/CCFileUtils.h"
#include "platform/ScriptFileAccess.h"
#include "platform/linux/CCImageDecoder.h"
#include "platform/linux/CCImageEncoder.h"
#include "platform/linux/CCTextRenderer.h"

NS_CC_BEGIN

namespace {

const int kBytesPerPixel = CCImageBitmap::kBytesPerPixel;
const int kBitsPerComponent = 8;
const int kMaxSide = static_cast<int>(CCImageBitmap::kMaxSide);
const char kPngMarker[] = ".png";

// Widening each side before the multiplication keeps the sum out of int range: 40000 x 30000
// pixels need 4,800,000,000 bytes, more than a 32-bit int can hold.
std::size_t bufferSize(int width, int height)
{
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kBytesPerPixel;
}

// Copies the colour bytes of each pixel and skips its alpha byte, so pixel 2 is read from byte 8
// and lands at byte 6. The colours are not blended or rescaled on the way.
std::vector<unsigned char> dropAlpha(const unsigned char* rgba, std::size_t pixelCount)
{
    std::vector<unsigned char> rgb(pixelCount * CCImageEncoder::kRgbChannels);
    for (std::size_t i = 0; i < pixelCount; ++i)
    {
        memcpy(&rgb[i * CCImageEncoder::kRgbChannels], rgba + i * kBytesPerPixel, CCImageEncoder::kRgbChannels);
    }
    return rgb;
}

} // namespace

// The null pixel pointer marks an empty image: saveToFile refuses it, and the first adoptPixels
// can delete it without effect.
CCImage::CCImage()
    : m_nWidth(0)
    , m_nHeight(0)
    , m_nBitsPerComponent(0)
    , m_pData(nullptr)
    , m_bHasAlpha(false)
    , m_bPreMulti(false)
{
}

CCImage::~CCImage()
{
    delete[] m_pData;
}

bool CCImage::initWithImageFile(const char* strPath, EImageFormat imageType)
{
    const std::string fullPath = CCFileUtils::sharedFileUtils()->fullPathForFilename(strPath);
    return initWithImageFileThreadSafe(fullPath.c_str(), imageType);
}

bool CCImage::initWithImageFileThreadSafe(const char* fullpath, EImageFormat imageType)
{
    unsigned long size = 0;
    unsigned char* buffer = CCFileUtils::sharedFileUtils()->getFileData(fullpath, "rb", &size);
    // initWithImageData takes the length as an int, so anything above INT_MAX is refused before
    // the cast. Both sides are passed as 0, which makes kFmtRawData fail on this path: a raw block
    // does not carry its own size.
    const bool decoded = buffer && size > 0 && size <= static_cast<unsigned long>(INT_MAX)
                      && initWithImageData(buffer, static_cast<int>(size), imageType, 0, 0, kBitsPerComponent);
    // The file bytes are released whether or not decoding worked, so the image must hold pixels of
    // its own by now.
    delete[] buffer;
    return decoded;
}

// Width, height and bits per component count only for kFmtRawData; encoded data brings its own
// size. The length check also guards the casts to size_t further down, where a negative length
// would turn into a huge one.
bool CCImage::initWithImageData(void* pData, int nDataLen, EImageFormat eFmt, int nWidth, int nHeight,
                                int nBitsPerComponent)
{
    if (!pData || nDataLen <= 0)
    {
        return false;
    }
    if (eFmt == kFmtRawData)
    {
        return _initWithRawData(pData, nDataLen, nWidth, nHeight, nBitsPerComponent);
    }
    if (eFmt == kFmtWebp)
    {
        return _initWithWebpData(pData, nDataLen);
    }
    return _initWithData(pData, nDataLen);
}

// Takes ownership of the buffer, which must come from new[] because it is freed with delete[]. It
// must not be the buffer already held, since that one is deleted first.
void CCImage::adoptPixels(unsigned char* pixels)
{
    delete[] m_pData;
    m_pData = pixels;
}

bool CCImage::_initWithData(void* pData, int nDataLen)
{
    CCImageBitmap bitmap;
    if (!CCImageDecoder::decode(static_cast<const unsigned char*>(pData), static_cast<std::size_t>(nDataLen), bitmap))
    {
        return false;
    }
    // Without release() the local bitmap would free the pixels on return while m_pData still
    // pointed at them.
    adoptPixels(bitmap.pixels.release());
    m_nWidth = static_cast<unsigned short>(bitmap.width);
    m_nHeight = static_cast<unsigned short>(bitmap.height);
    m_nBitsPerComponent = kBitsPerComponent;
    // The buffer has an alpha byte per pixel even when the source had none, so this is true
    // regardless; the source's own alpha decides only the premultiplied flag.
    m_bHasAlpha = true;
    m_bPreMulti = bitmap.hasAlpha;
    return true;
}

bool CCImage::_initWithWebpData(void* pData, int nDataLen)
{
    WebPDecoderConfig config;
    // The config has to be initialised before its fields are used. WebPGetFeatures then reads the
    // size from the start of the data, so the limits are checked before pixel memory is reserved.
    if (!WebPInitDecoderConfig(&config))
    {
        return false;
    }
    const uint8_t* bytes = static_cast<const uint8_t*>(pData);
    if (WebPGetFeatures(bytes, static_cast<size_t>(nDataLen), &config.input) != VP8_STATUS_OK
        || config.input.width <= 0 || config.input.height <= 0
        || !CCImageBitmap::fitsLimits(static_cast<unsigned>(config.input.width),
                                      static_cast<unsigned>(config.input.height)))
    {
        return false;
    }
    const int width = config.input.width;
    const int height = config.input.height;
    unsigned char* pixels = new (std::nothrow) unsigned char[bufferSize(width, height)];
    if (!pixels)
    {
        return false;
    }
    // With external memory libwebp writes straight into our buffer. The stride is the distance
    // between rows, 400 bytes for a width of 100. The buffer stays ours, so a failed decode has to
    // delete it here.
    config.output.colorspace = MODE_RGBA;
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = pixels;
    config.output.u.RGBA.stride = width * kBytesPerPixel;
    config.output.u.RGBA.size = bufferSize(width, height);
    if (WebPDecode(bytes, static_cast<size_t>(nDataLen), &config) != VP8_STATUS_OK)
    {
        delete[] pixels;
        return false;
    }
    adoptPixels(pixels);
    m_nWidth = static_cast<unsigned short>(width);
    m_nHeight = static_cast<unsigned short>(height);
    m_nBitsPerComponent = kBitsPerComponent;
    m_bHasAlpha = true;
    return true;
}

bool CCImage::_initWithRawData(void* pData, int nDatalen, int nWidth, int nHeight, int nBitsPerComponent)
{
    // The caller's buffer must hold every pixel the image will read.
    if (nWidth <= 0 || nHeight <= 0 || nWidth > kMaxSide || nHeight > kMaxSide
        || static_cast<std::size_t>(nDatalen) < bufferSize(nWidth, nHeight))
    {
        return false;
    }
    m_nBitsPerComponent = nBitsPerComponent;
    m_nHeight = static_cast<unsigned short>(nHeight);
    m_nWidth = static_cast<unsigned short>(nWidth);
    m_bHasAlpha = true;
    // The copy leaves the caller's data in the caller's hands. A 2 x 2 image takes 16 bytes;
    // whatever follows in a longer block is ignored.
    unsigned char* pixels = new unsigned char[bufferSize(nWidth, nHeight)];
    memcpy(pixels, pData, bufferSize(nWidth, nHeight));
    adoptPixels(pixels);
    return true;
}

bool CCImage::initWithString(const char* pText, int nWidth, int nHeight, ETextAlign eAlignMask,
                             const char* pFontName, int nSize)
{
    return initWithStringShadowStroke(pText, nWidth, nHeight, eAlignMask, pFontName, nSize, 1.0f, 1.0f, 1.0f, false,
                                      0.0f, 0.0f, 0.0f, 0.0f, false, 1.0f, 1.0f, 1.0f, 1.0f);
}

bool CCImage::initWithStringShadowStroke(const char* pText, int nWidth, int nHeight, ETextAlign eAlignMask,
                                         const char* pFontName, int nSize, float textTintR, float textTintG,
                                         float textTintB, bool shadow, float shadowOffsetX, float shadowOffsetY,
                                         float shadowOpacity, float shadowBlur, bool stroke, float strokeR,
                                         float strokeG, float strokeB, float strokeSize)
{
    tImageInfo info;
    // A side of 0 or less leaves that side to the text.
    info.width = static_cast<unsigned int>(std::max(0, nWidth));
    info.height = static_cast<unsigned int>(std::max(0, nHeight));
    info.hasShadow = shadow;
    info.shadowOffset = CCSize(shadowOffsetX, shadowOffsetY);
    info.shadowOpacity = shadowOpacity;
    info.shadowBlur = shadowBlur;
    info.hasStroke = stroke;
    info.strokeColorR = strokeR;
    info.strokeColorG = strokeG;
    info.strokeColorB = strokeB;
    info.strokeSize = strokeSize;
    info.tintColorR = textTintR;
    info.tintColorG = textTintG;
    info.tintColorB = textTintB;
    if (!_initWithString(pText, eAlignMask, pFontName, nSize, &info))
    {
        return false;
    }
    // The record carries the box in and the drawn size back out, so the sides are read from it
    // only after rendering. Its data now belongs to the image and must therefore have been
    // allocated with new[].
    adoptPixels(info.data);
    m_nHeight = static_cast<unsigned short>(info.height);
    m_nWidth = static_cast<unsigned short>(info.width);
    m_nBitsPerComponent = info.bitsPerComponent;
    m_bHasAlpha = info.hasAlpha;
    m_bPreMulti = info.isPremultipliedAlpha;
    return true;
}

bool CCImage::_initWithString(const char* text, ETextAlign align, const char* fontName, int size, tImageInfo* info)
{
    return CCTextRenderer::render(text, align, fontName, size, *info);
}

bool CCImage::saveToFile(const char* pszFilePath, bool bIsToRGB)
{
    // A path that ScriptFileAccess turns down ends here, before an encoder can touch the file.
    if (!pszFilePath || !m_pData || !ScriptFileAccess::mayWrite(pszFilePath))
    {
        return false;
    }
    const bool toPng = strstr(pszFilePath, kPngMarker) != nullptr;
    // Four channels are written only if all three conditions hold. With bIsToRGB left at its
    // default of true, even "icon.png" goes through dropAlpha and is stored with three.
    const bool keepAlpha = toPng && m_bHasAlpha && !bIsToRGB;
    if (keepAlpha)
    {
        return CCImageEncoder::writePng(pszFilePath, m_pData, m_nWidth, m_nHeight, CCImageEncoder::kRgbaChannels);
    }
    const std::vector<unsigned char> rgb = dropAlpha(m_pData, static_cast<std::size_t>(m_nWidth) * m_nHeight);
    if (toPng)
    {
        return CCImageEncoder::writePng(pszFilePath, rgb.data(), m_nWidth, m_nHeight, CCImageEncoder::kRgbChannels);
    }
    return CCImageEncoder::writeJpeg(pszFilePath, rgb.data(), m_nWidth, m_nHeight);
}

NS_CC_END
