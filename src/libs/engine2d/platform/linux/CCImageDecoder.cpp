/*
 * Turns encoded image bytes into one RGBA bitmap by walking a table of test and decode pairs,
 * where the first test that accepts the bytes picks the decoder. The picture is built in a local
 * bitmap, premultiplied if its alpha is still straight, and only then moved to the caller.
 */
#include "platform/linux/CCImageDecoder.h"

#include <utility>

#include "platform/linux/CCImageJpeg.h"
#include "platform/linux/CCImagePng.h"
#include "platform/linux/CCImageTarga.h"
#include "platform/linux/CCImageTiff.h"

NS_CC_BEGIN

namespace {


typedef bool (*FormatTest)(const unsigned char*, std::size_t);
typedef bool (*FormatDecode)(const unsigned char*, std::size_t, CCImageBitmap&);

struct Format
{
    FormatTest recognises;
    FormatDecode decode;
};

// Formats with a signature come first; TGA has none and is tried last.
const Format kFormats[] = {
    {CCImagePng::isPng, CCImagePng::decode},
    {CCImageJpeg::isJpeg, CCImageJpeg::decode},
    {CCImageTiff::isTiff, CCImageTiff::decode},
    {CCImageTarga::isTarga, CCImageTarga::decode},
};

// Adding half the divisor before dividing rounds to nearest. Full alpha returns the colour
// unchanged and zero alpha returns 0.
unsigned char multiply(unsigned char colour, unsigned char alpha)
{
    return static_cast<unsigned char>((colour * alpha + CCImageBitmap::kMaxComponent / 2) / CCImageBitmap::kMaxComponent);
}

bool decodeRecognised(const unsigned char* data, std::size_t length, CCImageBitmap& out)
{
    for (const Format& format : kFormats)
    {
        if (format.recognises(data, length))
        {
            // The first match is final: if its decode fails, later formats are not tried.
            return format.decode(data, length, out);
        }
    }
    return false;
}

} // namespace

bool CCImageDecoder::decode(const unsigned char* data, std::size_t length, CCImageBitmap& out)
{
    // Decoding into a local leaves the caller's bitmap untouched on failure.
    CCImageBitmap bitmap;
    if (!data || !decodeRecognised(data, length, bitmap))
    {
        return false;
    }
    // TIFF pictures with alpha arrive already multiplied; doing it twice would darken them.
    if (bitmap.hasAlpha && !bitmap.premultiplied)
    {
        premultiply(bitmap);
    }
    out = std::move(bitmap);
    return true;
}

void CCImageDecoder::premultiply(CCImageBitmap& bitmap)
{
    unsigned char* pixel = bitmap.pixels.get();
    unsigned char* end = pixel + bitmap.byteCount();
    for (; pixel < end; pixel += CCImageBitmap::kBytesPerPixel)
    {
        const unsigned char alpha = pixel[3];
        pixel[0] = multiply(pixel[0], alpha);
        pixel[1] = multiply(pixel[1], alpha);
        pixel[2] = multiply(pixel[2], alpha);
    }
    bitmap.premultiplied = true;
}

NS_CC_END
