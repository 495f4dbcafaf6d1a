#include "CCFPSImages.h"

#include <vector>

#include "platform/linux/CCImagePng.h"

NS_CC_BEGIN

namespace {

// Glyphs on a 3 x 5 grid, rows from the top, one bit per cell (bit 2 is the left column).
const int kGridColumns = 3;
const int kGridRows = 5;
const unsigned char kGlyphRows[][kGridRows] = {
    {0, 0, 0, 0, 2},  // '.'
    {1, 1, 2, 4, 4},  // '/'
    {7, 5, 5, 5, 7},  // '0'
    {2, 6, 2, 2, 7},  // '1'
    {7, 1, 7, 4, 7},  // '2'
    {7, 1, 7, 1, 7},  // '3'
    {5, 5, 7, 1, 1},  // '4'
    {7, 4, 7, 1, 7},  // '5'
    {7, 4, 7, 5, 7},  // '6'
    {7, 1, 1, 1, 1},  // '7'
    {7, 5, 7, 5, 7},  // '8'
    {7, 5, 7, 1, 7},  // '9'
};
// Each grid cell covers 3 x 3 pixels. The glyph sits low in its 12 x 32 cell, within the
// 17 pixels that separate the overlay's lines, and leaves the cell's outer rows and
// columns transparent: characters outside the image clamp to its bottom row.
const unsigned int kCellPixelWidth = 3;
const unsigned int kCellPixelHeight = 3;
const unsigned int kGlyphLeft = 1;
const unsigned int kGlyphTop = 15;
const unsigned int kChannels = 4;

void paintGlyph(std::vector<unsigned char>& pixels, unsigned int glyph)
{
    for (unsigned int row = 0; row < kGridRows; ++row)
    {
        for (unsigned int column = 0; column < kGridColumns; ++column)
        {
            if (!(kGlyphRows[glyph][row] & (4 >> column)))
            {
                continue;
            }
            for (unsigned int dy = 0; dy < kCellPixelHeight; ++dy)
            {
                for (unsigned int dx = 0; dx < kCellPixelWidth; ++dx)
                {
                    const unsigned int x = glyph * kFPSGlyphWidth + kGlyphLeft + column * kCellPixelWidth + dx;
                    const unsigned int y = kGlyphTop + row * kCellPixelHeight + dy;
                    unsigned char* pixel = &pixels[(y * kFPSImageWidth + x) * kChannels];
                    pixel[0] = pixel[1] = pixel[2] = pixel[3] = 255;
                }
            }
        }
    }
}

std::vector<unsigned char> drawDigitsPng()
{
    std::vector<unsigned char> pixels(kFPSImageWidth * kFPSImageHeight * kChannels, 0);
    for (unsigned int glyph = 0; glyph < sizeof(kGlyphRows) / sizeof(kGlyphRows[0]); ++glyph)
    {
        paintGlyph(pixels, glyph);
    }
    std::vector<unsigned char> png;
    CCImagePng::encode(pixels.data(), kFPSImageWidth, kFPSImageHeight, kChannels, png);
    return png;
}

const std::vector<unsigned char>& digitsPng()
{
    static const std::vector<unsigned char> png = drawDigitsPng();
    return png;
}

} // namespace

const unsigned char* cc_fps_images_png()
{
    return digitsPng().data();
}

unsigned int cc_fps_images_len()
{
    return static_cast<unsigned int>(digitsPng().size());
}

NS_CC_END
