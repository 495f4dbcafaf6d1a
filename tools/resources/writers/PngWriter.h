#ifndef TOOLS_RESOURCES_WRITERS_PNGWRITER_H
#define TOOLS_RESOURCES_WRITERS_PNGWRITER_H

#include <cstdint>
#include <string>
#include <vector>

namespace resgen {

struct Rgba
{
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;
};

// Writes 8-bit RGBA PNG images. Only the image header, the pixel data and the end chunk
// are written: no time or text chunk, so the bytes depend on the pixels alone.
class PngWriter
{
public:
    // Throws std::invalid_argument for a width or height of 0.
    static std::string flat(uint32_t width, uint32_t height, Rgba colour);
    // `pixels` holds width x height colours, row by row from the top. Throws
    // std::invalid_argument for an empty image or a pixel count that does not match.
    static std::string image(uint32_t width, uint32_t height, const std::vector<Rgba>& pixels);
    // A colour made from a name, the same on every run; fully opaque.
    static Rgba colourFor(const std::string& name);
};

} // namespace resgen

#endif
