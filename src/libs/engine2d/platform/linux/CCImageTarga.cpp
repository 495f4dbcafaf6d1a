/*
 * Decodes TGA bytes by letting the shared TGA loader unpack them into a record, then converting
 * that record pixel by pixel to RGBA. Recognition parses the header and accepts only the types and
 * depths the conversion handles, and decode repeats that test before loading. The conversion also
 * flips the rows and decides from depth, type and descriptor whether alpha is real.
 */
#include "platform/linux/CCImageTarga.h"

#include "platform/CCImageTGA.h"

NS_CC_BEGIN

namespace {

const unsigned char kAlphaBitsMask = 0x0F;
const unsigned char kOpaque = 0xFF;

// Owns the loaded record and destroys it on every return from decode. Copying is disabled because
// two owners would destroy the same record twice.
struct TgaRecord
{
    explicit TgaRecord(tImageTGA* record) : info(record) {}
    ~TgaRecord() { tgaDestroy(info); }
    TgaRecord(const TgaRecord&) = delete;
    TgaRecord& operator=(const TgaRecord&) = delete;
    tImageTGA* info;
};

bool isReadableType(unsigned char type)
{
    return type == TGA_TYPE_RGB || type == TGA_TYPE_GRAY || type == TGA_TYPE_RLE_RGB;
}

bool isReadableDepth(unsigned char depth)
{
    return depth == 8 || depth == 16 || depth == 24 || depth == 32;
}

// Repeats the top bits in the low ones so the range stretches fully: 31 becomes 248 | 7 = 255, 16
// becomes 128 | 4 = 132, and 0 stays 0.
unsigned char expandFiveBits(unsigned value)
{
    return static_cast<unsigned char>((value << 3) | (value >> 2));
}

// 16-bit true colour is a little-endian word A1 R5 G5 B5.
void convertArgb1555(const unsigned char* source, bool keepAlpha, unsigned char* target)
{
    // The word 0x7C00 has only its red bits set and comes out as 255, 0, 0.
    const unsigned word = static_cast<unsigned>(source[0]) | (static_cast<unsigned>(source[1]) << 8);
    target[0] = expandFiveBits((word >> 10) & 0x1F);
    target[1] = expandFiveBits((word >> 5) & 0x1F);
    target[2] = expandFiveBits(word & 0x1F);
    // The top bit counts only when the file declares alpha bits; otherwise a clear bit would make
    // an opaque picture vanish.
    target[3] = (keepAlpha && !(word & 0x8000)) ? 0 : kOpaque;
}

void convertPixel(const tImageTGA& info, const unsigned char* source, bool hasAlpha, unsigned char* target)
{
    switch (info.pixelDepth)
    {
    case 8:
        target[0] = target[1] = target[2] = source[0];
        target[3] = kOpaque;
        break;
    case 16:
        // Sixteen-bit grey is a grey byte followed by an alpha byte, not a packed colour word.
        if (info.type == TGA_TYPE_GRAY)
        {
            target[0] = target[1] = target[2] = source[0];
            target[3] = source[1];
        }
        else
        {
            convertArgb1555(source, hasAlpha, target);
        }
        break;
    // Only 24 and 32 bits get here, since isTarga rejects other depths. The record's bytes are
    // taken as already in R, G, B order.
    default:
        target[0] = source[0];
        target[1] = source[1];
        target[2] = source[2];
        target[3] = info.pixelDepth == 32 ? source[3] : kOpaque;
        break;
    }
}

bool sourceHasAlpha(const tImageTGA& info, unsigned char descriptor)
{
    if (info.pixelDepth == 32)
    {
        return true;
    }
    if (info.pixelDepth == 16)
    {
        return info.type == TGA_TYPE_GRAY || (descriptor & kAlphaBitsMask) != 0;
    }
    return false;
}

// The record holds rows bottom-up; the bitmap wants the top row first.
void copyRows(const tImageTGA& info, bool hasAlpha, CCImageBitmap& out)
{
    const int bpp = info.pixelDepth / 8;
    for (unsigned y = 0; y < out.height; ++y)
    {
        // With three rows, target row 0 reads source row 2. The cast widens the offset before it
        // is multiplied.
        const unsigned char* source = info.imageData + static_cast<std::size_t>(out.height - 1 - y) * out.width * bpp;
        unsigned char* target = out.row(y);
        for (unsigned x = 0; x < out.width; ++x)
        {
            convertPixel(info, source, hasAlpha, target);
            source += bpp;
            target += CCImageBitmap::kBytesPerPixel;
        }
    }
}

} // namespace

bool CCImageTarga::isTarga(const unsigned char* data, std::size_t length)
{
    if (length < kTGAHeaderSize)
    {
        return false;
    }
    // Zeroed first, so a size the loader does not fill in stays 0 and fails the test below.
    tImageTGA header = {};
    tgaLoadHeader(const_cast<unsigned char*>(data), length, &header);
    return data[kTGAColorMapTypeOffset] <= 1 && isReadableType(header.type) && isReadableDepth(header.pixelDepth)
        && header.width > 0 && header.height > 0;
}

bool CCImageTarga::decode(const unsigned char* data, std::size_t length, CCImageBitmap& out)
{
    if (!isTarga(data, length))
    {
        return false;
    }
    TgaRecord record(tgaLoadBuffer(const_cast<unsigned char*>(data), length));
    if (!record.info || record.info->status != TGA_OK)
    {
        return false;
    }
    const tImageTGA& info = *record.info;
    if (!out.allocate(info.width, info.height))
    {
        return false;
    }
    // The descriptor is read from the raw bytes; isTarga has already required a full header.
    out.hasAlpha = sourceHasAlpha(info, data[kTGADescriptorOffset]);
    copyRows(info, out.hasAlpha, out);
    return true;
}

NS_CC_END
