/*
 * Turns the bytes of a TGA file into a tImageTGA record. tgaLoadBuffer drives the work: it reads
 * the header, checks type, geometry and length, allocates the pixels, runs the plain or the
 * run-length loader and flips the rows last if needed. The loaders rely on those checks and on
 * imageData being allocated already, so code that calls them directly must do the same first.
 * Errors are kept in the record's status, which has to be read before the pixels are used.
 */
#include "platform/CCImageTGA.h"

#include <cstdlib>
#include <cstring>

#include "platform/CCFileUtils.h"
#include "platform/linux/CCImageBitmap.h"

NS_CC_BEGIN

namespace {

const unsigned char kTopDownBit = 0x20;
const unsigned char kRunPacketBit = 0x80;
const unsigned char kPacketCountMask = 0x7F;
// The low seven bits of a packet's first byte hold the pixel count minus one, so 0 means 1 pixel
// and 127 means 128.
const unsigned long kMaxPixelsPerPacket = kPacketCountMask + 1;
// The pixel temporary of the run-length decoder holds one 32-bit pixel.
const int kMaxBytesPerPixel = 4;

unsigned readLittleEndian16(const unsigned char* bytes)
{
    return static_cast<unsigned>(bytes[0]) | (static_cast<unsigned>(bytes[1]) << 8);
}

// Counts whole bytes: a depth of 24 gives 3, and a depth below 8 gives 0, which hasUsableGeometry
// refuses.
int bytesPerPixel(const tImageTGA* info)
{
    return info->pixelDepth / 8;
}

// Both sides must already be known to be positive, since a negative signed short would widen to a
// huge unsigned value.
unsigned long pixelCount(const tImageTGA* info)
{
    return static_cast<unsigned long>(info->width) * static_cast<unsigned long>(info->height);
}

unsigned long imageSize(const tImageTGA* info)
{
    return pixelCount(info) * bytesPerPixel(info);
}

// TGA stores B, G, R; the record keeps R, G, B.
void swapRedAndBlue(unsigned char* pixel)
{
    const unsigned char blue = pixel[0];
    pixel[0] = pixel[2];
    pixel[2] = blue;
}

bool hasUsableGeometry(const tImageTGA* info)
{
    const int bpp = bytesPerPixel(info);
    return info->width > 0 && info->height > 0 && bpp >= 1 && bpp <= kMaxBytesPerPixel
        && CCImageBitmap::fitsLimits(static_cast<unsigned>(info->width), static_cast<unsigned>(info->height));
}

// The fewest bytes that can describe every pixel: all of them for a plain file; for a
// run-length file, one full run packet (a count byte and one pixel) per 128 pixels.
// A file shorter than that cannot fill the image it claims.
unsigned long leastPixelDataSize(const tImageTGA* info)
{
    if (info->type != TGA_TYPE_RLE_RGB)
    {
        return imageSize(info);
    }
    // Rounds up so that a last, partly filled packet is counted: 300 pixels need (300 + 127) / 128
    // = 3 packets, which at 3 bytes per pixel makes at least 12 bytes.
    const unsigned long packets = (pixelCount(info) + kMaxPixelsPerPacket - 1) / kMaxPixelsPerPacket;
    return packets * (1 + bytesPerPixel(info));
}

bool holdsEnoughPixelData(const unsigned char* buffer, unsigned long bufSize, const tImageTGA* info)
{
    const unsigned long offset = tgaPixelDataOffset(buffer);
    // The offset is compared first because the subtraction is unsigned and would wrap round to a
    // huge number if the offset lay past the end.
    return offset <= bufSize && bufSize - offset >= leastPixelDataSize(info);
}

} // namespace

// The buffer must hold a full header, as tgaLoadHeader checks. Colour map entries are rounded up
// to whole bytes, so 15 bits take 2. With a 10-byte image ID and 256 map entries of 24 bits, the
// pixels start at 18 + 10 + 768 = 796.
unsigned long tgaPixelDataOffset(const unsigned char* buffer)
{
    unsigned long offset = kTGAHeaderSize + buffer[kTGAIdLengthOffset];
    if (buffer[kTGAColorMapTypeOffset] != 0)
    {
        const unsigned long entryBytes = (buffer[kTGAColorMapEntryBitsOffset] + 7u) / 8u;
        offset += readLittleEndian16(buffer + kTGAColorMapLengthOffset) * entryBytes;
    }
    return offset;
}

bool tgaLoadHeader(unsigned char* buffer, unsigned long bufSize, tImageTGA* info)
{
    if (bufSize < kTGAHeaderSize)
    {
        return false;
    }
    info->type = buffer[kTGAImageTypeOffset];
    // The fields are signed, so a stored side above 32767 turns negative here and is later refused
    // by hasUsableGeometry.
    info->width = static_cast<signed short>(readLittleEndian16(buffer + kTGAWidthOffset));
    info->height = static_cast<signed short>(readLittleEndian16(buffer + kTGAHeightOffset));
    info->pixelDepth = buffer[kTGAPixelDepthOffset];
    info->flipped = (buffer[kTGADescriptorOffset] & kTopDownBit) ? 1 : 0;
    return true;
}

bool tgaLoadImageData(unsigned char* buffer, unsigned long bufSize, tImageTGA* info)
{
    const unsigned long offset = tgaPixelDataOffset(buffer);
    const unsigned long size = imageSize(info);
    if (offset > bufSize || bufSize - offset < size)
    {
        return false;
    }
    memcpy(info->imageData, buffer + offset, size);
    const int bpp = bytesPerPixel(info);
    // Pixels of 1 or 2 bytes stay as stored. From 3 bytes up, the first and third are exchanged,
    // and a fourth byte, the alpha, keeps its place.
    if (bpp >= 3)
    {
        for (unsigned long i = 0; i < size; i += bpp)
        {
            swapRedAndBlue(info->imageData + i);
        }
    }
    return true;
}

// Expands packets until the image is full or the data ends. A first byte of 0x82 is a run: one
// pixel is read and written 3 times. With 0x02, 3 separate pixels follow and each is read in turn.
bool tgaLoadRLEImageData(unsigned char* buffer, unsigned long bufSize, tImageTGA* info)
{
    const int bpp = bytesPerPixel(info);
    const unsigned long total = pixelCount(info);
    unsigned long position = tgaPixelDataOffset(buffer);
    unsigned long written = 0;
    unsigned char pixel[kMaxBytesPerPixel] = {0, 0, 0, 0};
    while (written < total && position < bufSize)
    {
        const unsigned char header = buffer[position++];
        const bool isRun = (header & kRunPacketBit) != 0;
        unsigned long count = static_cast<unsigned long>(header & kPacketCountMask) + 1;
        // A packet never writes past the last pixel of the image.
        if (count > total - written)
        {
            count = total - written;
        }
        for (unsigned long i = 0; i < count; ++i)
        {
            if (i == 0 || !isRun)
            {
                // Data that ends inside a packet still counts as loaded; the pixels not reached
                // keep the zeros tgaLoadBuffer put there.
                if (bufSize - position < static_cast<unsigned long>(bpp))
                {
                    return true;
                }
                memcpy(pixel, buffer + position, bpp);
                position += bpp;
                if (bpp >= 3)
                {
                    swapRedAndBlue(pixel);
                }
            }
            memcpy(info->imageData + written * bpp, pixel, bpp);
            ++written;
        }
    }
    return true;
}

// Swaps rows in place from the outside in, using one spare row. With a height of 5 there are 2
// swaps and the middle row stays put. If the spare row can't be allocated, the pixels keep their
// order and flipped stays set.
void tgaFlipImage(tImageTGA* info)
{
    const unsigned long rowSize = static_cast<unsigned long>(info->width) * bytesPerPixel(info);
    unsigned char* row = static_cast<unsigned char*>(malloc(rowSize));
    if (!row)
    {
        info->status = TGA_ERROR_MEMORY;
        return;
    }
    for (int y = 0; y < info->height / 2; ++y)
    {
        unsigned char* top = info->imageData + y * rowSize;
        unsigned char* bottom = info->imageData + (info->height - 1 - y) * rowSize;
        memcpy(row, top, rowSize);
        memcpy(top, bottom, rowSize);
        memcpy(bottom, row, rowSize);
    }
    free(row);
    info->flipped = 0;
}

// Returns null only when the record itself can't be allocated. Otherwise the caller gets a record
// even on error and must pass it to tgaDestroy. The zeroed record keeps imageData null until
// pixels exist, so an early error record can be destroyed too.
tImageTGA* tgaLoadBuffer(unsigned char* buffer, unsigned long bufSize)
{
    tImageTGA* info = static_cast<tImageTGA*>(calloc(1, sizeof(tImageTGA)));
    if (!info)
    {
        return nullptr;
    }
    if (!tgaLoadHeader(buffer, bufSize, info))
    {
        info->status = TGA_ERROR_MEMORY;
        return info;
    }
    if (info->type == TGA_TYPE_INDEXED)
    {
        info->status = TGA_ERROR_INDEXED_COLOR;
        return info;
    }
    if (info->type != TGA_TYPE_RGB && info->type != TGA_TYPE_GRAY && info->type != TGA_TYPE_RLE_RGB)
    {
        info->status = TGA_ERROR_COMPRESSED_FILE;
        return info;
    }
    if (!hasUsableGeometry(info))
    {
        info->status = TGA_ERROR_MEMORY;
        return info;
    }
    if (!holdsEnoughPixelData(buffer, bufSize, info))
    {
        info->status = TGA_ERROR_READING_FILE;
        return info;
    }
    // Zeroed so that a run-length file cut short leaves defined pixels behind.
    info->imageData = static_cast<unsigned char*>(calloc(imageSize(info), 1));
    if (!info->imageData)
    {
        info->status = TGA_ERROR_MEMORY;
        return info;
    }
    const bool loaded = info->type == TGA_TYPE_RLE_RGB ? tgaLoadRLEImageData(buffer, bufSize, info)
                                                       : tgaLoadImageData(buffer, bufSize, info);
    if (!loaded)
    {
        info->status = TGA_ERROR_READING_FILE;
        return info;
    }
    // Success is recorded before the flip, because tgaFlipImage may replace it with an error that
    // must not be overwritten.
    info->status = TGA_OK;
    if (info->flipped)
    {
        tgaFlipImage(info);
    }
    return info;
}

tImageTGA* tgaLoad(const char* fileName)
{
    unsigned long size = 0;
    unsigned char* buffer = CCFileUtils::sharedFileUtils()->getFileData(fileName, "rb", &size);
    tImageTGA* info = (buffer && size > 0) ? tgaLoadBuffer(buffer, size) : nullptr;
    // The record holds its own copy of the pixels, so the file bytes can go whatever the outcome.
    delete[] buffer;
    return info;
}

void tgaDestroy(tImageTGA* info)
{
    if (!info)
    {
        return;
    }
    // Pixels and record both come from calloc, so they are freed with free and not delete.
    free(info->imageData);
    free(info);
}

NS_CC_END
