#ifndef TESTS_SUPPORT_IMAGEFIXTURES_H
#define TESTS_SUPPORT_IMAGEFIXTURES_H

#include <string>
#include <vector>

namespace imagefixtures {

typedef std::vector<unsigned char> Bytes;

// A PNG made with libpng from rows already in the file's sample layout.
struct PngFile
{
    unsigned width = 2;
    unsigned height = 2;
    int colorType = 6;  // PNG_COLOR_TYPE_RGB_ALPHA
    int bitDepth = 8;
    Bytes samples;       // all rows, top first, packed as the colour type and depth say
    Bytes palette;       // R, G, B per entry, for palette images
    Bytes transparency;  // one alpha per palette entry

    Bytes bytes() const;
};

// A baseline JPEG of 3-byte R, G, B pixels at the given quality.
Bytes makeJpeg(unsigned width, unsigned height, const Bytes& rgb, int quality);

// A TIFF of 3-byte RGB or 4-byte RGBA pixels (straight alpha), written through a file.
Bytes makeTiff(unsigned width, unsigned height, const Bytes& pixels, int channels, const std::string& scratchPath);

// A lossless WebP of 4-byte RGBA pixels.
Bytes makeWebp(unsigned width, unsigned height, const Bytes& rgba);

Bytes readFile(const std::string& path);
void writeFile(const std::string& path, const Bytes& bytes);

} // namespace imagefixtures

#endif
