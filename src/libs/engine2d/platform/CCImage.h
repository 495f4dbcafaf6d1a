#ifndef ENGINE2D_PLATFORM_CCIMAGE_H
#define ENGINE2D_PLATFORM_CCIMAGE_H

#include "cocoa/CCObject.h"

NS_CC_BEGIN

struct tImageInfo;

// The engine's in-memory bitmap: 8 bits per component, 4 bytes per pixel R, G, B, A,
// rows from the top. Each image is initialised once; make a fresh one per bitmap.
class CCImage : public CCObject
{
public:
    CCImage();
    ~CCImage() override;

    // Only selects the decoding path: raw data and WebP have their own, every other
    // value goes to the platform decoder, which recognises the encoding from the bytes.
    typedef enum
    {
        kFmtJpg = 0,
        kFmtPng,
        kFmtTiff,
        kFmtWebp,
        kFmtRawData,
        kFmtUnKnown
    } EImageFormat;

    // High nibble vertical (1 top, 2 bottom, 3 centre), low nibble horizontal
    // (1 left, 2 right, 3 centre).
    typedef enum
    {
        kAlignCenter = 0x33,
        kAlignTop = 0x13,
        kAlignTopRight = 0x12,
        kAlignRight = 0x32,
        kAlignBottomRight = 0x22,
        kAlignBottom = 0x23,
        kAlignBottomLeft = 0x21,
        kAlignLeft = 0x31,
        kAlignTopLeft = 0x11,
    } ETextAlign;

    bool initWithImageFile(const char* strPath, EImageFormat imageType = kFmtPng);
    // For worker threads: the caller passes a full path, nothing is looked up.
    bool initWithImageFileThreadSafe(const char* fullpath, EImageFormat imageType = kFmtPng);
    bool initWithImageData(void* pData, int nDataLen, EImageFormat eFmt = kFmtUnKnown, int nWidth = 0,
                           int nHeight = 0, int nBitsPerComponent = 8);

    // Draws the text into a premultiplied bitmap: within a box of width x height pixels
    // (0 = fit the text), in the named font (a path or file name is looked up by its base
    // name) or the system font, size in pixels. The first draws white text without
    // shadow or stroke; colours are 0 to 1. False, image unchanged, when nothing is drawn.
    bool initWithString(const char* pText, int nWidth, int nHeight, ETextAlign eAlignMask, const char* pFontName,
                        int nSize);
    bool initWithStringShadowStroke(const char* pText, int nWidth, int nHeight, ETextAlign eAlignMask,
                                    const char* pFontName, int nSize, float textTintR, float textTintG,
                                    float textTintB, bool shadow, float shadowOffsetX, float shadowOffsetY,
                                    float shadowOpacity, float shadowBlur, bool stroke, float strokeR, float strokeG,
                                    float strokeB, float strokeSize);

    unsigned char* getData() { return m_pData; }
    bool hasAlpha() { return m_bHasAlpha; }
    bool isPremultipliedAlpha() { return m_bPreMulti; }

    // PNG when the path contains ".png", JPEG otherwise; isToRGB drops the alpha channel.
    // Returns whether the file was written.
    bool saveToFile(const char* pszFilePath, bool bIsToRGB = true);

    CC_SYNTHESIZE_READONLY(unsigned short, m_nWidth, Width);
    CC_SYNTHESIZE_READONLY(unsigned short, m_nHeight, Height);
    CC_SYNTHESIZE_READONLY(int, m_nBitsPerComponent, BitsPerComponent);

protected:
    bool _initWithData(void* pData, int nDataLen);
    bool _initWithWebpData(void* pData, int nDataLen);
    bool _initWithString(const char* text, ETextAlign align, const char* fontName, int size, tImageInfo* info);
    bool _initWithRawData(void* pData, int nDatalen, int nWidth, int nHeight, int nBitsPerComponent);

    unsigned char* m_pData;
    bool m_bHasAlpha;
    bool m_bPreMulti;

private:
    CCImage(const CCImage&) = delete;
    CCImage& operator=(const CCImage&) = delete;

    void adoptPixels(unsigned char* pixels);
};

NS_CC_END

#endif
