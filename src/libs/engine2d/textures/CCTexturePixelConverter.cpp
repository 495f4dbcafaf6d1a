/*
 * Packs 8-bit RGBA or RGB pixels into the smaller layouts of GL texture formats. The public call
 * looks up a format and source kind in a table, sizes the output and hands the run to the writer
 * found there. That writer is a template loop around a one-pixel function, so a new format needs
 * such a function and a table row with matching byte counts. A pair missing from the table is
 * reported as false, and the caller then uploads its source bytes.
 */
#include "textures/CCTexturePixelConverter.h"

#include <cstdint>
#include <cstring>

NS_CC_BEGIN

namespace {

const int kRgbaBytes = 4;
const int kRgbBytes = 3;

// ITU-R BT.601 luma weights in thousandths, rounded to nearest.
const unsigned kRedWeight = 299;
// The three weights add up to 1000, so white stays 255 and the result fits a byte.
const unsigned kGreenWeight = 587;
const unsigned kBlueWeight = 114;
const unsigned kWeightTotal = 1000;

typedef void (*RunWriter)(const unsigned char* source, unsigned pixelCount, unsigned char* target);

unsigned char luminance(const unsigned char* pixel)
{
    // Adding half the total before dividing rounds to nearest: pure red gives (76245 + 500) / 1000
    // = 76.
    return static_cast<unsigned char>(
        (pixel[0] * kRedWeight + pixel[1] * kGreenWeight + pixel[2] * kBlueWeight + kWeightTotal / 2) / kWeightTotal);
}

void storeWord(uint16_t word, unsigned char* target)
{
    // Copying bytes avoids any alignment demand on target, which is a plain byte pointer.
    memcpy(target, &word, sizeof(word));
}

void writeRgb565(const unsigned char* p, unsigned char* target)
{
    // Red takes the top 5 bits, green the middle 6 and blue the low 5: 255, 128, 0 becomes 0xFC00.
    storeWord(static_cast<uint16_t>(((p[0] >> 3) << 11) | ((p[1] >> 2) << 5) | (p[2] >> 3)), target);
}

void writeRgba4444(const unsigned char* p, unsigned char* target)
{
    storeWord(static_cast<uint16_t>(((p[0] >> 4) << 12) | ((p[1] >> 4) << 8) | ((p[2] >> 4) << 4) | (p[3] >> 4)),
              target);
}

void writeRgb5a1(const unsigned char* p, unsigned char* target)
{
    // Alpha keeps its top bit alone, so 128 and above is opaque and 127 and below is transparent.
    storeWord(static_cast<uint16_t>(((p[0] >> 3) << 11) | ((p[1] >> 3) << 6) | ((p[2] >> 3) << 1) | (p[3] >> 7)),
              target);
}

void writeA8(const unsigned char* p, unsigned char* target)
{
    target[0] = p[3];
}

void writeI8(const unsigned char* p, unsigned char* target)
{
    target[0] = luminance(p);
}

void writeAi88(const unsigned char* p, unsigned char* target)
{
    // Written as two bytes, not as a word, so luminance comes first on a machine of either byte
    // order.
    target[0] = luminance(p);
    target[1] = p[3];
}

void writeRgb888(const unsigned char* p, unsigned char* target)
{
    target[0] = p[0];
    target[1] = p[1];
    target[2] = p[2];
}

// A whole picture goes through one loop with its pixel writer inlined: a call per pixel
// costs more than the packing itself.
template <void (*Write)(const unsigned char*, unsigned char*), int SourceBytes, int TargetBytes>
void writeRun(const unsigned char* source, unsigned pixelCount, unsigned char* target)
{
    for (unsigned i = 0; i < pixelCount; ++i)
    {
        Write(source, target);
        source += SourceBytes;
        target += TargetBytes;
    }
}

struct Conversion
{
    CCTexture2DPixelFormat format;
    bool fromAlpha;
    int targetBytes;
    RunWriter write;
};

// Pairs not listed (RGBA8888 from RGBA, RGB888 from RGB) upload the source unchanged.
const Conversion kConversions[] = {
    {kCCTexture2DPixelFormat_RGB565, true, 2, writeRun<writeRgb565, kRgbaBytes, 2>},
    {kCCTexture2DPixelFormat_RGB565, false, 2, writeRun<writeRgb565, kRgbBytes, 2>},
    {kCCTexture2DPixelFormat_RGBA4444, true, 2, writeRun<writeRgba4444, kRgbaBytes, 2>},
    {kCCTexture2DPixelFormat_RGB5A1, true, 2, writeRun<writeRgb5a1, kRgbaBytes, 2>},
    {kCCTexture2DPixelFormat_A8, true, 1, writeRun<writeA8, kRgbaBytes, 1>},
    {kCCTexture2DPixelFormat_I8, true, 1, writeRun<writeI8, kRgbaBytes, 1>},
    {kCCTexture2DPixelFormat_AI88, true, 2, writeRun<writeAi88, kRgbaBytes, 2>},
    {kCCTexture2DPixelFormat_RGB888, true, 3, writeRun<writeRgb888, kRgbaBytes, 3>},
};

const Conversion* findConversion(CCTexture2DPixelFormat format, bool fromAlpha)
{
    for (const Conversion& conversion : kConversions)
    {
        if (conversion.format == format && conversion.fromAlpha == fromAlpha)
        {
            return &conversion;
        }
    }
    return nullptr;
}

} // namespace

bool CCTexturePixelConverter::convert(const unsigned char* source, unsigned pixelCount, bool sourceHasAlpha,
                                      CCTexture2DPixelFormat format, std::vector<unsigned char>& out)
{
    const Conversion* conversion = findConversion(format, sourceHasAlpha);
    if (!conversion)
    {
        return false;
    }
    // The count is widened to size_t before it is multiplied, so a 64-bit build does not wrap at
    // 32 bits. When no conversion is found, out keeps its old contents.
    out.resize(static_cast<std::size_t>(pixelCount) * conversion->targetBytes);
    conversion->write(source, pixelCount, out.data());
    return true;
}

NS_CC_END
