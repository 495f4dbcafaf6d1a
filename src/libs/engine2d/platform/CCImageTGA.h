#ifndef ENGINE2D_PLATFORM_CCIMAGETGA_H
#define ENGINE2D_PLATFORM_CCIMAGETGA_H

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

// Outcomes recorded in sImageTGA::status.
enum
{
    TGA_OK = 0,
    TGA_ERROR_FILE_OPEN = 1,
    TGA_ERROR_READING_FILE = 2,
    TGA_ERROR_INDEXED_COLOR = 3,
    TGA_ERROR_MEMORY = 4,
    TGA_ERROR_COMPRESSED_FILE = 5,
};

// TGA image types.
enum
{
    TGA_TYPE_INDEXED = 1,
    TGA_TYPE_RGB = 2,
    TGA_TYPE_GRAY = 3,
    TGA_TYPE_RLE_RGB = 10,
};

// A TGA file loaded for the tile map atlas. Rows run bottom-up once loaded; pixels of
// 3 or more bytes are in the order R, G, B (A).
typedef struct sImageTGA
{
    int status;
    unsigned char type;
    unsigned char pixelDepth;
    signed short width;
    signed short height;
    unsigned char* imageData;
    int flipped;
} tImageTGA;

// The fixed header that starts every TGA file: its size and where its fields sit.
static const unsigned long kTGAHeaderSize = 18;
enum
{
    kTGAIdLengthOffset = 0,
    kTGAColorMapTypeOffset = 1,
    kTGAImageTypeOffset = 2,
    kTGAColorMapLengthOffset = 5,
    kTGAColorMapEntryBitsOffset = 7,
    kTGAWidthOffset = 12,
    kTGAHeightOffset = 14,
    kTGAPixelDepthOffset = 16,
    kTGADescriptorOffset = 17,
};

bool tgaLoadHeader(unsigned char* buffer, unsigned long bufSize, tImageTGA* info);
bool tgaLoadImageData(unsigned char* buffer, unsigned long bufSize, tImageTGA* info);
bool tgaLoadRLEImageData(unsigned char* buffer, unsigned long bufSize, tImageTGA* info);
void tgaFlipImage(tImageTGA* info);

// Where the pixels start: after the header, the image-ID field and any colour map.
unsigned long tgaPixelDataOffset(const unsigned char* buffer);

// Loads TGA bytes already in memory; the record's status tells success or the error.
tImageTGA* tgaLoadBuffer(unsigned char* buffer, unsigned long bufSize);

// Reads the file through the file utilities; null when nothing could be read.
tImageTGA* tgaLoad(const char* fileName);

// Frees the pixels and the record; null is ignored.
void tgaDestroy(tImageTGA* info);

NS_CC_END

#endif
